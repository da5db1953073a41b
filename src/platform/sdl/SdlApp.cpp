#include "platform/sdl/SdlApp.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Log.h"

namespace plat {

namespace {

constexpr eng::Vec2i kMinWindow{270, 480};

// X11 measures windows in pixels, not points: on a high-DPI screen the first window is scaled
// up by the screen's density (elsewhere SDL scales points itself).
float DesktopScale() {
    const char* driver = SDL_GetCurrentVideoDriver();
    float dpi = 0;
    if (!driver || std::string(driver) != "x11" || SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) != 0)
        return 1;
    return std::clamp(std::round(dpi / 96.f * 4) / 4, 1.f, 4.f);
}

// Keeps the portrait shape but fits the window into the desktop's usable area.
eng::Vec2i FitToDesktop(eng::Vec2i want) {
    const float density = DesktopScale();
    want = {static_cast<int>(want.x * density), static_cast<int>(want.y * density)};
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return want;
    float scale = std::min({1.f, usable.w * 0.95f / want.x, usable.h * 0.95f / want.y});
    return {std::max(kMinWindow.x, static_cast<int>(want.x * scale)),
            std::max(kMinWindow.y, static_cast<int>(want.y * scale))};
}

bool LosesScreen(const SDL_Event& ev) {
    if (ev.type == SDL_RENDER_TARGETS_RESET || ev.type == SDL_RENDER_DEVICE_RESET) return true;
    if (ev.type != SDL_WINDOWEVENT) return false;
    switch (ev.window.event) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            return true;
        default:
            return false;
    }
}

}  // namespace

SdlApp::SdlApp(const SdlAppOptions& options) : headless_(options.headless) {
    // Headless must stay off screen even when the environment names a video driver; the dummy
    // driver draws into plain memory and, unlike the offscreen one, loads no OpenGL stack.
    if (headless_)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    else
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error_ =
            std::string("no display could be opened (") + SDL_GetError() + "); --headless runs without one";
        eng::Log::Write(error_);
        return;
    }
    videoInitialised_ = true;
    // Without a usable display SDL falls back to drivers that show nothing: a window there would
    // run unseen until killed.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!headless_ && (driver == "offscreen" || driver == "dummy")) {
        error_ = "no display could be opened (SDL found only its " + driver +
                 " video driver; check DISPLAY or WAYLAND_DISPLAY); --headless runs without one";
        eng::Log::Write(error_);
        return;
    }
    eng::Vec2i size = headless_ ? options.size : FitToDesktop(options.size);
    // Not hidden when headless either: SDL skips all drawing for a hidden window's renderer.
    Uint32 flags = headless_ ? 0 : (SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                               size.y, flags);
    if (!window_) {
        error_ = std::string("the window could not be created: ") + SDL_GetError();
        eng::Log::Write(error_);
        return;
    }
    if (headless_) return;
    SDL_SetWindowMinimumSize(window_, kMinWindow.x, kMinWindow.y);
    if (!options.iconPng.empty()) {
        if (SDL_Surface* icon = IMG_Load(options.iconPng.c_str())) {
            SDL_SetWindowIcon(window_, icon);
            SDL_FreeSurface(icon);
        } else {
            eng::Log::Write("window icon " + options.iconPng + ": " + IMG_GetError());
        }
    }
    SetFullscreen(options.fullscreen);
}

SdlApp::~SdlApp() {
    if (window_) SDL_DestroyWindow(window_);
    if (videoInitialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

eng::Vec2i SdlApp::DrawableSize() const {
    eng::Vec2i size;
    if (window_) SDL_GetWindowSizeInPixels(window_, &size.x, &size.y);
    return size;
}

void SdlApp::PollEvents(std::vector<eng::InputEvent>& out) {
    if (!videoInitialised_) return;
    SDL_PumpEvents();  // so that the sizes below already include a resize waiting in the queue
    eng::Vec2i points, pixels = DrawableSize();
    if (window_) SDL_GetWindowSize(window_, &points.x, &points.y);
    eng::Vec2 pixelsPerPoint{points.x > 0 ? float(pixels.x) / points.x : 1.f,
                             points.y > 0 ? float(pixels.y) / points.y : 1.f};
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        if (ev.type == SDL_KEYDOWN && ev.key.keysym.sym == SDLK_F11 && !ev.key.repeat && window_) {
            SetFullscreen(!Fullscreen());
            continue;
        }
        if (LosesScreen(ev)) screenLost_ = true;
        input_.Translate(ev, pixelsPerPoint, pixels, out);
    }
}

bool SdlApp::TakeScreenLost() {
    return std::exchange(screenLost_, false);
}

int SdlApp::RefreshRate() const {
    SDL_DisplayMode mode;
    int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) return 60;
    return mode.refresh_rate;
}

bool SdlApp::Minimised() const {
    return window_ && (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN));
}

bool SdlApp::Focused() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS);
}

void SdlApp::SetFullscreen(bool on) {
    if (!window_ || headless_) return;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        eng::Log::Write(std::string("full screen could not be switched: ") + SDL_GetError());
}

bool SdlApp::Fullscreen() const {
    return window_ &&
           (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

WindowGeometry SdlApp::Geometry() const {
    WindowGeometry g;
    if (!window_) return g;
    SDL_GetWindowPosition(window_, &g.x, &g.y);
    SDL_GetWindowSize(window_, &g.w, &g.h);
    return g;
}

bool SdlApp::Place(const WindowGeometry& g) {
    if (!window_ || headless_ || g.w < kMinWindow.x || g.h < kMinWindow.y) return false;
    // A display unplugged since the last run must not leave the window where nobody sees it.
    SDL_Rect want{g.x, g.y, g.w, g.h}, bounds, overlap;
    bool visible = false;
    for (int d = 0; d < SDL_GetNumVideoDisplays() && !visible; ++d)
        visible = SDL_GetDisplayUsableBounds(d, &bounds) == 0 &&
                  SDL_IntersectRect(&want, &bounds, &overlap) && overlap.w >= kMinWindow.x / 2 &&
                  overlap.h >= kMinWindow.y / 2;
    if (!visible) return false;
    SDL_SetWindowSize(window_, g.w, g.h);
    SDL_SetWindowPosition(window_, g.x, g.y);
    return true;
}

}  // namespace plat
