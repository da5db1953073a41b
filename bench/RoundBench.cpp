// The cooking round: order generation, and the game's per-frame logic in a busy round.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Clock.h"
#include "engine/DataReader.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/SceneLoader.h"
#include "engine/SpriteAtlas.h"
#include "engine/World.h"
#include "app/Game.h"
#include "persistence/GeneralStats.h"
#include "persistence/Persistence.h"
#include "persistence/Pref.h"
#include "persistence/SaveCentral.h"
#include "platform/store/SqliteStore.h"
#include "round/Cooking.h"

namespace {

// A save in a scratch folder with everything unlocked and the lessons behind, and a world
// with a seeded random source. The log's sink is silenced: the round writes a line per shake.
struct RoundBed {
    std::string folder = (std::filesystem::temp_directory_path() / "tuppino-bench-XXXXXX").string();
    bool ok = mkdtemp(folder.data()) != nullptr;
    std::unique_ptr<plat::SqliteStore> store;
    eng::Random random{7};
    eng::ManualClock clock{1.7e9};
    std::unique_ptr<eng::World> world;

    RoundBed() {
        if (!ok) return;
        eng::Log::SetSink([](const std::string&) {});
        store = plat::SqliteStore::Open(folder);
        Pref::Bind(&store->Secure(), &store->Plain());
        SaveCentral::Initialize();
        GeneralStats::ordersCompleted->SetValue(50, false);
        for (size_t i = 0; i < 7; ++i) (*GeneralStats::unlockedZoneIngredients[0])[i].SetValue(1, false);
        for (size_t i = 0; i < 14; ++i) (*GeneralStats::unlockedShakeState)[i].SetValue(1, false);
        eng::Services services;
        services.random = &random;
        services.clock = &clock;
        world = std::make_unique<eng::World>(services);
    }
    ~RoundBed() {
        world.reset();
        Persistence::Reset();
        store.reset();
        if (ok) std::filesystem::remove_all(folder);
        eng::Log::SetSink(nullptr);
    }
};

// CreatePedido from the first order of a round to the thirtieth and again.
void BM_OrderGeneration(benchmark::State& state) {
    RoundBed bed;
    if (!bed.ok) return state.SkipWithError("no temporary folder");
    Cooking& cooking = bed.world->CreateNode("Cooking").Add<Cooking>();
    for (auto _ : state) {
        cooking.rounds = (cooking.rounds + 1) % 30;
        if (cooking.orders.size() > 64) cooking.orders.clear();
        cooking.CreatePedido();
        benchmark::DoNotOptimize(cooking.actualOrder->ingredients);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OrderGeneration);

// One frame of the whole game's logic (no drawing) in a round on the in-game HUD, served by
// a player who taps the next needed button every fourth frame.
void BM_RoundLogicFrame(benchmark::State& state) {
    RoundBed bed;
    if (!bed.ok) return state.SkipWithError("no temporary folder");
    const std::string assets = TUPPINO_ASSET_DIR;
    std::string error;
    auto atlas = eng::SpriteAtlas::ParseIndex(
        eng::DataNode::ReadFile(assets + "/atlas/index.json", "atlas"), "atlas",
        [](const std::string&) { return eng::TextureId{1}; }, error);
    if (!atlas) return state.SkipWithError(error.c_str());
    RegisterComponents();
    eng::SceneLoader loader(*bed.world, assets + "/scenes", &*atlas);
    eng::Node& canvas = bed.world->CreateNode("Canvas");
    canvas.Add<eng::Canvas>();
    canvas.EnsureRect();
    eng::Node* hud = loader.Instantiate("templates/ingame_hud", &canvas, &error);
    if (!hud || !Cooking::instance) return state.SkipWithError(error.c_str());
    Cooking& cooking = *Cooking::instance;
    cooking.StartGame();
    int frame = 0;
    auto tapNext = [&] {
        const Cooking::Order& o = *cooking.actualOrder;
        if (cooking.burguerSequenceIndex < static_cast<int32_t>(o.burguerSequence.size()))
            return cooking.ChooseIngredient(
                o.burguerSequence[static_cast<size_t>(cooking.burguerSequenceIndex)]);
        if (o.extraAdded != -1 && !o.extraDone) return cooking.Extra(o.extraAdded);
        if (o.siropeAdded != -1 && o.siropeDone == -1) return cooking.Sirope(o.siropeAdded);
        for (int s = 0; s < 4; ++s)
            if (o.Color(s) != -1 && o.ColorDone(s) == -1) return cooking.Color(o.Color(s));
        if (o.toppingAdded != -1) cooking.Topping(o.toppingAdded);
    };
    for (auto _ : state) {
        if (!cooking.Playing()) cooking.StartGame();
        if (++frame % 4 == 0 && cooking.orderDelayTimer < 0) tapNext();
        bed.world->Frame(1.f / 60);
    }
}
BENCHMARK(BM_RoundLogicFrame);

}  // namespace
