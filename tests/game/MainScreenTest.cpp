// The main screen's lower half on the real game: the strip of panels and its menu buttons,
// swipes handed over from a list, the badges, the veils, the level bar, the chefs panel and
// the upgrades panel. Input goes through the event system as a finger's would.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../support/HeadlessHost.h"
#include "../support/TestListener.h"
#include "app/GameHost.h"
#include "audio/TazzoAudio.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Placement.h"
#include "engine/ScrollView.h"
#include "engine/SecureStore.h"
#include "engine/SpriteAtlas.h"
#include "engine/SpriteRenderer.h"
#include "engine/StateReport.h"
#include "engine/World.h"
#include "game/ChefPopup.h"
#include "game/ChefsUI.h"
#include "game/Curtain.h"
#include "game/GameControl.h"
#include "game/MainMenuController.h"
#include "game/UpgradesPanelController.h"
#include "game/shared/ChefController.h"
#include "persistence/GeneralStats.h"
#include "quests/MissionPanel.h"
#include "quests/QuestController.h"
#include "skins/SkinsController.h"
#include "skins/SpecialEventController.h"

namespace {

// Root path of the strip of panels; the gesture tests append "/Content/<panel>" to it to find the
// node a finger starts on.
constexpr const char* kStrip = "/Canvas/SafeArea/MainHUD/Bottom/Strip";
// A strip's resting x is minus the panel index times this width: panel 2 rests at -2160 and panel
// -1 at 1080.
constexpr float kPanelWidth = 1080;  // canvas units at 9:16

// Starts a whole game per test and drives it frame by frame. Tests change stored values or send
// touches, run frames, then read the outcome from the state report or the game's statics. Those
// statics belong to the running game, so the test bodies may use them without null checks once
// SetUp has passed.
struct MainScreen : ::testing::Test {
    // The process id keeps test processes that run side by side out of each other's data. Tests
    // within one process share the path, so TearDown has to empty it before the next one starts.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tuppino_main_" + std::to_string(::getpid()));
    std::unique_ptr<GameHost> host;

    void SetUp() override {
        std::filesystem::create_directories(dir);
        host = HeadlessHost("3", "540x960", (dir / "data").string());
        std::string error;
        // A fatal failure here ends SetUp and makes the framework skip the test body, while
        // TearDown still runs.
        ASSERT_TRUE(host->Start(error)) << error;
        // A returning player with coins to spend, on the main screen once the curtain is gone.
        ASSERT_TRUE(RunUntil([] { return GameControl::instance && GeneralStats::ordersCompleted; }));
        // The wait above ends once both pointers are set, so this write cannot go through a null
        // pointer.
        GeneralStats::ordersCompleted->SetValue(3, false);
        // Both halves are needed: a null instance alone would also hold if no curtain had been
        // created yet.
        ASSERT_TRUE(RunUntil([] { return !Curtain::instance && Curtain::finished; }));
        ASSERT_EQ(Game().status, GameStatus::main);
        SpecialEventController::instance->Close();  // the day's event popup, dismissed
        Seconds(0.5f);
    }
    void TearDown() override {
        // The host goes first, so anything it still writes while shutting down is removed together
        // with the directory.
        host.reset();
        std::filesystem::remove_all(dir);
    }
    static GameControl& Game() { return *GameControl::instance; }
    void Frame() { host->Frame(GameHost::kFixedStep); }
    // Adding 0.5 rounds to the nearest whole frame. At 60 frames a second, 0.3 s divided by the
    // step could come out just under 18, and plain truncation would then run 17 frames.
    void Seconds(float s) {
        for (int i = 0; i < int(s / GameHost::kFixedStep + 0.5f); ++i) Frame();
    }
    // Tests the condition before each frame, so one that already holds costs no frame, and once
    // more after the last. The limit counts simulated seconds, not wall time; running out returns
    // false, which callers turn into a failure.
    bool RunUntil(const std::function<bool()>& done, float seconds = 15) {
        for (int f = 0; f < int(seconds / GameHost::kFixedStep); ++f) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    eng::Node& At(const std::string& path) {
        eng::Node* n = host->world().Find(path);
        EXPECT_NE(n, nullptr) << path;
        return *n;
    }
    // Gives the middle of the node's screen rectangle in pixels as it is at this moment. A node
    // that is still sliding yields a point it will soon have left, so tests let a panel settle
    // before dragging on it.
    eng::Vec2 Centre(const std::string& path) {
        auto r = eng::ScreenRectOfNode(At(path));
        return {r->x + r->w / 2, r->y + r->h / 2};
    }
    // Only queues the event. Callers run a frame after each touch, so that press, moves and
    // release fall in separate frames as they would with a real finger.
    void Touch(eng::InputEvent::Type t, eng::Vec2 p) { host->world().PushInput({t, 0, p, ""}); }
    // Walks the tree depth first, a parent before its children, and keeps only buttons that report
    // themselves interactable. A button in any other state is not found, and Press then reports a
    // failure.
    static void Collect(eng::Node& n, std::vector<eng::Button*>& out) {
        for (auto& c : n.components())
            if (auto* b = dynamic_cast<eng::Button*>(c.get()); b && b->IsInteractable()) out.push_back(b);
        for (size_t i = 0; i < n.ChildCount(); ++i) Collect(*n.Child(i), out);
    }
    // A finger on the button bound to `handler` (and `arg`), as a player presses it.
    void Press(const std::string& handler, const std::string& arg = "") {
        // Searches the roots of every loaded scene, because a button may live in a scene other
        // than the main one.
        std::vector<eng::Button*> buttons;
        for (auto& s : host->world().scenes())
            for (auto& r : s->roots()) Collect(*r, buttons);
        // The first button matching both handler and argument is pressed. An empty argument
        // matches only a button whose own argument is empty.
        for (eng::Button* b : buttons)
            if (b->handler == handler && b->argument == arg) {
                // The point is taken once, before any frame runs, so press and release land on the
                // same pixel and cannot be read as a drag.
                eng::Vec2 p = Centre(b->GetNode().Path());
                Touch(eng::InputEvent::Type::PointerDown, p);
                Frame();
                Touch(eng::InputEvent::Type::PointerUp, p);
                Frame();
                return;
            }
        // This failure is not fatal: the test carries on, so later expectations may fail as a
        // consequence of the missing button.
        ADD_FAILURE() << "no button shown for " << handler << " " << arg;
    }
    // Moves a finger from the centre of `path` by (dx, dy) screen pixels over `frames` frames.
    void Drag(const std::string& path, float dx, float dy, int frames) {
        eng::Vec2 p = Centre(path);
        Touch(eng::InputEvent::Type::PointerDown, p);
        Frame();
        // Counting from 1 puts the last move exactly on the release point, so the release itself
        // adds no movement. With dx 160 over 12 frames the finger moves about 13.3 pixels per
        // frame; fewer frames for the same distance make a faster flick.
        for (int i = 1; i <= frames; ++i) {
            Touch(eng::InputEvent::Type::PointerMove, {p.x + dx * i / frames, p.y + dy * i / frames});
            Frame();
        }
        Touch(eng::InputEvent::Type::PointerUp, {p.x + dx, p.y + dy});
        Frame();
    }
    // Collects a fresh report on each call and returns one section by value. A json kept in a
    // variable is a snapshot and must be read again after the game changes.
    nlohmann::json State(const std::string& section) { return eng::StateReport::Collect()[section]; }
};

}  // namespace

TEST_F(MainScreen, EachMenuButtonBringsItsPanelToTheFrontWithATween) {
    // The order makes each press travel at least two panels (-2, 1, -1, 2, 0), so the strip has a
    // visible distance to cover each time.
    const std::pair<const char*, int> buttons[] = {{"GameControl.Skins", -2},
                                                   {"GameControl.Upgrades", 1},
                                                   {"GameControl.Chefs", -1},
                                                   {"GameControl.Achievements", 2},
                                                   {"GameControl.Quests", 0}};
    for (auto [handler, panel] : buttons) {
        float before = State("mainScreen")["stripX"];
        Press(handler);
        // Press has just run the frame that handled the release, so this reads the strip near the
        // start of its tween. The active panel is expected to have changed already, ahead of the
        // strip's arrival.
        float midway = State("mainScreen")["stripX"];
        EXPECT_EQ(GameControl::activePanel, panel) << handler;
        EXPECT_NE(midway, -panel * kPanelWidth) << handler << ": the strip moves, it does not jump";
        EXPECT_NE(midway, before) << handler;
        Seconds(0.3f);
        EXPECT_FLOAT_EQ(State("mainScreen")["stripX"].get<float>(), -panel * kPanelWidth) << handler;
    }
}

TEST_F(MainScreen, OnTheAchievementsListAHorizontalGestureMovesTheStripAndAVerticalOneDoesNot) {
    Press("GameControl.Achievements");
    Seconds(0.3f);
    const std::string list = std::string(kStrip) + "/Content/AchievementsPanel/List";
    Drag(list, 0, -160, 12);
    Seconds(0.4f);
    EXPECT_EQ(GameControl::activePanel, 2) << "a vertical gesture stays with the list";
    EXPECT_FLOAT_EQ(State("mainScreen")["stripX"].get<float>(), -2 * kPanelWidth);
    EXPECT_GT(GameControl::instance->achievementsScrollRect->Position(), 0) << "and scrolls it, between cards too";
    // The 8 pixels of vertical drift stand for an unsteady finger: the gesture is still mainly
    // horizontal, so it must go to the strip although it began on the list.
    Drag(list, 160, 8, 12);  // a quick flick to the right: one panel back
    Seconds(0.4f);
    EXPECT_EQ(GameControl::activePanel, 1);
    EXPECT_FLOAT_EQ(State("mainScreen")["stripX"].get<float>(), -kPanelWidth);
    // A panel is 1080 canvas units wide, which is the window's 540 pixels, so halfway is 270.
    // These 120 pixels fall short of it and the 400 of the drag below pass it; both take 60
    // frames, so distance decides and not speed.
    Drag(std::string(kStrip) + "/Content/UpgradesPanel", 120, 0, 60);  // slow and short: it settles back
    Seconds(0.4f);
    EXPECT_EQ(GameControl::activePanel, 1);
    Drag(std::string(kStrip) + "/Content/UpgradesPanel", 400, 0, 60);  // slow past halfway: the next one
    Seconds(0.4f);
    EXPECT_EQ(GameControl::activePanel, 0);
}

TEST_F(MainScreen, BadgesRiseForWhatWaitsAndStayDownWhileTheirPanelIsInFront) {
    // The badge index is the panel index plus 2: skins 0, chefs 1, quests 2, upgrades 3,
    // achievements 4.
    auto badges = [&] { return State("mainScreen")["badges"].get<std::vector<bool>>(); };
    Press("GameControl.Chefs");
    // Starting with no badge raised ties the ones seen later to the values set below.
    ASSERT_EQ(badges(), (std::vector<bool>{false, false, false, false, false}));

    (*GeneralStats::newSkinsUnlocked)[5].SetValue(true, false);
    GeneralStats::chefs[2].state->SetValue(2, false);
    QuestController::Achievement& a = QuestController::achievements.at(0);
    // Reaching the first of the achievement's quantities is enough to leave a reward waiting.
    a.progression->SetValue(a.qty[0], false);
    // Values written straight into the stats do not redraw the badges here, so the test asks for
    // it. Pressing a menu button needs no such call, as the next check shows.
    Game().RefreshNotified();
    EXPECT_EQ(badges(), (std::vector<bool>{true, false, false, false, true}))
        << "the chefs panel is in front";
    // Bringing skins to the front lowers its own badge, and the chefs badge held back until now
    // rises.
    Press("GameControl.Skins");
    EXPECT_EQ(badges(), (std::vector<bool>{false, true, false, false, true}));

    // Quests: all three claimed and the chest not, or one complete and unclaimed.
    auto& quests = QuestController::instance->activeQuests;
    for (auto& q : quests) {
        q.index->SetValue(0, false);
        q.claimed->SetValue(true, false);
    }
    GeneralStats::chestClaimed->SetValue(false, false);
    Game().RefreshNotified();
    EXPECT_TRUE(badges()[2]);
    GeneralStats::chestClaimed->SetValue(true, false);
    Game().RefreshNotified();
    EXPECT_FALSE(badges()[2]);
    // The chest stays claimed, so the badge can now come only from this quest, complete but
    // unclaimed.
    quests[1].claimed->SetValue(false, false);
    quests[1].progress->SetValue(quests[1].qty, false);
    Game().RefreshNotified();
    EXPECT_TRUE(badges()[2]);

    // Upgrades: raised while coins cover a price, silenced by opening the panel until new
    // coins newly cover a price.
    GeneralStats::coins->SetValue(600, false);
    // 600 coins cover the 500 that the first level of extra time costs.
    Game().RefreshNotified();
    EXPECT_TRUE(badges()[3]);
    Press("GameControl.Upgrades");
    EXPECT_FALSE(badges()[3]);
    Press("GameControl.Quests");
    EXPECT_FALSE(badges()[3]) << "left, the upgrades badge stays down";
    GeneralStats::AddCoins(100);  // covers nothing new
    Game().RefreshNotified();
    EXPECT_FALSE(badges()[3]);
    GeneralStats::AddCoins(400);  // 1100: the tips' first level is newly covered
    Game().RefreshNotified();
    EXPECT_TRUE(badges()[3]);

    // The store's badge is not one of the five panel badges; it has its own field and follows this
    // flag both up and down.
    GeneralStats::packBAvailable->SetValue(true, false);
    Game().RefreshNotified();
    EXPECT_TRUE(State("mainScreen")["storeBadge"].get<bool>());
    GeneralStats::packBAvailable->SetValue(false, false);
    Game().RefreshNotified();
    EXPECT_FALSE(State("mainScreen")["storeBadge"].get<bool>());
}

TEST_F(MainScreen, VeilsDropWithABounceOnALockedRestaurantAndSlideAwayWhenItOpens) {
    auto veilY = [&] { return State("mainScreen")["veilY"].get<float>(); };
    // The resting place is read from the game instead of written down, and serves again below as
    // the exact spot the veil must return to. At y 0 the veil covers the panels.
    const float hidden = veilY();
    ASSERT_LT(hidden, -100) << "an open restaurant's panels are uncovered";
    Press("GameControl.NextScenario");
    EXPECT_TRUE(GameControl::panelVeilActive);
    std::vector<float> drop;
    // Each sample is taken before its frame runs, so the first shows the veil right after the
    // press and the fiftieth shows it 49 frames later.
    for (int f = 0; f < 50; ++f, Frame()) drop.push_back(veilY());
    EXPECT_FLOAT_EQ(drop.back(), 0);
    bool bounced = false;
    // The veil's y grows from its hidden value towards 0, so a bounce shows as a sample lower than
    // the one before. The margin of 0.5 keeps tiny float differences from counting as one.
    for (size_t i = 1; i < drop.size(); ++i) bounced = bounced || drop[i] < drop[i - 1] - 0.5f;
    EXPECT_TRUE(bounced) << "it lands with a bounce";
    EXPECT_FALSE(State("mainScreen")["levelBarShown"].get<bool>()) << "a locked restaurant has no level";

    GeneralStats::hardCoins->SetValue(GeneralStats::scenarioPrices[1], false);
    Press("GameControl.PlayButton");  // unlocks
    EXPECT_FALSE(GameControl::panelVeilActive);
    // The first share after the unlock gives one gem, once a day.
    const int32_t gems = GeneralStats::hardCoins->content();
    Game().ShareCallback();
    Game().ShareCallback();
    EXPECT_EQ(GeneralStats::hardCoins->content(), gems + 1);
    EXPECT_TRUE(GeneralStats::dailyShareGemClaimed->content());
    std::vector<float> away;
    for (int f = 0; f < 35; ++f, Frame()) away.push_back(veilY());
    EXPECT_FLOAT_EQ(away.back(), hidden);
    // Equal neighbours are allowed because the veil may stand still at either end of the slide;
    // only a step back up would be a bounce.
    for (size_t i = 1; i < away.size(); ++i)
        EXPECT_LE(away[i], away[i - 1]) << "it slides away without a bounce";
    EXPECT_TRUE(State("mainScreen")["levelBarShown"].get<bool>());
}

TEST_F(MainScreen, TheLevelBarFadesInAndPastTheTableKeepsTheLastExperienceEntry) {
    EXPECT_FLOAT_EQ(State("mainScreen")["levelBarAlpha"].get<float>(), 1)
        << "shown after 0.5 s and a 0.14 s fade";
    // Levels are stored from zero and shown plus one. With N entries in the table, the last level
    // shows as N and last + 3 as N + 3, while the fill for both is 50 divided by the final entry,
    // since there is no entry to read beyond it.
    const int32_t last = int32_t(GeneralStats::lvlXP.size()) - 1;
    for (int32_t level : {last, last + 3}) {
        (*GeneralStats::zonesLevel)[0].SetValue(level, false);
        (*GeneralStats::zonesActualXP)[0].SetValue(50, false);
        Game().RefreshLvl();
        EXPECT_EQ(State("mainScreen")["level"], std::to_string(level + 1));
        EXPECT_FLOAT_EQ(State("mainScreen")["levelFill"].get<float>(), 50.f / GeneralStats::lvlXP.back());
    }
    // The two records get different values, so finding 4321 in the text proves that the total is
    // the one shown.
    GeneralStats::totalRecord->SetValue(4321, false);
    GeneralStats::record->SetValue(7, false);
    Game().RefreshRecord();
    EXPECT_NE(State("mainScreen")["record"].get<std::string>().find("4321"), std::string::npos);
}

TEST_F(MainScreen, ChefSlotsShowTheirLooksAndAChosenChefGoesToWork) {
    // Full progress is what opens a chef: slot 1 becomes "normal" while slot 2, still at 0 of 600,
    // stays "locked".
    GeneralStats::chefs[1].progress->SetValue(GeneralStats::chefs[1].MaxProgress(), false);
    GeneralStats::chefs[1].SetNew(true);
    Press("GameControl.Chefs");
    Seconds(0.3f);
    // Progress and the new mark were set behind the panel's back, so the slots must be refreshed
    // before they are read.
    ChefsUI::instance->RefreshAll(0);
    nlohmann::json slots = State("chefsPanel")["slots"];
    ASSERT_EQ(slots.size(), 4u);
    EXPECT_EQ(slots[0]["look"], "selected");
    EXPECT_EQ(slots[1]["look"], "normal");
    EXPECT_TRUE(slots[1]["newBadge"].get<bool>());
    EXPECT_EQ(slots[2]["look"], "locked");
    EXPECT_FALSE(slots[2]["newBadge"].get<bool>());
    EXPECT_EQ(slots[2]["progress"], "0/600");

    Press("ChefsUI.Click", "1");
    Seconds(0.1f);
    slots = State("chefsPanel")["slots"];
    EXPECT_EQ(slots[0]["look"], "normal");
    EXPECT_EQ(slots[1]["look"], "selected");
    EXPECT_FALSE(slots[1]["newBadge"].get<bool>());
    EXPECT_EQ((*GeneralStats::chefsEquipped)[0].content(), 1);
    // The default of -1 is no chef's index, so a key that was never written cannot pass for a
    // stored choice.
    EXPECT_EQ(host->world().services().store->GetInt("chefsEquipped_0", -1), 1) << "stored at once";
    ASSERT_NE(Game().chef, nullptr);
    EXPECT_EQ(Game().chef->figure, 1) << "the kitchen shows the new chef";
    EXPECT_FALSE(State("chefsPanel")["popupShown"].get<bool>());

    Press("ChefsUI.Click", "3");
    EXPECT_TRUE(State("chefsPanel")["popupShown"].get<bool>()) << "a locked chef shows its popup";
    EXPECT_EQ((*GeneralStats::chefsEquipped)[0].content(), 1);
    Press("ChefPopup.Close");
    EXPECT_FALSE(State("chefsPanel")["popupShown"].get<bool>());
}

// The skin is the restaurant's: it goes with whichever chef works there, in the panel as on
// the carousel, and the figure stays inside its slot.
TEST_F(MainScreen, TheWorkingChefWearsItsRestaurantsSkinInTheChefsAndQuestsPanels) {
    const SkinsController& skins = *SkinsController::instance;
    // Looks for any skin with a body sprite instead of naming one, so the test survives changes to
    // the skin list. An entry may have an empty sprite name, and such a skin would show nothing on
    // the body.
    auto withBody = std::find_if(skins.skinsBodiesDictionary.begin(), skins.skinsBodiesDictionary.end(),
                                 [](const auto& e) { return !e.second.empty(); });
    ASSERT_NE(withBody, skins.skinsBodiesDictionary.end());
    const int32_t skin = withBody->first;
    (*GeneralStats::skinsUnlocked)[size_t(skin)].SetValue(true, false);
    (*GeneralStats::skinsEquipped)[0].SetValue(skin, false);
    // Chef 1 has to be open, or the click further down would not put it to work.
    GeneralStats::chefs[1].progress->SetValue(GeneralStats::chefs[1].MaxProgress(), false);
    Press("GameControl.Chefs");
    Seconds(0.3f);
    ChefsUI::instance->RefreshAll(0);
    auto body = [](size_t slot) { return ChefsUI::instances[slot]->chef->skinBody; };
    const eng::Sprite* worn = ChefsUI::instance->chef->atlas->Find(withBody->second);
    // Without this check a sprite missing from the atlas would make worn null, and a chef wearing
    // nothing would pass as dressed.
    ASSERT_NE(worn, nullptr);
    EXPECT_EQ(body(0)->sprite, worn) << "the working chef wears the skin";
    EXPECT_EQ(body(1)->sprite, nullptr);
    const auto slot = eng::ScreenRectOfNode(At(ChefsUI::instances[0]->GetNode().Path()));
    const auto layer = eng::ScreenRectOfNode(body(0)->GetNode());
    ASSERT_TRUE(slot && layer);
    // Both rectangles have sides parallel to the screen, so two opposite corners inside the slot
    // mean the whole layer is inside.
    EXPECT_TRUE(slot->Contains({layer->x, layer->y}) && slot->Contains({layer->xMax(), layer->yMax()}))
        << "the skin is drawn on the figure in its slot";

    Press("ChefsUI.Click", "1");
    Seconds(0.1f);
    EXPECT_EQ(body(0)->sprite, nullptr);
    EXPECT_EQ(body(1)->sprite, worn) << "the skin goes to work with the chosen chef";

    // A quest about the restaurant shows its working chef in the same skin; another
    // restaurant's chef wears none.
    MissionPanel& card = *QuestController::instance->missionPanels.at(0);
    auto cardBody = [&card] { return card.chef->Get<ChefController>()->skinBody->sprite; };
    card.PrepareForRestaurant(0);
    EXPECT_EQ(cardBody(), worn);
    // A skin was equipped for restaurant 0 alone, so preparing the same card for restaurant 1 must
    // also take off the sprite left from the call before.
    card.PrepareForRestaurant(1);
    EXPECT_EQ(cardBody(), nullptr);
}

// The carousel's chefs show between the mask lines: the top of the safe area and the top of
// the panels. The clip follows the lines when they move.
TEST_F(MainScreen, TheCarouselIsClippedBetweenTheMaskLinesAndTheClipFollowsThem) {
    const eng::SpriteClip& clip = *Game().harcodeMaskMaterial;
    // Compares addresses: the clip the game moves must be the very component on the chefs'
    // container, not a second one with equal values.
    ASSERT_EQ(&clip, MainMenuController::instance->chefsContainer->Get<eng::SpriteClip>());
    const eng::Camera& cam = *eng::Camera::Main();
    // Screen y counts downwards from 0 at the top, while world y grows upwards. The clip's higher
    // world line therefore gives the smaller pixel value.
    auto screenY = [&](float worldY) { return cam.WorldToScreen({0, worldY}).y; };
    const float panelsTop = eng::ScreenRectOfNode(At("/Canvas/SafeArea/MainHUD/Bottom"))->y;
    EXPECT_NEAR(screenY(clip.bottom), panelsTop, 1);
    EXPECT_NEAR(screenY(clip.top), 0, 1);
    eng::RectTransform& safe = *At("/Canvas/SafeArea").rect();  // as fitted to a notch and a home bar
    // Anchors are fractions of the height counted from the bottom. A 60 pixel notch on a 960 pixel
    // screen gives 1 - 0.0625 = 0.9375, and the 40 pixel bar about 0.0417.
    safe.anchorMax.y = 1 - 60.f / 960;
    safe.anchorMin.y = 40.f / 960;
    Seconds(0.1f);
    EXPECT_NEAR(screenY(clip.top), 60, 1) << "below the notch";
    EXPECT_NEAR(screenY(clip.bottom), eng::ScreenRectOfNode(At("/Canvas/SafeArea/MainHUD/Bottom"))->y, 1);
    EXPECT_EQ(Game().lastToplineY, clip.top);
}

// The round's order display stands on its marker at the size its art is drawn for (made for a
// camera of size 4.1: one paper pixel per canvas pixel at 16:9), and follows the marker.
TEST_F(MainScreen, TheOrderDisplayStandsOnItsMarkerAtItsDrawnSize) {
    const std::string round = "/Canvas/IngameHUD/Cooking/Round/";
    Press("GameControl.PlayButton");
    Seconds(1);
    ASSERT_EQ(Game().status, GameStatus::playing);
    auto centre = [&](const std::string& path) {
        const auto r = eng::ScreenRectOfNode(At(round + path));
        return eng::Vec2{r->x + r->w / 2, r->y + r->h / 2};
    };
    const auto paper = eng::ScreenRectOfNode(At(round + "OrderInterface/Paper/OrderTable"));
    EXPECT_NEAR(paper->w, 200, 1) << "400 canvas units at half a pixel each";
    EXPECT_NEAR(centre("OrderInterface").x, centre("OrderPlace").x, 0.5f);
    EXPECT_NEAR(centre("OrderInterface").y, centre("OrderPlace").y, 0.5f);
    // 40 canvas units are 20 pixels here, far beyond the half pixel of tolerance, so a display
    // left behind would be noticed.
    At(round + "OrderPlace").rect()->anchoredPosition.x += 40;
    Frame();
    EXPECT_NEAR(centre("OrderInterface").x, centre("OrderPlace").x, 0.5f) << "it follows its marker";
}

TEST_F(MainScreen, UpgradesSellForExactlyTheirPriceAndTheLastLevelSellsNothing) {
    Press("GameControl.Upgrades");
    Seconds(0.3f);
    // The first level of extra time costs 500, so this is one coin short and the purchase must
    // change neither level nor balance.
    GeneralStats::coins->SetValue(499, false);
    Press("UpgradesPanelController.Button", "0");
    EXPECT_EQ(GeneralStats::timeUpgradeLvl->content(), 0) << "one short: the store, nothing spent";
    EXPECT_EQ(GeneralStats::coins->content(), 499);
    ASSERT_TRUE(State("store")["shown"]);
    Press("StoreController.Close");
    GeneralStats::coins->SetValue(500, false);
    Press("UpgradesPanelController.Button", "0");
    EXPECT_EQ(GeneralStats::timeUpgradeLvl->content(), 1);
    EXPECT_EQ(GeneralStats::coins->content(), 0);
    nlohmann::json row = State("upgrades")[0];
    EXPECT_EQ(row["current"], "Extra time: 2s");
    EXPECT_EQ(row["next"], "4s");
    EXPECT_EQ(row["price"], "1000");
    EXPECT_TRUE(row["priceRed"].get<bool>());

    // One step below the last tips level, with exactly its price of 75000 in hand, so a single
    // purchase reaches level 15 and leaves nothing.
    GeneralStats::tipsUpgradeLvl->SetValue(14, false);
    GeneralStats::coins->SetValue(75000, false);
    UpgradesPanelController::instance->Refresh();
    EXPECT_EQ(State("upgrades")[1]["current"], "Bigger tips: 90%");
    Press("UpgradesPanelController.Button", "1");
    // The earlier row was a copy of the first upgrade's state, so the tips row has to be fetched
    // anew after the purchase.
    row = State("upgrades")[1];
    EXPECT_EQ(row["level"], 15);
    EXPECT_EQ(GeneralStats::coins->content(), 0);
    EXPECT_TRUE(row["completed"].get<bool>());
    EXPECT_FALSE(row["buyShown"].get<bool>());
    EXPECT_EQ(row["final"], "Bigger tips: 100%");
    EXPECT_FLOAT_EQ(row["fill"].get<float>(), 1);
    // With plenty of coins, a refusal below cannot be put down to a lack of money. The handler is
    // called directly because Press finds no button once the row is complete.
    GeneralStats::coins->SetValue(999999, false);
    UpgradesPanelController::instance->Button(1);  // the hidden button's handler, called anyway
    UpgradesPanelController::instance->Button(7);  // and one that names no upgrade
    EXPECT_EQ(GeneralStats::tipsUpgradeLvl->content(), 15);
    EXPECT_EQ(GeneralStats::coins->content(), 999999);

    // Each upgrade has its own last level. If gems were measured against the 15 of tips, level 10
    // would fill about 0.67 of the bar instead of all of it.
    GeneralStats::gemsUpgradeLvl->SetValue(10, false);
    UpgradesPanelController::instance->Refresh();
    EXPECT_FLOAT_EQ(State("upgrades")[2]["fill"].get<float>(), 1) << "gems end at level 10";
    EXPECT_TRUE(State("upgrades")[2]["completed"].get<bool>());
}

// --- The restaurant carousel -------------------------------------------------------------

namespace {

constexpr const char* kCarousel = "/Canvas/SafeArea/MainHUD/CarouselArea";

// Adds carousel helpers to the same started game. The page number is unbounded and keeps counting,
// while the restaurant is that page wrapped into 0 to 9.
struct Carousel : MainScreen {
    static MainMenuController& Menu() { return *MainMenuController::instance; }
    static int32_t Restaurant() { return GeneralStats::actualScenario->content(); }
    // Screen pixels of one page of finger travel: the distance between the centre anchor and
    // the outer one, through the main camera.
    float PagePixels() {
        const eng::Camera& cam = *eng::Camera::Main();
        auto screen = [&](const char* anchor) { return cam.WorldToScreen(At(anchor).LocalToWorld({0, 0})).x; };
        // The absolute value makes the result a distance whichever of the two anchors lies further
        // left on screen.
        return std::abs(screen("/Kitchen/MainChefSpot/A0") - screen("/Kitchen/MainChefSpot/A2"));
    }
    // Lists the restaurants in the report's order, left to right; index 2 is the chef in front.
    std::vector<int32_t> Shown() {
        std::vector<int32_t> out;
        // The section is held in a variable because looping directly over a part of the temporary
        // that State returns would leave the loop reading destroyed data.
        const nlohmann::json carousel = State("carousel");
        for (auto& c : carousel["chefs"]) out.push_back(c["restaurant"]);
        return out;
    }
    void Settle() { Seconds(1); }
    // A finger on the point 0.75 world units above anchor `anchor` (where a chef's body is).
    void TapAbove(const std::string& anchor) {
        eng::Vec2 w = At(anchor).LocalToWorld({0, 0});
        eng::Vec2 p = eng::Camera::Main()->WorldToScreen({w.x, w.y + 0.75f});
        Touch(eng::InputEvent::Type::PointerDown, p);
        Frame();
        Touch(eng::InputEvent::Type::PointerUp, p);
        Frame();
    }
};

}  // namespace

TEST_F(Carousel, RestaurantsWrapBothWaysWhileThePageKeepsCounting) {
    Menu().GoToScreen(9);
    Settle();
    ASSERT_EQ(Restaurant(), 9);
    Drag(kCarousel, -80, 0, 4);  // a flick to the left: the next page
    Settle();
    EXPECT_EQ(Menu().selectedPage, 10);
    EXPECT_EQ(Restaurant(), 0);
    EXPECT_EQ(Shown(), (std::vector<int32_t>{8, 9, 0, 1, 2}));
    // Eleven flicks from page 10 end on page -1, which must show restaurant 9. A plain remainder
    // gives -1 there, so this covers wrapping below zero as well as past the end.
    for (int i = 0; i < 11; ++i) {
        Drag(kCarousel, 80, 0, 4);
        Settle();
    }
    EXPECT_EQ(Menu().selectedPage, -1);
    EXPECT_EQ(Restaurant(), 9);
    EXPECT_EQ(Shown(), (std::vector<int32_t>{7, 8, 9, 0, 1}));
    // On a whole negative page the chef in front stands on the centre anchor, full size, and
    // the rightmost one on the last anchor.
    const nlohmann::json chefs = State("carousel")["chefs"];
    const nlohmann::json& centre = chefs[2];
    EXPECT_FLOAT_EQ(chefs[4]["x"].get<float>(), At("/Kitchen/MainChefSpot/A4").localPosition.x);
    EXPECT_FLOAT_EQ(centre["x"].get<float>(), At("/Kitchen/MainChefSpot/A2").localPosition.x);
    EXPECT_FLOAT_EQ(centre["scale"].get<float>(), At("/Kitchen/MainChefSpot/A2").localScale.x);
    EXPECT_EQ(GameControl::instance->chef->figure, GeneralStats::GetChef(9));
}

TEST_F(Carousel, ASlowReleaseSettlesOnTheNearestPageAndOnlyAFlickPastFiftyPixelsMovesOne) {
    const float page = PagePixels();
    // With a page wider than 100 pixels, half of it is more than 50, so the 50 pixel flick below
    // cannot reach the next page by distance.
    ASSERT_GT(page, 100);
    struct Case {
        float dx;
        int frames;
        int32_t page;
    };
    const Case cases[] = {{-0.4f * page, 60, 0},  // a second long, less than half a page: back
                          {-0.6f * page, 60, 1},  // more than half a page: the next one
                          {0.6f * page, 60, 0},
                          {-50, 3, 0},  // a flick of 50 pixels is a drag
                          {-51, 3, 1},  // 51 moves a page
                          {51, 3, 0}};
    // The cases run in one game and each starts where the last one settled: the pages go 0, 0, 1,
    // 0, 0, 1, 0. Reordering them changes what each should expect.
    for (const Case& c : cases) {
        Drag(kCarousel, c.dx, 0, c.frames);
        Settle();
        EXPECT_EQ(Menu().selectedPage, c.page) << c.dx << " px over " << c.frames << " frames";
        EXPECT_FLOAT_EQ(Menu().pagePos, float(c.page));
        EXPECT_EQ(Restaurant(), c.page);
    }
}

TEST_F(Carousel, ATapOnANeighbourMovesOnePageWithTheButtonSoundAndEachPageCrossedTicksOnce) {
    TestListener& ear = MakeListener(host->world());
    std::vector<std::string> sounds;
    // Connected before the first tap, so that no sound is missed; the listener notes the names in
    // the order they are sent.
    TazzoAudio::sent.Connect(ear, [&](const std::string& s) { sounds.push_back(s); });
    auto count = [&](const char* name) { return std::count(sounds.begin(), sounds.end(), name); };

    TapAbove("/Kitchen/MainChefSpot/A3");
    Settle();
    EXPECT_EQ(Menu().selectedPage, 1);
    EXPECT_EQ(count("button"), 1);
    EXPECT_EQ(count("tick"), 1);
    TapAbove("/Kitchen/MainChefSpot/A1");
    Settle();
    EXPECT_EQ(Menu().selectedPage, 0);
    TapAbove("/Kitchen/MainChefSpot/A2");  // the chef in front: the carousel stays
    Settle();
    EXPECT_EQ(Menu().selectedPage, 0);
    // Three taps but two button sounds: the tap on the chef in front was silent.
    EXPECT_EQ(count("button"), 2);

    // The earlier pages already ticked, so the list is emptied to count this move alone.
    sounds.clear();
    Menu().GoToScreen(3);  // three pages crossed
    Settle();
    EXPECT_EQ(count("tick"), 3);
}

TEST_F(Carousel, PlayDuringTheSwipeTweenDoesNothingForAReturningPlayer) {
    Drag(kCarousel, -80, 0, 4);
    Drag(kCarousel, 80, 0, 4);  // back to the open restaurant 0, still moving
    // Guards the premise: if the tween had already ended, the ignored press below would prove
    // nothing. Restaurant 0 is open, so a lock cannot be the reason either.
    ASSERT_FALSE(Menu().Ready());
    Press("GameControl.PlayButton");
    EXPECT_EQ(Game().status, GameStatus::main);
    Settle();
    EXPECT_TRUE(Menu().Ready());
    Press("GameControl.PlayButton");
    EXPECT_EQ(Game().status, GameStatus::playing);
}

TEST_F(Carousel, ALockedRestaurantShowsItsPriceAndUnlocksWithExactlyIt) {
    const int32_t price = GeneralStats::scenarioPrices[1];
    GeneralStats::hardCoins->SetValue(price - 1, false);
    Drag(kCarousel, -80, 0, 4);
    Settle();
    auto carousel = State("carousel");
    EXPECT_FALSE(carousel["playShown"].get<bool>());
    EXPECT_TRUE(carousel["unlockShown"].get<bool>());
    EXPECT_EQ(carousel["unlockText"], std::to_string(price));
    EXPECT_EQ(carousel["unlockColor"], "short");
    EXPECT_FALSE(carousel["unlockBlink"].get<bool>());
    // Index 2 is restaurant 1 in front, and index 1 is restaurant 0, its left neighbour.
    EXPECT_TRUE(carousel["chefs"][2]["locked"].get<bool>());
    EXPECT_FALSE(carousel["chefs"][1]["locked"].get<bool>()) << "restaurant 0 is open";

    Press("GameControl.PlayButton");  // one gem short: the store, nothing spent
    EXPECT_EQ(GeneralStats::hardCoins->content(), price - 1);
    EXPECT_FALSE((*GeneralStats::unlockedRestaurants)[1].content());
    ASSERT_TRUE(State("store")["shown"]);
    Press("StoreController.Close");

    GeneralStats::hardCoins->SetValue(price, false);
    // The balance was written directly, so the buttons are asked to look at it again. With the
    // price covered, the text turns to its normal colour and starts to blink.
    Menu().EnableButtons();
    EXPECT_EQ(State("carousel")["unlockColor"], "normal");
    EXPECT_TRUE(State("carousel")["unlockBlink"].get<bool>());
    Press("GameControl.PlayButton");
    EXPECT_EQ(GeneralStats::hardCoins->content(), 0);
    EXPECT_TRUE((*GeneralStats::unlockedRestaurants)[1].content());
    carousel = State("carousel");
    EXPECT_TRUE(carousel["playShown"].get<bool>());
    EXPECT_FALSE(carousel["chefs"][2]["locked"].get<bool>());
}
