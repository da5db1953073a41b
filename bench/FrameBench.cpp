// Frame cost of the engine against its own SDL calls replayed bare, and the cost of the
// engine's per-frame step with many live nodes and no drawing.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "GameFrame.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/SpriteAtlas.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlText.h"

namespace {

constexpr int kSprites = 300, kLabels = 30;
const std::string kAssets = TUPPINO_ASSET_DIR;

// A headless screen with the cooked atlas and fonts, shared by the frame benchmarks.
struct Screen {
    plat::SdlApp app{plat::SdlAppOptions{true, {540, 960}}};
    plat::SdlRenderer renderer{app};
    plat::SdlText text{renderer, kAssets + "/fonts"};
    eng::SpriteAtlas atlas;
    const eng::Sprite* sprite = nullptr;
    Screen() {
        atlas.Load(renderer, kAssets + "/atlas/index.json");
        auto names = atlas.Names();
        if (!names.empty()) sprite = atlas.Find(names.front());
    }
};
Screen& SharedScreen() {
    static Screen s;
    return s;
}

std::string Label(int i) { return "Order " + std::to_string(i * 7 % 100) + " ready"; }
float SpriteX(int i) { return -2.5f + float(i % 20) * 0.25f; }
float SpriteY(int i) { return -4.5f + float(i / 20) * 0.6f; }

// A world of sprites and labels on the shared screen.
class SpriteWorld {
  public:
    explicit SpriteWorld(Screen& s) : world_(eng::Services{&s.renderer, &s.text}) {
        world_.CreateScene("bench");
        world_.CreateNode("Camera").Add<eng::Camera>();
        for (int i = 0; i < kSprites; ++i) {
            eng::Node& n = world_.CreateNode("s" + std::to_string(i));
            n.localPosition = {SpriteX(i), SpriteY(i), 0};
            n.localScale = {0.3f, 0.3f, 1};
            n.Add<eng::SpriteRenderer>().sprite = s.sprite;
        }
        eng::Node& canvas = world_.CreateNode("Canvas");
        // The sprites' own layer: this world has no layer list of its own.
        canvas.Add<eng::Canvas>().sortingLayer = "Default";
        for (int i = 0; i < kLabels; ++i) {
            eng::Node& n = world_.CreateNode("t" + std::to_string(i), &canvas);
            n.EnsureRect() = {
                {0, 0}, {0, 0}, {0, 0}, {40.f + (i % 3) * 340.f, 100.f + (i / 3) * 170.f}, {320, 80}};
            auto& t = n.Add<eng::Text>();
            t.text = Label(i);
            t.fontSize = 36;
        }
    }
    void Step() { world_.Frame(1 / 60.f); }

  private:
    eng::World world_;
};

void BM_FrameEngine(benchmark::State& state) {
    Screen& s = SharedScreen();
    if (!s.sprite) return state.SkipWithError("no sprites cooked");
    SpriteWorld world(s);
    for (auto _ : state) world.Step();
}

// The same frames against their own SDL calls replayed bare.
void BM_FrameReplay(benchmark::State& state) {
    Screen& s = SharedScreen();
    if (!s.sprite) return state.SkipWithError("no sprites cooked");
    SpriteWorld world(s);
    for (int i = 0; i < 10; ++i) world.Step();  // the labels rendered, the copies made
    bench::ReplayRatio(state, [&] { world.Step(); });
}

struct Spinner : eng::Component {
    void Update() override { GetNode().localRotation += 90 * GetTime().deltaTime; }
};

void BM_EngineStep(benchmark::State& state) {
    eng::World world(eng::Services{});
    world.CreateScene("bench");
    for (int i = 0; i < 100; ++i) {
        eng::Node& parent = world.CreateNode("p" + std::to_string(i));
        parent.Add<Spinner>();
        for (int k = 0; k < 9; ++k) world.CreateNode("c" + std::to_string(k), &parent).Add<Spinner>();
    }
    for (auto _ : state) world.Frame(1 / 60.f);
}

}  // namespace

BENCHMARK(BM_FrameEngine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameReplay)->UseManualTime()->MinTime(bench::kReplayMinSeconds)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineStep)->Unit(benchmark::kMicrosecond);
