// A language change on the main screen: loading another language's table, refreshing every
// text on the screen (the table-driven labels and those the main screen writes itself) and
// drawing the frame that lays them out and renders them.
#include <benchmark/benchmark.h>

#include "GameFrame.h"
#include "game/GameControl.h"
#include "localization/Localization.h"
#include "localization/LocalizedText.h"
#include "social/Options.h"

namespace {

void BM_TableLoad(benchmark::State& state) {
    bench::Game game("tables");
    if (!game.Start()) return state.SkipWithError("the game did not reach the main screen");
    game.host->world().SetDrawEveryFrame(true);  // a headless game draws only for its pictures
    // Every language in turn: each load reads and indexes a table that differs from the loaded
    // one, so none is skipped as unchanged.
    int32_t language = 0;
    for (auto _ : state) {
        language = (language + 1) % Localization::langCount;
        Options::language->SetValue(language, false);
        if (!Localization::Initialize()) return state.SkipWithError("the table did not change");
        LocalizedText::RefreshAll();
        GameControl::instance->RefreshLocalizetdTexts();
        game.host->Frame(GameHost::kFixedStep);
    }
    state.counters["texts"] = double(LocalizedText::all.size());
}

}  // namespace

BENCHMARK(BM_TableLoad)->Unit(benchmark::kMillisecond);
