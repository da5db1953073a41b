#pragma once
#include <cstdint>

#include "engine/Component.h"

namespace eng {
template <class C>
class FieldTable;
class Image;
class Node;
class SceneLoader;
class Text;
}  // namespace eng
class ChefController;

// The popup of a locked chef: its figure, the clients it has served towards its unlock and
// a bar of the same. One scene instance.
class ChefPopup : public eng::Component {
  public:
    static eng::FieldTable<ChefPopup> Fields();  // the scene fields
    static inline ChefPopup* instance = nullptr;
    eng::Node *popup = nullptr, *chefTransform = nullptr;
    eng::Text* progress = nullptr;
    eng::Image* clientBar = nullptr;
    ChefController* chef = nullptr;
    eng::SceneLoader* loader = nullptr;

    void Awake() override;
    void OnDestroy() override;

    // Opens the popup for chef `index`.
    void PrepareForSkin(int32_t index);
    void Close();
    bool Shown() const;
};
