#pragma once
#include <optional>
#include <utility>

#include "engine/SecureStore.h"
#include "platform/store/Database.h"

namespace plat::store {

// The sealed values. Stored form of the plain bytes: int32, float (its bits) and int64 little
// endian; a string is a flag byte (0 null, 1 present) followed by its bytes.
class SecureTable final : public eng::SecureStore {
  public:
    explicit SecureTable(Database& db) : db_(db) {}

    bool HasKey(const std::string& name) override;
    int32_t GetInt(const std::string& name, int32_t fallback) override;
    float GetFloat(const std::string& name, float fallback) override;
    int64_t GetLong(const std::string& name, int64_t fallback) override;
    std::optional<std::string> GetString(const std::string& name,
                                         std::optional<std::string> fallback) override;
    bool SetInt(const std::string& name, int32_t value) override;
    bool SetFloat(const std::string& name, float value) override;
    bool SetLong(const std::string& name, int64_t value) override;
    bool SetString(const std::string& name, const std::optional<std::string>& value) override;
    bool DeleteKey(const std::string& name) override;
    std::optional<eng::StoredType> TypeOf(const std::string& name) override;
    void BeginBatch() override { db_.BeginBatch(); }
    bool EndBatch() override { return db_.EndBatch(); }
    std::string Unsaved() override { return db_.Unsaved(); }

  private:
    // The opened plain bytes and the type they were sealed as; with `wanted`, a value of
    // another type counts as not opening. Nothing when missing; a value that does not open is
    // logged once.
    std::optional<std::pair<eng::StoredType, Bytes>> Read(const std::string& name,
                                                          std::optional<eng::StoredType> wanted);
    bool Write(const std::string& name, eng::StoredType type, const Bytes& plain);

    Database& db_;
};

// The store's own rows (the proof of the key, the notice of a recovery) live in the secure
// table beside the game's values, sealed as strings the same way.
bool PutSealedString(Connection& c, const Key& key, const std::string& name, const std::string& text);
enum class Sealed { Missing, Unopened, Opened };
Sealed GetSealedString(Connection& c, const Key& key, const std::string& name, std::string* text);
// True when one of the first stored values opens with `key`: the save is sealed with it.
bool SomeValueOpens(Connection& c, const Key& key);

}  // namespace plat::store
