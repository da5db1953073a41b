#include "platform/store/Database.h"

#include <sys/stat.h>

#include "engine/Log.h"
#include "platform/store/StoreFiles.h"

namespace plat::store {

namespace {
bool Exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}
}  // namespace

Database::Database(const std::string& folder)
    : dbPath_(folder + "/" + SqliteStore::kDatabaseFile),
      keyPath_(folder + "/" + SqliteStore::kKeyFile),
      folder_(folder) {}

void Database::Unavailable(const std::string& problem) {
    problem_ = problem;
    eng::Log::Once("store-unwritable", "[STORE] The save cannot be written: " + problem);
}

bool Database::Recover(const std::string& reason, OpenReport& report) {
    std::string aside = KeepAside(dbPath_);
    if (aside.empty()) {
        Unavailable(reason + ", and the old database cannot be moved aside");
        return false;
    }
    eng::Log::Write("[STORE] Save database kept aside as " + aside + " (" + reason + "); starting afresh");
    report.recoveredFrom = aside;
    report.reason = reason;
    return true;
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
    if (load != Key::Load::Ok) {
        bool damaged = load == Key::Load::Damaged;
        // Values sealed with a lost key can never be read again; keep them for the record.
        if (Exists(dbPath_) && !Recover(damaged ? "key file damaged" : "key file missing", report)) return;
        if (damaged && KeepAside(keyPath_).empty())
            return Unavailable("the damaged key file cannot be moved aside");
        if (!key_.CreateAt(keyPath_)) return Unavailable("the key file cannot be written");
    }
    hasKey_ = true;

    auto opened = Connection::OpenWritable(dbPath_);
    if (opened.failure == Connection::Failure::Damaged) {
        if (!Recover(opened.problem, report)) return;
        opened = Connection::OpenWritable(dbPath_);
    }
    if (opened.connection) {
        connection_ = std::move(opened.connection);
        report.writable = true;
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
}

Connection* Database::ForWriting() {
    EndReads();
    if (!hasKey_ || !connection_ || !connection_->writable()) {
        OpenReport report;
        Connect(report);
    }
    return hasKey_ && connection_ && connection_->writable() ? connection_.get() : nullptr;
}

bool Database::WriteFailed(const std::string& what, const std::string& why) {
    eng::Log::Once("store-write:" + what, "[STORE] Could not write " + what + ": " + why);
    return false;
}

}  // namespace plat::store
