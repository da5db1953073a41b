/*
 * Clears the flow's static pointers and flags when Game is destroyed, so that a later Game starts
 * without stale ones.
 */
#include "game/FlowReset.h"

#include "game/CameraController.h"
#include "game/Curtain.h"
#include "game/GameControl.h"
#include "game/InitEntry.h"
#include "game/Veil.h"
#include "game/shared/AnimationsController.h"

void ResetFlow() {
    GameControl::Reset();
    Curtain::Reset();
    CameraController::Reset();
    InitEntry::instance = nullptr;
    Veil::instance = nullptr;
    AnimationsController::instance = nullptr;
}
