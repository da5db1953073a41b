#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Signal.h"
#include "persistence/GeneralStats.h"
#include "persistence/OrderedPrefs.h"
#include "persistence/Pref.h"
#include "persistence/PrefNumber.h"

// The registry of the prefs that make up the player's save, in registration order: the two
// save counters, the options, then the statistics. Offers access by key, the bulk
// operations and the entry points a save-synchronisation component would use (none runs in
// this edition). Asking for an unregistered key or for the wrong type throws
// std::logic_error.
class SaveCentral {
  public:
    using SyncState = ::SyncState;

    static inline OrderedPrefs prefs;
    static inline bool initialized = false;
    static inline std::unique_ptr<PrefLong> saveCount;
    static inline std::unique_ptr<PrefLong> saveCountServer;
    // Raised after a merge with the server copy.
    static inline eng::Signal<SyncState> onMerge{"save.onMerge"};

    // The start-up steps that belong to other subsystems, run by Initialize in its order:
    // the options create and register their prefs; the cross-promotion service starts. A
    // save on its own (a test of the statistics) has neither.
    struct StartSteps {
        std::function<void()> options;
        GeneralStats::RemoteInt remoteInt;  // what the chefs' thresholds read
        std::function<void()> crossPromotion;
    };

    // Opening the save found it unusable and kept it aside, so a new save was started. The
    // store keeps the news until the main screen has shown it and calls RecoveredShown.
    struct RecoveredNotice {
        bool pending = false;
        std::string keptAs;
        std::string text;  // for the log and the harness
    };
    static RecoveredNotice recoveredNotice;
    // From the app, with where the old save was kept and why; logs the notice.
    static void NoteRecovered(const std::string& keptAs, const std::string& reason);
    // The player has closed the notice: the store forgets it.
    static void RecoveredShown();
    // Why progress cannot be saved now (the store keeps what failed and writes it later);
    // empty when everything is written.
    static std::string UnsavedReason();

    // Once, at start: needs the stores bound (Pref::Bind). A second call does nothing.
    static void Initialize(const StartSteps& steps = {});
    // The game's part of the start-up: the statistics create and register their prefs.
    static void GameInitialize(const GeneralStats::RemoteInt& remoteInt = {});
    static void AddPref(Pref& pref);

    static Pref& GetPref(const std::string& key);
    static int32_t GetInt(const std::string& key);
    static int32_t GetInt(const std::string& key, size_t index);
    static void SetInt(const std::string& key, int32_t value, bool deferred);
    static void SetInt(const std::string& key, size_t index, int32_t value, bool deferred);
    static float GetFloat(const std::string& key);
    static void SetFloat(const std::string& key, float value, bool deferred);
    static bool GetBool(const std::string& key);
    static bool GetBool(const std::string& key, size_t index);
    static void SetBool(const std::string& key, bool value, bool deferred);
    static void SetBool(const std::string& key, size_t index, bool value, bool deferred);
    static std::optional<std::string> GetString(const std::string& key);
    static void SetString(const std::string& key, const std::optional<std::string>& value, bool deferred);
    static bool HasKey(const std::string& key);

    // Writes the values held back by merges.
    static void Save();
    static std::string GetAllString();
    // Some registered pref is dirty and worth uploading (Server and Local values never are).
    static bool NeedsUpdate();
    // Every registered value name holds its default again; bases are left as they are.
    static void Clear();
    // After an upload: on success every flag is cleared and incremental values fold their
    // local part into the base; on failure nothing changes, so the next upload resends.
    static void EndedUpload(bool success);

    // Synchronisation contract. Collects the changed values (all of them with `force`) into
    // a flat object from path to value.
    static SaveValue UploadReq(bool force);
    // Merges every registered pref present in `serverCopy` (an object keyed by pref key),
    // saves, then raises onMerge. A value of the wrong type throws std::invalid_argument
    // before anything changes.
    static void Merge(const SaveValue& serverCopy, SyncState state, bool overrideLocal);
    // The server copy's save number has caught up with the local one; the incremental
    // merges of the wide prefs take the server's base only then.
    static bool ServerCopyIsCurrent();

    static void Reset();

  private:
    template <class T>
    static T& Get(const std::string& key);
};

inline SaveCentral::RecoveredNotice SaveCentral::recoveredNotice{};
