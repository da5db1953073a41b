// Each hook names the subsystem it waits for. A hook that does something here does the
// least that keeps the game's flow whole until then.
#include "game/GameHooks.h"

#include "audio/TazzoAudio.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "game/shared/ChefController.h"
#include "game/shared/CoinsController.h"
#include "game/GameControl.h"
#include "localization/Localization.h"
#include "persistence/GeneralStats.h"
#include "persistence/PrefString.h"
#include "remoteconfig/ServerConfigs.h"
#include "results/ClienchefsGameOverController.h"
#include "round/ConfetiController.h"
#include "round/Cooking.h"
#include "round/Pause.h"
#include "round/RoundLinks.h"
#include "services/PublisherSDK.h"
#include "services/Vantor.h"
#include "social/Options.h"

void GameHooks::Sound(const std::string& name) {
    TazzoAudio::WEvent(name, 0, 1, 1);
}
void GameHooks::SetMusicVolume(float volume) {
    TazzoAudio::musicVolume = volume;
}
// With no stored music switch the answer is true, so music counts as on until Options says
// otherwise.
bool GameHooks::OptionsMusic() {
    return !Options::music || Options::music->content();
}
void GameHooks::OptionsConnected() {
    if (Options::connected) Options::connected->content();  // loaded now, read later by sign-in
}
void GameHooks::OptionsRefreshStatic() {
    Options::RefreshOptionsStatic();
}
// Consent (Legal).
void GameHooks::RefreshConsent() {}
void GameHooks::ServerConfigsInitialize() {
    ServerConfigs::Initialize();
}
void GameHooks::VantorInitialize() {
    Vantor::Initialize();
}
// The callback is handed straight on, so when `onEnd` runs is decided entirely by
// Vantor::CheckUnlocks.
void GameHooks::VantorCheckUnlocks(const std::function<void()>& onEnd) {
    Vantor::CheckUnlocks(onEnd);
}
// Appends to a shared list, so a second call adds a second entry instead of replacing the first.
// The callback is captured by value and outlives the caller's own function object, but whatever it
// refers to must live as long as the list entry. The event's bool is dropped.
void GameHooks::VantorSubscribeActionEnd(const std::function<void()>& onEnd) {
    Vantor::actionEnd.push_back([onEnd](bool) { onEnd(); });
}
// A missing id object and an id without a value both come back as the empty string, so a caller
// cannot tell the two apart.
std::string GameHooks::VantorId() {
    return Vantor::id ? Vantor::id->content().value_or("") : "";
}
std::string GameHooks::VantorGcId() {
    return Vantor::gc_id ? Vantor::gc_id->content().value_or("") : "";
}
// Games service (GCenter).
std::string GameHooks::GamesServiceId() {
    return {};
}
// Publisher SDK.
void GameHooks::PublisherInit(const std::function<void(const UserInfo&)>& onSuccess,
                              const std::function<void(const std::string&)>& onFailure) {
    PublisherSDK::GetInstance().Init(IInitListener{onSuccess, onFailure});
}
bool GameHooks::PublisherShouldUseSDKExit() {
    return PublisherSDK::GetInstance().ShouldUseSDKExit();
}
void GameHooks::PublisherExit() {
    PublisherSDK::GetInstance().Exit();
}
// Restaurant carousel (MainMenuController) and the chef at work (ChefController, ChefsUI).
void GameHooks::MainMenuInitialize() {}
// Constant true, so a caller that waits for the menu goes straight on.
bool GameHooks::MainMenuReady() {
    return true;
}
// Reads the stored restaurant rather than anything on screen. The GeneralStats value is
// dereferenced unchecked, so it must exist before the first call.
int32_t GameHooks::SelectedChefIndex() {
    return GeneralStats::actualScenario->content();
}
// No intro runs here, so input opens within the call itself. MainMenuController::StartAnim makes
// the same call only when its tween ends.
void GameHooks::MainMenuStartAnim(GameControl& game) {
    game.AllowItneraction();
}
void GameHooks::MainMenuPrepareForPlay() {}
void GameHooks::MainMenuResetPos() {}
void GameHooks::MainMenuRefreshLocked() {}
void GameHooks::MainMenuEnableButtons(GameControl& game) {
    if (!game.playLabel) return;
    int32_t index = SelectedChefIndex();
    // The index goes through size_t unchecked here, so the stored restaurant must be a valid,
    // non-negative position in the list.
    bool open = (*GeneralStats::unlockedRestaurants)[size_t(index)].content();
    // An open restaurant shows the plain label. A locked one shows the other label, a space and
    // its price, where at() throws if the price table has no entry for the index.
    game.playLabel->text = open ? Localization::GetText("main_menu", 0)
                                : Localization::GetText("main_menu", 1) + " " +
                                      std::to_string(GeneralStats::scenarioPrices.at(size_t(index)));
}
void GameHooks::MainMenuSetFirstTime(bool) {}
void GameHooks::MainMenuSetNewScenario(int32_t) {}
void GameHooks::MainMenuClearAvoidSFX() {}
void GameHooks::MainMenuShowChef(GameControl& game, int32_t restaurant) {
    if (!game.chef || game.chef->index != restaurant) {
        if (game.chef) game.GetWorld().Destroy(game.chef->GetNode());
        // The pointer is overwritten right after the old node is destroyed. Without a loader or a
        // chef spot it becomes null, which the chef hooks below test for, so none of them reaches
        // the destroyed chef.
        game.chef =
            game.loader && game.chefSpot
                ? ChefController::Instantiate(*game.loader, GeneralStats::GetChef(restaurant), game.chefSpot)
                : nullptr;
    }
    // Applied even when the chef was kept, because the restaurant may have been unlocked since the
    // chef was last shown.
    ChefSetLocked(game, !(*GeneralStats::unlockedRestaurants)[size_t(restaurant)].content());
}
// Does nothing while no chef stands in the scene, which is the case after MainMenuShowChef found
// no loader or spot.
void GameHooks::ChefSetLocked(GameControl& game, bool locked) {
    if (game.chef) game.chef->SetLocked(locked);
}
void GameHooks::ChefHappyFace(GameControl& game) {
    if (game.chef) game.chef->HappyFace();
}
void GameHooks::ChefFireOff(GameControl& game) {
    if (game.chef) game.chef->ActivateFire(false);
}
void GameHooks::ChefsUIRefreshAll() {}
void GameHooks::DragBlockInteraction(bool) {}
// Skins (SkinsController, skin popups, rate-us popup). Reward skins stay locked until then.
void GameHooks::SkinsPrepareDictionaries() {}
void GameHooks::SkinsInitialize() {}
void GameHooks::SkinsRefreshPanels() {}
void GameHooks::SkinsCleanNewLastPanel() {}
bool GameHooks::SkinLocked(int32_t) {
    return false;
}
void GameHooks::UnlockSkin(int32_t) {}
void GameHooks::SkinPopupUnlocked(int32_t) {}
// Quests and achievements (QuestController in the main scene).
void GameHooks::QuestsInitialize() {}
void GameHooks::QuestsRefreshAchievementsPanel() {}
void GameHooks::QuestsLoad() {}
void GameHooks::QuestsRefreshMissionsPanel() {}
void GameHooks::QuestsAfterUnlock() {}
void GameHooks::QuestsCheckPeriod() {}
// Main-screen panels, badges and level bar.
void GameHooks::OpenQuestsPanel(bool) {}
void GameHooks::RefreshLockedPanels() {}
void GameHooks::RefreshNotified() {}
void GameHooks::RefreshLvl() {}
void GameHooks::ShowXPBar() {}
void GameHooks::LevelBarFade(GameControl&) {}
void GameHooks::MainScreenCosmetics(GameControl&) {}
// Coin counters and the confetti.
void GameHooks::CoinsInitialize(GameControl& game, const std::string& layer, int32_t order) {
    if (game.coinsController) game.coinsController->Initialize(layer, order);
}
void GameHooks::CoinsSoftRefresh(GameControl& game) {
    if (game.coinsController) game.coinsController->SoftRefresh();
}
void GameHooks::Confetti() {
    if (ConfetiController::instance) ConfetiController::instance->Play();
}
// Upgrades, store, special event, notifications.
void GameHooks::UpgradesRefresh() {}
void GameHooks::UpgradesRefreshTexts() {}
void GameHooks::Store() {}
void GameHooks::SpecialEventInitialize() {}
void GameHooks::NotificationsInitialize() {}

// The cooking round.
void GameHooks::RoundStartGame() {
    if (Cooking::instance) Cooking::instance->StartGame();
}
// Switches the round's game object, not the Cooking component's own instance pointer, so the other
// round hooks still find Cooking afterwards.
void GameHooks::RoundSetActive(bool on) {
    if (Cooking::instance && Cooking::instance->game) Cooking::instance->game->SetActive(on);
}
// Any missing link in the chain reads as "not paused", so a caller may ask outside a round too.
bool GameHooks::RoundPauseShown() {
    return Cooking::instance && Cooking::instance->pause && Cooking::instance->pause->Shown();
}
void GameHooks::RoundPause() {
    if (Cooking::instance) Cooking::instance->Pause();
}
void GameHooks::RoundPauseBack() {
    if (Cooking::instance && Cooking::instance->pause) Cooking::instance->pause->Back();
}
// Fills the static RoundLinks callbacks so the round can reach the game without holding it. Each
// lambda keeps a raw pointer to `game`, so RoundLinksUnbind must run before that object goes away.
// Binding again replaces the earlier callbacks.
void GameHooks::RoundLinksBind(GameControl& game) {
    GameControl* g = &game;
    RoundLinks::appendLog = [g](const std::string& line) { g->log += line; };
    // Maps a field name to one of four text objects. An unknown name and a text that is not set
    // both end as null and are ignored.
    RoundLinks::debugText = [g](const std::string& name, const std::string& text) {
        eng::Text* t = name == "debugTotal"         ? g->debugTotal
                       : name == "debugRest"        ? g->debugRest
                       : name == "debugRound"       ? g->debugRound
                       : name == "debugIngredients" ? g->debugIngredients
                                                    : nullptr;
        if (t) t->text = text;
    };
    RoundLinks::endGame = [g] { g->EndGame(); };
    RoundLinks::hardLeave = [g] { g->HardLeave(); };
    RoundLinks::refreshCoins = [g] { g->RefreshCoins(); };
    // The status is read at each call, not when binding, so the answer turns false as soon as
    // enterGameOverStatus has run.
    RoundLinks::isPlaying = [g] { return g->status == GameStatus::playing; };
    RoundLinks::enterGameOverStatus = [g] {
        // Set at once, while the exit below is deferred, so code running in between already sees
        // the game as over.
        g->status = GameStatus::gameOver;
        // Results panels: until they exist, the round's end leads back to the main screen
        // once the round has finished its own end of round.
        if (!g->gameOverPanel) g->GetWorld().Defer([g] { g->ExitGameOver(); });
    };
    RoundLinks::chefHappyFace = [g] { ChefHappyFace(*g); };
    // The chef is looked up through the game on each call, because changing restaurant replaces
    // that pointer. Capturing the chef itself would leave a stale one here.
    RoundLinks::chefSadFace = [g] {
        if (g->chef) g->chef->SadFace();
    };
    RoundLinks::chefTap = [g] {
        if (g->chef) g->chef->Tap();
    };
    RoundLinks::chefActivateFire = [g](bool on) {
        if (g->chef) g->chef->ActivateFire(on);
    };
    RoundLinks::timeAdded = [g](float timer, const std::string& text) {
        // The timer is set even when there is no text object to show the message.
        g->timeAddedTimer = timer;
        if (g->timeAddedText) g->timeAddedText->text = text;
    };
}
// Empties every callback that RoundLinksBind sets. A callback added there needs its line here as
// well, or it keeps a pointer to a game that may be gone.
void GameHooks::RoundLinksUnbind() {
    RoundLinks::appendLog = nullptr;
    RoundLinks::debugText = nullptr;
    // The assignment runs from right to left, handing the empty value along the chain.
    RoundLinks::endGame = RoundLinks::hardLeave = RoundLinks::refreshCoins = nullptr;
    RoundLinks::enterGameOverStatus = nullptr;
    RoundLinks::isPlaying = nullptr;
    RoundLinks::timeAdded = nullptr;
    RoundLinks::chefHappyFace = RoundLinks::chefSadFace = RoundLinks::chefTap = nullptr;
    RoundLinks::chefActivateFire = nullptr;
}
// Results (GameOverUI, ClienchefsGameOverController): absent, the new-chef panel hands back at once.
void GameHooks::ClienchefsEnterPanel() {
    if (ClienchefsGameOverController::instance)
        ClienchefsGameOverController::instance->EnterPanel();
    else if (GameControl::instance)
        GameControl::instance->ExitClienchefsPanel();
}
// Only switches the node off. The controller is not destroyed here, so ClienchefsEnterPanel can
// still find it.
void GameHooks::ClienchefsHide() {
    if (ClienchefsGameOverController::instance)
        ClienchefsGameOverController::instance->GetNode().SetActive(false);
}
