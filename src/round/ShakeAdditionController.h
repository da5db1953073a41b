#pragma once
#include <cstdint>
#include <vector>

#include "engine/Component.h"

namespace eng {
template <class C>
class FieldTable;
class Image;
struct Sprite;
}  // namespace eng

// The recipe hint panel of a shake lesson: the parts to tap, in order, with a tick on each
// part already served.
class ShakeAdditionController : public eng::Component {
  public:
    static eng::FieldTable<ShakeAdditionController> Fields();  // the scene fields
    std::vector<eng::Image*> slots;
    std::vector<eng::Node*> checkIcons;
    std::vector<eng::Node*> addIcons;  // addIcons[p - 1] is the plus sign before slot p
    std::vector<const eng::Sprite*> colors;
    const eng::Sprite* topping = nullptr;
    const eng::Sprite* sirup = nullptr;
    int32_t sequenceIndex = 0;

    void PrepareFor(const std::vector<int32_t>& colorList, bool withTopping, bool withSirup);
    void ResetPanel();
    void Tapped();

  private:
    void ShowSlot(size_t p, const eng::Sprite* sprite);
};
