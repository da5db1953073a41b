#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace eng {
class SecureStore;
class PlainSettings;
}  // namespace eng

// A value as a server copy of the save holds it, and as an upload carries it: boolean,
// integer, float, string (or null for a null string), or an object from child key to value
// for arrays and groups.
using SaveValue = nlohmann::json;

// Which copy a merge treats as the newer one. SaveCentral names it SaveCentral::SyncState.
enum class SyncState : int32_t { Server = 0, Same = 1, Local = 2 };

// A persistent value ("pref"): a typed cell that knows its storage name, loads itself from
// the encrypted store on first use, writes itself back when it changes, keeps a dirty flag
// for uploads (in the plain settings, under key + "_mod") and reconciles with a server copy
// by its merge rule.
//
// Storage names: value = prefix + key; base of the incremental rules = prefix + "base_" +
// key; dirty marker = key + "_mod" (the prefix is deliberately not part of it, so equal
// keys in different groups share one marker).
class Pref {
  public:
    enum class MergeType : int32_t {
        Greater = 0,
        Incremental = 1,
        IncrementalBoth = 2,
        Local = 3,
        Lower = 4,
        SpecialUnlock = 5,
        Server = 6,
        UploadChanges = 7,
        BoatLower = 8,
        Tutorial = 9,
        PriorityServer = 10,
        AbosuleGreater = 11,
    };

    std::string key;
    std::string prefix;
    bool checkedKey = false;
    bool hasKey = false;
    bool modified = false;
    bool modifiedLoaded = false;
    bool loaded = false;
    MergeType merge = MergeType::Greater;
    bool deferred = false;

    virtual ~Pref() = default;
    Pref(const Pref&) = delete;
    Pref& operator=(const Pref&) = delete;

    // Writes what a merge held back (leaves: only when `deferred`); composites save every child.
    virtual void Save() {}
    // After a successful upload: folds the local part of an incremental value into its base.
    virtual void Uploaded() {}
    // The dirty flag; the first call reads the marker from the plain settings.
    virtual bool GetDirty();
    // Dirty and worth uploading: values ruled by Server or Local never are.
    virtual bool GetDirtyLight();
    virtual void SaveDirty();
    // Adds path + key -> visible value to `updater` (a flat object) when dirty or forced.
    virtual void UploadReq(SaveValue& updater, const std::string& path, bool force);
    virtual void SetDirty(bool value, bool deferred);
    virtual std::string ToSaveString() { return {}; }
    // Reconciles with a server value; returns 2 for a leaf, 2 + the children's results for a
    // composite. A value of a type this pref does not accept throws std::invalid_argument
    // before anything changes.
    virtual int Merge(const SaveValue& value, SyncState state, bool overrideLocal);
    // Throws std::invalid_argument if Merge would reject `value`.
    virtual void CheckServerValue(const SaveValue& value) const;
    // Back to the unloaded state with the default in memory; Save then writes the default.
    virtual void Erase();

    // Whether the encrypted store holds prefix + key; asked once, then cached.
    bool HasKey();

    std::string StorageName() const { return prefix + key; }
    std::string BaseName() const { return prefix + "base_" + key; }
    std::string DirtyName() const { return key + "_mod"; }

    // The one binding point between the persistence layer and the stores. Every pref reads
    // and writes through the bound pair; Persistence::Reset unbinds it.
    static void Bind(eng::SecureStore* store, eng::PlainSettings* plain);
    static bool IsBound() { return store_ != nullptr && plain_ != nullptr; }
    // The bound stores; using a pref while unbound is a programming error (std::logic_error).
    static eng::SecureStore& Store();
    static eng::PlainSettings& Plain();

  protected:
    Pref(std::string key, MergeType merge, std::string prefix = {});

  private:
    static eng::SecureStore* store_;
    static eng::PlainSettings* plain_;
};

// Gathers the store writes of every value changed during its life into one commit (see
// eng::SecureStore::BeginBatch), for a step that changes many values at once. Batches nest.
class PrefBatch {
  public:
    PrefBatch();
    ~PrefBatch();
    PrefBatch(const PrefBatch&) = delete;
    PrefBatch& operator=(const PrefBatch&) = delete;

  private:
    eng::SecureStore& store_;
};
