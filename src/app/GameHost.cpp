#include "app/GameHost.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include "audio/SoundAssets.h"
#include "engine/AudioDevice.h"
#include "engine/DataReader.h"
#include "engine/Log.h"
#include "engine/SortingLayers.h"
#include "persistence/SaveCentral.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/openal/OpenAlDevice.h"
#include "platform/openal/SilentAudioDevice.h"
#include "platform/openal/WavWriter.h"
#include "platform/os/AssetFolder.h"
#include "platform/os/DesktopShareSheet.h"
#include "platform/os/NotificationsWorker.h"
#include "platform/os/RecordedNotifications.h"
#include "platform/os/SignedOutGamesService.h"
#include "platform/os/SystemClock.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlText.h"
#include "platform/store/DataFolder.h"
#include "platform/store/SqliteStore.h"
#include "services/PublisherSDK.h"
#include "services/StudioService.h"

GameHost::GameHost(const CommandLine& cmd) : cmd_(cmd), random_(cmd.seed.value_or(0)) {}

GameHost::~GameHost() {
    world_.reset();  // components let go of services before the services go
    game_.reset();
    loader_.reset();
    if (audioOut_) audioOut_->Close();
}

eng::Renderer& GameHost::renderer() { return *renderer_; }

bool GameHost::Start(std::string& error) {
    if (!cmd_.seed) random_.Seed(uint64_t(std::filesystem::file_time_type::clock::now().time_since_epoch().count()));
    std::string assets = cmd_.assetDir.empty() ? plat::InstalledAssetFolder() : cmd_.assetDir;
    if (!std::filesystem::exists(assets + "/scenes/boot.json")) {
        error = "cooked assets not found in " + assets + " (build the project, or pass --assets DIR)";
        return false;
    }

    plat::SdlAppOptions appOptions;
    appOptions.headless = cmd_.headless;
    appOptions.size = cmd_.size;
    appOptions.fullscreen = cmd_.fullscreen;
    appOptions.iconPng = assets + "/icons/tuppino.png";
    app_ = std::make_unique<plat::SdlApp>(appOptions);
    if (!app_->Ok()) {
        error = app_->Error();
        return false;
    }
    renderer_ = std::make_unique<plat::SdlRenderer>(*app_);
    if (!renderer_->Ok()) {
        error = "the renderer could not be created (see the log above)";
        return false;
    }
    text_ = std::make_unique<plat::SdlText>(*renderer_, assets + "/fonts");

    plat::SdlPlatformConfig pc;
    pc.assetRoot = assets;
    pc.appVersion = TUPPINO_VERSION;
    pc.dataFolder = cmd_.dataDir;
    pc.safeInsetTop = cmd_.safeTop;
    pc.safeInsetBottom = cmd_.safeBottom;
    platform_ = std::make_unique<plat::SdlPlatform>(*app_, pc);

    // A headless run mixes into memory only when --audio-out records what it plays: otherwise no
    // one hears the mix, and the silent device keeps every voice's clock as the mixer would at a
    // fraction of the cost, so the game plays the same. A desktop without a sound card plays
    // silently.
    if (!cmd_.headless || !cmd_.audioOut.empty())
        audio_ = plat::OpenAlDevice::Open(cmd_.headless ? plat::OpenAlDevice::Mode::Loopback
                                                        : plat::OpenAlDevice::Mode::Output);
    // A headless run plays far faster than real time: its music is decoded once, when first played.
    if (audio_ && cmd_.headless) audio_->DecodeStreamsWhenFirstPlayed(true);
    if (!audio_) silentAudio_ = std::make_unique<plat::SilentAudioDevice>();
    if (audio_ && !cmd_.audioOut.empty()) {
        if (audio_->mode() != plat::OpenAlDevice::Mode::Loopback) {
            error = "--audio-out needs the headless loopback mixer";
            return false;
        }
        audioOut_ = std::make_unique<plat::WavWriter>(cmd_.audioOut, plat::OpenAlDevice::kLoopbackRate, 2);
        if (!audioOut_->ok()) {
            error = "cannot write " + cmd_.audioOut;
            return false;
        }
        audio_->SetSink([w = audioOut_.get()](const float* s, int frames) { w->Append(s, frames); });
    }

    if (platform_->DataFolder().empty()) {
        error = "no private folder for the save (see the log above)";
        return false;
    }
    plat::OpenReport report;
    store_ = plat::SqliteStore::Open(platform_->DataFolder(), &report);
    if (!store_) {
        error = "the save folder " + platform_->DataFolder() + " cannot be used (see the log above)";
        return false;
    }

    const eng::Clock* clock;
    if (!cmd_.clock.empty()) {
        auto parsed = eng::ManualClock::Parse(cmd_.clock.c_str());
        if (!parsed) {
            error = "--clock expects an instant like 2026-12-23T10:30:00+01:00, got \"" + cmd_.clock + "\"";
            return false;
        }
        manualClock_ = std::make_unique<eng::ManualClock>(*parsed);
        clock = manualClock_.get();
    } else {
        systemClock_ = std::make_unique<plat::SystemClock>();
        clock = systemClock_.get();
    }

    // Headless runs and tests record the schedule, unless asked for the desktop's; a window
    // shows them on the desktop, without waiting for it.
    if (!cmd_.headless || cmd_.desktopNotifications)
        desktopNotifications_ = std::make_unique<plat::NotificationsWorker>(
            *clock, platform_->DataFolder() + "/desktop_notifications", cmd_.headless);
    else
        notifications_ = std::make_unique<plat::RecordedNotifications>(*clock);
    // Headless runs keep shared pictures beside their save, never in the player's pictures.
    const std::string pictures = plat::DesktopShareSheet::PicturesFolder();
    share_ = std::make_unique<plat::DesktopShareSheet>(
        *platform_, cmd_.headless || pictures.empty() ? platform_->DataFolder() + "/shared" : pictures);
    games_ = std::make_unique<plat::SignedOutGamesService>();
    http_ = std::make_unique<plat::CurlHttpClient>(plat::CurlHttpOptions{.userAgent = "tuppino/" TUPPINO_VERSION});

    eng::Services services;
    services.renderer = renderer_.get();
    services.text = text_.get();
    services.audio = audio_ ? static_cast<eng::AudioDevice*>(audio_.get()) : silentAudio_.get();
    services.clock = clock;
    services.random = &random_;
    services.platform = platform_.get();
    services.store = &store_->Secure();
    services.settings = &store_->Plain();
    services.notifications = desktopNotifications_
                                 ? static_cast<eng::Notifications*>(desktopNotifications_.get())
                                 : notifications_.get();
    services.share = share_.get();
    services.games = games_.get();
    services.http = http_.get();
    world_ = std::make_unique<eng::World>(services);
    world_->SetDrawEveryFrame(!cmd_.headless || cmd_.drawEveryFrame);
    // A window shows a frame until the next differs; nobody looks at a headless frame between pictures.
    world_->SetSkipUnchangedFrames(!cmd_.headless);
    game_ = std::make_unique<Game>(*world_);
    if (!cmd_.studioHost.empty()) StudioService::SetHost(cmd_.studioHost);
    if (!report.recoveredFrom.empty()) SaveCentral::NoteRecovered(report.recoveredFrom, report.reason);

    try {
        nlohmann::json file =
            eng::DataNode::ReadAsset(*platform_, "scenes/layers.json", "scenes/layers.json");
        eng::DataNode layers(file, "scenes/layers.json", "");
        eng::SortingLayers::Set(layers.StringList("layers"));
    } catch (const eng::DataError& e) {
        error = e.what();
        return false;
    }
    // A page is decoded when it is first drawn (or warmed ahead), not when a scene names it: most
    // pages wait for a screen the player may never open.
    renderer_->DecodeOnFirstDraw(true);
    if (!atlas_.Load(*renderer_, assets + "/atlas/index.json")) {
        error = "the sprite atlas in " + assets + "/atlas could not be loaded";
        return false;
    }
    RegisterComponents();
    loader_ = std::make_unique<eng::SceneLoader>(*world_, "scenes", &atlas_);
    PublisherSDK::BindScenes(*loader_);
    loader_->SetClipLoader(SoundAssets::Clip);
    // Before any scene exists new roots go to the permanent scene: the sound system lives there.
    if (!loader_->Instantiate("templates/audio", nullptr, &error)) return false;
    if (!loader_->Load("boot", &error)) return false;
    return true;
}

void GameHost::Frame(float seconds) {
    std::vector<eng::InputEvent> events;
    app_->PollEvents(events);
    if (app_->TakeScreenLost()) world_->RedrawNextFrame();
    for (auto& e : events) {
        if (e.type == eng::InputEvent::Type::Quit) quit_ = true;
        world_->PushInput(e);
    }
    world_->Frame(seconds);
    if (desktopNotifications_) desktopNotifications_->Poll();
    if (manualClock_) manualClock_->Advance(world_->time().unscaledDeltaTime);
    world_->services().audio->Advance(world_->time().unscaledDeltaTime);
    store_->EndReads();
    KeepRealTimeWhileOnline(seconds);
}

void GameHost::KeepRealTimeWhileOnline(float seconds) {
    // Headless frames run far faster than real time, but a web answer comes in real time: while
    // a request is out, frames keep real time, so its time limit means what it says.
    const auto now = std::chrono::steady_clock::now();
    if (cmd_.headless && http_ && http_->InFlight() > 0) {
        const auto due = lastFrameEnd_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                             std::chrono::duration<float>(seconds));
        if (due > now) std::this_thread::sleep_until(due);
    }
    lastFrameEnd_ = std::chrono::steady_clock::now();
}

bool GameHost::SaveScreenshot(const std::string& path) {
    // Drawn twice: the renderer keeps a panel as one picture only once it has stood for two
    // frames, and the picture must show the screen as a player looking at it sees it.
    if (!world_->DrawsEveryFrame())
        for (int i = 0; i < 2; ++i) world_->Draw();
    return renderer_->SaveScreenshot(path);
}

bool GameHost::QuitRequested() const { return quit_ || (platform_ && platform_->QuitRequested()); }
