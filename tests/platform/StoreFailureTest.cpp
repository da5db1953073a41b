/*
 * Makes the save impossible to write or open in several ways and checks what callers see meanwhile
 * and what is on disk afterwards. A test brings a failure on, tries to write, ends the failure and
 * looks for the values again, reopening the store where it must be sure they come from the files
 * and not from memory. The parameterised part runs one such course over a list of outages, each
 * handing back the call that ends it.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>

#include "StoreTestFolder.h"
#include "platform/store/SqliteStore.h"

using plat::OpenReport;
using plat::SqliteStore;
using storetest::LogLinesWith;

namespace {

class StoreFailureTest : public ::testing::Test {
  protected:
    // The tests expect exact numbers of log lines, so each starts from a reset log. The empty sink
    // drops the lines of the failures they cause on purpose.
    void SetUp() override {
        eng::Log::Reset();
        eng::Log::SetSink([](const std::string&) {});
    }
    void TearDown() override { eng::Log::SetSink(nullptr); }

    storetest::TempFolder folder_;
};

TEST_F(StoreFailureTest, AReadOnlyFolderFailsWritesUntilItIsWritableAgain) {
    // Root passes over permission bits, so the chmod below has an effect only for an ordinary
    // user.
    storetest::AsOrdinaryUser user(folder_.path());
    {
        auto store = SqliteStore::Open(folder_.path());
        ASSERT_TRUE(store->Secure().SetInt("coins", 5));
        ASSERT_TRUE(store->Plain().SetInt("coins_mod", 1));
    }
    // Mode 0500 still allows reading and entering the folder but not creating files in it, so
    // SQLite cannot make its WAL files beside the database. The store was closed first, so the
    // values are already in the database file.
    ASSERT_EQ(::chmod(folder_.path().c_str(), 0500), 0);
    OpenReport report;
    auto store = SqliteStore::Open(folder_.path(), &report);
    EXPECT_FALSE(report.writable);
    EXPECT_TRUE(report.recoveredFrom.empty());
    // What was saved still reads, so nothing the player has is shown as lost.
    EXPECT_EQ(store->Secure().GetInt("coins", 0), 5);
    EXPECT_EQ(store->Plain().GetInt("coins_mod", 0), 1);
    // Three failed attempts for each name must leave one log line each, not three.
    for (int attempt = 0; attempt < 3; ++attempt) {
        EXPECT_FALSE(store->Secure().SetInt("coins", 6));
        EXPECT_FALSE(store->Plain().SetInt("coins_mod", 0));
    }
    EXPECT_EQ(LogLinesWith("Could not write coins:"), 1);
    EXPECT_EQ(LogLinesWith("Could not write plain setting coins_mod:"), 1);

    ASSERT_EQ(::chmod(folder_.path().c_str(), 0700), 0);
    EXPECT_TRUE(store->Secure().SetInt("coins", 6));  // the same value again: nothing was kept as written
    EXPECT_TRUE(store->Plain().SetInt("coins_mod", 0));
    // Closed first: with the assignment alone, the new store would open while the old one was
    // still alive.
    store.reset();
    store = SqliteStore::Open(folder_.path(), &report);
    EXPECT_TRUE(report.writable);
    EXPECT_EQ(store->Secure().GetInt("coins", 0), 6);
    // The fallback 1 differs from the written 0, so a missing value cannot pass for the right one.
    EXPECT_EQ(store->Plain().GetInt("coins_mod", 1), 0);
}

TEST_F(StoreFailureTest, AFolderThatCannotBeMadeGivesFallbacksAndFailedWrites) {
    storetest::AsOrdinaryUser user(folder_.path());
    ASSERT_EQ(::chmod(folder_.path().c_str(), 0500), 0);
    OpenReport report;
    // The folder does not exist and its parent takes no new entries, so Open cannot make it. It
    // must still return a store that can be called.
    auto store = SqliteStore::Open(folder_ / "save", &report);
    EXPECT_FALSE(report.writable);
    EXPECT_EQ(store->Secure().GetInt("coins", 3), 3);
    EXPECT_FALSE(store->Secure().SetInt("coins", 4));
    ASSERT_EQ(::chmod(folder_.path().c_str(), 0700), 0);
    // The same store must start working without being opened again, making the folder it could not
    // make before.
    EXPECT_TRUE(store->Secure().SetInt("coins", 4));
    EXPECT_EQ(store->Secure().GetInt("coins", 3), 4);
}

// A full disk, as far as this process can tell: writing past the file size limit fails.
class WriteLimit {
  public:
    // SIGXFSZ ends the process by default; once ignored, a write past the limit fails with an
    // error the store can report, so it is ignored before the limit is set. The limit holds for
    // the whole process, including output sent to a regular file.
    WriteLimit() {
        previousSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limit = previous_;
        // Only the soft limit goes down. An unprivileged process may raise that again up to the
        // hard limit, but could not raise a lowered hard limit, and Lift would fail.
        limit.rlim_cur = 1;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~WriteLimit() { Lift(); }
    // May be called early and again by the destructor; the second call does nothing. The limit is
    // restored before the signal handler, so no write can meet the limit with the default action
    // back in place.
    void Lift() {
        if (lifted_) return;
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousSignal_);
        lifted_ = true;
    }

  private:
    rlimit previous_{};
    void (*previousSignal_)(int);
    bool lifted_ = false;
};

TEST_F(StoreFailureTest, AFullDiskFailsWritesAndTheStoreCarriesOn) {
    auto store = SqliteStore::Open(folder_.path());
    auto& s = store->Secure();
    ASSERT_TRUE(s.SetString("name", "before"));
    {
        WriteLimit full;
        for (int attempt = 0; attempt < 3; ++attempt) {
            EXPECT_FALSE(s.SetString("name", "during " + std::string(5000, 'x')));
            EXPECT_FALSE(store->Plain().SetInt("name_mod", 1));
        }
        // A failed write must not show in reads: the answer is still the value that reached the
        // disk.
        EXPECT_EQ(s.GetString("name", std::nullopt), std::optional<std::string>("before"));
        full.Lift();
        EXPECT_EQ(LogLinesWith("Could not write name:"), 1);
        EXPECT_TRUE(s.SetString("name", "after"));
        EXPECT_TRUE(store->Plain().SetInt("name_mod", 1));
    }
    store.reset();
    auto reopened = SqliteStore::Open(folder_.path());
    EXPECT_EQ(reopened->Secure().GetString("name", std::nullopt), std::optional<std::string>("after"));
    EXPECT_EQ(reopened->Plain().GetInt("name_mod", 0), 1);
    EXPECT_EQ(storetest::RawDb(folder_ / SqliteStore::kDatabaseFile).Query("PRAGMA integrity_check"), "ok");
}

// A batch that meets a full disk commits nothing of itself, keeps what was committed before
// and writes the whole batch once the disk has room again.
TEST_F(StoreFailureTest, ABatchThatCannotCommitIsKeptWholeAndWrittenLater) {
    auto store = SqliteStore::Open(folder_.path());
    auto& s = store->Secure();
    ASSERT_TRUE(s.SetString("name", "before"));
    ASSERT_TRUE(s.SetInt("coins", 1));
    {
        WriteLimit full;
        // The results of the Sets inside the batch are left unchecked; EndBatch is the call that
        // has to report the failure.
        s.BeginBatch();
        s.SetString("name", "during " + std::string(20000, 'x'));
        s.SetInt("coins", 2);
        store->Plain().SetInt("name_mod", 1);
        EXPECT_FALSE(s.EndBatch());
        EXPECT_NE(s.Unsaved(), "");
        EXPECT_EQ(LogLinesWith("Could not commit a batch of writes"), 1);
        // Asked through a connection of its own, which sees only committed rows: the plain write
        // must not have gone through apart from its batch.
        EXPECT_EQ(storetest::RawDb(folder_ / SqliteStore::kDatabaseFile)
                      .Query("SELECT count(*) FROM plain WHERE name = 'name_mod'"),
                  "0");
        full.Lift();
        // Nothing is written after the lift, so the kept batch can reach the disk only from
        // EndReads. The 100 rounds leave room for a retry that is not made on every call.
        for (int frame = 0; frame < 100; ++frame) store->EndReads();
        EXPECT_EQ(s.Unsaved(), "");
    }
    store.reset();
    auto reopened = SqliteStore::Open(folder_.path());
    EXPECT_EQ(reopened->Secure().GetString("name", std::nullopt),
              std::optional<std::string>("during " + std::string(20000, 'x')));
    EXPECT_EQ(reopened->Secure().GetInt("coins", 0), 2);
    EXPECT_EQ(reopened->Plain().GetInt("name_mod", 0), 1);
    EXPECT_EQ(storetest::RawDb(folder_ / SqliteStore::kDatabaseFile).Query("PRAGMA integrity_check"), "ok");
}

}  // namespace

namespace {

// One way for writing to fail. The text in `what` becomes part of the test's name, so it must be
// unique and made of letters, digits and underscores.
struct Outage {
    const char* what;
    // Makes the save unwritable; the returned call makes it writable again.
    std::function<std::function<void()>(const std::string& folder)> start;
};

class StoreOutageTest : public StoreFailureTest, public ::testing::WithParamInterface<Outage> {};

// Values that failed to write are kept and reach the disk once writing works again, even when
// the game writes nothing more; until then the store says why.
TEST_P(StoreOutageTest, KeepsFailedWritesAndWritesThemLater) {
    storetest::AsOrdinaryUser user(folder_.path());
    auto store = SqliteStore::Open(folder_.path());
    ASSERT_TRUE(store->Secure().SetInt("coins", 1));
    EXPECT_EQ(store->Secure().Unsaved(), "");
    // Closed before the outage starts, since some cases change or remove the files and the next
    // Open has to meet that state.
    store.reset();
    auto end = GetParam().start(folder_.path());
    store = SqliteStore::Open(folder_.path());
    EXPECT_FALSE(store->Secure().SetInt("coins", 2));
    EXPECT_FALSE(store->Secure().SetString("records", "round 1"));
    EXPECT_FALSE(store->Plain().SetInt("coins_mod", 1));
    EXPECT_NE(store->Secure().Unsaved(), "");
    // Retries made while the outage lasts must not use up or drop the kept values; whether they
    // survived shows after end().
    for (int frame = 0; frame < 100; ++frame) store->EndReads();
    end();
    for (int frame = 0; frame < 100; ++frame) store->EndReads();
    EXPECT_EQ(store->Secure().Unsaved(), "");
    store.reset();
    auto reopened = SqliteStore::Open(folder_.path());
    EXPECT_EQ(reopened->Secure().GetInt("coins", 0), 2);
    EXPECT_EQ(reopened->Secure().GetString("records", std::nullopt), std::optional<std::string>("round 1"));
    EXPECT_EQ(reopened->Plain().GetInt("coins_mod", 0), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, StoreOutageTest,
                         ::testing::Values(Outage{"ReadOnlyDatabase",
                                                  [](const std::string& folder) {
                                                      std::string db = folder + "/save.db";
                                                      ::chmod(db.c_str(), 0400);
                                                      ::chmod(folder.c_str(), 0500);
                                                      // Captures by value, because the call runs after
                                                      // start has returned and its locals are gone.
                                                      return std::function<void()>([folder, db] {
                                                          ::chmod(folder.c_str(), 0700);
                                                          ::chmod(db.c_str(), 0600);
                                                      });
                                                  }},
                                           Outage{"UnreadableKey",
                                                  [](const std::string& folder) {
                                                      // The database stays writable here, but without the
                                                      // key no value can be sealed. The test expects plain
                                                      // writes to wait as well.
                                                      std::string key = folder + "/save.key";
                                                      ::chmod(key.c_str(), 0);
                                                      return std::function<void()>(
                                                          [key] { ::chmod(key.c_str(), 0600); });
                                                  }},
                                           Outage{"FolderInPlaceOfTheDatabase",
                                                  [](const std::string& folder) {
                                                      std::string db = folder + "/save.db";
                                                      // The old database is gone for good, so the test
                                                      // reads back only names written during the outage.
                                                      // The call that ends it can remove the folder only
                                                      // while that is empty.
                                                      std::filesystem::remove(db);
                                                      std::filesystem::create_directory(db);
                                                      return std::function<void()>(
                                                          [db] { std::filesystem::remove(db); });
                                                  }},
                                           Outage{"FullDisk",
                                                  [](const std::string&) {
                                                      // Shared, because std::function needs a copyable
                                                      // callable and WriteLimit must outlive this call. If
                                                      // an assertion ends the test early, the last copy's
                                                      // destructor still lifts the limit.
                                                      auto full = std::make_shared<WriteLimit>();
                                                      return std::function<void()>([full] { full->Lift(); });
                                                  }}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
