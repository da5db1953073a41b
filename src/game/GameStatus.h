#pragma once
#include <cstdint>

// Where the game is: the main screen, a cooking round, or the results after a round.
enum class GameStatus : int32_t { main = 0, playing = 1, gameOver = 2 };

inline const char* GameStatusName(GameStatus s) {
    switch (s) {
        case GameStatus::playing:
            return "playing";
        case GameStatus::gameOver:
            return "gameOver";
        default:
            return "main";
    }
}
