#pragma once
#include <array>
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"

namespace eng {
struct Sprite;
class Image;
class Node;
}  // namespace eng

// A shake glass: four colour layers, a sirup and a topping. Used for the ordered shake of
// the order display and for the shake being served on the counter.
class Shake : public eng::Component {
  public:
    std::array<eng::Image*, 4> layers{};
    // One picture per colour for the layers; without them a layer is tinted.
    std::array<const eng::Sprite*, 4> colorSprites{};
    eng::Node* sirup = nullptr;
    eng::Node* topping = nullptr;

    // Empty glass, nothing on it.
    void ResetShake();
    // The colours (-1 for an empty layer); the glass shows only when a layer is set.
    void SetColors(int32_t c1, int32_t c2, int32_t c3, int32_t c4);
    void ShowSirup(bool on);
    void ShowTopping(bool on);

    static eng::Color ColorOf(int32_t colour);
};
