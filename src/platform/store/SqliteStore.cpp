/*
 * Ties one database connection to the two tables that work on it and hands them out through their
 * engine interfaces.
 */
#include "platform/store/SqliteStore.h"

#include "platform/store/Database.h"
#include "platform/store/PlainTable.h"
#include "platform/store/SecureTable.h"

namespace plat {

SqliteStore::SqliteStore(const std::string& folder)
    : db_(std::make_unique<store::Database>(folder)),
      secure_(std::make_unique<store::SecureTable>(*db_)),
      plain_(std::make_unique<store::PlainTable>(*db_)) {}

// Defined here, where the table and database types are complete, as unique_ptr needs to delete
// them.
SqliteStore::~SqliteStore() = default;

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::string& folder, OpenReport* report) {
    std::unique_ptr<SqliteStore> store(new SqliteStore(folder));
    OpenReport found;
    // Connect always gets a report to fill, even when the caller passed null.
    store->db_->Connect(found);
    if (report) *report = found;
    return store;
}

eng::SecureStore& SqliteStore::Secure() {
    return *secure_;
}
eng::PlainSettings& SqliteStore::Plain() {
    return *plain_;
}
void SqliteStore::EndReads() {
    db_->EndReads();
}

}  // namespace plat
