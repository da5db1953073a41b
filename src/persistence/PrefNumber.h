#pragma once
#include "persistence/PrefLeaf.h"

// The wide numeric prefs, PrefFloat and PrefLong. Only Incremental uses the base: the
// visible value is local part + base, and a merge takes the server's base when the server's
// save count has caught up with the local one.
template <class T>
class PrefNumber : public PrefLeaf<T> {
  public:
    T m_base = 0;

    void Uploaded() override;
    int Merge(const SaveValue& value, SyncState state, bool overrideLocal) override;

  protected:
    using PrefLeaf<T>::PrefLeaf;

  private:
    bool IsIncremental() const { return this->merge == Pref::MergeType::Incremental; }
    void WriteBase() { PrefStorage<T>::Write(this->BaseName(), m_base); }
    T Visible() const override;
    T LocalPartFor(const T& value) override;
    void LoadBase() override;
    void EraseBase() override;
};

extern template class PrefNumber<float>;
extern template class PrefNumber<int64_t>;

class PrefFloat final : public PrefNumber<float> {
  public:
    PrefFloat(std::string key, MergeType merge, float defaultValue, bool preload);
};

class PrefLong final : public PrefNumber<int64_t> {
  public:
    PrefLong(std::string key, MergeType merge, int64_t defaultValue, bool preload);
};
