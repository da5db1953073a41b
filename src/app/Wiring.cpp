#include "app/Wiring.h"

#include "engine/Node.h"
#include "engine/Signal.h"
#include "engine/World.h"
#include "game/ChefsUI.h"
#include "game/GameControl.h"
#include "game/UpgradesPanelController.h"
#include "game/shared/CoinsController.h"
#include "game/shared/CoinsPopup.h"
#include "persistence/GeneralStats.h"
#include "persistence/SaveCentral.h"
#include "quests/GCenter.h"
#include "quests/QuestController.h"
#include "results/ClienchefsGameOverController.h"
#include "results/ResultsEvents.h"
#include "round/HeartsController.h"
#include "round/IngredientPopup.h"
#include "round/RoundEvents.h"
#include "skins/SkinsEvents.h"
#include "social/AlternateShare.h"
#include "social/ExitPopup.h"
#include "social/Options.h"
#include "social/RateUsPoupup.h"

namespace {

void ShowMainCoins(GameControl& g, bool on) {
    if (g.coinsController) g.coinsController->GetNode().SetActive(on);
}

// The main screen hears the round, the results panels, the popups and the save.
void ConnectGameControl(GameControl& g) {
    RoundEvents::log.Connect(g, [&g](const std::string& line) { g.log += line; });
    RoundEvents::debugText.Connect(
        g, [&g](RoundDebugText t, const std::string& text) { g.ShowDebugText(t, text); });
    RoundEvents::timeAdded.Connect(
        g, [&g](float timer, const std::string& text) { g.ShowTimeAdded(timer, text); });
    RoundEvents::cook.Connect(g, [&g](CookReaction r) { g.CookReacts(r); });
    RoundEvents::coinsChanged.Connect(g, [&g] { g.RefreshCoins(); });
    RoundEvents::closing.Connect(g, [&g] { g.EndGame(); });
    RoundEvents::ended.Connect(g, [&g](const RoundSummary& round) { g.RoundEnded(round); });
    RoundEvents::left.Connect(g, [&g] { g.HardLeave(); });

    ResultsEvents::coinsChanged.Connect(g, [&g] { g.RefreshCoins(); });
    ResultsEvents::gameOverClosed.Connect(g, [&g] { g.ExitGameOver(); });
    ResultsEvents::clienchefsClosed.Connect(g, [&g] { g.ExitClienchefsPanel(); });
    ResultsEvents::chefsProgressed.Connect(
        g, [](int32_t restaurant) { ChefsUI::instance->RefreshAll(restaurant); });
    Options::languageChanged.Connect(g, [&g] { g.RefreshLocalizetdTexts(); });
    ResultsEvents::scoreReported.Connect(g, [](int32_t score) { GCenter::ReportScore(score); });
    ResultsEvents::rateUsAsked.Connect(g, [](const std::string& origin) { RateUsPoupup::Show(origin); });
    ResultsEvents::chefShared.Connect(
        g, [](int32_t chef, std::function<void()> done) { AlternateShare::PrepareForChef(chef, done); });
    ResultsEvents::mainCoinsShown.Connect(g, [&g](bool on) { ShowMainCoins(g, on); });

    CoinsPopup::shown.Connect(g, [&g](bool open) {
        if (g.popupCanvas) g.popupCanvas->SetActive(open);
        ShowMainCoins(g, !open);
        if (!open) g.RefreshCoins();
    });
    CoinsPopup::bonusPaid.Connect(g, [&g](int32_t coinType, eng::Vec3 origin, int32_t amount) {
        if (g.coinsController) g.coinsController->StartAnim(coinType, origin, amount, false);
        UpgradesPanelController::instance->RefreshPrices();
    });
    CoinsPopup::settled.Connect(g, [&g] { g.RefreshNotified(); });
    ExitPopup::gone.Connect(g, [&g](const ExitPopup& popup) {
        if (g.exitPopupInstance == &popup) g.exitPopupInstance = nullptr;
    });

    SaveCentral::onMerge.Connect(g, [&g](SyncState) { g.refreshed = true; });
    GeneralStats::upgradeAffordable.Connect(g, [] { GameControl::upgradeNotified = false; });
    SkinsEvents::changed.Connect(g, [&g] { g.RefreshNotified(); });
    SkinsEvents::selectedChef.Connect(g, [&g] { return g.chef; });
}

// The round asks the quests which colour to favour and which lesson quest was claimed last.
void ConnectQuests(QuestController& q) {
    RoundEvents::activeShakeQuest.Connect(q, [&q] { return q.ActiveShakeQuest(); });
    RoundEvents::lastClaimedTutorialQuest.Connect(q, [&q] { return q.LastClaimedTutorialQuest(); });
}

// The new-chef panel goes on when a level reward's popup closes and when a step's hearts land.
void ConnectClienchefs(ClienchefsGameOverController& k) {
    IngredientPopup::closed.Connect(k, [&k] { k.ClosedPopup(); });
    CoinsPopup::closed.Connect(k, [&k] { k.ClosedPopup(); });
    HeartsController::stepLanded.Connect(k, [&k] { k.NextAnim(); });
}

}  // namespace

void WireGame(eng::World& world) {
    eng::Wiring::Require({&RoundEvents::log,
                          &RoundEvents::debugText,
                          &RoundEvents::timeAdded,
                          &RoundEvents::cook,
                          &RoundEvents::coinsChanged,
                          &RoundEvents::closing,
                          &RoundEvents::ended,
                          &RoundEvents::left,
                          &RoundEvents::activeShakeQuest,
                          &RoundEvents::lastClaimedTutorialQuest,
                          &ResultsEvents::coinsChanged,
                          &ResultsEvents::gameOverClosed,
                          &ResultsEvents::clienchefsClosed,
                          &ResultsEvents::chefsProgressed,
                          &ResultsEvents::scoreReported,
                          &ResultsEvents::rateUsAsked,
                          &ResultsEvents::chefShared,
                          &ResultsEvents::mainCoinsShown,
                          &CoinsPopup::shown,
                          &CoinsPopup::bonusPaid,
                          &CoinsPopup::closed,
                          &CoinsPopup::settled,
                          &IngredientPopup::closed,
                          &HeartsController::stepLanded,
                          &ExitPopup::gone,
                          &Options::languageChanged,
                          &SaveCentral::onMerge,
                          &GeneralStats::upgradeAffordable,
                          &SkinsEvents::changed,
                          &SkinsEvents::selectedChef});
    world.AddAwakeObserver([](eng::Component& c) {
        if (auto* g = dynamic_cast<GameControl*>(&c))
            ConnectGameControl(*g);
        else if (auto* q = dynamic_cast<QuestController*>(&c))
            ConnectQuests(*q);
        else if (auto* k = dynamic_cast<ClienchefsGameOverController*>(&c))
            ConnectClienchefs(*k);
    });
}
