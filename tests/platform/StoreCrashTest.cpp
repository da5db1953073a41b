#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <iostream>
#include <map>
#include <set>
#include <sstream>

#include "StoreCrashPlan.h"
#include "StoreTestFolder.h"
#include "engine/Random.h"

namespace {

// Starts the writer on the folder from write number `first`, in batches of `batch` writes
// when above 1; its stdout is the returned pipe.
pid_t StartWriter(const std::string& folder, int64_t first, int* output, int batch = 1) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        std::string from = std::to_string(first), size = std::to_string(batch);
        execl(STORE_CRASH_CHILD, STORE_CRASH_CHILD, folder.c_str(), from.c_str(), size.c_str(), nullptr);
        _exit(127);
    }
    close(fds[1]);
    *output = fds[0];
    return pid;
}

// Reads the writer's output into *out until it has reported `lines` writes or ended.
void ReadLines(int fd, size_t lines, std::string* out) {
    char buffer[4096];
    while (size_t(std::count(out->begin(), out->end(), '\n')) < lines) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n > 0)
            out->append(buffer, size_t(n));
        else if (n == 0 || errno != EINTR)
            return;
    }
}

std::string ReadAll(int fd, std::string out = {}) {
    ReadLines(fd, SIZE_MAX, &out);
    close(fd);
    return out;
}

using Clock = std::chrono::steady_clock;

double Micros(Clock::duration d) {
    return double(std::chrono::duration_cast<std::chrono::microseconds>(d).count());
}

// Kills a writer at a moment measured from its own progress, so that the kills land among
// the writes however fast the machine (or a sanitizer) runs them: after a random number of
// reported writes, then a random part of the time its writes (or batches) have been taking.
class Killer {
  public:
    Killer(eng::Random& random, int batch) : random_(random), batch_(batch) {}
    // Kills pid; gives what it had reported.
    std::string Kill(pid_t pid, int output) {
        auto start = Clock::now();
        std::string out;
        int writes = random_.Range(0, 24);
        ReadLines(output, size_t(writes), &out);
        double span = Micros(Clock::now() - start);
        // Before its first write the writer is opening the store, which takes about as long as
        // its first reported write took the last time.
        double unit = writes == 0 ? startup_ : span / writes;
        if (writes > 0 && startup_ == 0) startup_ = span;
        if (writes > 0) unit *= batch_;
        usleep(useconds_t(random_.Range(0, int(unit * 2) + 1)));
        kill(pid, SIGKILL);
        return ReadAll(output, std::move(out));
    }

  private:
    eng::Random& random_;
    int batch_;
    double startup_ = 0;
};

struct KillRun {
    int64_t returnedWrites = 0;
    int lost = 0, corrupt = 0, torn = 0;
};

// Kills a writer process `kills` times at random moments, then checks that the store opens
// without recovery, passes its integrity check and holds every write that had returned; the
// batch that was being written when the kill came is on disk whole or not at all.
KillRun KillWriterRepeatedly(int kills, int batch, uint64_t seed) {
    storetest::TempFolder folder;
    eng::Random random(seed);
    std::map<int64_t, int64_t> lastWrite;  // name slot -> number of the last write it holds
    int64_t next = 0;
    KillRun run;
    Killer killer(random, batch);
    for (int k = 0; k < kills; ++k) {
        int output = -1;
        pid_t pid = StartWriter(folder.path(), next, &output, batch);
        EXPECT_GT(pid, 0);
        if (pid <= 0) return run;
        std::istringstream lines(killer.Kill(pid, output));
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;
        for (int64_t i; lines >> i; ++run.returnedWrites, next = i + 1) lastWrite[i % storecrash::kNames] = i;

        plat::OpenReport report;
        auto store = plat::SqliteStore::Open(folder.path(), &report);
        bool sound =
            report.recoveredFrom.empty() && report.writable &&
            storetest::RawDb(folder / plat::SqliteStore::kDatabaseFile).Query("PRAGMA integrity_check") ==
                "ok";
        run.corrupt += !sound;
        // The batch after the last reported write may have reached the disk as well: its end
        // can return just before the kill.
        int held = 0;
        for (int64_t i = next; i < next + batch; ++i)
            held += storecrash::Read(*store, i) == storecrash::ValueOf(i);
        run.torn += held != 0 && held != batch;
        if (held == batch)
            for (int64_t i = next; i < next + batch; ++i) lastWrite[i % storecrash::kNames] = i;
        for (auto [slot, i] : lastWrite)
            if (storecrash::Read(*store, i) != storecrash::ValueOf(i)) ++run.lost;
        next += batch;
    }
    std::cout << "kills: " << kills << ", batch: " << batch << ", lost: " << run.lost
              << ", corrupt: " << run.corrupt << ", torn: " << run.torn << std::endl;
    return run;
}

TEST(StoreCrash, EveryReturnedWriteSurvivesAKill) {
    constexpr int kKills = 200;
    const KillRun run = KillWriterRepeatedly(kKills, 1, 20240611);
    EXPECT_GT(run.returnedWrites, kKills);  // the kills landed among writes, not only at start-up
    EXPECT_EQ(run.lost, 0);
    EXPECT_EQ(run.corrupt, 0);
}

// Twelve writes to twelve names per batch: a kill inside one loses it whole and nothing before.
TEST(StoreCrash, AKillInsideABatchLosesThatBatchWholeAndNothingCommittedBefore) {
    constexpr int kKills = 100;
    const KillRun run = KillWriterRepeatedly(kKills, 12, 20261226);
    EXPECT_GT(run.returnedWrites, kKills * 6);
    EXPECT_EQ(run.lost, 0);
    EXPECT_EQ(run.corrupt, 0);
    EXPECT_EQ(run.torn, 0);
}

// Kills the writer while it opens a damaged save, at moments spread over the opening and its
// first writes: whenever the kill lands, the next start still tells of the recovery, and the
// damaged save is kept whole under one name.
TEST(StoreCrash, TheRecoveryNoticeSurvivesAKillDuringRecovery) {
    eng::Random random(20261225);
    const std::string kGarbage(5000, 'g'), kWal(700, 'w');
    constexpr int kKills = 40;
    double opening = 0;  // how long the writer takes to open the damaged save and write once
    for (int k = 0; k <= kKills; ++k) {
        storetest::TempFolder folder;
        std::string db = folder / plat::SqliteStore::kDatabaseFile;
        plat::SqliteStore::Open(folder.path());
        storetest::WriteBytes(db, kGarbage);
        storetest::WriteBytes(db + "-wal", kWal);
        int output = -1;
        auto start = Clock::now();
        pid_t pid = StartWriter(folder.path(), 0, &output);
        ASSERT_GT(pid, 0);
        std::string out;
        if (k == 0) {  // the first run is measured, not killed
            ReadLines(output, 1, &out);
            opening = Micros(Clock::now() - start);
        } else {
            usleep(useconds_t(random.Range(0, int(opening * 1.5) + 1)));
        }
        kill(pid, SIGKILL);
        ReadAll(output, std::move(out));
        waitpid(pid, nullptr, 0);

        plat::OpenReport report;
        auto store = plat::SqliteStore::Open(folder.path(), &report);
        ASSERT_FALSE(report.recoveredFrom.empty()) << "kill " << k;
        EXPECT_EQ(storetest::ReadBytes(report.recoveredFrom), kGarbage) << "kill " << k;
        EXPECT_EQ(storetest::ReadBytes(report.recoveredFrom + "-wal"), kWal) << "kill " << k;
        std::set<std::string> kept;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
            std::string name = entry.path().string();
            if (!entry.path().filename().string().starts_with("save.db.aside-")) continue;
            kept.insert(name.ends_with("-wal") || name.ends_with("-shm") ? name.substr(0, name.size() - 4)
                                                                         : name);
        }
        EXPECT_EQ(kept, std::set<std::string>{report.recoveredFrom})
            << "kill " << k << ": kept under one name";
    }
}

}  // namespace
