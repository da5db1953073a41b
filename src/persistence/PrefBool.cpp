/*
 * Merges a boolean with its server copy by parsing, loading, applying one rule, then comparing for
 * the dirty flag.
 */
#include "persistence/PrefBool.h"

PrefBool::PrefBool(std::string key_, MergeType merge_, bool defaultValue, bool preload)
    : PrefLeaf(std::move(key_), merge_, defaultValue, std::string()) {
    if (preload) EnsureLoaded();
}

int PrefBool::Merge(const SaveValue& value, SyncState, bool overrideLocal) {
    // Parsed first, so a rejected type throws before the pref changes.
    const bool v = PrefStorage<bool>::Parse(value);
    EnsureLoaded();
    const bool c = content();
    if (overrideLocal) {
        Held(v);
    } else {
        switch (merge) {
            case MergeType::Greater:
                // True on either side wins: local false with server true gives true.
                Held(c || v);
                break;
            case MergeType::Local:
                // A value already in the store is kept.
                if (!HasKey()) Held(v);
                break;
            case MergeType::Lower:
                Held(c && v);
                break;
            case MergeType::Server:
                Held(v);
                break;
            default:
                break;  // the remaining rules leave a boolean unchanged
        }
    }
    DirtyIfDiffers(v);
    return 2;
}
