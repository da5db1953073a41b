#include "platform/os/DesktopShareSheet.h"

#include <filesystem>

#include "engine/Log.h"
#include "engine/Platform.h"

namespace plat {

namespace fs = std::filesystem;

void DesktopShareSheet::ShareFile(const std::string& path, const std::string& subject,
                                  const std::string& text) {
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
}

void DesktopShareSheet::ShareText(const std::string& text) {
    platform_.SetClipboardText(text);
    shares_.push_back({"", "", text});
    eng::Log::Write("[SHARE] text put on the clipboard");
}

}  // namespace plat
