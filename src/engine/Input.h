#pragma once
#include <string>

#include "engine/Math.h"

namespace eng {

// Input as the platform reports it, one event at a time, in screen pixels (origin top-left,
// y down). Mouse and touch both arrive as the one pointer (pointerId 0 for the mouse button).
struct InputEvent {
    enum class Type {
        PointerDown,
        PointerMove,
        PointerUp,
        Key,          // key pressed (not repeated); `key` is the name below
        Back,         // the back key (Escape on desktop, the system back on phones)
        FocusLost,
        FocusGained,
        Resized,      // the drawable area changed size
        Quit,
    };
    Type type = Type::PointerMove;
    int pointerId = 0;
    Vec2 screen;      // pointer position
    std::string key;  // key name, lower case ("h", "space", "1", "left" ...)
};

}  // namespace eng
