#pragma once
#include <optional>

#include "persistence/PrefLeaf.h"

// A string pref. The value (and the default) may be null, which is distinct from empty.
class PrefString final : public PrefLeaf<std::optional<std::string>> {
  public:
    PrefString(std::string key, MergeType merge, std::optional<std::string> defaultValue, bool preload,
               std::string prefix = {});

    // Takes the (URL-unescaped) server string unless the rule is Local; override always
    // takes it. A merge always leaves the string clean.
    int Merge(const SaveValue& value, SyncState state, bool overrideLocal) override;
};
