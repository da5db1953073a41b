/*
 * Holds the list of prefs that form the save and runs each bulk operation by walking it in
 * registration order. Apart from the two counters, the listed prefs are owned elsewhere and must
 * outlive their entries. Initialize needs a bound store and fills the list; lookups by key and the
 * synchronisation calls then work on what was registered. An upload is collected by UploadReq and
 * settled by EndedUpload, while Merge brings a server copy in, saves the result and then tells the
 * listeners.
 */
#include "persistence/SaveCentral.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/Log.h"
#include "engine/SecureStore.h"
#include "persistence/GeneralStats.h"
#include "persistence/PrefArray.h"
#include "persistence/PrefString.h"

void SaveCentral::Initialize(const StartSteps& steps) {
    if (initialized) return;
    if (!Pref::IsBound()) throw std::logic_error("SaveCentral::Initialize before the store was bound");
    // Empties a list left by an attempt that threw halfway, as registering the same key twice
    // throws.
    prefs.clear();
    saveCount = std::make_unique<PrefLong>("saveCount", Pref::MergeType::Local, 0, false);
    saveCountServer = std::make_unique<PrefLong>("saveCountServer", Pref::MergeType::Server, 0, false);
    // The counters come first so that Merge has dealt with them before a later wide pref asks
    // ServerCopyIsCurrent.
    AddPref(*saveCount);
    AddPref(*saveCountServer);
    if (steps.options) steps.options();
    GameInitialize(steps.remoteInt);
    // Set before cross-promotion starts, so that step already sees an initialized save.
    initialized = true;
    if (steps.crossPromotion) steps.crossPromotion();
}

void SaveCentral::GameInitialize(const GeneralStats::RemoteInt& remoteInt) {
    GeneralStats::LoadPrefs(remoteInt);
}

void SaveCentral::AddPref(Pref& pref) {
    prefs.Add(pref);
}

Pref& SaveCentral::GetPref(const std::string& key) {
    Pref* pref = prefs.Find(key);
    if (!pref) throw std::logic_error("no registered pref \"" + key + "\"");
    return *pref;
}

template <class T>
T& SaveCentral::Get(const std::string& key) {
    // No conversion takes place: GetInt on a key registered as a PrefLong throws.
    T* typed = dynamic_cast<T*>(&GetPref(key));
    if (!typed) throw std::logic_error("registered pref \"" + key + "\" is of another type");
    return *typed;
}

int32_t SaveCentral::GetInt(const std::string& key) {
    return Get<PrefInt>(key).content();
}
int32_t SaveCentral::GetInt(const std::string& key, size_t index) {
    return Get<PrefIntArray>(key)[index].content();
}
void SaveCentral::SetInt(const std::string& key, int32_t value, bool deferred) {
    Get<PrefInt>(key).SetValue(value, deferred);
}
void SaveCentral::SetInt(const std::string& key, size_t index, int32_t value, bool deferred) {
    Get<PrefIntArray>(key)[index].SetValue(value, deferred);
}
float SaveCentral::GetFloat(const std::string& key) {
    return Get<PrefFloat>(key).content();
}
void SaveCentral::SetFloat(const std::string& key, float value, bool deferred) {
    Get<PrefFloat>(key).SetValue(value, deferred);
}
bool SaveCentral::GetBool(const std::string& key) {
    return Get<PrefBool>(key).content();
}
bool SaveCentral::GetBool(const std::string& key, size_t index) {
    return Get<PrefBoolArray>(key)[index].content();
}
void SaveCentral::SetBool(const std::string& key, bool value, bool deferred) {
    Get<PrefBool>(key).SetValue(value, deferred);
}
void SaveCentral::SetBool(const std::string& key, size_t index, bool value, bool deferred) {
    Get<PrefBoolArray>(key)[index].SetValue(value, deferred);
}
std::optional<std::string> SaveCentral::GetString(const std::string& key) {
    return Get<PrefString>(key).content();
}
void SaveCentral::SetString(const std::string& key, const std::optional<std::string>& value, bool deferred) {
    Get<PrefString>(key).SetValue(value, deferred);
}
bool SaveCentral::HasKey(const std::string& key) {
    return GetPref(key).HasKey();
}

void SaveCentral::Save() {
    for (Pref* pref : prefs) pref->Save();
}

std::string SaveCentral::GetAllString() {
    std::string text;
    for (Pref* pref : prefs) text += pref->ToSaveString();
    return text;
}

bool SaveCentral::NeedsUpdate() {
    for (Pref* pref : prefs)
        if (pref->GetDirtyLight()) return true;
    return false;
}

void SaveCentral::Clear() {
    for (Pref* pref : prefs) {
        pref->Erase();
        pref->Save();
    }
}

void SaveCentral::EndedUpload(bool success) {
    if (!success) return;
    for (Pref* pref : prefs) {
        // The numeric prefs write their folded parts directly in Uploaded, not through SetValue,
        // so the flag cleared here stays cleared.
        pref->SetDirty(false, false);
        pref->Uploaded();
    }
}

SaveValue SaveCentral::UploadReq(bool force) {
    SaveValue updater = SaveValue::object();
    // Flags are not cleared here; that waits for EndedUpload. With nothing to send, the result is
    // an empty object.
    for (Pref* pref : prefs) pref->UploadReq(updater, "", force);
    return updater;
}

void SaveCentral::Merge(const SaveValue& serverCopy, SyncState state, bool overrideLocal) {
    if (!serverCopy.is_object()) throw std::invalid_argument("server copy is not an object");
    // A separate first pass checks the values, so a bad type late in the copy cannot leave earlier
    // prefs already merged.
    for (Pref* pref : prefs) {
        auto it = serverCopy.find(pref->key);
        if (it != serverCopy.end()) pref->CheckServerValue(*it);
    }
    // Unregistered keys in the copy are ignored, and a registered pref absent from it stays as it
    // is.
    for (Pref* pref : prefs) {
        auto it = serverCopy.find(pref->key);
        if (it != serverCopy.end()) pref->Merge(*it, state, overrideLocal);
    }
    // Writes the held values before the signal, so listeners run after the merged state has been
    // handed to the store.
    Save();
    onMerge.Emit(state);
}

bool SaveCentral::ServerCopyIsCurrent() {
    // A missing counter counts as 0, so before Initialize the answer is true; server 7 against
    // local 8 gives false.
    const int64_t server = saveCountServer ? saveCountServer->content() : 0;
    const int64_t local = saveCount ? saveCount->content() : 0;
    return server >= local;
}

void SaveCentral::NoteRecovered(const std::string& keptAs, const std::string& reason) {
    recoveredNotice.pending = true;
    recoveredNotice.keptAs = keptAs;
    recoveredNotice.text = "The saved game could not be read (" + reason +
                           "), so the game started afresh. The old save was kept as " + keptAs + ".";
    eng::Log::Write("[SAVE] " + recoveredNotice.text);
}

void SaveCentral::RecoveredShown() {
    recoveredNotice = {};
    Pref::Store().DeleteKey(eng::kRecoveredNoticeName);
}

std::string SaveCentral::UnsavedReason() {
    // Before the store is bound there is nothing to ask, so the answer is empty.
    return Pref::IsBound() ? Pref::Store().Unsaved() : std::string();
}

void SaveCentral::Reset() {
    // The list is emptied before the counters are destroyed, so it is not left pointing at freed
    // prefs.
    prefs.clear();
    recoveredNotice = {};
    initialized = false;
    saveCount.reset();
    saveCountServer.reset();
    onMerge.DisconnectAll();
}
