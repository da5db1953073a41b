#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Signal.h"
#include "round/RoundRecords.h"

// The round's debug texts on the game controller's overlay.
enum class RoundDebugText { total, rest, round, ingredients };

// What the cooking chef behind the counter shows.
enum class CookReaction { happy, sad, tap, fireOn, fireOff };

// Everything the game around the round needs once a round is over, taken when it ends.
struct RoundSummary {
    int32_t restaurant = 0;
    const OrderList* orders = nullptr;  // the round's orders; kept by the round until the next one
    // The game-over panel's pools: normal coins with tips, on-fire coins, gems; the count of
    // the restaurant's burger ingredients and extras open for this round.
    int32_t prizePool = 0, prizePoolOnFire = 0, hardCoinsPrizePool = 0, unlockedIngredients = 0;
    // The new-chef panel: the restaurant's experience before the round, the level rewards
    // paid, each client chef's served count and the experience given.
    int32_t initialXP = 0, totalXPgiven = 0;
    std::vector<CookingReward> rewards;
    std::vector<int32_t> clientsServed;
    // What the quests count: every coin of the round and its gems.
    int32_t totalCoins = 0, totalGems = 0;
};

// What the round tells the subsystems above it, and the two things it asks them. The round
// runs on a bare world as well (tests): there nobody listens and the queries answer -1.
struct RoundEvents {
    // A line for the game controller's debug log.
    static inline eng::Signal<const std::string&> log{"round.log"};
    static inline eng::Signal<RoundDebugText, const std::string&> debugText{"round.debugText"};
    // Time a lesson or a tip added to the clock: how long to show it and its text
    // (-1 and "" clear it).
    static inline eng::Signal<float, const std::string&> timeAdded{"round.timeAdded"};
    static inline eng::Signal<CookReaction> cook{"round.cook"};
    // The balances changed during the round (an unlock paid a prize).
    static inline eng::Signal<> coinsChanged{"round.coinsChanged"};
    // The restaurant closed and the last order is done: the round has paid out and leaves the
    // stage (the game hides the in-game HUD). `ended` follows in the same frame.
    static inline eng::Signal<> closing{"round.closing"};
    // The round is over: the results and the quests take it from here, in the game's order.
    static inline eng::Signal<const RoundSummary&> ended{"round.ended"};
    // The player left the round from its pause panel.
    static inline eng::Signal<> left{"round.left"};

    // The recipe index of the open colour quest the order generator favours, or -1.
    static inline eng::Query<int32_t> activeShakeQuest{"round.activeShakeQuest"};
    // The id of the last claimed tutorial quest, written into the round's record row, or -1.
    static inline eng::Query<int32_t> lastClaimedTutorialQuest{"round.lastClaimedTutorialQuest"};
};
