#include "social/Options.h"

#include "audio/TazzoAudio.h"
#include "engine/Scheduler.h"
#include "engine/StateReport.h"
#include "engine/World.h"
#include "localization/Localization.h"
#include "persistence/SaveCentral.h"
#include "social/ComfortPage.h"

namespace {

using MergeType = Pref::MergeType;

template <class T>
std::unique_ptr<T> Registered(std::unique_ptr<T> pref) {
    SaveCentral::AddPref(*pref);
    return pref;
}

std::unique_ptr<PrefBool> Switch(const char* key, bool on = true) {
    return Registered(std::make_unique<PrefBool>(key, MergeType::Local, on, true));
}

eng::World* boundWorld = nullptr;

bool On(const std::unique_ptr<PrefBool>& pref) {
    return pref && pref->content();
}

}  // namespace

void Options::Initialize() {
    sfx = Switch("options_sfx");
    music = Switch("options_music");
    connected = Switch("options_connected");
    notificationsEnabled = Switch("options_notifications");
    language = Registered(
        std::make_unique<PrefInt>("options_language", MergeType::Local, Localization::GetLang(), true));
    relaxedPace = Switch("options_relaxed_pace", false);
    reducedMotion = Switch("options_reduced_motion", false);
    leftHanded = Switch("options_left_handed", false);
    largeGlyphs = Switch("options_large_glyphs", false);
    textSize = Registered(std::make_unique<PrefInt>("options_text_size", MergeType::Local, 0, true));
    Localization::SetLanguageSource([] {
        const int32_t stored = language->content();
        return stored == -1 ? Localization::GetLang() : stored;
    });
    RefreshOptionsStatic();
}

void Options::Bind(eng::World& world) {
    boundWorld = &world;
    // What the comfort settings hold and what the world does with them.
    eng::StateReport::Register("comfort", [] {
        nlohmann::json j;
        j["relaxedPace"] = On(relaxedPace);
        j["reducedMotion"] = On(reducedMotion);
        j["leftHanded"] = On(leftHanded);
        j["largeGlyphs"] = On(largeGlyphs);
        j["textSize"] = textSize ? textSize->content() : 0;
        j["pageOpen"] = ComfortPage::instance != nullptr;
        if (boundWorld) {
            j["worldReducedMotion"] = boundWorld->ReducedMotion();
            j["textScale"] = boundWorld->TextScale();
            j["longestTween"] = boundWorld->scheduler().LongestTween();
        }
        return j;
    });
}

void Options::RefreshOptionsStatic() {
    TazzoAudio::sfxVolume = sfx->content() ? 1.f : 0.f;
    if (!boundWorld) return;
    boundWorld->SetReducedMotion(On(reducedMotion));
    boundWorld->SetTextScale(textSize && textSize->content() == 1 ? kLargeTextScale : 1.f);
}

RoundComfort Options::Comfort() {
    RoundComfort c;
    c.relaxedPace = On(relaxedPace);
    c.leftHanded = On(leftHanded);
    c.largeGlyphs = On(largeGlyphs);
    return c;
}

void Options::Reset() {
    sfx.reset();
    music.reset();
    connected.reset();
    notificationsEnabled.reset();
    language.reset();
    relaxedPace.reset();
    reducedMotion.reset();
    leftHanded.reset();
    largeGlyphs.reset();
    textSize.reset();
    boundWorld = nullptr;
    eng::StateReport::Unregister("comfort");
    Localization::SetLanguageSource(nullptr);
}
