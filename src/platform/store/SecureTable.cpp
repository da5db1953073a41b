/*
 * Stores typed values as sealed blobs in one SQLite table and opens them again on reading. A
 * setter turns its value into plain bytes, and WriteRow seals them under the name and type tag
 * inside a job handed to the database. A getter goes through Read and ReadRow, which look up the
 * row, open the blob and check its shape before any bytes are decoded. The free functions at the
 * end of the anonymous namespace use the same row helpers on a bare connection and key, without a
 * SecureTable. A value that cannot be opened is treated like one that is not there, so getters
 * answer with their fallback.
 */
#include "platform/store/SecureTable.h"

#include <sqlite3.h>

#include <bit>

#include "engine/Log.h"

namespace plat::store {

using eng::StoredType;

namespace {

// The tag is kept in the type column (so the type can be told without knowing it) and bound
// into the associated data (so that changing the column does not change what opens). The
// numbers are the save format, independent of the order of StoredType.
uint8_t Tag(StoredType type) {
    switch (type) {
        case StoredType::Int:
            return 1;
        case StoredType::Float:
            return 2;
        case StoredType::Long:
            return 3;
        case StoredType::String:
            return 4;
    }
    // No type uses 0, so TypeFromTag does not turn it into a type.
    return 0;
}

// The column value is compared at its full 64 bits, so 257 is not mistaken for tag 1 as it would
// be after narrowing to a byte.
std::optional<StoredType> TypeFromTag(int64_t tag) {
    for (StoredType type : {StoredType::Int, StoredType::Float, StoredType::Long, StoredType::String})
        if (Tag(type) == tag) return type;
    return std::nullopt;
}

// The lowest byte goes first whatever the machine's own order: 258 in 4 bytes is 02 01 00 00.
Bytes LittleEndian(uint64_t bits, int size) {
    Bytes out(size);
    for (int i = 0; i < size; ++i) out[i] = uint8_t(bits >> (8 * i));
    return out;
}

// Takes at most 8 bytes, since a longer input would shift past the 64 bits. WellFormed holds
// numbers to 4 or 8.
uint64_t FromLittleEndian(const Bytes& in) {
    uint64_t bits = 0;
    for (size_t i = 0; i < in.size(); ++i) bits |= uint64_t(in[i]) << (8 * i);
    return bits;
}

// The getters rely on this check: they decode numbers and read plain[0] without looking at the
// length. A null string must be the single byte 0, while a single byte 1 is the empty string.
bool WellFormed(StoredType type, const Bytes& plain) {
    switch (type) {
        case StoredType::Int:
        case StoredType::Float:
            return plain.size() == 4;
        case StoredType::Long:
            return plain.size() == 8;
        case StoredType::String:
            return (plain.size() == 1 && plain[0] == 0) || (!plain.empty() && plain[0] == 1);
    }
    return false;
}

void BindName(sqlite3_stmt* stmt, const std::string& name) {
    // SQLITE_STATIC makes SQLite keep the pointer instead of copying, so name has to stay alive
    // and unchanged while the statement uses it.
    sqlite3_bind_text(stmt, 1, name.data(), int(name.size()), SQLITE_STATIC);
}

// Keeps a row that is absent apart from a failed query and from a row that is there but does not
// open. The type and plain bytes mean something only when the state is Opened.
struct Row {
    enum class State { Missing, Failed, Unopened, Opened } state = State::Missing;
    StoredType type = StoredType::Int;
    Bytes plain;
};

Row ReadRow(Connection& c, const Key& key, const std::string& name) {
    Use query(c.getSecure);
    BindName(*query, name);
    int rc = sqlite3_step(*query);
    if (rc == SQLITE_DONE) return {};
    if (rc != SQLITE_ROW) return {Row::State::Failed, {}, {}};
    auto type = TypeFromTag(sqlite3_column_int64(*query, 0));
    if (!type) return {Row::State::Unopened, {}, {}};
    // The blob belongs to the statement and is valid only until it is stepped or reset, so it is
    // opened while the query is still in hand. An empty or NULL blob gives a null pointer, which
    // Open refuses.
    auto* sealed = static_cast<const unsigned char*>(sqlite3_column_blob(*query, 1));
    auto plain = key.Open(name, Tag(*type), sealed, size_t(sqlite3_column_bytes(*query, 1)));
    if (!plain || !WellFormed(*type, *plain)) return {Row::State::Unopened, {}, {}};
    return {Row::State::Opened, *type, std::move(*plain)};
}

bool WriteRow(Connection& c, const Key& key, const std::string& name, StoredType type, const Bytes& plain) {
    // Bound below without a copy, so the sealed bytes are declared before the query and outlive
    // it.
    Bytes sealed = key.Seal(name, Tag(type), plain);
    Use query(c.setSecure);
    BindName(*query, name);
    sqlite3_bind_int(*query, 2, Tag(type));
    sqlite3_bind_blob(*query, 3, sealed.data(), int(sealed.size()), SQLITE_STATIC);
    return sqlite3_step(*query) == SQLITE_DONE;
}

// A presence byte, then the text.
Bytes StringBytes(const std::optional<std::string>& value) {
    // The text "ab" becomes 01 61 62, an empty text 01 and null 00.
    Bytes plain(1 + (value ? value->size() : 0));
    plain[0] = uint8_t(value ? 1 : 0);
    if (value) std::copy(value->begin(), value->end(), plain.begin() + 1);
    return plain;
}

}  // namespace

bool PutSealedString(Connection& c, const Key& key, const std::string& name, const std::string& text) {
    return WriteRow(c, key, name, StoredType::String, StringBytes(text));
}

bool SomeValueOpens(Connection& c, const Key& key) {
    // The names are gathered first and the listing query ends with its block, so ReadRow does not
    // run its own query in the middle of the listing.
    std::vector<std::string> names;
    {
        Use query(c.firstSecureNames);
        while (sqlite3_step(*query) == SQLITE_ROW)
            names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(*query, 0)));
    }
    // One value that opens is enough, because a wrong key does not pass authentication by chance.
    // With no rows at all the answer is false.
    for (const std::string& name : names)
        if (ReadRow(c, key, name).state == Row::State::Opened) return true;
    return false;
}

Sealed GetSealedString(Connection& c, const Key& key, const std::string& name, std::string* text) {
    Row row = ReadRow(c, key, name);
    if (row.state == Row::State::Missing) return Sealed::Missing;
    // A failed query counts as Unopened here too, and so does a stored null. The type is tested
    // before plain[0], and text is left untouched unless the result is Opened.
    if (row.state != Row::State::Opened || row.type != StoredType::String || row.plain[0] != 1)
        return Sealed::Unopened;
    text->assign(row.plain.begin() + 1, row.plain.end());
    return Sealed::Opened;
}

std::optional<std::pair<StoredType, Bytes>> SecureTable::Read(const std::string& name,
                                                              std::optional<StoredType> wanted) {
    Connection* c = db_.ForReading();
    if (!c) return std::nullopt;
    Row row = ReadRow(*c, db_.key(), name);
    if (row.state == Row::State::Missing) return std::nullopt;
    if (row.state == Row::State::Failed) {
        eng::Log::Once("store-read:" + name, "[STORE] Could not read " + name + ": " + c->LastError());
        return std::nullopt;
    }
    // Types are not converted: GetInt on a value stored as Long gets its fallback, not a shortened
    // number.
    if (row.state == Row::State::Unopened || (wanted && wanted != row.type)) {
        eng::Log::Once("store-unopened:" + name, "[STORE] Stored value " + name +
                                                     " does not open (damaged, moved or of another type); "
                                                     "it reads as missing");
        return std::nullopt;
    }
    return std::pair{row.type, std::move(row.plain)};
}

bool SecureTable::Write(const std::string& name, StoredType type, const Bytes& plain) {
    // The job copies the name, type and bytes, so it does not depend on the caller's arguments.
    // Sealing happens inside it, so each run draws a new nonce. DeleteKey passes the same
    // "secure:" key, so a write and a delete of one value go under one key.
    return db_.Write("secure:" + name, name, [this, name, type, plain](Connection& c, std::string& why) {
        if (WriteRow(c, db_.key(), name, type, plain)) return true;
        why = c.LastError();
        return false;
    });
}

bool SecureTable::HasKey(const std::string& name) {
    // A row that does not open counts as no key, in line with what the getters return.
    return TypeOf(name).has_value();
}

std::optional<StoredType> SecureTable::TypeOf(const std::string& name) {
    auto value = Read(name, std::nullopt);
    return value ? std::optional(value->first) : std::nullopt;
}

int32_t SecureTable::GetInt(const std::string& name, int32_t fallback) {
    auto value = Read(name, StoredType::Int);
    // Narrowing to 32 bits before the signed cast restores the sign: FF FF FF FF reads as
    // 4294967295 and becomes -1.
    return value ? int32_t(uint32_t(FromLittleEndian(value->second))) : fallback;
}

float SecureTable::GetFloat(const std::string& name, float fallback) {
    auto value = Read(name, StoredType::Float);
    return value ? std::bit_cast<float>(uint32_t(FromLittleEndian(value->second))) : fallback;
}

int64_t SecureTable::GetLong(const std::string& name, int64_t fallback) {
    auto value = Read(name, StoredType::Long);
    return value ? int64_t(FromLittleEndian(value->second)) : fallback;
}

std::optional<std::string> SecureTable::GetString(const std::string& name,
                                                  std::optional<std::string> fallback) {
    auto value = Read(name, StoredType::String);
    if (!value) return fallback;
    const Bytes& plain = value->second;
    // A stored null is a value in its own right, so it comes back as null and not as the fallback.
    if (plain[0] == 0) return std::nullopt;
    return std::string(plain.begin() + 1, plain.end());
}

bool SecureTable::SetInt(const std::string& name, int32_t value) {
    return Write(name, StoredType::Int, LittleEndian(uint32_t(value), 4));
}

bool SecureTable::SetFloat(const std::string& name, float value) {
    return Write(name, StoredType::Float, LittleEndian(std::bit_cast<uint32_t>(value), 4));
}

bool SecureTable::SetLong(const std::string& name, int64_t value) {
    return Write(name, StoredType::Long, LittleEndian(uint64_t(value), 8));
}

bool SecureTable::SetString(const std::string& name, const std::optional<std::string>& value) {
    return Write(name, StoredType::String, StringBytes(value));
}

bool SecureTable::DeleteKey(const std::string& name) {
    return db_.Write("secure:" + name, name, [name](Connection& c, std::string& why) {
        Use query(c.deleteSecure);
        BindName(*query, name);
        // SQLite also reports DONE when no row matched, so deleting an absent name succeeds.
        if (sqlite3_step(*query) == SQLITE_DONE) return true;
        why = c.LastError();
        return false;
    });
}

}  // namespace plat::store
