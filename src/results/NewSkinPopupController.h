#pragma once
#include <cstdint>

#include "engine/Component.h"

namespace eng {
template <class C>
class FieldTable;
class Node;
class SceneLoader;
class Text;
}  // namespace eng
class ChefController;
struct FigureSkin;

// The popup that celebrates a newly won skin or chef: the skin form for a skin won, the
// new-chef form opened by the new-chef results panel for every chef the round unlocked
// (closing that one hands back to the panel).
class NewSkinPopupController : public eng::Component {
  public:
    static eng::FieldTable<NewSkinPopupController> Fields();  // the scene fields
    static inline NewSkinPopupController* instance = nullptr;

    // --- Scene references ---
    eng::Node* popup = nullptr;
    eng::Node* chefTransform = nullptr;
    eng::Node* coinsController = nullptr;  // the share-for-a-gem hint
    eng::Text* popupTitle = nullptr;
    eng::SceneLoader* loader = nullptr;  // chef figures
    float chefScale = 0.9f;

    // --- State ---
    int32_t actualIndex = -1;   // skin id or chef index
    ChefController* chef = nullptr;  // the preview
    bool skin = false;

    void Awake() override;
    void OnDestroy() override;

    // A skin won: the working chef of the current restaurant, title "new outfit".
    void PrepareForSkin(int32_t index);
    void PrepareForChef(int32_t nindex);
    void Share();
    void ShareCallback();
    void Close();
    bool Shown() const;

  private:
    void Prepare(int32_t figure, int32_t title, const FigureSkin* look);
};
