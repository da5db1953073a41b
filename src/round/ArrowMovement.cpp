/*
 * Moves its node on a sine wave by overwriting the local offset each frame, so a sideways offset
 * set in the scene is lost; the phase keeps advancing under reduced motion.
 */
#include "round/ArrowMovement.h"

#include <cmath>

#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/World.h"

eng::FieldTable<ArrowMovement> ArrowMovement::Fields() {
    return {{"movementScale", &ArrowMovement::movementScale},
            {"movementSpeed", &ArrowMovement::movementSpeed}};
}

void ArrowMovement::Update() {
    seconds_ += GetTime().deltaTime;
    // The arrow bobs, or points still with reduced motion.
    const float y = GetWorld().ReducedMotion() ? 0.f : std::sin(seconds_ * movementSpeed) * movementScale;
    if (eng::RectTransform* rect = GetNode().rect())
        rect->anchoredPosition = {0, y};
    else
        GetNode().localPosition = {0, y, 0};
}
