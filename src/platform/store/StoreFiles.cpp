#include "platform/store/StoreFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

namespace plat::store {

namespace fs = std::filesystem;

bool EnsureFolder(const std::string& folder) {
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return true;
    if (!fs::create_directories(folder, ec)) return fs::is_directory(folder, ec);
    return ::chmod(folder.c_str(), 0700) == 0;
}

bool EnsurePrivateFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

namespace {

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

bool Exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// A name no file has yet: two recoveries within one second must not overwrite each other.
std::string FreeAsideName(const std::string& path) {
    std::string base = path + ".aside-" + UtcStamp();
    std::string name = base;
    for (int n = 2; Exists(name) || Exists(name + "-wal") || Exists(name + "-shm"); ++n)
        name = base + "-" + std::to_string(n);
    return name;
}

}  // namespace

std::string KeepAside(const std::string& path) {
    std::string aside = FreeAsideName(path);
    // Companions first: a database left in place without its WAL is still recognised as damaged,
    // whereas a fresh database must never meet the old WAL.
    std::vector<std::pair<std::string, std::string>> moves;
    for (const char* companion : {"-wal", "-shm"})
        if (Exists(path + companion)) moves.emplace_back(path + companion, aside + companion);
    if (Exists(path)) moves.emplace_back(path, aside);
    for (size_t i = 0; i < moves.size(); ++i) {
        if (::rename(moves[i].first.c_str(), moves[i].second.c_str()) == 0) continue;
        while (i-- > 0) ::rename(moves[i].second.c_str(), moves[i].first.c_str());
        return {};
    }
    return aside;
}

}  // namespace plat::store
