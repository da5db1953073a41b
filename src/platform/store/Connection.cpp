/*
 * Opens a SQLite file for writing or only for reading, prepares its statements once and steers the
 * transactions they run in. A caller borrows a statement through Use, which resets it afterwards.
 * Opening for writing sorts each failure into Damaged or Unavailable, by which Database replaces
 * the file or falls back to OpenReadOnly. readShared_ and writing_ record which explicit
 * transaction is open; SQLite does not nest them, so BeginWrites ends the shared read first and
 * ShareRead does nothing during writes.
 */
#include "platform/store/Connection.h"

#include <sqlite3.h>

#include "platform/store/StoreFiles.h"

namespace plat::store {

int Statement::Prepare(sqlite3* db, const char* sql) {
    // Releases the statement held so far, so that preparing again does not leak it.
    Finalize();
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
}

void Statement::Finalize() {
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
}

Use::~Use() {
    sqlite3_reset(stmt_);
    // Text is bound with SQLITE_STATIC, so a binding left in place would point at a caller's
    // string that may be gone by the next use.
    sqlite3_clear_bindings(stmt_);
}

namespace {

constexpr const char* kTables =
    "CREATE TABLE IF NOT EXISTS secure(name TEXT PRIMARY KEY, type INTEGER NOT NULL, blob BLOB NOT NULL) "
    "WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS plain(name TEXT PRIMARY KEY, value INTEGER NOT NULL) WITHOUT ROWID;";

bool IsDamage(int rc) {
    // The low byte is the primary result code: SQLITE_CORRUPT_INDEX is 779, and 779 & 0xff gives
    // 11, SQLITE_CORRUPT.
    rc &= 0xff;
    return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB;
}

// Runs one statement to its first row; gives that row's first column in *text.
int QueryText(sqlite3* db, const char* sql, std::string* text) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            auto* column = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            *text = column ? column : "";
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            // No row is not an error; *text then keeps what the caller put in it.
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(stmt);
    return rc;
}

int PrepareReads(Connection& c, sqlite3* db) {
    int rc = c.getSecure.Prepare(db, "SELECT type, blob FROM secure WHERE name = ?1");
    if (rc == SQLITE_OK) rc = c.firstSecureNames.Prepare(db, "SELECT name FROM secure LIMIT 16");
    if (rc == SQLITE_OK) rc = c.getPlain.Prepare(db, "SELECT value FROM plain WHERE name = ?1");
    return rc;
}

int PrepareWrites(Connection& c, sqlite3* db) {
    int rc =
        c.setSecure.Prepare(db,
                            "INSERT INTO secure(name, type, blob) VALUES(?1, ?2, ?3) "
                            "ON CONFLICT(name) DO UPDATE SET type = excluded.type, blob = excluded.blob");
    if (rc == SQLITE_OK) rc = c.deleteSecure.Prepare(db, "DELETE FROM secure WHERE name = ?1");
    if (rc == SQLITE_OK)
        rc = c.setPlain.Prepare(db,
                                "INSERT INTO plain(name, value) VALUES(?1, ?2) "
                                "ON CONFLICT(name) DO UPDATE SET value = excluded.value");
    if (rc == SQLITE_OK) rc = c.deletePlain.Prepare(db, "DELETE FROM plain WHERE name = ?1");
    return rc;
}

// Escapes the characters that have a meaning in a URI, or a '?' in a folder name would start the
// query part early. '?' is 0x3F and becomes "%3F".
std::string UriPath(const std::string& path) {
    std::string uri = "file:";
    for (char ch : path) {
        if (ch == '%' || ch == '?' || ch == '#') {
            static const char* hex = "0123456789ABCDEF";
            uri += '%';
            uri += hex[(unsigned char)ch >> 4];
            uri += hex[(unsigned char)ch & 15];
        } else {
            uri += ch;
        }
    }
    return uri;
}

}  // namespace

Connection::Result Connection::OpenWritable(const std::string& path) {
    Result result;
    // Closes whatever is open and fills in the result. The problem is taken by value, so a
    // LastError() passed in is copied before the connection it comes from closes.
    auto fail = [&](Failure failure, std::string problem) {
        if (failure == Failure::Damaged)
            CloseUntouched(std::move(result.connection));
        else
            result.connection.reset();
        result.failure = failure;
        result.problem = std::move(problem);
        return std::move(result);
    };
    if (!EnsurePrivateFile(path)) return fail(Failure::Unavailable, "the database file cannot be created");
    sqlite3* db = nullptr;
    // No SQLITE_OPEN_CREATE: EnsurePrivateFile has to have made the file already.
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    // Owned before rc is looked at, because SQLite usually gives a handle even when opening fails;
    // it holds the error text and must be closed.
    result.connection.reset(new Connection(db, true));
    if (rc != SQLITE_OK) return fail(Failure::Unavailable, result.connection->LastError());
    // SQLite quietly opens a write-protected file read-only when asked for read and write, so
    // success above does not prove that writing works.
    if (sqlite3_db_readonly(db, "main") == 1)
        return fail(Failure::Unavailable, "the database file is read-only");
    sqlite3_busy_timeout(db, 2000);

    auto classify = [&](int code) {
        return fail(IsDamage(code) ? Failure::Damaged : Failure::Unavailable, result.connection->LastError());
    };
    std::string mode;
    if ((rc = QueryText(db, "PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK) return classify(rc);
    if (mode != "wal") return fail(Failure::Unavailable, "WAL mode refused (" + mode + ")");
    if ((rc = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)) != SQLITE_OK)
        return classify(rc);
    std::string verdict;
    if ((rc = QueryText(db, "PRAGMA integrity_check", &verdict)) != SQLITE_OK) return classify(rc);
    // A sound database gives the single row "ok"; otherwise the first row describes a problem, and
    // that goes into the message.
    if (verdict != "ok") return fail(Failure::Damaged, "integrity check failed: " + verdict);
    if ((rc = sqlite3_exec(db, kTables, nullptr, nullptr, nullptr)) != SQLITE_OK) return classify(rc);
    // The tables exist now; statements that do not prepare mean tables of another shape.
    if ((rc = PrepareReads(*result.connection, db)) != SQLITE_OK ||
        (rc = PrepareWrites(*result.connection, db)) != SQLITE_OK)
        return fail(IsDamage(rc) || (rc & 0xff) == SQLITE_ERROR ? Failure::Damaged : Failure::Unavailable,
                    result.connection->LastError());
    return result;
}

std::unique_ptr<Connection> Connection::OpenReadOnly(const std::string& path) {
    // A WAL database needs its shared-memory file to be read; where that cannot be made the
    // immutable form still reads the database file itself.
    for (const char* query : {"?mode=ro", "?mode=ro&immutable=1"}) {
        sqlite3* db = nullptr;
        // Opening hardly touches the file; preparing the reads below loads the schema, and so
        // shows whether this form of the URI works. The write statements stay unprepared.
        int rc = sqlite3_open_v2((UriPath(path) + query).c_str(), &db,
                                 SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
        std::unique_ptr<Connection> connection(new Connection(db, false));
        if (rc == SQLITE_OK && PrepareReads(*connection, db) == SQLITE_OK) return connection;
    }
    return nullptr;
}

void Connection::FinalizeAll() {
    for (Statement* s :
         {&getSecure, &setSecure, &deleteSecure, &firstSecureNames, &getPlain, &setPlain, &deletePlain})
        s->Finalize();
}

Connection::~Connection() {
    // The members' own destructors run only after this body, and sqlite3_close refuses to close
    // while statements are left. Finalize nulls each pointer, so the second call does nothing.
    FinalizeAll();
    sqlite3_close(db_);
}

void Connection::ShareRead() {
    if (readShared_ || writing_) return;
    // Deferred: the locks are taken by the first read and kept until the end.
    readShared_ = sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
}

void Connection::EndSharedRead() {
    if (!readShared_) return;
    readShared_ = false;
    // A COMMIT that fails can leave the transaction open, and then the next BEGIN would fail too.
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

bool Connection::BeginWrites() {
    EndSharedRead();
    // Waits up to the busy timeout of 2000 ms for another writer, then gives false with no
    // transaction open.
    writing_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    return writing_;
}

bool Connection::CommitWrites(std::string& why) {
    if (!writing_) return false;
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
        writing_ = false;
        return true;
    }
    // Read before the rollback, whose own result would replace the message.
    why = LastError();
    RollbackWrites();
    return false;
}

void Connection::RollbackWrites() {
    // A failed write can have rolled the transaction back already (a full disk, an I/O error).
    if (writing_ && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    writing_ = false;
}

void Connection::CloseUntouched(std::unique_ptr<Connection> connection) {
    // Database::Connect passes null when OpenWritable has already closed a damaged database
    // itself.
    if (!connection) return;
    sqlite3_db_config(connection->db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    connection.reset();
}

std::string Connection::LastError() const {
    // SQLite gives no handle at all when it cannot allocate one.
    return db_ ? sqlite3_errmsg(db_) : "out of memory";
}

}  // namespace plat::store
