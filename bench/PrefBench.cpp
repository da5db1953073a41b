#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <string>

#include "persistence/GeneralStats.h"
#include "persistence/Persistence.h"
#include "persistence/Pref.h"
#include "persistence/SaveCentral.h"
#include "platform/store/SqliteStore.h"

namespace {

// A scratch save folder, removed at the end.
struct ScratchFolder {
    std::string path = (std::filesystem::temp_directory_path() / "tuppino-bench-XXXXXX").string();
    bool ok = mkdtemp(path.data()) != nullptr;
    ~ScratchFolder() {
        if (ok) std::filesystem::remove_all(path);
    }
};

void ForEachLeaf(Pref& pref, const std::function<void(Pref&)>& visit) {
    if (auto* composite = dynamic_cast<PrefComposite*>(&pref))
        for (Pref* child : composite->Children()) ForEachLeaf(*child, visit);
    else
        visit(pref);
}

void ForEachRegisteredLeaf(const std::function<void(Pref&)>& visit) {
    for (Pref* pref : SaveCentral::prefs) ForEachLeaf(*pref, visit);
}

// PrefInt.SetValue with a changing value: one sealed upsert per call (the dirty marker is
// written only the first time). Divide by BM_SecureStoreSetInt for the pref's own overhead.
void BM_PrefIntSetValue(benchmark::State& state) {
    ScratchFolder folder;
    if (!folder.ok) return state.SkipWithError("no temporary folder");
    {
        auto store = plat::SqliteStore::Open(folder.path);
        Pref::Bind(&store->Secure(), &store->Plain());
        PrefInt coins("coins", Pref::MergeType::Greater, 0, true);
        int32_t value = 0;
        for (auto _ : state) coins.SetValue(++value, false);
        Persistence::Reset();
    }
}
BENCHMARK(BM_PrefIntSetValue);

// A save in which every registered value has been changed, as after long play.
void PopulateWellPlayedSave(const std::string& folder) {
    auto store = plat::SqliteStore::Open(folder);
    Pref::Bind(&store->Secure(), &store->Plain());
    SaveCentral::Initialize();
    int32_t n = 0;
    ForEachRegisteredLeaf([&](Pref& leaf) {
        ++n;
        if (auto* i = dynamic_cast<PrefInt*>(&leaf)) i->SetValue(1 + n % 900, false);
        if (auto* b = dynamic_cast<PrefBool*>(&leaf)) b->SetValue(n % 2 == 0, false);
        if (auto* l = dynamic_cast<PrefLong*>(&leaf)) l->SetValue(20000 + n, false);
    });
    Persistence::Reset();
}

// Start-up of the save: open the store, create and register every statistics value, and
// read every registered value of a well-played save.
void BM_SaveLoad(benchmark::State& state) {
    ScratchFolder folder;
    if (!folder.ok) return state.SkipWithError("no temporary folder");
    PopulateWellPlayedSave(folder.path);
    size_t leaves = 0;
    for (auto _ : state) {
        auto store = plat::SqliteStore::Open(folder.path);
        Pref::Bind(&store->Secure(), &store->Plain());
        SaveCentral::Initialize();
        leaves = 0;
        ForEachRegisteredLeaf([&](Pref& leaf) {
            ++leaves;
            benchmark::DoNotOptimize(leaf.ToSaveString());
        });
        state.PauseTiming();
        Persistence::Reset();
        store.reset();
        state.ResumeTiming();
    }
    state.counters["prefs"] = double(leaves);
}
BENCHMARK(BM_SaveLoad)->Unit(benchmark::kMillisecond);

}  // namespace
