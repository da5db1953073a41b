// The round as the player sees it, on the whole game (headless): the cost of a drawn frame of
// a busy round against its own SDL calls replayed bare, the same frame on a big screen, and
// the game's logic in such a frame (everything but the draw pass).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameFrame.h"
#include "app/GameHost.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "game/GameControl.h"
#include "game/GameStatus.h"
#include "persistence/GeneralStats.h"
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

// A round that goes on: orders keep coming, the kitchen catches fire, the player taps the
// next needed button every fourth frame, drawn or not. Warmed up for five seconds; not ok()
// if none starts.
class BusyRound {
  public:
    BusyRound(bench::Game& game, bool draw) : game_(game) {
        GameControl::instance->PlayButton();
        game.FramesUntil([&] { return game.Playing() && Cooking::instance && Cooking::instance->Playing(); });
        if (!Cooking::instance || !game.Playing()) return;
        cooking_ = Cooking::instance;
        for (int i = 0; i < 300; ++i) Step();
        // Drawn from here on (the way there is not): a few frames fill the renderer's caches.
        game.host->world().SetDrawEveryFrame(draw);
        for (int i = 0; draw && i < 30; ++i) Step();
    }
    bool ok() const { return cooking_ != nullptr; }
    void Step() {
        cooking_->gameTime = 1000;
        if (++frame_ % 4 == 0) TapNext(*cooking_);
        game_.host->Frame(GameHost::kFixedStep);
    }

  private:
    bench::Game& game_;
    Cooking* cooking_ = nullptr;
    int frame_ = 0;
};

void BM_RoundFrameEngine(benchmark::State& state) {
    bench::Game game("round");
    if (!game.Start()) return state.SkipWithError("the game did not reach the main screen");
    BusyRound round(game, true);
    if (!round.ok()) return state.SkipWithError("no round started");
    for (auto _ : state) round.Step();
}

// The same frame on a big phone screen: goes with the frame at 540x960 times the ratio of
// their pixel counts.
void BM_RoundFrameBig(benchmark::State& state) {
    bench::Game game("round");
    if (!game.Start("1080x2340")) return state.SkipWithError("the game did not reach the main screen");
    BusyRound round(game, true);
    if (!round.ok()) return state.SkipWithError("no round started");
    for (auto _ : state) round.Step();
}

// The same busy round's frame on the whole game world without its draw pass: input, every
// component's step, tweens and routines, the coin pool, the camera, audio.
void BM_RoundLogicFrame(benchmark::State& state) {
    bench::Game game("round");
    if (!game.Start()) return state.SkipWithError("the game did not reach the main screen");
    BusyRound round(game, false);
    if (!round.ok()) return state.SkipWithError("no round started");
    for (auto _ : state) round.Step();
}

// The same frames against their own SDL calls replayed bare.
void BM_RoundFrameReplay(benchmark::State& state) {
    bench::Game game("round");
    if (!game.Start()) return state.SkipWithError("the game did not reach the main screen");
    BusyRound round(game, true);
    if (!round.ok()) return state.SkipWithError("no round started");
    bench::ReplayRatio(state, [&] { round.Step(); });
}

}  // namespace

BENCHMARK(BM_RoundFrameEngine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RoundFrameReplay)->UseManualTime()->MinTime(bench::kReplayMinSeconds)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RoundLogicFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RoundFrameBig)->Unit(benchmark::kMicrosecond);
