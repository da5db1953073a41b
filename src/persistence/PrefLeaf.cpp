/*
 * Moves each of the five leaf value types between its typed form and the secure store, the text
 * dump, the upload object and the server copy. PrefLeaf calls these conversions without knowing
 * the type, so the rules of a type, such as which JSON kinds it accepts, are set here. Parsing a
 * server value either yields a typed value or throws, which lets a caller check a value before
 * changing anything.
 */
#include "persistence/PrefLeaf.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/SecureStore.h"
#include "persistence/UrlEscape.h"

namespace {

[[noreturn]] void Reject(const char* expected, const SaveValue& value) {
    throw std::invalid_argument(std::string("server value is ") + value.type_name() + ", expected " +
                                expected);
}

// Any integer of the copy, as the 64-bit pattern it was sent as.
int64_t AnyInteger(const SaveValue& value) {
    // A number above INT64_MAX is held as unsigned; 18446744073709551615 becomes -1.
    return value.is_number_unsigned() ? static_cast<int64_t>(value.get<uint64_t>()) : value.get<int64_t>();
}

}  // namespace

int32_t PrefStorage<int32_t>::Read(const std::string& name, int32_t fallback) {
    return Pref::Store().GetInt(name, fallback);
}
void PrefStorage<int32_t>::Write(const std::string& name, int32_t value) {
    Pref::Store().SetInt(name, value);
}
std::string PrefStorage<int32_t>::Text(int32_t value) {
    return std::to_string(value);
}
SaveValue PrefStorage<int32_t>::Box(int32_t value) {
    return value;
}
int32_t PrefStorage<int32_t>::Parse(const SaveValue& value) {
    if (!value.is_number_integer()) Reject("an integer", value);
    // The cast through uint32_t drops the high half: 4294967295 becomes -1 and 4294967296 becomes
    // 0. A float such as 3.0 has already been refused.
    return static_cast<int32_t>(static_cast<uint32_t>(AnyInteger(value)));
}

int64_t PrefStorage<int64_t>::Read(const std::string& name, int64_t fallback) {
    return Pref::Store().GetLong(name, fallback);
}
void PrefStorage<int64_t>::Write(const std::string& name, int64_t value) {
    Pref::Store().SetLong(name, value);
}
std::string PrefStorage<int64_t>::Text(int64_t value) {
    return std::to_string(value);
}
SaveValue PrefStorage<int64_t>::Box(int64_t value) {
    return value;
}
int64_t PrefStorage<int64_t>::Parse(const SaveValue& value) {
    if (!value.is_number_integer()) Reject("an integer", value);
    return AnyInteger(value);
}

float PrefStorage<float>::Read(const std::string& name, float fallback) {
    return Pref::Store().GetFloat(name, fallback);
}
void PrefStorage<float>::Write(const std::string& name, float value) {
    Pref::Store().SetFloat(name, value);
}
std::string PrefStorage<float>::Text(float value) {
    // The longest finite float needs 47 bytes: sign, 39 digits, point, five decimals and the
    // terminator.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.5f", static_cast<double>(value));
    return buffer;
}
SaveValue PrefStorage<float>::Box(float value) {
    return value;
}
float PrefStorage<float>::Parse(const SaveValue& value) {
    // A whole number may arrive without a decimal point, so 3 is accepted as 3.0.
    if (value.is_number_integer()) return static_cast<float>(AnyInteger(value));
    if (!value.is_number_float()) Reject("a number", value);
    return static_cast<float>(value.get<double>());
}

bool PrefStorage<bool>::Read(const std::string& name, bool fallback) {
    return Pref::Store().GetInt(name, fallback ? 1 : 0) != 0;
}
void PrefStorage<bool>::Write(const std::string& name, bool value) {
    Pref::Store().SetInt(name, value ? 1 : 0);
}
std::string PrefStorage<bool>::Text(bool value) {
    return value ? "1" : "0";
}
SaveValue PrefStorage<bool>::Box(bool value) {
    return value;
}
bool PrefStorage<bool>::Parse(const SaveValue& value) {
    // Stricter than the stored form: the integers 1 and 0 are refused, in line with Box, which
    // sends true or false.
    if (!value.is_boolean()) Reject("a boolean", value);
    return value.get<bool>();
}

using OptString = std::optional<std::string>;

OptString PrefStorage<OptString>::Read(const std::string& name, const OptString& fallback) {
    return Pref::Store().GetString(name, fallback);
}
void PrefStorage<OptString>::Write(const std::string& name, const OptString& value) {
    Pref::Store().SetString(name, value);
}
std::string PrefStorage<OptString>::Text(const OptString& value) {
    return value ? UrlEscape(*value) : std::string();
}
SaveValue PrefStorage<OptString>::Box(const OptString& value) {
    // Null becomes JSON null, so it stays distinct from an empty string in the upload, unlike in
    // the dump.
    return value ? SaveValue(*value) : SaveValue();
}
OptString PrefStorage<OptString>::Parse(const SaveValue& value) {
    if (value.is_null()) return std::nullopt;
    if (!value.is_string()) Reject("a string", value);
    return UrlUnescape(value.get<std::string>());
}

template <class T>
void PrefLeaf<T>::UploadReq(SaveValue& updater, const std::string& path, bool force) {
    // Sends the visible value, base included, under a slash path such as "activeQuests/0/index".
    // The dirty flag is left set, so a failed upload can be sent again.
    if (GetDirty() || force) updater[path + key] = PrefStorage<T>::Box(content());
}

// UploadReq is defined only here, so a new value type needs its instantiation in this list as well
// as a PrefStorage.
template class PrefLeaf<int32_t>;
template class PrefLeaf<int64_t>;
template class PrefLeaf<float>;
template class PrefLeaf<bool>;
template class PrefLeaf<std::optional<std::string>>;
