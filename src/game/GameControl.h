#pragma once
#include <array>
#include <climits>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "game/GameStatus.h"
#include "persistence/SaveCentral.h"
#include "round/RoundEvents.h"
#include "services/PublisherSDK.h"

namespace eng {
template <class C>
class FieldTable;
class Image;
class ScrollView;
class SpriteClip;
struct Sprite;
class Node;
class Random;
class SceneLoader;
class Text;
}  // namespace eng
class ChefController;
class CoinsController;
class ExitPopup;
class IngameCurtainController;

// The single controller of the main scene: brings every subsystem up in a fixed order,
// owns the game status and every move between the main screen, a round and the results,
// selects and unlocks restaurants ("scenarios"), answers the back key and focus changes.
class GameControl : public eng::Component {
  public:
    static eng::FieldTable<GameControl> Fields();  // the scene fields
    static inline GameControl* instance = nullptr;
    // Bottom panel in front: -2 skins, -1 chefs, 0 quests, 1 upgrades, 2 achievements.
    static inline int32_t activePanel = 0;
    static inline bool panelVeilActive = false;  // the selected restaurant is locked
    static inline bool upgradeNotified = false;
    static constexpr int32_t kNoNumber = INT32_MIN;
    // The game's one random source, bound when the game is built.
    static inline eng::Random* random = nullptr;

    GameStatus status = GameStatus::main;
    bool refreshed = false;  // a save merge finished: reload the main screen when in `main`
    bool animDone = false;
    bool firstTimeActive = false;
    bool showXP = false, disapear = false;
    float showXPTimer = 0, showXPTime = 0.14f, hideXPTime = 0.04f;
    float lastToplineY = -1;
    float timeAddedTimer = 0;
    int64_t rTime = 0;  // Unix seconds of the last focus loss
    UserInfo userInfo;  // the publisher's user record; kept, not read
    // The chef shown for the selected restaurant (chef->index is its restaurant).
    ChefController* chef = nullptr;
    eng::Node* actualScenario = nullptr;
    int32_t actualScenarioIndex = -1;
    ExitPopup* exitPopupInstance = nullptr;
    // Debug: the round's diagnostic lines and the overlay that shows them.
    std::string log;
    bool pause = false;
    eng::Text *debugTotal = nullptr, *debugRest = nullptr, *debugRound = nullptr, *debugIngredients = nullptr;

    // Scene references.
    std::vector<std::string> scenarios;       // restaurant scene templates, one per restaurant
    std::vector<std::string> characterPrefs;  // chef templates, four per restaurant
    eng::Node* scenarioParent = nullptr;      // where the restaurant scene is created
    eng::Node* chefSpot = nullptr;            // where the restaurant's chef stands
    eng::Node *ingameHUD = nullptr, *mainHUD = nullptr, *gameOverPanel = nullptr, *clienchefsPanel = nullptr;
    eng::Node *popupCanvas = nullptr, *eventSystem = nullptr, *quillonPopup = nullptr;
    std::string exitPopup = "templates/exit_popup";
    std::string quillonStoreUrl;  // the sister game's store page (a setting)
    eng::Node* exitPopupContainer = nullptr;
    IngameCurtainController* curtain = nullptr;
    eng::Node *storeButton = nullptr, *lvlBarObject = nullptr, *xpBar = nullptr, *panelsContainer = nullptr;
    eng::Node* achievementsScroller = nullptr;
    eng::Text *lvl = nullptr, *record = nullptr, *timeAddedText = nullptr, *logText = nullptr;
    eng::Image* lvlBar = nullptr;
    std::vector<eng::Node*> firstTimeDisable;
    eng::Node *firstTimePlayButton = nullptr, *logGO = nullptr;
    CoinsController* coinsController = nullptr;
    // The play button's label, written here until the carousel owns it.
    eng::Text* playLabel = nullptr;
    // The strip of bottom panels: the panels (upgradesPanel holds the skins, newUpgradesPanel
    // the upgrades), the achievements list, the veils over a locked restaurant's panels, the
    // five menu buttons (badge, background, icon; index j is panel j - 2) and the store badge.
    eng::Node *questsPanel = nullptr, *achievementsPanel = nullptr, *upgradesPanel = nullptr,
              *newUpgradesPanel = nullptr, *chefsPanel = nullptr, *storeNotification = nullptr;
    eng::ScrollView* achievementsScrollRect = nullptr;
    std::vector<eng::Node*> lockedPanelVeils, menuNotifications;
    std::vector<eng::Image*> menuButtonsBackground, menuButtonsIcons;
    const eng::Sprite *menuButtonBackgroundNormal = nullptr, *menuButtonBackgroundSelected = nullptr;
    eng::Color menuButtonsIconColorNormal{1, 1, 1, 1}, menuButtonsIconColorSelected{1, 1, 1, 1};
    // The level bar (xpBar, a canvas group) slides between these two markers as it comes in.
    eng::Node *xpBarInitPos = nullptr, *xpBarEndPos = nullptr;
    // The carousel's sprites show only between these two lines (harcodeMaskMaterial is the
    // clip that holds them), so a chef never draws over the screen's top edge or the panels.
    eng::Node *topLine = nullptr, *bottomLine = nullptr;
    // The round's order display (its art drawn for a camera of size 4.1) kept on its marker and
    // scaled to the screen's shape.
    eng::Node *interfaceOrderObject = nullptr, *interfaceOrderPosition = nullptr;
    eng::SpriteClip* harcodeMaskMaterial = nullptr;
    // What RefreshNotified last raised: the five menu badges and the store's.
    std::array<bool, 5> badges{};
    bool storeBadge = false;
    eng::SceneLoader* loader = nullptr;

    void Awake() override;
    void Start() override;  // the start-up sequence
    void Update() override;
    void OnDestroy() override;

    void PlayButton();
    void Store();  // the store popup, when gems are short
    void GoPlay();
    void StartGame();
    void EndGame();
    // The round is over: the results panels and the quests take it, in this order.
    void RoundEnded(const RoundSummary& round);
    // What the round tells the main screen: the cooking chef's face, the debug overlay, the
    // time a lesson added.
    void CookReacts(CookReaction reaction);
    void ShowDebugText(RoundDebugText which, const std::string& text);
    void ShowTimeAdded(float timer, const std::string& text);
    void HardLeave();
    void ExitGameOver();
    void ExitClienchefsPanel();
    void EnterMain(bool avoidMenu);
    void ChangeScenario(int32_t scenarioIndex);
    void NextScenario();
    void PrevScenario();
    void CheckUnlocks();
    void RefreshCoins();
    void RefreshHardCoins();
    void RefreshTexts();
    void RefreshRecord();
    // Every text the main screen writes itself, after a language change.
    void RefreshLocalizetdTexts();
    // The main screen's bottom panels, badges and level bar.
    void OpenQuestsPanel(bool withSound);
    void RefreshLockedPanels();
    void RefreshNotified();
    void RefreshLvl();
    void ShowXPBar();
    void HideXPBar();
    // The selected restaurant's experience over its level's need (the last entry past the table).
    static float LevelFill();
    float XPBarAlpha() const;
    // The "mainScreen" section of the harness state: registered while the controller lives.
    void ReportMainScreen(bool on);
    // The five menu buttons: each brings its panel to the front.
    void Quests();
    void Achievements();
    void Skins();
    void Upgrades();
    void Chefs();
    void DoAnims();
    void Null() {}
    // Moves the strip to `panel`'s place, the way a menu button does.
    void TweenStripTo(eng::Node* panel, float seconds, bool quests);
    float StripX() const;
    void SetStripX(float x);
    // The share button: a picture of the selected restaurant's chef; the first share after
    // an unlock gives a gem once a day.
    void Share();
    void ShareCallback();
    void Leaderboard();
    void AllowItneraction();
    void QuillonDownload();
    void QuillonBack();
    void PrepareForFirstTime();
    void ResetFirstTime();
    void FirstTime();
    void StartAnim();
    void Pause();  // the debug log overlay
    // Focus changes from the platform (also the harness's way to simulate them).
    void OnFocus(bool gained);
    // Enter plays and the arrow keys choose the restaurant on the main screen, through the
    // button a tap would reach; false when the key does nothing here.
    bool KeyButton(const std::string& key);

    // Weighted pick of a value in from..to not in `excluded` (see the round's GiveMeANumber),
    // drawn from the game's one random source.
    static int32_t GiveMeANumber(int32_t from, int32_t to, const std::set<int32_t>& excluded,
                                 const std::vector<float>* probs);
    // The save's start-up steps that belong to the options, the remote configuration and the
    // cross-promotion service.
    static SaveCentral::StartSteps SaveSteps();
    // Restores the statics (the game's reset).
    static void Reset();
    bool InputEnabled() const;
    int32_t ScenarioCount() const;
    void Step();  // one per-frame step
    bool RoundPauseShown() const;

    // The order display's scale on a screen of that size: clamp((width / height) / 0.5625,
    // 0.8205, 1) x main camera size / 4.1.
    static float OrderInterfaceScale(eng::Vec2i screen, float cameraSize);

  private:
    // Fails loudly when the main scene lacks a part the game calls or a connection is missing.
    void RequireSceneParts();
    void SetRoundActive(bool on);  // Cooking.game
    void LevelBarFade();
    void MainScreenCosmetics();
    void HandleBackKey();
    void DeferredRefresh();
    void SetActivePanelToQuests();
    static bool Unlocked(int32_t restaurant);
    int backListener_ = 0, gateListener_ = 0;
    bool backPressed_ = false;
};
