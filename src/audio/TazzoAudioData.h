#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioDevice.h"

namespace eng {
class DataNode;
}

// A start or cancel event of a sound: a start with `fade` fades the sound in over
// `fadeTime` seconds, a cancel with `fade` fades it out.
struct TazzoAudioSoundTrigger {
    std::string trigger = "none";
    bool fade = false;
    float fadeTime = 1;
};

// One sound definition of the sound data. Version 0 definitions keep their start and cancel
// events in `trigger`/`triggerCancel` with the `fadein`/`fadeout` flags; version 1 keeps them
// in the `triggers`/`triggerCancels` lists (Upgrade turns the one into the other).
struct TazzoAudioSound {
    eng::AudioClipId clip = 0;
    std::string namet = "New Sound";
    std::string trigger;
    bool loop = false;
    bool music = false;  // scaled by musicVolume, top playing priority
    bool volumeAuto = true;
    float volume = 1;
    float delay = 0;
    bool useDelay = false;
    bool pitchAuto = true;
    bool pitchRandom = true;
    float pitch = 1, pitch2 = 1;
    bool panAuto = true;
    float pan = 0;
    bool fadein = false, fadeout = false;
    bool cancel = false;
    bool extraTriggers = false;  // every entry of `triggers` starts the sound, not only the first
    bool hasTriggerEnd = false;
    std::string triggerCancel;
    std::string endedTrig = "none";
    int version = 0;
    std::vector<TazzoAudioSoundTrigger> triggers{TazzoAudioSoundTrigger{}};
    std::vector<TazzoAudioSoundTrigger> triggerCancels;
    bool manage = false, hide = false;
    bool variationsEnabled = false;
    std::vector<eng::AudioClipId> variations;

    // Brings a version 0 definition to version 1; other versions are left as they are.
    void Upgrade();
    // The start events that start the sound: the first of `triggers`, or all of them.
    std::vector<const TazzoAudioSoundTrigger*> ActiveTriggers() const;
};

// The sound data asset: the definitions and the declared event names.
struct TazzoAudioData {
    static constexpr int version = 1;
    static constexpr const char* noneTrigger = "none";

    std::vector<std::shared_ptr<TazzoAudioSound>> sounds;
    std::vector<std::string> triggers;
    std::vector<std::string> triggerOptions;  // "none" followed by `triggers`
    std::vector<std::string> triggerOptionsList;

    // Rebuilds the trigger options, as enabling the asset does.
    void OnEnable();

    // Reads the asset's JSON form (format: assets/TazzoAudio/README.md); clip names become
    // clips through `clipNamed`. Throws eng::DataError naming file, sound and key.
    static std::shared_ptr<TazzoAudioData> Read(
        const eng::DataNode& file, const std::function<eng::AudioClipId(const std::string&)>& clipNamed);
};
