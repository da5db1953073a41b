#include "GameFrame.h"

#include "SdlReplay.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <unistd.h>

#include <chrono>
#include <map>

#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Placement.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "game/GameControl.h"
#include "game/GameStatus.h"
#include "persistence/GeneralStats.h"
#include "persistence/PrefNumber.h"
#include "platform/sdl/SdlApp.h"
#include "util/Tools.h"

namespace bench {

namespace {
const std::string kAssets = TUPPINO_ASSET_DIR;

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
}  // namespace

Game::Game(const std::string& name)
    : data(std::filesystem::temp_directory_path() /
           ("tuppino_bench_" + name + "_" + std::to_string(::getpid()))) {}

Game::~Game() {
    host.reset();
    std::filesystem::remove_all(data);
    eng::Log::SetSink(nullptr);
}

bool Game::Start(const char* size, bool likeWindow) {
    eng::Log::SetSink([](const std::string&) {});
    std::filesystem::remove_all(data);
    std::vector<std::string> args{"tuppino",    "--headless",  "--seed", "3",
                                  "--data-dir", data.string(), "--size", size};
    if (likeWindow) args.push_back("--draw-every-frame");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    host = std::make_unique<GameHost>(CommandLine::Parse(int(argv.size()), argv.data()));
    std::string error;
    if (!host->Start(error)) return false;
    // The intro is not drawn, to save time: nothing in it is timed.
    host->world().SetDrawEveryFrame(false);
    FramesUntil([] { return GameControl::instance && GeneralStats::ordersCompleted; });
    if (!GameControl::instance) return false;
    GeneralStats::ordersCompleted->SetValue(50, false);
    // The day's event popup already seen: it would cover the main screen.
    GeneralStats::lastSessionDaySpecialEvent->SetValue(Tools::NowDays(), false);
    for (size_t i = 0; i < 7; ++i) (*GeneralStats::unlockedZoneIngredients[0])[i].SetValue(1, false);
    for (size_t i = 0; i < 14; ++i) (*GeneralStats::unlockedShakeState)[i].SetValue(1, false);
    FramesUntil([] { return GameControl::instance->InputEnabled(); });
    host->world().SetDrawEveryFrame(likeWindow);
    host->world().SetSkipUnchangedFrames(likeWindow);
    return GameControl::instance->InputEnabled();
}

void Game::FramesUntil(const std::function<bool()>& done, int limit, float step) {
    for (int f = 0; f < limit && !done(); ++f) host->Frame(step);
}

bool Game::Playing() const {
    return GameControl::instance->status == GameStatus::playing;
}

Drawn Collect(GameHost& host) {
    Drawn d;
    d.pageFiles = host.atlas().PageFiles();
    for (const auto& scene : host.world().scenes())
        for (const auto& root : scene->roots()) Count(*root, d);
    return d;
}

// The window is not hidden: SDL draws nothing for a hidden window.
void DrawBare(benchmark::State& state, const Drawn& d) {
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

void ReplayRatio(benchmark::State& state, const std::function<void()>& step) {
    using Clock = std::chrono::steady_clock;
    auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
    double engine = 0, replay = 0, calls = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        step();
        engine += seconds(Clock::now() - t0);
        SdlReplay::Record();
        step();
        SdlReplay::Stop();
        auto t1 = Clock::now();
        SdlReplay::Replay();
        const double r = seconds(Clock::now() - t1);
        replay += r;
        calls += double(SdlReplay::Calls());
        state.SetIterationTime(r);
    }
    state.counters["ratio"] = replay > 0 ? engine / replay : 0;
    state.counters["sdl_calls"] = calls / double(state.iterations());
}

}  // namespace bench
