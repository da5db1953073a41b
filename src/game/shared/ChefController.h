#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "game/shared/FigureSkin.h"

namespace eng {
template <class C>
class FieldTable;
class Node;
class SceneLoader;
class SpriteAtlas;
class SpriteRenderer;
struct Sprite;
}  // namespace eng
class CharacterPart;

// The look of one cat chef on screen (main screen, panels, popups, and the restaurant's
// clients): its faces, arm poses, the flame of a kitchen on fire, the locked look, drawing
// layers and skin layers. One template serves every chef; SetFigure dresses it in the art of
// one chef index (restaurant x 4 + slot). The same figure lives in the world (the carousel, the
// kitchen) and inside UI panels and popups, where its sprites draw, move, fade and clip with
// the panel (InPanel).
class ChefController : public eng::Component {
  public:
    static eng::FieldTable<ChefController> Fields();  // the scene fields
    static constexpr const char* kTemplate = "templates/chef";
    static constexpr eng::Color kLockedTint{0.5f, 0.5f, 0.5f, 1};

    int32_t index = -1;  // the restaurant this chef belongs to
    std::vector<eng::SpriteRenderer*> normalEyes;
    eng::SpriteRenderer* normalMouth = nullptr;
    std::vector<eng::SpriteRenderer*> fireEyes;
    // Greyed while locked, and the renderers whose drawing layer is switched.
    std::vector<eng::SpriteRenderer*> lockedRenderers;
    eng::SpriteRenderer* lockRenderer = nullptr;
    std::vector<eng::Node*> fire;  // the flame, shown while on fire
    eng::SpriteRenderer *skinBack = nullptr, *skinBody = nullptr;
    std::vector<eng::SpriteRenderer*> skinArms;
    eng::SpriteRenderer *skinFront = nullptr, *skinBehindEyes = nullptr;
    std::vector<eng::SpriteRenderer*> kigurumiHide;  // hidden under a full-body costume
    const eng::Sprite *normalMouthSprite = nullptr, *openHappyMouthSprite = nullptr,
                      *openOnFireMouthSprite = nullptr, *normalEyesSprite = nullptr,
                      *closedHappyEyesSprite = nullptr, *closedArrowEyesSprite = nullptr,
                      *closedAngryMouth = nullptr;
    float fireSpeed = 2, fireEndScale = 0.86f;
    std::vector<eng::SpriteRenderer*> armsRend;
    std::vector<eng::Node*> arms;  // arm 0 is the mirrored one
    eng::Node *armIdlePosition = nullptr, *armUpPosition = nullptr;
    eng::SpriteRenderer* notification = nullptr;  // "this restaurant can be unlocked"
    std::vector<CharacterPart*> extraParts;
    bool onFire = false;
    float timer = -1;  // seconds left of a temporary expression
    bool armAlternator = false;

    // The chef index whose art the renderers wear (the template's own: 0), and the atlas it
    // comes from (set when the template is built).
    int32_t figure = 0;
    const eng::SpriteAtlas* atlas = nullptr;

    // Builds the chef template under `parent` dressed as chef `chefIndex`; null (and the
    // loader's message logged) on a bad template.
    static ChefController* Instantiate(eng::SceneLoader& loader, int32_t chefIndex, eng::Node* parent);
    // The chef art's pixels per world unit: inside a panel, at scale 1, one art pixel is one
    // canvas unit.
    static constexpr float kArtPixelsPerUnit = 192;
    // Chef `chefIndex` inside the UI node `panel`, centred on its pivot at `scale`, fire off, the
    // unlocked look, on drawing layer `layer`, with the happy or the normal face, wearing `skin`
    // (null: none). Throws on a bad template: a panel without its figure is a broken build.
    static ChefController& InPanel(eng::SceneLoader& loader, int32_t chefIndex, eng::Node& panel, float scale,
                                   const std::string& layer, bool happy, const FigureSkin* skin = nullptr);
    // "chefs/c07/head" for (7, "head").
    static std::string PartName(int32_t chefIndex, const std::string& part);

    void Update() override;

    // Swaps every per-chef sprite for chef `chefIndex`'s and takes its restaurant as `index`.
    void SetFigure(int32_t chefIndex);
    void ActivateFire(bool active);
    void ResetExpression();
    void HappyFace();
    void SadFace();
    void Tap();
    void SetLocked(bool locked);
    void SetLayer(const std::string& layer);
    void SetLayerSoft(const std::string& layer);
    // Null sprites leave a layer empty (no skin).
    void SetSkin(const eng::Sprite* body, const eng::Sprite* armsSprite, const eng::Sprite* back,
                 const eng::Sprite* front, const eng::Sprite* behindEyes, bool isKigurumi, int32_t skinIndex);
    // SetSkin with the layers named by `skin` from the figure's atlas; null takes every layer off.
    void Wear(const FigureSkin* skin);

    void IdlePose();
    void UpPose();
    void ArmIdle(size_t arm);
    void ArmUp(size_t arm);

  private:
    void ShowEyes(bool on, const eng::Sprite* sprite);
    void ShowFireEyes(bool on);
    void SetMouth(const eng::Sprite* sprite);
    // Pose of arm `arm` from a marker: the marker's place in the arms' parent, mirrored for arm 0.
    void PlaceArm(size_t arm, const eng::Node& marker, float rotation);
    // The renderers that follow the chef's drawing layer.
    std::vector<eng::SpriteRenderer*> LayeredRenderers() const;
};
