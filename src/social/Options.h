#pragma once
#include <memory>

#include "engine/Component.h"
#include "persistence/PrefBool.h"
#include "persistence/PrefInt.h"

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

    // Once, from the save's start-up: creates and registers the five values, hands the
    // stored language to the localization, and sets the sound system's effects volume from
    // "options_sfx" (1 or 0).
    static void Initialize();
    // Sets the effects volume again (after a save merge and every option change).
    static void RefreshOptionsStatic();

    static void Reset();
};
