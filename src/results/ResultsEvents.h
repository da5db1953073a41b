#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/Signal.h"
#include "game/shared/FigureSkin.h"

// What the results panels tell the subsystems above them.
struct ResultsEvents {
    // The balances changed (a video doubled the prize): the main counters count again.
    static inline eng::Signal<> coinsChanged{"results.coinsChanged"};
    // The game-over panel was closed: the new-chef panel comes next.
    static inline eng::Signal<> gameOverClosed{"results.gameOverClosed"};
    // The new-chef panel was closed: back to the main screen.
    static inline eng::Signal<> clienchefsClosed{"results.clienchefsClosed"};
    // The restaurant's chefs progressed again (the doubled round): their panel refreshes.
    static inline eng::Signal<int32_t> chefsProgressed{"results.chefsProgressed"};
    // The round's soft coins for the leaderboard.
    static inline eng::Signal<int32_t> scoreReported{"results.scoreReported"};
    // The panel asks the player to rate the game; the argument says from where ("newChef").
    static inline eng::Signal<const std::string&> rateUsAsked{"results.rateUsAsked"};
    // The player shares a picture of chef `chef`; `done` runs once it was shared.
    static inline eng::Signal<int32_t, std::function<void()>> chefShared{"results.chefShared"};
    // The main screen's coin display hides while the new-skin popup shows its own.
    static inline eng::Signal<bool> mainCoinsShown{"results.mainCoinsShown"};
    // The layers a chef figure wears for skin `skin`; none for a skin outside the catalogue.
    static inline eng::Query<std::optional<FigureSkin>, int32_t> skinLook{"results.skinLook"};
};
