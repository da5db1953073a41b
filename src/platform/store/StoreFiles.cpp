/*
 * Creates, syncs, renames and removes the files of a save folder through POSIX calls. To set a
 * database aside, AsideName picks the target and KeepAside then renames the companions and the
 * main file to it. The two depend on each other: KeepAside's order leaves a recognisable trace if
 * it is cut short, and AsideName looks for that trace before it makes a new name.
 */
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

#include "platform/store/DataFolder.h"

namespace plat::store {

namespace fs = std::filesystem;

bool EnsureFolder(const std::string& folder) {
    std::string why;
    return MakePrivateFolder(folder, &why);
}

bool EnsurePrivateFile(const std::string& path) {
    // Without O_TRUNC an existing file keeps its content, and its mode stays as it was. Opening
    // for writing also makes the result false for a file that can only be read.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

void SyncFolderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    // A bare "save.db" has no slash and lies in the current folder.
    std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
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
    // lstat does not follow links, so a dangling link still counts as a name in use.
    return ::lstat(path.c_str(), &st) == 0;
}

// A companion kept aside whose main file is still waiting to follow it.
std::string InterruptedAside(const std::string& path) {
    fs::path file(path);
    std::string prefix = file.filename().string() + ".aside-";
    std::error_code ec;
    // With the error code given, a folder that cannot be listed yields no entries instead of
    // throwing.
    for (const auto& entry : fs::directory_iterator(file.parent_path(), ec)) {
        std::string name = entry.path().string();
        if (!entry.path().filename().string().starts_with(prefix)) continue;
        for (const char* companion : {"-wal", "-shm"})
            if (name.ends_with(companion)) {
                // Both suffixes are four characters long, so "save.db.aside-X-wal" gives
                // "save.db.aside-X". If no file has that name, the main file has yet to follow.
                std::string main = name.substr(0, name.size() - 4);
                if (!Exists(main)) return main;
            }
    }
    return {};
}

}  // namespace

std::string AsideName(const std::string& path) {
    if (std::string interrupted = InterruptedAside(path); !interrupted.empty()) return interrupted;
    // Two recoveries within one second must not overwrite each other.
    std::string base = path + ".aside-" + UtcStamp();
    std::string name = base;
    // Tries base, then base-2, base-3 and so on. The companion names must be free as well, because
    // rename silently replaces an existing target.
    for (int n = 2; Exists(name) || Exists(name + "-wal") || Exists(name + "-shm"); ++n)
        name = base + "-" + std::to_string(n);
    return name;
}

bool KeepAside(const std::string& path, const std::string& aside) {
    // Companions first: a database left in place without its WAL is recognised again at the
    // next start and finishes moving under the same name.
    std::vector<std::pair<std::string, std::string>> moves;
    for (const char* companion : {"-wal", "-shm"})
        if (Exists(path + companion)) moves.emplace_back(path + companion, aside + companion);
    if (Exists(path)) moves.emplace_back(path, aside);
    // On a failure the moves already made are undone in reverse: if the third rename fails, the
    // second file goes back first, then the first. Files that do not exist were not listed, so
    // with nothing to move the result is true.
    for (size_t i = 0; i < moves.size(); ++i) {
        if (::rename(moves[i].first.c_str(), moves[i].second.c_str()) == 0) continue;
        while (i-- > 0) ::rename(moves[i].second.c_str(), moves[i].first.c_str());
        return false;
    }
    SyncFolderOf(path);
    return true;
}

void RemoveOwn(const std::string& path) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) ::unlink((path + suffix).c_str());
}

}  // namespace plat::store
