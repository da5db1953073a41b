/*
 * Rotates the logs of earlier runs, then points stderr at a new file and keeps a copy of the old
 * descriptor in console_ for Console. Until Open succeeds console_ is stderr itself, so Console
 * works before that too.
 */
#include "platform/os/LogFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/store/DataFolder.h"

namespace plat {

namespace {
std::string path_;
int console_ = STDERR_FILENO;

std::string Numbered(const std::string& folder, int n) {
    return folder + (n == 0 ? "/tuppino.log" : "/tuppino." + std::to_string(n) + ".log");
}
}  // namespace

std::string StateFolder() {
    std::string base = XdgFolder("XDG_STATE_HOME", ".local/state");
    return base.empty() ? base : base + "/tuppino";
}

bool LogFile::Open(const std::string& folder) {
    if (folder.empty()) return false;  // no home folder: the console keeps the diagnostics
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // Highest number first, so that no rename overwrites a log still to be moved: 2 becomes 3, 1
    // becomes 2, 0 becomes 1, and then 3 is removed. Missing files only set ec.
    for (int n = kKeptRuns - 1; n >= 0; --n)
        std::filesystem::rename(Numbered(folder, n), Numbered(folder, n + 1), ec);
    std::filesystem::remove(Numbered(folder, kKeptRuns), ec);
    const std::string path = Numbered(folder, 0);
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    // Buffered text must go out before dup2 changes where the descriptor leads.
    std::fflush(stderr);
    console_ = ::dup(STDERR_FILENO);
    ::dup2(fd, STDERR_FILENO);
    ::close(fd);
    std::setvbuf(stderr, nullptr, _IOLBF, 0);
    path_ = path;
    return true;
}

const std::string& LogFile::Path() {
    return path_;
}

void LogFile::Console(const std::string& line) {
    const std::string text = line + "\n";
    [[maybe_unused]] ssize_t written = ::write(console_, text.data(), text.size());
}

}  // namespace plat
