#pragma once
#include <nlohmann/json.hpp>

class GameControl;

// Every popup open over the game, each as {"kind": ..., and what it shows}, in a fixed order:
// the harness's "game.popupContents" (its kinds alone are "game.popups").
nlohmann::json OpenPopups(const GameControl& game);
