#pragma once
#include <string>

#include "engine/Platform.h"
#include "platform/os/AssetFolder.h"

namespace plat {

class SdlApp;

struct SdlPlatformConfig {
    std::string assetRoot;  // folder of the cooked assets
    std::string appVersion;
    std::string dataFolder;       // empty: $XDG_DATA_HOME/tuppino or ~/.local/share/tuppino
    std::string temporaryFolder;  // empty: <dataFolder>/tmp when dataFolder is given, else the user's cache
    int safeInsetTop = 0, safeInsetBottom = 0;  // pixels the desktop pretends a notch and a home bar take
    bool offline = false;                       // InternetReachable answers false
};

// eng::Platform on a desktop through SDL. The safe area is the settable inset, the clipboard
// and the browser do nothing headless (URLs are only logged there); assets are plain files
// under the asset root.
class SdlPlatform : public eng::Platform {
  public:
    SdlPlatform(const SdlApp& app, SdlPlatformConfig config);

    void SetSafeInsets(int top, int bottom);

    eng::Vec2i ScreenSize() const override;
    eng::SafeArea GetSafeArea() const override;
    // Only http, https and mailto addresses are handed to the desktop: an address from the web
    // service must not be able to open local files or programs.
    void OpenUrl(const std::string& url) override;
    void Quit() override { quitRequested_ = true; }
    bool QuitRequested() const override { return quitRequested_; }
    void Fail(const std::string& why) override;
    // Why the game stopped, when it did (Fail); empty otherwise.
    const std::string& failure() const { return failure_; }
    std::string AppVersion() const override { return config_.appVersion; }
    std::string DeviceLanguage() const override;
    void SetClipboardText(const std::string& text) override;
    bool InternetReachable() const override { return !config_.offline; }
    std::string DataFolder() const override;
    std::string TemporaryFolder() const override;
    std::optional<std::string> ReadAsset(const std::string& relative) const override {
        return assets_.ReadAsset(relative);
    }
    std::string AssetPath(const std::string& relative) const override { return assets_.AssetPath(relative); }

    // "es", "zh", "pt" ... (ISO 639-1) to the English name the game expects; "English" otherwise.
    static std::string LanguageName(const std::string& isoCode);

  private:
    const SdlApp& app_;
    SdlPlatformConfig config_;
    AssetFolder assets_;
    bool quitRequested_ = false;
    std::string failure_;
};

}  // namespace plat
