// The main screen's lower half as scripts drive it: a slow drag and a quick flick on the panel
// strip, read back from the state's mainScreen, chefsPanel and upgrades sections.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../support/HarnessScript.h"
namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

struct MainScreenHarness : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("tuppino_mainscreen_" + std::to_string(::getpid()));
    void TearDown() override { fs::remove_all(dir); }

    std::vector<json> Script(const std::vector<std::string>& lines) {
        return RunScriptIn(dir, lines, "--seed 5 --size 540x960");
    }
};

}  // namespace

TEST_F(MainScreenHarness, ASlowDragSettlesOnTheNearestPanelAndAQuickFlickMovesOne) {
    const std::string panel = "/Canvas/SafeArea/MainHUD/Bottom/Strip";
    const std::vector<json> a = Script({
        "wait 2.6", "set ordersCompleted 3", "wait 4", "press SpecialEventController.Close",
        "drag " + panel + " -300 0 1.5",  // 1.5 s, more than half a panel: the upgrades
        "wait 0.5", "state",
        "drag " + panel + " 100 0 1.5",  // slow and short: it settles back
        "wait 0.5", "state",
        "drag " + panel + " 60 0",  // a quick flick to the right: the quests again
        "wait 0.5", "state",
        "drag " + panel + " 60 0 0",  // no time at all is refused
    });
    ASSERT_EQ(a.size(), 14u);
    for (size_t i = 0; i < 13; ++i) EXPECT_TRUE(a[i]["ok"].get<bool>()) << i << ": " << a[i];
    EXPECT_EQ(a[6]["state"]["mainScreen"]["activePanel"], 1);
    EXPECT_FLOAT_EQ(a[6]["state"]["mainScreen"]["stripX"].get<float>(), -1080);
    EXPECT_EQ(a[9]["state"]["mainScreen"]["activePanel"], 1);
    EXPECT_EQ(a[12]["state"]["mainScreen"]["activePanel"], 0);
    EXPECT_FALSE(a[13]["ok"].get<bool>());
    const json& s = a[12]["state"];
    EXPECT_EQ(s["mainScreen"]["badges"].size(), 5u);
    EXPECT_EQ(s["mainScreen"]["level"], "1");
    EXPECT_EQ(s["chefsPanel"]["slots"].size(), 4u);
    EXPECT_EQ(s["upgrades"].size(), 3u);
    EXPECT_EQ(s["upgrades"][0]["price"], "500");
}

TEST_F(MainScreenHarness, TheStateListsEachOpenPopupWithWhatItShows) {
    const std::vector<json> a = Script({"wait 2.6", "set ordersCompleted 3", "wait 4", "state",
                                        "press SpecialEventController.Close", "state", "press GameControl.Chefs",
                                        "wait 1", "press ChefsUI.Click 2", "wait 1", "state"});
    ASSERT_EQ(a.size(), 11u);
    EXPECT_EQ(a[3]["state"]["game"]["popups"], json::array({"specialEvent"})) << "the day's event";
    EXPECT_EQ(a[5]["state"]["game"]["popups"], json::array());
    EXPECT_EQ(a[5]["state"]["game"]["popupContents"], json::array());
    const json& game = a[10]["state"]["game"];
    EXPECT_EQ(game["popups"], json::array({"chef"}));
    EXPECT_EQ(game["popupContents"], json::parse(R"([{"kind": "chef", "progress": "0/600"}])")) << game;
}
