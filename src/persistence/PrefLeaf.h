#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "persistence/Pref.h"

// How a leaf's value type is stored, dumped, boxed for an upload and read from a server
// copy. Parse throws std::invalid_argument for a server value of a type the leaf does not
// accept.
template <class T>
struct PrefStorage;

template <>
struct PrefStorage<int32_t> {
    static int32_t Read(const std::string& name, int32_t fallback);
    static void Write(const std::string& name, int32_t value);
    static std::string Text(int32_t value);
    static SaveValue Box(int32_t value);
    static int32_t Parse(const SaveValue& value);  // an integer; its low 32 bits
};

template <>
struct PrefStorage<int64_t> {
    static int64_t Read(const std::string& name, int64_t fallback);
    static void Write(const std::string& name, int64_t value);
    static std::string Text(int64_t value);
    static SaveValue Box(int64_t value);
    static int64_t Parse(const SaveValue& value);  // an integer
};

template <>
struct PrefStorage<float> {
    static float Read(const std::string& name, float fallback);
    static void Write(const std::string& name, float value);
    static std::string Text(float value);  // exactly five decimals
    static SaveValue Box(float value);
    static float Parse(const SaveValue& value);  // an integer or a float
};

template <>
struct PrefStorage<bool> {
    static bool Read(const std::string& name, bool fallback);  // stored as integer 1 or 0
    static void Write(const std::string& name, bool value);
    static std::string Text(bool value);
    static SaveValue Box(bool value);
    static bool Parse(const SaveValue& value);  // a boolean
};

template <>
struct PrefStorage<std::optional<std::string>> {
    using T = std::optional<std::string>;
    static T Read(const std::string& name, const T& fallback);
    static void Write(const std::string& name, const T& value);
    static std::string Text(const T& value);  // URL-escaped; a null string dumps as empty
    static SaveValue Box(const T& value);
    static T Parse(const SaveValue& value);  // a URL-escaped string, or null
};

// The typed cell shared by every leaf: lazy load, write on change, held (deferred) writes
// for merges. `m_content` is what is stored under the value name; `content()` is the
// visible value, which the incremental rules form from `m_content` and a base.
template <class T>
class PrefLeaf : public Pref {
  public:
    T defaultContent;
    T m_content;

    // The visible value, loaded on first use.
    T content() {
        EnsureLoaded();
        return Visible();
    }

    // Sets the visible value. Not deferred: written at once. Deferred (merges only): kept in
    // memory until Save. Setting the current value writes nothing and keeps the dirty flag.
    void SetValue(const T& value, bool deferred_) {
        EnsureLoaded();
        if (value == Visible()) return;
        m_content = LocalPartFor(value);
        checkedKey = true;
        hasKey = true;
        deferred = deferred_;
        if (!deferred_) WriteContent();
        SetDirty(true, deferred_);
    }

    void Save() override {
        if (!deferred) return;
        deferred = false;
        WriteContent();
        SaveDirty();
    }

    void Erase() override {
        Pref::Erase();
        m_content = defaultContent;
        EraseBase();
    }

    void UploadReq(SaveValue& updater, const std::string& path, bool force) override;

    std::string ToSaveString() override { return key + "\n" + PrefStorage<T>::Text(content()) + "\n"; }

    void CheckServerValue(const SaveValue& value) const override { PrefStorage<T>::Parse(value); }

  protected:
    PrefLeaf(std::string key_, MergeType merge_, T default_, std::string prefix_)
        : Pref(std::move(key_), merge_, std::move(prefix_)), defaultContent(default_), m_content(default_) {}

    void EnsureLoaded() {
        if (loaded) return;
        m_content = PrefStorage<T>::Read(StorageName(), defaultContent);
        LoadBase();
        loaded = true;
        GetDirty();
    }

    virtual T Visible() const { return m_content; }
    // The `m_content` that makes `value` visible; may adjust (and write) the base.
    virtual T LocalPartFor(const T& value) { return value; }
    virtual void LoadBase() {}
    virtual void EraseBase() {}

    void WriteContent() { PrefStorage<T>::Write(StorageName(), m_content); }
    // Merge outcomes: "held" stays in memory until Save, "at once" is written now.
    void Held(const T& value) { SetValue(value, true); }
    void AtOnce(const T& value) { SetValue(value, false); }
    // The usual last step of a merge: dirty exactly when the local value still differs.
    void DirtyIfDiffers(const T& server) { SetDirty(!(content() == server), false); }
};

extern template class PrefLeaf<int32_t>;
extern template class PrefLeaf<int64_t>;
extern template class PrefLeaf<float>;
extern template class PrefLeaf<bool>;
extern template class PrefLeaf<std::optional<std::string>>;
