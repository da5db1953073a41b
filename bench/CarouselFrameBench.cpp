// The restaurant carousel under a finger, on the whole game (headless): a drawn frame while a
// drag sweeps the chefs back and forth (each frame lays them out again, spawning and dropping
// chefs at the ends), against a bare SDL loop drawing as many sprites and labels.
#include <benchmark/benchmark.h>

#include "GameFrame.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "game/MainMenuController.h"

namespace {

bench::Drawn& LastDrawn() {
    static bench::Drawn d;
    return d;
}

void BM_CarouselFrameEngine(benchmark::State& state) {
    bench::Game game("carousel");
    if (!game.Start()) return state.SkipWithError("the game did not reach the main screen");
    eng::World& world = game.host->world();
    world.SetDrawEveryFrame(true);
    // A finger on the carousel (540x960: its area spans the upper half), held down and swept.
    const eng::Vec2 at{270, 280};
    world.PushInput({eng::InputEvent::Type::PointerDown, 0, at, ""});
    game.host->Frame(GameHost::kFixedStep);
    int frame = 0;
    auto step = [&] {
        const float phase = float(frame++ % 120) / 120.f;
        const float x = at.x + 240 * (phase < 0.5f ? phase * 2 - 0.5f : 1.5f - phase * 2);
        world.PushInput({eng::InputEvent::Type::PointerMove, 0, {x, at.y}, ""});
        game.host->Frame(GameHost::kFixedStep);
    };
    for (int i = 0; i < 60; ++i) step();
    if (!MainMenuController::instance->dragging)
        return state.SkipWithError("the finger does not drag the carousel");
    for (auto _ : state) step();
    bench::Drawn d = bench::Collect(*game.host);
    state.counters["sprites"] = double(d.sprites.size());
    state.counters["labels"] = double(d.labels.size());
    LastDrawn() = std::move(d);
}

void BM_CarouselFrameBareSdl(benchmark::State& state) {
    const bench::Drawn& d = LastDrawn();
    if (d.sprites.empty()) return state.SkipWithError("run BM_CarouselFrameEngine first");
    bench::DrawBare(state, d);
}

}  // namespace

BENCHMARK(BM_CarouselFrameEngine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CarouselFrameBareSdl)->Unit(benchmark::kMicrosecond);
