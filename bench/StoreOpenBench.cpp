// The store popup opening on the whole game (headless, drawing every frame): from the store
// button's press to the end of the first frame that draws the popup.
#include <benchmark/benchmark.h>

#include "GameFrame.h"
#include "engine/World.h"
#include "game/GameControl.h"
#include "skins/StoreController.h"

namespace {

void BM_StoreOpen(benchmark::State& state) {
    bench::Game game("store");
    if (!game.Start()) return state.SkipWithError("the game did not reach the main screen");
    game.host->world().SetDrawEveryFrame(true);
    StoreController& store = *StoreController::instance;
    for (auto _ : state) {
        GameControl::instance->Store();  // what the store button's handler does
        game.host->Frame(GameHost::kFixedStep);
        state.PauseTiming();
        if (!store.Shown()) return state.SkipWithError("the store did not open");
        store.Close();
        game.host->Frame(GameHost::kFixedStep);
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_StoreOpen)->Unit(benchmark::kMillisecond);
