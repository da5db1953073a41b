// The restaurant carousel under a finger, on the whole game (headless): a drawn frame while a
// drag sweeps the chefs back and forth (each frame lays them out again, chefs leaving and
// coming back at the ends), and the same frames against their own SDL calls replayed bare.
#include <benchmark/benchmark.h>

#include "GameFrame.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "game/MainMenuController.h"

namespace {

// A finger on the carousel (540x960: its area spans the upper half), held down and swept a
// page or so each way; warmed up for a second. Not ok() if the finger does not drag.
class Sweep {
  public:
    explicit Sweep(bench::Game& game) : game_(game) {
        eng::World& world = game.host->world();
        world.SetDrawEveryFrame(true);
        world.PushInput({eng::InputEvent::Type::PointerDown, 0, kAt, ""});
        game.host->Frame(GameHost::kFixedStep);
        for (int i = 0; i < 60; ++i) Step();
    }
    bool ok() const { return MainMenuController::instance && MainMenuController::instance->dragging; }
    void Step() {
        const float phase = float(frame_++ % 120) / 120.f;
        const float x = kAt.x + 240 * (phase < 0.5f ? phase * 2 - 0.5f : 1.5f - phase * 2);
        game_.host->world().PushInput({eng::InputEvent::Type::PointerMove, 0, {x, kAt.y}, ""});
        game_.host->Frame(GameHost::kFixedStep);
    }

  private:
    static constexpr eng::Vec2 kAt{270, 280};
    bench::Game& game_;
    int frame_ = 0;
};

void BM_CarouselFrameEngine(benchmark::State& state) {
    bench::Game game("carousel");
    if (!game.Start()) return state.SkipWithError("the game did not reach the main screen");
    Sweep sweep(game);
    if (!sweep.ok()) return state.SkipWithError("the finger does not drag the carousel");
    for (auto _ : state) sweep.Step();
}

void BM_CarouselFrameReplay(benchmark::State& state) {
    bench::Game game("carousel");
    if (!game.Start()) return state.SkipWithError("the game did not reach the main screen");
    Sweep sweep(game);
    if (!sweep.ok()) return state.SkipWithError("the finger does not drag the carousel");
    bench::ReplayRatio(state, [&] { sweep.Step(); });
}

}  // namespace

BENCHMARK(BM_CarouselFrameEngine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CarouselFrameReplay)->UseManualTime()->MinTime(bench::kReplayMinSeconds)->Unit(benchmark::kMicrosecond);
