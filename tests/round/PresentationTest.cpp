// The round's pictures: the shake glass's liquid for each mix and the order display's layout.
#include <gtest/gtest.h>

#include <array>

#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/SpriteAtlas.h"
#include "engine/World.h"
#include "round/OrderDisplay.h"
#include "round/Shake.h"

namespace {

// Hangs a Shake on a glass node with one child image per layer and fills its fields by hand, as a
// scene file would. The sprites carry no art: the tests compare their addresses with what each
// image shows.
struct ShakeView : ::testing::Test {
    eng::World world{eng::Services{}};
    // Both arrays use one order of mixes: red, blue, yellow, purple, orange, green, brown. A mix
    // therefore has the same index with and without milk.
    std::array<eng::Sprite, 7> plain{}, milk{};
    eng::Sprite white, sirupBottom, sirupTop;
    Shake* shake = nullptr;

    void SetUp() override {
        world.CreateScene("shake");
        eng::Node& glass = world.CreateNode("Glass");
        shake = &glass.Add<Shake>();
        auto image = [&](const char* name) { return &world.CreateNode(name, &glass).Add<eng::Image>(); };
        shake->glassBack = image("Back");
        shake->shake = image("Liquid");
        shake->sirupBottom = image("SirupBottom");
        shake->sirupTop = image("SirupTop");
        shake->glassFront = image("Front");
        shake->toppings = {image("Cream")};
        for (size_t i = 0; i < 7; ++i) {
            shake->normalShakeSprites.push_back(&plain[i]);
            shake->milkShakeSprites.push_back(&milk[i]);
        }
        shake->milkSprite = &white;
        shake->bottomSirupSprites = {&sirupBottom};
        shake->topSirupSprites = {&sirupTop};
    }
    // Reads the node's own switch, not whether its parents are active too.
    bool Shown(eng::Image* image) const { return image->GetNode().activeSelf(); }
};

// A slot of -1 is unused and 3 is white. White picks the list instead of counting as a colour: {3,
// 1, 2, -1} leaves blue and yellow, index 5, so the picture is milk[5].
TEST_F(ShakeView, EachMixShowsItsOwnLiquidPicture) {
    struct Case {
        std::array<int32_t, 4> slots;
        const eng::Sprite* picture;
        const char* what;
    } cases[] = {
        {{0, -1, -1, -1}, &plain[0], "red"},
        {{1, -1, -1, -1}, &plain[1], "blue"},
        {{2, -1, -1, -1}, &plain[2], "yellow"},
        {{0, 1, -1, -1}, &plain[3], "red and blue: purple"},
        {{2, 0, -1, -1}, &plain[4], "yellow and red: orange"},
        {{1, 2, -1, -1}, &plain[5], "blue and yellow: green"},
        {{0, 1, 2, -1}, &plain[6], "red, blue and yellow: brown"},
        {{0, 3, -1, -1}, &milk[0], "red and white: the first milk picture"},
        {{3, 1, 2, -1}, &milk[5], "white, blue and yellow: green with milk"},
        {{3, -1, -1, -1}, &white, "white alone: the milk"},
    };
    for (const Case& c : cases) {
        // Hides what the case before showed, so the visibility check below tests this DoColor call
        // alone.
        shake->Reset();
        shake->DoColor(c.slots[0], c.slots[1], c.slots[2], c.slots[3]);
        EXPECT_EQ(shake->shake->sprite, c.picture) << c.what;
        EXPECT_TRUE(Shown(shake->shake) && Shown(shake->glassBack) && Shown(shake->glassFront)) << c.what;
    }
}

TEST_F(ShakeView, ResetHidesEverythingAndSirupAndCreamShowTheirLayers) {
    shake->DoColor(0, -1, -1, -1);
    // One sirup index picks two pictures, one for the bottom layer and one for the top.
    shake->DoSirup(0);
    shake->DoTopping(0);
    EXPECT_TRUE(Shown(shake->sirupBottom) && Shown(shake->sirupTop) && Shown(shake->toppings[0]));
    EXPECT_EQ(shake->sirupBottom->sprite, &sirupBottom);
    EXPECT_EQ(shake->sirupTop->sprite, &sirupTop);
    shake->Reset();
    for (eng::Image* image : {shake->shake, shake->glassBack, shake->glassFront, shake->sirupBottom,
                              shake->sirupTop, shake->toppings[0]})
        EXPECT_FALSE(Shown(image)) << image->GetNode().name();
}

TEST(OrderDisplayLayout, SevenItemsSpreadTheFirstFiveAndStackTheRestTight) {
    const std::vector<float> pivots{10, 20, 30, 40, 50, 60, 70};
    const std::vector<float> heights = OrderDisplay::Heights(pivots, 5);
    // Up to the fifth item each gap equals the mean of two neighbouring pivots: 15, 25, 35, 45.
    // After that it equals the lower item's pivot alone, 50 and 60 where the means would be 55 and
    // 65.
    const std::vector<float> expected{0, 15, 40, 75, 120, 170, 230};
    EXPECT_EQ(heights, expected);
    EXPECT_TRUE(OrderDisplay::Heights({}, 5).empty());
}

// The expected scale is the screen's width to height over 9:16, capped at 1. For 900x1950 that is
// 0.4615 / 0.5625 = 0.8205, while 720x960 would give 1.33 and stays at 1.
TEST(OrderDisplayLayout, ScaleFollowsTheScreenShape) {
    struct Case {
        float width, height, scale;
    } cases[] = {{1080, 1920, 1}, {720, 960, 1}, {900, 1950, 0.8205128f}, {540, 960, 1}};
    for (const Case& c : cases) {
        EXPECT_NEAR(OrderDisplay::Scale(c.width, c.height, 4.1f), c.scale, 1e-5)
            << c.width << "x" << c.height;
        EXPECT_NEAR(OrderDisplay::Scale(c.width, c.height, 8.2f), 2 * c.scale, 1e-5) << "twice the camera";
    }
}

}  // namespace
