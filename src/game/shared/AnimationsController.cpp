/*
 * Binds the scene's names for the angry-hands curve and its three scalers to members; the scalers
 * default to 1.
 */
#include "game/shared/AnimationsController.h"

#include "engine/Fields.h"

eng::FieldTable<AnimationsController> AnimationsController::Fields() {
    return {{"angryHands", &AnimationsController::angryHands},
            {"angryHandsScaler", &AnimationsController::angryHandsScaler},
            {"angryHandsTimeScaler", &AnimationsController::angryHandsTimeScaler},
            {"veryAngryHandsTimeScaler", &AnimationsController::veryAngryHandsTimeScaler}};
}
