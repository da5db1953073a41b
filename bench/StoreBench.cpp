/*
 * Measures one integer write through the secure half of a SQLite store opened in a scratch folder.
 */
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/store/SqliteStore.h"

namespace {

// One sealed upsert that reaches the disk: the cost under every PrefInt.SetValue that writes.
void BM_SecureStoreSetInt(benchmark::State& state) {
    // mkdtemp overwrites the six X characters in place, so folder then holds the real path.
    std::string folder = (std::filesystem::temp_directory_path() / "tuppino-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    {
        auto store = plat::SqliteStore::Open(folder);
        eng::SecureStore& secure = store->Secure();
        int32_t value = 0;
        // The value grows each time, so no write repeats the stored one.
        for (auto _ : state)
            if (!secure.SetInt("coins", ++value)) state.SkipWithError("write failed");
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SecureStoreSetInt);

}  // namespace
