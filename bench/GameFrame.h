#pragma once
// What the whole-game frame benchmarks share: the game started at the main screen, a record
// of what a frame drew, and a bare SDL loop that draws the same sprites and labels.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/GameHost.h"
#include "engine/Math.h"
#include "engine/SpriteAtlas.h"

namespace bench {

// The whole game on a fresh save with every item of the first restaurant unlocked and the
// lessons behind, at the main screen.
struct Game {
    std::filesystem::path data;
    std::unique_ptr<GameHost> host;

    explicit Game(const std::string& name);
    ~Game();
    // `likeWindow`: the atlas pages loaded when the scenes look their sprites up, and from the main
    // screen on every frame drawn but unchanged ones skipped, as a window does.
    bool Start(const char* size = "540x960", bool likeWindow = false);
    // Frames of `step` seconds until `done` (or `limit` frames).
    void FramesUntil(const std::function<bool()>& done, int limit = 60 * 60,
                     float step = GameHost::kFixedStep);
    bool Playing() const;
};

// What the engine frame drew, for the bare loop to draw the same: each sprite (copied: the
// game and its atlas are gone by then) with its page and on-screen place, and each label.
struct Drawn {
    struct Piece {
        eng::Sprite sprite;
        eng::Rect screen;
    };
    std::vector<Piece> sprites;
    std::vector<std::string> labels, pageFiles;
};
// What the game's active nodes draw now.
Drawn Collect(GameHost& host);
// The recorded frame straight through SDL: the same sprites from the same pages at the same
// places, and as many labels.
void DrawBare(benchmark::State& state, const Drawn& d);

// Drawn frames (each one `step`) against their floor: a frame's own SDL calls, recorded as the
// engine makes them and replayed bare at once on the same renderer and textures. A plain frame
// (timed, not recorded) and a recorded one with its replay take turns, so a busy machine slows
// both alike; the counter `ratio` is the plain frames' time over the replays'.
void ReplayRatio(benchmark::State& state, const std::function<void()>& step);

}  // namespace bench
