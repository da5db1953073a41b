/*
 * Flies hearts to the level bar and fills the bar as they land. StartAnim waits, then takes hearts
 * from the coin pool; Update moves them and adds the value of each landed one to offset, while the
 * bar eases towards startPercent + offset. A short pause after the last landing, NextAnim emits
 * stepLanded.
 */
#include "round/HeartsController.h"

#include <algorithm>
#include <stdexcept>

#include "audio/SoundEvents.h"
#include "audio/TazzoAudio.h"
#include "engine/Fields.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Placement.h"
#include "engine/Routine.h"
#include "engine/Scheduler.h"
#include "engine/World.h"
#include "game/shared/CoinsPool.h"

eng::FieldTable<HeartsController> HeartsController::Fields() {
    return {{"targetTransform", &HeartsController::targetTransform},
            {"lvlBar", &HeartsController::lvlBar},
            {"heartDelay", &HeartsController::heartDelay},
            {"lerpSpeed", &HeartsController::lerpSpeed},
            {"layer", &HeartsController::layer},
            {"order", &HeartsController::order}};
}

void HeartsController::Awake() {
    instance = this;
}

void HeartsController::OnDestroy() {
    // The delayed calls capture this, so they must not outlive the component.
    GetWorld().scheduler().StopAll(this);
    if (instance == this) instance = nullptr;
}

void HeartsController::StartAnim(eng::Vec3 origin, int qty, float value, float delayTime) {
    GetWorld().scheduler().DelayedCall(this, delayTime, [this, origin, qty, value] {
        if (!CoinsPool::instance)
            throw std::logic_error("the hearts fly from the coin pool, and there is none");
        // Only when nothing is in flight: a batch that starts while another is flying adds to the
        // same start and offset.
        if (coinsAnim.empty()) ResetBar();
        // With reduced motion nothing flies: the bar takes the step at once and the panel goes on.
        if (GetWorld().ReducedMotion()) {
            // Five hearts worth 0.04 each add 0.2 in one go. coinsAnim stays empty here, so the
            // landing code in Update does not signal this step a second time.
            offset += static_cast<float>(qty) * value;
            TazzoAudio::WEvent(SoundEvents::collect_mateial_shells, 0, 1, 1);
            GetWorld().scheduler().DelayedCall(this, 0.25f, [this] { NextAnim(); });
            return;
        }
        auto hearts =
            CoinsPool::instance->NewCoins(qty, value, kHeartType, origin, true, heartDelay, layer, order);
        coinsAnim.insert(coinsAnim.end(), hearts.begin(), hearts.end());
    });
}

void HeartsController::ResetBar() {
    startPercent = lvlBar ? lvlBar->fillAmount : 0;
    offset = 0;
}

void HeartsController::NextAnim() {
    stepLanded.Emit();
}

void HeartsController::Update() {
    const float dt = GetTime().deltaTime;
    if (CoinsPool* pool = CoinsPool::instance; pool && !coinsAnim.empty()) {
        const eng::Vec3 target = targetTransform ? eng::WorldPointOf(*targetTransform) : GetNode().Position();
        // Landed hearts are collected first and erased afterwards, because erasing inside this
        // loop would invalidate its iterator.
        for (Coin* heart : coinsAnim)
            if (pool->Fly(*heart, target, dt)) {
                offset += heart->value;
                TazzoAudio::WEvent(SoundEvents::collect_mateial_shells, 0, 1, 1);
                toDeactivate.push_back(heart);
            }
        for (Coin* heart : toDeactivate) std::erase(coinsAnim, heart);
        // Needs a landing in this very frame, so an already empty list does not signal again.
        const bool allLanded = !toDeactivate.empty() && coinsAnim.empty();
        toDeactivate.clear();
        if (allLanded) GetWorld().scheduler().DelayedCall(this, 0.25f, [this] { NextAnim(); });
    }
    const float follow = GetWorld().ReducedMotion() ? 1.f : lerpSpeed;
    // Covers a fraction of the remaining gap each frame: at 0.5, a bar at 0.2 heading for 0.6 goes
    // to 0.4, then 0.5. A factor of 1 reaches the target at once.
    if (lvlBar) lvlBar->fillAmount += (startPercent + offset - lvlBar->fillAmount) * follow;
}
