// The main screen as the player sees it between rounds, on the whole game (headless): a drawn
// frame with the panel strip on the move and the achievements list gliding, and the same frames
// against their own SDL calls replayed bare.
#include <benchmark/benchmark.h>

#include "GameFrame.h"
#include "engine/ScrollView.h"
#include "engine/World.h"
#include "game/GameControl.h"

namespace {

// The strip keeps swinging between the upgrades and the achievements, whose list glides;
// warmed up for two seconds.
class Swing {
  public:
    explicit Swing(bench::Game& game) : game_(game), control_(*GameControl::instance) {
        game.host->world().SetDrawEveryFrame(true);  // a headless game draws only for its pictures
        for (int i = 0; i < 120; ++i) Step();
    }
    void Step() {
        if (frame_++ % 20 == 0) {
            frame_ % 40 == 1 ? control_.Achievements() : control_.Upgrades();
            control_.achievementsScrollRect->velocity = 1500;
        }
        game_.host->Frame(GameHost::kFixedStep);
    }

  private:
    bench::Game& game_;
    GameControl& control_;
    int frame_ = 0;
};

bool Ready(benchmark::State& state, bench::Game& game) {
    if (!game.Start()) return state.SkipWithError("the game did not reach the main screen"), false;
    if (!GameControl::instance->achievementsScrollRect)
        return state.SkipWithError("no achievements list"), false;
    return true;
}

void BM_MainFrameEngine(benchmark::State& state) {
    bench::Game game("main");
    if (!Ready(state, game)) return;
    Swing swing(game);
    for (auto _ : state) swing.Step();
}

void BM_MainFrameReplay(benchmark::State& state) {
    bench::Game game("main");
    if (!Ready(state, game)) return;
    Swing swing(game);
    bench::ReplayRatio(state, [&] { swing.Step(); });
}

}  // namespace

BENCHMARK(BM_MainFrameEngine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MainFrameReplay)->UseManualTime()->MinTime(bench::kReplayMinSeconds)->Unit(benchmark::kMicrosecond);
