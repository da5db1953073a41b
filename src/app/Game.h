#pragma once

namespace eng {
class World;
}

// Builds and tears down the game's static world around one engine world: binds the
// registries to the world's services on construction and resets every subsystem's statics
// on destruction, so each run and each test starts from a fresh game.
class Game {
public:
    explicit Game(eng::World& world);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;
};

// Registers every component type scene files name: the engine's, then each subsystem's.
void RegisterComponents();
