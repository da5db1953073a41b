/*
 * Makes a signed 32-bit pref merge with its server copy. For the two incremental rules the visible
 * value is split into a local part, kept by the shared leaf code, and a server base kept here
 * under its own name; the other rules use the leaf's value alone. A merge parses the server value,
 * lets the rule pick the new state and settles the dirty flag last, since storing a changed value
 * marks the pref dirty. A finished upload moves the local part into the base.
 */
#include "persistence/PrefInt.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "engine/SecureStore.h"

namespace {

// Sums wrap like the 32-bit arithmetic the stored values were made with.
int32_t Wrap(int64_t v) {
    return static_cast<int32_t>(v);
}
int32_t NonNegative(int32_t v) {
    return v < 0 ? 0 : v;
}
// |INT_MIN| does not fit; the largest magnitude stands in for it.
int32_t Magnitude(int32_t v) {
    return v == INT32_MIN ? INT32_MAX : (v < 0 ? -v : v);
}

}  // namespace

PrefInt::PrefInt(std::string key_, MergeType merge_, int32_t defaultValue, bool preload, std::string prefix_)
    : PrefLeaf(std::move(key_), merge_, defaultValue, std::move(prefix_)) {
    // Loading waits for this constructor's body, because only from here does the virtual LoadBase
    // call reach PrefInt's override.
    if (preload) EnsureLoaded();
}

void PrefInt::Add(int32_t qty) {
    SetValue(Wrap(int64_t(content()) + qty), false);
}

void PrefInt::Add(int32_t qty, int32_t min, int32_t max) {
    // The sum is formed in 64 bits, so INT32_MAX + 1 stops at max instead of wrapping; min must
    // not exceed max.
    SetValue(static_cast<int32_t>(std::clamp<int64_t>(int64_t(content()) + qty, min, max)), false);
}

void PrefInt::WriteBase() {
    Store().SetInt(BaseName(), m_base);
}

int32_t PrefInt::Visible() const {
    switch (merge) {
        case MergeType::IncrementalBoth:
            return Wrap(int64_t(m_content) + m_base);
        case MergeType::Incremental:
            return Wrap(int64_t(m_content) + NonNegative(m_base));
        default:
            return m_content;
    }
}

int32_t PrefInt::LocalPartFor(const int32_t& value) {
    if (merge == MergeType::IncrementalBoth) {
        // A positive target first turns a negative base positive: base -5 and value 10 give base 5
        // and local part 5.
        if (value > 0) {
            m_base = Magnitude(m_base);
            WriteBase();
        }
        return Wrap(int64_t(value) - m_base);
    }
    if (merge == MergeType::Incremental) return Wrap(int64_t(value) - NonNegative(m_base));
    return value;
}

void PrefInt::LoadBase() {
    if (IsIncremental()) m_base = Store().GetInt(BaseName(), 0);
}

void PrefInt::EraseBase() {
    if (IsIncremental()) m_base = 0;
}

void PrefInt::Uploaded() {
    if (merge == MergeType::Incremental) {
        EnsureLoaded();
        // Local 5 on base 10 becomes base 15 and local 0, so the visible value stays the same; a
        // negative total is raised to 0.
        m_base =
            static_cast<int32_t>(std::clamp<int64_t>(int64_t(m_content) + NonNegative(m_base), 0, INT32_MAX));
    } else if (merge == MergeType::IncrementalBoth) {
        EnsureLoaded();
        m_base = Wrap(int64_t(m_content) + m_base);
    } else {
        return;
    }
    m_content = 0;
    WriteBase();
    WriteContent();
}

int PrefInt::Merge(const SaveValue& value, SyncState state, bool overrideLocal) {
    // Parsing comes first, so a value of the wrong type throws with nothing changed.
    const int32_t server = PrefStorage<int32_t>::Parse(value);
    EnsureLoaded();
    const int32_t c = content();
    int32_t v = server;
    if (overrideLocal && IsIncremental()) {
        m_content = 0;
        m_base = merge == MergeType::Incremental ? NonNegative(v) : v;
        WriteBase();
        WriteContent();
    } else if (overrideLocal) {
        Held(v);
    } else {
        ApplyRule(v, c, state);
    }

    // The raw server value is tested because v may have been corrected: with base 10, local 0 and
    // server -5 in state Same, both sides end at 5, yet the pref is dirty so that the positive
    // value gets uploaded.
    if (merge == MergeType::IncrementalBoth)
        SetDirty((server < 0 && c > 0) || v != Wrap(int64_t(m_content) + m_base), false);
    else if (merge == MergeType::PriorityServer && state != SyncState::Server)
        SetDirty(v != m_content, false);
    else
        DirtyIfDiffers(v);
    return 2;
}

// One merge rule without override; `v` may come back sign-corrected (IncrementalBoth).
void PrefInt::ApplyRule(int32_t& v, int32_t c, SyncState state) {
    const bool serverCopyCounts = state == SyncState::Server || state == SyncState::Same;
    switch (merge) {
        case MergeType::Greater:
            Held(std::max(c, v));
            break;
        case MergeType::Incremental:
            // Only the base is replaced: local 3 with server 12 shows 15, which leaves the pref
            // dirty.
            if (serverCopyCounts) m_base = NonNegative(v);
            Store().SetInt(BaseName(), NonNegative(m_base));
            break;
        case MergeType::IncrementalBoth: {
            const bool positive = v > 0 || c > 0;
            if (positive) v = Magnitude(v);
            if (serverCopyCounts) m_base = v;
            if (positive && m_content < 0) {
                m_content = Magnitude(m_content);
                WriteContent();
            }
            WriteBase();
            break;
        }
        case MergeType::Local:
            if (!HasKey()) Held(v);
            break;
        case MergeType::Lower:
            Held(std::min(c, v));
            break;
        case MergeType::SpecialUnlock:
            // Negative marks a locked item: two locks keep the lower, two unlocks the higher,
            // a lock never undoes a local unlock, and 0 (unknown) never overrides.
            if (c < 0 && v < 0)
                AtOnce(std::min(c, v));
            else if (c >= 1 && v >= 1)
                AtOnce(std::max(c, v));
            else if (c < 0 && v >= 1)
                AtOnce(v);
            break;
        case MergeType::Server:
            Held(v);
            break;
        case MergeType::UploadChanges:
            if (!GetDirty()) Held(v);
            break;
        // A non-negative value beats a negative one, otherwise the lower wins: 5 against -1 stays
        // 5, -1 against 3 becomes 3, and 5 against 3 becomes 3.
        case MergeType::BoatLower:
            if (v < 0 && c >= 0) break;
            if (v >= 0 && c < 0)
                AtOnce(v);
            else
                Held(std::min(c, v));
            break;
        case MergeType::Tutorial:
            if (c < 0 || v < 0)
                AtOnce(-1);
            else
                Held(std::max(c, v));
            break;
        case MergeType::PriorityServer:
            if (state == SyncState::Server) Held(v);
            break;
        case MergeType::AbosuleGreater:
            // Equal magnitudes take the server's sign, so -5 against 5 becomes 5; widening keeps
            // the magnitude of INT32_MIN representable.
            if (std::abs(int64_t(c)) <= std::abs(int64_t(v))) Held(v);
            break;
    }
}
