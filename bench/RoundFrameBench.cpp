// The round as the player sees it, on the whole game (headless): the cost of a drawn frame of
// a busy round against a bare SDL loop drawing as many sprites and labels, and the resident
// memory after ten rounds played through to the main screen.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/GameHost.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Placement.h"
#include "engine/SpriteAtlas.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/GameControl.h"
#include "game/GameStatus.h"
#include "persistence/GeneralStats.h"
#include "platform/sdl/SdlApp.h"
#include "round/Cooking.h"

namespace {

const std::string kAssets = TUPPINO_ASSET_DIR;

// The whole game on a fresh save with every item of the first restaurant unlocked and the
// lessons behind, at the main screen.
struct Game {
    std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("tuppino_bench_round_" + std::to_string(::getpid()));
    std::unique_ptr<GameHost> host;

    bool Start() {
        eng::Log::SetSink([](const std::string&) {});
        std::filesystem::remove_all(data);
        std::vector<std::string> args{"tuppino", "--headless", "--seed", "3", "--data-dir", data.string()};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        host = std::make_unique<GameHost>(CommandLine::Parse(int(argv.size()), argv.data()));
        std::string error;
        if (!host->Start(error)) return false;
        FramesUntil([] { return GameControl::instance && GeneralStats::ordersCompleted; });
        if (!GameControl::instance) return false;
        GeneralStats::ordersCompleted->SetValue(50, false);
        for (size_t i = 0; i < 7; ++i) (*GeneralStats::unlockedZoneIngredients[0])[i].SetValue(1, false);
        for (size_t i = 0; i < 14; ++i) (*GeneralStats::unlockedShakeState)[i].SetValue(1, false);
        FramesUntil([] { return GameControl::instance->InputEnabled(); });
        return GameControl::instance->InputEnabled();
    }
    // Frames of `step` seconds until `done` (or `limit` frames).
    void FramesUntil(const std::function<bool()>& done, int limit = 60 * 60,
                     float step = GameHost::kFixedStep) {
        for (int f = 0; f < limit && !done(); ++f) host->Frame(step);
    }
    bool Playing() const { return GameControl::instance->status == GameStatus::playing; }
    ~Game() {
        host.reset();
        std::filesystem::remove_all(data);
        eng::Log::SetSink(nullptr);
    }
};

// The player: taps the next item the order needs.
void TapNext(Cooking& cooking) {
    if (cooking.orderDelayTimer >= 0) return;
    const Cooking::Order& o = *cooking.actualOrder;
    if (cooking.burguerSequenceIndex < static_cast<int32_t>(o.burguerSequence.size()))
        return cooking.ChooseIngredient(o.burguerSequence[static_cast<size_t>(cooking.burguerSequenceIndex)]);
    if (o.extraAdded != -1 && !o.extraDone) return cooking.Extra(o.extraAdded);
    if (o.siropeAdded != -1 && o.siropeDone == -1) return cooking.Sirope(o.siropeAdded);
    for (int s = 0; s < 4; ++s)
        if (o.Color(s) != -1 && o.ColorDone(s) == -1) return cooking.Color(o.Color(s));
    if (o.toppingAdded != -1) cooking.Topping(o.toppingAdded);
}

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
Drawn& LastDrawn() {
    static Drawn d;
    return d;
}

void Count(const eng::Node& node, Drawn& d) {
    if (!node.ActiveInHierarchy()) return;
    const eng::Sprite* drawn = nullptr;
    if (auto* s = node.Get<eng::SpriteRenderer>(); s && s->sprite && s->enabled()) drawn = s->sprite;
    if (auto* i = node.Get<eng::Image>(); i && i->sprite && i->color.a > 0) drawn = i->sprite;
    if (drawn)
        if (auto rect = eng::ScreenRectOfNode(node)) d.sprites.push_back({*drawn, *rect});
    if (auto* t = node.Get<eng::Text>(); t && !t->text.empty()) d.labels.push_back(t->text);
    for (const auto& child : node.children()) Count(*child, d);
}

void BM_RoundFrameEngine(benchmark::State& state) {
    Game game;
    if (!game.Start()) return state.SkipWithError("the game did not reach the main screen");
    GameControl::instance->PlayButton();
    game.FramesUntil([&] { return game.Playing() && Cooking::instance && Cooking::instance->Playing(); });
    if (!Cooking::instance || !game.Playing()) return state.SkipWithError("no round started");
    Cooking& cooking = *Cooking::instance;
    int frame = 0;
    // A round that goes on: orders keep coming, the kitchen catches fire.
    auto step = [&] {
        cooking.gameTime = 1000;
        if (++frame % 4 == 0) TapNext(cooking);
        game.host->Frame(GameHost::kFixedStep);
    };
    for (int i = 0; i < 600; ++i) step();
    for (auto _ : state) step();
    Drawn d;
    d.pageFiles = game.host->atlas().PageFiles();
    for (const auto& scene : game.host->world().scenes())
        for (const auto& root : scene->roots()) Count(*root, d);
    state.counters["sprites"] = double(d.sprites.size());
    state.counters["labels"] = double(d.labels.size());
    LastDrawn() = std::move(d);
}

// The round's frame straight through SDL: the same sprites from the same pages at the same
// places, and as many labels. The window is not hidden: SDL draws nothing for a hidden window.
void BM_RoundFrameBareSdl(benchmark::State& state) {
    const Drawn& d = LastDrawn();
    if (d.sprites.empty()) return state.SkipWithError("run BM_RoundFrameEngine first");
    plat::SdlApp app{plat::SdlAppOptions{true, {540, 960}}};
    if (!TTF_WasInit()) TTF_Init();
    SDL_Window* window = SDL_CreateWindow("bare", 0, 0, 540, 960, 0);
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    std::map<int, SDL_Texture*> pages;
    for (const auto& piece : d.sprites)
        if (!pages.count(piece.sprite.page))
            pages[piece.sprite.page] =
                IMG_LoadTexture(r, (kAssets + "/atlas/" + d.pageFiles.at(size_t(piece.sprite.page))).c_str());
    TTF_Font* font = TTF_OpenFont((kAssets + "/fonts/NotoSans-Regular.ttf").c_str(), 24);
    if (!font) return state.SkipWithError("font missing");
    std::vector<SDL_Rect> src;
    std::vector<SDL_FRect> dst;
    std::vector<SDL_Texture*> tex;
    for (const auto& piece : d.sprites) {
        const eng::Sprite& s = piece.sprite;
        src.push_back({int(s.pixels.x), int(s.pixels.y), s.size.x, s.size.y});
        dst.push_back({piece.screen.x, piece.screen.y, piece.screen.w, piece.screen.h});
        tex.push_back(pages[s.page]);
    }
    std::vector<SDL_Texture*> labels;
    std::vector<SDL_Rect> labelRects;
    for (size_t i = 0; i < d.labels.size(); ++i) {
        SDL_Surface* img = TTF_RenderUTF8_Blended(font, d.labels[i].c_str(), SDL_Color{59, 42, 42, 255});
        if (!img) continue;
        labels.push_back(SDL_CreateTextureFromSurface(r, img));
        labelRects.push_back({int(i * 71 % 400), int(i * 97 % 900), img->w, img->h});
        SDL_FreeSurface(img);
    }
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 255, 244, 224, 255);
        SDL_RenderClear(r);
        for (size_t i = 0; i < src.size(); ++i) SDL_RenderCopyF(r, tex[i], &src[i], &dst[i]);
        for (size_t i = 0; i < labels.size(); ++i) SDL_RenderCopy(r, labels[i], nullptr, &labelRects[i]);
        SDL_RenderPresent(r);
    }
    for (auto* t : labels) SDL_DestroyTexture(t);
    TTF_CloseFont(font);
    for (auto& [page, t] : pages) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(window);
}

// Peak resident set of this process, in MB (the kernel's high-water mark).
double PeakResidentMB() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            double kb = 0;
            status >> kb;
            return kb / 1024;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

// Ten rounds played to their end, each through the results back to the main screen.
void BM_PeakMemory(benchmark::State& state) {
    for (auto _ : state) {
        Game game;
        if (!game.Start()) return state.SkipWithError("the game did not reach the main screen");
        int played = 0;
        for (int round = 0; round < 10; ++round) {
            GameControl::instance->PlayButton();
            game.FramesUntil([&] { return game.Playing(); });
            int frame = 0;
            game.FramesUntil(
                [&] {
                    if (++frame % 4 == 0 && Cooking::instance) TapNext(*Cooking::instance);
                    return !game.Playing();
                },
                60 * 600, eng::Time::kMaxDelta);  // the longest frames the world takes, to play quickly
            if (GameControl::instance->status != GameStatus::gameOver) break;
            game.FramesUntil([] { return false; }, 120);
            GameControl::instance->ExitGameOver();
            game.FramesUntil([] { return false; }, 60);
            GameControl::instance->ExitClienchefsPanel();
            game.FramesUntil([] {
                return GameControl::instance->status == GameStatus::main &&
                       GameControl::instance->InputEnabled();
            });
            ++played;
        }
        if (played < 10) return state.SkipWithError("the rounds did not return to the main screen");
        state.counters["peak_MB"] = PeakResidentMB();
    }
}

}  // namespace

BENCHMARK(BM_RoundFrameEngine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RoundFrameBareSdl)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);
