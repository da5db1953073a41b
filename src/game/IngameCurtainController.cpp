/*
 * Moves a curtain node between a closed and an open place, either at once or along a curve. One
 * timer tells whether a move is running: StartAnim zeroes it, Update advances it, and the instant
 * placements park it at an idle value beyond the animation time.
 */
#include "game/IngameCurtainController.h"

#include <algorithm>

#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/World.h"

eng::FieldTable<IngameCurtainController> IngameCurtainController::Fields() {
    return {{"startCurve", &IngameCurtainController::startCurve},
            {"endAnimTime", &IngameCurtainController::endAnimTime},
            {"startPos", &IngameCurtainController::startPos},
            {"endPos", &IngameCurtainController::endPos},
            {"curtain", &IngameCurtainController::curtain}};
}

namespace {
void PlaceAt(eng::Node* curtain, eng::Node* where) {
    if (curtain && where) curtain->SetPosition(where->Position());
}
}  // namespace

void IngameCurtainController::SetOpen() {
    PlaceAt(curtain, endPos);
    // Ends a running move; otherwise the next Update would pull the curtain back onto the curve.
    // This needs endAnimTime to stay below kIdle.
    endAnimTimer = kIdle;
}

void IngameCurtainController::SetClosed() {
    PlaceAt(curtain, startPos);
    endAnimTimer = kIdle;
}

void IngameCurtainController::StartAnim() {
    endAnimTimer = 0;
}

bool IngameCurtainController::IsOpen() const {
    // Compares only the height, and exactly, so it relies on PlaceAt having copied the end place.
    return curtain && endPos && !Animating() && curtain->Position().y == endPos->Position().y;
}

void IngameCurtainController::Update() {
    if (!Animating() || !curtain || !startPos || !endPos) return;
    // Unclamped, so an overshooting curve lets the curtain bounce past its open place (not with
    // reduced motion).
    float k = startCurve.Evaluate(endAnimTimer / endAnimTime);
    if (GetWorld().ReducedMotion()) k = std::clamp(k, 0.f, 1.f);
    eng::Vec3 a = startPos->Position(), b = endPos->Position();
    curtain->SetPosition({a.x + (b.x - a.x) * k, a.y + (b.y - a.y) * k, a.z + (b.z - a.z) * k});
    endAnimTimer += GetTime().deltaTime;
    // The last curve step can fall short: with a time of 1 and frames of 0.3, the curve is read at
    // 0.9 and the timer then passes 1.
    if (endAnimTimer > endAnimTime) PlaceAt(curtain, endPos);
}
