#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

enum class StoredType { Int, Float, Long, String };

// The encrypted key-value store every persistent value of the game lives in. Each value is
// sealed on its own, bound to its name and type: reading a name with another type, or a value
// that does not open, answers as if it were missing. Writes reach the disk at once, or at the
// end of the batch they are made in.
class SecureStore {
public:
    virtual ~SecureStore() = default;
    virtual bool HasKey(const std::string& name) = 0;
    virtual int32_t GetInt(const std::string& name, int32_t fallback) = 0;
    virtual float GetFloat(const std::string& name, float fallback) = 0;
    virtual int64_t GetLong(const std::string& name, int64_t fallback) = 0;
    // A stored null string is distinct from an empty one; a missing value gives fallback.
    virtual std::optional<std::string> GetString(const std::string& name,
                                                 std::optional<std::string> fallback) = 0;
    // Each returns false (and logs once) when the write did not reach the disk.
    virtual bool SetInt(const std::string& name, int32_t value) = 0;
    virtual bool SetFloat(const std::string& name, float value) = 0;
    virtual bool SetLong(const std::string& name, int64_t value) = 0;
    virtual bool SetString(const std::string& name, const std::optional<std::string>& value) = 0;
    virtual bool DeleteKey(const std::string& name) = 0;
    // The type a name was stored with, if it is present.
    virtual std::optional<StoredType> TypeOf(const std::string& name) = 0;
    // The writes of this store and of the plain settings beside it, from BeginBatch to the
    // matching EndBatch, commit together: one commit for a step that changes many values.
    // Batches nest. A kill inside one loses that batch's writes only, never what was committed
    // before; writes inside one return true once they are in the batch. EndBatch returns false
    // when they are not all on disk (they are kept, as a failed write is).
    virtual void BeginBatch() = 0;
    virtual bool EndBatch() = 0;
    // A write that fails is kept and tried again until it reaches the disk (a later write of
    // the same name replaces it). Why some are still waiting; empty when nothing is.
    virtual std::string Unsaved() = 0;
};

// Where the store leaves the news of a save it had to keep aside, a string "KEPT_AS\nREASON",
// until the game has told the player and deletes it.
inline constexpr const char* kRecoveredNoticeName = "store.recovered";

// Plain (unencrypted) integer settings, kept beside the store: dirty markers and counters
// that need no protection.
class PlainSettings {
public:
    virtual ~PlainSettings() = default;
    virtual bool HasKey(const std::string& name) = 0;
    virtual int32_t GetInt(const std::string& name, int32_t fallback) = 0;
    virtual bool SetInt(const std::string& name, int32_t value) = 0;
    virtual bool DeleteKey(const std::string& name) = 0;
};

}  // namespace eng
