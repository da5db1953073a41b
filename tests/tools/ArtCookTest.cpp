// Runs the real art cooker (and rsvg-convert) on small SVG folders in a temporary directory.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <stb_image_write.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "PngDeflate.h"
#include "Process.h"
#include "engine/Log.h"
#include "engine/SpriteAtlas.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Border and pivot carry distinct values so that a swapped side or axis shows. The cooker doubles
// lengths: 10x7 becomes 20x14 and the border 2 1.5 3 1 becomes 4 3 6 2, while the pivot is a
// fraction and stays 0.5 0.
const char* kRed10x7 =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="7" data-pivot="0.5 0" data-border="2 1.5 3 1">)"
    R"(<rect width="10" height="7" fill="#ff0000"/></svg>)";
// The XML declaration and the comment stand before the root, so the cooker has to look past both
// to find <svg>. Without metadata the sprite gets the defaults: pivot 0.5 0.5 and a border of
// zeros.
const char* kBlue5x5 =
    "<?xml version=\"1.0\"?>\n<!-- no metadata -->\n"
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="5" height="5"><rect width="5" height="5" fill="#0000ff"/></svg>)";

// Gives each test a scratch directory of its own. Write puts the SVGs there, Cook runs the cooker
// as a separate process on them, and Index reads back what it wrote. The cache and out folders
// stay the same from one Cook to the next within a test, so a second cook meets the results of the
// first.
class ArtCook : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so the pattern has to be a writable string, and dir_
        // can be taken from it only after the call.
        std::string pattern = (fs::temp_directory_path() / "artcook-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        // The first test counts a line in the log, so nothing logged earlier in this process may
        // remain.
        eng::Log::Reset();
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Makes the parent folders and replaces an existing file. The temporary stream closes at the
    // end of its statement, so the text is on disk before a cook starts.
    void Write(const fs::path& relative, const std::string& text) {
        fs::create_directories((dir_ / relative).parent_path());
        std::ofstream(dir_ / relative) << text;
    }
    // The roots are relative to dir_. An empty `groups` leaves the --groups option out; other text
    // is passed unchecked, so that a test can hand over a bad file. A failed cook shows in
    // exitCode, with its message in output.
    artcook::ProcessResult Cook(std::vector<std::string> roots = {"art"}, const std::string& groups = "") {
        std::vector<std::string> argv = {ARTCOOK_EXE, "--cache", (dir_ / "cache").string(), "--out",
                                         (dir_ / "out").string()};
        if (!groups.empty()) {
            Write("groups.json", groups);
            argv.insert(argv.end(), {"--groups", (dir_ / "groups.json").string()});
        }
        for (const auto& r : roots) argv.push_back((dir_ / r).string());
        return artcook::Run(argv);
    }
    // Throws when the index is missing or is not JSON, so the tests check the cook's exit code
    // first.
    json Index() {
        std::ifstream in(dir_ / "out/index.json");
        return json::parse(in);
    }
    // Throws when the file does not exist, so asking for a time also proves that the file is
    // there.
    fs::file_time_type Time(const fs::path& relative) { return fs::last_write_time(dir_ / relative); }

    fs::path dir_;
};

// RGBA of one pixel of an atlas page.
struct Page {
    // The 4 asks for RGBA whatever the file holds; `channels` gets the file's own count. `pixels`
    // is null when loading fails, and At does not check for that.
    explicit Page(const fs::path& file) { pixels = stbi_load(file.string().c_str(), &w, &h, &channels, 4); }
    ~Page() { stbi_image_free(pixels); }
    uint32_t At(int x, int y) const {
        // Rows lie one after another without gaps, four bytes a pixel. Red ends up in the highest
        // byte, so opaque red reads 0xff0000ff and opaque blue 0x0000ffff. The caller keeps x and
        // y inside the page.
        const uint8_t* p = pixels + (size_t(y) * size_t(w) + size_t(x)) * 4;
        return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
    }
    int w = 0, h = 0, channels = 0;
    uint8_t* pixels = nullptr;
};

// A sprite's name is its path below its root without the extension, so art/ui/panel.svg is
// "ui/panel" and gen/chefs/cat.svg is "chefs/cat". The text file adds no sprite, which leaves
// three.
TEST_F(ArtCook, IndexHoldsDoubledSizesMetadataAndExtrudedPixels) {
    Write("art/ui/panel.svg", kRed10x7);
    Write("art/dot.svg", kBlue5x5);
    Write("gen/chefs/cat.svg", kBlue5x5);
    Write("art/notes.txt", "not art");
    auto run = Cook({"art", "gen"});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    json index = Index();
    ASSERT_EQ(index["sprites"].size(), 3u) << index.dump();
    const json& panel = index["sprites"]["ui/panel"];
    EXPECT_EQ(panel["w"], 20);
    EXPECT_EQ(panel["h"], 14);
    EXPECT_EQ(panel["pivot"], json::array({0.5, 0.0}));
    EXPECT_EQ(panel["border"], json::array({4, 3, 6, 2}));
    EXPECT_EQ(panel["pixelsPerUnit"], 192);
    const json& dot = index["sprites"]["dot"];
    EXPECT_EQ(dot["w"], 10);
    EXPECT_EQ(dot["pivot"], json::array({0.5, 0.5}));
    EXPECT_EQ(dot["border"], json::array({0, 0, 0, 0}));
    EXPECT_TRUE(index["sprites"].contains("chefs/cat"));

    // The sprite's pixels are where the index says, and its edge is repeated into the padding.
    ASSERT_EQ(index["pages"].size(), 1u);
    Page page(dir_ / "out" / index["pages"][0]["file"].get<std::string>());
    ASSERT_NE(page.pixels, nullptr);
    EXPECT_EQ(page.w, index["pages"][0]["w"]);
    EXPECT_EQ(page.h, index["pages"][0]["h"]);
    int x = panel["x"], y = panel["y"], w = panel["w"], h = panel["h"];
    // The first two points are the sprite's own corner pixels, the other two lie two pixels
    // outside them diagonally. Since x + w - 1 is the last column, x + w + 1 is the second one of
    // the padding.
    for (auto [px, py] : {std::pair{x, y}, {x + w - 1, y + h - 1}, {x - 2, y - 2}, {x + w + 1, y + h + 1}})
        EXPECT_EQ(page.At(px, py), 0xff0000ffu) << px << "," << py;
    int dx = dot["x"], dy = dot["y"];
    EXPECT_EQ(page.At(dx - 1, dy), 0x0000ffffu);

    // The engine reads what the cooker writes.
    std::vector<std::string> loaded;
    std::string error;
    // The loader stands in for the renderer: it notes the file name and hands out texture 7
    // without opening an image.
    auto atlas = eng::SpriteAtlas::ParseIndex(
        index, "index.json",
        [&](const std::string& file) {
            loaded.push_back(file);
            return eng::TextureId(7);
        },
        error);
    ASSERT_TRUE(atlas) << error;
    EXPECT_EQ(atlas->Names(), (std::vector<std::string>{"chefs/cat", "dot", "ui/panel"}));
    const eng::Sprite* s = atlas->Find("ui/panel");
    ASSERT_NE(s, nullptr);
    // One entry means that the page was loaded once, although three sprites lie on it.
    EXPECT_EQ(loaded, std::vector<std::string>{"page_0.png"});
    EXPECT_EQ(s->texture, 7u);
    EXPECT_EQ(s->size, (eng::Vec2i{20, 14}));
    EXPECT_EQ(s->pivot, (eng::Vec2{0.5f, 0.f}));
    EXPECT_FLOAT_EQ(s->border[1], 3.f);
    // Texture coordinates are pixel edges divided by the page size: the minimum is the left edge
    // x, the maximum the edge past the last row, y + h.
    EXPECT_FLOAT_EQ(s->uvMin.x, float(x) / float(page.w));
    EXPECT_FLOAT_EQ(s->uvMax.y, float(y + h) / float(page.h));

    // Two lookups of the same missing name both give null, but the log may hold the complaint
    // once.
    EXPECT_EQ(atlas->Find("ui/none"), nullptr);
    EXPECT_EQ(atlas->Find("ui/none"), nullptr);
    EXPECT_EQ(std::count(eng::Log::Recent().begin(), eng::Log::Recent().end(),
                         "SpriteAtlas: no sprite \"ui/none\""),
              1);
}

// A sprite with no transparent pixel is opaque all over, so the renderer may copy it unblended;
// one with soft edges is not.
TEST_F(ArtCook, MarksSpritesWithoutTransparentPixelsOpaqueAllOver) {
    Write("art/wall.svg", kBlue5x5);
    Write("art/ball.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="6" height="6">)"
                          R"(<circle cx="3" cy="3" r="3" fill="#00ff00"/></svg>)");
    auto run = Cook();
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::string error;
    auto atlas = eng::SpriteAtlas::ParseIndex(
        Index(), "index.json", [](const std::string&) { return 1u; }, error);
    ASSERT_TRUE(atlas) << error;
    const eng::Sprite* wall = atlas->Find("wall");
    EXPECT_EQ(wall->opaque, (eng::Rect{0, 0, float(wall->size.x), float(wall->size.y)}));
    const eng::Sprite* ball = atlas->Find("ball");
    // Compares areas because the exact rectangle inside a circle depends on how the rasteriser
    // smooths its edge.
    EXPECT_LT(ball->opaque.w * ball->opaque.h, float(ball->size.x * ball->size.y));
}

// Compares file times around three cooks: a first one, one with nothing changed, and one after a
// single edit.
TEST_F(ArtCook, RasterisesOnlySvgsNewerThanTheirRasters) {
    Write("art/ui/panel.svg", kRed10x7);
    Write("art/dot.svg", kBlue5x5);
    ASSERT_EQ(Cook().exitCode, 0);
    auto panelRaster = Time("cache/ui/panel.png"), dotRaster = Time("cache/dot.png"),
         indexTime = Time("out/index.json");

    // With nothing changed, the rasters and the index must keep their times, so the cook may not
    // rewrite even identical files.
    auto again = Cook();
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_NE(again.output.find("up to date"), std::string::npos) << again.output;
    EXPECT_EQ(Time("cache/ui/panel.png"), panelRaster);
    EXPECT_EQ(Time("cache/dot.png"), dotRaster);
    EXPECT_EQ(Time("out/index.json"), indexTime);

    // An edited SVG (here: a newer time stamp and new content) is redone, the other is not,
    // and the atlas is rewritten with the new pixels.
    Write("art/dot.svg", std::string(kBlue5x5).replace(std::string(kBlue5x5).find("#0000ff"), 7, "#00ff00"));
    // Counts from the raster's own time, so the SVG is clearly newer even where file times are
    // coarse or both writes fall close together.
    fs::last_write_time(dir_ / "art/dot.svg", dotRaster + std::chrono::hours(1));
    auto edited = Cook();
    ASSERT_EQ(edited.exitCode, 0) << edited.output;
    // The count covers the stale SVGs, not both of them: panel.svg is left out of the total.
    EXPECT_NE(edited.output.find("1/1 rasterised"), std::string::npos) << edited.output;
    EXPECT_EQ(Time("cache/ui/panel.png"), panelRaster);
    EXPECT_NE(Time("cache/dot.png"), dotRaster);
    json index = Index();
    Page page(dir_ / "out/page_0.png");
    EXPECT_EQ(page.At(index["sprites"]["dot"]["x"], index["sprites"]["dot"]["y"]), 0x00ff00ffu);
}

// The index names the largest wholly opaque rectangle of each sprite, less a pixel wherever it
// meets see-through pixels of its own; the engine reads it back.
TEST_F(ArtCook, IndexNamesWhereASpriteIsOpaque) {
    Write("art/solid.svg", kRed10x7);
    Write("art/framed.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10">)"
                            R"(<rect x="2" y="1" width="16" height="8" fill="#00ff00"/></svg>)");
    Write("art/faint.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10">)"
                           R"(<rect width="20" height="10" fill="#00ff00" fill-opacity="0.9"/></svg>)");
    ASSERT_EQ(Cook().exitCode, 0);
    const json index = Index();
    // A sprite opaque to its borders loses no pixel there: 10x7 doubled is the full 20x14.
    EXPECT_EQ(index["sprites"]["solid"]["opaque"], json::array({0, 0, 20, 14}));
    // The rectangle at 2,1 of 16x8 doubles to 4,2 of 32x16. It has see-through pixels on four
    // sides, so it shrinks by one on each: 5,3 of 30x14.
    EXPECT_EQ(index["sprites"]["framed"]["opaque"], json::array({5, 3, 30, 14}));
    // At 0.9 opacity no pixel is wholly opaque, so the key is absent, and the engine reads that as
    // a width of 0.
    EXPECT_FALSE(index["sprites"]["faint"].contains("opaque"));

    auto again = Cook();  // from what the first cook kept beside the rasters
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(Index(), index);

    std::string error;
    auto atlas = eng::SpriteAtlas::ParseIndex(
        index, "index.json", [](const std::string&) { return 7u; }, error);
    ASSERT_TRUE(atlas) << error;
    EXPECT_EQ(atlas->Find("framed")->opaque, (eng::Rect{5, 3, 30, 14}));
    EXPECT_EQ(atlas->Find("faint")->opaque.w, 0);
    json outside = index;
    // The sprite is 40 wide, and 20 + 30 = 50 reaches past its right edge, so the engine must
    // refuse the index and name the sprite.
    outside["sprites"]["framed"]["opaque"] = json::array({20, 3, 30, 14});
    EXPECT_FALSE(eng::SpriteAtlas::ParseIndex(outside, "index.json", nullptr, error));
    EXPECT_NE(error.find("sprites.framed: opaque"), std::string::npos) << error;
}

// Doubled, each picture is 2000x1200, and a page has room for one of them but not for both.
TEST_F(ArtCook, SpillsOntoASecondPageWhenOneIsFull) {
    const char* big =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="1000" height="600"><rect width="1000" height="600" fill="#fff"/></svg>)";
    Write("art/a.svg", big);
    Write("art/b.svg", big);
    ASSERT_EQ(Cook().exitCode, 0);
    json index = Index();
    ASSERT_EQ(index["pages"].size(), 2u);
    EXPECT_NE(index["sprites"]["a"]["page"], index["sprites"]["b"]["page"]);
    EXPECT_TRUE(fs::exists(dir_ / "out/page_1.png"));
}

// Groups never share a page, even when everything would fit on one; the first matching
// group wins and the unmatched rest gets a page group of its own, after the named ones.
TEST_F(ArtCook, GroupsKeepTheirOwnPages) {
    // Five tiny pictures that would share a page easily, so that the groups alone explain four
    // pages.
    for (const char* name : {"art/boot/logo.svg", "art/ui/panel.svg", "art/ui/icon.svg", "art/round/bun.svg",
                             "art/other.svg"})
        Write(name, kBlue5x5);
    auto run = Cook({"art"}, R"({"groups": [["boot/logo", "ui/icon"], ["ui/*"], ["round/*"]]})");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    json index = Index();
    auto page = [&](const char* sprite) { return index["sprites"][sprite]["page"].get<int>(); };
    EXPECT_EQ(index["pages"].size(), 4u);
    EXPECT_EQ(page("boot/logo"), 0);
    EXPECT_EQ(page("ui/icon"), 0);
    EXPECT_EQ(page("ui/panel"), 1);
    EXPECT_EQ(page("round/bun"), 2);
    EXPECT_EQ(page("other"), 3);

    // A pattern that matches no sprite is an error, as is a `groups` value that is not a list. The
    // message has to name the groups file.
    for (const char* bad : {R"({"groups": [["ui/*"], ["gone/*"]]})", R"({"groups": "ui"})"}) {
        auto failed = Cook({"art"}, bad);
        EXPECT_NE(failed.exitCode, 0) << bad;
        EXPECT_NE(failed.output.find((dir_ / "groups.json").string()), std::string::npos) << failed.output;
    }
}

// Each case puts one bad picture beside a good one, and the bad one must fail the whole cook with
// its path and the reason in the output.
TEST_F(ArtCook, RejectsBadArtNamingTheFile) {
    struct Case {
        const char* svg;
        const char* expected;
    } cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><rect width="4" )",
         "rsvg-convert failed"},
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4" data-border="1 2"/>)",
         "data-border"},
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4" data-pivot="left"/>)", "data-pivot"},
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4" data-border="3 0 2 0"/>)",
         "larger than the picture"},
        {R"(<html><svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"/></html>)", "no <svg> root"},
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="1100" height="2"/>)", "do not fit"},
    };
    for (const Case& c : cases) {
        fs::remove_all(dir_ / "art");
        Write("art/good.svg", kBlue5x5);
        Write("art/ui/bad.svg", c.svg);
        auto run = Cook();
        EXPECT_NE(run.exitCode, 0) << c.svg;
        EXPECT_NE(run.output.find((dir_ / "art/ui/bad.svg").string()), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.expected), std::string::npos) << run.output;
        // No case cooks successfully, so an index here could only come from a failed cook that
        // wrote one regardless.
        EXPECT_FALSE(fs::exists(dir_ / "out/index.json")) << c.svg;
    }
}

// Names are relative to their roots, so both files claim "ui/x", and the cooker must refuse rather
// than pick one.
TEST_F(ArtCook, RejectsOneNameFromTwoRoots) {
    Write("art/ui/x.svg", kBlue5x5);
    Write("gen/ui/x.svg", kBlue5x5);
    auto run = Cook({"art", "gen"});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output.find("sprite \"ui/x\" comes from both"), std::string::npos) << run.output;
}

}  // namespace

TEST(PngDeflate, KeepsEveryPixelInFewerBytesAndRefusesWhatIsNotAPng) {
    // A page-like picture: flat areas, a gradient and noise, with transparency.
    const int w = 256, h = 128;
    std::vector<uint8_t> rgba(size_t(w) * h * 4);
    // A fixed seed makes the noise, and with it the sizes compared below, the same on each run.
    uint32_t seed = 7;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &rgba[(size_t(y) * w + x) * 4];
            // The product wraps at 32 bits, which is well defined for unsigned numbers.
            seed = seed * 1664525 + 1013904223;
            p[0] = uint8_t(x < 128 ? 0xFF : x);
            p[1] = uint8_t(y * 2);
            // Rows 101 to 127 take the noise from the top byte, whose bits vary better than the
            // low ones in a generator of this kind.
            p[2] = uint8_t(y > 100 ? seed >> 24 : 0x3B);
            // The first 8 of every 64 columns are fully transparent but keep their colours, so the
            // comparison below also catches a repacking that drops colour under zero alpha.
            p[3] = uint8_t(x % 64 < 8 ? 0 : 0xFF);
        }
    std::string png;
    // The writer hands its bytes to the callback, which appends them, so `png` holds the whole
    // file in memory.
    ASSERT_TRUE(stbi_write_png_to_func(
        [](void* to, void* data, int size) { static_cast<std::string*>(to)->append(static_cast<char*>(data), size); },
        &png, w, h, 4, rgba.data(), w * 4));
    const std::optional<std::string> packed = Redeflate(png);
    ASSERT_TRUE(packed);
    EXPECT_LT(packed->size(), png.size());
    int gw = 0, gh = 0, channels = 0;
    uint8_t* back = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(packed->data()), int(packed->size()), &gw,
                                          &gh, &channels, 4);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(gw, w);
    EXPECT_EQ(gh, h);
    // Compares the raw bytes, so the repacking must be lossless in colour and alpha alike.
    EXPECT_TRUE(std::equal(rgba.begin(), rgba.end(), back));
    stbi_image_free(back);

    // Plain text, a file cut in half, and the first 33 bytes: the 8-byte signature and the 25-byte
    // header chunk, a valid start with no picture data after it.
    for (const std::string& bad : {std::string("not a png"), png.substr(0, png.size() / 2), png.substr(0, 33)})
        EXPECT_FALSE(Redeflate(bad)) << bad.size() << " bytes";
}
