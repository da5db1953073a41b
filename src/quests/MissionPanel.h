#pragma once
#include <cstdint>

#include "engine/Component.h"

namespace eng {
template <class C>
class FieldTable;
class CanvasGroup;
class Image;
class Node;
class SceneLoader;
class Text;
struct Sprite;
}  // namespace eng
class Shake;

// One daily mission card of the quests panel: description, bar and "x / y", prize, claim
// button, check, badge and the icon of what it counts (a picture, a shake or a chef).
class MissionPanel : public eng::Component {
  public:
    static eng::FieldTable<MissionPanel> Fields();  // the scene fields
    eng::SceneLoader* loader = nullptr;
    eng::Image* progressionBar = nullptr;  // the fill
    eng::Node* progressionBarObject = nullptr;
    eng::Text *description = nullptr, *progressionText = nullptr, *prizeText = nullptr;
    eng::CanvasGroup* claimButton = nullptr;
    eng::Node* chefTransform = nullptr;
    Shake* shake = nullptr;
    eng::Image *auxIcon = nullptr, *background = nullptr;
    eng::Node *checkIcon = nullptr, *notifIcon = nullptr;
    eng::Node* chef = nullptr;  // the chef figure while one is shown

    void PrepareForShake(const int32_t (&colors)[4], bool sirup, bool cream);
    void PrepareForAux(const eng::Sprite* aux);
    void PrepareForRestaurant(int32_t index);
    void ClearIcon();
    // The bar at done / qty and the "done / qty" text (done rounded).
    void ShowProgress(float done, int32_t qty);
};
