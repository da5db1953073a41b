/*
 * Sets the round's two coin counters and launches prize coins towards them. Initialize starts both
 * totals at zero and ShowStored replaces them with what Cooking holds; each then calls
 * ShowCounters so that the display matches.
 */
#include "round/IngameCoinsController.h"

#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/Placement.h"
#include "engine/Text.h"
#include "game/shared/CoinsPool.h"
#include "round/Cooking.h"

eng::FieldTable<IngameCoinsController> IngameCoinsController::Fields() {
    return {{"coinsText", &IngameCoinsController::coinsText},
            {"hardCoinsText", &IngameCoinsController::hardCoinsText},
            {"coinsTransform", &IngameCoinsController::coinsTransform},
            {"origin", &IngameCoinsController::origin}};
}

void IngameCoinsController::Awake() {
    landingSounds = false;
}

void IngameCoinsController::PrizeFlight(int32_t coinType, int32_t qty) {
    // With no origin set in the scene, the coins start from this component's own node.
    StartAnim(coinType, eng::WorldPointOf(origin ? *origin : GetNode()), qty, false);
}

void IngameCoinsController::Initialize(const std::string& _layer, int _order) {
    layer = _layer;
    order = _order;
    coinsf = hardCoinsf = 0;
    ShowCounters();
}

void IngameCoinsController::ShowStored() {
    // Without a Cooking instance the counters keep their present values.
    if (!Cooking::instance) return;
    coinsf = float(Cooking::instance->GetCoinsTotalPool());
    hardCoinsf = float(Cooking::instance->prizePoolHard);
    ShowCounters();
}

// Only switches the visible objects; the coins stay in coinsAnim.
void IngameCoinsController::ShowFlights(bool on) {
    for (Coin* coin : coinsAnim)
        if (coin && coin->instance) coin->instance->SetActive(on);
}
