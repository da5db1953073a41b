#include "platform/sdl/SdlApp.h"

#include <SDL.h>

#include <algorithm>

#include "engine/Log.h"

namespace plat {

namespace {

constexpr eng::Vec2i kMinWindow{270, 480};

// Keeps the portrait shape but fits the window into the desktop's usable area.
eng::Vec2i FitToDesktop(eng::Vec2i want) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return want;
    float scale = std::min({1.f, usable.w * 0.95f / want.x, usable.h * 0.95f / want.y});
    return {std::max(kMinWindow.x, static_cast<int>(want.x * scale)),
            std::max(kMinWindow.y, static_cast<int>(want.y * scale))};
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
        eng::Log::Write(std::string("SDL video could not start: ") + SDL_GetError());
        return;
    }
    videoInitialised_ = true;
    eng::Vec2i size = headless_ ? options.size : FitToDesktop(options.size);
    // Not hidden when headless either: SDL skips all drawing for a hidden window's renderer.
    Uint32 flags = headless_ ? 0 : (SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                               size.y, flags);
    if (!window_) {
        eng::Log::Write(std::string("SDL window could not be created: ") + SDL_GetError());
        return;
    }
    if (!headless_) SDL_SetWindowMinimumSize(window_, kMinWindow.x, kMinWindow.y);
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
    while (SDL_PollEvent(&ev)) input_.Translate(ev, pixelsPerPoint, pixels, out);
}

}  // namespace plat
