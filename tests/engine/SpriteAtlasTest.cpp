/*
 * Feeds small JSON indexes to the sprite atlas parser and checks the sprites, page loads and error
 * texts that come out. Each test passes a fake page loader, so no image is read and the returned
 * texture ids show which page was asked for. Parsing only validates the index; a page's loader
 * runs at the first lookup of a sprite on that page, which is why several tests count calls before
 * and after the lookups.
 */
#include "engine/SpriteAtlas.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/Log.h"

using nlohmann::json;

namespace {

// Both sprites reach the edge of their page: the panel ends at 4 + 12 = 16 on a page 16 high, and
// the dot covers all of its 64x32 page. The expected values and the out-of-page case below depend
// on these numbers, so change them together.
json GoodIndex() {
    return json::parse(R"({
      "pages": [ {"file": "page_0.png", "w": 64, "h": 32}, {"file": "page_1.png", "w": 16, "h": 16} ],
      "sprites": {
        "ui/panel": {"page": 1, "x": 2, "y": 4, "w": 8, "h": 12, "pivot": [0.5, 0], "border": [1, 2, 3, 4],
                     "pixelsPerUnit": 192},
        "dot": {"page": 0, "x": 0, "y": 0, "w": 64, "h": 32, "pivot": [0.5, 0.5], "border": [0, 0, 0, 0],
                "pixelsPerUnit": 100}
      }
    })");
}

TEST(SpriteAtlas, ParsesSpritesOntoTheirPages) {
    std::string error;
    auto atlas = eng::SpriteAtlas::ParseIndex(
        GoodIndex(), "index.json", [](const std::string& file) { return file == "page_0.png" ? 10u : 11u; },
        error);
    ASSERT_TRUE(atlas) << error;
    const eng::Sprite* panel = atlas->Find("ui/panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->texture, 11u);
    EXPECT_EQ(panel->pixels, (eng::Rect{2, 4, 8, 12}));
    // Pixel edges divided by the 16x16 page: x runs from 2 to 2 + 8 = 10, y from 4 to 4 + 12 = 16,
    // so the far v is exactly 1.
    EXPECT_EQ(panel->uvMin, (eng::Vec2{2.f / 16, 4.f / 16}));
    EXPECT_EQ(panel->uvMax, (eng::Vec2{10.f / 16, 1.f}));
    EXPECT_EQ(panel->pivot, (eng::Vec2{0.5f, 0.f}));
    EXPECT_EQ(panel->border[3], 4.f);
    EXPECT_EQ(atlas->Find("dot")->texture, 10u);
    EXPECT_EQ(atlas->Find("dot")->pixelsPerUnit, 100.f);
    EXPECT_EQ(atlas->PageFiles(), (std::vector<std::string>{"page_0.png", "page_1.png"}));
}

TEST(SpriteAtlas, PagesLoadOnceWhenFirstNeeded) {
    // Declared before the atlas because the loader captures it by reference and still runs during
    // the later lookups.
    std::vector<std::string> loaded;
    std::string error;
    auto atlas = eng::SpriteAtlas::ParseIndex(
        GoodIndex(), "index.json",
        [&](const std::string& file) {
            // The id is the count after the push, so the first page loaded gets 1 and the second
            // 2, whatever their place in the index.
            loaded.push_back(file);
            return eng::TextureId(loaded.size());
        },
        error);
    ASSERT_TRUE(atlas) << error;
    EXPECT_TRUE(loaded.empty());
    EXPECT_EQ(atlas->Find("ui/panel")->texture, 1u);
    EXPECT_EQ(atlas->Find("ui/panel")->texture, 1u);
    EXPECT_EQ(atlas->LoadedPageCount(), 1u);
    EXPECT_EQ(atlas->Find("dot")->texture, 2u);
    // Lookup order, the reverse of the index order; the repeated panel lookup adds no entry.
    EXPECT_EQ(loaded, (std::vector<std::string>{"page_1.png", "page_0.png"}));
}

TEST(SpriteAtlas, PivotBorderAndScaleHaveDefaults) {
    json index = GoodIndex();
    // The fixture gives the dot a scale of 100, so reading 192 below shows that the default was
    // used.
    for (const char* key : {"pivot", "border", "pixelsPerUnit"}) index["sprites"]["dot"].erase(key);
    std::string error;
    auto atlas = eng::SpriteAtlas::ParseIndex(
        index, "index.json", [](const std::string&) { return 1u; }, error);
    ASSERT_TRUE(atlas) << error;
    const eng::Sprite* dot = atlas->Find("dot");
    EXPECT_EQ(dot->pivot, (eng::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(dot->border[0] + dot->border[1] + dot->border[2] + dot->border[3], 0.f);
    EXPECT_EQ(dot->pixelsPerUnit, 192.f);
}

TEST(SpriteAtlas, MalformedIndexNamesFileAndKeyAndLoadsNoPage) {
    // One broken field per case. In a JSON pointer "~1" stands for a slash inside a key, so
    // "ui~1panel" reaches "ui/panel". The x of 9 fails because 9 + 8 = 17 passes the page width of
    // 16.
    struct Case {
        const char* pointer;  // the value replaced, or removed when `value` is null
        json value;
        // Only the start of the message, so a case may stop before its end.
        const char* expected;
    } cases[] = {
        {"/sprites/ui~1panel/w", "8", "index.json: sprites.ui/panel: w: expected an integer"},
        {"/sprites/ui~1panel/w", 0, "index.json: sprites.ui/panel: w: must be at least 1"},
        {"/sprites/ui~1panel/page", 2, "index.json: sprites.ui/panel: page: no such page"},
        {"/sprites/ui~1panel/x", 9, "index.json: sprites.ui/panel: x: the sprite lies outside its page"},
        {"/sprites/ui~1panel/border", json::array({1, 2, 3}),
         "index.json: sprites.ui/panel: border: expected [left"},
        {"/sprites/ui~1panel/border", json::array({1, 2, -3, 0}),
         "index.json: sprites.ui/panel: border: expected four"},
        {"/sprites/dot/pivot", json::array({0.5}), "index.json: sprites.dot: pivot: expected [x, y]"},
        {"/sprites/dot/pixelsPerUnit", 0, "index.json: sprites.dot: pixelsPerUnit: must be more than 0"},
        {"/sprites/dot/h", nullptr, "index.json: sprites.dot: h: is missing"},
        {"/pages/0/file", 3, "index.json: pages[0]: file: expected a string"},
        {"/pages", json::object(), "index.json: pages: expected a list of pages"},
        {"/sprites", nullptr, "index.json: sprites: is missing"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so that one case's damage does not carry into the next.
        json index = GoodIndex();
        json::json_pointer at(c.pointer);
        // A null must be erased through its parent: assigning it would leave the key present with
        // a null value, which is not the same as a missing key.
        if (c.value.is_null())
            index[at.parent_pointer()].erase(at.back());
        else
            index[at] = c.value;
        int loads = 0;
        std::string error;
        auto atlas = eng::SpriteAtlas::ParseIndex(
            index, "index.json", [&](const std::string&) { return eng::TextureId(++loads); }, error);
        EXPECT_FALSE(atlas) << c.pointer;
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test.
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
        EXPECT_EQ(loads, 0) << c.pointer;
    }
}

// A page that will not decode leaves its sprites out (tried once, logged), the others still work.
TEST(SpriteAtlas, PageThatWillNotLoadLeavesItsSpritesOut) {
    // Counts the attempts at page_1.png only; the comma expression in the loader bumps it and then
    // yields 0, the id that means the load failed.
    int tries = 0;
    std::string error;
    auto atlas = eng::SpriteAtlas::ParseIndex(
        GoodIndex(), "atlas/index.json",
        [&](const std::string& file) { return file == "page_1.png" ? (++tries, 0u) : 5u; }, error);
    ASSERT_TRUE(atlas) << error;
    // Cleared after parsing and before the first lookup, so the log compared below holds just what
    // the lookups wrote.
    eng::Log::Reset();
    EXPECT_EQ(atlas->Find("ui/panel"), nullptr);
    EXPECT_EQ(atlas->Find("ui/panel"), nullptr);
    EXPECT_EQ(tries, 1);
    // Exactly one entry after two failed lookups: the failure is remembered, not retried or logged
    // again.
    EXPECT_EQ(std::vector<std::string>(eng::Log::Recent().begin(), eng::Log::Recent().end()),
              (std::vector<std::string>{"SpriteAtlas: atlas/index.json: pages[1]: file: cannot load page_1.png"}));
    EXPECT_EQ(atlas->Find("dot")->texture, 5u);
}

}  // namespace
