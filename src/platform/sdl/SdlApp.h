#pragma once
#include <string>
#include <vector>

#include "engine/Input.h"
#include "platform/sdl/SdlInput.h"

struct SDL_Window;

namespace plat {

struct SdlAppOptions {
    // Headless runs SDL's offscreen video driver: nothing appears on screen, drawing goes
    // through the software renderer at exactly `size` pixels.
    bool headless = false;
    eng::Vec2i size{540, 960};  // window size in points (shrunk to fit the desktop), or headless pixels
    std::string title = "Tuppino";
    bool fullscreen = false;   // window: desktop full screen from the start
    std::string iconPng = {};  // window: the icon the window manager shows (empty: none)
};

// Where a window stands on the desktop, in points; what the game remembers between runs.
struct WindowGeometry {
    int x = 0, y = 0, w = 0, h = 0;
};

// Owns SDL's video subsystem and the one window, and turns SDL's event queue into the engine's
// input events. Create it before the renderer and destroy it after.
class SdlApp {
  public:
    explicit SdlApp(const SdlAppOptions& options);
    ~SdlApp();
    SdlApp(const SdlApp&) = delete;
    SdlApp& operator=(const SdlApp&) = delete;

    // False when SDL or the window could not be created (the reason is logged).
    bool Ok() const { return window_ != nullptr; }
    // Why the window could not be opened, in one line; empty when Ok().
    const std::string& Error() const { return error_; }
    bool Headless() const { return headless_; }
    SDL_Window* Window() const { return window_; }
    // Pixels of the drawable area: what the renderer draws to and what pointer positions use.
    eng::Vec2i DrawableSize() const;

    // Appends the events that arrived since the last call. F11 switches full screen here.
    void PollEvents(std::vector<eng::InputEvent>& out);
    // True once after the screen lost what it showed (exposed, resized, shown again, the
    // renderer's targets reset): the next frame must be drawn in full.
    bool TakeScreenLost();

    // The refresh rate of the window's display, 60 when the display does not say.
    int RefreshRate() const;
    bool Minimised() const;
    bool Focused() const;
    void SetFullscreen(bool on);
    bool Fullscreen() const;
    // The window's place when not full screen; Place() moves it there when the rectangle still
    // lies on a display and is at least the minimum size, and answers whether it did.
    WindowGeometry Geometry() const;
    bool Place(const WindowGeometry& g);

  private:
    bool headless_;
    std::string error_;
    bool videoInitialised_ = false;
    SDL_Window* window_ = nullptr;
    SdlInput input_;
    bool screenLost_ = false;
};

}  // namespace plat
