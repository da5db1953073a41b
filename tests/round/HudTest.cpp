// The in-game HUD template: every scene object the round touches exists and follows it.
#include <algorithm>
#include <nlohmann/json.hpp>

#include "RoundFixture.h"
#include "app/Game.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/DataReader.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/SceneLoader.h"
#include "engine/SpriteAtlas.h"
#include "engine/Text.h"
#include "game/GameControl.h"
#include "game/shared/CoinsPool.h"
#include "localization/Localization.h"
#include "platform/os/AssetFolder.h"
#include "round/IngameCoinsController.h"
#include "round/LimitGroup.h"
#include "round/Pause.h"

namespace {

// Fixture for tests that run against the real template. It swaps the world of the base fixture for
// one in which Cooking comes from the instantiated scene, so the tests find nodes by path, click
// buttons or call Cooking, then read back what the nodes show.
class Hud : public RoundFixture {
  protected:
    // The order matters: the localization binding and the atlas must be there before the template
    // is instantiated, and Cooking::instance is read after it. A failed ASSERT here also keeps the
    // test body from running, so the tests may use hud and cooking without checking them.
    void SetUp() override {
        RoundFixture::SetUp();
        Localization::Bind(&tables, "English", nullptr);  // the HUD's texts come from the tables
        std::string error;
        const std::string index = std::string(TUPPINO_ASSET_DIR) + "/atlas/index.json";
        // The callback answers every texture name with the same id, so the index is parsed without
        // loading an image. The tests tell sprites apart by the pointers that atlas->Find returns,
        // not by their texture.
        atlas = eng::SpriteAtlas::ParseIndex(
            eng::DataNode::ReadFile(index, "atlas/index.json"), index,
            [](const std::string&) { return eng::TextureId{1}; }, error);
        ASSERT_TRUE(atlas) << error;
        RegisterComponents();
        // Without this reset the assignment below would build the new world while the old one was
        // still alive, and there would be two rounds for a moment.
        world.reset();  // a world whose round comes from the template
        eng::Services services;
        services.random = &random;
        services.clock = &clock;
        world = std::make_unique<eng::World>(services);
        loader =
            std::make_unique<eng::SceneLoader>(*world, std::string(TUPPINO_ASSET_DIR) + "/scenes", &*atlas);
        // The game's canvas holds the HUD.
        eng::Node& canvas = world->CreateNode("Canvas");
        canvas.Add<eng::Canvas>();
        canvas.EnsureRect();
        hud = loader->Instantiate("templates/ingame_hud", &canvas, &error);
        ASSERT_NE(hud, nullptr) << error;
        cooking = Cooking::instance;
        ASSERT_NE(cooking, nullptr);
        // Ten completed orders put the round past the fixed lessons, so orders are drawn at
        // random; the lesson test sets the count back to 0.
        GeneralStats::ordersCompleted->SetValue(10, false);
    }

    // The loader was built on a reference to the world, so it goes before the base class tears
    // down. Localization was bound to the address of the member tables, so Reset has to run here,
    // while that member still exists.
    void TearDown() override {
        loader.reset();
        RoundFixture::TearDown();
        Localization::Reset();
    }

    // Paths are relative to the template's root, as in "Round/Buttons/Milk", and a miss is
    // reported with the path that was asked for.
    eng::Node& Find(const std::string& path) {
        eng::Node* n = hud->Find(path);
        EXPECT_NE(n, nullptr) << path;
        return *n;
    }
    // Looks at the whole chain of parents, so a node that is active itself still counts as not
    // shown when its panel is inactive.
    bool Shown(const std::string& path) { return Find(path).ActiveInHierarchy(); }
    eng::Button& ButtonAt(const std::string& path) {
        return *Find("Round/Buttons/" + path).Get<eng::Button>();
    }

    plat::AssetFolder tables{TUPPINO_ASSET_DIR};
    // Empty until SetUp has parsed the index. The loader gets its address, and expected sprites
    // are looked up in this same object, so comparing pointers is enough.
    std::optional<eng::SpriteAtlas> atlas;
    std::unique_ptr<eng::SceneLoader> loader;
    eng::Node* hud = nullptr;
};

TEST_F(Hud, EverySceneReferenceIsBound) {
    for (size_t i = 0; i < 9; ++i) {
        EXPECT_NE(cooking->burguerIngredientsButtons[i], nullptr) << i;
        EXPECT_NE(cooking->burguerIngredientsButtonsLimit[i], nullptr) << i;
        EXPECT_NE(cooking->burguerIngredientsButtonSpriteRenderers[i], nullptr) << i;
    }
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NE(cooking->extrasButtons[i], nullptr);
        EXPECT_NE(cooking->colorButtonsLimit[i], nullptr);
    }
    // The fields have different pointer types; converting them to void* lets one loop check them
    // all, and EXPECT lets it go on after a miss.
    for (void* p : std::initializer_list<void*>{cooking->game,
                                                cooking->burguerCheck,
                                                cooking->extraCheck,
                                                cooking->batidoCheck,
                                                cooking->interfaceShake,
                                                cooking->ingameShake,
                                                cooking->interfaceBurguerParent,
                                                cooking->burguerContainer,
                                                cooking->timeBar,
                                                cooking->clientTimeBar,
                                                cooking->clients,
                                                cooking->gameTimeText,
                                                cooking->pause,
                                                cooking->tutorialArrow,
                                                cooking->tutorialVeil,
                                                cooking->tutorialIngredientMask,
                                                cooking->tutorialOrderMask,
                                                cooking->onFireDisplay,
                                                cooking->shakeAdittion,
                                                cooking->milkButton,
                                                cooking->sirupButton,
                                                cooking->toppingButton,
                                                cooking->milkButtonLimit,
                                                cooking->sirupButtonLimit,
                                                cooking->toppingButtonLimit})
        EXPECT_NE(p, nullptr);
    EXPECT_NE(cooking->look.atlas, nullptr);
}

TEST_F(Hud, ButtonsFollowTheUnlockStates) {
    // One of the first five elements and one of the last two are set. That opens ingredient 6 and
    // extra 0, while ingredient 4, extra 2, milk and syrup stay shut.
    SetZone({1, 0, 0, 0, 0, 0, 1});
    cooking->StartGame();
    EXPECT_TRUE(Shown("Round"));
    EXPECT_TRUE(ButtonAt("Ingredient6").interactable);   // tomato
    EXPECT_FALSE(ButtonAt("Ingredient4").interactable);  // lettuce
    EXPECT_TRUE(Shown("Round/Buttons/Ingredient4/Lock"));
    EXPECT_FALSE(Shown("Round/Buttons/Ingredient6/Lock"));
    EXPECT_TRUE(ButtonAt("Extra0").interactable);
    EXPECT_FALSE(ButtonAt("Extra2").interactable);
    EXPECT_FALSE(ButtonAt("Milk").interactable);
    EXPECT_FALSE(ButtonAt("Sirup").interactable);
    EXPECT_EQ(cooking->burguerIngredientsButtonsImage[4]->sprite, atlas->Find("round/button_closed"));
    // An open button has its icon as a child of Holder, while a locked one has an empty Holder and
    // shows Lock and the closed sprite instead.
    EXPECT_EQ(Find("Round/Buttons/Ingredient6/Holder").ChildCount(), 1u);
    EXPECT_EQ(Find("Round/Buttons/Ingredient4/Holder").ChildCount(), 0u);
    EXPECT_EQ(cooking->gameTimeText->text, "60");
}

TEST_F(Hud, ServingShowsOnTheCounterAndTheDoneMarks) {
    UnlockEverything();
    cooking->StartGame();
    // A copy, so the loops below follow the order as it was drawn while the clicks change the live
    // one. No frame runs in this test, so whatever is checked was set by the clicks themselves.
    const Cooking::Order o = *cooking->actualOrder;
    EXPECT_EQ(Find("Round/OrderInterface/Paper/OrderTable/Burger").ChildCount(), o.burguerSequence.size());
    // The sequence runs from the bottom bun, 0, to the top bun, 1, and is clicked in that order.
    for (int32_t i : o.burguerSequence) ButtonAt("Ingredient" + std::to_string(i)).Click();
    if (!o.burguerSequence.empty()) {
        EXPECT_EQ(cooking->spawnedIngredientsIngame.size(), o.burguerSequence.size());
        EXPECT_TRUE(Shown("Round/OrderInterface/Paper/OrderTable/BurgerCheck"));
    }
    if (o.extraAdded != -1) {
        ButtonAt("Extra" + std::to_string(o.extraAdded)).Click();
        EXPECT_TRUE(Shown("Round/OrderInterface/Paper/OrderTable/ExtraCheck"));
        EXPECT_TRUE(Shown("Round/IngameExtra"));
    }
    if (o.HasShake()) {
        // Syrup goes in before the colours and the topping after them. A slot holding -1 is empty
        // and skipped; colour 3 has the Milk button, while 0 to 2 have their own, so colour 1
        // clicks "Color1".
        if (o.siropeAdded != -1) ButtonAt("Sirup").Click();
        for (int s = 0; s < 4; ++s)
            if (o.Color(s) != -1)
                ButtonAt(o.Color(s) == 3 ? "Milk" : "Color" + std::to_string(o.Color(s))).Click();
        if (o.toppingAdded != -1) ButtonAt("Topping").Click();
        EXPECT_TRUE(Shown("Round/OrderInterface/Paper/OrderTable/BatidoCheck"));
        EXPECT_TRUE(Shown("Round/IngameShake/Layer1"));
    }
    EXPECT_TRUE(cooking->actualOrder->finished);
    EXPECT_EQ(cooking->clients->text, "1");
}

TEST_F(Hud, LessonsShowTheArrowVeilAndSpotlightUntilTheLastStep) {
    // With no completed orders the round opens with a fixed lesson: a burger of 0, 7 and 1,
    // clicked in that order.
    GeneralStats::ordersCompleted->SetValue(0, false);
    cooking->StartGame();
    EXPECT_TRUE(Shown("Round/TutorialVeil"));
    EXPECT_TRUE(Shown("Round/TutorialOrderMask"));
    const eng::Node& top = Find("Round/Buttons/Ingredient0/Top");
    // The arrow hangs 96 units above the Top marker of the button that the current step waits for,
    // here the bottom bun.
    EXPECT_NEAR(cooking->tutorialArrow->Position().y, top.Position().y + 96, 0.5f);
    EXPECT_NEAR(cooking->tutorialArrow->Position().x, top.Position().x, 0.5f);
    ButtonAt("Ingredient7").Click();  // off the step: nothing
    EXPECT_EQ(cooking->tutorialSequenceIndex, 0);
    for (int32_t i : {0, 7, 1}) ButtonAt("Ingredient" + std::to_string(i)).Click();
    EXPECT_FALSE(Shown("Round/TutorialVeil"));
    EXPECT_FALSE(Shown("Round/TutorialOrderMask"));
    // After the last step the arrow is not checked for being hidden but for being parked at x =
    // 5760, far outside a canvas 1080 wide.
    EXPECT_FLOAT_EQ(cooking->tutorialArrow->Position().x, 30 * 192);
}

TEST_F(Hud, ThePausePanelStopsTimeAndQuitLeaves) {
    cooking->StartGame();
    cooking->Pause();
    EXPECT_TRUE(Shown("PausePanel/Menu"));
    EXPECT_FLOAT_EQ(world->time().timeScale, 0);
    cooking->pause->ShakeButton();
    EXPECT_TRUE(Shown("PausePanel/Recipes"));
    // Back climbs one level at a time: from the recipes to the menu, then from the menu out of the
    // pause, and the second step is what starts time again.
    cooking->pause->Back();
    EXPECT_TRUE(Shown("PausePanel/Menu"));
    cooking->pause->Back();
    EXPECT_FALSE(Shown("PausePanel"));
    EXPECT_FLOAT_EQ(world->time().timeScale, 1);
    cooking->Pause();
    // Quitting from the menu has to undo the pause as well as end the round; a time scale left at
    // 0 would freeze whatever comes next.
    cooking->pause->Quit();
    EXPECT_FALSE(Shown("PausePanel"));
    EXPECT_FALSE(Shown("Round"));
    EXPECT_FLOAT_EQ(world->time().timeScale, 1);
    EXPECT_TRUE(cooking->orders.empty());
}

}  // namespace

// The counter's items come in from the mirror of their end with each order and leave to the
// right 0.2 s after it is served; leaving the round puts them out at once.
TEST_F(Hud, TheCounterSlidesInWithEachOrderAndOutAfterIt) {
    UnlockEverything();
    eng::Node& burger = *cooking->burguerContainer;
    // Read before anything has slid, as later checks measure against this resting place.
    const float home = burger.EnsureRect().anchoredPosition.x;
    const float end = cooking->burguerEndPos->EnsureRect().anchoredPosition.x;
    ASSERT_GT(end, 540 + home) << "the end is off the screen's right";
    cooking->SetPositionIn(0);
    // The argument is the progress of the slide: 0 is the start, at the mirrored end. On the way
    // out 0.5 is halfway, so a home of 0 and an end of 900 would give 450.
    EXPECT_FLOAT_EQ(burger.EnsureRect().anchoredPosition.x, -end);
    cooking->SetPositionOut(0.5f);
    EXPECT_FLOAT_EQ(burger.EnsureRect().anchoredPosition.x, (home + end) / 2);

    // Steps at 60 frames a second. Adding 0.5 before the cut to int rounds to the nearest frame,
    // so 0.35 s gives 21 frames even if the float product falls just under 21.
    auto frames = [&](float seconds) {
        for (int i = 0; i < int(seconds * 60 + 0.5f); ++i) world->Frame(1 / 60.f);
    };
    cooking->StartGame();
    frames(0.3f);
    const float midway = burger.EnsureRect().anchoredPosition.x;
    EXPECT_LT(midway, home);
    EXPECT_GT(midway, -end);
    // 0.65 s after the start the slide in is over, and the burger must be exactly at home, not
    // just near it.
    frames(0.35f);
    EXPECT_FLOAT_EQ(burger.EnsureRect().anchoredPosition.x, home);

    ServeAll();
    frames(0.15f);
    EXPECT_FLOAT_EQ(burger.EnsureRect().anchoredPosition.x, home) << "waits 0.2 s";
    frames(0.7f);
    EXPECT_FLOAT_EQ(burger.EnsureRect().anchoredPosition.x, end);

    cooking->Leave();
    EXPECT_FLOAT_EQ(burger.EnsureRect().anchoredPosition.x, end);
}

// The order display draws the played restaurant's art, the same as its buttons: on the
// first round after a cold start (outside restaurant 0) and after every switch.
TEST_F(Hud, TheOrderDisplayShowsThePlayedRestaurantsArt) {
    // Starts at 7 for the cold start, visits all ten restaurants in mixed order and comes back to
    // 2, so art kept from an earlier restaurant would show up as a mismatch.
    for (int32_t r : {7, 0, 2, 9, 1, 8, 3, 6, 4, 5, 2}) {
        SCOPED_TRACE("restaurant " + std::to_string(r));
        GeneralStats::actualScenario->SetValue(r, false);
        for (size_t i = 0; i < 3; ++i)
            (*GeneralStats::unlockedZoneIngredients[static_cast<size_t>(r)])[i].SetValue(1, false);
        cooking->StartGame();
        // No time passes in this frame, so the new order stands as drawn, while the old pictures
        // leave the child list that is counted below.
        world->Frame(0);  // the last round's pictures go
        const std::string kitchen = "kitchen/" + std::to_string(r) + "/";
        const Cooking::Order& o = *cooking->actualOrder;
        const eng::Node& burger = Find("Round/OrderInterface/Paper/OrderTable/Burger");
        ASSERT_EQ(burger.ChildCount(), o.burguerSequence.size());
        for (size_t i = 0; i < burger.ChildCount(); ++i) {
            const std::string art = kitchen + "ingredient_" + std::to_string(o.burguerSequence[i]);
            // Checked first because a missing sprite gives null, and an image without a sprite
            // would then compare equal to it. For restaurant 7 and the bottom bun the name is
            // "kitchen/7/ingredient_0".
            ASSERT_NE(atlas->Find(art), nullptr) << art;
            EXPECT_EQ(burger.Child(i)->Get<eng::Image>()->sprite, atlas->Find(art)) << art;
        }
        const eng::Node& icon = *Find("Round/Buttons/Ingredient0/Holder").Child(0);
        EXPECT_EQ(icon.Get<eng::Image>()->sprite, atlas->Find(kitchen + "icon_0"));
        if (o.extraAdded != -1) {
            EXPECT_EQ(Find("Round/OrderInterface/Paper/OrderTable/Extra").Child(0)->Get<eng::Image>()->sprite,
                      atlas->Find(kitchen + "extra_" + std::to_string(o.extraAdded)));
        }
        cooking->Leave();
    }
}

// Coins in flight are sprites above every UI canvas: while the pause panel covers the round
// they are hidden, and they fly on when the round resumes.
TEST_F(Hud, ThePausePanelHidesTheCoinsInFlight) {
    world->CreateNode("CoinsPool").Add<CoinsPool>();
    cooking->StartGame();
    ASSERT_NE(cooking->ingameCoinsController, nullptr);
    cooking->ingameCoinsController->PrizeFlight(0, 30);
    world->Frame(0.05f);
    // A copy of the list, so the same coins are checked before and after the pause even if the
    // controller changes its own list.
    const std::vector<Coin*> flights = cooking->ingameCoinsController->coinsAnim;
    ASSERT_FALSE(flights.empty());
    cooking->Pause();
    world->Frame(0.05f);
    for (Coin* coin : flights) EXPECT_FALSE(coin->instance->ActiveInHierarchy());
    // No frame runs between Back and the check, so the coins must be visible again as soon as the
    // panel closes.
    cooking->pause->Back();
    for (Coin* coin : flights) EXPECT_TRUE(coin->instance->ActiveInHierarchy());
}

// The recipes page lists each unlocked shake recipe once, with one glyph per colour.
TEST_F(Hud, TheRecipesPageListsTheUnlockedShakesWithTheirGlyphs) {
    // The flags do not share the recipes' numbering: flag 0 opens recipe 14, flag 2 recipe 4 and
    // flag 5 recipe 7. Recipes 0, 1 and 2 are listed without any flag.
    SetShakes({1, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0});  // milk, recipes 4 and 7
    cooking->StartGame();
    cooking->Pause();
    cooking->pause->ShakeButton();
    world->Frame(0.01f);
    const eng::Node& list = Find("PausePanel/Recipes/List");
    const std::vector<int32_t> expected{0, 1, 2, 4, 7, 14};
    ASSERT_EQ(list.ChildCount(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const eng::Node& cell = *list.Child(i);
        EXPECT_EQ(cell.name(), "Recipe" + std::to_string(expected[i]));
        const auto& colours = Cooking::milestonesShake[static_cast<size_t>(expected[i])];
        // Child 0 is the glass and the glyphs follow in the recipe's colour order, hence k + 1
        // below; a recipe of two colours has three children.
        ASSERT_EQ(cell.ChildCount(), colours.size() + 1) << "the glass and a glyph per colour";
        for (size_t k = 0; k < colours.size(); ++k)
            EXPECT_EQ(cell.Child(k + 1)->Get<eng::Image>()->sprite,
                      atlas->Find("round/color_" + std::to_string(colours[k])));
    }
    // Opening the page again shows the same list, not a second copy.
    cooking->pause->Back();
    cooking->pause->ShakeButton();
    world->Frame(0.01f);
    EXPECT_EQ(list.ChildCount(), expected.size());
}

// When the time is up the kitchen hangs its "CLOSED" sign until the next round opens.
TEST_F(Hud, TheClosedSignHangsWhileTheRestaurantIsClosed) {
    UnlockEverything();
    cooking->StartGame();
    EXPECT_FALSE(Shown("Round/ClosedSign"));
    // Ends the round without playing its 60 seconds; the next frame sees the time at zero and
    // closes the restaurant.
    cooking->gameTime = 0;
    world->Frame(0.01f);
    ASSERT_TRUE(cooking->closed);
    EXPECT_TRUE(Shown("Round/ClosedSign"));
    EXPECT_EQ(Find("Round/ClosedSign/Label").Get<eng::Text>()->text, "CLOSED");
    cooking->Leave();
    cooking->StartGame();
    EXPECT_FALSE(Shown("Round/ClosedSign"));
}

TEST_F(Hud, ATallCounterBurgerShrinksToStayBelowTheOrderPaper) {
    UnlockEverything();
    cooking->StartGame();
    // Eleven layers, more than the eight a drawn burger has at most, with no item directly on
    // itself. The live order is overwritten with them so that each click is the step it expects.
    const std::vector<int32_t> tallest{0, 7, 3, 4, 5, 6, 7, 8, 2, 7, 1};
    cooking->actualOrder->burguerSequence = tallest;
    eng::Node& container = Find("Round/BurgerContainer");
    // The order display on its marker at 16:9, as the main screen keeps it.
    eng::Node& display = Find("Round/OrderInterface");
    display.SetPosition(Find("Round/OrderPlace").Position());
    const float scale = GameControl::OrderInterfaceScale({1080, 1920}, 5);
    display.localScale = {scale, scale, 1};
    // The paper's bottom and the top of the counter burger, as drawn on the canvas.
    const float tableBottom = Find("Round/OrderInterface/Paper/OrderTable").RectInCanvas().y;
    auto burgerTop = [&] { return cooking->spawnedIngredientsIngame.back()->RectInCanvas().yMax(); };
    for (size_t i = 0; i < tallest.size(); ++i) {
        ButtonAt("Ingredient" + std::to_string(tallest[i])).Click();
        ASSERT_EQ(cooking->spawnedIngredientsIngame.size(), i + 1);
        EXPECT_LT(burgerTop(), tableBottom) << "after " << i + 1 << " layers";
        // The first three layers must leave the scale at exactly 1, so shrinking starts when
        // height calls for it and not with the first click.
        if (i < 3) {
            EXPECT_EQ(container.localScale.y, 1.f) << "a small burger keeps its size";
        }
    }
    EXPECT_LT(container.localScale.y, 1.f);
    EXPECT_EQ(container.localScale.x, container.localScale.y) << "shrunk, not squashed";
    cooking->StartGame();
    EXPECT_EQ(container.localScale.y, 1.f) << "the next burger starts at full size";
}
