/*
 * Joins signals to their listeners as the listening components wake. WireGame first hands the
 * engine the list of required signals, then adds an observer that recognises three component types
 * and runs the matching connect function. Most handlers carry news up to the main screen, which
 * redraws what changed; others are questions, and the handler's return value is the answer the
 * sender gets. Singletons reached through `instance` are looked up when a signal is sent, not when
 * it is connected, so they may wake after the listener but must exist by the first send.
 */
#include "app/Wiring.h"

#include "engine/Node.h"
#include "engine/Signal.h"
#include "engine/World.h"
#include "game/ChefsUI.h"
#include "game/GameControl.h"
#include "game/MainMenuController.h"
#include "game/UpgradesPanelController.h"
#include "game/shared/ChefController.h"
#include "game/shared/CoinsController.h"
#include "game/shared/CoinsPopup.h"
#include "persistence/GeneralStats.h"
#include "persistence/SaveCentral.h"
#include "quests/GCenter.h"
#include "quests/QuestController.h"
#include "quests/QuestEvents.h"
#include "remoteconfig/ServerConfigs.h"
#include "results/ClienchefsGameOverController.h"
#include "results/NewSkinPopupController.h"
#include "results/ResultsEvents.h"
#include "round/HeartsController.h"
#include "round/IngredientPopup.h"
#include "round/RoundComfort.h"
#include "round/RoundEvents.h"
#include "skins/SkinsController.h"
#include "skins/SkinsEvents.h"
#include "skins/SpecialEventController.h"
#include "skins/StoreController.h"
#include "social/AlternateShare.h"
#include "social/ExitPopup.h"
#include "social/Options.h"
#include "social/RateUsPoupup.h"

namespace {

// Popups and the store pass the opposite of their own open state, so the main coin counter is
// hidden while they are up. Without a coins controller the call does nothing.
void ShowMainCoins(GameControl& g, bool on) {
    if (g.coinsController) g.coinsController->GetNode().SetActive(on);
}

// A reward or purchase outside the main screen's own buttons: its badges and prices follow.
void RestateAfterReward(GameControl& g) {
    g.RefreshNotified();
    g.RefreshTexts();
}

// The quests' claims and re-draws reach the main screen, the carousel, the store and the skins.
void ConnectQuestsUp(GameControl& g) {
    QuestEvents::textsChanged.Connect(g, [&g] { g.RefreshTexts(); });
    QuestEvents::notifiedChanged.Connect(g, [&g] { g.RefreshNotified(); });
    QuestEvents::hardCoinsChanged.Connect(g, [&g] { g.RefreshHardCoins(); });
    QuestEvents::storeWanted.Connect(g, [&g] { g.Store(); });
    QuestEvents::lockedChanged.Connect(g, [] { MainMenuController::instance->RefreshLocked(); });
    // This handler and the next answer a question: they read the state at the moment of asking, so
    // nothing has to be pushed to the quests when it changes.
    QuestEvents::panelVeilActive.Connect(g, [] { return GameControl::panelVeilActive; });
    QuestEvents::lockedNormalSkins.Connect(g, [] { return StoreController::GetLockedNormalSkins(); });
    // The skin panels are redrawn before the popup is prepared, and both get their turn within the
    // one signal, so the sender needs to know neither of them.
    QuestEvents::skinWon.Connect(g, [](int32_t skin) {
        SkinsController::instance->RefreshPanels();
        NewSkinPopupController::instance->PrepareForSkin(skin);
    });
}

// The main screen hears the round, the results panels, the popups and the save.
void ConnectGameControl(GameControl& g) {
    // Text is appended as it comes, with no separator. The harness splits this log at line breaks,
    // so each message has to bring its own or it runs into the next.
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
    // Asked for rather than sent: the round gets the options as they stand at that moment, so this
    // wiring needs no signal for a changed comfort setting.
    RoundComfort::settings.Connect(g, [] { return Options::Comfort(); });

    ResultsEvents::coinsChanged.Connect(g, [&g] { g.RefreshCoins(); });
    ResultsEvents::gameOverClosed.Connect(g, [&g] { g.ExitGameOver(); });
    ResultsEvents::clienchefsClosed.Connect(g, [&g] { g.ExitClienchefsPanel(); });
    ResultsEvents::chefsProgressed.Connect(
        g, [](int32_t restaurant) { ChefsUI::instance->RefreshAll(restaurant); });
    Options::languageChanged.Connect(g, [&g] { g.RefreshLocalizetdTexts(); });
    ResultsEvents::scoreReported.Connect(g, [](int32_t score) { GCenter::ReportScore(score); });
    ResultsEvents::rateUsAsked.Connect(g, [](const std::string& origin) { RateUsPoupup::Show(origin); });
    // The sender's `done` is handed on untouched; nothing here calls it, so going on after the
    // share is up to AlternateShare.
    ResultsEvents::chefShared.Connect(
        g, [](int32_t chef, std::function<void()> done) { AlternateShare::PrepareForChef(chef, done); });
    ResultsEvents::mainCoinsShown.Connect(g, [&g](bool on) { ShowMainCoins(g, on); });
    ResultsEvents::skinLook.Connect(g,
                                    [](int32_t skin) { return SkinsController::instance->FigureLook(skin); });

    // Opening swaps the coin counter for the popup canvas and closing swaps them back. The coins
    // are redrawn only on closing, once the counter has been switched on again.
    CoinsPopup::shown.Connect(g, [&g](bool open) {
        if (g.popupCanvas) g.popupCanvas->SetActive(open);
        ShowMainCoins(g, !open);
        if (!open) g.RefreshCoins();
    });
    // The coin animation needs the coins controller, but the upgrade prices are refreshed with or
    // without it, since the bonus is paid either way.
    CoinsPopup::bonusPaid.Connect(g, [&g](int32_t coinType, eng::Vec3 origin, int32_t amount) {
        if (g.coinsController) g.coinsController->StartAnim(coinType, origin, amount, false);
        UpgradesPanelController::instance->RefreshPrices();
    });
    CoinsPopup::settled.Connect(g, [&g] { g.RefreshNotified(); });
    // Forgets the popup only if it is the one still remembered. If popup A is replaced by B and A
    // goes afterwards, the pointer to B stays.
    ExitPopup::gone.Connect(g, [&g](const ExitPopup& popup) {
        if (g.exitPopupInstance == &popup) g.exitPopupInstance = nullptr;
    });

    // Opening only hides the coin counter. Whatever a visit to the store may have changed, such as
    // locks, buttons, both currencies, texts and badges, is brought up to date once, on closing.
    StoreController::shown.Connect(g, [&g](bool open) {
        ShowMainCoins(g, !open);
        if (open) return;
        MainMenuController::instance->RefreshLocked();
        MainMenuController::instance->EnableButtons();
        g.RefreshCoins();
        g.RefreshHardCoins();
        g.RefreshTexts();
        g.RefreshNotified();  // the store badge follows pack B
    });
    StoreController::bought.Connect(g, [&g] { RestateAfterReward(g); });
    SpecialEventController::paid.Connect(g, [&g] { RestateAfterReward(g); });
    // Only raises a flag: no redraw happens inside the merge signal itself.
    SaveCentral::onMerge.Connect(g, [&g](SyncState) { g.refreshed = true; });
    GeneralStats::upgradeAffordable.Connect(g, [] { GameControl::upgradeNotified = false; });

    // Remote values change only on the main screen; the chefs panel shows the new thresholds.
    ServerConfigs::valuesHeld.Connect(g, [&g] { return g.status != GameStatus::main; });
    // This is a plain callback, not a signal connection, so it does not end with the node by
    // itself. It therefore holds a life token instead of relying on `g`: a failed lock means the
    // node is gone, and IsDestroyed covers one that is marked destroyed while its token still
    // exists. The chefs panel may be absent too, and then there is nothing to redraw.
    ServerConfigs::RegisterCallback([life = g.GetNode().LifeToken()](ProviderType) {
        auto node = life.lock();
        if (!node || (*node)->IsDestroyed() || !ChefsUI::instance) return;
        ChefsUI::instance->RefreshAll(GeneralStats::actualScenario->content());
    });
    SkinsEvents::changed.Connect(g, [&g] { g.RefreshNotified(); });
    // Read at each request, so a change of chef needs no new connection. The answer can be null,
    // as the checks on `g.chef` further down show.
    SkinsEvents::selectedChef.Connect(g, [&g] { return g.chef; });
    ConnectQuestsUp(g);
    SkinsEvents::bottomPanelReady.Connect(g, [] { return MainMenuController::instance->ReadyBottomPanel(); });
    // Switches the same canvas as the coins popup does. Open popups are not counted, so the latest
    // report decides whether it shows.
    SkinsEvents::popupShown.Connect(g, [&g](bool open) {
        if (g.popupCanvas) g.popupCanvas->SetActive(open);
    });
    SkinsEvents::storeAsked.Connect(g, [&g] { g.Store(); });
    SkinsEvents::coinsChanged.Connect(g, [&g] {
        g.RefreshCoins();
        MainMenuController::instance->RefreshLocked();
        MainMenuController::instance->EnableButtons();
    });
    SkinsEvents::bought.Connect(g, [&g] {
        if (g.chef) g.chef->HappyFace();
    });
    SkinsEvents::rewardWorn.Connect(g, [&g] {
        MainMenuController::instance->RefreshLocked();
        MainMenuController::instance->EnableButtons();
        if (g.chef) g.chef->HappyFace();
    });
}

// The round asks the quests which colour to favour and which lesson quest was claimed last.
void ConnectQuests(QuestController& q) {
    // Here the direction is reversed: the round sends the question and the quest controller, as
    // the listener, supplies the answer.
    RoundEvents::activeShakeQuest.Connect(q, [&q] { return q.ActiveShakeQuest(); });
    RoundEvents::lastClaimedTutorialQuest.Connect(q, [&q] { return q.LastClaimedTutorialQuest(); });
}

// The new-chef panel goes on when a level reward's popup closes and when a step's hearts land.
void ConnectClienchefs(ClienchefsGameOverController& k) {
    // Either kind of popup can show the reward, so both closings lead to the same step.
    // CoinsPopup::closed is separate from CoinsPopup::shown, which the main screen hears.
    IngredientPopup::closed.Connect(k, [&k] { k.ClosedPopup(); });
    CoinsPopup::closed.Connect(k, [&k] { k.ClosedPopup(); });
    HeartsController::stepLanded.Connect(k, [&k] { k.NextAnim(); });
}

}  // namespace

void WireGame(eng::World& world) {
    // The addresses are of static signals, so the list can be given before any listener exists.
    // Keep it in step with the Connect calls above: a signal connected there but left out here is
    // not covered by the check. The entries are spread over three listeners, so all three must
    // have woken for the list to be complete.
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
                          &RoundComfort::settings,
                          &ResultsEvents::coinsChanged,
                          &ResultsEvents::gameOverClosed,
                          &ResultsEvents::clienchefsClosed,
                          &ResultsEvents::chefsProgressed,
                          &ResultsEvents::scoreReported,
                          &ResultsEvents::rateUsAsked,
                          &ResultsEvents::chefShared,
                          &ResultsEvents::mainCoinsShown,
                          &ResultsEvents::skinLook,
                          &CoinsPopup::shown,
                          &CoinsPopup::bonusPaid,
                          &CoinsPopup::closed,
                          &CoinsPopup::settled,
                          &StoreController::shown,
                          &StoreController::bought,
                          &SpecialEventController::paid,
                          &IngredientPopup::closed,
                          &HeartsController::stepLanded,
                          &ExitPopup::gone,
                          &Options::languageChanged,
                          &SaveCentral::onMerge,
                          &GeneralStats::upgradeAffordable,
                          &ServerConfigs::valuesHeld,
                          &SkinsEvents::changed,
                          &SkinsEvents::selectedChef,
                          &QuestEvents::textsChanged,
                          &QuestEvents::notifiedChanged,
                          &QuestEvents::hardCoinsChanged,
                          &QuestEvents::storeWanted,
                          &QuestEvents::lockedChanged,
                          &QuestEvents::skinWon,
                          &QuestEvents::panelVeilActive,
                          &QuestEvents::lockedNormalSkins,
                          &SkinsEvents::bottomPanelReady,
                          &SkinsEvents::popupShown,
                          &SkinsEvents::storeAsked,
                          &SkinsEvents::coinsChanged,
                          &SkinsEvents::bought,
                          &SkinsEvents::rewardWorn});
    // Runs for components as they wake, so a listener created again with a new scene gets fresh
    // connections. The casts go by type, and components of other types pass through untouched. A
    // new listening type needs its own branch here as well as its signals in the list above.
    world.AddAwakeObserver([](eng::Component& c) {
        if (auto* g = dynamic_cast<GameControl*>(&c))
            ConnectGameControl(*g);
        else if (auto* q = dynamic_cast<QuestController*>(&c))
            ConnectQuests(*q);
        else if (auto* k = dynamic_cast<ClienchefsGameOverController*>(&c))
            ConnectClienchefs(*k);
    });
}
