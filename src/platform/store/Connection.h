#pragma once
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace plat::store {

class Statement {
  public:
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { Finalize(); }
    int Prepare(sqlite3* db, const char* sql);
    void Finalize();
    sqlite3_stmt* get() const { return stmt_; }

  private:
    sqlite3_stmt* stmt_ = nullptr;
};

// One use of a prepared statement. Resetting it when the use ends keeps no read transaction
// open between calls, which would hold back the WAL checkpoints.
class Use {
  public:
    explicit Use(const Statement& statement) : stmt_(statement.get()) {}
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;
    ~Use();
    sqlite3_stmt* operator*() const { return stmt_; }

  private:
    sqlite3_stmt* stmt_;
};

// One open save database with the statements of both tables:
//   secure(name TEXT PRIMARY KEY, type INTEGER, blob BLOB)   sealed values
//   plain(name TEXT PRIMARY KEY, value INTEGER)               plain integer settings
class Connection {
  public:
    enum class Failure { None, Damaged, Unavailable };
    struct Result {
        std::unique_ptr<Connection> connection;
        // Damaged: the file is not a sound database of ours and must be replaced.
        // Unavailable: it cannot be written now (read-only folder or file, full disk, locked),
        // which says nothing about the data in it.
        Failure failure = Failure::None;
        std::string problem;
    };

    // Opens (making the file if missing) for reading and writing in WAL mode with
    // synchronous=NORMAL, runs the integrity check and makes the tables.
    static Result OpenWritable(const std::string& path);
    // Only reads: for a database that cannot be written, so that stored values stay readable.
    static std::unique_ptr<Connection> OpenReadOnly(const std::string& path);

    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection();
    // Closes without the checkpoint a last connection makes on closing, so that the files of a
    // database about to be kept aside stay exactly as they were found.
    static void CloseUntouched(std::unique_ptr<Connection> connection);

    bool writable() const { return writable_; }
    std::string LastError() const;

    // Consecutive reads share one read transaction, so that a start-up reading hundreds of
    // values takes the file locks once instead of once per value. EndSharedRead ends it; it
    // must be called before every write, so that each write still commits on its own.
    // While a write transaction is open, reads run in it instead.
    void ShareRead();
    void EndSharedRead();

    // One transaction for several writes, holding the write lock from the start so that no
    // other connection's commit can make it fail halfway. Reads in it see its writes.
    bool BeginWrites();
    // False, with SQLite's reason in `why`, when it did not commit; nothing of it is on disk.
    bool CommitWrites(std::string& why);
    void RollbackWrites();

    Statement getSecure, setSecure, deleteSecure, firstSecureNames;
    Statement getPlain, setPlain, deletePlain;

  private:
    Connection(sqlite3* db, bool writable) : db_(db), writable_(writable) {}
    void FinalizeAll();

    sqlite3* db_;
    bool writable_;
    bool readShared_ = false;
    bool writing_ = false;
};

}  // namespace plat::store
