// The round's start, clock, end, experience and leaving.
#include <algorithm>
#include <cmath>

#include "audio/SoundEvents.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "persistence/GeneralStats.h"
#include "persistence/Tabulizer.h"
#include "round/Cooking.h"
#include "round/IngameCoinsController.h"
#include "round/Pause.h"
#include "round/RoundComfort.h"
#include "round/RoundEvents.h"
#include "round/RoundFormat.h"
#include "round/ScenarioContoller.h"
#include "round/ShakeAdditionController.h"

using RoundFormat::Num;

namespace {
int32_t Restaurant() {
    return GeneralStats::actualScenario->content();
}
}  // namespace

bool Cooking::Playing() const {
    return playing_;
}

void Cooking::StartGame() {
    // 1. No extra shown, the restaurant open, no order served, no pause; the order display and
    // the buttons draw the played restaurant's art from the first order on.
    look.restaurant = Restaurant();
    if (ingameExtra) ingameExtra->SetActive(false);
    if (interfaceExtra) interfaceExtra->SetActive(false);
    closed = false;
    rounds = 0;
    orderDelayTimer = -1;
    // 2. Unlock repair: what earlier levels granted is unlocked, never new.
    const int32_t level = (*GeneralStats::zonesLevel)[static_cast<size_t>(Restaurant())].content();
    for (int32_t l = 0; l < level; ++l)
        if (PrefInt* pref = UnlockPref(l); pref && pref->content() == 0) pref->SetValue(1, false);
    // 3. Served clients, the hint panel, lessons done, coin counter and time note start over.
    clientsServed.assign(4, 0);
    if (shakeAdittion) shakeAdittion->ResetPanel();
    tutorialsDone.clear();
    if (ingameCoinsController) ingameCoinsController->Initialize("InGameInterface", 1);
    RoundEvents::timeAdded.Emit(-1.f, std::string());
    // 4. Empty prize pools.
    prizePoolNormal = prizePoolHard = prizePoolTip = prizePoolOnFire = 0;
    // 5. Round time: the base plus the time upgrade; a player's very first round is 10 s.
    const int32_t upgrade = std::clamp(GeneralStats::timeUpgradeLvl->content(), 0,
                                       static_cast<int32_t>(GeneralStats::timeUpgrades.size()) - 1);
    gameTime = static_cast<float>(gameTime0() + GeneralStats::timeUpgrades[static_cast<size_t>(upgrade)]);
    if (GeneralStats::ordersCompleted->content() <= 0) gameTime = 10;
    // The pace is chosen once per round: toggling it later never changes a round under way.
    relaxedRound = RoundComfort::Now().relaxedPace;
    if (relaxedRound) gameTime *= RoundComfort::kRelaxedPace;
    baseGameTimeFinal = gameTime;
    Log("%%%%%% tiempo base de la partida: " + Num(gameTime));
    RoundEvents::debugText.Emit(RoundDebugText::total, "t_total: " + Num(gameTime));
    RoundEvents::debugText.Emit(RoundDebugText::round, "ronda: " + Num(rounds));
    // 6. No fire, no orders, no streak.
    onFire = false;
    ActivateOnFire(false);
    orders.clear();
    tapRow = 0;
    forceEasyOrder = false;
    playing_ = true;
    if (game) game->SetActive(true);
    // 7. The first client comes at once.
    CreatePedido();
    // 8. The buttons show what is unlocked.
    RefreshButtons();
    // 9. The served count, the order table and the clock start over.
    if (clients) clients->text = "0";
    errorAnimTimer = 0;
    ResetOrderTable();
    ShowClock();
}

void Cooking::RoundStep(float dt) {
    // 1. Time is up: the restaurant closes, once.
    if (gameTime <= 0 && !closed) {
        closed = true;
        Sound(SoundEvents::closed);
    }
    ShowClock();
    // 2. The pause between orders.
    if (orderDelayTimer > 0) {
        orderDelayTimer -= dt;
        if (orderDelayTimer <= 0) {
            if (gameTime > 0) {
                CreatePedido();
                orderDelayTimer = -1;
            } else {
                orderDelayTimer = -1;
                EndGame();
                return;
            }
        }
    }
    // 3. Lessons stop the clock.
    const bool lesson = TutorialPending();
    if (!lesson) gameTime -= dt;
    // 4. The client's patience.
    Order& o = *actualOrder;
    if (orderDelayTimer <= 0) {
        const float prev = o.leftClientTime;
        if (!lesson) o.leftClientTime = std::max(prev - dt, 0.f);
        if (o.totalClientTime > 0) {
            const float before = prev / o.totalClientTime, now = o.leftClientTime / o.totalClientTime;
            if (before > 0.4f && now <= 0.4f) {
                if (ScenarioContoller::instance) ScenarioContoller::instance->LessThan50();
                if (clientTimeBar) clientTimeBar->color = clientTimeBarColors[1];
            }
            if (before > kAngryClientPercent && now <= kAngryClientPercent) {
                if (ScenarioContoller::instance) ScenarioContoller::instance->LessThan25();
                if (clientTimeBar) clientTimeBar->color = clientTimeBarColors[2];
            }
        }
    }
    // 5. The round's and the client's time bars.
    if (timeBar && baseGameTimeFinal > 0)
        timeBar->fillAmount = std::clamp(gameTime / baseGameTimeFinal, 0.f, 1.f);
    if (clientTimeBar) clientTimeBar->GetNode().localScale.y = o.Patience();
    // 6. Patience gone: the client waits while the restaurant is open; after closing the order
    // fails, unless it was served in time for the pause after it.
    if (o.leftClientTime <= 0 && !endedOrder && !o.finished) {
        forceEasyOrder = true;
        if (closed) {
            endedOrder = true;
            errorAnimTimer = orderTableAnimDuration;
            RoundEvents::cook.Emit(CookReaction::sad);
            Sound(SoundEvents::order_failed);
        }
    } else if (onFire && o.Patience() < onFireTimeLeftPercent()) {
        onFire = false;
        ActivateOnFire(false);
    }
    // 7. A failed order leaves: the counter slides out and the usual pause starts.
    if (endedOrder && orderDelayTimer < 0) {
        SlideOutSoon();
        orderDelayTimer = orderDelay;
        if (ScenarioContoller::instance) ScenarioContoller::instance->HideClients();
    }
}

void Cooking::EndGame() {
    const int32_t restaurant = Restaurant();
    // 1. The client leaves and the fire goes out.
    if (ScenarioContoller::instance) ScenarioContoller::instance->EndClient();
    ActivateOnFire(false);
    // 2. The prize pools are paid.
    GeneralStats::AddCoins(prizePoolNormal + prizePoolOnFire + prizePoolTip);
    GeneralStats::AddHardCoins(prizePoolHard);
    // 3. New items become plain unlocked ones.
    auto& zone = *GeneralStats::unlockedZoneIngredients.at(static_cast<size_t>(restaurant));
    for (size_t i = 0; i < zone.size(); ++i)
        if (zone[i].content() == 2) zone[i].SetValue(1, false);
    auto& shakes = *GeneralStats::unlockedShakeState;
    for (size_t i = 0; i < shakes.size(); ++i)
        if (shakes[i].content() == 2) shakes[i].SetValue(1, false);
    tutorialsDone.clear();
    // 4. One point of experience per finished order.
    const int32_t xp = static_cast<int32_t>(
        std::count_if(orders.begin(), orders.end(), [](const auto& o) { return o->finished; }));
    const int32_t initialXP = (*GeneralStats::zonesActualXP)[static_cast<size_t>(restaurant)].content();
    ManageXP(xp, lastRewards);
    // 5. The round's statistics record.
    DoTesting();
    // 6. The round is over for the game controller; "endgame" plays.
    playing_ = false;
    if (game) game->SetActive(false);
    RoundEvents::closing.Emit();
    Sound(SoundEvents::endgame);
    // 7. Each client chef's served count adds to its progress.
    for (int32_t k = 0; k < 4; ++k) {
        const size_t chef = static_cast<size_t>(k + 4 * restaurant);
        if (chef < GeneralStats::chefs.size())
            GeneralStats::chefs[chef].AddProgress(clientsServed[static_cast<size_t>(k)]);
    }
    // 8. The results: the new-chef panel, the chefs' panel, the game-over panel and the
    // quests, which empty the orders once they have counted them.
    RoundSummary summary;
    summary.restaurant = restaurant;
    summary.orders = &orders;
    summary.prizePool = prizePoolNormal + prizePoolTip;
    summary.prizePoolOnFire = prizePoolOnFire;
    summary.hardCoinsPrizePool = prizePoolHard;
    summary.unlockedIngredients =
        7 - static_cast<int32_t>(ExtrasExcluded().size() + BurguerIngredientsExcluded().size());
    summary.initialXP = initialXP;
    summary.totalXPgiven = xp;
    summary.rewards = lastRewards;
    summary.clientsServed = clientsServed;
    summary.totalCoins = prizePoolTip + prizePoolOnFire + prizePoolNormal;
    summary.totalGems = prizePoolHard;
    RoundEvents::ended.Emit(summary);
}

void Cooking::ManageXP(int32_t xpToGive, std::vector<Reward>& rewards) {
    rewards.clear();
    const size_t restaurant = static_cast<size_t>(Restaurant());
    PrefInt& level = (*GeneralStats::zonesLevel)[restaurant];
    PrefInt& current = (*GeneralStats::zonesActualXP)[restaurant];
    while (xpToGive > 0) {
        const size_t row =
            std::min(static_cast<size_t>(std::max(level.content(), 0)), GeneralStats::lvlXP.size() - 1);
        const int32_t need = GeneralStats::lvlXP[row];
        // A stored experience at or past the need completes the level instead of looping.
        const int32_t qty = std::max(0, std::min(xpToGive, need - current.content()));
        if (current.content() + qty < need) {
            current.Add(qty);
        } else {
            rewards.push_back(GiveLvlReward(level.content()));
            level.Add(1);
            current.SetValue(0, false);
        }
        xpToGive -= qty;
    }
}

void Cooking::DoTesting() {
    int32_t finished = 0, items = 0, bonus = 0, above75 = 0, aboveAngry = 0, above25 = 0;
    for (const auto& o : orders) {
        items += o->ingredients;
        if (!o->finished) continue;
        ++finished;
        bonus += static_cast<int32_t>(std::nearbyint(o->leftClientTime * extraTimePercent()));
        const float f = o->Patience();
        above75 += f > 0.75f;
        aboveAngry += f > kAngryClientPercent;
        above25 += f > 0.25f;
    }
    const int32_t tutorialQuest = RoundEvents::lastClaimedTutorialQuest.Ask(-1);
    Tabulizer::AddRecord({static_cast<int32_t>(orders.size()), finished, prizePoolNormal, prizePoolOnFire,
                          prizePoolTip, items, tutorialQuest,
                          static_cast<int32_t>(std::nearbyint(baseGameTimeFinal)), bonus, above75, aboveAngry,
                          above25});
}

void Cooking::Leave() {
    Sound(SoundEvents::button);
    GetWorld().time().timeScale = 1;
    if (ScenarioContoller::instance) ScenarioContoller::instance->EndClient();
    ActivateOnFire(false);
    Sound(SoundEvents::endgame);
    GetWorld().scheduler().StopAll(this);
    SetPositionOut(1);
    playing_ = false;
    if (game) game->SetActive(false);
    RoundEvents::left.Emit();
    if (!tutorialSequence.empty()) {
        tutorialSequence.clear();
        RefreshVeil();
    }
    EraseOrders();
}

void Cooking::Pause() {
    if (TutorialPending()) return;
    Sound(SoundEvents::button);
    if (pause) pause->PauseButton();
}
