/*
 * Runs the main screen and the flow around a round. Start loads the save, sets up the other
 * singletons and enters the main screen; PlayButton or GoPlay leads to StartGame, the round
 * reports back through RoundEnded, and ExitGameOver and ExitClienchefsPanel return to EnterMain.
 * The status member decides what the back key, the desktop keys and a pending refresh may do. Many
 * methods use other controllers' instance pointers directly, which relies on RequireSceneParts at
 * the top of Start.
 */
#include "game/GameControl.h"

#include "audio/SoundEvents.h"
#include "audio/TazzoAudio.h"
#include "engine/Button.h"
#include "engine/ButtonFinder.h"
#include "engine/Fields.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Platform.h"
#include "engine/Random.h"
#include "engine/SceneLoader.h"
#include "engine/Scheduler.h"
#include "engine/ScrollView.h"
#include "engine/SpriteRenderer.h"
#include "engine/StateReport.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "game/CameraController.h"
#include "game/ChefsUI.h"
#include "game/Curtain.h"
#include "game/DragController.h"
#include "game/IngameCurtainController.h"
#include "game/MainMenuController.h"
#include "game/PopupsReport.h"
#include "game/SaveNotices.h"
#include "game/UpgradesPanelController.h"
#include "game/shared/ChefController.h"
#include "game/shared/CoinsController.h"
#include "localization/Localization.h"
#include "localization/LocalizedText.h"
#include "notifications/NotificationsManager.h"
#include "persistence/GeneralStats.h"
#include "persistence/SaveCentral.h"
#include "quests/GCenter.h"
#include "quests/QuestController.h"
#include "remoteconfig/ServerConfigs.h"
#include "results/ClienchefsGameOverController.h"
#include "results/GameOverUI.h"
#include "round/ConfetiController.h"
#include "round/Cooking.h"
#include "round/GiveMeANumber.h"
#include "round/Pause.h"
#include "round/RoundEvents.h"
#include "services/Legal.h"
#include "services/Vantor.h"
#include "skins/SkinCatalogue.h"
#include "skins/SkinsController.h"
#include "skins/SkinsPopupController.h"
#include "skins/SpecialEventController.h"
#include "skins/StoreController.h"
#include "social/ExitPopup.h"
#include "social/Options.h"
#include "social/RateUsPoupup.h"
#include "util/Parking.h"
#include "util/Tools.h"

eng::FieldTable<GameControl> GameControl::Fields() {
    // The loader is supplied by whoever loads the scene, not by a key in the data; it is kept for
    // the restaurants and the exit popup, which are instantiated later.
    return {{eng::fromLoader, &GameControl::loader},
            {"scenarios", &GameControl::scenarios},
            {"characterPrefs", &GameControl::characterPrefs},
            {"exitPopup", &GameControl::exitPopup},
            {"quillonStoreUrl", &GameControl::quillonStoreUrl},
            {"scenarioParent", &GameControl::scenarioParent},
            {"chefSpot", &GameControl::chefSpot},
            {"ingameHUD", &GameControl::ingameHUD},
            {"mainHUD", &GameControl::mainHUD},
            {"gameOverPanel", &GameControl::gameOverPanel},
            {"clienchefsPanel", &GameControl::clienchefsPanel},
            {"popupCanvas", &GameControl::popupCanvas},
            {"eventSystem", &GameControl::eventSystem},
            {"quillonPopup", &GameControl::quillonPopup},
            {"exitPopupContainer", &GameControl::exitPopupContainer},
            {"curtain", &GameControl::curtain},
            {"storeButton", &GameControl::storeButton},
            {"lvlBarObject", &GameControl::lvlBarObject},
            {"xpBar", &GameControl::xpBar},
            {"panelsContainer", &GameControl::panelsContainer},
            {"achievementsScroller", &GameControl::achievementsScroller},
            {"lvl", &GameControl::lvl},
            {"lvlBar", &GameControl::lvlBar},
            {"record", &GameControl::record},
            {"timeAddedText", &GameControl::timeAddedText},
            {"logGO", &GameControl::logGO},
            {"logText", &GameControl::logText},
            {"firstTimeDisable", &GameControl::firstTimeDisable},
            {"firstTimePlayButton", &GameControl::firstTimePlayButton},
            {"interfaceOrderObject", &GameControl::interfaceOrderObject, eng::Need::required},
            {"interfaceOrderPosition", &GameControl::interfaceOrderPosition, eng::Need::required},
            {"topLine", &GameControl::topLine, eng::Need::required},
            {"bottomLine", &GameControl::bottomLine, eng::Need::required},
            {"harcodeMaskMaterial", &GameControl::harcodeMaskMaterial, eng::Need::required},
            {"debugTotal", &GameControl::debugTotal},
            {"debugRest", &GameControl::debugRest},
            {"debugRound", &GameControl::debugRound},
            {"debugIngredients", &GameControl::debugIngredients},
            {"coinsController", &GameControl::coinsController},
            {"playLabel", &GameControl::playLabel},
            {"questsPanel", &GameControl::questsPanel},
            {"achievementsPanel", &GameControl::achievementsPanel},
            {"upgradesPanel", &GameControl::upgradesPanel},
            {"newUpgradesPanel", &GameControl::newUpgradesPanel},
            {"chefsPanel", &GameControl::chefsPanel},
            {"storeNotification", &GameControl::storeNotification},
            {"achievementsScrollRect", &GameControl::achievementsScrollRect},
            {"lockedPanelVeils", &GameControl::lockedPanelVeils},
            {"menuNotifications", &GameControl::menuNotifications},
            {"menuButtonsBackground", &GameControl::menuButtonsBackground},
            {"menuButtonsIcons", &GameControl::menuButtonsIcons},
            {"menuButtonBackgroundNormal", &GameControl::menuButtonBackgroundNormal},
            {"menuButtonBackgroundSelected", &GameControl::menuButtonBackgroundSelected},
            {"menuButtonsIconColorNormal", &GameControl::menuButtonsIconColorNormal},
            {"menuButtonsIconColorSelected", &GameControl::menuButtonsIconColorSelected},
            {"xpBarInitPos", &GameControl::xpBarInitPos},
            {"xpBarEndPos", &GameControl::xpBarEndPos}};
}

namespace {
// The controller's buttons, as scene data names their handlers.
const std::pair<const char*, void (GameControl::*)()> kHandlers[] = {
    {"GameControl.PlayButton", &GameControl::PlayButton},
    {"GameControl.NextScenario", &GameControl::NextScenario},
    {"GameControl.PrevScenario", &GameControl::PrevScenario},
    {"GameControl.Pause", &GameControl::Pause},
    {"GameControl.QuillonDownload", &GameControl::QuillonDownload},
    {"GameControl.QuillonBack", &GameControl::QuillonBack},
    {"GameControl.Quests", &GameControl::Quests},
    {"GameControl.Achievements", &GameControl::Achievements},
    {"GameControl.Skins", &GameControl::Skins},
    {"GameControl.Upgrades", &GameControl::Upgrades},
    {"GameControl.Chefs", &GameControl::Chefs},
    {"GameControl.Store", &GameControl::Store},
    {"GameControl.Share", &GameControl::Share},
    {"GameControl.Leaderboard", &GameControl::Leaderboard}};
// After an absence of up to this long OnFocus checks only the saved flags; after a longer one it
// goes through Vantor first.
constexpr int64_t kFocusRecheckSeconds = 150;
// Desktop keys for the main screen's buttons; a key acts only where a tap on its button would.
const std::pair<const char*, const char*> kKeyButtons[] = {{"return", "GameControl.PlayButton"},
                                                           {"keypad enter", "GameControl.PlayButton"},
                                                           {"left", "GameControl.PrevScenario"},
                                                           {"right", "GameControl.NextScenario"},
                                                           {"o", "Options.Show"},
                                                           {"c", "ComfortPage.Open"}};
}  // namespace

// The handlers and listeners registered here capture this, so OnDestroy has to take them back
// before the object is gone.
void GameControl::Awake() {
    instance = this;
    // Writing method = method makes a copy for the lambda, since a structured binding could not be
    // captured directly before C++20. The handler's string argument is ignored.
    for (auto [name, method] : kHandlers)
        eng::Handlers::Register(name, [this, method = method](const std::string&) { (this->*method)(); });
    eng::World& w = GetWorld();
    // The back key is read in the frame step, after the UI has had the frame's input.
    backListener_ = w.AddInputListener(
        [this](const eng::InputEvent& e) {
            switch (e.type) {
                case eng::InputEvent::Type::Back:
                    // Only noted here; Step handles it, so two presses within one frame count as
                    // one. Returning true keeps the event from listeners further on.
                    backPressed_ = true;
                    return true;
                case eng::InputEvent::Type::FocusLost:
                    OnFocus(false);
                    return false;
                case eng::InputEvent::Type::FocusGained:
                    OnFocus(true);
                    return false;
                case eng::InputEvent::Type::Key:
                    return KeyButton(e.key);
                default:
                    return false;
            }
        },
        100);
    // Until the main menu allows interaction, presses stop here, before the UI sees them.
    gateListener_ = w.AddInputListener(
        [this](const eng::InputEvent& e) {
            bool pointer = e.type == eng::InputEvent::Type::PointerDown ||
                           e.type == eng::InputEvent::Type::PointerUp ||
                           e.type == eng::InputEvent::Type::PointerMove;
            // Keys and the back key pass this gate. KeyButton tests InputEnabled itself, and a
            // back press is still noted.
            return pointer && !InputEnabled();
        },
        -10);
    ReportMainScreen(true);
    eng::StateReport::Register("game", [] {
        // The report reads the static instance instead of capturing this, so it yields a null
        // value when no controller lives.
        nlohmann::json j;
        GameControl* g = instance;
        if (!g) return j;
        const nlohmann::json contents = OpenPopups(*g);
        nlohmann::json popups = nlohmann::json::array();
        for (const nlohmann::json& p : contents) popups.push_back(p["kind"]);
        j["status"] = GameStatusName(g->status);
        j["activePanel"] = activePanel;
        j["panelVeilActive"] = panelVeilActive;
        j["popups"] = popups;
        j["popupContents"] = contents;
        j["firstTimeActive"] = g->firstTimeActive;
        j["actualScenario"] = g->actualScenarioIndex;
        j["inputEnabled"] = g->InputEnabled();
        j["animDone"] = g->animDone;
        return j;
    });
}

void GameControl::OnDestroy() {
    GetWorld().RemoveInputListener(backListener_);
    GetWorld().RemoveInputListener(gateListener_);
    eng::StateReport::Unregister("game");
    ReportMainScreen(false);
    // If a newer controller has already taken over instance, the handler names now lead to it, so
    // they must stay registered.
    if (instance != this) return;
    for (const auto& h : kHandlers) eng::Handlers::Unregister(h.first);
    instance = nullptr;
}

void GameControl::Reset() {
    instance = nullptr;
    random = nullptr;
    // DragController::Awake places the strip by activePanel, so a value left from an earlier game
    // would put another panel in front.
    activePanel = 0;
    panelVeilActive = false;
    upgradeNotified = false;
}

bool GameControl::Unlocked(int32_t restaurant) {
    auto& r = *GeneralStats::unlockedRestaurants;
    // An index outside the list, such as -1, counts as locked. The list itself has to be loaded
    // already.
    return restaurant >= 0 && size_t(restaurant) < r.size() && r[size_t(restaurant)].content();
}

bool GameControl::InputEnabled() const {
    // The eventSystem node doubles as the switch for input: AllowItneraction turns it on. A scene
    // without one has input from the start.
    return !eventSystem || eventSystem->activeSelf();
}

int32_t GameControl::ScenarioCount() const {
    // Without restaurant scenes yet, the restaurants themselves.
    return scenarios.empty() ? int32_t(GeneralStats::scenarioPrices.size()) : int32_t(scenarios.size());
}

// --- Start-up --------------------------------------------------------------------------

namespace {
// A statistic read from the remote variable of that key: its cached value or the default.
std::function<int32_t()> RemoteInt(const std::string& key, int32_t fallback) {
    ServerInt* variable = ServerConfigs::GetVar(key, fallback, ProviderType::Any);
    if (!variable) return [fallback] { return fallback; };
    return [variable] { return variable->content(); };
}
}  // namespace

SaveCentral::StartSteps GameControl::SaveSteps() {
    return {Options::Initialize, RemoteInt, Vantor::Initialize};
}

namespace {

void Sound(const std::string& name) {
    TazzoAudio::WEvent(name, 0, 1, 1);
}

void Confetti() {
    if (ConfetiController::instance) ConfetiController::instance->Play();
}
}  // namespace

void GameControl::Start() {
    // Comes first because the lines below use these instances directly.
    RequireSceneParts();
    Legal::RefreshConsent();
    // The save has to be up before the statistics are touched: unlockedRestaurants and
    // actualScenario are dereferenced further down in this method.
    SaveCentral::Initialize(SaveSteps());
    ServerConfigs::Initialize();
    if (Options::connected) Options::connected->content();  // loaded now, read later by sign-in
    Vantor::Initialize();
    PublisherSDK::GetInstance().Init(
        IInitListener{[this](const UserInfo& info) { userInfo = info; },
                      [](const std::string& message) { eng::Log::Write(message); }});
    // The boot screen may have loaded the device language's table; texts shown since then
    // follow the stored language.
    if (Localization::Initialize()) LocalizedText::RefreshAll();
    // With no music preference the volume is 1; otherwise the stored flag gives 1 or 0.
    TazzoAudio::musicVolume = !Options::music || Options::music->content() ? 1.f : 0.f;
    Sound(SoundEvents::app_start);
    // The first restaurant is free. It is unlocked before ChangeScenario, which would otherwise
    // show it closed and veiled.
    if (!Unlocked(0)) (*GeneralStats::unlockedRestaurants)[0].SetValue(true, false);
    SetStripX(0);
    SkinsController::instance->PrepareDictionaries();
    MainMenuController::instance->Initialize();
    SkinsController::instance->Initialize();
    GeneralStats::UpdateData();
    ChangeScenario(GeneralStats::actualScenario->content());
    QuestController::instance->Initialize();
    QuestController::instance->RefreshAchievementsPanel(true);
    EnterMain(true);
    if (ingameHUD) Park(*ingameHUD);
    if (gameOverPanel) Park(*gameOverPanel);
    SetRoundActive(false);
    if (coinsController) coinsController->Initialize("InGameInterface", 20);
    if (chef) chef->ActivateFire(false);
    Vantor::actionEnd.push_back([this](bool) { CheckUnlocks(); });
    // This goes through Vantor, while the plain CheckUnlocks below grants what the saved flags
    // already allow without waiting for it.
    Vantor::CheckUnlocks([this] { CheckUnlocks(); });
    UpgradesPanelController::instance->Refresh();
    CheckUnlocks();

    std::string version = GetWorld().services().platform ? GetWorld().services().platform->AppVersion() : "";
    std::string id = Vantor::id ? Vantor::id->content().value_or("") : "";
    std::string gcId = Vantor::gc_id ? Vantor::gc_id->content().value_or("") : "";
    std::string gsId = GCenter::Id();
    std::string control = version + " | " + (id.empty() ? "??" : id) + "\n";
    if (gsId != gcId) control += (gsId.empty() ? "???" : gsId) + "\n";
    control += (gcId.empty() ? "???" : gcId) + "\n";
    eng::Log::Write(control);

    // With a boot curtain on screen, Curtain::Update starts the intro after lifting; StartAnim
    // itself ignores a second call.
    if (!Curtain::instance) StartAnim();
    MainMenuController::instance->avoidSFX = false;
    NotificationsManager::Initialize();
}

void GameControl::RequireSceneParts() {
    const std::pair<bool, const char*> parts[] = {
        {MainMenuController::instance, "MainMenuController"},
        {SkinsController::instance, "SkinsController"},
        {QuestController::instance, "QuestController"},
        {UpgradesPanelController::instance, "UpgradesPanelController"},
        {StoreController::instance, "StoreController"},
        {SpecialEventController::instance, "SpecialEventController"},
        {ChefsUI::instance, "ChefsUI"},
        {DragController::instance, "DragController"},
        {Cooking::instance, "Cooking"},
        {SaveNotices::instance, "SaveNotices"}};
    // All absent parts are gathered before throwing, so one failed start names them together, as
    // in "the main scene lacks Cooking, SaveNotices".
    std::string missing;
    for (auto [present, name] : parts)
        if (!present) missing += std::string(missing.empty() ? "" : ", ") + name;
    if (!missing.empty()) throw std::logic_error("the main scene lacks " + missing);
    eng::Wiring::Check();
}

// --- Per-frame step --------------------------------------------------------------------

void GameControl::Update() {
    Step();
}

// Besides Update, FirstTime and Curtain call this just before GoPlay. DeferredRefresh acts only in
// the main status, so that call is the last chance to apply a waiting refresh before the round
// begins.
void GameControl::Step() {
    LevelBarFade();
    if (backPressed_) {
        // Cleared first, so one press is handled once whichever branch HandleBackKey takes.
        backPressed_ = false;
        HandleBackKey();
    }
    DeferredRefresh();
    MainScreenCosmetics();
    if (status == GameStatus::playing) {
        // ShowTimeAdded sets the timer; a value of 2 keeps the text for two seconds of play.
        timeAddedTimer -= GetTime().deltaTime;
        if (timeAddedTimer < 0 && timeAddedText) timeAddedText->text.clear();
    }
}

bool GameControl::RoundPauseShown() const {
    return Cooking::instance && Cooking::instance->pause && Cooking::instance->pause->Shown();
}

void GameControl::SetRoundActive(bool on) {
    if (Cooking::instance->game) Cooking::instance->game->SetActive(on);
}

// The first case that applies uses up the press: the publisher's own exit, the running round, an
// open exit popup, the store, the event popup, and only then a new exit popup.
void GameControl::HandleBackKey() {
    if (PublisherSDK::GetInstance().ShouldUseSDKExit()) {
        PublisherSDK::GetInstance().Exit();
        return;
    }
    if (status == GameStatus::playing) {
        // In a round the first press opens the pause panel and the next is passed to that panel's
        // Back.
        if (RoundPauseShown())
            Cooking::instance->pause->Back();
        else
            Cooking::instance->Pause();
        return;
    }
    // While the quit question is showing, another press answers No instead of opening a second
    // one.
    if (exitPopupInstance) {
        exitPopupInstance->No();
        return;
    }
    // The back key closes the store or the event popup before it offers to quit.
    if (StoreController::instance->Shown()) {
        StoreController::instance->Close();
        return;
    }
    if (SpecialEventController::instance->Shown()) {
        SpecialEventController::instance->Close();
        return;
    }
    if (!loader) return;
    std::string error;
    eng::Node* popup = loader->Instantiate(exitPopup, exitPopupContainer, &error);
    if (!popup) {
        eng::Log::Write("exit popup: " + error);
        return;
    }
    exitPopupInstance = popup->Get<ExitPopup>();
}

void GameControl::DeferredRefresh() {
    // A refresh asked for during a round or on the results stays pending, as the flag is cleared
    // only once the status is main again.
    if (!refreshed || status != GameStatus::main) return;
    refreshed = false;
    Options::RefreshOptionsStatic();
    QuestController::instance->SetNewStartTimeAndCheckIfMustUpdateQuests(false);
    QuestController::instance->LoadQuests();
    QuestController::instance->RefreshAchievementsPanel(true);
    if (coinsController) coinsController->Initialize("InGameInterface", 20);
    ChangeScenario(GeneralStats::actualScenario->content());
    SkinsController::instance->Initialize();
    MainMenuController::instance->RefreshLocked();
    UpgradesPanelController::instance->Refresh();
}

// --- Play, unlock, rounds --------------------------------------------------------------

void GameControl::PlayButton() {
    // One button does three things: it starts a round in an unlocked restaurant, buys a locked one
    // when there are enough hard coins, or opens the store when there are not.
    Sound(SoundEvents::button);
    // A player without a completed order need not wait for the menu to be ready.
    if (!MainMenuController::instance->Ready() && GeneralStats::ordersCompleted->content() > 0) return;
    int32_t index = MainMenuController::instance->SelectedIndex();
    if (Unlocked(index)) {
        GoPlay();
        return;
    }
    // The at() call throws for an index without a price. With a price of 30 and 12 hard coins the
    // store opens and nothing is spent; with exactly 30 the purchase goes ahead.
    int32_t price = GeneralStats::scenarioPrices.at(size_t(index));
    if (GeneralStats::hardCoins->content() < price) {
        Store();
        return;
    }
    // The unlock flag is written before EnableButtons, which chooses the play button's label
    // between Play and Unlock.
    MainMenuController::instance->newScenario = index;
    (*GeneralStats::unlockedRestaurants)[size_t(index)].SetValue(true, false);
    MainMenuController::instance->EnableButtons();
    if (chef) chef->SetLocked(false);
    GeneralStats::hardCoins->Add(-price);
    panelVeilActive = false;
    RefreshLockedPanels();
    RefreshCoins();
    SkinsController::instance->RefreshPanels();
    QuestController::instance->LoadQuests();
    MainMenuController::instance->RefreshLocked();
    RefreshTexts();
    // The celebration happens here, and firstScenarioOpen is set just below so that ChangeScenario
    // does not repeat it.
    Confetti();
    Sound(SoundEvents::wee);
    (*GeneralStats::firstScenarioOpen)[size_t(index)].SetValue(true, false);
    if (chef) chef->HappyFace();
    QuestController& quests = *QuestController::instance;
    quests.EvaluateAchievements();
    quests.RefreshAchievementsPanel(true);
    // Unlocking a restaurant can advance a quest outside a round. Only the first active quest is
    // examined, so activeQuests must hold at least one entry.
    if (Objective first = quests.activeQuests[0].objective; IsRestaurantObjective(first))
        quests.EvaluateQuests(0, 0, first);
    ChefsUI::instance->RefreshAll(GeneralStats::actualScenario->content());
    QuestController::instance->RefreshMissionsPanel();
    QuestController::instance->PrepareAnim();
    QuestController::instance->DoAnim();
    RefreshLvl();
    // This is the restaurant's curtain, not the boot Curtain; ChangeScenario closed it while the
    // place was locked.
    if (curtain) curtain->StartAnim();
}

void GameControl::Store() {
    StoreController::instance->Open();
}

void GameControl::GoPlay() {
    int32_t scenario = GeneralStats::actualScenario->content();
    if (scenario >= 0 && size_t(scenario) < GeneralStats::firstScenarioGame->size())
        (*GeneralStats::firstScenarioGame)[size_t(scenario)].SetValue(true, false);
    MainMenuController::instance->PrepareForPlay();
    StartGame();
}

void GameControl::StartGame() {
    if (debugRest) debugRest->text = "t_sumado: 0";
    Sound(SoundEvents::ingame);
    if (ingameHUD) Unpark(*ingameHUD);
    if (mainHUD) Park(*mainHUD);
    // The round is prepared before its game node is switched on, and by then the status already
    // says playing.
    Cooking::instance->StartGame();
    status = GameStatus::playing;
    SetRoundActive(true);
}

void GameControl::EndGame() {
    SetRoundActive(false);
    if (ingameHUD) Park(*ingameHUD);
    RefreshCoins();
    RefreshHardCoins();
}

// The new-chef panel is prepared now, with the XP the round began with, but is entered later, from
// ExitGameOver.
void GameControl::RoundEnded(const RoundSummary& round) {
    if (ClienchefsGameOverController::instance)
        ClienchefsGameOverController::instance->PrepareFor(round.initialXP, round.rewards,
                                                           round.clientsServed, round.totalXPgiven, false);
    ChefsUI::instance->RefreshAll(round.restaurant);
    status = GameStatus::gameOver;
    if (GameOverUI::instance)
        GameOverUI::instance->PreparePanel(*round.orders, round.prizePool, round.prizePoolOnFire,
                                           round.hardCoinsPrizePool, round.unlockedIngredients);
    else  // a main scene without the results panels leads back once the round has finished
        GetWorld().Defer([this] { ExitGameOver(); });
    // Runs before the deferred ExitGameOver above, so the quests have been given this round's
    // coins and gems by the time EnterMain redraws.
    QuestController::instance->EndGame(round.totalCoins, round.totalGems);
}

// Leaves a round without results: the same clean-up as EndGame, then straight to EnterMain, with
// the missions and achievements redrawn on the way.
void GameControl::HardLeave() {
    SetRoundActive(false);
    if (ingameHUD) Park(*ingameHUD);
    RefreshCoins();
    RefreshHardCoins();
    QuestController::instance->RefreshMissionsPanel();
    QuestController::instance->RefreshAchievementsPanel(true);
    if (gameOverPanel) Park(*gameOverPanel);
    SetStripX(0);
    EnterMain(false);
}

// First of two steps back to the main screen. With a new-chef panel in the scene,
// ExitClienchefsPanel has to be called later, when that panel is done.
void GameControl::ExitGameOver() {
    if (gameOverPanel) Park(*gameOverPanel);
    if (ClienchefsGameOverController::instance)
        ClienchefsGameOverController::instance->EnterPanel();
    else  // a main scene without the new-chef panel goes straight back
        ExitClienchefsPanel();
}

void GameControl::ExitClienchefsPanel() {
    if (ClienchefsGameOverController::instance)
        ClienchefsGameOverController::instance->GetNode().SetActive(false);
    SetActivePanelToQuests();
    EnterMain(false);
}

void GameControl::SetActivePanelToQuests() {
    if (activePanel == -2) SkinsController::instance->CleanNewLastPanel();
    activePanel = 0;
    // A tween still running on the strip would overwrite the x set next.
    if (panelsContainer) GetWorld().scheduler().StopAll(panelsContainer);
    SetStripX(0);
}

// The common way into the main screen, from start-up, from the results and from an abandoned
// round. The displays are refreshed while status still has its old value; it turns to main near
// the end, which opens the way for desktop keys and DeferredRefresh.
void GameControl::EnterMain(bool avoidMenu) {
    if (mainHUD) Unpark(*mainHUD);
    StoreController::instance->RenewIfNewDay();  // a new day's packs raise the store badge at once
    if (achievementsScroller) achievementsScroller->localPosition.y = 0;
    RefreshNotified();
    MainMenuController::instance->ResetPos();
    MainMenuController::instance->RefreshLocked();
    RefreshTexts();
    RefreshRecord();
    ResetFirstTime();
    RefreshLvl();
    if (avoidMenu) {
        SetActivePanelToQuests();
    } else {
        activePanel = 0;
        OpenQuestsPanel(true);
    }
    status = GameStatus::main;
    SaveNotices::instance->Show();
}

// Shows a restaurant: swaps its scene if needed, then sets veil, curtain, level bar and panels by
// whether it is unlocked. Calling it again with the index already shown keeps the scene and
// refreshes the rest.
void GameControl::ChangeScenario(int32_t scenarioIndex) {
    int32_t index = scenarioIndex;
    // A restaurant whose scene failed to load is tried again on the next call, since
    // actualScenario is still null.
    if (!actualScenario || actualScenarioIndex != index) {
        if (actualScenario) GetWorld().Destroy(*actualScenario);
        // Nulled at once, so that neither a bad index nor a failed load leaves a pointer to the
        // destroyed scene.
        actualScenario = nullptr;
        if (loader && index >= 0 && size_t(index) < scenarios.size()) {
            std::string error;
            actualScenario = loader->Instantiate(scenarios[size_t(index)], scenarioParent, &error);
            if (!actualScenario) eng::Log::Write("restaurant scene: " + error);
        }
        actualScenarioIndex = index;
    }
    MainMenuController::instance->ShowChef(index);
    if (chef) chef->ActivateFire(false);
    // The lock is judged by the menu's selection rather than by scenarioIndex, so this is read
    // after ShowChef.
    int32_t chefIndex = MainMenuController::instance->SelectedIndex();
    bool open = Unlocked(chefIndex);
    panelVeilActive = !open;
    RefreshLockedPanels();
    if (open) {
        if (curtain) curtain->SetOpen();
        auto& firstOpen = (*GeneralStats::firstScenarioOpen)[size_t(chefIndex)];
        // Celebrates a first opening that PlayButton has not already marked, for example
        // restaurant 0, which Start unlocks without a purchase. The curtain, just set open, is
        // closed again so that StartAnim runs from the closed state.
        if (!firstOpen.content()) {
            if (curtain) {
                curtain->SetClosed();
                curtain->StartAnim();
            }
            Confetti();
            Sound(SoundEvents::wee);
            firstOpen.SetValue(true, false);
            if (chef) chef->HappyFace();
        }
        ChefsUI::instance->RefreshAll(GeneralStats::actualScenario->content());
        QuestController::instance->LoadQuests();
        if (lvlBarObject) lvlBarObject->SetActive(true);
        ShowXPBar();
    } else {
        if (lvlBarObject) lvlBarObject->SetActive(false);
        if (curtain) curtain->SetClosed();
    }
    RefreshLvl();
    SkinsController::instance->RefreshPanels();
    MainMenuController::instance->EnableButtons();
}

void GameControl::NextScenario() {
    MainMenuController::instance->StepPage(1);
}

void GameControl::PrevScenario() {
    MainMenuController::instance->StepPage(-1);
}

// --- The cooking chef --------------------------------------------------------------------

void GameControl::CookReacts(CookReaction reaction) {
    if (!chef) return;
    switch (reaction) {
        case CookReaction::happy:
            chef->HappyFace();
            break;
        case CookReaction::sad:
            chef->SadFace();
            break;
        case CookReaction::tap:
            chef->Tap();
            break;
        case CookReaction::fireOn:
        case CookReaction::fireOff:
            chef->ActivateFire(reaction == CookReaction::fireOn);
            break;
    }
}

void GameControl::ShowDebugText(RoundDebugText which, const std::string& text) {
    // Any value other than total, rest or round falls to the ingredients text. The scene may leave
    // any of the four out.
    eng::Text* t = which == RoundDebugText::total   ? debugTotal
                   : which == RoundDebugText::rest  ? debugRest
                   : which == RoundDebugText::round ? debugRound
                                                    : debugIngredients;
    if (t) t->text = text;
}

void GameControl::ShowTimeAdded(float timer, const std::string& text) {
    timeAddedTimer = timer;
    if (timeAddedText) timeAddedText->text = text;
}

// --- Unlocks, focus, texts ----------------------------------------------------------------

void GameControl::CheckUnlocks() {
    // Grants the skins earned by installs and by rating. It is called from start-up, from focus
    // changes and from Vantor's callbacks, and may run repeatedly, since a skin that is no longer
    // locked is passed over.
    SkinsController& skins = *SkinsController::instance;
    SkinsPopupController& popup = *skins.popup;
    // Unlocks as a side effect and returns true only on the call that did so. A condition that is
    // null or false, or a skin already unlocked, gives false.
    auto granted = [&skins](PrefBool* condition, int32_t skin) {
        if (!condition || !condition->content() || !skins.SkinLocked(skin)) return false;
        skins.UnlockSkin(skin);
        return true;
    };
    auto shows = [&popup](int32_t skin) { return popup.Shown() && popup.GetActualSkin() == skin; };
    // A skin put on as it is granted is not new.
    auto seen = [](int32_t skin) { (*GeneralStats::newSkinsUnlocked)[size_t(skin)].SetValue(false, false); };
    // The call to granted has to stand to the left of &&: the skin is unlocked even when its popup
    // is not showing, and only the callback depends on shows.
    if (granted(GeneralStats::wasZibbleInstalled.get(), SkinCatalogue::zibbleSkin) &&
        shows(SkinCatalogue::zibbleSkin)) {
        seen(SkinCatalogue::zibbleSkin);
        popup.ZibbleCallback();
    }
    if (granted(GeneralStats::wasQuillonInstalled.get(), SkinCatalogue::quillonSkin) &&
        shows(SkinCatalogue::quillonSkin)) {
        seen(SkinCatalogue::quillonSkin);
        popup.QuillonCallback();
    }
    // The rating's reward is worn at once while the rate-us popup still shows.
    if (granted(GeneralStats::wasRateMade.get(), SkinCatalogue::rateSkin) && RateUsPoupup::instance &&
        RateUsPoupup::instance->Shown()) {
        seen(SkinCatalogue::rateSkin);
        RateUsPoupup::instance->Callback();
    }
}

bool GameControl::KeyButton(const std::string& key) {
    // Pointer events are stopped by the gate listener but keys are not, so the same test is made
    // here.
    if (status != GameStatus::main || !InputEnabled()) return false;
    // A matching key whose button cannot be reached does nothing, and the event goes on to other
    // listeners.
    for (auto [name, handler] : kKeyButtons)
        if (key == name)
            if (eng::Button* b = eng::ReachableButton(GetWorld(), handler)) {
                b->Click();
                return true;
            }
    return false;
}

void GameControl::OnFocus(bool gained) {
    int64_t now = Tools::NowSeconds();
    if (gained && InputEnabled()) {
        // Lost at 1000 and regained at 1120, the gap is 120 and the saved flags suffice; regained
        // at 1200 it is 200, so Vantor is asked before CheckUnlocks runs.
        if (now - rTime <= kFocusRecheckSeconds)
            CheckUnlocks();
        else
            Vantor::CheckUnlocks([this] { CheckUnlocks(); });
        return;
    }
    // Reached on losing focus, and also on gaining it while input is disabled, which restarts the
    // count as well.
    rTime = now;
    // A player who looks away finds the round waiting on the pause panel, as after the back key.
    if (!gained && status == GameStatus::playing && !RoundPauseShown()) Cooking::instance->Pause();
}

void GameControl::RefreshCoins() {
    if (coinsController) coinsController->SoftRefresh();
    QuestController::instance->RefreshCoinTexts();
}
void GameControl::RefreshHardCoins() {
    if (coinsController) coinsController->SoftRefresh();
}

void GameControl::RefreshTexts() {
    MainMenuController::instance->EnableButtons();
    UpgradesPanelController::instance->RefreshTexts();
    RefreshCoins();
}

void GameControl::RefreshRecord() {
    if (!record) return;
    record->text =
        Localization::GetText("main_menu", 4) + " " + std::to_string(GeneralStats::totalRecord->content());
}

void GameControl::RefreshLocalizetdTexts() {
    RefreshRecord();
    UpgradesPanelController::instance->RefreshLocalizedTexts();
    MainMenuController::instance->EnableButtons();  // the play button's "Play" or "Unlock"
    ChefsUI::instance->RefreshAll(GeneralStats::actualScenario->content());  // the chefs' names
    // The popups and tiles that put their texts together in code.
    StoreController::instance->RefreshPacks();
    SpecialEventController::instance->RefreshDayTexts();
    SkinsController::instance->RefreshPanelsTexts();
}

void GameControl::AllowItneraction() {
    // This opens the gate listener set up in Awake, because InputEnabled looks at this node.
    if (eventSystem) eventSystem->SetActive(true);
    SpecialEventController::instance->Initialize();
}

void GameControl::QuillonDownload() {
    if (eng::Platform* p = GetWorld().services().platform; p && !quillonStoreUrl.empty())
        p->OpenUrl(quillonStoreUrl);
}

void GameControl::QuillonBack() {
    if (quillonPopup && quillonPopup->activeSelf()) quillonPopup->SetActive(false);
    SpecialEventController::instance->Initialize();
}

// --- First-time mode and intro -----------------------------------------------------------

void GameControl::PrepareForFirstTime() {
    // ResetFirstTime undoes each step made here, so a change to one needs its counterpart in the
    // other. Setting blockInteraction keeps the strip from being dragged meanwhile.
    firstTimeActive = true;
    for (eng::Node* n : firstTimeDisable)
        if (n) n->SetActive(false);
    MainMenuController::instance->SetFirstTime();
    DragController::instance->blockInteraction = true;
    if (firstTimePlayButton) firstTimePlayButton->SetActive(true);
}

void GameControl::ResetFirstTime() {
    // EnterMain calls this every time, so without the guard nodes hidden for another reason would
    // be switched on.
    if (!firstTimeActive) return;
    firstTimeActive = false;
    for (eng::Node* n : firstTimeDisable)
        if (n) n->SetActive(true);
    MainMenuController::instance->CancelFirstTime();
    DragController::instance->blockInteraction = false;
    if (firstTimePlayButton) firstTimePlayButton->SetActive(false);
}

void GameControl::FirstTime() {
    Step();
    GoPlay();
}

void GameControl::StartAnim() {
    if (animDone) return;
    animDone = true;
    MainMenuController::instance->StartAnim();
}

void GameControl::Pause() {
    // A toggle that sets the world's time scale to 0 and shows the log; pausing a round goes
    // through Cooking::Pause instead.
    pause = !pause;
    eng::Time& t = GetWorld().time();
    if (pause) {
        // Above 6000 characters only the last 5000 are kept: 7200 become 5000, and 5500 stay
        // whole.
        if (log.size() > 6000) log = log.substr(log.size() - 5000);
        if (logText) logText->text = log;
        t.timeScale = 0;
        if (logGO) logGO->SetActive(true);
    } else {
        t.timeScale = 1;
        if (logGO) logGO->SetActive(false);
    }
}

int32_t GameControl::GiveMeANumber(int32_t from, int32_t to, const std::set<int32_t>& excluded,
                                   const std::vector<float>* probs) {
    // The leading :: picks the free function; without it this member would call itself. The random
    // pointer must be bound before, which Game's constructor does.
    return ::GiveMeANumber(*random, from, to, excluded, probs);
}
