/*
 * Reads and writes 32-bit settings in the plain table through Database. Reads step the prepared
 * query at once; writes are handed over as steps that Database may run now, in a batch or again
 * later.
 */
#include "platform/store/PlainTable.h"

#include <sqlite3.h>

#include <cstdint>
#include <limits>

#include "engine/Log.h"

namespace plat::store {

namespace {
// The plain names live beside the sealed ones; the log keys keep them apart.
std::string What(const std::string& name) {
    return "plain setting " + name;
}
}  // namespace

// A missing name, a failed read and a value that is no 32-bit integer all give nothing; only the
// failed read is logged.
std::optional<int32_t> PlainTable::Read(const std::string& name) {
    Connection* c = db_.ForReading();
    if (!c) return std::nullopt;
    Use query(c->getPlain);
    sqlite3_bind_text(*query, 1, name.data(), int(name.size()), SQLITE_STATIC);
    int rc = sqlite3_step(*query);
    if (rc != SQLITE_ROW) {
        if (rc != SQLITE_DONE)
            eng::Log::Once("store-read:" + What(name),
                           "[STORE] Could not read " + What(name) + ": " + c->LastError());
        return std::nullopt;
    }
    int64_t value = sqlite3_column_int64(*query, 0);
    // SQLite integers have 64 bits: 2147483648 would turn negative in the cast below, so it counts
    // as not stored.
    if (sqlite3_column_type(*query, 0) != SQLITE_INTEGER || value < std::numeric_limits<int32_t>::min() ||
        value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return int32_t(value);
}

bool PlainTable::SetInt(const std::string& name, int32_t value) {
    // The step captures copies, since it can outlive this call while it waits to be retried.
    // DeleteKey uses the same slot, so whichever of the two comes last replaces the one waiting.
    return db_.Write("plain:" + name, What(name), [name, value](Connection& c, std::string& why) {
        Use query(c.setPlain);
        sqlite3_bind_text(*query, 1, name.data(), int(name.size()), SQLITE_STATIC);
        sqlite3_bind_int(*query, 2, value);
        if (sqlite3_step(*query) == SQLITE_DONE) return true;
        why = c.LastError();
        return false;
    });
}

bool PlainTable::DeleteKey(const std::string& name) {
    return db_.Write("plain:" + name, What(name), [name](Connection& c, std::string& why) {
        Use query(c.deletePlain);
        sqlite3_bind_text(*query, 1, name.data(), int(name.size()), SQLITE_STATIC);
        // Deleting a name that is not there also ends in SQLITE_DONE and counts as success.
        if (sqlite3_step(*query) == SQLITE_DONE) return true;
        why = c.LastError();
        return false;
    });
}

}  // namespace plat::store
