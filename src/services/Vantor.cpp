/*
 * Keeps the client's stored identifiers and derives a cloud state from them and the error flag,
 * which starts set and is set again by Reset.
 */
#include "services/Vantor.h"

#include "util/Tools.h"

namespace {
using MergeType = Pref::MergeType;
}

void Vantor::Initialize() {
    id = std::make_unique<PrefString>("vantor_firebase_id", MergeType::Local, std::nullopt, true);
    gc_id = std::make_unique<PrefString>("vantor_last_gc_id", MergeType::Local, std::nullopt, true);
    registeredDevice = std::make_unique<PrefBool>("vantor_registeredDevice", MergeType::Local, false, true);
    startTime = Tools::NowSeconds();
}

void Vantor::CheckUnlocks(const std::function<void()>& endAction) {
    if (endAction) endAction();
}

Vantor::CloudState Vantor::GetCloudState(bool internetReachable) {
    if (!internetReachable) return CloudState::NoInternet;
    if (isOnError) return CloudState::Error;
    // Before Initialize there is no `gc_id`, which counts as nothing stored. A 3-character id
    // gives NoGameCenter, a 4-character one AllOk.
    const auto stored = gc_id ? gc_id->content() : std::nullopt;
    if (!stored || stored->size() < 4) return CloudState::NoGameCenter;
    return CloudState::AllOk;
}

void Vantor::Reset() {
    id.reset();
    gc_id.reset();
    registeredDevice.reset();
    startTime = 0;
    isOnError = true;
    actionEnd.clear();
}
