/*
 * Reads the sound data into definitions, checks their event names and brings older definitions to
 * the list form. Read works on one sound at a time: it resolves the clips, fills the fields, and
 * checks an upgraded copy against the declared events. The stored definition keeps the version it
 * was read with, and TazzoAudio::LoadData upgrades it before subscribing. OnEnable runs last,
 * because it copies the finished trigger list.
 */
#include "audio/TazzoAudioData.h"

#include <algorithm>

#include "engine/DataReader.h"
#include "engine/Log.h"

void TazzoAudioSound::Upgrade() {
    if (version != 0) return;
    // Replaces the whole list. The old form has no fade length, so it becomes 1 second: trigger
    // "cream" with fadein gives one entry, "cream" fading in over 1 second.
    triggers = {TazzoAudioSoundTrigger{trigger, fadein, 1}};
    triggerCancels.clear();
    if (cancel) triggerCancels.push_back({triggerCancel, fadeout, 1});
    version = 1;
}

// The pointers refer into triggers, so they are valid only while the definition lives and that
// list is unchanged. An empty list gives no start events.
std::vector<const TazzoAudioSoundTrigger*> TazzoAudioSound::ActiveTriggers() const {
    std::vector<const TazzoAudioSoundTrigger*> out;
    for (const auto& t : triggers) {
        out.push_back(&t);
        if (!extraTriggers) break;
    }
    return out;
}

void TazzoAudioData::OnEnable() {
    // Starts from a new list, so repeated calls do not pile up names: triggers "a" and "b" give
    // "none", "a", "b".
    triggerOptions = {noneTrigger};
    triggerOptions.insert(triggerOptions.end(), triggers.begin(), triggers.end());
    triggerOptionsList = triggerOptions;
}

namespace {

std::vector<TazzoAudioSoundTrigger> ReadTriggers(const eng::DataNode& d, const std::string& key,
                                                 std::vector<TazzoAudioSoundTrigger> fallback) {
    // A missing key keeps the fallback, while a key with an empty list gives no events at all.
    if (!d.Has(key)) return fallback;
    std::vector<TazzoAudioSoundTrigger> out;
    for (const eng::DataNode& t : d.Children(key))
        out.push_back({t.String("trigger"), t.Bool("fade", false), t.Float("fadeTime", 1)});
    return out;
}

// Every event name a definition listens to or sends must be declared (or be "none").
void CheckDeclared(const eng::DataNode& d, const TazzoAudioSound& s,
                   const std::vector<std::string>& declared) {
    auto check = [&](const std::string& key, const std::string& name) {
        if (name != TazzoAudioData::noneTrigger &&
            std::find(declared.begin(), declared.end(), name) == declared.end())
            d.Fail(key, "the event \"" + name + "\" is not in the declared triggers");
    };
    // Checks the whole list, including events that ActiveTriggers leaves out while extraTriggers
    // is false.
    for (const auto& t : s.triggers) check("triggers", t.trigger);
    // Cancel and end events are checked only when their flag is on, since they are not used
    // otherwise.
    if (s.cancel)
        for (const auto& t : s.triggerCancels) check("triggerCancels", t.trigger);
    if (s.hasTriggerEnd) check("endedTrig", s.endedTrig);
}

}  // namespace

std::shared_ptr<TazzoAudioData> TazzoAudioData::Read(
    const eng::DataNode& file, const std::function<eng::AudioClipId(const std::string&)>& clipNamed) {
    auto data = std::make_shared<TazzoAudioData>();
    // Without this key no names are declared, and only "none" passes the check below.
    data->triggers = file.Has("triggers") ? file.StringList("triggers") : std::vector<std::string>{};
    // A clip that cannot be used costs only its own sound, so that the others still play.
    auto clip = [&](const eng::DataNode& d, const std::string& key, const std::string& name) {
        eng::AudioClipId id = clipNamed(name);
        if (!id)
            eng::Log::Once(
                "tazzo-clip:" + name,
                "[TAZZOAUDIO] " + d.Where(key) + ": no usable sound named \"" + name + "\"; it is left out");
        return id;
    };
    int index = 0;
    for (const eng::DataNode& raw : file.Children("sounds")) {
        // The index advances for skipped sounds too, so messages give the position in the file.
        const eng::DataNode d = raw.At("sounds[" + std::to_string(index++) + "]");
        auto s = std::make_shared<TazzoAudioSound>();
        // A definition without a "clip" key is kept with clip 0; one whose named clip fails is
        // skipped. A skipped sound takes no place in data->sounds, so positions there count only
        // the definitions kept.
        if (d.Has("clip") && !(s->clip = clip(d, "clip", d.String("clip")))) continue;
        // Here and below, a missing key keeps the default that the struct already holds.
        s->namet = d.String("namet", s->namet);
        s->trigger = d.String("trigger", s->trigger);
        s->loop = d.Bool("loop", s->loop);
        s->music = d.Bool("music", s->music);
        s->volumeAuto = d.Bool("volumeAuto", s->volumeAuto);
        s->volume = d.Float("volume", s->volume);
        s->delay = d.Float("delay", s->delay);
        s->useDelay = d.Bool("useDelay", s->useDelay);
        s->pitchAuto = d.Bool("pitchAuto", s->pitchAuto);
        s->pitchRandom = d.Bool("pitchRandom", s->pitchRandom);
        s->pitch = d.Float("pitch", s->pitch);
        s->pitch2 = d.Float("pitch2", s->pitch2);
        s->panAuto = d.Bool("panAuto", s->panAuto);
        s->pan = d.Float("pan", s->pan);
        s->fadein = d.Bool("fadein", s->fadein);
        s->fadeout = d.Bool("fadeout", s->fadeout);
        s->cancel = d.Bool("cancel", s->cancel);
        s->extraTriggers = d.Bool("extraTriggers", s->extraTriggers);
        s->hasTriggerEnd = d.Bool("hasTriggerEnd", s->hasTriggerEnd);
        s->triggerCancel = d.String("triggerCancel", s->triggerCancel);
        s->endedTrig = d.String("endedTrig", s->endedTrig);
        s->version = d.Int("version", s->version);
        s->triggers = ReadTriggers(d, "triggers", s->triggers);
        s->triggerCancels = ReadTriggers(d, "triggerCancels", s->triggerCancels);
        s->manage = d.Bool("manage", s->manage);
        s->hide = d.Bool("hide", s->hide);
        s->variationsEnabled = d.Bool("variationsEnabled", s->variationsEnabled);
        // An unusable variation is dropped on its own, and the sound keeps the rest.
        for (const std::string& name :
             d.Has("variations") ? d.StringList("variations") : std::vector<std::string>{})
            if (eng::AudioClipId id = clip(d, "variations", name)) s->variations.push_back(id);
        // Upgrading a copy puts the old trigger and triggerCancel names into the lists, so one
        // check covers both versions.
        TazzoAudioSound upgraded = *s;
        upgraded.Upgrade();
        CheckDeclared(d, upgraded, data->triggers);
        data->sounds.push_back(std::move(s));
    }
    data->OnEnable();
    return data;
}
