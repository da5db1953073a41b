#include "persistence/Pref.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/SecureStore.h"

eng::SecureStore* Pref::store_ = nullptr;
eng::PlainSettings* Pref::plain_ = nullptr;

Pref::Pref(std::string key_, MergeType merge_, std::string prefix_)
    : key(std::move(key_)), prefix(std::move(prefix_)), merge(merge_) {}

void Pref::Bind(eng::SecureStore* store, eng::PlainSettings* plain) {
    store_ = store;
    plain_ = plain;
}

eng::SecureStore& Pref::Store() {
    if (!store_) throw std::logic_error("persistent value used before the store was bound");
    return *store_;
}

PrefBatch::PrefBatch() : store_(Pref::Store()) {
    store_.BeginBatch();
}

PrefBatch::~PrefBatch() {
    store_.EndBatch();  // what did not reach the disk stays queued in the store
}

eng::PlainSettings& Pref::Plain() {
    if (!plain_) throw std::logic_error("persistent value used before the plain settings were bound");
    return *plain_;
}

bool Pref::GetDirty() {
    if (!modifiedLoaded) {
        modified = Plain().GetInt(DirtyName(), 0) != 0;
        modifiedLoaded = true;
    }
    return modified;
}

bool Pref::GetDirtyLight() {
    return GetDirty() && merge != MergeType::Server && merge != MergeType::Local;
}

void Pref::SaveDirty() {
    Plain().SetInt(DirtyName(), modified ? 1 : 0);
}

void Pref::UploadReq(SaveValue&, const std::string&, bool) {}

void Pref::SetDirty(bool value, bool deferred_) {
    // Compare against the stored marker, not an unread default: clearing a pref that was
    // never read this run must still clear a marker left set by an earlier run.
    if (GetDirty() == value) return;
    modified = value;
    if (!deferred_) SaveDirty();
}

int Pref::Merge(const SaveValue&, SyncState, bool) {
    return 2;
}

void Pref::CheckServerValue(const SaveValue&) const {}

void Pref::Erase() {
    checkedKey = false;
    loaded = false;
    deferred = true;
}

bool Pref::HasKey() {
    if (!checkedKey) {
        hasKey = Store().HasKey(StorageName());
        checkedKey = true;
    }
    return hasKey;
}
