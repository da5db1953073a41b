// Frame cost of the engine against a bare SDL loop drawing the same picture, and the cost of
// the engine's per-frame step with many live nodes and no drawing.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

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

// A headless screen with the cooked atlas and fonts, shared by the two frame benchmarks.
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

void BM_FrameEngine(benchmark::State& state) {
    Screen& s = SharedScreen();
    if (!s.sprite) return state.SkipWithError("no sprites cooked");
    eng::World world(eng::Services{&s.renderer, &s.text});
    world.CreateScene("bench");
    world.CreateNode("Camera").Add<eng::Camera>();
    for (int i = 0; i < kSprites; ++i) {
        eng::Node& n = world.CreateNode("s" + std::to_string(i));
        n.localPosition = {SpriteX(i), SpriteY(i), 0};
        n.localScale = {0.3f, 0.3f, 1};
        n.Add<eng::SpriteRenderer>().sprite = s.sprite;
    }
    eng::Node& canvas = world.CreateNode("Canvas");
    canvas.Add<eng::Canvas>();
    for (int i = 0; i < kLabels; ++i) {
        eng::Node& n = world.CreateNode("t" + std::to_string(i), &canvas);
        n.EnsureRect() = {{0, 0}, {0, 0}, {0, 0}, {40.f + (i % 3) * 340.f, 100.f + (i / 3) * 170.f}, {320, 80}};
        auto& t = n.Add<eng::Text>();
        t.text = Label(i);
        t.fontSize = 36;
    }
    for (auto _ : state) world.Frame(1 / 60.f);
}

void BM_FrameBareSdl(benchmark::State& state) {
    Screen& s = SharedScreen();
    if (!s.sprite) return state.SkipWithError("no sprites cooked");
    // The same picture straight through SDL: one window (not hidden: SDL draws nothing for a
    // hidden window), its own software renderer, the sprite's own atlas page.
    SDL_Window* window = SDL_CreateWindow("bare", 0, 0, 540, 960, 0);
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    const std::string page = s.atlas.PageFiles()[size_t(s.sprite->page)];
    SDL_Texture* atlasTex = IMG_LoadTexture(r, (kAssets + "/atlas/" + page).c_str());
    TTF_Font* font = TTF_OpenFont((kAssets + "/fonts/NotoSans-Regular.ttf").c_str(), 18);
    if (!atlasTex || !font) return state.SkipWithError("atlas page or font missing");
    std::vector<SDL_Texture*> labels;
    std::vector<SDL_Rect> labelRects;
    for (int i = 0; i < kLabels; ++i) {
        SDL_Surface* img = TTF_RenderUTF8_Blended(font, Label(i).c_str(), SDL_Color{59, 42, 42, 255});
        labels.push_back(SDL_CreateTextureFromSurface(r, img));
        labelRects.push_back({20 + (i % 3) * 170, 860 - (i / 3) * 85, img->w, img->h});
        SDL_FreeSurface(img);
    }
    float ppu = 960 / 10.f;
    SDL_Rect src{int(s.sprite->pixels.x), int(s.sprite->pixels.y), s.sprite->size.x, s.sprite->size.y};
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 255, 244, 224, 255);
        SDL_RenderClear(r);
        for (int i = 0; i < kSprites; ++i) {
            float w = s.sprite->size.x / s.sprite->pixelsPerUnit * 0.3f * ppu, h = s.sprite->size.y / s.sprite->pixelsPerUnit * 0.3f * ppu;
            SDL_FRect dst{270 + SpriteX(i) * ppu - w / 2, 480 - SpriteY(i) * ppu - h / 2, w, h};
            SDL_RenderCopyF(r, atlasTex, &src, &dst);
        }
        for (int i = 0; i < kLabels; ++i) {
            SDL_RenderCopy(r, labels[i], nullptr, &labelRects[i]);
        }
        SDL_RenderPresent(r);
    }
    for (auto* t : labels) SDL_DestroyTexture(t);
    TTF_CloseFont(font);
    SDL_DestroyTexture(atlasTex);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(window);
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
BENCHMARK(BM_FrameBareSdl)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineStep)->Unit(benchmark::kMicrosecond);
