/*
 * Gives 64-bit and float prefs their merge behaviour, with one template serving both. Under
 * Incremental the value is split into a local part and a server base, and setting, loading,
 * uploading and merging keep the two in step; the other rules leave the base untouched. Whether a
 * merge without override may replace the base is decided by the save counters in SaveCentral, not
 * by the state passed in.
 */
#include "persistence/PrefNumber.h"

#include <algorithm>
#include <type_traits>

#include "persistence/SaveCentral.h"

namespace {

// 64-bit sums wrap instead of overflowing; float sums are plain.
template <class T>
T Sum(T a, T b) {
    // The addition is done unsigned because signed overflow is undefined behaviour.
    if constexpr (std::is_integral_v<T>)
        return static_cast<T>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
    else
        return a + b;
}

template <class T>
T Difference(T a, T b) {
    if constexpr (std::is_integral_v<T>)
        return static_cast<T>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
    else
        return a - b;
}

}  // namespace

template <class T>
T PrefNumber<T>::Visible() const {
    // A negative base counts in full, unlike under Incremental in PrefInt: local 5 and base -3
    // show 2.
    return IsIncremental() ? Sum(this->m_content, m_base) : this->m_content;
}

template <class T>
T PrefNumber<T>::LocalPartFor(const T& value) {
    return IsIncremental() ? Difference(value, m_base) : value;
}

template <class T>
void PrefNumber<T>::LoadBase() {
    if (IsIncremental()) m_base = PrefStorage<T>::Read(this->BaseName(), 0);
}

template <class T>
void PrefNumber<T>::EraseBase() {
    if (IsIncremental()) m_base = 0;
}

template <class T>
void PrefNumber<T>::Uploaded() {
    if (!IsIncremental()) return;
    this->EnsureLoaded();
    const T sum = Sum(this->m_content, m_base);
    // Local -8 on base 5 sums to -3, so the base restarts at 0; a sum of 0 or more leaves the
    // visible value unchanged.
    m_base = sum < 0 ? 0 : sum;
    this->m_content = 0;
    WriteBase();
    this->WriteContent();
}

template <class T>
int PrefNumber<T>::Merge(const SaveValue& value, SyncState, bool overrideLocal) {
    using MergeType = Pref::MergeType;
    const T v = PrefStorage<T>::Parse(value);
    this->EnsureLoaded();
    const T c = this->content();
    if (overrideLocal && IsIncremental()) {
        this->m_content = 0;
        m_base = v;
        WriteBase();
        this->WriteContent();
    } else if (overrideLocal) {
        this->Held(v);
    } else {
        switch (this->merge) {
            case MergeType::Greater:
                this->Held(std::max(c, v));
                break;
            case MergeType::Incremental:
                // SaveCentral registers its counters first, so in a full merge they have already
                // been merged by now. When the server lags behind, base and local part both stay.
                if (SaveCentral::ServerCopyIsCurrent()) {
                    m_base = v;
                    WriteBase();
                }
                break;
            case MergeType::Local:
                if (!this->HasKey()) this->Held(v);
                break;
            case MergeType::Server:
                this->Held(v);
                break;
            case MergeType::UploadChanges:
                if (!this->GetDirty()) this->Held(v);
                break;
            case MergeType::Lower:
                // Compiled for integers only; a PrefFloat keeps its value under this rule and the
                // next.
                if constexpr (std::is_integral_v<T>) this->Held(std::min(c, v));
                break;
            case MergeType::BoatLower:
                // Same as the 32-bit rule, including min(c, v) when both have the same sign.
                if constexpr (std::is_integral_v<T>) {
                    if (v < 0 && c >= 0) break;
                    if (v >= 0 && c < 0)
                        this->AtOnce(v);
                    else
                        this->Held(std::min(c, v));
                }
                break;
            default:
                break;  // the remaining rules leave a wide value unchanged
        }
    }
    // Has to come last, since Held marks a changed pref dirty even when it just took the server's
    // value.
    this->DirtyIfDiffers(v);
    return 2;
}

template class PrefNumber<float>;
template class PrefNumber<int64_t>;

PrefFloat::PrefFloat(std::string key_, MergeType merge_, float defaultValue, bool preload)
    : PrefNumber(std::move(key_), merge_, defaultValue, std::string()) {
    // Preloading from this body lets the virtual LoadBase reach PrefNumber's version; called from
    // the PrefLeaf constructor it would not.
    if (preload) EnsureLoaded();
}

PrefLong::PrefLong(std::string key_, MergeType merge_, int64_t defaultValue, bool preload)
    : PrefNumber(std::move(key_), merge_, defaultValue, std::string()) {
    if (preload) EnsureLoaded();
}
