// A window draws a frame only where it differs from the one on the screen: nothing when it
// stands still, the rectangle of what moved, the whole frame when its make-up changes or the
// screen was lost; nothing for a change hidden under an opaque picture drawn above it. What
// reaches the screen is the frame the game meant, pixel for pixel.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "../platform/SdlTestSupport.h"
#include "engine/Canvas.h"
#include "engine/FrameRecord.h"
#include "engine/Image.h"
#include "engine/SpriteAtlas.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "platform/sdl/SdlText.h"

using namespace eng;

namespace {

// A world on a headless screen with frame skipping on, showing a large panel, a box over it, a
// small dot far away and a label. Tests change a node, run frames through After and compare how
// many were drawn, drawn in part or skipped. Shot reads the screen back for comparing pixels.
struct FrameSkip : ::testing::Test {
    sdltest::Headless screen{{540, 960}};
    plat::SdlText text{*screen.renderer, TUPPINO_ASSET_DIR "/fonts"};
    // The world is given pointers to the renderer and the text, so both are declared before it and
    // outlive it.
    World world{Services{screen.renderer.get(), &text}};
    Scene& scene = world.CreateScene("ui");
    sdltest::Scratch dir{"frame_skip"};
    Node* box = nullptr;
    Node* dot = nullptr;  // far from the box, by the screen's bottom left corner
    Image* panel = nullptr;
    Text* label = nullptr;

    void SetUp() override {
        world.SetSkipUnchangedFrames(true);
        Node& canvas = world.CreateNode("Canvas");
        canvas.Add<Canvas>();
        Node& p = world.CreateNode("Panel", &canvas);
        p.EnsureRect().sizeDelta = {800, 600};
        panel = &p.Add<Image>();
        panel->color = Color::FromHex("#FFC93C");
        box = &world.CreateNode("Box", &canvas);
        box->EnsureRect().sizeDelta = {120, 120};
        box->Add<Image>().color = Color::FromHex("#4AA3F0");
        dot = &world.CreateNode("Dot", &canvas);
        dot->EnsureRect().sizeDelta = {40, 40};
        dot->EnsureRect().anchoredPosition = {-220, -420};
        dot->Add<Image>().color = Color::FromHex("#E8553D");
        Node& t = world.CreateNode("Label", &canvas);
        t.EnsureRect().sizeDelta = {900, 120};
        t.EnsureRect().anchoredPosition = {0, 500};
        label = &t.Add<Text>();
        label->text = "Still life";
        label->font = "body";
        label->fontSize = 60;
        label->color = Color::FromHex("#3B2A2A");
    }

    // A frame drawn in part also counts as drawn: a whole frame is {1, 0, 0}, a partial one {1, 1,
    // 0}.
    struct Counts {
        uint64_t drawn, inPart, skipped;
        bool operator==(const Counts&) const = default;
    };
    Counts Now() const { return {world.FramesDrawn(), world.FramesDrawnInPart(), world.FramesSkipped()}; }
    // Applies the change before each frame, not just once, and returns how far the counters moved,
    // so earlier frames do not matter. A null change only runs the frames.
    Counts After(const std::function<void()>& change, int frames = 1) {
        const Counts before = Now();
        for (int i = 0; i < frames; ++i) {
            if (change) change();
            world.Frame(1 / 60.f);
        }
        const Counts after = Now();
        return {after.drawn - before.drawn, after.inPart - before.inPart, after.skipped - before.skipped};
    }
    // Runs no frame itself, so it shows whatever the last one left on the screen.
    sdltest::Picture Shot(const std::string& name) {
        EXPECT_TRUE(screen.renderer->SaveScreenshot(dir.File(name)));
        return sdltest::Picture(dir.File(name));
    }
};

// GoogleTest finds this through the namespace of Counts, so it has to stay in the same one.
void PrintTo(const FrameSkip::Counts& c, std::ostream* os) {
    *os << c.drawn << " drawn (" << c.inPart << " in part), " << c.skipped << " skipped";
}

}  // namespace

TEST_F(FrameSkip, OnlyAChangeReachesTheScreenAndOnlyWhereItIs) {
    EXPECT_EQ(After(nullptr), (Counts{1, 0, 0})) << "the first frame is drawn whole";
    EXPECT_EQ(After(nullptr, 30), (Counts{0, 0, 30})) << "standing still";

    float x = 0;
    EXPECT_EQ(After(
                  [&] {
                      box->EnsureRect().anchoredPosition = {x += 7, 0};
                  },
                  20),
              (Counts{20, 20, 0}))
        << "moving: every frame, each only around the box";
    EXPECT_EQ(After(nullptr, 5), (Counts{0, 0, 5})) << "stopped again";
    // A colour leaves the same pieces in the same order, so only an area is redrawn. A new text or
    // a node switched off or on changes the make-up of the frame and costs a whole one.
    EXPECT_EQ(After([&] { panel->color = Color::FromHex("#5CC45A"); }), (Counts{1, 1, 0})) << "a colour";
    EXPECT_EQ(After([&] { label->text = "Moving on"; }), (Counts{1, 0, 0})) << "a text: a new picture";
    EXPECT_EQ(After([&] { box->SetActive(false); }), (Counts{1, 0, 0})) << "a piece gone";
    EXPECT_EQ(After([&] { box->SetActive(true); }), (Counts{1, 0, 0})) << "and back";
    EXPECT_EQ(After([&] { world.RedrawNextFrame(); }), (Counts{1, 0, 0})) << "the screen was lost";
    EXPECT_EQ(After(nullptr, 3), (Counts{0, 0, 3}));
}

TEST_F(FrameSkip, AFrameRedrawnInPartEqualsTheWholeFrame) {
    // The first frame is drawn whole, so it is spent here, before the three that must be drawn in
    // part.
    world.Frame(1 / 60.f);
    for (int i = 0; i < 3; ++i) {  // the box crosses the panel's edge, over the panel and off it
        box->EnsureRect().anchoredPosition = {300.f + 60 * i, 250.f - 40 * i};
        box->localScale = {1.f + 0.3f * i, 1.f + 0.3f * i, 1.f};
        dot->localScale = {1.f + 0.2f * i, 1.f + 0.2f * i, 1.f};  // a pulse far away: its own area
        world.Frame(1 / 60.f);
    }
    // If these frames had been drawn whole, the comparison below would prove nothing about partial
    // redraws.
    ASSERT_EQ(world.FramesDrawnInPart(), 3u);
    const sdltest::Picture inPart = Shot("part.png");
    // Nothing has moved since the last partial frame, so the forced whole frame shows the same
    // state and must have the same pixels.
    world.RedrawNextFrame();
    world.Frame(1 / 60.f);
    const sdltest::Picture whole = Shot("whole.png");
    ASSERT_EQ(inPart.width, whole.width);
    EXPECT_TRUE(inPart.pixels == whole.pixels);

    world.SetSkipUnchangedFrames(false);  // as a headless run draws: straight to the renderer
    world.Frame(1 / 60.f);
    EXPECT_TRUE(Shot("direct.png").pixels == whole.pixels);
}

TEST_F(FrameSkip, ChangesFarApartAreRedrawnEachInItsOwnAreaAndNearOnesTogether) {
    // Two squares 40 px wide, both moved 3 px to the right.
    auto change = [this](float apart) {
        // Two records of the same squares, the second shifted, are compared directly without going
        // through the world.
        FrameRecord shown(*screen.renderer), next(*screen.renderer);
        for (auto [record, dx] : {std::pair{&shown, 0.f}, std::pair{&next, 3.f}}) {
            record->BeginFrame(Color{});
            for (float x : {20.f + dx, 20.f + apart + dx}) {
                const Vertex v[4] = {{{x, 400}, {}, {0, 0}},
                                     {{x + 40, 400}, {}, {1, 0}},
                                     {{x + 40, 440}, {}, {1, 1}},
                                     {{x, 440}, {}, {0, 1}}};
                const int triangles[6] = {0, 1, 2, 0, 2, 3};
                record->DrawTriangles(0, v, triangles);
            }
        }
        return next.ChangeFrom(shown);
    };
    // The squares sweep x 20 to 63 and 460 to 503, each 43 px wide. The limit of 60 leaves room
    // for a margin but not for one area spanning both.
    const FrameRecord::Change far = change(440);
    ASSERT_EQ(far.kind, FrameRecord::Change::Kind::Area);
    ASSERT_EQ(far.areas.size(), 2u) << "not the 480 px between them";
    for (const ClipRect& a : far.areas) EXPECT_LT(a.w, 60);
    // Here they sweep 20 to 63 and 64 to 107, only 1 px apart, so a single area serves both.
    const FrameRecord::Change near = change(44);
    ASSERT_EQ(near.kind, FrameRecord::Change::Kind::Area);
    EXPECT_EQ(near.areas.size(), 1u) << "side by side: one area";
}

TEST_F(FrameSkip, AChangeUnderAnOpaqueCoverDrawsNothingUntilTheCoverLetsItShow) {
    // A sliced panel over the box: a half see-through rim, an opaque middle the atlas names.
    std::vector<uint32_t> rgba(32 * 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const bool rim = x < 3 || y < 3 || x > 28 || y > 28;
            const uint8_t p[4] = {0xFF, 0xF4, 0xE0, uint8_t(rim ? 0x80 : 0xFF)};
            // Copying bytes keeps the four channels in this order in memory on any machine.
            std::memcpy(&rgba[size_t(y) * 32 + size_t(x)], p, 4);
        }
    Sprite sprite;
    sprite.texture = screen.renderer->CreateTexture(32, 32, rgba.data());
    sprite.size = {32, 32};
    sprite.uvMin = {0, 0};
    sprite.uvMax = {1, 1};
    std::fill(std::begin(sprite.border), std::end(sprite.border), 8.f);
    // Pixels 3 to 28 have full alpha and this rectangle lies within them. If it reached into the
    // rim, changes showing through there would be taken for hidden.
    sprite.opaque = {4, 4, 24, 24};
    // Created last among the canvas's children, so it is drawn above the box.
    Node& cover = world.CreateNode("Cover", box->parent());
    cover.EnsureRect().sizeDelta = {400, 400};
    Image& panel = cover.Add<Image>();
    panel.sprite = &sprite;
    panel.type = Image::Type::Sliced;
    world.Frame(1 / 60.f);
    // Takes the screen as it stands, forces a whole frame of the same state and compares the two.
    // The extra frame does not upset later counts, since After measures differences.
    auto matchesWholeFrame = [&](const char* what) {
        const sdltest::Picture drawn = Shot("drawn.png");
        world.RedrawNextFrame();
        world.Frame(1 / 60.f);
        EXPECT_TRUE(drawn.pixels == Shot("whole.png").pixels) << what;
    };

    float s = 1;
    // Braced values are evaluated from left to right, so both axes get the increased scale.
    auto pulse = [&] { box->localScale = {s += 0.05f, s, 1.f}; };
    // After five pulses the scale is 1.25 and the box is 150 wide, still well inside the cover's
    // 400.
    EXPECT_EQ(After(pulse, 5), (Counts{0, 0, 5})) << "a pulse under the cover";
    matchesWholeFrame("under the cover");
    EXPECT_EQ(After([&] {
                  pulse();
                  dot->localScale = {s, s, 1.f};
              }),
              (Counts{1, 1, 0}))
        << "and one beside it: only that one";
    matchesWholeFrame("beside the cover");
    EXPECT_EQ(After(nullptr), (Counts{0, 0, 1}));

    panel.color = Color{1, 1, 1, 0.9f};
    EXPECT_EQ(After(pulse), (Counts{1, 0, 0})) << "a cover seen through covers nothing";
    panel.color = Color{1, 1, 1, 1};
    // Makes the cover opaque again in a frame of its own, outside the counts.
    world.Frame(1 / 60.f);
    // At scale 1.4 the box is 168 wide and reaches 84 left of the middle, while the cover's left
    // edge moves from -200 to -50. A strip of the box comes into view.
    EXPECT_EQ(After([&] {
                  pulse();
                  cover.EnsureRect().anchoredPosition = {150, 0};
              }),
              (Counts{1, 1, 0}))
        << "the cover slides off the box's edge";
    matchesWholeFrame("the box's edge out from under the cover");

    EXPECT_EQ(After(pulse, 3), (Counts{3, 3, 0})) << "what sticks out is seen";
    cover.EnsureRect().anchoredPosition = {0, 0};
    world.Frame(1 / 60.f);
    EXPECT_EQ(After(pulse, 3), (Counts{0, 0, 3})) << "back under the cover";
    EXPECT_EQ(After([&] { cover.SetActive(false); }), (Counts{1, 0, 0})) << "the cover goes";
    const sdltest::Picture uncovered = Shot("uncovered.png");
    // The middle of the 540 by 960 screen, where the box's own colour from SetUp must appear.
    EXPECT_EQ(uncovered.At(270, 480), (sdltest::Rgba{0x4A, 0xA3, 0xF0, 0xFF})) << "the box shows";
    matchesWholeFrame("the cover gone");
}
