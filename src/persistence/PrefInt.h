#pragma once
#include "persistence/PrefLeaf.h"

// A signed 32-bit pref; the only type that knows every merge rule. With Incremental the
// visible value is the local part plus the base counted from 0 (a negative stored base
// counts as 0); with IncrementalBoth it is the plain sum.
class PrefInt final : public PrefLeaf<int32_t> {
  public:
    int32_t m_base = 0;

    PrefInt(std::string key, MergeType merge, int32_t defaultValue, bool preload, std::string prefix = {});

    // SetValue(content + qty, false); the second form clamps to [min, max] first.
    void Add(int32_t qty);
    void Add(int32_t qty, int32_t min, int32_t max);

    void Uploaded() override;
    int Merge(const SaveValue& value, SyncState state, bool overrideLocal) override;

  private:
    bool IsIncremental() const {
        return merge == MergeType::Incremental || merge == MergeType::IncrementalBoth;
    }
    void WriteBase();
    int32_t Visible() const override;
    int32_t LocalPartFor(const int32_t& value) override;
    void LoadBase() override;
    void EraseBase() override;
    void ApplyRule(int32_t& v, int32_t c, SyncState state);
};
