#pragma once
#include <chrono>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "engine/Clock.h"
#include "engine/Random.h"
#include "engine/SceneLoader.h"
#include "engine/SpriteAtlas.h"
#include "engine/World.h"
#include "app/Game.h"

namespace plat {
class SdlApp;
class SdlRenderer;
class SdlText;
class SdlPlatform;
class OpenAlDevice;
class SilentAudioDevice;
class SqliteStore;
class WavWriter;
class SystemClock;
class RecordedNotifications;
class NotificationsWorker;
class DesktopShareSheet;
class SignedOutGamesService;
class CurlHttpClient;
}  // namespace plat

// Everything a run of the game needs, built in dependency order: the window (or offscreen
// screen), renderer, text, platform, audio, store, clock, notifications, sharing, games
// service, web requests, random source, world, sprites and scenes. The window loop and the
// automation harness both drive it one frame at a time.
class GameHost {
public:
    explicit GameHost(const CommandLine& cmd);
    ~GameHost();
    // False (with the reason) when a required service cannot start.
    bool Start(std::string& error);
    // One frame: platform events, the world's frame with `seconds` of measured time, audio.
    void Frame(float seconds);
    bool QuitRequested() const;
    // Writes the current screen to a PNG. A headless run draws only for its pictures, so
    // the frame is drawn here first.
    bool SaveScreenshot(const std::string& path);

    eng::World& world() { return *world_; }
    eng::Renderer& renderer();
    plat::SdlPlatform& platform() { return *platform_; }
    plat::SdlApp& app() { return *app_; }
    const eng::SpriteAtlas& atlas() const { return atlas_; }
    eng::ManualClock* manualClock() { return manualClock_.get(); }
    const CommandLine& commandLine() const { return cmd_; }
    static constexpr float kFixedStep = 1.f / 60.f;

private:
    CommandLine cmd_;
    std::unique_ptr<plat::SdlApp> app_;
    std::unique_ptr<plat::SdlRenderer> renderer_;
    std::unique_ptr<plat::SdlText> text_;
    std::unique_ptr<plat::SdlPlatform> platform_;
    std::unique_ptr<plat::OpenAlDevice> audio_;
    std::unique_ptr<plat::SilentAudioDevice> silentAudio_;
    std::unique_ptr<plat::WavWriter> audioOut_;
    std::unique_ptr<plat::SqliteStore> store_;
    std::unique_ptr<plat::SystemClock> systemClock_;
    std::unique_ptr<eng::ManualClock> manualClock_;
    std::unique_ptr<plat::RecordedNotifications> notifications_;
    std::unique_ptr<plat::NotificationsWorker> desktopNotifications_;  // a windowed run with a desktop
    std::unique_ptr<plat::DesktopShareSheet> share_;
    std::unique_ptr<plat::SignedOutGamesService> games_;
    std::unique_ptr<plat::CurlHttpClient> http_;
    std::chrono::steady_clock::time_point lastFrameEnd_{};
    void KeepRealTimeWhileOnline(float seconds);
    eng::Random random_;
    std::unique_ptr<eng::World> world_;
    std::unique_ptr<Game> game_;
    eng::SpriteAtlas atlas_;
    std::unique_ptr<eng::SceneLoader> loader_;
    bool quit_ = false;
};
