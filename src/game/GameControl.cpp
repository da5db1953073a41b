#include "game/GameControl.h"

#include "engine/Button.h"
#include "engine/Fields.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Platform.h"
#include "engine/Random.h"
#include "engine/SceneLoader.h"
#include "engine/Scheduler.h"
#include "engine/StateReport.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "game/CameraController.h"
#include "game/Curtain.h"
#include "game/GameHooks.h"
#include "game/IngameCurtainController.h"
#include "game/shared/CoinsController.h"
#include "localization/Localization.h"
#include "persistence/GeneralStats.h"
#include "persistence/SaveCentral.h"
#include "round/GiveMeANumber.h"
#include "social/ExitPopup.h"
#include "util/Tools.h"

eng::FieldTable<GameControl> GameControl::Fields() {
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
            {"debugTotal", &GameControl::debugTotal},
            {"debugRest", &GameControl::debugRest},
            {"debugRound", &GameControl::debugRound},
            {"debugIngredients", &GameControl::debugIngredients},
            {"coinsController", &GameControl::coinsController},
            {"playLabel", &GameControl::playLabel}};
}

namespace {
// The controller's buttons, as scene data names their handlers.
const std::pair<const char*, void (GameControl::*)()> kHandlers[] = {
    {"GameControl.PlayButton", &GameControl::PlayButton},
    {"GameControl.NextScenario", &GameControl::NextScenario},
    {"GameControl.PrevScenario", &GameControl::PrevScenario},
    {"GameControl.Pause", &GameControl::Pause},
    {"GameControl.QuillonDownload", &GameControl::QuillonDownload},
    {"GameControl.QuillonBack", &GameControl::QuillonBack}};
// Canvas units per world unit at the reference resolution (1920 units over a size-5 camera),
// so a parked screen sits where a parked world object would.
constexpr float kCanvasUnitsPerWorldUnit = 192;
const eng::Vec3 kParked{20, 20, 0};
constexpr int64_t kFocusRecheckSeconds = 150;
}  // namespace

void GameControl::Awake() {
    instance = this;
    for (auto [name, method] : kHandlers)
        eng::Handlers::Register(name, [this, method = method](const std::string&) { (this->*method)(); });
    eng::World& w = GetWorld();
    // The back key is read in the frame step, after the UI has had the frame's input.
    backListener_ = w.AddInputListener(
        [this](const eng::InputEvent& e) {
            switch (e.type) {
                case eng::InputEvent::Type::Back:
                    backPressed_ = true;
                    return true;
                case eng::InputEvent::Type::FocusLost:
                    OnFocus(false);
                    return false;
                case eng::InputEvent::Type::FocusGained:
                    OnFocus(true);
                    return false;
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
            return pointer && !InputEnabled();
        },
        -10);
    eng::StateReport::Register("game", [] {
        nlohmann::json j;
        GameControl* g = instance;
        if (!g) return j;
        nlohmann::json popups = nlohmann::json::array();
        if (g->exitPopupInstance) popups.push_back("exit");
        if (GameHooks::RoundPauseShown()) popups.push_back("pause");
        if (g->pause) popups.push_back("log");
        j["status"] = GameStatusName(g->status);
        j["activePanel"] = activePanel;
        j["panelVeilActive"] = panelVeilActive;
        j["popups"] = popups;
        j["firstTimeActive"] = g->firstTimeActive;
        j["actualScenario"] = g->actualScenarioIndex;
        j["inputEnabled"] = g->InputEnabled();
        j["animDone"] = g->animDone;
        return j;
    });
    GameHooks::RoundLinksBind(*this);
}

void GameControl::OnDestroy() {
    GetWorld().RemoveInputListener(backListener_);
    GetWorld().RemoveInputListener(gateListener_);
    eng::StateReport::Unregister("game");
    if (instance != this) return;
    for (const auto& h : kHandlers) eng::Handlers::Unregister(h.first);
    GameHooks::RoundLinksUnbind();
    instance = nullptr;
}

void GameControl::Reset() {
    instance = nullptr;
    random = nullptr;
    activePanel = 0;
    panelVeilActive = false;
    upgradeNotified = false;
}

bool GameControl::Unlocked(int32_t restaurant) {
    auto& r = *GeneralStats::unlockedRestaurants;
    return restaurant >= 0 && size_t(restaurant) < r.size() && r[size_t(restaurant)].content();
}

bool GameControl::InputEnabled() const {
    return !eventSystem || eventSystem->activeSelf();
}

int32_t GameControl::ScenarioCount() const {
    // Without restaurant scenes yet, the restaurants themselves.
    return scenarios.empty() ? int32_t(GeneralStats::scenarioPrices.size()) : int32_t(scenarios.size());
}

void GameControl::Park(eng::Node& node) {
    if (eng::RectTransform* r = node.rect())
        r->anchoredPosition = {kParked.x * kCanvasUnitsPerWorldUnit, kParked.y * kCanvasUnitsPerWorldUnit};
    else
        node.SetPosition(kParked);
}

void GameControl::Unpark(eng::Node& node) {
    if (eng::RectTransform* r = node.rect())
        r->anchoredPosition = {0, 0};
    else
        node.localPosition = {0, 0, 0};
}

// --- Start-up --------------------------------------------------------------------------

void GameControl::Start() {
    GameHooks::RefreshConsent();
    SaveCentral::onMerge.push_back([this](SyncState) { refreshed = true; });
    SaveCentral::Initialize();
    GameHooks::ServerConfigsInitialize();
    GameHooks::OptionsConnected();
    GameHooks::VantorInitialize();
    GameHooks::PublisherInit([this](const UserInfo& info) { userInfo = info; },
                             [](const std::string& message) { eng::Log::Write(message); });
    Localization::Initialize();
    GameHooks::SetMusicVolume(GameHooks::OptionsMusic() ? 1.f : 0.f);
    GameHooks::Sound("app_start");
    if (!Unlocked(0)) (*GeneralStats::unlockedRestaurants)[0].SetValue(true, false);
    if (panelsContainer) panelsContainer->localPosition.x = 0;
    GameHooks::SkinsPrepareDictionaries();
    GameHooks::MainMenuInitialize();
    GameHooks::SkinsInitialize();
    GeneralStats::UpdateData();
    ChangeScenario(GeneralStats::actualScenario->content());
    GameHooks::QuestsInitialize();
    GameHooks::QuestsRefreshAchievementsPanel();
    EnterMain(true);
    if (ingameHUD) Park(*ingameHUD);
    if (gameOverPanel) Park(*gameOverPanel);
    GameHooks::RoundSetActive(false);
    GameHooks::CoinsInitialize(*this, "InGameInterface", 20);
    GameHooks::ChefFireOff(*this);
    GameHooks::VantorSubscribeActionEnd([this] { CheckUnlocks(); });
    GameHooks::VantorCheckUnlocks([this] { CheckUnlocks(); });
    GameHooks::UpgradesRefresh();
    CheckUnlocks();

    std::string version = GetWorld().services().platform ? GetWorld().services().platform->AppVersion() : "";
    std::string id = GameHooks::VantorId(), gcId = GameHooks::VantorGcId(),
                gsId = GameHooks::GamesServiceId();
    std::string control = version + " | " + (id.empty() ? "??" : id) + "\n";
    if (gsId != gcId) control += (gsId.empty() ? "???" : gsId) + "\n";
    control += (gcId.empty() ? "???" : gcId) + "\n";
    eng::Log::Write(control);

    if (!Curtain::instance) StartAnim();
    GameHooks::MainMenuClearAvoidSFX();
    GameHooks::NotificationsInitialize();
}

// --- Per-frame step --------------------------------------------------------------------

void GameControl::Update() {
    Step();
}

void GameControl::Step() {
    GameHooks::LevelBarFade(*this);
    if (backPressed_) {
        backPressed_ = false;
        HandleBackKey();
    }
    DeferredRefresh();
    GameHooks::MainScreenCosmetics(*this);
    if (status == GameStatus::playing) {
        timeAddedTimer -= GetTime().deltaTime;
        if (timeAddedTimer < 0 && timeAddedText) timeAddedText->text.clear();
    }
}

void GameControl::HandleBackKey() {
    if (GameHooks::PublisherShouldUseSDKExit()) {
        GameHooks::PublisherExit();
        return;
    }
    if (status == GameStatus::playing) {
        if (GameHooks::RoundPauseShown())
            GameHooks::RoundPauseBack();
        else
            GameHooks::RoundPause();
        return;
    }
    if (exitPopupInstance) {
        exitPopupInstance->No();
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
    if (!refreshed || status != GameStatus::main) return;
    refreshed = false;
    GameHooks::OptionsRefreshStatic();
    GameHooks::QuestsCheckPeriod();
    GameHooks::QuestsLoad();
    GameHooks::QuestsRefreshAchievementsPanel();
    GameHooks::CoinsInitialize(*this, "InGameInterface", 20);
    ChangeScenario(GeneralStats::actualScenario->content());
    GameHooks::SkinsInitialize();
    GameHooks::MainMenuRefreshLocked();
    GameHooks::UpgradesRefresh();
}

// --- Play, unlock, rounds --------------------------------------------------------------

void GameControl::PlayButton() {
    GameHooks::Sound("button");
    if (!GameHooks::MainMenuReady() && GeneralStats::ordersCompleted->content() > 0) return;
    int32_t index = GameHooks::SelectedChefIndex();
    if (Unlocked(index)) {
        GoPlay();
        return;
    }
    int32_t price = GeneralStats::scenarioPrices.at(size_t(index));
    if (GeneralStats::hardCoins->content() < price) {
        GameHooks::Store();
        return;
    }
    GameHooks::MainMenuSetNewScenario(index);
    (*GeneralStats::unlockedRestaurants)[size_t(index)].SetValue(true, false);
    GameHooks::MainMenuEnableButtons(*this);
    GameHooks::ChefSetLocked(*this, false);
    GeneralStats::hardCoins->Add(-price);
    panelVeilActive = false;
    GameHooks::RefreshLockedPanels();
    RefreshCoins();
    GameHooks::SkinsRefreshPanels();
    GameHooks::QuestsLoad();
    GameHooks::MainMenuRefreshLocked();
    RefreshTexts();
    GameHooks::Confetti();
    GameHooks::Sound("wee");
    (*GeneralStats::firstScenarioOpen)[size_t(index)].SetValue(true, false);
    GameHooks::ChefHappyFace(*this);
    GameHooks::QuestsAfterUnlock();
    GameHooks::ChefsUIRefreshAll();
    GameHooks::RefreshLvl();
    if (curtain) curtain->StartAnim();
}

void GameControl::GoPlay() {
    int32_t scenario = GeneralStats::actualScenario->content();
    if (scenario >= 0 && size_t(scenario) < GeneralStats::firstScenarioGame->size())
        (*GeneralStats::firstScenarioGame)[size_t(scenario)].SetValue(true, false);
    GameHooks::MainMenuPrepareForPlay();
    StartGame();
}

void GameControl::StartGame() {
    if (debugRest) debugRest->text = "t_sumado: 0";
    GameHooks::Sound("ingame");
    if (ingameHUD) Unpark(*ingameHUD);
    if (mainHUD) Park(*mainHUD);
    GameHooks::RoundStartGame();
    status = GameStatus::playing;
    GameHooks::RoundSetActive(true);
}

void GameControl::EndGame() {
    GameHooks::RoundSetActive(false);
    if (ingameHUD) Park(*ingameHUD);
    RefreshCoins();
    RefreshHardCoins();
}

void GameControl::HardLeave() {
    GameHooks::RoundSetActive(false);
    if (ingameHUD) Park(*ingameHUD);
    RefreshCoins();
    RefreshHardCoins();
    GameHooks::QuestsRefreshMissionsPanel();
    GameHooks::QuestsRefreshAchievementsPanel();
    if (gameOverPanel) Park(*gameOverPanel);
    if (panelsContainer) panelsContainer->localPosition.x = 0;
    EnterMain(false);
}

void GameControl::ExitGameOver() {
    if (gameOverPanel) Park(*gameOverPanel);
    GameHooks::ClienchefsEnterPanel();
}

void GameControl::ExitClienchefsPanel() {
    GameHooks::ClienchefsHide();
    SetActivePanelToQuests();
    EnterMain(false);
}

void GameControl::SetActivePanelToQuests() {
    if (activePanel == -2) GameHooks::SkinsCleanNewLastPanel();
    activePanel = 0;
    if (panelsContainer) {
        GetWorld().scheduler().StopAll(panelsContainer);
        panelsContainer->localPosition.x = 0;
    }
}

void GameControl::EnterMain(bool avoidMenu) {
    if (mainHUD) Unpark(*mainHUD);
    if (achievementsScroller) achievementsScroller->localPosition.y = 0;
    GameHooks::RefreshNotified();
    GameHooks::MainMenuResetPos();
    GameHooks::MainMenuRefreshLocked();
    RefreshTexts();
    RefreshRecord();
    ResetFirstTime();
    GameHooks::RefreshLvl();
    if (avoidMenu) {
        SetActivePanelToQuests();
    } else {
        activePanel = 0;
        GameHooks::OpenQuestsPanel(true);
    }
    status = GameStatus::main;
}

void GameControl::ChangeScenario(int32_t scenarioIndex) {
    int32_t index = scenarioIndex;
    if (!actualScenario || actualScenarioIndex != index) {
        if (actualScenario) GetWorld().Destroy(*actualScenario);
        actualScenario = nullptr;
        if (loader && index >= 0 && size_t(index) < scenarios.size()) {
            std::string error;
            actualScenario = loader->Instantiate(scenarios[size_t(index)], scenarioParent, &error);
            if (!actualScenario) eng::Log::Write("restaurant scene: " + error);
        }
        actualScenarioIndex = index;
    }
    GameHooks::MainMenuShowChef(*this, index);
    GameHooks::ChefFireOff(*this);
    int32_t chefIndex = GameHooks::SelectedChefIndex();
    bool open = Unlocked(chefIndex);
    panelVeilActive = !open;
    GameHooks::RefreshLockedPanels();
    if (open) {
        if (curtain) curtain->SetOpen();
        auto& firstOpen = (*GeneralStats::firstScenarioOpen)[size_t(chefIndex)];
        if (!firstOpen.content()) {
            if (curtain) {
                curtain->SetClosed();
                curtain->StartAnim();
            }
            GameHooks::Confetti();
            GameHooks::Sound("wee");
            firstOpen.SetValue(true, false);
            GameHooks::ChefHappyFace(*this);
        }
        GameHooks::ChefsUIRefreshAll();
        GameHooks::QuestsLoad();
        if (lvlBarObject) lvlBarObject->SetActive(true);
        GameHooks::ShowXPBar();
    } else {
        if (lvlBarObject) lvlBarObject->SetActive(false);
        if (curtain) curtain->SetClosed();
    }
    GameHooks::RefreshLvl();
    GameHooks::SkinsRefreshPanels();
    GameHooks::MainMenuEnableButtons(*this);
}

void GameControl::NextScenario() {
    GeneralStats::actualScenario->SetValue((GeneralStats::actualScenario->content() + 1) % ScenarioCount(),
                                           false);
    ChangeScenario(GeneralStats::actualScenario->content());
}

void GameControl::PrevScenario() {
    int32_t s = GeneralStats::actualScenario->content() - 1;
    GeneralStats::actualScenario->SetValue(s < 0 ? ScenarioCount() - 1 : s, false);
    ChangeScenario(GeneralStats::actualScenario->content());
}

// --- Unlocks, focus, texts ----------------------------------------------------------------

void GameControl::CheckUnlocks() {
    struct RewardSkin {
        PrefBool* condition;
        int32_t skin;
    };
    const RewardSkin rewards[] = {{GeneralStats::wasZibbleInstalled.get(), 41},
                                  {GeneralStats::wasQuillonInstalled.get(), 40},
                                  {GeneralStats::wasRateMade.get(), 42}};
    for (const RewardSkin& r : rewards) {
        if (!r.condition || !r.condition->content() || !GameHooks::SkinLocked(r.skin)) continue;
        GameHooks::UnlockSkin(r.skin);
        GameHooks::SkinPopupUnlocked(r.skin);
    }
}

void GameControl::OnFocus(bool gained) {
    int64_t now = Tools::NowSeconds();
    if (gained && InputEnabled()) {
        if (now - rTime <= kFocusRecheckSeconds)
            CheckUnlocks();
        else
            GameHooks::VantorCheckUnlocks([this] { CheckUnlocks(); });
        return;
    }
    rTime = now;
}

void GameControl::RefreshCoins() {
    GameHooks::CoinsSoftRefresh(*this);
}
void GameControl::RefreshHardCoins() {
    GameHooks::CoinsSoftRefresh(*this);
}

void GameControl::RefreshTexts() {
    GameHooks::MainMenuEnableButtons(*this);
    GameHooks::UpgradesRefreshTexts();
    RefreshCoins();
}

void GameControl::RefreshRecord() {
    if (record)
        record->text =
            Localization::GetText("main_menu", 4) + " " + std::to_string(GeneralStats::record->content());
}

void GameControl::RefreshLocalizetdTexts() {
    RefreshRecord();
    GameHooks::UpgradesRefreshTexts();
}

void GameControl::AllowItneraction() {
    if (eventSystem) eventSystem->SetActive(true);
    GameHooks::SpecialEventInitialize();
}

void GameControl::QuillonDownload() {
    if (eng::Platform* p = GetWorld().services().platform; p && !quillonStoreUrl.empty())
        p->OpenUrl(quillonStoreUrl);
}

void GameControl::QuillonBack() {
    if (quillonPopup && quillonPopup->activeSelf()) quillonPopup->SetActive(false);
    GameHooks::SpecialEventInitialize();
}

// --- First-time mode and intro -----------------------------------------------------------

void GameControl::PrepareForFirstTime() {
    firstTimeActive = true;
    for (eng::Node* n : firstTimeDisable)
        if (n) n->SetActive(false);
    GameHooks::MainMenuSetFirstTime(true);
    GameHooks::DragBlockInteraction(true);
    if (firstTimePlayButton) firstTimePlayButton->SetActive(true);
}

void GameControl::ResetFirstTime() {
    if (!firstTimeActive) return;
    firstTimeActive = false;
    for (eng::Node* n : firstTimeDisable)
        if (n) n->SetActive(true);
    GameHooks::MainMenuSetFirstTime(false);
    GameHooks::DragBlockInteraction(false);
    if (firstTimePlayButton) firstTimePlayButton->SetActive(false);
}

void GameControl::FirstTime() {
    Step();
    GoPlay();
}

void GameControl::StartAnim() {
    if (animDone) return;
    animDone = true;
    GameHooks::MainMenuStartAnim(*this);
}

void GameControl::Pause() {
    pause = !pause;
    eng::Time& t = GetWorld().time();
    if (pause) {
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
    return ::GiveMeANumber(*random, from, to, excluded, probs);
}
