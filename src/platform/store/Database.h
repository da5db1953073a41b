#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/store/Connection.h"
#include "platform/store/Sealing.h"
#include "platform/store/SqliteStore.h"

namespace plat::store {

// The key and the connection behind both tables, and what happens when either is unusable:
// a database that is damaged, holds no proof of our key, or whose key is lost or does not
// match, is kept aside and replaced by a fresh one that carries the notice for the player; a
// database that merely cannot be written is read as it is and reconnected at the next write.
class Database {
  public:
    explicit Database(const std::string& folder);
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void Connect(OpenReport& report);
    // Null when nothing can be read. Reads share one read transaction until EndReads or the
    // next write.
    Connection* ForReading();
    // Lets other connections' changes be seen by the next read, and now and then writes again
    // what could not be written (the app calls it every frame).
    void EndReads();
    const Key& key() const { return key_; }

    // One write, run now if the save can be written and kept until it can otherwise: a later
    // write of the same `slot` replaces it. `what` names it in the log, once per name.
    // False when it did not reach the disk this time.
    using Step = std::function<bool(Connection&, std::string& why)>;
    bool Write(const std::string& slot, const std::string& what, Step step);
    // Writes from BeginBatch to the matching EndBatch run in one transaction and commit
    // together at its end (batches nest; the outermost one commits). Inside a batch, Write's
    // true means the write is in the transaction. A kill before the end loses the batch's
    // writes and nothing committed before it; a commit that fails keeps every write of the
    // batch to write again, as a failed write is kept. Where no transaction can be begun the
    // writes commit one by one as outside a batch.
    void BeginBatch();
    // False when the batch's writes are not all on disk.
    bool EndBatch();
    // Why some written values are not on disk yet; empty when all are.
    std::string Unsaved() const { return pending_.empty() ? std::string() : problem_; }

  private:
    struct Pending {
        std::string what;
        Step step;
    };
    void Unavailable(const std::string& problem);
    bool Recover(const std::string& reason, OpenReport& report);
    bool BuildFresh(const std::string& notice);
    bool FreshIsWhole();
    bool PutFreshInPlace();
    void ReadNotice(OpenReport& report);
    Connection* ForWriting();
    void WritePending();
    bool WriteInBatch(const std::string& slot, const std::string& what, Step step);
    // Puts the batch's writes back among those to write again.
    void AbandonBatch(const std::string& why);

    std::string dbPath_, freshPath_, keyPath_, folder_;
    Key key_;
    bool hasKey_ = false;
    std::unique_ptr<Connection> connection_;
    std::string problem_;
    std::map<std::string, Pending> pending_;
    int batchDepth_ = 0;
    bool batchOpen_ = false;                  // the batch's transaction is open
    std::map<std::string, Pending> batched_;  // run in it, not committed yet
    int framesSinceRetry_ = 0;
};

}  // namespace plat::store
