/*
 * Passes the call on to GameControl, or does nothing without one.
 */
#include "game/ChefsContainer.h"

#include "game/GameControl.h"

void ChefsContainer::AllowInteraction() {
    if (GameControl::instance) GameControl::instance->AllowItneraction();
}
