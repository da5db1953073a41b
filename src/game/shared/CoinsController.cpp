/*
 * Makes a currency counter climb as coin sprites land on its icon, instead of jumping to the new
 * balance. StartAnim borrows sprites from CoinsPool and keeps them in coinsAnim, Update flies them
 * and adds each landed sprite's value to the shown float, and ShowStored snaps both counters to
 * the saved balances once the list is empty. Layer and order are handed over at launch, so
 * Initialize has to set them before StartAnim.
 */
#include "game/shared/CoinsController.h"

#include <cmath>

#include "audio/SoundEvents.h"
#include "audio/TazzoAudio.h"
#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/Placement.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "game/shared/CoinsPool.h"
#include "persistence/GeneralStats.h"
#include "util/Parking.h"

eng::FieldTable<CoinsController> CoinsController::Fields() {
    return {{"coinsText", &CoinsController::coinsText},
            {"hardCoinsText", &CoinsController::hardCoinsText},
            {"coinsTransform", &CoinsController::coinsTransform},
            {"layer", &CoinsController::layer},
            {"order", &CoinsController::order}};
}

namespace {
// A reward never animates more than this many sprites, whatever its size.
constexpr int kMaxCoinsPerFlight = 50;
constexpr float kCoinInterval = 0.01f;
}  // namespace

void CoinsController::Initialize(const std::string& _layer, int _order) {
    layer = _layer;
    order = _order;
    ShowStored();
}

void CoinsController::ShowStored() {
    coinsf = float(GeneralStats::coins->content());
    hardCoinsf = float(GeneralStats::hardCoins->content());
    ShowCounters();
}

eng::Node* CoinsController::BumpTarget(eng::Node* icon) const {
    return icon ? icon->parent() : nullptr;
}

void CoinsController::ShowCounters() {
    if (coinsText) coinsText->text = std::to_string(std::lround(coinsf));
    if (hardCoinsText) hardCoinsText->text = std::to_string(std::lround(hardCoinsf));
}

void CoinsController::StartAnim(int _coinType, eng::Vec3 _origin, int _qty, bool _forceCenter) {
    if (!CoinsPool::instance || _qty <= 0) return;
    // With reduced motion nothing flies: the counter jumps to what is stored.
    if (GetWorld().ReducedMotion()) {
        // Sprites already in flight keep going; Update settles the counters when the last one
        // lands.
        if (coinsAnim.empty()) ShowStored();
        return;
    }
    int n = _qty > kMaxCoinsPerFlight ? kMaxCoinsPerFlight : _qty;
    // A capped reward spreads its whole amount over the sprites: 120 becomes 50 sprites worth 2.4
    // each, while 30 becomes 30 sprites worth 1.
    float value = _qty > kMaxCoinsPerFlight ? float(_qty) / kMaxCoinsPerFlight : 1.f;
    auto coins = CoinsPool::instance->NewCoins(n, value, _coinType, _origin, _forceCenter, kCoinInterval,
                                               layer, order);
    coinsAnim.insert(coinsAnim.end(), coins.begin(), coins.end());
}

void CoinsController::SoftRefresh() {
    if (coinsAnim.empty()) ShowStored();
}

void CoinsController::FinishAnimation() {
    if (CoinsPool::instance)
        for (Coin* c : coinsAnim) CoinsPool::instance->DeactivateCoin(*c);
    coinsAnim.clear();
    toDeactivate.clear();
    ShowStored();
}

void CoinsController::OnDisable() {
    FinishAnimation();
}

void CoinsController::Update() {
    CoinsPool* pool = CoinsPool::instance;
    float dt = GetTime().deltaTime;
    if (pool && !coinsAnim.empty()) {
        // A controller parked with its screen (above y = 10) sends its coins to the parked icons.
        bool parked = eng::WorldPointOf(GetNode()).y > 10;
        for (Coin* c : coinsAnim) {
            eng::Node* icon = c->type < int(coinsTransform.size()) ? coinsTransform[c->type] : nullptr;
            eng::Vec3 target = icon ? eng::WorldPointOf(*icon) : GetNode().Position();
            if (parked) target = target - kScreenParking;
            if (pool->Fly(*c, target, dt)) {
                (c->type == 0 ? coinsf : hardCoinsf) += c->value;
                if (landingSounds)
                    TazzoAudio::WEvent(c->type == 0 ? SoundEvents::collect_material_coins : SoundEvents::collect_mateial_shells, 0,
                                       1, 1);
                ShowCounters();
                if (eng::Node* bump = BumpTarget(icon)) bump->localScale = {1.2f, 1.2f, 1.2f};
                toDeactivate.push_back(c);
            }
        }
        // Landed sprites are removed after the loop because erasing from coinsAnim inside it would
        // invalidate its iterators. Fly has already released them to the pool, so they must leave
        // the list before another flight reuses them.
        for (Coin* c : toDeactivate) std::erase(coinsAnim, c);
        toDeactivate.clear();
        // Settling on the stored balance removes the rounding error that float steps such as 2.4
        // build up.
        if (coinsAnim.empty()) ShowStored();
    }
    // The landing bump eases back.
    for (eng::Node* icon : coinsTransform)
        if (eng::Node* bump = BumpTarget(icon)) {
            eng::Node& p = *bump;
            // Capped at 1 so that a frame longer than 0.1 s stops at scale 1 instead of
            // overshooting; at 0.02 s a bump of 1.2 eases to 1.16.
            float k = std::min(1.f, dt * 10);
            float s = p.localScale.x + (1 - p.localScale.x) * k;
            p.localScale = {s, s, s};
        }
}
