// A language change as a player makes it: the options popup open on a fresh game's main screen,
// drawn as a window draws it, then the language button pressed through every language in turn
// until back at the first. Each timed press loads another table, refreshes every live text and
// draws the frame that lays them out and renders them; each is a language's first showing in
// that game, so its fonts and glyphs are met cold, as the player meets them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "GameFrame.h"
#include "localization/Localization.h"
#include "localization/LocalizedText.h"
#include "social/Options.h"

namespace {

void BM_TableLoad(benchmark::State& state) {
    bench::Game game("tables");
    if (!bench::StartAtIdleMainScreen(game, state)) return;
    Options::instance->Show();
    game.FramesUntil([] { return false; }, 30);
    if (!Options::instance->Shown()) return state.SkipWithError("the options popup did not open");
    double slowest = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Options::instance->NextLanguage();
        game.host->Frame(GameHost::kFixedStep);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        slowest = std::max(slowest, seconds);
    }
    state.counters["texts"] = double(LocalizedText::all.size());
    state.counters["slowest_ms"] = slowest * 1e3;
}

}  // namespace

// One round of the language button per game: each repetition is a fresh game.
BENCHMARK(BM_TableLoad)->Iterations(Localization::langCount)->UseManualTime()->Unit(benchmark::kMillisecond);
