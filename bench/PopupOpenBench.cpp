// What opens from the main screen, on the whole game (headless, drawing every frame as a window
// does): from the button's press to the end of the first frame that draws what it opens.
// "Open" is the first opening in a fresh game, whose main screen was drawn and left idle before
// the press as a player sees it; the store's "Reopen" opens it again after it was opened and
// closed once. Both time the same press and frame; only what the game has done before differs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>

#include "GameFrame.h"
#include "engine/Button.h"
#include "engine/Placement.h"
#include "engine/World.h"
#include "game/GameControl.h"
#include "persistence/GeneralStats.h"
#include "persistence/PrefNumber.h"
#include "skins/SpecialEventController.h"
#include "skins/StoreController.h"
#include "social/Options.h"

namespace {

struct Opening {
    const char* name;
    std::function<void()> open;  // what the button's press does
    std::function<bool()> shown;
    std::function<void()> close;
};

std::function<void()> Press(const char* handler) {
    return [handler] {
        const eng::Handlers::Fn* fn = eng::Handlers::Find(handler);
        if (!fn) throw std::logic_error(std::string("no button handler ") + handler);
        (*fn)("");
    };
}

// A strip panel is shown once it has slid in front: across the middle of the 540-wide screen.
// Closing it goes back to the quests panel, the one the main screen shows first.
Opening Panel(const char* name, const char* handler, eng::Node* GameControl::*panel) {
    return {name, Press(handler),
            [panel] {
                auto rect = eng::ScreenRectOfNode(*(GameControl::instance->*panel));
                return rect && rect->x <= 270 && rect->x + rect->w >= 270;
            },
            Press("GameControl.Quests")};
}

const Opening kOpenings[] = {
    {"Store", Press("GameControl.Store"), [] { return StoreController::instance->Shown(); },
     [] { StoreController::instance->Close(); }},
    {"Options", Press("Options.Show"), [] { return Options::instance->Shown(); },
     [] { Options::instance->Close(); }},
    // The day's event opens itself when the main screen is entered on a new day.
    {"Event",
     [] {
         GeneralStats::lastSessionDaySpecialEvent->SetValue(0, false);
         SpecialEventController::instance->Initialize();
     },
     [] { return SpecialEventController::instance->Shown(); },
     [] { SpecialEventController::instance->Close(); }},
    Panel("Skins", "GameControl.Skins", &GameControl::upgradesPanel),  // the panel that holds the skins
    Panel("Quests", "GameControl.Quests", &GameControl::questsPanel),
    Panel("Achievements", "GameControl.Achievements", &GameControl::achievementsPanel),
};

// Seconds from the press to the end of the first frame drawn after it.
double TimeOpening(bench::Game& game, const Opening& o) {
    const auto start = std::chrono::steady_clock::now();
    o.open();
    game.host->Frame(GameHost::kFixedStep);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Lets the opening finish, checks it showed, and closes it again.
bool Closed(bench::Game& game, benchmark::State& state, const Opening& o) {
    game.FramesUntil([] { return false; }, 30);
    if (!o.shown()) {
        state.SkipWithError((std::string(o.name) + " did not open").c_str());
        return false;
    }
    o.close();
    game.FramesUntil([] { return false; }, 30);
    return true;
}

// `again`: opened and closed once, untimed, before the timed openings.
void BM_Open(benchmark::State& state, const Opening& o, bool again) {
    bench::Game game(o.name);
    if (!bench::StartAtIdleMainScreen(game, state)) return;
    if (again && (TimeOpening(game, o), !Closed(game, state, o))) return;
    for (auto _ : state) {
        state.SetIterationTime(TimeOpening(game, o));
        if (!Closed(game, state, o)) return;
    }
}

// One timed first opening per game: each repetition is a fresh game. The store's reopenings show
// what the first one costs beyond them.
const bool kRegistered = [] {
    for (const Opening& o : kOpenings)
        benchmark::RegisterBenchmark(("BM_" + std::string(o.name) + "Open").c_str(), BM_Open, o, false)
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_StoreReopen", BM_Open, kOpenings[0], true)
        ->Iterations(5)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
