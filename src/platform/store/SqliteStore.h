#pragma once
#include <memory>
#include <string>

#include "engine/SecureStore.h"

namespace plat {

namespace store {
class Database;
class SecureTable;
class PlainTable;
}  // namespace store

// What opening the save found, so that the game can tell the player once.
struct OpenReport {
    // Where the previous database was kept aside when it could not be used (unreadable,
    // failed its integrity check, not ours, or its key was lost or does not match); empty when
    // nothing was moved. The store then started empty. Told again at every opening until
    // the game deletes eng::kRecoveredNoticeName.
    std::string recoveredFrom;
    // "key file missing", "key file damaged", "the key does not match the database", or what
    // SQLite found wrong with the database.
    std::string reason;
    // False when the save cannot be written now (read-only folder or file): stored values
    // still read, writes return false and each one tries to reconnect.
    bool writable = true;
};

// The game's save: one SQLite database in the folder with an encrypted table of typed values
// and a plain table of integer settings, and the key file beside it.
class SqliteStore {
  public:
    static constexpr const char* kDatabaseFile = "save.db";
    static constexpr const char* kKeyFile = "save.key";

    // Never null: a save that cannot be reached answers every read with its fallback and
    // fails every write until the folder can be used again. Makes the folder if missing.
    static std::unique_ptr<SqliteStore> Open(const std::string& folder, OpenReport* report = nullptr);
    ~SqliteStore();

    eng::SecureStore& Secure();
    eng::PlainSettings& Plain();
    // Reads share one read of the database until the next write or this call; after it,
    // changes another connection made are seen. Writes commit at once, or together at the end
    // of a batch (eng::SecureStore::BeginBatch).
    void EndReads();

  private:
    explicit SqliteStore(const std::string& folder);

    std::unique_ptr<store::Database> db_;
    std::unique_ptr<store::SecureTable> secure_;
    std::unique_ptr<store::PlainTable> plain_;
};

}  // namespace plat
