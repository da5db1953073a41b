/*
 * Exercises the store on sound saves, on saves altered behind its back and with two connections to
 * one database. The usual course is to write through a store, close it, alter its files with RawDb
 * or WriteBytes, then reopen it with an OpenReport that tells whether the save was put aside. The
 * two parameterised suites mark the border: a damaged row costs only that value, while a lost key
 * or an unusable database puts the whole save aside and starts a fresh one.
 */
#include "platform/store/SqliteStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "StoreTestFolder.h"

using eng::StoredType;
using plat::OpenReport;
using plat::SqliteStore;
using storetest::LogLinesWith;
using storetest::RawDb;
using storetest::ReadBytes;
using storetest::WriteBytes;

namespace {

class StoreTest : public ::testing::Test {
  protected:
    // Several tests count log lines, and one expects none from the store, so each begins with a
    // reset log and a sink that prints nothing.
    void SetUp() override {
        eng::Log::Reset();
        eng::Log::SetSink([](const std::string&) {});
    }
    void TearDown() override { eng::Log::SetSink(nullptr); }

    std::unique_ptr<SqliteStore> Open(OpenReport* report = nullptr) {
        return SqliteStore::Open(folder_.path(), report);
    }
    std::string Db() const { return folder_ / SqliteStore::kDatabaseFile; }
    std::string KeyFile() const { return folder_ / SqliteStore::kKeyFile; }

    storetest::TempFolder folder_;
};

TEST_F(StoreTest, EveryTypeRoundTripsAndSurvivesReopening) {
    // Values that a detour through decimal text or a comparison with == could change or hide:
    // minus zero equals plus zero, and the smallest denormal is easily rounded to zero.
    const float kFloats[] = {0.85f, -0.0f, std::numeric_limits<float>::infinity(),
                             std::numeric_limits<float>::denorm_min()};
    // The length is given because the text holds a zero byte; built from the literal alone, the
    // string would end after "a".
    const std::string kBinary("a\0b\xff\xc3\xa9", 6);
    auto write = [&](eng::SecureStore& s) {
        EXPECT_TRUE(s.SetInt("int.min", std::numeric_limits<int32_t>::min()));
        EXPECT_TRUE(s.SetInt("int.neg", -1));
        for (int i = 0; i < 4; ++i) EXPECT_TRUE(s.SetFloat("float" + std::to_string(i), kFloats[i]));
        EXPECT_TRUE(s.SetLong("long.max", std::numeric_limits<int64_t>::max()));
        EXPECT_TRUE(s.SetLong("long.min", std::numeric_limits<int64_t>::min()));
        EXPECT_TRUE(s.SetString("str.null", std::nullopt));
        EXPECT_TRUE(s.SetString("str.empty", ""));
        EXPECT_TRUE(s.SetString("str.binary", kBinary));
    };
    // Run twice, on the store that wrote the values and on a reopened one. The fallbacks differ
    // from what was stored, so a missing value cannot pass for a stored one.
    auto check = [&](eng::SecureStore& s) {
        EXPECT_EQ(s.GetInt("int.min", 7), std::numeric_limits<int32_t>::min());
        EXPECT_EQ(s.GetInt("int.neg", 7), -1);
        for (int i = 0; i < 4; ++i) {
            float got = s.GetFloat("float" + std::to_string(i), 7.f);
            EXPECT_EQ(std::memcmp(&got, &kFloats[i], sizeof got), 0) << i;  // bit for bit, so -0 stays -0
        }
        EXPECT_EQ(s.GetLong("long.max", 7), std::numeric_limits<int64_t>::max());
        EXPECT_EQ(s.GetLong("long.min", 7), std::numeric_limits<int64_t>::min());
        // A stored null is a value of its own: the name exists, has type String and reads as
        // nullopt, not as the fallback.
        EXPECT_EQ(s.GetString("str.null", "fallback"), std::nullopt);
        EXPECT_EQ(s.GetString("str.empty", "fallback"), std::optional<std::string>(""));
        EXPECT_EQ(s.GetString("str.binary", std::nullopt), kBinary);
        EXPECT_EQ(s.TypeOf("int.neg"), StoredType::Int);
        EXPECT_EQ(s.TypeOf("float0"), StoredType::Float);
        EXPECT_EQ(s.TypeOf("long.max"), StoredType::Long);
        EXPECT_EQ(s.TypeOf("str.null"), StoredType::String);
        EXPECT_TRUE(s.HasKey("str.null"));
    };
    {
        auto store = Open();
        write(store->Secure());
        EXPECT_TRUE(store->Plain().SetInt("coins_mod", 1));
        check(store->Secure());
    }
    // The first store closed at the end of its block, so these answers can come only from the
    // files.
    auto store = Open();
    check(store->Secure());
    EXPECT_EQ(store->Plain().GetInt("coins_mod", 0), 1);
    EXPECT_EQ(LogLinesWith("[STORE]"), 0);
}

TEST_F(StoreTest, MissingDeletedAndRetypedNamesAnswerWithTheFallback) {
    auto store = Open();
    auto& s = store->Secure();
    EXPECT_FALSE(s.HasKey("never"));
    EXPECT_EQ(s.TypeOf("never"), std::nullopt);
    EXPECT_EQ(s.GetInt("never", 42), 42);
    EXPECT_EQ(s.GetString("never", std::nullopt), std::nullopt);
    EXPECT_EQ(s.GetString("never", "d"), std::optional<std::string>("d"));

    ASSERT_TRUE(s.SetInt("gone", 3));
    ASSERT_TRUE(s.DeleteKey("gone"));
    EXPECT_FALSE(s.HasKey("gone"));
    // A deleted name behaves like one that was never written: the caller's fallback comes back,
    // not the old 3.
    EXPECT_EQ(s.GetInt("gone", 42), 42);

    // A name written again with another type is that type from then on.
    ASSERT_TRUE(s.SetInt("retyped", 3));
    ASSERT_TRUE(s.SetString("retyped", "three"));
    EXPECT_EQ(s.TypeOf("retyped"), StoredType::String);
    EXPECT_EQ(s.GetString("retyped", std::nullopt), std::optional<std::string>("three"));

    auto& p = store->Plain();
    EXPECT_FALSE(p.HasKey("x_mod"));
    ASSERT_TRUE(p.SetInt("x_mod", -9));
    EXPECT_TRUE(p.HasKey("x_mod"));
    EXPECT_EQ(p.GetInt("x_mod", 0), -9);
    ASSERT_TRUE(p.DeleteKey("x_mod"));
    EXPECT_EQ(p.GetInt("x_mod", 5), 5);
    // The two tables are separate: a plain name is not a sealed one.
    EXPECT_FALSE(s.HasKey("x_mod"));
}

TEST_F(StoreTest, AValueReadAsAnotherTypeIsMissingAndLoggedOnce) {
    auto store = Open();
    auto& s = store->Secure();
    ASSERT_TRUE(s.SetInt("coins", 500));
    EXPECT_EQ(s.GetFloat("coins", -1.f), -1.f);
    EXPECT_EQ(s.GetLong("coins", -1), -1);
    EXPECT_EQ(s.GetString("coins", "fallback"), std::optional<std::string>("fallback"));
    // Three getters have met the wrong type by now, yet the name is logged once, not once per
    // read.
    EXPECT_EQ(LogLinesWith("coins"), 1);
    // The failed reads must leave the value alone: asked for as the type it was written with, it
    // is still 500.
    EXPECT_EQ(s.GetInt("coins", -1), 500);
}

// One change made to a stored row while no store is open. The text in `what` becomes the test's
// name, so it must be unique and hold only letters, digits and underscores.
struct Tamper {
    const char* what;
    // Changes the closed save in the folder; `coins` is the name the test then reads.
    std::function<void(RawDb&, const std::string& keyFile)> apply;
    const char* coins;
};

// The case that copies a blob and the one that changes the type column leave the sealed bytes
// themselves intact. They read as missing only if opening a value also depends on the name and
// type it was sealed under.
class StoreTamperTest : public StoreTest, public ::testing::WithParamInterface<Tamper> {};

TEST_P(StoreTamperTest, ReadsAsMissingLogsOnceAndHealsOnTheNextWrite) {
    const Tamper& tamper = GetParam();
    {
        auto store = Open();
        ASSERT_TRUE(store->Secure().SetLong("coins", 123456789));
        ASSERT_TRUE(store->Secure().SetLong("gems", 77));
    }
    {
        // In a block of its own, so that this connection is closed before the store opens the
        // database.
        RawDb raw(Db());
        tamper.apply(raw, KeyFile());
    }
    OpenReport report;
    auto store = Open(&report);
    auto& s = store->Secure();
    // One bad row is no reason to put the save aside; the other values in it are still good.
    EXPECT_TRUE(report.recoveredFrom.empty());
    for (int read = 0; read < 2; ++read) {
        EXPECT_EQ(s.GetLong(tamper.coins, -1), -1);
        EXPECT_FALSE(s.HasKey(tamper.coins));
        EXPECT_EQ(s.TypeOf(tamper.coins), std::nullopt);
    }
    // Six calls over two rounds have met the bad row, and one line is expected. The space after
    // the name keeps longer names that begin alike from matching.
    EXPECT_EQ(LogLinesWith(std::string("Stored value ") + tamper.coins + " "), 1);
    // Writing over the bad row is all it takes to make the name usable again.
    ASSERT_TRUE(s.SetLong(tamper.coins, 5));
    EXPECT_EQ(s.GetLong(tamper.coins, -1), 5);
}

// Flips the lowest bit of one byte; at() throws if the blob is shorter than expected. In the
// 48-byte blob of a Long, offset 3 lies in the nonce (0 to 23), 26 in the value (24 to 31), and 47
// is the last byte of the tag (32 to 47).
std::string Flipped(std::string blob, size_t at) {
    blob.at(at) ^= 0x01;
    return blob;
}

// The sealed blob is a 24-byte nonce, the 8 value bytes and a 16-byte tag.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoreTamperTest,
    ::testing::Values(
        Tamper{"FlippedNonceByte",
               [](RawDb& raw, auto&) { raw.SetBlob("coins", Flipped(raw.Blob("coins"), 3)); }, "coins"},
        Tamper{"FlippedValueByte",
               [](RawDb& raw, auto&) { raw.SetBlob("coins", Flipped(raw.Blob("coins"), 26)); }, "coins"},
        Tamper{"FlippedTagByte",
               [](RawDb& raw, auto&) { raw.SetBlob("coins", Flipped(raw.Blob("coins"), 47)); }, "coins"},
        Tamper{"CopiedToAnotherName", [](RawDb& raw, auto&) { raw.SetBlob("gems", raw.Blob("coins")); },
               "gems"},
        Tamper{"TypeColumnChanged",
               [](RawDb& raw, auto&) { raw.Exec("UPDATE secure SET type = type - 1 WHERE name = 'coins'"); },
               "coins"},
        Tamper{"Truncated", [](RawDb& raw, auto&) { raw.SetBlob("coins", raw.Blob("coins").substr(0, 47)); },
               "coins"},
        Tamper{"ShorterThanANonce",
               [](RawDb& raw, auto&) { raw.SetBlob("coins", raw.Blob("coins").substr(0, 10)); }, "coins"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(StoreTest, KeepsValuesSealedAndFilesPrivate) {
    const std::string kCanary = "CanaryTextThatMustNotLeak";
    const int64_t kNumber = 0x1122334455667788;
    // The bytes of kNumber as a little-endian machine holds them in memory, lowest first, which is
    // how an unsealed copy of the integer would lie in a file.
    const std::string kNumberBytes("\x88\x77\x66\x55\x44\x33\x22\x11", 8);
    auto leaks = [&](const std::string& path) {
        std::string bytes = ReadBytes(path);
        return bytes.find(kCanary) != std::string::npos || bytes.find(kNumberBytes) != std::string::npos;
    };
    // Gives -1 for a file that cannot be examined, which matches no expected mode. The mask keeps
    // the set-id and sticky bits, so a stray one fails the comparison too.
    auto mode = [](const std::string& path) {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 ? int(st.st_mode & 07777) : -1;
    };
    // Neither level exists yet, so Open has to make both folders.
    std::string nested = folder_ / "made/here";
    {
        auto store = SqliteStore::Open(nested);
        ASSERT_TRUE(store->Secure().SetString("note", kCanary));
        ASSERT_TRUE(store->Secure().SetLong("big", kNumber));
        // While open the values sit in the WAL.
        for (const char* file : {"/save.db", "/save.db-wal"}) EXPECT_FALSE(leaks(nested + file)) << file;
        // Checked while the store is open, because SQLite normally removes the -wal and -shm files
        // when the last connection closes.
        for (const char* file : {"/save.key", "/save.db", "/save.db-wal", "/save.db-shm"})
            EXPECT_EQ(mode(nested + file), 0600) << file;
        EXPECT_EQ(mode(nested), 0700);
    }
    // Closing moved the WAL's content into the database file, so that file is searched again now
    // that it holds the values.
    EXPECT_FALSE(leaks(nested + "/save.db"));
    // Shows that the text really was stored; otherwise finding no trace of it would prove nothing.
    EXPECT_EQ(SqliteStore::Open(nested)->Secure().GetString("note", std::nullopt), kCanary);
}

TEST_F(StoreTest, AGarbageDatabaseIsKeptAsideWhole) {
    const std::string kGarbage(5000, 'g'), kWal(700, 'w');
    WriteBytes(Db(), kGarbage);
    WriteBytes(Db() + "-wal", kWal);
    {
        auto store = Open();  // makes the key file, so only the database is at fault
    }
    // The first Open left a fresh database here. It is overwritten so that the next one finds a
    // good key beside a bad database.
    WriteBytes(Db(), kGarbage);
    WriteBytes(Db() + "-wal", kWal);
    OpenReport report;
    auto store = Open(&report);
    ASSERT_FALSE(report.recoveredFrom.empty());
    EXPECT_TRUE(report.writable);
    EXPECT_EQ(ReadBytes(report.recoveredFrom), kGarbage);
    // The WAL is kept under the same new name plus its suffix, which is where SQLite looks for it
    // when the kept database is opened.
    EXPECT_EQ(ReadBytes(report.recoveredFrom + "-wal"), kWal);
    EXPECT_EQ(LogLinesWith(report.recoveredFrom), 1);

    ASSERT_TRUE(store->Secure().SetInt("coins", 9));
    store.reset();
    OpenReport again;
    EXPECT_EQ(Open(&again)->Secure().GetInt("coins", 0), 9);
    EXPECT_EQ(again.recoveredFrom, report.recoveredFrom);  // told until the game has shown it
}

TEST_F(StoreTest, ADatabaseFailingItsIntegrityCheckIsKeptAside) {
    {
        auto store = Open();
        ASSERT_TRUE(store->Secure().SetInt("coins", 9));
    }
    {
        // An index whose recorded definition no longer matches its entries.
        RawDb raw(Db());
        ASSERT_EQ(raw.Exec("CREATE INDEX byType ON secure(type)"), "");
        // With writable_schema on, the UPDATE may edit the table that holds SQLite's own
        // definitions. The index entries, built from type, stay as they were, so they no longer
        // fit an index on blob. The file still opens; only the integrity check finds the fault.
        ASSERT_EQ(
            raw.Exec(
                "PRAGMA writable_schema = ON;"
                "UPDATE sqlite_schema SET sql = 'CREATE INDEX byType ON secure(blob)' WHERE name = 'byType'"),
            "");
    }
    OpenReport report;
    auto store = Open(&report);
    ASSERT_FALSE(report.recoveredFrom.empty());
    EXPECT_NE(report.reason.find("integrity"), std::string::npos) << report.reason;
    // The kept copy still fails the check: it was put aside as found, not repaired.
    EXPECT_NE(RawDb(report.recoveredFrom).Query("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(store->Secure().GetInt("coins", -1), -1);
    EXPECT_TRUE(store->Secure().SetInt("coins", 10));
    EXPECT_EQ(RawDb(Db()).Query("PRAGMA integrity_check"), "ok");
}

// One way for a whole save to become unusable, applied while no store is open.
struct Loss {
    const char* what;
    // Damages the closed save; the folder's key file and database are given.
    std::function<void(const std::string& keyFile, const std::string& db)> apply;
    // Compared with the report word for word, so a change to the store's wording has to be made
    // here too.
    const char* reason;
    // False for the cases that destroy the database itself, where no old values are left to look
    // for.
    bool valuesKept = true;  // the kept copy still holds the old values
};

class StoreLossTest : public StoreTest, public ::testing::WithParamInterface<Loss> {};

// Whatever made the save unusable, the old one is kept aside whole, the player is told at
// every start until the notice is deleted, and the fresh save never writes over the old values.
TEST_P(StoreLossTest, KeepsTheSaveAsideAndTellsUntilShown) {
    std::string oldKey;
    {
        auto store = Open();
        ASSERT_TRUE(store->Secure().SetInt("coins", 9));
        // Taken before the damage, which may remove or overwrite the key file; the kept database
        // can be read only with this key.
        oldKey = ReadBytes(KeyFile());
    }
    GetParam().apply(KeyFile(), Db());
    OpenReport report;
    {
        auto store = Open(&report);
        ASSERT_FALSE(report.recoveredFrom.empty());
        EXPECT_EQ(report.reason, GetParam().reason);
        EXPECT_TRUE(report.writable);
        // The old 9 must not show through: the fresh save starts without it, and the 10 written
        // next goes there alone.
        EXPECT_EQ(store->Secure().GetInt("coins", -1), -1);
        ASSERT_TRUE(store->Secure().SetInt("coins", 10));
    }
    OpenReport again;
    {
        auto store = Open(&again);
        EXPECT_EQ(store->Secure().GetInt("coins", -1), 10);
        // The notice is stored under a name like any other value, and deleting that name is what
        // stops later starts from reporting it.
        ASSERT_TRUE(store->Secure().DeleteKey(eng::kRecoveredNoticeName));
    }
    EXPECT_EQ(again.recoveredFrom, report.recoveredFrom);
    EXPECT_EQ(again.reason, report.reason);
    // The report passed in still holds the earlier recovery, so this also checks that Open clears
    // what it finds there.
    Open(&again);
    EXPECT_TRUE(again.recoveredFrom.empty());

    // The kept copy opens again with the key it was sealed with.
    if (!GetParam().valuesKept) return;
    storetest::TempFolder restored;
    // Copying the database file alone is enough: the store was closed before the damage, so its
    // values were no longer in a WAL.
    std::filesystem::copy_file(report.recoveredFrom, restored / SqliteStore::kDatabaseFile);
    WriteBytes(restored / SqliteStore::kKeyFile, oldKey);
    EXPECT_EQ(SqliteStore::Open(restored.path())->Secure().GetInt("coins", -1), 9);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoreLossTest,
    ::testing::Values(
        Loss{"KeyMissing", [](auto& key, auto&) { std::filesystem::remove(key); }, "key file missing"},
        Loss{"KeyDamaged", [](auto& key, auto&) { WriteBytes(key, "short"); }, "key file damaged"},
        Loss{"KeyZeroed", [](auto& key, auto&) { WriteBytes(key, std::string(32, '\0')); },
             "the key does not match the database"},
        Loss{"AnotherInstallsKey",
             [](auto& key, auto&) {
                 // A key made by another store has the right size and form, so only checking it
                 // against the database can tell that it is the wrong one.
                 storetest::TempFolder other;
                 SqliteStore::Open(other.path());
                 WriteBytes(key, ReadBytes(other / SqliteStore::kKeyFile));
             },
             "the key does not match the database"},
        Loss{"DatabaseEmptied", [](auto&, auto& db) { WriteBytes(db, ""); }, "the database file is empty",
             false},
        Loss{"NotOurs",
             [](auto&, auto& db) {
                 // Removed first so that SQLite creates a new file: a sound database with a table
                 // of its own but nothing the store wrote.
                 std::filesystem::remove(db);
                 RawDb(db).Exec("CREATE TABLE other(x)");
             },
             "the database holds no key check", false}),
    [](const auto& info) { return std::string(info.param.what); });

// A save written before saves carried their key check is still the player's: its values stay
// and it gains the check, with nothing kept aside.
TEST_F(StoreTest, ASaveFromBeforeTheKeyCheckKeepsItsValues) {
    {
        auto store = Open();
        ASSERT_TRUE(store->Secure().SetInt("coins", 9));
    }
    // Takes out just the check row and leaves the key and the values alone. In the NotOurs case
    // the check is missing as well, but there the database holds no sealed values, and it is put
    // aside.
    RawDb(Db()).Exec("DELETE FROM secure WHERE name = 'store.keyCheck'");
    OpenReport report;
    {
        auto store = Open(&report);
        EXPECT_TRUE(report.recoveredFrom.empty()) << report.reason;
        EXPECT_EQ(store->Secure().GetInt("coins", -1), 9);
    }
    // Opening alone must have put the check back, since the test wrote nothing in between.
    EXPECT_NE(RawDb(Db()).Query("SELECT count(*) FROM secure WHERE name = 'store.keyCheck'"), "0");
}

TEST_F(StoreTest, ADamagedKeyFileIsKeptAsideToo) {
    // The returned store is dropped at once; the call only has to leave a key file and a database
    // behind.
    Open();
    WriteBytes(KeyFile(), "short");
    Open();
    int keptKeys = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.path()))
        keptKeys += entry.path().filename().string().starts_with("save.key.aside-");
    EXPECT_EQ(keptKeys, 1);
    // The five bytes of "short" have been replaced by a new key of full length.
    EXPECT_EQ(ReadBytes(KeyFile()).size(), 32u);
}

}  // namespace

// Reads share one read transaction; it must neither delay this store's writes nor block
// another connection's, and EndReads lets the other connection's changes be seen.
TEST_F(StoreTest, SharedReadsKeepWritesImmediateAndEndOnRequest) {
    auto game = Open();
    auto other = Open();
    ASSERT_TRUE(game->Secure().SetInt("coins", 1));
    // These two reads leave the shared read transaction open, so the writes that follow run while
    // it is in force.
    EXPECT_EQ(game->Secure().GetInt("coins", 0), 1);
    EXPECT_EQ(game->Plain().GetInt("coins_mod", 0), 0);

    ASSERT_TRUE(other->Secure().SetInt("coins", 2)) << "a shared read must not lock others out";
    ASSERT_TRUE(game->Secure().SetInt("gems", 5));
    EXPECT_EQ(other->Secure().GetInt("gems", 0), 5) << "a write after reads commits at once";
    EXPECT_EQ(RawDb(Db()).Query("SELECT count(*) FROM secure WHERE name = 'gems'"), "1");

    // Reads once more so that a read transaction is open when the other store writes 3. In WAL
    // mode such a transaction keeps seeing the state it began with, so without EndReads the read
    // after it could still give 2.
    EXPECT_EQ(game->Secure().GetInt("gems", 0), 5);
    ASSERT_TRUE(other->Secure().SetInt("coins", 3));
    game->EndReads();
    EXPECT_EQ(game->Secure().GetInt("coins", 0), 3);
}

namespace {

// A batch's writes, of both tables, reach the disk together when the outermost batch ends;
// until then only this store sees them.
TEST_F(StoreTest, ABatchCommitsItsWritesTogetherAtItsOutermostEnd) {
    auto game = Open();
    auto other = Open();
    ASSERT_TRUE(game->Secure().SetInt("coins", 1));
    game->Secure().BeginBatch();
    EXPECT_TRUE(game->Secure().SetInt("coins", 2));
    // A batch inside a batch, as when a function that batches its writes is called from another
    // that does too.
    game->Secure().BeginBatch();
    EXPECT_TRUE(game->Secure().SetString("name", "Tuppa"));
    EXPECT_TRUE(game->Plain().SetInt("coins_mod", 1));
    // The inner end commits nothing, as the other store's reads below show, and true here does not
    // mean that the writes are on disk.
    EXPECT_TRUE(game->Secure().EndBatch());
    EXPECT_EQ(game->Secure().GetInt("coins", 0), 2) << "the batch reads its own writes";
    EXPECT_EQ(other->Secure().GetInt("coins", 0), 1) << "nothing is committed before the end";
    EXPECT_FALSE(other->Secure().HasKey("name"));
    EXPECT_TRUE(game->Secure().EndBatch());
    // The other store's reads above began a shared read from before the commit; it has to end
    // before the new values can be seen.
    other->EndReads();
    EXPECT_EQ(other->Secure().GetInt("coins", 0), 2);
    EXPECT_EQ(other->Secure().GetString("name", std::nullopt), std::optional<std::string>("Tuppa"));
    EXPECT_EQ(other->Plain().GetInt("coins_mod", 0), 1);
    EXPECT_TRUE(game->Secure().SetInt("gems", 3)) << "after the batch, writes commit at once again";
    other->EndReads();
    EXPECT_EQ(other->Secure().GetInt("gems", 0), 3);
}

}  // namespace
