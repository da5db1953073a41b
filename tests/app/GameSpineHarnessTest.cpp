// The game's spine through the real executable and its harness, on a fresh save: the main
// screen under the loading curtain, the back key, the first round after the curtain, and what
// `state` says about them.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

struct SpineHarness : ::testing::Test {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tuppino_spine_" + std::to_string(::getpid()));
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // The answers of a script, one JSON object per command; `failing` when a line is meant to fail.
    std::vector<nlohmann::json> Run(const std::string& commands, const std::string& extra = "",
                                    bool failing = false) {
        std::ofstream(dir / "script.txt") << commands;
        std::string cmd = std::string(TUPPINO_EXE) + " --headless --seed 3 --data-dir " +
                          (dir / "data").string() + " --script " + (dir / "script.txt").string() + " " +
                          extra + " 2>/dev/null";
        std::vector<nlohmann::json> answers;
        FILE* p = popen(cmd.c_str(), "r");
        char buf[1 << 16];
        while (fgets(buf, sizeof buf, p)) {
            auto j = nlohmann::json::parse(buf, nullptr, false);
            if (!j.is_discarded() && j.is_object()) answers.push_back(j);
        }
        EXPECT_EQ(WEXITSTATUS(pclose(p)), failing ? 1 : 0);
        return answers;
    }
};

}  // namespace

TEST_F(SpineHarness, AFreshSaveShowsTheMainScreenThenStartsTheFirstRoundWhenTheCurtainLifts) {
    auto a =
        Run("wait 3.5\n"  // the curtain's middle step, the main scene running under it
            "state\n"
            "pref unlockedCharacters_0\n"
            "key back\n"
            "frames 2\n"
            "state\n"
            "key back\n"
            "frames 2\n"
            "state\n"
            "wait 1.5\n"  // past the middle step's two seconds
            "state\n");
    ASSERT_EQ(a.size(), 11u);
    const auto& under = a[1]["state"];
    EXPECT_EQ(under["game"]["status"], "main");
    EXPECT_EQ(under["game"]["activePanel"], 0);
    EXPECT_EQ(under["game"]["popups"], nlohmann::json::array());
    EXPECT_EQ(under["curtain"]["step"], 1);
    EXPECT_NEAR(under["camera"]["aspect"].get<double>(), 0.5625, 1e-4);
    EXPECT_EQ(a[2]["value"], 1) << a[2];  // restaurant 0 unlocked
    EXPECT_EQ(a[5]["state"]["game"]["popups"], nlohmann::json::array({"exit"}));
    EXPECT_EQ(a[8]["state"]["game"]["popups"], nlohmann::json::array());
    const auto& after = a[10]["state"];
    EXPECT_EQ(after["curtain"]["step"], 2);
    EXPECT_EQ(after["game"]["status"], "playing");
}

TEST_F(SpineHarness, ATallPhoneGetsTheTallCamera) {
    auto a = Run("frames 2\nstate\n", "--size 540x1170");
    ASSERT_EQ(a.size(), 2u);
    const auto& camera = a[1]["state"]["camera"];
    EXPECT_NEAR(camera["aspect"].get<double>(), 9 / 19.5, 1e-4);
    EXPECT_NEAR(camera["orthographicSize"].get<double>(), 6, 1e-4);
    EXPECT_NEAR(camera["heightMultiplier"].get<double>(), 1.21875, 1e-4);
}

// What scripts read and change beyond the screen: swallowed taps say so, a tap that removes
// its button still answers, set overrides while merge keeps the merge rule, plain settings,
// node texts, the round's debug log and the sound events since the last state.
TEST_F(SpineHarness, ScriptsSeeWhatThePlayerSeesAndHears) {
    auto a =
        Run("wait 3.5\n"
            "tap /Canvas/SafeArea/MainHUD/Play\n"  // 1: under the curtain
            "set ordersCompleted 5\n"
            "wait 3\n"
            "state\n"  // 4
            "key back\n"
            "frames 2\n"
            "press ExitPopup.No\n"  // 7: the popup goes with the press
            "state\n"               // 8
            "merge ordersCompleted 3\n"
            "pref ordersCompleted\n"  // 10
            "set ordersCompleted 3\n"
            "pref ordersCompleted\n"  // 12
            "set unlockedCharacters {\"unlockedCharacters_3\":true}\n"
            "pref unlockedCharacters_3\n"  // 14
            "plain publisher_ads_enabled 0\n"
            "plain publisher_ads_enabled\n"         // 16
            "text /Canvas/SafeArea/MainHUD/Play\n"  // 17
            "press GameControl.PlayButton\n"
            "wait 1\n"
            "log debug\n",  // 20
            "", true);
    ASSERT_EQ(a.size(), 21u);
    EXPECT_FALSE(a[1]["ok"]);
    EXPECT_NE(a[1]["error"].get<std::string>().find("input is disabled"), std::string::npos);
    EXPECT_EQ(a[4]["state"]["game"]["status"], "main");
    EXPECT_EQ(a[4]["sounds"], nlohmann::json::array({"app_start", "welcome"}));  // the carousel rises
    EXPECT_TRUE(a[7]["ok"]) << a[7];
    EXPECT_EQ(a[7]["hit"], "/PopupCanvas/ExitPopupContainer/ExitPopup/Panel/No");
    EXPECT_EQ(a[8]["state"]["game"]["popups"], nlohmann::json::array());
    EXPECT_EQ(a[8]["sounds"], nlohmann::json::array({"popup", "button"}));
    EXPECT_EQ(a[10]["value"], 5);
    EXPECT_EQ(a[12]["value"], 3);
    EXPECT_EQ(a[14]["value"], 1);
    EXPECT_EQ(a[16]["value"], 0);
    EXPECT_EQ(a[17]["text"], "Play");
    ASSERT_TRUE(a[20]["ok"]) << a[20];
    EXPECT_FALSE(a[20]["lines"].empty());
    EXPECT_NE(a[20]["lines"][0].get<std::string>().find("tiempo base de la partida"), std::string::npos);
}
