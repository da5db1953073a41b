#pragma once
#include <memory>
#include <string>

#include "platform/store/Connection.h"
#include "platform/store/Sealing.h"
#include "platform/store/SqliteStore.h"

namespace plat::store {

// The key and the connection behind both tables, and what happens when either is unusable:
// a database that is damaged, or whose key is lost, is kept aside and replaced by a fresh
// one; a database that merely cannot be written is read as it is and reconnected at the
// next write.
class Database {
  public:
    explicit Database(const std::string& folder);
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void Connect(OpenReport& report);
    // Null when nothing can be read. Reads share one read transaction until EndReads or the
    // next write.
    Connection* ForReading();
    // Null (after one attempt to reconnect) when nothing can be written. Ends a shared read
    // first, so the write commits at once.
    Connection* ForWriting();
    // Lets other connections' changes be seen by the next read (the app calls it every frame).
    void EndReads();
    const Key& key() const { return key_; }
    // Why nothing can be written, when ForWriting gives null.
    const std::string& problem() const { return problem_; }
    // Logs a failed write once per name and returns false; the caller writes again at the
    // next change, nothing is remembered as written.
    bool WriteFailed(const std::string& what, const std::string& why);

  private:
    void Unavailable(const std::string& problem);
    bool Recover(const std::string& reason, OpenReport& report);

    std::string dbPath_, keyPath_, folder_;
    Key key_;
    bool hasKey_ = false;
    std::unique_ptr<Connection> connection_;
    std::string problem_;
};

}  // namespace plat::store
