/*
 * Holds one secret key in memory and uses it to encrypt and authenticate short byte strings. The
 * key bytes come from LoadFrom, which takes them from an existing file, or from CreateAt, which
 * draws them at random and writes them out. Seal and Open then mirror each other: both build the
 * associated data with the same helper, and both expect the layout nonce, ciphertext,
 * authentication tag. A change to the layout or to the associated data on one side alone makes
 * every stored value fail to open.
 */
#include "platform/store/Sealing.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/store/StoreFiles.h"

namespace plat::store {

// The header gives the key size as a plain number without including libsodium, so the build stops
// here if the two sizes ever differ.
static_assert(Key::kBytes == crypto_aead_xchacha20poly1305_ietf_KEYBYTES);

namespace {

constexpr size_t kNonce = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr size_t kTag = crypto_aead_xchacha20poly1305_ietf_ABYTES;

// The tag comes first and has a fixed size, so no two (name, tag) pairs give the same bytes.
Bytes AssociatedData(std::string_view name, uint8_t tag) {
    Bytes ad;
    ad.reserve(1 + name.size());
    // Name "ab" with tag 4 becomes the bytes 04 61 62.
    ad.push_back(tag);
    ad.insert(ad.end(), name.begin(), name.end());
    return ad;
}

// One write may take only part of the data, so the loop goes on from where it stopped. A result of
// 0 counts as failure, otherwise the loop could spin forever.
bool WriteAll(int fd, const unsigned char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= size_t(n);
    }
    return true;
}

}  // namespace

bool InitSodium() {
    // sodium_init gives 0 the first time, 1 when it has already run and -1 on failure.
    return sodium_init() >= 0;
}

Key::~Key() {
    // Unlike a plain memset on a dying object, this wipe is not optimised away.
    sodium_memzero(bytes_.data(), bytes_.size());
}

Key::Load Key::LoadFrom(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? Load::Missing : Load::Unreadable;
    unsigned char buffer[kBytes + 1];
    size_t got = 0;
    ssize_t n = 0;
    while (got < sizeof buffer) {  // one byte more than a key, to tell a longer file from a key
        n = ::read(fd, buffer + got, sizeof buffer - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += size_t(n);
    }
    ::close(fd);
    // A read error wins over the byte count, because n still holds the result of the last read.
    // Without an error, 31 or 33 bytes are Damaged and 32 are Ok.
    Load result = n < 0 ? Load::Unreadable : got == kBytes ? Load::Ok : Load::Damaged;
    // Any other result leaves the key this object already had.
    if (result == Load::Ok) std::copy(buffer, buffer + kBytes, bytes_.begin());
    sodium_memzero(buffer, sizeof buffer);
    return result;
}

bool Key::CreateAt(const std::string& path) {
    // The key in memory is replaced before anything is written, so the previous one is gone even
    // when the result is false.
    randombytes_buf(bytes_.data(), bytes_.size());
    std::string temporary = path + ".new";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    // The sync comes before the rename, so that path does not come to name a file whose bytes have
    // not reached the disk.
    bool ok = WriteAll(fd, bytes_.data(), bytes_.size()) && ::fsync(fd) == 0;
    // close stands first in the expression so that it runs even after a failed write.
    ok = ::close(fd) == 0 && ok;
    if (!ok || ::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());  // our own half-written file, never a player's
        return false;
    }
    SyncFolderOf(path);
    return true;
}

Bytes Key::Seal(std::string_view name, uint8_t tag, const Bytes& plain) const {
    Bytes ad = AssociatedData(name, tag);
    // The nonce takes 24 bytes and the authentication tag 16, so a 4-byte value becomes 44 bytes.
    Bytes sealed(kNonce + plain.size() + kTag);
    // A fresh nonce for each call is what keeps the cipher secure under one key. At 24 bytes,
    // random nonces do not repeat in practice, so no counter has to be stored.
    randombytes_buf(sealed.data(), kNonce);
    unsigned long long length = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(sealed.data() + kNonce, &length, plain.data(), plain.size(),
                                               ad.data(), ad.size(), nullptr, sealed.data(), bytes_.data());
    sealed.resize(kNonce + size_t(length));
    return sealed;
}

std::optional<Bytes> Key::Open(std::string_view name, uint8_t tag, const unsigned char* sealed,
                               size_t size) const {
    // The subtractions below would wrap around on a shorter input. Exactly 40 bytes is allowed and
    // holds an empty value.
    if (sealed == nullptr || size < kNonce + kTag) return std::nullopt;
    Bytes ad = AssociatedData(name, tag);
    Bytes plain(size - kNonce - kTag);
    unsigned long long length = 0;
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(plain.data(), &length, nullptr, sealed + kNonce,
                                                   size - kNonce, ad.data(), ad.size(), sealed,
                                                   bytes_.data()) != 0)
        return std::nullopt;
    plain.resize(size_t(length));
    return plain;
}

}  // namespace plat::store
