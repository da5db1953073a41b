#pragma once
#include <cstdint>
#include <functional>
#include <string>

class GameControl;
namespace eng {
struct PublisherUser;
}
using UserInfo = eng::PublisherUser;

// The game controller's calls into the subsystems around it: one function each, so every
// such call has one place to be wired. A hook whose subsystem is not built yet does nothing,
// or the least that keeps the flow honest (noted on the hook).
struct GameHooks {
    // Sound events (TazzoAudio.WEvent(name, 0, 1, 1)) and the music volume.
    static void Sound(const std::string& name);
    static void SetMusicVolume(float volume);
    // Options: the stored music and games-service sign-in switches (default on).
    static bool OptionsMusic();
    static void OptionsConnected();
    static void OptionsRefreshStatic();
    // Studio services and remote configuration.
    static void RefreshConsent();
    static void ServerConfigsInitialize();
    static void VantorInitialize();
    // Runs the cross-promotion check; `onEnd` when it is over (at once while it is absent).
    static void VantorCheckUnlocks(const std::function<void()>& onEnd);
    static void VantorSubscribeActionEnd(const std::function<void()>& onEnd);
    static std::string VantorId();
    static std::string VantorGcId();
    static std::string GamesServiceId();
    // Publisher SDK.
    static void PublisherInit(const std::function<void(const UserInfo&)>& onSuccess,
                              const std::function<void(const std::string& message)>& onFailure);
    static bool PublisherShouldUseSDKExit();
    static void PublisherExit();
    // Restaurant carousel and the chef at work.
    static void MainMenuInitialize();
    static bool MainMenuReady();
    static int32_t SelectedChefIndex();  // restaurant of the chef shown (the selected one while absent)
    // Absent: the restaurant's working chef stands in its scene.
    static void MainMenuShowChef(GameControl& game, int32_t restaurant);
    static void MainMenuStartAnim(GameControl& game);  // absent: input is allowed at once
    static void MainMenuPrepareForPlay();
    static void MainMenuResetPos();
    static void MainMenuRefreshLocked();
    static void MainMenuEnableButtons(GameControl& game);  // absent: the play button's label
    static void MainMenuSetFirstTime(bool on);
    static void MainMenuSetNewScenario(int32_t index);
    static void MainMenuClearAvoidSFX();
    static void ChefSetLocked(GameControl& game, bool locked);
    static void ChefHappyFace(GameControl& game);
    static void ChefFireOff(GameControl& game);
    static void ChefsUIRefreshAll();
    static void DragBlockInteraction(bool block);
    // Skins.
    static void SkinsPrepareDictionaries();
    static void SkinsInitialize();
    static void SkinsRefreshPanels();
    static void SkinsCleanNewLastPanel();
    static bool SkinLocked(int32_t skin);
    static void UnlockSkin(int32_t skin);
    static void SkinPopupUnlocked(int32_t skin);  // the skins, new-skin or rate-us popup's answer
    // Quests and achievements.
    static void QuestsInitialize();
    static void QuestsRefreshAchievementsPanel();
    static void QuestsLoad();
    static void QuestsRefreshMissionsPanel();
    static void QuestsAfterUnlock();  // achievements, restaurant quests, missions animation
    static void QuestsCheckPeriod();
    // Main-screen panels, badges and the level bar.
    static void OpenQuestsPanel(bool withSound);
    static void RefreshLockedPanels();
    static void RefreshNotified();
    static void RefreshLvl();
    static void ShowXPBar();
    // The frame step's level bar fade, and the store button pulse, order interface anchoring,
    // mask lines and first-time button pulse of the main screen.
    static void LevelBarFade(GameControl& game);
    static void MainScreenCosmetics(GameControl& game);
    // Coin counters and effects.
    static void CoinsInitialize(GameControl& game, const std::string& layer, int32_t order);
    static void CoinsSoftRefresh(GameControl& game);
    static void Confetti();
    // Upgrades, store, special event, notifications.
    static void UpgradesRefresh();
    static void UpgradesRefreshTexts();
    static void Store();
    static void SpecialEventInitialize();
    static void NotificationsInitialize();
    // The cooking round and its results.
    static void RoundStartGame();
    static void RoundSetActive(bool on);  // Cooking.game
    static bool RoundPauseShown();
    static void RoundPause();
    static void RoundPauseBack();
    static void RoundLinksBind(GameControl& game);
    static void RoundLinksUnbind();
    static void ClienchefsEnterPanel();
    static void ClienchefsHide();
};
