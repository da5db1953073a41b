/*
 * Offers named integer settings over a Database that it shares and does not own.
 */
#pragma once
#include <optional>

#include "engine/SecureStore.h"
#include "platform/store/Database.h"

namespace plat::store {

class PlainTable final : public eng::PlainSettings {
  public:
    explicit PlainTable(Database& db) : db_(db) {}

    // False also for a stored value that Read rejects, so it agrees with GetInt giving the
    // fallback.
    bool HasKey(const std::string& name) override { return Read(name).has_value(); }
    int32_t GetInt(const std::string& name, int32_t fallback) override {
        return Read(name).value_or(fallback);
    }
    bool SetInt(const std::string& name, int32_t value) override;
    bool DeleteKey(const std::string& name) override;

  private:
    // Nothing unless a 32-bit integer is stored under name.
    std::optional<int32_t> Read(const std::string& name);

    // Must outlive this table.
    Database& db_;
};

}  // namespace plat::store
