#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The secret side of the store: the key file and the sealing of single values with
// XChaCha20-Poly1305. The associated data binds each sealed value to its storage name and type.
namespace plat::store {

using Bytes = std::vector<unsigned char>;

class Key {
  public:
    enum class Load { Ok, Missing, Damaged, Unreadable };
    Key() = default;
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    ~Key();
    // Reads the key file; a file of the wrong size is Damaged, one that exists but cannot be
    // read (permissions, I/O) is Unreadable and must not be replaced.
    Load LoadFrom(const std::string& path);
    // Makes a new random key and writes it atomically (temporary file, sync, rename), mode 0600.
    bool CreateAt(const std::string& path);

    // nonce || ciphertext of plain, bound to name and tag.
    Bytes Seal(std::string_view name, uint8_t tag, const Bytes& plain) const;
    // The plain bytes, or nothing if sealed was changed, truncated, moved to another name or
    // tag, or sealed with another key.
    std::optional<Bytes> Open(std::string_view name, uint8_t tag, const unsigned char* sealed,
                              size_t size) const;

    static constexpr size_t kBytes = 32;

  private:
    std::array<unsigned char, kBytes> bytes_{};
};

// Must succeed once before any key is used; safe to call again.
bool InitSodium();

}  // namespace plat::store
