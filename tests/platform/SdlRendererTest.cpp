#include "platform/sdl/SdlRenderer.h"

#include <fstream>

#include "SdlTestSupport.h"
#include "engine/Log.h"
#include "engine/SpriteAtlas.h"
#include "platform/sdl/SdlText.h"

namespace {

using sdltest::Near;
using sdltest::Picture;
using sdltest::Quad;
using sdltest::Rgba;

const eng::Color kCream = eng::Color::FromHex("#FFF4E0");
const Rgba kCreamRgba{255, 244, 224, 255};
const Rgba kRed{255, 0, 0, 255};

// A screenshot is the finished frame at the output size: the clear colour, flat and textured
// quads (tinted), and a text run where they were drawn.
class SdlScreenshotTest : public ::testing::TestWithParam<eng::Vec2i> {};

TEST_P(SdlScreenshotTest, ShowsTheLastFrameAtTheOutputSize) {
    const eng::Vec2i size = GetParam();
    sdltest::Headless h(size);
    ASSERT_TRUE(h.renderer->Ok());
    EXPECT_EQ(h.renderer->OutputSize(), size);
    EXPECT_EQ(h.app->DrawableSize(), size);
    plat::SdlText text(*h.renderer, TUPPINO_ASSET_DIR "/fonts");

    // A 2x2 texture: white, green / blue, half-transparent white.
    const uint8_t texels[16] = {255, 255, 255, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
    uint32_t rgba[4];
    std::memcpy(rgba, texels, sizeof rgba);
    eng::TextureId tex = h.renderer->CreateTexture(2, 2, rgba);
    ASSERT_NE(tex, 0u);
    EXPECT_EQ(h.renderer->TextureSize(tex), (eng::Vec2i{2, 2}));

    h.renderer->BeginFrame(kCream);
    Quad(*h.renderer, 0, 10, 10, 100, 50, {1, 0, 0, 1});
    Quad(*h.renderer, tex, 10, 100, 100, 100, {1, 1, 1, 1});
    Quad(*h.renderer, 0, 150, 10, 100, 50, {0, 0, 0, 0.5f});
    eng::TextImage run = text.Render({"display", 40, 0}, "HHHH");
    ASSERT_NE(run.texture, 0u);
    Quad(*h.renderer, run.texture, 10, 250, float(run.width), float(run.height), {0, 0, 1, 1});
    h.renderer->EndFrame();

    sdltest::Scratch dir("shot");
    auto path = dir.File("sub/shot.png");
    ASSERT_TRUE(h.renderer->SaveScreenshot(path));
    Picture pic(path);
    ASSERT_EQ(pic.width, size.x);
    ASSERT_EQ(pic.height, size.y);
    EXPECT_TRUE(Near(pic.At(5, 5), kCreamRgba));
    EXPECT_TRUE(Near(pic.At(size.x - 1, size.y - 1), kCreamRgba));
    EXPECT_TRUE(Near(pic.At(60, 35), kRed));
    // Texel centres of the linear-filtered texture keep their colours.
    EXPECT_TRUE(Near(pic.At(35, 125), {255, 255, 255, 255}, 8));
    EXPECT_TRUE(Near(pic.At(85, 125), {0, 255, 0, 255}, 8));
    EXPECT_TRUE(Near(pic.At(35, 175), {0, 0, 255, 255}, 8));
    EXPECT_TRUE(Near(pic.At(85, 175), {255, 250, 240, 255}, 8));  // white at half alpha over cream
    EXPECT_TRUE(Near(pic.At(200, 35), {128, 122, 112, 255}, 2));  // black at half alpha over cream

    int blue = 0;
    for (int y = 250; y < 250 + run.height; ++y)
        for (int x = 10; x < 10 + run.width; ++x)
            if (Near(pic.At(x, y), {0, 0, 255, 255}, 10)) ++blue;
    EXPECT_GT(blue, run.width * run.height / 20) << "the text run is not on the screenshot";
}

INSTANTIATE_TEST_SUITE_P(Headless, SdlScreenshotTest,
                         ::testing::Values(eng::Vec2i{540, 960}, eng::Vec2i{300, 400}), [](const auto& info) {
                             return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

TEST(SdlRenderer, ScreenshotNeedsAFinishedFrame) {
    sdltest::Headless h;
    sdltest::Scratch dir("noframe");
    EXPECT_FALSE(h.renderer->SaveScreenshot(dir.File("a.png")));
    h.renderer->BeginFrame(kCream);
    EXPECT_FALSE(h.renderer->SaveScreenshot(dir.File("b.png")));
    h.renderer->EndFrame();
    EXPECT_TRUE(h.renderer->SaveScreenshot(dir.File("c.png")));
}

// Clip rectangles bound what a draw touches; an empty one draws nothing, none draws everywhere.
TEST(SdlRenderer, ClipRectsClip) {
    sdltest::Headless h({200, 200});
    const eng::ClipRect box{50, 60, 40, 30}, empty{100, 100, 0, 0};
    h.renderer->BeginFrame(kCream);
    h.renderer->SetClip(&box);
    Quad(*h.renderer, 0, 0, 0, 200, 100, {1, 0, 0, 1});
    h.renderer->SetClip(&empty);
    Quad(*h.renderer, 0, 0, 0, 200, 200, {0, 1, 0, 1});
    h.renderer->SetClip(nullptr);
    Quad(*h.renderer, 0, 0, 150, 200, 50, {0, 0, 1, 1});
    h.renderer->EndFrame();
    sdltest::Scratch dir("clip");
    auto path = dir.File("clip.png");
    ASSERT_TRUE(h.renderer->SaveScreenshot(path));
    Picture pic(path);

    struct Probe {
        int x, y;
        Rgba want;
    } probes[] = {
        {50, 60, kRed},
        {89, 89, kRed},
        {49, 70, kCreamRgba},
        {90, 70, kCreamRgba},
        {70, 59, kCreamRgba},
        {70, 90, kCreamRgba},
        {100, 100, kCreamRgba},
        {10, 10, kCreamRgba},
        {0, 199, {0, 0, 255, 255}},
        {199, 150, {0, 0, 255, 255}},
    };
    for (const Probe& p : probes) EXPECT_TRUE(Near(pic.At(p.x, p.y), p.want)) << "at " << p.x << "," << p.y;
}

// Calls merged into one batch keep their own indices, across texture changes too.
TEST(SdlRenderer, MergedCallsDrawEachTheirOwnTriangles) {
    sdltest::Headless h({200, 100});
    const uint32_t white = 0xFFFFFFFFu;
    eng::TextureId a = h.renderer->CreateTexture(1, 1, &white), b = h.renderer->CreateTexture(1, 1, &white);
    h.renderer->BeginFrame(kCream);
    Quad(*h.renderer, a, 0, 0, 40, 40, {1, 0, 0, 1});
    Quad(*h.renderer, a, 50, 0, 40, 40, {0, 1, 0, 1});
    Quad(*h.renderer, b, 100, 0, 40, 40, {0, 0, 1, 1});
    // Without indices the vertices are a plain triangle list.
    const eng::Vertex tri[3] = {
        {{150, 0}, {1, 0, 0, 1}, {}}, {{199, 0}, {1, 0, 0, 1}, {}}, {{150, 99}, {1, 0, 0, 1}, {}}};
    h.renderer->DrawTriangles(b, tri, {});
    // A call with an index outside its own vertices is dropped whole.
    const int bad[3] = {0, 1, 3};
    h.renderer->DrawTriangles(b, std::span(tri), bad);
    h.renderer->EndFrame();
    sdltest::Scratch dir("batch");
    auto path = dir.File("batch.png");
    ASSERT_TRUE(h.renderer->SaveScreenshot(path));
    Picture pic(path);
    EXPECT_TRUE(Near(pic.At(20, 20), kRed));
    EXPECT_TRUE(Near(pic.At(70, 20), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(pic.At(120, 20), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(pic.At(155, 10), kRed));
    EXPECT_TRUE(Near(pic.At(45, 20), kCreamRgba));
    EXPECT_TRUE(Near(pic.At(70, 60), kCreamRgba));
}

TEST(SdlRenderer, UprightAndTurnedQuadsKeepTheirOrderAndMirroring) {
    // Upright rectangles take a faster path than other triangles; the picture must not tell.
    sdltest::Headless h({200, 100});
    const uint32_t texels[2] = {0xFF0000FFu, 0xFFFF0000u};  // red | blue, bytes R G B A
    eng::TextureId tex = h.renderer->CreateTexture(2, 1, texels);
    h.renderer->BeginFrame(kCream);
    // Mirrored: u runs from 1 to 0, so blue shows on the left.
    const eng::Vertex mirrored[4] = {{{0, 0}, {1, 1, 1, 1}, {1, 0}},
                                     {{80, 0}, {1, 1, 1, 1}, {0, 0}},
                                     {{80, 40}, {1, 1, 1, 1}, {0, 1}},
                                     {{0, 40}, {1, 1, 1, 1}, {1, 1}}};
    const int quad[6] = {0, 1, 2, 0, 2, 3};
    h.renderer->DrawTriangles(tex, mirrored, quad);
    // A turned square (geometry) over an upright green one, then an upright black one on top.
    Quad(*h.renderer, 0, 100, 10, 80, 80, {0, 1, 0, 1});
    const eng::Vertex diamond[4] = {{{140, 10}, {1, 0, 0, 1}, {}},
                                    {{180, 50}, {1, 0, 0, 1}, {}},
                                    {{140, 90}, {1, 0, 0, 1}, {}},
                                    {{100, 50}, {1, 0, 0, 1}, {}}};
    h.renderer->DrawTriangles(0, diamond, quad);
    Quad(*h.renderer, 0, 135, 45, 10, 10, {0, 0, 0, 1});
    h.renderer->EndFrame();
    sdltest::Scratch dir("order");
    ASSERT_TRUE(h.renderer->SaveScreenshot(dir.File("o.png")));
    Picture pic(dir.File("o.png"));
    EXPECT_TRUE(Near(pic.At(5, 20), {0, 0, 255, 255}, 8));
    EXPECT_TRUE(Near(pic.At(75, 20), {255, 0, 0, 255}, 8));
    EXPECT_TRUE(Near(pic.At(104, 14), {0, 255, 0, 255}));  // corner outside the diamond
    EXPECT_TRUE(Near(pic.At(140, 30), kRed));              // diamond over the green square
    EXPECT_TRUE(Near(pic.At(140, 50), {0, 0, 0, 255}));    // black drawn last, on top
}

TEST(SdlRenderer, NeighbouringRectanglesAtFractionalEdgesLeaveNoSeam) {
    sdltest::Headless h({100, 40});
    const uint32_t white = 0xFFFFFFFFu;
    eng::TextureId tex = h.renderer->CreateTexture(1, 1, &white);
    h.renderer->BeginFrame(kCream);
    // Three pieces of one bar, meeting at x = 20.4 and 40.7, as a stretched panel's slices do.
    float edges[4] = {0.2f, 20.4f, 40.7f, 60.6f};
    for (int i = 0; i < 3; ++i)
        Quad(*h.renderer, tex, edges[i], 10, edges[i + 1] - edges[i], 20, {1, 0, 0, 1});
    h.renderer->EndFrame();
    sdltest::Scratch dir("seams");
    ASSERT_TRUE(h.renderer->SaveScreenshot(dir.File("s.png")));
    Picture pic(dir.File("s.png"));
    for (int x = 1; x < 60; ++x) EXPECT_TRUE(Near(pic.At(x, 20), kRed)) << "column " << x;
}

TEST(SdlRenderer, LoadsPngTextures) {
    sdltest::Headless h({100, 100});
    sdltest::Scratch dir("load");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 5, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 200, 30, 255));
    ASSERT_EQ(IMG_SavePNG(s, dir.File("t.png").c_str()), 0);
    SDL_FreeSurface(s);

    eng::TextureId tex = h.renderer->LoadTexture(dir.File("t.png"));
    ASSERT_NE(tex, 0u);
    EXPECT_EQ(h.renderer->TextureSize(tex), (eng::Vec2i{3, 5}));
    EXPECT_EQ(h.renderer->LoadTexture(dir.File("missing.png")), 0u);

    h.renderer->BeginFrame(kCream);
    Quad(*h.renderer, tex, 0, 0, 50, 50, {1, 1, 1, 1});
    h.renderer->FreeTexture(tex);  // freeing a texture still waiting in the batch draws it first
    h.renderer->EndFrame();
    EXPECT_EQ(h.renderer->TextureSize(tex), (eng::Vec2i{0, 0}));
    ASSERT_TRUE(h.renderer->SaveScreenshot(dir.File("shot.png")));
    EXPECT_TRUE(Near(Picture(dir.File("shot.png")).At(25, 25), {10, 200, 30, 255}));
}

// A piece drawn at its own size on a fractional position (a text run) keeps its size: every
// texel lands on one pixel, none is stretched over two.
TEST(SdlRenderer, APieceAtItsOwnSizeIsNotStretchedByRounding) {
    sdltest::Headless h({40, 10});
    const uint8_t texels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 0, 255};
    uint32_t rgba[4];
    std::memcpy(rgba, texels, sizeof rgba);
    eng::TextureId tex = h.renderer->CreateTexture(4, 1, rgba);
    h.renderer->BeginFrame(kCream);
    Quad(*h.renderer, tex, 10.4f, 2, 4.2f, 1, {1, 1, 1, 1});
    h.renderer->EndFrame();
    sdltest::Scratch dir("ownsize");
    ASSERT_TRUE(h.renderer->SaveScreenshot(dir.File("s.png")));
    Picture pic(dir.File("s.png"));
    const Rgba expected[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}};
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Near(pic.At(10 + i, 2), expected[i], 8)) << "pixel " << 10 + i;
    EXPECT_TRUE(Near(pic.At(14, 2), kCreamRgba)) << "one pixel past the piece";
}

// A picture a few percent off its own size (a world sprite at 195 px a unit from a 192 px
// atlas) is copied at its own size, centred where it was meant: every texel on one pixel.
TEST(SdlRenderer, APictureNearItsOwnSizeIsCopiedAtItsOwnSize) {
    sdltest::Headless h({70, 10});
    std::vector<uint32_t> rgba(40);
    for (size_t i = 0; i < rgba.size(); ++i) {
        const uint8_t px[4] = {uint8_t(i % 2 ? 255 : 0), 0, uint8_t(i % 2 ? 0 : 255), 255};
        std::memcpy(&rgba[i], px, 4);
    }
    eng::TextureId tex = h.renderer->CreateTexture(40, 1, rgba.data());
    h.renderer->BeginFrame(kCream);
    Quad(*h.renderer, tex, 10.2f, 2, 41, 1, {1, 1, 1, 1});  // 2.5 % wide: spans 10..51
    h.renderer->EndFrame();
    sdltest::Scratch dir("nearone");
    ASSERT_TRUE(h.renderer->SaveScreenshot(dir.File("s.png")));
    Picture pic(dir.File("s.png"));
    for (int i = 0; i < 40; ++i) {
        const Rgba want = i % 2 ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 255, 255};
        EXPECT_TRUE(Near(pic.At(11 + i, 2), want, 8)) << "texel " << i;
    }
    EXPECT_TRUE(Near(pic.At(10, 2), kCreamRgba)) << "centred: half a pixel in on each side, rounded";
    EXPECT_TRUE(Near(pic.At(51, 2), kCreamRgba));
}

// A nine-slice picture assembled once and copied whole looks as its pieces drawn one by one:
// every piece in place, the tint applied, the clip in force (also after the first assembly).
// A size is assembled once it is drawn in two frames running.
TEST(SdlRenderer, ASlicedPictureCopiedWholeMatchesItsPieces) {
    sdltest::Headless h({80, 60});
    uint32_t texels[9];
    for (int i = 0; i < 9; ++i) {
        const uint8_t px[4] = {uint8_t(i * 28), uint8_t(255 - i * 28), uint8_t(i % 2 ? 255 : 0), 255};
        std::memcpy(&texels[i], px, 4);
    }
    eng::TextureId tex = h.renderer->CreateTexture(3, 3, texels);
    auto pieces = [](eng::Color c) {
        std::vector<eng::Vertex> v;
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                const float x = 10.f + i * 10, y = 10.f + j * 10, u = i / 3.f, t = j / 3.f;
                v.push_back({{x, y + 10}, c, {u, t + 1 / 3.f}});
                v.push_back({{x + 10, y + 10}, c, {u + 1 / 3.f, t + 1 / 3.f}});
                v.push_back({{x + 10, y}, c, {u + 1 / 3.f, t}});
                v.push_back({{x, y}, c, {u, t}});
            }
        return v;
    };
    sdltest::Scratch dir("sliced");
    auto frame = [&](bool whole, const char* file) {
        h.renderer->BeginFrame(kCream);
        const eng::ClipRect clip{0, 0, 35, 60};  // cuts the right column in half
        h.renderer->SetClip(&clip);
        for (int k = 0; k < 2; ++k) {  // the second time comes from the kept picture
            const auto v = pieces(k == 0 ? eng::Color{1, 1, 1, 1} : eng::Color{1, 0, 0, 1});
            if (whole)
                h.renderer->DrawSliced(tex, v);
            else
                h.renderer->eng::Renderer::DrawSliced(tex, v);
        }
        h.renderer->EndFrame();
        EXPECT_TRUE(h.renderer->SaveScreenshot(dir.File(file)));
        return Picture(dir.File(file));
    };
    const Picture pieceByPiece = frame(false, "pieces.png"), firstSeen = frame(true, "first.png"),
                  copiedWhole = frame(true, "whole.png");
    for (int y = 0; y < 60; y += 3)
        for (int x = 0; x < 80; x += 3)
            for (const Picture* p : {&firstSeen, &copiedWhole})
                EXPECT_TRUE(Near(p->At(x, y), pieceByPiece.At(x, y), 10)) << x << "," << y;
    EXPECT_TRUE(Near(copiedWhole.At(37, 25), kCreamRgba)) << "clipped";
    EXPECT_EQ(copiedWhole.At(15, 15)[1], 0) << "the red tint of the second picture";
}

// A picture drawn at another size than its own frame after frame (the atlas at a phone's
// density) is scaled once and copied 1:1 from then on, looking as the scaled copy did: tinted,
// clipped, in place. A size that changes every frame (an animation) keeps no copy.
TEST(SdlRenderer, APictureKeptAtItsDrawnSizeMatchesTheScaledCopy) {
    sdltest::Headless h({60, 40});
    std::vector<uint32_t> texels(40 * 20);
    for (size_t i = 0; i < texels.size(); ++i) {
        const int x = int(i % 40), y = int(i / 40);
        const uint8_t px[4] = {uint8_t(x * 6), uint8_t(y * 12), uint8_t(255 - x * 6), 255};
        std::memcpy(&texels[i], px, 4);
    }
    eng::TextureId tex = h.renderer->CreateTexture(40, 20, texels.data());
    sdltest::Scratch dir("scaled");
    auto frame = [&](float w, const char* file) {
        h.renderer->BeginFrame(kCream);
        const eng::ClipRect clip{0, 0, 25, 40};
        h.renderer->SetClip(&clip);
        Quad(*h.renderer, tex, 5, 5, w, w / 2, {1, 1, 1, 1});
        Quad(*h.renderer, tex, 5, 20, w, w / 2, {1, 0.5f, 0.5f, 1});
        h.renderer->EndFrame();
        if (file) {
            EXPECT_TRUE(h.renderer->SaveScreenshot(dir.File(file)));
        }
    };
    frame(30, "scaled.png");
    for (int i = 0; i < 10; ++i) frame(30, nullptr);
    EXPECT_EQ(h.renderer->KeptScaledCopies(), 1u) << "one copy serves both tints";
    frame(30, "kept.png");
    const Picture scaled(dir.File("scaled.png")), kept(dir.File("kept.png"));
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x) EXPECT_TRUE(Near(kept.At(x, y), scaled.At(x, y), 6)) << x << "," << y;
    EXPECT_TRUE(Near(kept.At(27, 10), kCreamRgba)) << "clipped";

    for (int i = 0; i < 200; ++i) frame(float(31 + i % 20), nullptr);
    EXPECT_EQ(h.renderer->KeptScaledCopies(), 0u) << "an animated size, and the old one forgotten";
}

// A picture larger than the frame (a background filling a tall screen, a counter spanning the
// kitchen), drawn at a steady size, is kept as far as the frame shows it and looks as it did
// when scaled each frame: the part in view, in place.
TEST(SdlRenderer, APictureLargerThanTheFrameIsKeptAsFarAsItShows) {
    sdltest::Headless h({60, 40});
    std::vector<uint32_t> texels(40 * 20);
    for (size_t i = 0; i < texels.size(); ++i) {
        const int x = int(i % 40), y = int(i / 40);
        const uint8_t px[4] = {uint8_t(x * 6), uint8_t(y * 12), uint8_t(255 - x * 6),
                               uint8_t(x < 20 ? 255 : 160)};
        std::memcpy(&texels[i], px, 4);
    }
    eng::TextureId tex = h.renderer->CreateTexture(40, 20, texels.data());
    sdltest::Scratch dir("larger");
    auto frame = [&](const char* file) {
        h.renderer->BeginFrame(kCream);
        Quad(*h.renderer, tex, -1023, -5, 2110, 55, {1, 1, 1, 1});  // wider than any kept whole
        h.renderer->EndFrame();
        if (file) {
            EXPECT_TRUE(h.renderer->SaveScreenshot(dir.File(file)));
        }
    };
    frame("scaled.png");
    for (int i = 0; i < 10; ++i) frame(nullptr);
    EXPECT_EQ(h.renderer->KeptScaledCopies(), 1u);
    frame("kept.png");
    const Picture scaled(dir.File("scaled.png")), kept(dir.File("kept.png"));
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x) EXPECT_EQ(kept.At(x, y), scaled.At(x, y)) << x << "," << y;
}

// Texels marked opaque are copied without blending only where that cannot show: the same
// pixels as blended copies, at their own size, scaled and kept, and faded by a tint; a copy
// reaching past the marked texels (into translucent ones) still blends.
TEST(SdlRenderer, OpaqueTexelsDrawAsBlendedOnes) {
    std::vector<uint32_t> texels(8 * 4);
    for (size_t i = 0; i < texels.size(); ++i) {
        const int x = int(i % 8), y = int(i / 8);
        const uint8_t px[4] = {uint8_t(x * 30), uint8_t(y * 60), 200, uint8_t(x < 4 ? 255 : 100)};
        std::memcpy(&texels[i], px, 4);
    }
    sdltest::Scratch dir("opaque");
    auto picture = [&](bool marked) {
        sdltest::Headless h({60, 20});
        eng::TextureId tex = h.renderer->CreateTexture(8, 4, texels.data());
        if (marked) h.renderer->MarkOpaque(tex, {0, 0, 4, 4});
        for (int i = 0; i < 10; ++i) {
            h.renderer->BeginFrame(kCream);
            Quad(*h.renderer, tex, 0, 0, 4, 4, {1, 1, 1, 1}, {0, 0}, {0.5f, 1});
            Quad(*h.renderer, tex, 5, 0, 12, 12, {1, 0.5f, 1, 1}, {0, 0}, {0.5f, 1});
            Quad(*h.renderer, tex, 20, 0, 4, 4, {1, 1, 1, 0.5f}, {0, 0}, {0.5f, 1});
            Quad(*h.renderer, tex, 30, 0, 8, 4, {1, 1, 1, 1});
            h.renderer->EndFrame();
        }
        EXPECT_EQ(h.renderer->KeptScaledCopies(), 1u);
        const std::string file = dir.File(marked ? "marked.png" : "blended.png");
        EXPECT_TRUE(h.renderer->SaveScreenshot(file));
        return Picture(file);
    };
    const Picture blended = picture(false), marked = picture(true);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 60; ++x) EXPECT_EQ(marked.At(x, y), blended.At(x, y)) << x << "," << y;
    EXPECT_TRUE(Near(marked.At(21, 1), {(30 + 255) / 2, (60 + 244) / 2, (200 + 224) / 2, 255}, 3)) << "faded";
    EXPECT_FALSE(Near(marked.At(36, 1), {180, 60, 200, 255}, 20)) << "translucent texels blend";
}

// The atlas checks its page files at start but decodes a page only when a sprite on it is
// first looked up; a missing page file fails the start with its name.
TEST(SdlRenderer, AtlasPagesLoadOnFirstUse) {
    sdltest::Headless h({100, 100});
    sdltest::Scratch dir("atlas");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_EQ(IMG_SavePNG(s, dir.File("page_0.png").c_str()), 0);
    SDL_FreeSurface(s);
    std::ofstream(dir.File("index.json")) << R"({"pages": [{"file": "page_0.png", "w": 4, "h": 4}],
               "sprites": {"dot": {"page": 0, "x": 0, "y": 0, "w": 2, "h": 2}}})";
    eng::SpriteAtlas atlas;
    ASSERT_TRUE(atlas.Load(*h.renderer, dir.File("index.json")));
    EXPECT_EQ(atlas.LoadedPageCount(), 0u);
    ASSERT_NE(atlas.Find("dot"), nullptr);
    EXPECT_EQ(h.renderer->TextureSize(atlas.Find("dot")->texture), (eng::Vec2i{4, 4}));
    EXPECT_EQ(atlas.LoadedPageCount(), 1u);

    std::filesystem::remove(dir.File("page_0.png"));
    eng::Log::Reset();
    EXPECT_FALSE(eng::SpriteAtlas().Load(*h.renderer, dir.File("index.json")));
    ASSERT_FALSE(eng::Log::Recent().empty());
    EXPECT_EQ(eng::Log::Recent().back(),
              "SpriteAtlas: " + dir.File("index.json") + ": pages[0]: file: cannot find page_0.png");
}

// Pages decoded on first draw stay while the decoded pages fit their budget, however long they
// go undrawn (a round's art comes back every few seconds); past it, the longest idle go first.
TEST(SdlRenderer, IdlePagesGoOnlyWhenTheDecodedPagesOutgrowTheirBudget) {
    sdltest::Headless h({100, 100});
    h.renderer->DecodeOnFirstDraw(true);
    sdltest::Scratch dir("pages");
    auto page = [&](const std::string& name, int side) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
        EXPECT_EQ(IMG_SavePNG(s, dir.File(name).c_str()), 0);
        SDL_FreeSurface(s);
        return h.renderer->LoadTexture(dir.File(name));
    };
    const eng::TextureId small = page("small.png", 4), big = page("big.png", 3000);  // 36 MB decoded
    auto frames = [&](int n, eng::TextureId drawn) {
        for (int i = 0; i < n; ++i) {
            h.renderer->BeginFrame(kCream);
            if (drawn) Quad(*h.renderer, drawn, 0, 0, 10, 10, {1, 1, 1, 1});
            h.renderer->EndFrame();
        }
    };
    frames(1, small);
    EXPECT_TRUE(h.renderer->Decoded(small));
    EXPECT_FALSE(h.renderer->Decoded(big)) << "not drawn yet";
    frames(300, 0);
    EXPECT_TRUE(h.renderer->Decoded(small)) << "idle but within the budget";
    frames(300, big);
    EXPECT_FALSE(h.renderer->Decoded(small)) << "the idle page goes once the big one is decoded";
    EXPECT_TRUE(h.renderer->Decoded(big)) << "drawn every frame";
    frames(300, small);
    EXPECT_FALSE(h.renderer->Decoded(big)) << "idle, and over the budget alone";
    EXPECT_TRUE(h.renderer->Decoded(small));
}

}  // namespace
