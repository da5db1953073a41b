#include "platform/store/Database.h"

#include <sys/stat.h>

#include "engine/Log.h"
#include "engine/SecureStore.h"
#include "platform/store/SecureTable.h"
#include "platform/store/StoreFiles.h"

namespace plat::store {

namespace {

// Sealed into every database when it is made: a key that does not open it is not the key the
// values were sealed with, and writing on with it would bury them for good.
constexpr const char* kKeyCheck = "store.keyCheck";
constexpr const char* kKeyCheckText = "sealed with this key";

// Failed writes are tried again about once a second of frames.
constexpr int kRetryFrames = 60;

bool Exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// SQLite would take an empty file for a new database; ours are never empty.
bool IsEmptyFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0;
}

}  // namespace

Database::Database(const std::string& folder)
    : dbPath_(folder + "/" + SqliteStore::kDatabaseFile),
      freshPath_(dbPath_ + ".new"),
      keyPath_(folder + "/" + SqliteStore::kKeyFile),
      folder_(folder) {}

void Database::Unavailable(const std::string& problem) {
    problem_ = problem;
    eng::Log::Once("store-unwritable", "[STORE] The save cannot be written: " + problem);
}

// A database is made whole under a temporary name and renamed into place, so that the file
// in place always holds the key check (a database without one is not ours, a 0-byte file
// included) and, after a recovery, the notice until the player has seen it.
bool Database::BuildFresh(const std::string& notice) {
    RemoveOwn(freshPath_);
    auto opened = Connection::OpenWritable(freshPath_);
    bool made =
        opened.connection && PutSealedString(*opened.connection, key_, kKeyCheck, kKeyCheckText) &&
        (notice.empty() || PutSealedString(*opened.connection, key_, eng::kRecoveredNoticeName, notice));
    if (!made) {
        Unavailable(opened.connection ? opened.connection->LastError() : opened.problem);
        opened.connection.reset();
        RemoveOwn(freshPath_);
    }
    return made;  // closing the last connection checkpoints the whole into the one file
}

bool Database::PutFreshInPlace() {
    if (::rename(freshPath_.c_str(), dbPath_.c_str()) != 0) {
        Unavailable("the new database cannot be put in place");
        return false;
    }
    SyncFolderOf(dbPath_);
    return true;
}

bool Database::FreshIsWhole() {
    auto opened = Connection::OpenWritable(freshPath_);
    std::string check;
    return opened.connection &&
           GetSealedString(*opened.connection, key_, kKeyCheck, &check) == Sealed::Opened;
}

bool Database::Recover(const std::string& reason, OpenReport& report) {
    std::string aside = AsideName(dbPath_);
    // The fresh database with its notice exists before the old one moves, so that no kill
    // can leave a start that has forgotten the recovery.
    if (!BuildFresh(aside + "\n" + reason)) return false;
    if (!KeepAside(dbPath_, aside)) {
        RemoveOwn(freshPath_);
        Unavailable(reason + ", and the old database cannot be moved aside");
        return false;
    }
    if (!PutFreshInPlace()) return false;
    eng::Log::Write("[STORE] Save database kept aside as " + aside + " (" + reason + "); starting afresh");
    report.recoveredFrom = aside;
    report.reason = reason;
    return true;
}

void Database::ReadNotice(OpenReport& report) {
    std::string notice;
    if (GetSealedString(*connection_, key_, eng::kRecoveredNoticeName, &notice) != Sealed::Opened) return;
    auto newline = notice.find('\n');
    report.recoveredFrom = notice.substr(0, newline);
    report.reason = newline == std::string::npos ? "" : notice.substr(newline + 1);
}

void Database::Connect(OpenReport& report) {
    connection_.reset();
    hasKey_ = false;
    problem_.clear();
    report.writable = false;
    if (!InitSodium()) return Unavailable("libsodium does not start");
    if (!EnsureFolder(folder_)) return Unavailable("the folder " + folder_ + " cannot be made");

    Key::Load load = key_.LoadFrom(keyPath_);
    if (load == Key::Load::Unreadable) return Unavailable("the key file cannot be read");
    std::string lost;
    if (load != Key::Load::Ok) {
        bool damaged = load == Key::Load::Damaged;
        if (damaged && !KeepAside(keyPath_, AsideName(keyPath_)))
            return Unavailable("the damaged key file cannot be moved aside");
        if (!key_.CreateAt(keyPath_)) return Unavailable("the key file cannot be written");
        lost = damaged ? "key file damaged" : "key file missing";
    }
    hasKey_ = true;
    // A start or a recovery cut short before the new database was put in place.
    if (!Exists(dbPath_) && Exists(freshPath_) && FreshIsWhole() && !PutFreshInPlace()) return;
    RemoveOwn(freshPath_);

    // Values sealed with a lost key can never be read again; keep them for the record.
    if (!lost.empty() && Exists(dbPath_) && !Recover(lost, report)) return;
    if (!Exists(dbPath_) && !(BuildFresh("") && PutFreshInPlace())) return;
    if (IsEmptyFile(dbPath_) && !Recover("the database file is empty", report)) return;

    auto opened = Connection::OpenWritable(dbPath_);
    if (opened.connection) {
        std::string check;
        Sealed sealed = GetSealedString(*opened.connection, key_, kKeyCheck, &check);
        // A save from before the key check is ours when its values open with this key: it
        // gets the check now, and nothing of it moves.
        if (sealed == Sealed::Missing && SomeValueOpens(*opened.connection, key_) &&
            PutSealedString(*opened.connection, key_, kKeyCheck, kKeyCheckText)) {
            sealed = Sealed::Opened;
            check = kKeyCheckText;
        }
        if (sealed == Sealed::Unopened || (sealed == Sealed::Opened && check != kKeyCheckText))
            opened.problem = "the key does not match the database";
        else if (sealed == Sealed::Missing)
            opened.problem = "the database holds no key check";
        if (sealed != Sealed::Opened || check != kKeyCheckText) opened.failure = Connection::Failure::Damaged;
    }
    if (opened.failure == Connection::Failure::Damaged) {
        Connection::CloseUntouched(std::move(opened.connection));
        if (!Recover(opened.problem, report)) return;
        opened = Connection::OpenWritable(dbPath_);
    }
    if (opened.connection) {
        connection_ = std::move(opened.connection);
        report.writable = true;
        ReadNotice(report);
        return;
    }
    Unavailable(opened.problem);
    if (opened.failure == Connection::Failure::Unavailable) connection_ = Connection::OpenReadOnly(dbPath_);
}

Connection* Database::ForReading() {
    if (!hasKey_ || !connection_) return nullptr;
    connection_->ShareRead();
    return connection_.get();
}

void Database::EndReads() {
    if (connection_) connection_->EndSharedRead();
    if (!pending_.empty() && ++framesSinceRetry_ >= kRetryFrames) WritePending();
}

Connection* Database::ForWriting() {
    if (connection_) connection_->EndSharedRead();
    if (!hasKey_ || !connection_ || !connection_->writable()) {
        OpenReport report;
        Connect(report);
    }
    return hasKey_ && connection_ && connection_->writable() ? connection_.get() : nullptr;
}

bool Database::Write(const std::string& slot, const std::string& what, Step step) {
    if (batchOpen_) return WriteInBatch(slot, what, std::move(step));
    pending_[slot] = {what, std::move(step)};
    WritePending();
    return !pending_.count(slot);
}

void Database::BeginBatch() {
    if (batchDepth_++ > 0) return;
    Connection* c = ForWriting();
    batchOpen_ = c && c->BeginWrites();
}

bool Database::EndBatch() {
    if (batchDepth_ == 0 || --batchDepth_ > 0) return true;
    if (!batchOpen_) return pending_.empty();
    batchOpen_ = false;
    std::string why;
    if (connection_->CommitWrites(why)) {
        batched_.clear();
        return true;
    }
    AbandonBatch(why);
    return false;
}

bool Database::WriteInBatch(const std::string& slot, const std::string& what, Step step) {
    std::string why = problem_;
    if (step(*connection_, why)) {
        pending_.erase(slot);  // replaced by this write, which the commit then carries
        batched_[slot] = {what, std::move(step)};
        return true;
    }
    pending_[slot] = {what, std::move(step)};
    connection_->RollbackWrites();
    batchOpen_ = false;
    AbandonBatch(why);
    return false;
}

void Database::AbandonBatch(const std::string& why) {
    problem_ = why;
    eng::Log::Once("store-batch",
                   "[STORE] Could not commit a batch of writes: " + why + " (kept, to write again)");
    // A later write of the same slot is newer than the batched one and stays.
    pending_.merge(batched_);
    batched_.clear();
    framesSinceRetry_ = 0;
}

void Database::WritePending() {
    framesSinceRetry_ = 0;
    Connection* c = ForWriting();
    for (auto it = pending_.begin(); it != pending_.end();) {
        std::string why = problem_;
        if (c && it->second.step(*c, why)) {
            it = pending_.erase(it);
            continue;
        }
        problem_ = why;
        eng::Log::Once("store-write:" + it->second.what,
                       "[STORE] Could not write " + it->second.what + ": " + why + " (kept, to write again)");
        ++it;
    }
}

}  // namespace plat::store
