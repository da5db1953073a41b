/*
 * Shares by copying the picture into a folder, putting the text on the clipboard and recording the
 * share. The copy comes first and decides the rest: when it fails, the clipboard, the record and
 * the callback are all left alone.
 */
#include "platform/os/DesktopShareSheet.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/Log.h"
#include "engine/Platform.h"

namespace plat {

namespace fs = std::filesystem;

void DesktopShareSheet::ShareFile(const std::string& path, const std::string& subject,
                                  const std::string& text, std::function<void()> done) {
    // Only the file name is kept, so a later picture of the same name replaces the earlier one.
    const fs::path saved = fs::path(folder_) / fs::path(path).filename();
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (!ec) fs::copy_file(path, saved, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        eng::Log::Write("[SHARE] " + path + " could not be saved to " + folder_ + " (" + ec.message() + ")");
        return;
    }
    platform_.SetClipboardText(text);
    shares_.push_back({saved.string(), subject, text});
    eng::Log::Write("[SHARE] picture saved to " + saved.string());
    if (done) done();
}

std::string DesktopShareSheet::PicturesFolder() {
    const char* home = std::getenv("HOME");
    if (!home || !*home) return {};
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const fs::path dirs =
        (config && *config ? fs::path(config) : fs::path(home) / ".config") / "user-dirs.dirs";
    fs::path pictures = fs::path(home) / "Pictures";
    std::ifstream in(dirs);
    // A line like XDG_PICTURES_DIR="$HOME/Bilder"; only $HOME is expanded, as xdg-user-dirs writes.
    for (std::string line; std::getline(in, line);) {
        const std::string key = "XDG_PICTURES_DIR=\"";
        // A line holding just the key also ends in a quote; the size test drops it, since the
        // length taken below would wrap around.
        if (line.rfind(key, 0) != 0 || line.size() <= key.size() || line.back() != '"') continue;
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
        // A relative value is ignored, and the last usable line wins. With HOME=/home/a,
        // $HOME/Bilder has become /home/a/Bilder here.
        if (!value.empty() && value[0] == '/') pictures = value;
    }
    return (pictures / "Tuppino").string();
}

void DesktopShareSheet::ShareText(const std::string& text) {
    platform_.SetClipboardText(text);
    shares_.push_back({"", "", text});
    eng::Log::Write("[SHARE] text put on the clipboard");
}

}  // namespace plat
