#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/store/SqliteStore.h"

// The writes of the crash test. Write number i goes to name i % kNames; each name always gets
// the same kind of value, and strings of changing length keep the tree's pages splitting and
// merging, so that the kills land in every kind of write.
namespace storecrash {

constexpr int kNames = 64;

enum class Kind { Int, Long, String, Float, Plain };

inline Kind KindOf(int64_t i) {
    static constexpr Kind kinds[8] = {Kind::Int,    Kind::Int,    Kind::Long,  Kind::Long,
                                      Kind::String, Kind::String, Kind::Float, Kind::Plain};
    return kinds[i % 8];
}

inline std::string NameOf(int64_t i) {
    return "crash" + std::to_string(i % kNames);
}

inline std::string StringOf(int64_t i) {
    return "v" + std::to_string(i) + std::string(size_t(i * 37 % 3000), '*');
}

// The value write i stores, as text so that every kind compares the same way.
inline std::string ValueOf(int64_t i) {
    switch (KindOf(i)) {
        case Kind::Int:
            return std::to_string(int32_t(i));
        case Kind::Long:
            return std::to_string(i * 1000003);
        case Kind::String:
            return StringOf(i);
        case Kind::Float:
            return std::to_string(float(i % 4096) + 0.5f);
        case Kind::Plain:
            return std::to_string(int32_t(-i));
    }
    return {};
}

inline bool Write(plat::SqliteStore& store, int64_t i) {
    std::string name = NameOf(i);
    switch (KindOf(i)) {
        case Kind::Int:
            return store.Secure().SetInt(name, int32_t(i));
        case Kind::Long:
            return store.Secure().SetLong(name, i * 1000003);
        case Kind::String:
            return store.Secure().SetString(name, StringOf(i));
        case Kind::Float:
            return store.Secure().SetFloat(name, float(i % 4096) + 0.5f);
        case Kind::Plain:
            return store.Plain().SetInt(name, int32_t(-i));
    }
    return false;
}

// What the store holds under the name write i goes to, in ValueOf's form.
inline std::optional<std::string> Read(plat::SqliteStore& store, int64_t i) {
    std::string name = NameOf(i);
    eng::SecureStore& secure = store.Secure();
    if (KindOf(i) == Kind::Plain)
        return store.Plain().HasKey(name) ? std::optional(std::to_string(store.Plain().GetInt(name, 0)))
                                          : std::nullopt;
    if (KindOf(i) == Kind::String) return secure.GetString(name, std::nullopt);
    if (!secure.HasKey(name)) return std::nullopt;
    switch (KindOf(i)) {
        case Kind::Int:
            return std::to_string(secure.GetInt(name, 0));
        case Kind::Long:
            return std::to_string(secure.GetLong(name, 0));
        default:
            return std::to_string(secure.GetFloat(name, 0));
    }
}

}  // namespace storecrash
