/*
 * Hands the engine each shared component class together with a string name, spelled the same as
 * the class. A further shared component needs its header included here and its own line in the
 * function.
 */
#include "game/shared/SharedComponents.h"

#include "engine/Fields.h"
#include "game/shared/AnimationsController.h"
#include "game/shared/CharacterPart.h"
#include "game/shared/ChefController.h"
#include "game/shared/CoinsController.h"
#include "game/shared/CoinsPool.h"
#include "game/shared/CoinsPopup.h"

void RegisterSharedComponents() {
    eng::RegisterComponent<ChefController>("ChefController");
    eng::RegisterComponent<CharacterPart>("CharacterPart");
    eng::RegisterComponent<CoinsPool>("CoinsPool");
    eng::RegisterComponent<CoinsController>("CoinsController");
    eng::RegisterComponent<CoinsPopup>("CoinsPopup");
    eng::RegisterComponent<AnimationsController>("AnimationsController");
}
