#include "social/Options.h"

#include "audio/TazzoAudio.h"
#include "localization/Localization.h"
#include "persistence/SaveCentral.h"

namespace {

using MergeType = Pref::MergeType;

template <class T>
std::unique_ptr<T> Registered(std::unique_ptr<T> pref) {
    SaveCentral::AddPref(*pref);
    return pref;
}

std::unique_ptr<PrefBool> Switch(const char* key) {
    return Registered(std::make_unique<PrefBool>(key, MergeType::Local, true, true));
}

}  // namespace

void Options::Initialize() {
    sfx = Switch("options_sfx");
    music = Switch("options_music");
    connected = Switch("options_connected");
    notificationsEnabled = Switch("options_notifications");
    language = Registered(
        std::make_unique<PrefInt>("options_language", MergeType::Local, Localization::GetLang(), true));
    Localization::SetLanguageSource([] {
        const int32_t stored = language->content();
        return stored == -1 ? Localization::GetLang() : stored;
    });
    RefreshOptionsStatic();
}

void Options::RefreshOptionsStatic() {
    TazzoAudio::sfxVolume = sfx->content() ? 1.f : 0.f;
}

void Options::Reset() {
    sfx.reset();
    music.reset();
    connected.reset();
    notificationsEnabled.reset();
    language.reset();
    Localization::SetLanguageSource(nullptr);
}
