#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "persistence/PrefBool.h"
#include "persistence/PrefString.h"

// The studio's service client: the identifiers under which this install is known to the
// studio, whether the cloud side is in error, whether the remote configuration may use its
// Firebase provider, and the check for the studio's other games. Offline by construction:
// no request is ever made, the error flag stays set and the check ends at once.
class Vantor {
  public:
    // The game's product key at the studio's services.
    static constexpr const char* game = "tuppino";

    // Not part of the save registry; stored under their keys.
    static inline std::unique_ptr<PrefString> id;              // "vantor_firebase_id"
    static inline std::unique_ptr<PrefString> gc_id;           // "vantor_last_gc_id"
    static inline std::unique_ptr<PrefBool> registeredDevice;  // "vantor_registeredDevice"
    // UTC seconds of the last Initialize.
    static inline int64_t startTime = 0;
    static inline bool isOnError = true;
    // Listeners for the end of a service request, with its success; no request runs here.
    static inline std::vector<std::function<void(bool)>> actionEnd;

    // What the options show about the cloud side.
    enum class CloudState { NoInternet, Error, NoGameCenter, AllOk };

    // Creates the three values, each read at once, and records the start time. Called again
    // by the game controller: every call makes fresh values over the same stored names.
    static void Initialize();
    // The remote configuration's Firebase provider needs it; never available here.
    static bool firebaseDeps() { return false; }
    // Runs `endAction` at once (no server is asked which sister games are installed).
    static void CheckUnlocks(const std::function<void()>& endAction);
    // No network first, then the error flag, then a usable games-service id (4 characters
    // or more) stored by the service.
    static CloudState GetCloudState(bool internetReachable);

    static void Reset();
};
