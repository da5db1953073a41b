// The round as the player sees it, on the whole game (headless): the cost of a drawn frame of
// a busy round against a bare SDL loop drawing as many sprites and labels, and the resident
// memory after ten rounds played through to the main screen.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "GameFrame.h"
#include "engine/Time.h"
#include "game/GameControl.h"
#include "game/GameStatus.h"
#include "round/Cooking.h"

namespace {

// The player: taps the next item the order needs.
void TapNext(Cooking& cooking) {
    if (cooking.orderDelayTimer >= 0) return;
    const Cooking::Order& o = *cooking.actualOrder;
    if (cooking.burguerSequenceIndex < static_cast<int32_t>(o.burguerSequence.size()))
        return cooking.ChooseIngredient(o.burguerSequence[static_cast<size_t>(cooking.burguerSequenceIndex)]);
    if (o.extraAdded != -1 && !o.extraDone) return cooking.Extra(o.extraAdded);
    if (o.siropeAdded != -1 && o.siropeDone == -1) return cooking.Sirope(o.siropeAdded);
    for (int s = 0; s < 4; ++s)
        if (o.Color(s) != -1 && o.ColorDone(s) == -1) return cooking.Color(o.Color(s));
    if (o.toppingAdded != -1) cooking.Topping(o.toppingAdded);
}

bench::Drawn& LastDrawn() {
    static bench::Drawn d;
    return d;
}

void BM_RoundFrameEngine(benchmark::State& state) {
    bench::Game game("round");
    if (!game.Start()) return state.SkipWithError("the game did not reach the main screen");
    GameControl::instance->PlayButton();
    game.FramesUntil([&] { return game.Playing() && Cooking::instance && Cooking::instance->Playing(); });
    if (!Cooking::instance || !game.Playing()) return state.SkipWithError("no round started");
    Cooking& cooking = *Cooking::instance;
    int frame = 0;
    // A round that goes on: orders keep coming, the kitchen catches fire.
    auto step = [&] {
        cooking.gameTime = 1000;
        if (++frame % 4 == 0) TapNext(cooking);
        game.host->Frame(GameHost::kFixedStep);
    };
    for (int i = 0; i < 600; ++i) step();
    for (auto _ : state) step();
    bench::Drawn d = bench::Collect(*game.host);
    state.counters["sprites"] = double(d.sprites.size());
    state.counters["labels"] = double(d.labels.size());
    LastDrawn() = std::move(d);
}

// The round's frame straight through SDL.
void BM_RoundFrameBareSdl(benchmark::State& state) {
    const bench::Drawn& d = LastDrawn();
    if (d.sprites.empty()) return state.SkipWithError("run BM_RoundFrameEngine first");
    bench::DrawBare(state, d);
}

// Peak resident set of this process, in MB (the kernel's high-water mark).
double PeakResidentMB() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            double kb = 0;
            status >> kb;
            return kb / 1024;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

// Ten rounds played to their end, each through the results back to the main screen.
void BM_PeakMemory(benchmark::State& state) {
    for (auto _ : state) {
        bench::Game game("round");
        if (!game.Start()) return state.SkipWithError("the game did not reach the main screen");
        int played = 0;
        for (int round = 0; round < 10; ++round) {
            GameControl::instance->PlayButton();
            game.FramesUntil([&] { return game.Playing(); });
            int frame = 0;
            game.FramesUntil(
                [&] {
                    if (++frame % 4 == 0 && Cooking::instance) TapNext(*Cooking::instance);
                    return !game.Playing();
                },
                60 * 600, eng::Time::kMaxDelta);  // the longest frames the world takes, to play quickly
            if (GameControl::instance->status != GameStatus::gameOver) break;
            game.FramesUntil([] { return false; }, 120);
            GameControl::instance->ExitGameOver();
            game.FramesUntil([] { return false; }, 60);
            GameControl::instance->ExitClienchefsPanel();
            game.FramesUntil([] {
                return GameControl::instance->status == GameStatus::main &&
                       GameControl::instance->InputEnabled();
            });
            ++played;
        }
        if (played < 10) return state.SkipWithError("the rounds did not return to the main screen");
        state.counters["peak_MB"] = PeakResidentMB();
    }
}

}  // namespace

BENCHMARK(BM_RoundFrameEngine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RoundFrameBareSdl)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);
