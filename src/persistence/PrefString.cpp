/*
 * Loads string prefs and merges them with the server's copy.
 */
#include "persistence/PrefString.h"

PrefString::PrefString(std::string key_, MergeType merge_, std::optional<std::string> defaultValue,
                       bool preload, std::string prefix_)
    : PrefLeaf(std::move(key_), merge_, std::move(defaultValue), std::move(prefix_)) {
    if (preload) EnsureLoaded();
}

int PrefString::Merge(const SaveValue& value, SyncState, bool overrideLocal) {
    const auto v = PrefStorage<std::optional<std::string>>::Parse(value);
    EnsureLoaded();
    if (overrideLocal || merge != MergeType::Local) Held(v);
    // Must follow Held, which marks a changed string dirty; otherwise the text just taken from the
    // server would be uploaded again.
    SetDirty(false, false);
    return 2;
}
