/*
 * Boots the whole game inside the benchmark process: Start builds a command line, creates a
 * GameHost from it and steps frames until GameControl accepts input, after which benchmarks step
 * that same host. Game state is reached through static instances, so Playing and the popup check
 * rely on Start having succeeded. ReplayRatio knows nothing of the game; it needs only a step
 * function that draws one frame.
 */
#include "GameFrame.h"

#include "SdlReplay.h"

#include <unistd.h>

#include <chrono>

#include "engine/Log.h"
#include "engine/World.h"
#include "game/GameControl.h"
#include "game/GameStatus.h"
#include "persistence/GeneralStats.h"
#include "persistence/PrefNumber.h"
#include "skins/SpecialEventController.h"
#include "util/Tools.h"

namespace bench {

Game::Game(const std::string& name)
    : data(std::filesystem::temp_directory_path() /
           ("tuppino_bench_" + name + "_" + std::to_string(::getpid()))) {}

Game::~Game() {
    // The host goes first, so the game shuts down while its data folder still exists and the
    // silent log sink is still in place.
    host.reset();
    std::filesystem::remove_all(data);
    eng::Log::SetSink(nullptr);
}

bool Game::Start(const char* size, bool likeWindow) {
    eng::Log::SetSink([](const std::string&) {});
    std::filesystem::remove_all(data);
    std::vector<std::string> args{"tuppino",    "--headless",  "--seed", "3",
                                  "--data-dir", data.string(), "--size", size};
    if (likeWindow) args.push_back("--draw-every-frame");
    // These pointers lead into the strings of args, so args must not grow or change once they are
    // taken.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    host = std::make_unique<GameHost>(CommandLine::Parse(int(argv.size()), argv.data()));
    std::string error;
    if (!host->Start(error)) return false;
    // The intro is not drawn, to save time: nothing in it is timed.
    host->world().SetDrawEveryFrame(false);
    // The wait also ends at the frame limit, so the instance is checked again before the saved
    // values are touched.
    FramesUntil([] { return GameControl::instance && GeneralStats::ordersCompleted; });
    if (!GameControl::instance) return false;
    GeneralStats::ordersCompleted->SetValue(50, false);
    // The day's event popup already seen: it would cover the main screen.
    GeneralStats::lastSessionDaySpecialEvent->SetValue(Tools::NowDays(), false);
    for (size_t i = 0; i < 7; ++i) (*GeneralStats::unlockedZoneIngredients[0])[i].SetValue(1, false);
    for (size_t i = 0; i < 14; ++i) (*GeneralStats::unlockedShakeState)[i].SetValue(1, false);
    FramesUntil([] { return GameControl::instance->InputEnabled(); });
    host->world().SetDrawEveryFrame(likeWindow);
    host->world().SetSkipUnchangedFrames(likeWindow);
    return GameControl::instance->InputEnabled();
}

void Game::FramesUntil(const std::function<bool()>& done, int limit, float step) {
    // The condition is tested before each frame: one already true runs no frame, and one that
    // stays false runs exactly limit frames.
    for (int f = 0; f < limit && !done(); ++f) host->Frame(step);
}

bool Game::Playing() const {
    return GameControl::instance->status == GameStatus::playing;
}

bool StartAtIdleMainScreen(Game& game, benchmark::State& state) {
    if (!game.Start("540x960", true)) {
        state.SkipWithError("the game did not reach the main screen");
        return false;
    }
    if (SpecialEventController::instance->Shown()) SpecialEventController::instance->Close();
    game.FramesUntil([] { return false; }, 60);
    return true;
}

void ReplayRatio(benchmark::State& state, const std::function<void()>& step) {
    using Clock = std::chrono::steady_clock;
    auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
    double engine = 0, replay = 0, calls = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        step();
        // The plain step is timed before recording starts, so the cost of recording stays out of
        // the engine's total.
        engine += seconds(Clock::now() - t0);
        SdlReplay::Record();
        step();
        SdlReplay::Stop();
        auto t1 = Clock::now();
        SdlReplay::Replay();
        const double r = seconds(Clock::now() - t1);
        replay += r;
        calls += double(SdlReplay::Calls());
        state.SetIterationTime(r);
    }
    // Totals of 3 ms for the engine and 2 ms for the replays give 1.5; with no replay time the
    // ratio is reported as 0.
    state.counters["ratio"] = replay > 0 ? engine / replay : 0;
    state.counters["sdl_calls"] = calls / double(state.iterations());
}

}  // namespace bench
