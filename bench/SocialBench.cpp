// The options' and sharing's own costs on the whole game at the main screen: the shared picture
// (composed, drawn into its 1080 x 1080 target and written as PNG) and a language switch with
// every live text refreshed.
#include <benchmark/benchmark.h>

#include "GameFrame.h"
#include "social/AlternateShare.h"
#include "social/HShare.h"
#include "social/Options.h"

namespace {

void BM_SharePicture(benchmark::State& state) {
    bench::Game game("share");
    if (!game.Start()) return state.SkipWithError("the game did not reach the main screen");
    if (!AlternateShare::instance || !HShare::instance) return state.SkipWithError("no share composition");
    for (auto _ : state) {
        AlternateShare::instance->Compose(0, -1, {});
        if (HShare::instance->DrawPicture().empty())
            return state.SkipWithError("the picture was not written");
    }
}

void BM_LanguageSwitch(benchmark::State& state) {
    bench::Game game("language");
    if (!game.Start()) return state.SkipWithError("the game did not reach the main screen");
    if (!Options::instance) return state.SkipWithError("no options popup");
    Options::instance->Show();
    for (auto _ : state) Options::instance->NextLanguage();
}

}  // namespace

BENCHMARK(BM_SharePicture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LanguageSwitch)->Unit(benchmark::kMillisecond);
