/*
 * Turns a short name such as "twitter" into an address and has the platform open it. UrlClick sets
 * the matching liked flag, then goes through OpenSocial, which has an app key and a web key to
 * choose from, or straight to Open. Addresses come from the remote configuration, with kDefaults
 * behind them. Bind has to supply the platform before anything can open.
 */
#include "social/SocialManager.h"

#include <map>

#include "engine/Log.h"
#include "engine/Platform.h"
#include "persistence/GeneralStats.h"
#include "remoteconfig/ServerConfigs.h"

namespace {

eng::Platform* platform = nullptr;
bool loaded = false;

// The studio's addresses, used until the remote configuration says otherwise.
const std::pair<const char*, const char*> kDefaults[] = {
    {"facebookApp", "fb://page/104729856123456"},
    {"facebookWeb", "https://www.facebook.com/tuppinogame"},
    {"twitterApp", "twitter:///user?screen_name=tuppinogame"},
    {"twitterWeb", "https://twitter.com/tuppinogame"},
    {"instagramApp", "https://www.instagram.com/_u/tuppinogame"},
    {"instagramWeb", "https://www.instagram.com/tuppinogame"},
    {"brivoWeb", "https://tuppino.org"},
    {"gameUrl", "https://play.google.com/store/apps/details?id=org.tuppino.Tuppino"},
    {"youtubeWeb", "https://www.youtube.com/@tuppinogame"},
    {"downloadWeb", "https://tuppino.org/download"}};

// Built at first use. The map does not own the variables, and an entry may hold null, which Url
// handles.
std::map<std::string, ServerString*>& Urls() {
    static std::map<std::string, ServerString*> urls;
    return urls;
}

// Writes only on the first change to true, so repeated clicks leave the saved value alone.
void Mark(const std::unique_ptr<PrefBool>& flag) {
    if (flag && !flag->content()) flag->SetValue(true, false);
}

}  // namespace

void SocialManager::Bind(eng::Platform* p) {
    platform = p;
}

// loaded and the map are cleared together. If loaded stayed true, LoadAllUrls would return at once
// and Url would find an empty map.
void SocialManager::Reset() {
    platform = nullptr;
    loaded = false;
    leftApp = false;
    opened.clear();
    Urls().clear();
}

void SocialManager::LoadAllUrls() {
    if (loaded) return;
    loaded = true;
    for (auto [key, fallback] : kDefaults)
        Urls()[key] = ServerConfigs::GetVar(key, fallback, ProviderType::Any);
}

// An unknown key gives an empty string. A known key gives the variable's current content, read at
// each call so that a later configuration counts, or its built-in default if the variable is null.
std::string SocialManager::Url(const std::string& key) {
    LoadAllUrls();
    auto it = Urls().find(key);
    if (it == Urls().end()) return {};
    if (it->second) return it->second->content();
    for (auto [k, fallback] : kDefaults)
        if (key == k) return fallback;
    return {};
}

// The flag is set before the address opens, so it records the click and not whether a page
// appeared. "web" has no flag, and an unknown name is only logged.
void SocialManager::UrlClick(const std::string& socialApp) {
    LoadAllUrls();
    if (socialApp == "twitter") {
        Mark(GeneralStats::wasTwitterLiked);
        OpenSocial("twitterApp", "twitterWeb");
    } else if (socialApp == "facebook") {
        Mark(GeneralStats::wasFacebookLiked);
        OpenSocial("facebookApp", "facebookWeb");
    } else if (socialApp == "instagram") {
        Mark(GeneralStats::wasInstagramLiked);
        OpenSocial("instagramApp", "instagramWeb");
    } else if (socialApp == "youtube") {
        Mark(GeneralStats::wasYoutubeLiked);
        // There is no separate app address, so both keys name the web page.
        OpenSocial("youtubeWeb", "youtubeWeb");
    } else if (socialApp == "web") {
        Open(Url("brivoWeb"));
    } else if (socialApp == "rate") {
        Mark(GeneralStats::wasRateMade);
        Open(Url("gameUrl"));
    } else {
        eng::Log::Write("No such social app found: " + socialApp);
    }
}

void SocialManager::Open(const std::string& address) {
    if (!platform) {
        eng::Log::Write("[SOCIAL] no platform to open " + address);
        return;
    }
    // Recorded only when a platform is there to receive it, so opened lists the addresses handed
    // on, in order.
    opened.push_back(address);
    platform->OpenUrl(address);
}
