/*
 * Passes saving, dirty state, merging and erasing down to the children, which hold the values. A
 * nested composite repeats the same walk.
 */
#include "persistence/PrefComposite.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

void PrefComposite::Save() {
    for (Pref* child : children_) child->Save();
}

void PrefComposite::Uploaded() {
    for (Pref* child : children_) child->Uploaded();
}

bool PrefComposite::GetDirty() {
    for (Pref* child : children_)
        if (child->GetDirty()) return true;
    return false;
}

void PrefComposite::SetDirty(bool value, bool deferred_) {
    for (Pref* child : children_) child->SetDirty(value, deferred_);
}

void PrefComposite::CheckServerValue(const SaveValue& value) const {
    if (!value.is_object())
        throw std::invalid_argument("server value of \"" + key + "\" is " + value.type_name() +
                                    ", expected an object");
    // Walks the children, so server keys that match none are ignored.
    for (Pref* child : children_) {
        auto it = value.find(child->key);
        if (it != value.end()) child->CheckServerValue(*it);
    }
}

int PrefComposite::Merge(const SaveValue& value, SyncState state, bool overrideLocal) {
    CheckServerValue(value);  // all or nothing: a bad entry deep down changes no sibling
    // Two leaves, one of them absent from value, give 2 + 2 = 4.
    int result = 2;
    for (Pref* child : children_) {
        auto it = value.find(child->key);
        // A child the server lacks is marked dirty without deferring the marker.
        if (it != value.end())
            result += child->Merge(*it, state, overrideLocal);
        else
            child->SetDirty(true, false);
    }
    return result;
}

void PrefComposite::Erase() {
    // Resets this object's own flags; the children's need the loop.
    Pref::Erase();
    for (Pref* child : children_) child->Erase();
}
