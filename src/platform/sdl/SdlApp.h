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
    bool Headless() const { return headless_; }
    SDL_Window* Window() const { return window_; }
    // Pixels of the drawable area: what the renderer draws to and what pointer positions use.
    eng::Vec2i DrawableSize() const;

    // Appends the events that arrived since the last call.
    void PollEvents(std::vector<eng::InputEvent>& out);

  private:
    bool headless_;
    bool videoInitialised_ = false;
    SDL_Window* window_ = nullptr;
    SdlInput input_;
};

}  // namespace plat
