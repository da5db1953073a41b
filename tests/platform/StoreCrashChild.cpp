// Writes the crash test's values without end, telling the parent on stdout the number of
// each write once it is on disk: once its Set has returned true, or with a batch size, once
// the batch it was written in has ended. The parent kills it at a moment of its choosing.
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "StoreCrashPlan.h"

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) return 2;
    auto store = plat::SqliteStore::Open(argv[1]);
    const int64_t batch = argc == 4 ? std::atoll(argv[3]) : 1;
    for (int64_t i = std::atoll(argv[2]);;) {
        const int64_t first = i;
        if (batch > 1) store->Secure().BeginBatch();
        for (; i < first + batch; ++i)
            if (!storecrash::Write(*store, i)) return 1;
        if (batch > 1 && !store->Secure().EndBatch()) return 1;
        std::string lines;
        for (int64_t done = first; done < i; ++done) lines += std::to_string(done) + "\n";
        if (::write(STDOUT_FILENO, lines.data(), lines.size()) != ssize_t(lines.size())) return 1;
    }
}
