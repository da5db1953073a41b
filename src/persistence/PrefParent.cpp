/*
 * Flattens a group's children into one upload object, each under the group's path.
 */
#include "persistence/PrefParent.h"

PrefParent::PrefParent(std::string key_, bool, std::string prefix_, bool atomic_)
    : PrefComposite(std::move(key_), std::move(prefix_)), atomic(atomic_) {}

void PrefParent::UploadReq(SaveValue& updater, const std::string& path, bool force) {
    bool childForce = force;
    if (atomic && !force) {
        // One child that needs uploading forces the rest, clean ones included.
        for (Pref* child : Children())
            if (child->GetDirtyLight()) {
                childForce = true;
                break;
            }
    }
    for (Pref* child : Children()) child->UploadReq(updater, path + key + "/", childForce);
}
