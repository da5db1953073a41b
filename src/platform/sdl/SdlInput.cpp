/*
 * Translates one SDL event at a time, appending at most one engine event to `out`. Two pieces of
 * state last between calls: whether the left button is held, and which finger has which pointer
 * id. They let it drop moves and releases that belong to no press it has seen. Escape and the
 * phone's back key take a path of their own and come out as Back on release, not as Key.
 */
#include "platform/sdl/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace plat {

namespace {

using eng::InputEvent;

InputEvent Pointer(InputEvent::Type type, int id, eng::Vec2 screen) {
    InputEvent e;
    e.type = type;
    e.pointerId = id;
    e.screen = screen;
    return e;
}

InputEvent Simple(InputEvent::Type type) {
    InputEvent e;
    e.type = type;
    return e;
}

// "Left Shift" -> "left shift", "H" -> "h"; empty for keys SDL has no name for.
std::string KeyName(SDL_Keycode key) {
    std::string name = SDL_GetKeyName(key);
    // The unsigned char matters: tolower is undefined for a negative char, and key names are
    // UTF-8, with bytes above 127 for some keys.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

bool IsBackKey(SDL_Keycode key) {
    return key == SDLK_ESCAPE || key == SDLK_AC_BACK;
}

}  // namespace

// Finds the finger's index in fingers_, which is its pointer id. An unknown finger gets one only
// when `create` is set, reusing the first free slot before the list grows; otherwise the answer is
// -1. With fingers_ at {-1, 7}, a new finger 9 takes slot 0, and the next new one gets 2.
int SdlInput::FingerSlot(int64_t fingerId, bool create) {
    auto it = std::find(fingers_.begin(), fingers_.end(), fingerId);
    if (it != fingers_.end()) return static_cast<int>(it - fingers_.begin());
    if (!create) return -1;
    it = std::find(fingers_.begin(), fingers_.end(), int64_t{-1});
    if (it != fingers_.end()) {
        *it = fingerId;
        return static_cast<int>(it - fingers_.begin());
    }
    fingers_.push_back(fingerId);
    return static_cast<int>(fingers_.size()) - 1;
}

void SdlInput::Translate(const SDL_Event& ev, eng::Vec2 pixelsPerPoint, eng::Vec2i drawable,
                         std::vector<InputEvent>& out) {
    // At 2 pixels per point, a click at (100, 50) becomes (200, 100).
    auto mouseAt = [&](int x, int y) { return eng::Vec2{x * pixelsPerPoint.x, y * pixelsPerPoint.y}; };
    // Touch positions arrive as fractions of the window: x = 0.5 on a drawable 1080 pixels wide
    // gives 540.
    auto fingerAt = [&](float x, float y) {
        return eng::Vec2{x * static_cast<float>(drawable.x), y * static_cast<float>(drawable.y)};
    };
    switch (ev.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touch screens also report each touch as a mouse click; the finger events carry it.
            if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
            bool down = ev.type == SDL_MOUSEBUTTONDOWN;
            // Skips a button event that changes nothing, such as the release of a press never
            // reported here.
            if (down == mouseDown_) break;
            mouseDown_ = down;
            out.push_back(Pointer(down ? InputEvent::Type::PointerDown : InputEvent::Type::PointerUp, 0,
                                  mouseAt(ev.button.x, ev.button.y)));
            break;
        }
        case SDL_MOUSEMOTION:
            if (ev.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            out.push_back(Pointer(InputEvent::Type::PointerMove, 0, mouseAt(ev.motion.x, ev.motion.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Fingers SDL makes up from the mouse would duplicate the mouse's own events.
            if (ev.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            // Only a finger going down may claim a slot; a motion or lift from an unknown finger
            // gets -1 and is dropped.
            int slot = FingerSlot(ev.tfinger.fingerId, ev.type == SDL_FINGERDOWN);
            if (slot < 0) break;
            auto type = ev.type == SDL_FINGERDOWN ? InputEvent::Type::PointerDown
                        : ev.type == SDL_FINGERUP ? InputEvent::Type::PointerUp
                                                  : InputEvent::Type::PointerMove;
            out.push_back(Pointer(type, slot, fingerAt(ev.tfinger.x, ev.tfinger.y)));
            // Marked free, not erased: erasing would shift the ids of the fingers still down.
            if (ev.type == SDL_FINGERUP) fingers_[slot] = -1;
            break;
        }
        case SDL_KEYDOWN:
            // A held key sends repeated key-downs, and only the first counts. Back keys are left
            // to SDL_KEYUP, so that one press does not give both a Key and a Back.
            if (ev.key.repeat || IsBackKey(ev.key.keysym.sym)) break;
            if (std::string name = KeyName(ev.key.keysym.sym); !name.empty()) {
                InputEvent e = Simple(InputEvent::Type::Key);
                e.key = std::move(name);
                out.push_back(std::move(e));
            }
            break;
        case SDL_KEYUP:
            // The game acts on the back key when it is released, as phones deliver it.
            if (IsBackKey(ev.key.keysym.sym)) out.push_back(Simple(InputEvent::Type::Back));
            break;
        case SDL_WINDOWEVENT:
            switch (ev.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    out.push_back(Simple(InputEvent::Type::FocusLost));
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    out.push_back(Simple(InputEvent::Type::FocusGained));
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED: {
                    InputEvent e = Simple(InputEvent::Type::Resized);
                    // The size comes from `drawable`, since the event itself carries window
                    // points, which differ from pixels on high-DPI screens.
                    e.screen = {static_cast<float>(drawable.x), static_cast<float>(drawable.y)};
                    out.push_back(e);
                    break;
                }
                default:
                    break;
            }
            break;
        case SDL_QUIT:
            out.push_back(Simple(InputEvent::Type::Quit));
            break;
        default:
            break;
    }
}

}  // namespace plat
