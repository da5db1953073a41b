#pragma once
#include <cstdint>
#include <vector>

#include "engine/Input.h"

union SDL_Event;

namespace plat {

// Turns SDL events into the engine's input events. Mouse and touch become the one pointer
// (the mouse's left button is pointer 0; fingers take the lowest free pointer id), positions in
// drawable pixels. Pointer moves are reported only while the pointer is down: a phone has no
// hover, and the game must not come to rely on one.
class SdlInput {
  public:
    // `pixelsPerPoint` converts window coordinates (mouse) to drawable pixels on high-DPI
    // screens; `drawable` is the drawable size, which touch's normalised coordinates scale to.
    void Translate(const SDL_Event& event, eng::Vec2 pixelsPerPoint, eng::Vec2i drawable,
                   std::vector<eng::InputEvent>& out);

  private:
    int FingerSlot(int64_t fingerId, bool create);

    bool mouseDown_ = false;
    std::vector<int64_t> fingers_;  // index = pointer id; -1 marks a free slot
};

}  // namespace plat
