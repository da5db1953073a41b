#pragma once
// Shared pieces of the SDL backend tests: a headless app with its renderer, a scratch folder,
// and reading pictures back.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/sdl/SdlApp.h"
#include "platform/sdl/SdlRenderer.h"

namespace eng {
// Readable sizes and positions in test names and failure messages.
inline void PrintTo(const Vec2i& v, std::ostream* os) { *os << v.x << "x" << v.y; }
inline void PrintTo(const Vec2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
}  // namespace eng

namespace sdltest {

// A fresh folder for one test's files, removed with the object.
struct Scratch {
    explicit Scratch(const std::string& name)
        : path(std::filesystem::temp_directory_path() / ("tuppino_sdl_" + std::to_string(::getpid())) /
               name) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(path.parent_path(), ec);
    }
    std::string File(const std::string& name) const { return (path / name).string(); }
    std::filesystem::path path;
};

struct Headless {
    explicit Headless(eng::Vec2i size = {540, 960})
        : app(std::make_unique<plat::SdlApp>(plat::SdlAppOptions{true, size})),
          renderer(std::make_unique<plat::SdlRenderer>(*app)) {}
    ~Headless() {
        renderer.reset();  // the renderer goes before the window it draws into
        app.reset();
    }
    std::unique_ptr<plat::SdlApp> app;
    std::unique_ptr<plat::SdlRenderer> renderer;
};

using Rgba = std::array<int, 4>;

// A PNG read back as RGBA rows.
struct Picture {
    explicit Picture(const std::string& path) {
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (!loaded) return;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        width = rgba->w;
        height = rgba->h;
        pixels.resize(size_t(width) * height * 4);
        for (int y = 0; y < height; ++y)
            std::memcpy(&pixels[size_t(y) * width * 4], static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch,
                        size_t(width) * 4);
        SDL_FreeSurface(rgba);
    }
    Rgba At(int x, int y) const {
        const uint8_t* p = &pixels[(size_t(y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
};

inline ::testing::AssertionResult Near(Rgba got, Rgba want, int tolerance = 3) {
    for (int i = 0; i < 4; ++i)
        if (std::abs(got[i] - want[i]) > tolerance)
            return ::testing::AssertionFailure()
                   << "got (" << got[0] << "," << got[1] << "," << got[2] << "," << got[3] << ") want ("
                   << want[0] << "," << want[1] << "," << want[2] << "," << want[3] << ")";
    return ::testing::AssertionSuccess();
}

// Two triangles covering the rectangle, uv 0..1.
inline void Quad(eng::Renderer& r, eng::TextureId tex, float x, float y, float w, float h, eng::Color c,
                 eng::Vec2 uv0 = {0, 0}, eng::Vec2 uv1 = {1, 1}) {
    const eng::Vertex v[4] = {{{x, y}, c, uv0},
                              {{x + w, y}, c, {uv1.x, uv0.y}},
                              {{x + w, y + h}, c, uv1},
                              {{x, y + h}, c, {uv0.x, uv1.y}}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    r.DrawTriangles(tex, v, idx);
}

}  // namespace sdltest
