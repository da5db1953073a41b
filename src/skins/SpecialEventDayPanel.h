#pragma once
#include <string>

#include "engine/Component.h"

namespace eng {
template <class C>
class FieldTable;
class Image;
class Node;
class Text;
struct Sprite;
}  // namespace eng

// One step tile of the monthly event's ladder (steps 1 to 4): its prize, and whether it is
// collected, today's or still ahead.
class SpecialEventDayPanel : public eng::Component {
  public:
    static eng::FieldTable<SpecialEventDayPanel> Fields();  // the scene fields

    eng::Image* normalBackground = nullptr;
    const eng::Sprite* normalBackgroundSprite = nullptr;
    const eng::Sprite* collectedBackgroundSprite = nullptr;
    eng::Node *selectedBackground = nullptr, *tick = nullptr;
    eng::Text *topText = nullptr, *bottomText = nullptr;
    eng::Image* currency = nullptr;
    const eng::Sprite* softCoin = nullptr;
    const eng::Sprite* hardCoin = nullptr;

    // Restates the tile as step `i` of a ladder at `progression` steps collected.
    void Refresh(int i, int progression, int32_t qty, bool soft);
    // The step title: "Day {x}" with the step number.
    static std::string DayText(int day);
    // "collected", "today" or "ahead".
    const char* Look() const;
};
