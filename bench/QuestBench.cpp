// The quests' end-of-round evaluation.
#include <benchmark/benchmark.h>

#include "RoundBed.h"
#include "quests/QuestController.h"
#include "round/Cooking.h"
#include "util/Tools.h"

namespace {

// A 60-order round (generated orders, every other one finished, a few on fire) counted into
// the three daily quests and the 27 achievements. Progress is put back between runs, untimed,
// so every run counts from the same start.
void BM_QuestEvaluation(benchmark::State& state) {
    RoundBed bed;
    if (!bed.ok) return state.SkipWithError("no temporary folder");
    Tools::Bind(&bed.clock, nullptr);
    Cooking& cooking = bed.world->CreateNode("Cooking").Add<Cooking>();
    QuestController& quests = bed.world->CreateNode("Quests").Add<QuestController>();
    quests.Initialize();
    for (int i = 0; i < 60; ++i) {
        cooking.CreatePedido();
        cooking.actualOrder->finished = i % 2 == 0;
        cooking.actualOrder->onFire = cooking.actualOrder->onFireFinished = i % 10 < 4;
        cooking.actualOrder->leftClientTime = float(i % 7);
    }
    for (auto _ : state) {
        quests.EvaluateQuests(1200, 3, QuestController::Objective::All);
        quests.EvaluateAchievements();
        state.PauseTiming();
        for (auto& q : quests.activeQuests) q.progress->SetValue(0, false);
        for (auto& a : QuestController::achievements) a.progression->SetValue(0, false);
        state.ResumeTiming();
    }
    quests.GetWorld().Destroy(quests.GetNode());
    QuestController::Reset();
    Tools::Reset();
}
BENCHMARK(BM_QuestEvaluation);

}  // namespace
