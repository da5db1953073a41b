#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace eng {
template <class C>
class FieldTable;
class Node;
class Image;
class Text;
class Button;
struct Sprite;
class SpriteAtlas;
}  // namespace eng

// One tile of the skins panel: the dress form in the skin, its locked, free or priced look,
// the coin or gem price, the tick and green edge of the worn skin, the new badge and, for the
// skins offered for videos, the video counter.
class SkinPanel : public eng::Component {
  public:
    static eng::FieldTable<SkinPanel> Fields();  // the scene fields
    eng::Image *body = nullptr, *back = nullptr, *front = nullptr, *behindEyes = nullptr;
    std::vector<eng::Image*> hands;
    eng::Image* maniqui = nullptr;
    eng::Color skinLockedColor{0.55f, 0.55f, 0.55f, 1}, maniquiNormalColor{1, 1, 1, 1},
        maniquiLockedColor{0.7f, 0.7f, 0.7f, 1};
    eng::Image* background = nullptr;
    const eng::Sprite *normalBackground = nullptr, *lockedBackground = nullptr;
    eng::Node *tick = nullptr, *greenEdge = nullptr;
    eng::Image* buttonBackground = nullptr;
    const eng::Sprite *buttonBackgroundMoney = nullptr, *buttonBackgroundFree = nullptr;
    eng::Text* price = nullptr;
    eng::Node* currency = nullptr;
    eng::Image* currencyImage = nullptr;
    const eng::Sprite *currencyNormal = nullptr, *currencyHard = nullptr;
    eng::Node *buttonCanvas = nullptr, *lockImage = nullptr, *notifImage = nullptr;
    eng::Node* video = nullptr;  // the video offer, with its counter on its button
    eng::Text* videoText = nullptr;
    eng::Button* tileButton = nullptr;
    eng::Color priceNormalColor{1, 1, 1, 1}, priceShortColor{1, 0.54f, 0.5f, 1};
    const eng::SpriteAtlas* atlas = nullptr;

    int32_t skinID = -1;
    int32_t seasonal = -1;  // the skin id when it is a monthly event skin
    bool parpadeo = false;  // the price button pulses

    void Update() override;

    void SetSkin(int32_t id);
    // Restates the look; true when this tile's skin is worn by the selected restaurant's chef.
    bool RefreshState();
    void RefreshText();
    void RefreshNew();
    void Button();
    void ClickADBtn();
    // What the state report calls the look: "hidden", "worn", "unlocked", "free", "coins", "gems".
    const char* Look() const;
    bool PriceShort() const { return priceShort_; }
    int32_t VideoCount() const;

  private:
    void Place(eng::Image* image, const std::map<int32_t, std::string>& names, eng::Vec2 anchor,
               bool mirrored);
    // `s` at its native size times the tile's scale, its pivot on `anchor` of the dress form.
    void PlaceSprite(eng::Image* image, const eng::Sprite* s, eng::Vec2 anchor, bool mirrored);
    bool priceShort_ = false;
};
