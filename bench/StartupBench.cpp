// Start-up as the player waits for it, on the real game (headless): from nothing to the first
// drawn frame, and from nothing to the main scene ready, leaving out the loading curtain's
// fixed wait before the main scene starts loading.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/GameHost.h"
#include "engine/World.h"
#include "game/Curtain.h"
#include "game/GameControl.h"
#include "persistence/GeneralStats.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Startup {
    std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("tuppino_bench_startup_" + std::to_string(::getpid()));
    std::unique_ptr<GameHost> host;

    // A fresh install each time: the save folder is made on the way, as on a first run.
    void Start() {
        std::filesystem::remove_all(data);
        std::vector<std::string> args{"tuppino", "--headless", "--seed", "1", "--data-dir", data.string()};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        host = std::make_unique<GameHost>(CommandLine::Parse(int(argv.size()), argv.data()));
        std::string error;
        if (!host->Start(error)) throw std::runtime_error(error);
        host->Frame(GameHost::kFixedStep);
    }
    void FramesUntil(const std::function<bool()>& done) {
        for (int f = 0; f < 60 * 30 && !done(); ++f) host->Frame(GameHost::kFixedStep);
    }
    ~Startup() {
        host.reset();
        std::filesystem::remove_all(data);
    }
};

double Seconds(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

void BM_FirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        Startup s;
        auto t0 = Clock::now();
        s.Start();
        state.SetIterationTime(Seconds(t0, Clock::now()));
    }
}
BENCHMARK(BM_FirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The first frame, then the frames from the curtain's middle step (where the main scene starts
// loading) until the game controller has run its start-up. The frames in between only wait.
void BM_MainReady(benchmark::State& state) {
    for (auto _ : state) {
        Startup s;
        auto t0 = Clock::now();
        s.Start();
        double first = Seconds(t0, Clock::now());
        s.FramesUntil([] { return Curtain::instance && Curtain::instance->step >= 1; });
        auto t1 = Clock::now();
        s.FramesUntil([] { return GameControl::instance && GeneralStats::ordersCompleted; });
        state.SetIterationTime(first + Seconds(t1, Clock::now()));
    }
}
BENCHMARK(BM_MainReady)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
