#include "app/WindowRun.h"

#include <array>
#include <chrono>
#include <string>
#include <thread>

#include "app/GameHost.h"
#include "engine/SecureStore.h"
#include "platform/sdl/SdlApp.h"

namespace {

using Clock = std::chrono::steady_clock;

// Frames a second while nobody can see the window, and while it is seen but not in focus
// (in a round the pause panel is up by then).
constexpr int kMinimisedRate = 4;
constexpr int kUnfocusedRate = 15;

constexpr std::array<const char*, 4> kGeometryKeys{"window_x", "window_y", "window_w", "window_h"};

int FrameRate(const plat::SdlApp& app) {
    if (app.Minimised()) return kMinimisedRate;
    if (!app.Focused()) return kUnfocusedRate;
    return app.RefreshRate();
}

void RestoreGeometry(plat::SdlApp& app, eng::PlainSettings& settings) {
    for (const char* key : kGeometryKeys)
        if (!settings.HasKey(key)) return;
    plat::WindowGeometry g{settings.GetInt("window_x", 0), settings.GetInt("window_y", 0),
                           settings.GetInt("window_w", 0), settings.GetInt("window_h", 0)};
    app.Place(g);
}

void RememberGeometry(const plat::SdlApp& app, eng::PlainSettings& settings) {
    if (app.Fullscreen() || app.Minimised()) return;
    const plat::WindowGeometry g = app.Geometry();
    const std::array<int, 4> values{g.x, g.y, g.w, g.h};
    for (size_t i = 0; i < kGeometryKeys.size(); ++i) settings.SetInt(kGeometryKeys[i], values[i]);
}

}  // namespace

int RunWindow(GameHost& host) {
    plat::SdlApp& app = host.app();
    eng::PlainSettings& settings = *host.world().services().settings;
    if (!app.Fullscreen()) RestoreGeometry(app, settings);
    auto last = Clock::now(), due = last;
    while (!host.QuitRequested()) {
        auto now = Clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        host.Frame(dt);
        // The next frame is due one period after this one was; a frame that came late is not
        // made up with a burst of quick ones.
        due +=
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / FrameRate(app)));
        now = Clock::now();
        if (due > now)
            std::this_thread::sleep_until(due);
        else
            due = now;
    }
    RememberGeometry(app, settings);
    return 0;
}
