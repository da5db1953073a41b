/*
 * Serves the engine's requests to the desktop, with screen geometry from SdlApp, folders from the
 * config or the XDG base directories, and the language from the environment or SDL. Folder
 * requests go through Ensure, which creates the folder on demand and answers with an empty string
 * on failure. When headless, links are only logged, clipboard text is dropped and a fatal error
 * shows no message box.
 */
#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/Log.h"
#include "platform/os/Locale.h"
#include "platform/sdl/SdlApp.h"
#include "platform/store/DataFolder.h"

namespace plat {

namespace {

// The folder, made private if missing; empty (with the reason logged once) when there is none.
std::string Ensure(const std::string& folder) {
    // This reason is for an empty `folder`, which is how XdgSub reports a missing home;
    // MakePrivateFolder is not called then.
    std::string why = "there is no home folder (HOME is unset); give a folder with --data-dir";
    if (!folder.empty() && MakePrivateFolder(folder, &why)) return folder;
    eng::Log::Once("folder:" + folder, "Folder could not be made: " + why);
    return {};
}

// A folder under an XDG base directory, or nothing when there is no home folder.
std::string XdgSub(const char* variable, const char* homeFallback) {
    std::string base = XdgFolder(variable, homeFallback);
    // An empty base stays empty; appending to it would name a folder at the root of the file
    // system.
    return base.empty() ? base : base + "/tuppino";
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

// assets_ reads the root from config_, as the parameter has been moved from by then; config_ must
// therefore be declared before assets_ in the class.
SdlPlatform::SdlPlatform(const SdlApp& app, SdlPlatformConfig config)
    : app_(app), config_(std::move(config)), assets_(config_.assetRoot) {}

void SdlPlatform::SetSafeInsets(int top, int bottom) {
    config_.safeInsetTop = std::max(0, top);
    config_.safeInsetBottom = std::max(0, bottom);
}

eng::Vec2i SdlPlatform::ScreenSize() const {
    return app_.DrawableSize();
}

// On a 1080 by 1920 screen with insets of 80 at the top and 40 at the bottom, the result is {0,
// 40, 1080, 1800}. If the insets exceed the screen, the height stops at 0 and the bottom inset at
// the screen's height.
eng::SafeArea SdlPlatform::GetSafeArea() const {
    eng::Vec2i screen = ScreenSize();
    float h = std::max(0.f, float(screen.y - config_.safeInsetTop - config_.safeInsetBottom));
    return {0.f, float(std::min(config_.safeInsetBottom, screen.y)), float(screen.x), h};
}

void SdlPlatform::OpenUrl(const std::string& url) {
    // Lower case lets "HTTPS:" through. Without a colon, substr gives the whole text, so a bare
    // "http" would pass as a scheme; the test for a colon below refuses it.
    std::string scheme = Lower(url.substr(0, url.find(':')));
    if (url.find(':') == std::string::npos || (scheme != "http" && scheme != "https" && scheme != "mailto")) {
        eng::Log::Write("OpenUrl refused (not a web or mail address): " + url);
        return;
    }
    if (app_.Headless()) {
        eng::Log::Write("OpenUrl: " + url);
        return;
    }
    if (SDL_OpenURL(url.c_str()) != 0)
        eng::Log::Write("OpenUrl failed: " + url + " (" + SDL_GetError() + ")");
}

void SdlPlatform::Fail(const std::string& why) {
    eng::Log::Write("The game cannot go on: " + why);
    // The first failure is kept; later ones are only logged. The reason and the quit request are
    // set before the message box, which blocks until it is closed.
    if (failure_.empty()) failure_ = why;
    quitRequested_ = true;
    if (!app_.Headless())
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Tuppino cannot go on", why.c_str(), nullptr);
}

std::string SdlPlatform::LanguageName(const std::string& isoCode) {
    static const std::pair<const char*, const char*> kNames[] = {
        {"es", "Spanish"}, {"fr", "French"},  {"de", "German"},   {"it", "Italian"}, {"pt", "Portuguese"},
        {"ru", "Russian"}, {"zh", "Chinese"}, {"ja", "Japanese"}, {"ko", "Korean"},
    };
    // The whole code must match: "FR" gives "French", but "fr-CA", an empty code or an unlisted
    // one gives "English".
    std::string code = Lower(isoCode);
    for (auto& [iso, name] : kNames)
        if (code == iso) return name;
    return "English";
}

std::string SdlPlatform::DeviceLanguage() const {
    // SDL's own hint is an explicit choice; else the environment's messages locale, which SDL
    // reads only partly (LANG, not LC_ALL or LC_MESSAGES); else what SDL finds.
    const char* hint = SDL_GetHint(SDL_HINT_PREFERRED_LOCALES);
    // Left empty when the hint is set, so that the choice falls to SDL_GetPreferredLocales, which
    // honours the hint.
    std::string language = hint && *hint ? std::string() : EnvironmentLanguageCode();
    if (!language.empty()) return LanguageName(language);
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // Copied into the string before SDL_free releases the list along with its text. The first
        // entry is the most preferred.
        if (locales[0].language) language = locales[0].language;
        SDL_free(locales);
    }
    return LanguageName(language);
}

void SdlPlatform::SetClipboardText(const std::string& text) {
    if (!app_.Headless() && SDL_SetClipboardText(text.c_str()) != 0)
        eng::Log::Write(std::string("Clipboard could not be set: ") + SDL_GetError());
}

std::string SdlPlatform::DataFolder() const {
    // A configured folder is used exactly as given, with no subfolder added.
    return Ensure(config_.dataFolder.empty() ? XdgSub("XDG_DATA_HOME", ".local/share") : config_.dataFolder);
}

std::string SdlPlatform::TemporaryFolder() const {
    // A per-user folder rather than a fixed name in the shared /tmp, which another user could take.
    if (!config_.temporaryFolder.empty()) return Ensure(config_.temporaryFolder);
    // A configured data folder takes the temporary files too, keeping them out of the user's cache
    // folder.
    if (!config_.dataFolder.empty()) return Ensure(config_.dataFolder + "/tmp");
    return Ensure(XdgSub("XDG_CACHE_HOME", ".cache"));
}

}  // namespace plat
