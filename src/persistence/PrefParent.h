#pragma once
#include <memory>
#include <string>
#include <vector>

#include "persistence/OrderedPrefs.h"
#include "persistence/PrefComposite.h"

// A keyed group of prefs that owns its children. Registering a child gives it the prefix
// group prefix + group key, copied at that moment: register a nested group into its parent
// before registering children into it, and read no child before it is registered.
// Example: "activeQuests" > "0" > "index" is stored under "activeQuests0index".
class PrefParent final : public PrefComposite {
  public:
    OrderedPrefs prefs;
    // Upload every child as soon as one of them needs uploading.
    bool atomic = false;

    // `preload` is accepted for symmetry with the leaves and has no effect.
    PrefParent(std::string key, bool preload = false, std::string prefix = {}, bool atomic = false);

    // Adds the child under its key (a duplicate key throws std::logic_error and changes
    // nothing) and returns it.
    template <class T>
    T* Register(std::unique_ptr<T> child) {
        T* raw = child.get();
        prefs.Add(*raw);
        raw->prefix = prefix + key;
        AddChild(*raw);
        owned_.push_back(std::move(child));
        return raw;
    }

    void UploadReq(SaveValue& updater, const std::string& path, bool force) override;
    // The group's key alone: no line break and nothing of the children.
    std::string ToSaveString() override { return key; }

  private:
    std::vector<std::unique_ptr<Pref>> owned_;
};
