#pragma once
#include <array>
#include <cstdint>

#include "engine/Component.h"

namespace eng {
template <class C>
class FieldTable;
class Image;
class Node;
class SceneLoader;
class Text;
struct Sprite;
}  // namespace eng
class ChefController;

// One slot of the chefs panel: a chef of the selected restaurant with its name, progress and
// figure, in one of three looks (locked, working here, free to pick). Four slots, `index`
// 0..3 (the working chef wears its restaurant's skin); slot 0 is `instance`, the panel's face to the rest of
// the game.
class ChefsUI : public eng::Component {
  public:
    static eng::FieldTable<ChefsUI> Fields();  // the scene fields
    static inline ChefsUI* instance = nullptr;
    static inline std::array<ChefsUI*, 4> instances{};
    enum class Look { locked, selected, normal };

    int32_t index = 0;
    eng::Text *tname = nullptr, *qty = nullptr;
    eng::Node* characterParent = nullptr;
    eng::Image* background = nullptr;
    const eng::Sprite *normalBackground = nullptr, *lockedBackground = nullptr, *selectedBackground = nullptr;
    eng::Node *lockIcon = nullptr, *heartIcon = nullptr, *selectedIcon = nullptr, *selectButton = nullptr,
              *notified = nullptr;
    ChefController* chef = nullptr;  // the figure shown
    int32_t chefIndex = -1;          // whose figure it is
    Look look = Look::normal;
    eng::SceneLoader* loader = nullptr;

    void Awake() override;
    void OnDestroy() override;

    // Every slot from the chefs of `restaurant`.
    void RefreshAll(int32_t restaurant);
    void Refresh(int32_t restaurant);
    // The slot's button: an unlocked chef goes to work, a locked one shows its popup.
    void Click();
};
