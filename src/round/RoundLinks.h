#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "round/RoundRecords.h"

// The round's calls into the subsystems around it (game controller, clients, chefs, coin
// flights, results panels, quests, sound): one hook each, set by its owner when it wakes
// up. An unset hook does nothing (or answers its default), so a round runs on a bare world.
struct RoundLinks {
    // Game controller.
    static inline std::function<void(const std::string&)> appendLog;  // GameControl.log
    static inline std::function<void(const std::string& name, const std::string& text)> debugText;
    static inline std::function<void()> endGame, hardLeave, refreshCoins;
    static inline std::function<void()> enterGameOverStatus;  // status = gameOver
    static inline std::function<bool()> isPlaying;  // status == playing; unset: the round's own flag
    static inline std::function<void(float timer, const std::string& text)> timeAdded;
    // Clients of the restaurant (ShowRandomClient unset: a uniform pick of the four).
    static inline std::function<int32_t()> showRandomClient;
    static inline std::function<void()> endClient, hideClients, lessThan50, lessThan25;
    // The cooking chef.
    static inline std::function<void()> chefHappyFace, chefSadFace, chefTap;
    static inline std::function<void(bool)> chefActivateFire;
    // The round's coin counter: Initialize(layer, order), StartAnim(coinType, qty).
    static inline std::function<void(const std::string&, int32_t)> coinsInitialize;
    static inline std::function<void(int32_t coinType, int32_t qty)> coinsStartAnim;
    // Results: GameOverUI.PreparePanel, ClienchefsGameOverController.PrepareFor, ChefsUI.RefreshAll.
    static inline std::function<void(const OrderList&, int32_t prizePool, int32_t onFire, int32_t hard,
                                     int32_t unlockedIngredients)>
        prepareGameOver;
    static inline std::function<void(int32_t initialXP, const std::vector<CookingReward>&,
                                     const std::vector<int32_t>& clientsServed, int32_t xp, bool doubleDone)>
        prepareClienchefs;
    static inline std::function<void(int32_t restaurant)> refreshChefsUI;
    // Quests: ActiveShakeQuest (unset: -1), EndGame (unset: the round empties its orders),
    // the id of the last claimed tutorial quest (unset: -1).
    static inline std::function<int32_t()> activeShakeQuest;
    static inline std::function<void(int32_t coins, int32_t gems)> questsEndGame;
    static inline std::function<int32_t()> lastClaimedTutorialQuest;
    // Sound events: TazzoAudio.WEvent(name, 0, 1, 1).
    static inline std::function<void(const std::string&)> sound;
    // The pause panel's sound entry: pause (true) or resume the playing music.
    static inline std::function<void(bool)> pauseMusic;

    static void Reset();

    template <class F, class... A>
    static void Call(const F& f, A&&... a) {
        if (f) f(std::forward<A>(a)...);
    }
};
