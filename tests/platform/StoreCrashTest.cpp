#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <iostream>
#include <map>
#include <sstream>

#include "StoreCrashPlan.h"
#include "StoreTestFolder.h"
#include "engine/Random.h"

namespace {

// Starts the writer on the folder from write number `first`; its stdout is the returned pipe.
pid_t StartWriter(const std::string& folder, int64_t first, int* output) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        std::string from = std::to_string(first);
        execl(STORE_CRASH_CHILD, STORE_CRASH_CHILD, folder.c_str(), from.c_str(), nullptr);
        _exit(127);
    }
    close(fds[1]);
    *output = fds[0];
    return pid;
}

std::string ReadAll(int fd) {
    std::string out;
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) != 0;)
        if (n > 0)
            out.append(buffer, size_t(n));
        else if (errno != EINTR)
            break;
    close(fd);
    return out;
}

// Kills a writer process at random moments, then checks that the store opens without
// recovery, passes its integrity check and holds every write that had returned.
TEST(StoreCrash, EveryReturnedWriteSurvivesAKill) {
    storetest::TempFolder folder;
    eng::Random random(20240611);
    constexpr int kKills = 200;
    std::map<int64_t, int64_t> lastWrite;  // name slot -> number of the last write it holds
    int64_t next = 0, returnedWrites = 0;
    int kills = 0, lost = 0, corrupt = 0;
    for (int k = 0; k < kKills; ++k) {
        int output = -1;
        pid_t pid = StartWriter(folder.path(), next, &output);
        ASSERT_GT(pid, 0);
        usleep(useconds_t(random.Range(0, 20000)));
        kill(pid, SIGKILL);
        std::istringstream lines(ReadAll(output));
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;
        ++kills;
        for (int64_t i; lines >> i; ++returnedWrites, next = i + 1) lastWrite[i % storecrash::kNames] = i;
        // `next` may have reached the disk as well: its Set can return just before the kill.
        int64_t inFlight = next;

        plat::OpenReport report;
        auto store = plat::SqliteStore::Open(folder.path(), &report);
        bool sound =
            report.recoveredFrom.empty() && report.writable &&
            storetest::RawDb(folder / plat::SqliteStore::kDatabaseFile).Query("PRAGMA integrity_check") ==
                "ok";
        corrupt += !sound;
        if (auto held = storecrash::Read(*store, inFlight); held == storecrash::ValueOf(inFlight))
            lastWrite[inFlight % storecrash::kNames] = inFlight;
        for (auto [slot, i] : lastWrite)
            if (storecrash::Read(*store, i) != storecrash::ValueOf(i)) ++lost;
        next = inFlight + 1;
    }
    std::cout << "kills: " << kills << ", lost: " << lost << ", corrupt: " << corrupt << std::endl;
    EXPECT_GT(returnedWrites, kKills);  // the kills landed among writes, not only at start-up
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(corrupt, 0);
}

}  // namespace
