/*
 * Finds the user's data folder from the environment or the password database, and makes folders
 * level by level. Each lookup accepts only absolute paths and hands an empty string up when there
 * is none, so callers must test for empty before adding to the result.
 */
#include "platform/store/DataFolder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace plat {

std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && home[0] == '/') return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && entry->pw_dir[0] == '/')
        return entry->pw_dir;
    return {};
}

std::string XdgFolder(const char* variable, const char* homeFallback) {
    if (const char* v = std::getenv(variable); v && v[0] == '/') return v;
    std::string home = HomeFolder();
    return home.empty() ? home : home + "/" + homeFallback;
}

std::string DataFolder() {
    std::string base = XdgFolder("XDG_DATA_HOME", ".local/share");
    return base.empty() ? base : base + "/tuppino";
}

bool MakePrivateFolder(const std::string& folder, std::string* why) {
    // Starts at 1 to skip the leading slash: "/home/a" gives "/home", then the whole path once
    // find returns npos.
    for (size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
        std::string part = folder.substr(0, end);
        if (!part.empty() && ::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            *why = part + ": " + std::strerror(errno);
            return false;
        }
        if (end == std::string::npos) break;
    }
    struct stat st;
    // EEXIST above is also what a plain file of that name gives, so the end result is checked
    // here.
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        *why = folder + " is not a folder";
        return false;
    }
    return true;
}

}  // namespace plat
