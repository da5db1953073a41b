// The chef template and its faces, arms, flame, locked look, layers and skins.
#include <gtest/gtest.h>

#include <cmath>

#include "../persistence/StoreFixture.h"
#include "ChefArt.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "game/shared/CharacterPart.h"
#include "game/shared/ChefController.h"
#include "persistence/GeneralStats.h"
#include "persistence/PrefArray.h"
#include "persistence/PrefNumber.h"

namespace {

// Checks chefs made from the cooked template by reading back what their child nodes show: sprites,
// enabled flags, tints, layers and arm angles. The fixture loads the prefs, makes a world with its
// own random source, loads the art into it and spawns chef 5, which most tests then drive by
// direct calls. Expected pictures come from the same atlas that the scene loader uses, so
// comparing sprite pointers is enough. Most results are read straight after the call, while the
// timed face and the flame need frames run on the world.
class Chefs : public StoreFixture {
  protected:
    void SetUp() override {
        StoreFixture::SetUp();
        GeneralStats::LoadPrefs();
        eng::Services services;
        services.random = &random;
        world = std::make_unique<eng::World>(services);
        world->CreateScene("chefs");
        art.Load(*world);
        chef = New(5);
        ASSERT_NE(chef, nullptr);
    }
    void TearDown() override {
        // The loader was built on a reference to this world, so it has to go first. The chef
        // pointer needs no release of its own, because the chef's node belongs to the world.
        art.loader.reset();
        world.reset();
        StoreFixture::TearDown();
    }

    ChefController* New(int32_t chefIndex) {
        return ChefController::Instantiate(*art.loader, chefIndex, nullptr);
    }
    // Paths start at the chef's root node, which keeps the two arms' children of the same name
    // apart, as in Arm0/Skin and Arm1/Skin.
    eng::SpriteRenderer& Part(ChefController& c, const std::string& path) {
        eng::Node* n = c.GetNode().Find(path);
        EXPECT_NE(n, nullptr) << path;
        return *n->Get<eng::SpriteRenderer>();
    }
    eng::SpriteRenderer& Part(const std::string& path) { return Part(*chef, path); }
    const eng::Sprite* Common(const std::string& part) { return art.Sprite("chefs/common/" + part); }
    // An arm counts as raised when it is turned by more than 90 either way. The absolute value is
    // needed because the raised arms turn in opposite directions: with the marker at 120, arm 0 is
    // at 120 and arm 1 at -120.
    bool Up(size_t arm) { return std::fabs(chef->arms[arm]->localRotation) > 90; }
    void Run(float seconds) {
        // Rounding to the nearest frame guards against a product that falls just short of a whole
        // number, which a plain cast would cut by one: 0.95 seconds gives 57 frames.
        for (int i = 0; i < int(std::lround(seconds * 60)); ++i) world->Frame(1 / 60.f);
    }

    // The world is handed a pointer to this generator, so it is declared before the world and
    // outlives it.
    eng::Random random{7};
    std::unique_ptr<eng::World> world;
    ChefArt art;
    ChefController* chef = nullptr;
};

TEST_F(Chefs, TheTemplateWearsEachOfTheFortyChefsArt) {
    const std::pair<const char*, const char*> own[] = {
        {"Head", "head"}, {"Ears", "ears"},         {"Eyes", "eyes_normal"},
        {"Body", "body"}, {"Tail", "tail"},         {"Arm0", "arm"},
        {"Arm1", "arm"},  {"Headgear", "headgear"}, {"Accessory", "accessory"}};
    for (int32_t i = 0; i < 40; ++i) {
        SCOPED_TRACE(i);
        ChefController* c = New(i);
        ASSERT_NE(c, nullptr);
        // Four chefs in a row share one index, found by integer division: chefs 4 to 7 have index
        // 1 and chef 39 has index 9.
        EXPECT_EQ(c->index, i / 4);
        for (auto [node, part] : own) {
            const eng::Sprite* want = art.Sprite(ChefController::PartName(i, part));
            ASSERT_NE(want, nullptr) << part;
            EXPECT_EQ(Part(*c, node).sprite, want) << node;
        }
        EXPECT_EQ(c->normalEyesSprite, art.Sprite(ChefController::PartName(i, "eyes_normal")));
        // Everything but the (still empty) skin layers has its picture.
        std::vector<eng::SpriteRenderer*> all;
        c->GetNode().GetInChildren(all);
        for (eng::SpriteRenderer* r : all) {
            const std::string name = r->GetNode().name();
            // Finding the text at position 0 means the name begins with Skin, which covers
            // SkinBody and SkinBack as well as the Skin node under each arm.
            if (name.rfind("Skin", 0) != 0) {
                EXPECT_NE(r->sprite, nullptr) << r->GetNode().Path();
            }
        }
        for (const eng::Sprite* s : {c->normalMouthSprite, c->openHappyMouthSprite, c->openOnFireMouthSprite,
                                     c->closedHappyEyesSprite, c->closedArrowEyesSprite, c->closedAngryMouth})
            EXPECT_NE(s, nullptr);
        // The fixture's own chef stays in the world throughout, while each of these goes before
        // the next is made, so the forty do not pile up.
        world->Destroy(c->GetNode());
    }
}

TEST_F(Chefs, ExpressionsShowTheirEyesMouthArmsAndFire) {
    const eng::Sprite* ownEyes = art.Sprite("chefs/c05/eyes_normal");
    // The rows run in order on one chef and build on each other, so moving one changes what the
    // next starts from. No frame runs between them, so a timed face cannot expire midway.
    struct Case {
        const char* name;
        std::function<void()> act;
        bool eyes;
        // Compared even while the eyes are switched off. The fire row follows the sad one, so it
        // also proves that catching fire swaps the arrow eyes back for the chef's own.
        const eng::Sprite* eyeSprite;
        const eng::Sprite* mouth;
        // The fire eyes and the flame are separate because a happy face on a burning chef shows
        // the ordinary eyes again, yet keeps the flame and the burning mouth.
        bool fireEyes, flame, armsUp;
    } cases[] = {
        {"reset", [&] { chef->ResetExpression(); }, true, ownEyes, Common("mouth_normal"), false, false,
         false},
        {"happy", [&] { chef->HappyFace(); }, true, Common("eyes_happy"), Common("mouth_happy"), false, false,
         true},
        {"sad", [&] { chef->SadFace(); }, true, Common("eyes_arrow"), Common("mouth_angry"), false, false,
         false},
        {"fire", [&] { chef->ActivateFire(true); }, false, ownEyes, Common("mouth_fire"), true, true, true},
        {"happy on fire", [&] { chef->HappyFace(); }, true, Common("eyes_happy"), Common("mouth_fire"), false,
         true, true},
        {"fire out", [&] { chef->ActivateFire(false); }, true, ownEyes, Common("mouth_normal"), false, false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.act();
        EXPECT_EQ(Part("Eyes").enabled(), c.eyes);
        EXPECT_EQ(Part("Eyes").sprite, c.eyeSprite);
        EXPECT_TRUE(Part("Mouth").enabled());
        EXPECT_EQ(Part("Mouth").sprite, c.mouth);
        EXPECT_EQ(Part("FireEyes").enabled(), c.fireEyes);
        EXPECT_EQ(Part("FireBrows").enabled(), c.fireEyes);
        EXPECT_EQ(chef->GetNode().Find("Flame")->activeSelf(), c.flame);
        EXPECT_EQ(Up(0), c.armsUp);
        EXPECT_EQ(Up(1), c.armsUp);
    }
}

TEST_F(Chefs, ArmPosesMirrorTheMarkers) {
    chef->UpPose();
    const eng::Node& up = *chef->armUpPosition;
    // One marker serves both arms. Arm 0 takes its x negated and its rotation as it is, arm 1 its
    // x as it is and its rotation negated: a marker at x 10 turned by 120 puts arm 0 at -10 and
    // 120, arm 1 at 10 and -120.
    EXPECT_FLOAT_EQ(chef->arms[0]->localPosition.x, -up.localPosition.x);
    EXPECT_FLOAT_EQ(chef->arms[1]->localPosition.x, up.localPosition.x);
    EXPECT_FLOAT_EQ(chef->arms[0]->localPosition.y, up.localPosition.y);
    EXPECT_FLOAT_EQ(chef->arms[0]->localRotation, up.localRotation);
    EXPECT_FLOAT_EQ(chef->arms[1]->localRotation, -up.localRotation);
    // Taps raise the arms in turn.
    chef->IdlePose();
    chef->Tap();
    // From the idle pose arm 1 goes up first, and each further tap must also lower the arm raised
    // by the one before.
    EXPECT_TRUE(!Up(0) && Up(1));
    chef->Tap();
    EXPECT_TRUE(Up(0) && !Up(1));
    chef->Tap();
    EXPECT_TRUE(!Up(0) && Up(1));
}

TEST_F(Chefs, ATemporaryFaceLastsOneSecond) {
    chef->HappyFace();
    // These 57 frames end just inside the second, so the happy face must still be there.
    Run(0.95f);
    EXPECT_EQ(Part("Eyes").sprite, Common("eyes_happy"));
    // The first frame in which the timer runs below 0 brings the normal face back.
    while (chef->timer > 0 && Part("Eyes").sprite == Common("eyes_happy")) world->Frame(1 / 60.f);
    // The loop above ends on either the timer or the sprite, so both are checked here: a face
    // restored too early fails on the timer, one never restored fails on the sprite.
    EXPECT_LT(chef->timer, 0);
    EXPECT_EQ(Part("Eyes").sprite, chef->normalEyesSprite);
    EXPECT_EQ(Part("Mouth").sprite, Common("mouth_normal"));
    EXPECT_FALSE(Up(0));
}

TEST_F(Chefs, TheFlameFlickersInHeightOnly) {
    chef->ActivateFire(true);
    eng::Node& flame = *chef->GetNode().Find("Flame");
    // Both start outside the range the flame is expected to reach, so the first frame replaces
    // them with a real height.
    float low = 2, high = 0;
    for (int i = 0; i < 120; ++i) {
        world->Frame(1 / 60.f);
        low = std::min(low, flame.localScale.y);
        high = std::max(high, flame.localScale.y);
        EXPECT_FLOAT_EQ(flame.localScale.x, 1);
    }
    // The height is sampled once a frame, so the turning points may fall between two samples and
    // need a small tolerance.
    EXPECT_NEAR(high, 1.08f, 0.02f);
    EXPECT_NEAR(low, chef->fireEndScale, 0.02f);
}

TEST_F(Chefs, TheLockedLookAndTheUnlockMarker) {
    // Chef 5 belongs to restaurant 1 (price 15 gems).
    struct Case {
        bool locked, restaurantOpen;
        int32_t gems;
        // The marker needs a locked chef, a closed restaurant and enough gems together. Holding
        // exactly the price is enough: 15 shows it, 14 does not.
        bool marker;
    } cases[] = {{true, false, 15, true},
                 {true, false, 14, false},
                 {true, true, 50, false},
                 {false, false, 50, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.locked << c.restaurantOpen << c.gems);
        (*GeneralStats::unlockedRestaurants)[1].SetValue(c.restaurantOpen, false);
        GeneralStats::hardCoins->SetValue(c.gems, false);
        // The prefs are set first because the marker is read right after this call with no frame
        // run, so it must follow from the gems and the restaurant's state at this moment.
        chef->SetLocked(c.locked);
        const eng::Color want = c.locked ? ChefController::kLockedTint : eng::Color{};
        // Skin layers are tinted along with the body even while they hold no picture.
        for (const char* p : {"Head", "Body", "Eyes", "Arm0", "Arm1/Skin", "SkinBack"})
            EXPECT_EQ(Part(p).color, want) << p;
        EXPECT_EQ(Part("Padlock").enabled(), c.locked);
        // The padlock keeps the plain colour, so the locked tint must leave it out.
        EXPECT_EQ(Part("Padlock").color, eng::Color{});
        EXPECT_EQ(Part("Notification").enabled(), c.marker);
    }
}

TEST_F(Chefs, LayersMoveTheWholeChefAndTheSoftSwitchTrustsTheFirstRenderer) {
    chef->SetLayer("Popups");
    for (const char* p : {"SkinBack", "Head", "Arm0", "Arm1/Skin", "Padlock", "Notification"})
        EXPECT_EQ(Part(p).sortingLayer, "Popups") << p;
    // The first renderer already on the layer: nothing else is touched.
    Part("Head").sortingLayer = "UI";
    chef->SetLayerSoft("Popups");
    EXPECT_EQ(Part("Head").sortingLayer, "UI");
    // The first renderer is now on Popups and not on Clients, so this time the whole chef moves,
    // including the head left on UI.
    chef->SetLayerSoft("Clients");
    for (const char* p : {"SkinBack", "Head", "Arm0", "Padlock"})
        EXPECT_EQ(Part(p).sortingLayer, "Clients") << p;
    // The drawing order inside the chef is the template's.
    EXPECT_LT(Part("Body").sortingOrder, Part("Head").sortingOrder);
    EXPECT_LT(Part("Head").sortingOrder, Part("Eyes").sortingOrder);
    EXPECT_LT(Part("Headgear").sortingOrder, Part("Arm1").sortingOrder);
}

TEST_F(Chefs, SkinsFillTheirLayersAndHidePartsForGood) {
    // Two extra pieces (a bow and a badge), each covered by one skin.
    auto piece = [&](const char* name, int32_t skin) {
        eng::Node& n = world->CreateNode(name, &chef->GetNode());
        n.Add<eng::SpriteRenderer>().sprite = Common("notification");
        auto& part = n.Add<CharacterPart>();
        part.rend = n.Get<eng::SpriteRenderer>();
        // A piece is hidden when the skin number, the last argument of SetSkin, is in this list.
        part.hideInSkins = {skin};
        chef->extraParts.push_back(&part);
    };
    piece("Bow", 3);
    piece("Badge", 4);
    const eng::Sprite* a = Common("padlock");  // any picture stands in for skin art
    const eng::Sprite* b = Common("flame");

    // Two different pictures alternate over the five sprite arguments, so a layer filled from a
    // neighbouring argument would show the wrong one. Skin number 3 is in the bow's list and not
    // in the badge's.
    chef->SetSkin(a, b, a, b, a, false, 3);
    EXPECT_EQ(Part("SkinBody").sprite, a);
    EXPECT_EQ(Part("SkinBack").sprite, a);
    EXPECT_EQ(Part("SkinFront").sprite, b);
    EXPECT_EQ(Part("SkinBehindEyes").sprite, a);
    EXPECT_EQ(Part("Arm0/Skin").sprite, b);
    EXPECT_EQ(Part("Arm1/Skin").sprite, b);
    EXPECT_FALSE(Part("Bow").enabled());
    EXPECT_TRUE(Part("Badge").enabled());
    // A later skin does not bring back what an earlier one hid.
    chef->SetSkin(nullptr, nullptr, nullptr, nullptr, nullptr, false, 7);
    EXPECT_FALSE(Part("Bow").enabled());
    EXPECT_TRUE(Part("Badge").enabled());
    // Null pictures empty the layers, so this is also how a skin is taken off.
    EXPECT_EQ(Part("SkinBody").sprite, nullptr);
    EXPECT_EQ(Part("Arm0/Skin").sprite, nullptr);
    // A full-body costume hides the body parts and keeps the face and paws.
    chef->SetSkin(a, b, a, nullptr, nullptr, true, 4);
    for (const char* p : {"Tail", "Body", "Ears", "Headgear", "Accessory"})
        EXPECT_FALSE(Part(p).enabled()) << p;
    for (const char* p : {"Head", "Eyes", "Mouth", "Arm0", "Arm1"}) EXPECT_TRUE(Part(p).enabled()) << p;
    // The template's own parts return once the full-body flag is off, unlike an extra piece, which
    // stays hidden.
    chef->SetSkin(nullptr, nullptr, nullptr, nullptr, nullptr, false, 7);
    for (const char* p : {"Body", "Ears", "Accessory"}) EXPECT_TRUE(Part(p).enabled()) << p;
}

}  // namespace
