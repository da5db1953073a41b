/*
 * Routes named events to sound definitions and keeps track of what they are playing. An event is
 * looked up in subscription, and each listening entry starts, replays or cancels its own objects;
 * Update then steps those objects every frame. An object that finishes joins freeInstances at once
 * but may stay in its entry's list for a while, so the entry's update and TakeInstance both remove
 * such leftovers. Awake loads the data, and until that has worked no event finds a listener.
 */
#include "audio/TazzoAudio.h"

#include <algorithm>

#include "audio/SoundAssets.h"
#include "audio/TazzoAudioInstance.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/DataReader.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/StateReport.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace {
constexpr const char* kDataAsset = "TazzoAudio/data.json";
// Scene controls name a sound by its display name.
const char* const kHandlers[] = {"TazzoAudio.Pause", "TazzoAudio.Resume", "TazzoAudio.DestroyAllSounds",
                                 "TazzoAudio.PlaySound", "TazzoAudio.CancelSound"};
}  // namespace

// ---- entries

std::vector<std::string> TazzoAudio::TazzoAudioSoundEntry::ListenedNames() const {
    std::vector<std::string> names;
    // Each name is kept once. An event that both starts and cancels a sound would otherwise
    // subscribe the entry twice and be handled twice.
    auto add = [&](const std::string& n) {
        if (std::find(names.begin(), names.end(), n) == names.end()) names.push_back(n);
    };
    for (const TazzoAudioSoundTrigger* t : template_->ActiveTriggers()) add(t->trigger);
    if (template_->cancel)
        for (const TazzoAudioSoundTrigger& t : template_->triggerCancels) add(t.trigger);
    return names;
}

void TazzoAudio::TazzoAudioSoundEntry::Subscribe(TazzoAudio& audio) {
    // The map holds raw pointers. They stay valid while sounds grows because each entry is owned
    // by its own unique_ptr.
    for (const std::string& n : ListenedNames()) audio.subscription[n].push_back(this);
}

void TazzoAudio::TazzoAudioSoundEntry::Unsubscribe(TazzoAudio& audio) {
    for (const std::string& n : ListenedNames()) {
        auto it = audio.subscription.find(n);
        if (it != audio.subscription.end()) std::erase(it->second, this);
    }
}

// An object counts as playing while its source is enabled, which includes one that is paused,
// waiting for its delay or fading out.
TazzoAudioInstance* TazzoAudio::TazzoAudioSoundEntry::FirstPlaying() const {
    for (TazzoAudioInstance* o : instances)
        if (o->Active()) return o;
    return nullptr;
}

void TazzoAudio::TazzoAudioSoundEntry::ReceiveEvent(TazzoAudio& audio, const std::string& trigger, float pan,
                                                    float volume, float pitch) {
    const TazzoAudioSound& s = *template_;
    const TazzoAudioInstance* first = FirstPlaying();
    // Must be worked out before StartSound, which raises the count. It is false only for a loop
    // that is already held by at least one start; a loop that is fading out has count 0 and counts
    // as fresh.
    const bool fresh = !s.loop || !first || first->semaphore == 0;
    const bool isCancel =
        s.cancel && std::any_of(s.triggerCancels.begin(), s.triggerCancels.end(),
                                [&](const TazzoAudioSoundTrigger& t) { return t.trigger == trigger; });
    const auto active = s.ActiveTriggers();
    const bool isStart = std::any_of(active.begin(), active.end(),
                                     [&](const TazzoAudioSoundTrigger* t) { return t->trigger == trigger; });
    if (isStart) {
        StartSound(audio, trigger, pan, volume, pitch);
        // When one event is both start and cancel, a fresh start must not be cancelled by the
        // event that made it. A held loop goes on to the cancel: its count goes from 1 to 2 and
        // back to 1, and it keeps playing.
        if (fresh) return;
    }
    if (!isCancel) return;
    // Walks backwards so that erasing an element does not shift the ones still to be visited.
    for (size_t i = instances.size(); i-- > 0;) {
        TazzoAudioInstance* o = instances[i];
        o->Cancel(trigger);
        if (!o->Active()) instances.erase(instances.begin() + long(i));
    }
}

// A one-shot cannot be reached after it starts, so a sound that fades, loops, can be cancelled,
// reports its end, waits or changes pitch needs an object. With pitchAuto the event decides: pitch
// 1 can stay a one-shot, pitch 1.2 cannot.
bool TazzoAudio::TazzoAudioSoundEntry::NeedsOwnObject(float pitch) const {
    const TazzoAudioSound& s = *template_;
    auto fades = [](const TazzoAudioSoundTrigger& t) { return t.fade && t.fadeTime > 0; };
    if (s.cancel && std::any_of(s.triggerCancels.begin(), s.triggerCancels.end(), fades)) return true;
    for (const TazzoAudioSoundTrigger* t : s.ActiveTriggers())
        if (fades(*t)) return true;
    if (s.loop || s.cancel || s.hasTriggerEnd || (s.useDelay && s.delay > 0)) return true;
    if (s.pitchAuto) return pitch != 1;
    return s.pitch != 1 || (s.pitchRandom && s.pitch2 != 1);
}

void TazzoAudio::TazzoAudioSoundEntry::StartSound(TazzoAudio& audio, const std::string& trigger, float pan,
                                                  float volume, float pitch) {
    const TazzoAudioSound& s = *template_;
    if (!NeedsOwnObject(pitch)) {
        audio.source->panStereo = s.panAuto ? pan : s.pan;
        audio.source->PlayOneShot(audio.ChooseClip(s), SoundVolume(s, volume));
        return;
    }
    if (s.loop)
        if (TazzoAudioInstance* first = FirstPlaying()) {
            // A second start of a loop adds to the count of the object already playing instead of
            // layering a copy. This also revives a loop that is fading out.
            first->Replay(trigger);
            return;
        }
    TazzoAudioInstance& o = audio.TakeInstance();
    o.SetUp(audio, template_, trigger, pan, volume, pitch);
    // TakeInstance has removed a reused object from every entry's list, so it is listed only once
    // here.
    instances.push_back(&o);
}

void TazzoAudio::TazzoAudioSoundEntry::Update(float dt) {
    // A natural end sends an event, which may start sounds and take pooled objects from
    // any entry's list, this one's included: walk a copy, step only objects still listed.
    const std::vector<TazzoAudioInstance*> walk = instances;
    for (size_t i = walk.size(); i-- > 0;) {
        TazzoAudioInstance* o = walk[i];
        if (std::find(instances.begin(), instances.end(), o) == instances.end()) continue;
        if (!o->Active()) {
            // Return only disables the source and pools the object; the list entry is dropped here
            // on a later update.
            std::erase(instances, o);
            continue;
        }
        o->Step(dt);
    }
}

// ---- the component

void TazzoAudio::WEvent(const std::string& trigger, float pan, float volume, float pitch) {
    // Emitted before the instance check, so listeners also hear events sent while no component
    // exists.
    sent.Emit(trigger);
    if (instance) instance->ReceiveEvent(trigger, pan, volume, pitch);
}

void TazzoAudio::ReceiveEvent(const std::string& trigger, float pan, float volume, float pitch) {
    auto it = subscription.find(trigger);
    // LoadData adds a key for every declared name, so a declared event without listeners passes
    // silently and only an unknown one is logged.
    if (it == subscription.end()) {
        eng::Log::Write("[TAZZOAUDIO] Unrecognized trigger: " + trigger);
        return;
    }
    for (TazzoAudioSoundEntry* e : it->second) e->ReceiveEvent(*this, trigger, pan, volume, pitch);
}

void TazzoAudio::Reload() {
    // Reading and parsing finish before LoadData changes anything, so a DataError leaves the
    // current sounds in place.
    const nlohmann::json file = SoundAssets::ReadData(kDataAsset);
    LoadData(TazzoAudioData::Read(eng::DataNode(file, kDataAsset, ""), SoundAssets::Clip));
}

void TazzoAudio::LoadData(std::shared_ptr<TazzoAudioData> newData) {
    data = std::move(newData);
    // Existing keys keep their subscribers, and "none" is always known.
    subscription.try_emplace(TazzoAudioData::noneTrigger);
    for (const std::string& t : data->triggers) subscription.try_emplace(t);

    std::vector<TazzoAudioSoundEntry*> stale;
    for (auto& e : sounds) stale.push_back(e.get());
    for (const std::shared_ptr<TazzoAudioSound>& def : data->sounds) {
        if (def->version != TazzoAudioData::version) def->Upgrade();
        bool found = false;
        for (size_t i = stale.size(); i-- > 0;) {
            // Entries are matched by definition object, not by name. Reload builds new definition
            // objects, so after it the former entries all stay in stale and are dropped.
            if (stale[i]->template_ != def) continue;
            // Has to come before template_ is replaced, because the names to remove are taken from
            // the current definition.
            stale[i]->Unsubscribe(*this);
            stale[i]->template_ = def;
            stale[i]->Subscribe(*this);
            stale.erase(stale.begin() + long(i));
            found = true;
        }
        if (found) continue;
        auto entry = std::make_unique<TazzoAudioSoundEntry>();
        entry->template_ = def;
        entry->Subscribe(*this);
        sounds.push_back(std::move(entry));
    }
    for (TazzoAudioSoundEntry* e : stale) {
        e->Unsubscribe(*this);
        // Nothing updates a dropped entry's objects again, so none of them may keep playing.
        for (TazzoAudioInstance* o : e->instances) {
            o->Cancel(TazzoAudioData::noneTrigger);
            // Cancel may only lower the count or begin a fade, so Return ends the object in any
            // case. If Cancel already returned it, this does nothing and the object is not pooled
            // twice.
            o->Return();
        }
        // The entry is freed just below, and ResumePausedEntry would otherwise follow a dangling
        // pointer.
        if (pausedEntry_ == e) pausedEntry_ = nullptr;
        std::erase_if(sounds, [e](const auto& s) { return s.get() == e; });
    }
}

// Reaches only objects in the entries' lists; one-shots on the component's own source are not
// among them.
void TazzoAudio::Pause() {
    for (auto& e : sounds)
        for (TazzoAudioInstance* o : e->instances)
            if (o->Active()) o->Pause();
}

void TazzoAudio::Resume() {
    for (auto& e : sounds)
        for (TazzoAudioInstance* o : e->instances)
            if (o->Active()) o->Resume();
}

void TazzoAudio::DestroyAllSounds() {
    for (auto& e : sounds) {
        if (e->template_->music) continue;
        for (size_t i = e->instances.size(); i-- > 0;) {
            TazzoAudioInstance* o = e->instances[i];
            // The sound stops at once unless its cancel list has a fading "none" event. One still
            // fading stays listed so that Update can finish the fade.
            o->Cancel(TazzoAudioData::noneTrigger);
            if (!o->Active()) e->instances.erase(e->instances.begin() + long(i));
        }
    }
}

TazzoAudio::TazzoAudioSoundEntry* TazzoAudio::EntryOf(const TazzoAudioSound& sound) const {
    for (auto& e : sounds)
        if (e->template_.get() == &sound) return e.get();
    return nullptr;
}

void TazzoAudio::PlaySound(const TazzoAudioSound& sound) {
    TazzoAudioSoundEntry* e = EntryOf(sound);
    if (e && !sound.triggers.empty()) e->ReceiveEvent(*this, sound.triggers.front().trigger, 0, 1, 1);
}

void TazzoAudio::CancelSound(const TazzoAudioSound& sound) {
    TazzoAudioSoundEntry* e = EntryOf(sound);
    if (e && sound.cancel && !sound.triggerCancels.empty())
        e->ReceiveEvent(*this, sound.triggerCancels.front().trigger, 0, 1, 1);
}

void TazzoAudio::PauseSecondSound() {
    // The entry is remembered so that resuming reaches the same sound. With fewer than two
    // definitions it becomes null and both calls do nothing.
    pausedEntry_ = data && data->sounds.size() > 1 ? EntryOf(*data->sounds[1]) : nullptr;
    if (!pausedEntry_) return;
    if (TazzoAudioInstance* o = pausedEntry_->FirstPlaying()) o->Pause();
}

void TazzoAudio::ResumePausedEntry() {
    if (!pausedEntry_) return;
    if (TazzoAudioInstance* o = pausedEntry_->FirstPlaying()) o->Resume();
}

float TazzoAudio::SoundVolume(const TazzoAudioSound& sound, float eventVolume) {
    // For example, event volume 0.5, sound volume 0.8 and sfxVolume 0.5 give 0.2; with volumeAuto
    // the 0.8 is ignored and the result is 0.25.
    const float v = sound.volumeAuto ? eventVolume : eventVolume * sound.volume;
    return v * (sound.music ? musicVolume : sfxVolume);
}

float TazzoAudio::RandomPitch(const TazzoAudioSound& sound) {
    eng::Random* random = GetWorld().services().random;
    // Without a random service the pitch is the first end of the range.
    return random ? random->Range(sound.pitch, sound.pitch2) : sound.pitch;
}

eng::AudioClipId TazzoAudio::ChooseClip(const TazzoAudioSound& sound) {
    if (!sound.variationsEnabled) return sound.clip;
    eng::Random* random = GetWorld().services().random;
    const int n = int(sound.variations.size());
    // With two variations the pick is 0, 1 or 2, and 2 stands for the main clip. Without a random
    // service the main clip is taken.
    const int pick = random ? random->Range(0, n + 1) : n;
    return pick == n ? sound.clip : sound.variations[size_t(pick)];
}

TazzoAudioInstance& TazzoAudio::TakeInstance() {
    if (!freeInstances.empty()) {
        TazzoAudioInstance* o = freeInstances.front();
        freeInstances.pop_front();
        // The object may still be listed by the entry that played it last. Left there, it would be
        // stepped and cancelled by two entries.
        for (auto& e : sounds) std::erase(e->instances, o);
        return *o;
    }
    eng::Node& node = GetWorld().CreateNode("TazzoSound", &GetNode());
    auto& o = node.Add<TazzoAudioInstance>();
    o.source = &node.Add<eng::AudioSource>();
    return o;
}

void TazzoAudio::Reset() {
    sfxVolume = musicVolume = 1;
}

void TazzoAudio::Awake() {
    instance = this;
    source = Get<eng::AudioSource>();
    if (!source) source = &GetNode().Add<eng::AudioSource>();
    sounds.clear();
    subscription.clear();
    freeInstances.clear();
    try {
        Reload();
    } catch (const eng::DataError& e) {
        // The component stays alive without sounds: subscription is empty, so events are logged as
        // unrecognized until a later Reload succeeds.
        eng::Log::Write(std::string("[TAZZOAUDIO] ") + e.what());
    }

    // If several definitions share a display name, the first in data order is used.
    auto byName = [this](const std::string& namet) -> const TazzoAudioSound* {
        if (data)
            for (auto& s : data->sounds)
                if (s->namet == namet) return s.get();
        return nullptr;
    };
    // The indexes follow the order of kHandlers, so reordering that array would bind names to the
    // wrong actions.
    eng::Handlers::Register(kHandlers[0], [this](const std::string&) { Pause(); });
    eng::Handlers::Register(kHandlers[1], [this](const std::string&) { Resume(); });
    eng::Handlers::Register(kHandlers[2], [this](const std::string&) { DestroyAllSounds(); });
    eng::Handlers::Register(kHandlers[3], [this, byName](const std::string& n) {
        if (const TazzoAudioSound* s = byName(n)) PlaySound(*s);
    });
    eng::Handlers::Register(kHandlers[4], [this, byName](const std::string& n) {
        if (const TazzoAudioSound* s = byName(n)) CancelSound(*s);
    });
    eng::StateReport::Register("audio", [this] {
        // Reports each sound's first playing object with its start count, which is 0 during a
        // fade-out. One-shots do not appear.
        nlohmann::json playing = nlohmann::json::object();
        for (auto& e : sounds)
            if (const TazzoAudioInstance* o = e->FirstPlaying()) playing[e->template_->namet] = o->semaphore;
        return nlohmann::json{{"musicVolume", musicVolume}, {"sfxVolume", sfxVolume}, {"playing", playing}};
    });
}

void TazzoAudio::Update() {
    const float dt = GetTime().unscaledDeltaTime;
    for (auto& e : sounds) e->Update(dt);
}

void TazzoAudio::OnDestroy() {
    // If a newer component has taken over, the handlers and the report under these names are its
    // own and must stay.
    if (instance != this) return;
    instance = nullptr;
    for (const char* h : kHandlers) eng::Handlers::Unregister(h);
    eng::StateReport::Unregister("audio");
}
