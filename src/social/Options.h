#pragma once
#include <memory>

#include "engine/Component.h"
#include "persistence/PrefBool.h"
#include "persistence/PrefInt.h"
#include "round/RoundComfort.h"

namespace eng {
class World;
}

// The player's settings as the rest of the game reads them: static, Local, registered with
// the save in this order. The options popup is this component; its board comes later.
class Options : public eng::Component {
  public:
    static inline std::unique_ptr<PrefBool> sfx;                   // "options_sfx", default on
    static inline std::unique_ptr<PrefBool> music;                 // "options_music", default on
    static inline std::unique_ptr<PrefBool> connected;             // "options_connected", default on
    static inline std::unique_ptr<PrefBool> notificationsEnabled;  // "options_notifications", default on
    // "options_language"; default the device language. -1 (never written by the game) also
    // means the device language.
    static inline std::unique_ptr<PrefInt> language;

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
};
