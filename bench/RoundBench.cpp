// The cooking round's order generation.
#include <benchmark/benchmark.h>

#include "RoundBed.h"
#include "round/Cooking.h"

namespace {

// CreatePedido from the first order of a round to the thirtieth and again.
void BM_OrderGeneration(benchmark::State& state) {
    RoundBed bed;
    if (!bed.ok) return state.SkipWithError("no temporary folder");
    Cooking& cooking = bed.world->CreateNode("Cooking").Add<Cooking>();
    for (auto _ : state) {
        cooking.rounds = (cooking.rounds + 1) % 30;
        if (cooking.orders.size() > 64) cooking.orders.clear();
        cooking.CreatePedido();
        benchmark::DoNotOptimize(cooking.actualOrder->ingredients);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OrderGeneration);

}  // namespace
