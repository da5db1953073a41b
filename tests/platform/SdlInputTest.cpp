/*
 * Checks how SDL's mouse, finger, key and window events become the engine's input events. Small
 * builders make SDL events and the expected engine events; the table test pushes the former into
 * SDL's queue, polls a headless app and compares the whole result in order. Two further tests
 * cover what the table leaves out: the scale from window points to drawable pixels, and a window
 * resize followed through to a saved screenshot. Events queued at start are drained before the
 * ones under test, so the order of poll, clear and push matters.
 */
#include "platform/sdl/SdlInput.h"

#include "SdlTestSupport.h"

namespace {

using eng::InputEvent;
using Type = eng::InputEvent::Type;

// The defaults describe a real left click; `which` set to SDL_TOUCH_MOUSEID marks a click that SDL
// made up from a touch.
SDL_Event MouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// The button mask in the event stays zero even in a drag, so the translation has to know from the
// earlier press that the button is held.
SDL_Event MouseMove(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// A nonzero `repeat` marks a press produced by holding the key down.
SDL_Event Key(bool down, SDL_Keycode key, int repeat = 0) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    e.key.repeat = static_cast<Uint8>(repeat);
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, not as pixels. The default
// touch id stands for an ordinary touch device.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

SDL_Event Quit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    return e;
}

InputEvent Pointer(Type type, int id, float x, float y) {
    InputEvent e;
    e.type = type;
    e.pointerId = id;
    e.screen = {x, y};
    return e;
}

// The pointer id and position keep their defaults, and Same compares them too, so a translated key
// or focus event has to leave them alone.
InputEvent Plain(Type type, std::string key = {}) {
    InputEvent e;
    e.type = type;
    e.key = std::move(key);
    return e;
}

// Prints the four fields that Same compares, so that a failed case shows which one differs.
std::string Describe(const std::vector<InputEvent>& events) {
    std::string s;
    for (auto& e : events)
        s += "[" + std::to_string(int(e.type)) + " id" + std::to_string(e.pointerId) + " " +
             std::to_string(e.screen.x) + "," + std::to_string(e.screen.y) + " '" + e.key + "'] ";
    return s;
}

// Positions are compared exactly, without a tolerance, so the table uses fractions that come out
// as whole pixels.
bool Same(const InputEvent& a, const InputEvent& b) {
    return a.type == b.type && a.pointerId == b.pointerId && a.screen == b.screen && a.key == b.key;
}

struct Case {
    const char* name;
    std::vector<SDL_Event> pushed;
    std::vector<InputEvent> expected;
};

// Events pushed into SDL's queue come out of a headless app's PollEvents as the engine's.
TEST(SdlInput, TranslatesSdlEvents) {
    const Uint32 fromTouch = SDL_TOUCH_MOUSEID;
    // In the finger case the window is 540 by 960, so (0.5, 0.25) becomes (270, 240). Finger 100
    // takes id 0 and finger 200 takes id 1; lifting 100 frees id 0, which finger 300 then gets.
    // Finger 999 never went down, so its motion yields nothing, just as mouse moves without a held
    // button do in the first case.
    const std::vector<Case> cases = {
        {"mouse press, drag and release is pointer 0",
         {MouseMove(5, 5), MouseButton(true, 10, 20), MouseMove(30, 40), MouseButton(false, 31, 41),
          MouseMove(50, 50)},
         {Pointer(Type::PointerDown, 0, 10, 20), Pointer(Type::PointerMove, 0, 30, 40),
          Pointer(Type::PointerUp, 0, 31, 41)}},
        {"other buttons and clicks made up from touches are ignored",
         {MouseButton(true, 1, 1, SDL_BUTTON_RIGHT), MouseButton(true, 2, 2, SDL_BUTTON_LEFT, fromTouch),
          MouseMove(3, 3, fromTouch), MouseButton(false, 2, 2, SDL_BUTTON_LEFT, fromTouch)},
         {}},
        {"fingers scale to drawable pixels and take the lowest free id",
         {Finger(SDL_FINGERDOWN, 100, 0.5f, 0.25f), Finger(SDL_FINGERDOWN, 200, 0.1f, 0.1f),
          Finger(SDL_FINGERMOTION, 200, 0.2f, 0.5f), Finger(SDL_FINGERUP, 100, 0.5f, 0.5f),
          Finger(SDL_FINGERDOWN, 300, 1.f, 1.f), Finger(SDL_FINGERMOTION, 999, 0.3f, 0.3f)},
         {Pointer(Type::PointerDown, 0, 270, 240), Pointer(Type::PointerDown, 1, 54, 96),
          Pointer(Type::PointerMove, 1, 108, 480), Pointer(Type::PointerUp, 0, 270, 480),
          Pointer(Type::PointerDown, 0, 540, 960)}},
        {"fingers made up from the mouse are ignored",
         {Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)},
         {}},
        {"escape and the phone's back key are Back when released",
         {Key(true, SDLK_ESCAPE), Key(false, SDLK_ESCAPE), Key(true, SDLK_AC_BACK), Key(false, SDLK_AC_BACK)},
         {Plain(Type::Back), Plain(Type::Back)}},
        {"other keys are named in lower case, once per press",
         {Key(true, SDLK_h), Key(true, SDLK_h, 1), Key(false, SDLK_h), Key(true, SDLK_1),
          Key(true, SDLK_SPACE), Key(true, SDLK_LEFT)},
         {Plain(Type::Key, "h"), Plain(Type::Key, "1"), Plain(Type::Key, "space"), Plain(Type::Key, "left")}},
        {"focus and quit",
         {Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_FOCUS_GAINED),
          Window(SDL_WINDOWEVENT_MOVED), Quit()},
         {Plain(Type::FocusLost), Plain(Type::FocusGained), Plain(Type::Quit)}},
    };
    for (const Case& c : cases) {
        // A new app for each case, so a button or finger left down in one cannot change the ids or
        // drags of the next.
        plat::SdlApp app({true, {540, 960}});
        ASSERT_TRUE(app.Ok());
        std::vector<InputEvent> got;
        app.PollEvents(got);  // whatever the driver itself queued at start
        got.clear();
        // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a
        // negative value on error. It wants a non-const pointer, hence the copy.
        for (SDL_Event e : c.pushed) ASSERT_EQ(SDL_PushEvent(&e), 1);
        app.PollEvents(got);
        // The sizes are compared first because std::equal reads as many expected events as there
        // are in `got`.
        bool same =
            got.size() == c.expected.size() && std::equal(got.begin(), got.end(), c.expected.begin(), Same);
        EXPECT_TRUE(same) << c.name << "\n got " << Describe(got) << "\nwant " << Describe(c.expected);
    }
}

// On a high-DPI screen window points are scaled to drawable pixels.
TEST(SdlInput, MousePositionsAreInDrawablePixels) {
    plat::SdlInput input;
    std::vector<InputEvent> got;
    // Calls the translation directly with a scale of 2, so no high-DPI screen is needed: (100, 50)
    // becomes (200, 100).
    input.Translate(MouseButton(true, 100, 50), {2.f, 2.f}, {1080, 1920}, got);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].screen, (eng::Vec2{200, 100}));
}

}  // namespace

namespace {

// A resize is reported with the new drawable size, and the renderer draws at that size.
TEST(SdlInput, ResizeReportsTheNewDrawableSize) {
    sdltest::Headless h({540, 960});
    std::vector<InputEvent> got;
    h.app->PollEvents(got);
    got.clear();
    SDL_SetWindowSize(h.app->Window(), 300, 500);
    h.app->PollEvents(got);
    // Searched for rather than expected at a fixed place, since a resize can bring other window
    // events with it.
    auto resized = std::find_if(got.begin(), got.end(), [](auto& e) { return e.type == Type::Resized; });
    ASSERT_NE(resized, got.end());
    EXPECT_EQ(resized->screen, (eng::Vec2{300, 500}));
    EXPECT_EQ(h.app->DrawableSize(), (eng::Vec2i{300, 500}));

    // A frame has to be drawn after the resize, so that the screenshot shows the new size and not
    // an earlier picture.
    h.renderer->BeginFrame({1, 1, 1, 1});
    h.renderer->EndFrame();
    sdltest::Scratch dir("resize");
    ASSERT_TRUE(h.renderer->SaveScreenshot(dir.File("r.png")));
    sdltest::Picture pic(dir.File("r.png"));
    EXPECT_EQ(pic.width, 300);
    EXPECT_EQ(pic.height, 500);
}

}  // namespace
