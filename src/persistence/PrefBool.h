#pragma once
#include "persistence/PrefLeaf.h"

// A boolean pref, stored as integer 1 or 0 (any non-zero integer reads as true).
class PrefBool final : public PrefLeaf<bool> {
  public:
    PrefBool(std::string key, MergeType merge, bool defaultValue, bool preload);

    int Merge(const SaveValue& value, SyncState state, bool overrideLocal) override;
};
