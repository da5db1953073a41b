#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Component.h"
#include "engine/Signal.h"
#include "persistence/PrefBool.h"
#include "persistence/PrefInt.h"
#include "round/RoundComfort.h"

namespace eng {
template <class C>
class FieldTable;
class Node;
class World;
}  // namespace eng
class OptionsPanel;

// The player's settings as the rest of the game reads them (static, Local, registered with
// the save in this order), and the options popup that changes them (this component, one
// scene instance).
class Options : public eng::Component {
  public:
    static eng::FieldTable<Options> Fields();  // the scene fields
    static inline Options* instance = nullptr;

    static inline std::unique_ptr<PrefBool> sfx;                   // "options_sfx", default on
    static inline std::unique_ptr<PrefBool> music;                 // "options_music", default on
    static inline std::unique_ptr<PrefBool> connected;             // "options_connected", default on
    static inline std::unique_ptr<PrefBool> notificationsEnabled;  // "options_notifications", default on
    // "options_language"; default the device language. -1 (never written by the game) also
    // means the device language.
    static inline std::unique_ptr<PrefInt> language;
    static inline bool onVersion = false;  // the version text was tapped

    // Every text is in the new language; what the game draws itself redraws.
    static inline eng::Signal<> languageChanged{"options.languageChanged"};

    // Set in the scene data.
    eng::Node* popup = nullptr;  // what shows and hides
    eng::Node* SupportBtn = nullptr;
    OptionsPanel* board = nullptr;
    std::string text;  // the support contact the publisher gave

    // Comfort settings, all off by default so that the game plays as designed until the
    // player chooses otherwise. Registered with the save after the five above.
    static inline std::unique_ptr<PrefBool> relaxedPace;    // "options_relaxed_pace"
    static inline std::unique_ptr<PrefBool> reducedMotion;  // "options_reduced_motion"
    static inline std::unique_ptr<PrefBool> leftHanded;     // "options_left_handed"
    static inline std::unique_ptr<PrefBool> largeGlyphs;    // "options_large_glyphs"
    static inline std::unique_ptr<PrefInt> textSize;        // "options_text_size": 0 normal, 1 large
    static constexpr float kLargeTextScale = 1.25f;

    // The world whose motion and text size the comfort settings set.
    static void Bind(eng::World& world);
    // Once, from the save's start-up: creates and registers the values, hands the stored
    // language to the localization, and applies them (RefreshOptionsStatic).
    static void Initialize();
    // Applies the stored values again (after a save merge and every option change): the
    // sound system's effects volume from "options_sfx" (1 or 0), the world's reduced motion
    // and text scale.
    static void RefreshOptionsStatic();
    // The comfort settings the round asks for.
    static RoundComfort Comfort();

    static void Reset();

    void Awake() override;
    void OnDestroy() override;

    // Opens the popup and asks the publisher for the support contact.
    void Show();
    bool Shown() const;
    void Close();
    void RefreshOptions();
    void ToggleSFXVolume();
    void ToggleMusicVolume();
    void ToggleNotifications();
    void ToggleGPALog();
    void NextLanguage();
    void PreviousLanguage();
    // Stores the language and rewrites every live text, the quests' and the main screen's.
    void SetLanguage(int32_t index);
    void ClickVersion();
    void ClickPrivacyPolicy();
    void ClickSupport();
    static void OpenMoreGamesURL();
    static void ShowRankings();
    // "Version 1.2.3 - Android"; "VERSION ..." once the version text was tapped.
    static std::string ApplicationVersion();
    // The games service's name as the options show it.
    static std::string Gcen();
    // The device's id at the studio and the games-service ids, for support requests.
    static std::string ControlString();
    // The language in use: the stored one, or the device's while none is stored.
    static int32_t LanguageInUse();

  private:
    nlohmann::json Report() const;  // the harness's "options" section
};
