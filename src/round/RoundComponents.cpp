/*
 * Ties the round's component types to the names the scene loader knows them by, and reads sprite
 * lists that may have no art behind them. Registration has to come before a scene using these
 * names is loaded. The names are plain strings, so scene data must match their spelling exactly.
 */
#include "round/RoundComponents.h"

#include "engine/Fields.h"
#include "engine/SpriteAtlas.h"
#include "round/ArrowMovement.h"
#include "round/ClientController.h"
#include "round/ConfetiController.h"
#include "round/Cooking.h"
#include "round/HeartsController.h"
#include "round/IngameCoinsController.h"
#include "round/IngredientPopup.h"
#include "round/LeftHandedLayout.h"
#include "round/LimitGroup.h"
#include "round/Pause.h"
#include "round/RoundAnimations.h"
#include "round/RoundShortcuts.h"
#include "round/ScenarioContoller.h"
#include "round/Shake.h"
#include "round/ShakeAdditionController.h"
#include "round/ShakeMenu.h"

void RegisterRoundComponents() {
    eng::RegisterComponent<Cooking>("Cooking");
    eng::RegisterComponent<Shake>("Shake");
    eng::RegisterComponent<RoundAnimations>("RoundAnimations");
    eng::RegisterComponent<IngredientPopup>("IngredientPopup");
    eng::RegisterComponent<IngameCoinsController>("IngameCoinsController");
    eng::RegisterComponent<HeartsController>("HeartsController");
    eng::RegisterComponent<RoundShortcuts>("RoundShortcuts");
    eng::RegisterComponent<ConfetiController>("ConfetiController");
    eng::RegisterComponent<ShakeAdditionController>("ShakeAdditionController");
    eng::RegisterComponent<LimitGroup>("LimitGroup");
    eng::RegisterComponent<ArrowMovement>("ArrowMovement");
    eng::RegisterComponent<Pause>("Pause");
    eng::RegisterComponent<ShakeMenu>("ShakeMenu");
    eng::RegisterComponent<ClientController>("ClientController");
    eng::RegisterComponent<ScenarioContoller>("ScenarioContoller");
    eng::RegisterComponent<LeftHandedLayout>("LeftHandedLayout");
}

// Without an atlas, three names become three nulls, so the list keeps its length and indexes, and
// users must expect null entries.
void ReadSpritesOrNone(std::vector<const eng::Sprite*>& list, const eng::FieldReader& r) {
    if (r.context().loader.atlas()) {
        r.Read(list);
        return;
    }
    // A field the scene leaves out keeps the list as it was.
    if (!r.Present()) return;
    list.assign(r.data().StringList(r.key()).size(), nullptr);
}
