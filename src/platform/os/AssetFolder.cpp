/*
 * Finds the data folder from where the running executable lies, and reads whole files out of it as
 * byte strings, refusing paths that could leave it.
 */
#include "platform/os/AssetFolder.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/Log.h"

namespace plat {

std::string InstalledAssetFolder() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return "share/tuppino";
    // /opt/t/bin/game gives /opt/t/share/tuppino: the first parent_path drops the file name, the
    // second drops bin.
    return (exe.parent_path().parent_path() / "share" / "tuppino").string();
}

std::optional<std::string> AssetFolder::ReadAsset(const std::string& relative) const {
    const std::filesystem::path path(relative);
    bool escapes = path.is_absolute();
    // Compared part by part, so a name such as a..b passes while x/../y is refused.
    for (const auto& part : path) escapes |= part == "..";
    if (escapes) {
        // Loud, so a desktop-only path is caught before it fails inside a package.
        eng::Log::Write("Asset paths are relative to the asset folder: " + relative);
        return std::nullopt;
    }
    std::ifstream in(AssetPath(relative), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace plat
