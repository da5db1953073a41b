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

// A fresh game at its main screen as a window shows it, idle for a second with nothing covering
// it; false (the benchmark skipped with the reason) when it did not get there.
bool StartAtIdleMainScreen(Game& game, benchmark::State& state);

// Drawn frames (each one `step`) against their floor: a frame's own SDL calls, recorded as the
// engine makes them and replayed bare at once on the same renderer and textures. A plain frame
// (timed, not recorded) and a recorded one with its replay take turns, so a busy machine slows
// both alike; the counter `ratio` is the plain frames' time over the replays'.
void ReplayRatio(benchmark::State& state, const std::function<void()>& step);
// Replayed seconds each ratio gathers at the least, whatever the run's shortest time: a ratio
// of two short totals moves by a few percent from run to run on a shared machine.
inline constexpr double kReplayMinSeconds = 0.6;

}  // namespace bench
