// Writes the crash test's values without end, telling the parent on stdout the number of
// each write once its Set has returned true. The parent kills it at a moment of its choosing.
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "StoreCrashPlan.h"

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    auto store = plat::SqliteStore::Open(argv[1]);
    for (int64_t i = std::atoll(argv[2]);; ++i) {
        if (!storecrash::Write(*store, i)) return 1;
        std::string line = std::to_string(i) + "\n";
        if (::write(STDOUT_FILENO, line.data(), line.size()) != ssize_t(line.size())) return 1;
    }
}
