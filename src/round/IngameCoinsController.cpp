#include "round/IngameCoinsController.h"

#include "engine/Node.h"
#include "engine/Placement.h"
#include "round/Cooking.h"

void IngameCoinsController::Awake() {
    landingSounds = false;
}

void IngameCoinsController::PrizeFlight(int32_t coinType, int32_t qty) {
    StartAnim(coinType, eng::WorldPointOf(origin ? *origin : GetNode()), qty, false);
}

void IngameCoinsController::Initialize(const std::string& _layer, int _order) {
    layer = _layer;
    order = _order;
    coinsf = hardCoinsf = 0;
    ShowCounters();
}

void IngameCoinsController::ShowStored() {
    if (!Cooking::instance) return;
    coinsf = float(Cooking::instance->GetCoinsTotalPool());
    hardCoinsf = float(Cooking::instance->prizePoolHard);
    ShowCounters();
}
