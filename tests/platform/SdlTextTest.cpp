#include "platform/sdl/SdlText.h"

#include "SdlTestSupport.h"

namespace {

using eng::TextStyle;

class SdlTextTest : public ::testing::Test {
  protected:
    sdltest::Headless h{{200, 200}};
    plat::SdlText text{*h.renderer, TUPPINO_ASSET_DIR "/fonts"};
};

// Every family opens, and widths grow with the text and with the size.
TEST_F(SdlTextTest, MeasureGrowsWithLengthAndSize) {
    for (const char* family : {"display", "body", "bodybold", "cjk"}) {
        SCOPED_TRACE(family);
        int small = text.MeasureWidth({family, 20, 0}, "Burger");
        EXPECT_GT(small, 0);
        EXPECT_GT(text.MeasureWidth({family, 20, 0}, "Burger and shake"), small);
        EXPECT_GT(text.MeasureWidth({family, 40, 0}, "Burger"), small);
        EXPECT_GT(text.LineHeight({family, 40, 0}), text.LineHeight({family, 20, 0}));
        EXPECT_GT(text.Ascent({family, 20, 0}), 0);
        EXPECT_LE(text.Ascent({family, 20, 0}), text.LineHeight({family, 20, 0}) + 2);
    }
    EXPECT_EQ(text.MeasureWidth({"body", 20, 0}, ""), 0);
    EXPECT_EQ(text.Render({"body", 20, 0}, "").texture, 0u);
    EXPECT_NE(text.MeasureWidth({"display", 30, 0}, "Tuppino"),
              text.MeasureWidth({"body", 30, 0}, "Tuppino"));
}

// The outline image frames the fill image by the outline width on every side.
TEST_F(SdlTextTest, OutlineImageIsTheFillGrownByTheOutline) {
    const std::string s = "Play 123";
    eng::TextImage fill = text.Render({"display", 32, 0}, s);
    eng::TextImage outline = text.Render({"display", 32, 3}, s);
    ASSERT_NE(fill.texture, 0u);
    ASSERT_NE(outline.texture, 0u);
    EXPECT_NE(fill.texture, outline.texture);
    EXPECT_EQ(fill.width, text.MeasureWidth({"display", 32, 0}, s));
    EXPECT_EQ(text.MeasureWidth({"display", 32, 3}, s), fill.width);
    EXPECT_EQ(outline.width, fill.width + 6);
    EXPECT_EQ(outline.height, fill.height + 6);
    EXPECT_EQ(h.renderer->TextureSize(fill.texture), (eng::Vec2i{fill.width, fill.height}));
}

// CJK characters missing from a Latin family are set in the CJK font, on the family's baseline.
TEST_F(SdlTextTest, CjkRunsFallBackToTheCjkFont) {
    for (const char* s : {"中文", "日本語", "한국어"}) {
        SCOPED_TRACE(s);
        int cjkWidth = text.MeasureWidth({"cjk", 30, 0}, s);
        EXPECT_GT(cjkWidth, 0);
        EXPECT_EQ(text.MeasureWidth({"body", 30, 0}, s), cjkWidth);
        EXPECT_EQ(text.MeasureWidth({"display", 30, 0}, s), cjkWidth);
        eng::TextImage img = text.Render({"body", 30, 0}, s);
        EXPECT_EQ(img.width, cjkWidth);
        EXPECT_GT(img.height, 0);
    }
    // Latin text stays in its own family.
    EXPECT_NE(text.MeasureWidth({"body", 30, 0}, "Shake"), text.MeasureWidth({"cjk", 30, 0}, "Shake"));
}

// A fallback run has its baseline Ascent(style) below its top, as every run of the style has.
TEST_F(SdlTextTest, FallbackRunsShareTheFamilyBaseline) {
    const TextStyle body{"body", 48, 0}, cjk{"cjk", 48, 0};
    eng::TextImage latin = text.Render(body, "H"), han = text.Render(body, "中"),
                   own = text.Render(cjk, "中");
    h.renderer->BeginFrame({0, 0, 0, 1});
    float x = 0;
    for (const eng::TextImage& img : {latin, han, own}) {
        sdltest::Quad(*h.renderer, img.texture, x, 0, float(img.width), float(img.height), {1, 1, 1, 1});
        x += 64;
    }
    h.renderer->EndFrame();
    sdltest::Scratch dir("baseline");
    ASSERT_TRUE(h.renderer->SaveScreenshot(dir.File("b.png")));
    sdltest::Picture pic(dir.File("b.png"));
    auto lowestInk = [&](int column) {
        int lowest = -1;
        for (int y = 0; y < pic.height; ++y)
            for (int x = column * 64; x < column * 64 + 64; ++x)
                if (pic.At(x, y)[0] > 128) lowest = y;
        return lowest;
    };
    // "H" sits on the baseline; "中" reaches as far below it as in its own font.
    EXPECT_EQ(lowestInk(0) + 1, text.Ascent(body));
    EXPECT_EQ(lowestInk(1) - text.Ascent(body), lowestInk(2) - text.Ascent(cjk));
}

// A run is rendered once and kept while it is used; unused for kKeepFrames frames it is freed
// at the next look.
TEST_F(SdlTextTest, CachedRunsLiveWhileUsed) {
    const TextStyle style{"body", 24, 0};
    eng::TextImage kept = text.Render(style, "kept"), dropped = text.Render(style, "dropped");
    ASSERT_NE(kept.texture, 0u);
    for (int64_t frame = 0; frame < plat::SdlText::kKeepFrames + plat::SdlText::kSweepFrames; ++frame) {
        EXPECT_EQ(text.Render(style, "kept").texture, kept.texture);
        text.EvictUnused();
    }
    EXPECT_NE(h.renderer->TextureSize(kept.texture), (eng::Vec2i{0, 0}));
    EXPECT_EQ(h.renderer->TextureSize(dropped.texture), (eng::Vec2i{0, 0}));
    eng::TextImage again = text.Render(style, "dropped");
    EXPECT_NE(again.texture, 0u);
    EXPECT_EQ(again.width, dropped.width);
}

TEST(SdlTextNoFonts, MissingFontsGiveEmptyResults) {
    sdltest::Headless h({100, 100});
    plat::SdlText text(*h.renderer, "/nonexistent/fonts");
    EXPECT_EQ(text.MeasureWidth({"body", 20, 0}, "abc"), 0);
    EXPECT_EQ(text.LineHeight({"body", 20, 0}), 0);
    EXPECT_EQ(text.Render({"body", 20, 0}, "abc").texture, 0u);
}

}  // namespace
