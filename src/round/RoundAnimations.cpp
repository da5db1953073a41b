/*
 * Turns the timers held by Cooking into motion once per frame while the round is playing. Each
 * timer falls to zero, so progress is one minus the share still left. Start records the resting
 * places of the table and the sign, and Update sets positions as offsets from them, so the pushes
 * never add up. Reduced motion drops the movement but keeps the veil and the arrow.
 */
#include "round/RoundAnimations.h"

#include <algorithm>

#include "engine/Fields.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "round/Cooking.h"
#include "round/Shake.h"

eng::FieldTable<RoundAnimations> RoundAnimations::Fields() {
    return {{"ingredientAnim", &RoundAnimations::ingredientAnim},
            {"orderTableAnim", &RoundAnimations::orderTableAnim},
            {"orderTableAnimScale", &RoundAnimations::orderTableAnimScale},
            {"onFireRise", &RoundAnimations::onFireRise},
            {"flecha", &RoundAnimations::flecha},
            {"flechaOffset", &RoundAnimations::flechaOffset},
            {"speedScaler", &RoundAnimations::speedScaler}};
}

namespace {

eng::Vec2& Anchored(eng::Node& node) {
    return node.EnsureRect().anchoredPosition;
}

}  // namespace

void RoundAnimations::Start() {
    if (Cooking* k = Cooking::instance) {
        if (k->orderTable) tableHome_ = Anchored(*k->orderTable);
        if (k->onFireDisplay) fireHome_ = Anchored(*k->onFireDisplay);
    }
}

void RoundAnimations::Pop(float timer, eng::Node* target) const {
    if (!target) return;
    const Cooking& k = *Cooking::instance;
    float v = 0;
    if (timer > 0 && k.ingredientAnimTime > 0 && !GetWorld().ReducedMotion())
        v = ingredientAnim.Evaluate((k.ingredientAnimTime - timer) / k.ingredientAnimTime);
    target->localScale = {1 + v * k.ingredientAnimScaler, 1 - v * k.ingredientAnimScaler, 1};
}

void RoundAnimations::Update() {
    Cooking* k = Cooking::instance;
    if (!k || !k->Playing()) return;
    const float dt = GetTime().deltaTime;
    const bool still = GetWorld().ReducedMotion();

    for (eng::Node* item : k->spawnedIngredientsIngame) Pop(k->burguerAnimTimer, item);
    Pop(k->extraAnimTimer, k->ingameExtra);
    Pop(k->shakeAnimTimer, k->ingameShake ? &k->ingameShake->GetNode() : nullptr);

    if (k->orderTable) {
        eng::Image* veil = k->orderTableVeil ? k->orderTableVeil->Get<eng::Image>() : nullptr;
        if (k->errorAnimTimer > 0 && k->orderTableAnimDuration > 0) {
            const float p = 1 - k->errorAnimTimer / k->orderTableAnimDuration;
            const float shake = still ? 0.f : orderTableAnim.Evaluate(p) * orderTableAnimScale;
            Anchored(*k->orderTable) = tableHome_ + eng::Vec2{shake, 0};
            // Fades from 0.25 to 0 as the shake runs out, reaching 0.125 halfway.
            if (veil) veil->color.a = 0.25f * (1 - p);
        } else {
            Anchored(*k->orderTable) = tableHome_;
            if (veil) veil->color.a = 0;
        }
    }

    if (k->onFireDisplay && still) {
        Anchored(*k->onFireDisplay) = fireHome_;
    } else if (k->onFireDisplay && k->onFireDiplayTimer > 0 && k->onFireDiplayTime > 0) {
        const float p = 1 - k->onFireDiplayTimer / k->onFireDiplayTime;
        // Starts onFireRise below home: with 160, a quarter of the way in it is still 120 below.
        Anchored(*k->onFireDisplay) = fireHome_ + eng::Vec2{0, -onFireRise * (1 - p)};
    }

    if (flecha) {
        // A negative index would turn into a huge size_t, hence the max.
        const size_t next = static_cast<size_t>(std::max(0, k->burguerSequenceIndex));
        const bool show = next < k->spawnedIngredients.size();
        flecha->SetActive(show);
        if (show) {
            // The arrow is the display parent's sibling: targets are seen through its place and scale.
            eng::Vec2 target{k->spawnedIngredients[next].targetPos.x,
                             k->spawnedIngredients[next].targetPos.y};
            if (eng::Node* parent = k->interfaceBurguerParent) {
                const eng::Vec3& s = parent->localScale;
                target = Anchored(*parent) + eng::Vec2{target.x * s.x, target.y * s.y};
            }
            eng::Vec2& p = Anchored(*flecha);
            p.x = target.x - flechaOffset;
            // The height eases while x jumps. The min prevents overshooting on a long frame: 0.2
            // seconds at speed 10 would be a step of 2.
            p.y += (target.y - p.y) * (still ? 1.f : std::min(1.f, dt * speedScaler));
        }
    }
}
