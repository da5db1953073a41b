// The main screen as the player sees it between rounds, on the whole game (headless): a drawn
// frame with the panel strip on the move and the achievements list gliding, against a bare SDL
// loop drawing as many sprites and labels.
#include <benchmark/benchmark.h>

#include "GameFrame.h"
#include "engine/Node.h"
#include "engine/ScrollView.h"
#include "engine/World.h"
#include "game/GameControl.h"

namespace {

bench::Drawn& LastDrawn() {
    static bench::Drawn d;
    return d;
}

void BM_MainFrameEngine(benchmark::State& state) {
    bench::Game game("main");
    if (!game.Start()) return state.SkipWithError("the game did not reach the main screen");
    GameControl& control = *GameControl::instance;
    if (!control.achievementsScrollRect) return state.SkipWithError("no achievements list");
    game.host->world().SetDrawEveryFrame(true);  // a headless game draws only for its pictures
    int frame = 0;
    // The strip keeps swinging between the upgrades and the achievements, whose list glides.
    auto step = [&] {
        if (frame++ % 20 == 0) {
            frame % 40 == 1 ? control.Achievements() : control.Upgrades();
            control.achievementsScrollRect->velocity = 1500;
        }
        game.host->Frame(GameHost::kFixedStep);
    };
    for (int i = 0; i < 120; ++i) step();
    for (auto _ : state) step();
    bench::Drawn d = bench::Collect(*game.host);
    state.counters["sprites"] = double(d.sprites.size());
    state.counters["labels"] = double(d.labels.size());
    LastDrawn() = std::move(d);
}

void BM_MainFrameBareSdl(benchmark::State& state) {
    const bench::Drawn& d = LastDrawn();
    if (d.sprites.empty()) return state.SkipWithError("run BM_MainFrameEngine first");
    bench::DrawBare(state, d);
}

}  // namespace

BENCHMARK(BM_MainFrameEngine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MainFrameBareSdl)->Unit(benchmark::kMicrosecond);
