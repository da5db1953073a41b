// A new player's whole first game through the harness: the four lessons, the round's end, the
// game-over panel, the new-chef panel and back to the main screen, with what the round paid
// and gave read back from the save.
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

struct ResultsHarness : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("tuppino_results_" + std::to_string(::getpid()));
    void TearDown() override { fs::remove_all(dir); }

    // One answer per script line.
    std::vector<json> Script(const std::vector<std::string>& lines) { return RunScriptIn(dir, lines, "--seed 5"); }
};

// A value never written (a chef that served nobody) reads as its default 0.
int PrefValue(const json& answer) {
    return answer.value("value", 0);
}

TEST_F(ResultsHarness, AFirstGameEndsOnTheMainScreenWithEverythingPaid) {
    const std::vector<std::string> lines =
        Join(Join({"wait 8", "pref coins"},  // 1
                  kFirstRoundLessons),
             {"wait 30",
              "state",  // 16: the game-over panel, its ticket done
              "pref coins", "press GameOverUI.Back", "wait 3",
              "advert skip",  // an interstitial may come with the new-chef panel
              "wait 4",
              "state",  // 22: the new-chef panel with its buttons
              "press ClienchefsGameOverController.Back", "wait 1",
              "state",  // 25
              "pref firstGame", "pref zonesActualXP_0", "pref recordsCount", "pref chefProgression_0",
              "pref chefProgression_1", "pref chefProgression_2", "pref chefProgression_3", "quit"});
    const auto a = Script(lines);
    ASSERT_EQ(a.size(), lines.size());

    const json& over = a[16]["state"];
    EXPECT_EQ(over["game"]["status"], "gameOver");
    const json& panel = over["gameOver"];
    EXPECT_TRUE(panel["ticketDone"]);
    EXPECT_TRUE(panel["continueButton"]);
    int stars = 0;
    for (bool z : panel["starsEarnedZone"]) stars += z;
    EXPECT_EQ(panel["stars"], stars);
    const json& round = over["round"];
    const int paid = round["prizePoolNormal"].get<int>() + round["prizePoolTip"].get<int>() +
                     round["prizePoolOnFire"].get<int>();
    EXPECT_EQ(panel["totalSoft"], paid);
    EXPECT_GT(paid, 0) << "the lessons' orders pay";
    // The round's coins are paid (a lesson quest may add its own prize).
    EXPECT_GE(PrefValue(a[17]), PrefValue(a[1]) + paid);

    const json& chefs = a[22]["state"]["clienchefs"];
    EXPECT_TRUE(chefs["active"]);
    EXPECT_TRUE(chefs["finished"]);
    EXPECT_TRUE(chefs["continueButton"]);
    EXPECT_EQ(chefs["steps"].size(), chefs["rewards"].size() + 1);
    EXPECT_TRUE(a[23]["ok"]) << a[23].dump();

    EXPECT_EQ(a[25]["state"]["game"]["status"], "main");
    EXPECT_FALSE(a[25]["state"]["clienchefs"]["active"]);
    EXPECT_EQ(PrefValue(a[26]), 1) << "firstGame";
    const int xp = chefs["totalXPgiven"];
    EXPECT_GT(xp, 0);
    if (chefs["rewards"].empty()) {
        EXPECT_EQ(PrefValue(a[27]), xp);
    }
    EXPECT_EQ(PrefValue(a[28]), 1) << "one records row";
    int progress = 0, served = 0;
    for (size_t i = 29; i < 33; ++i) progress += PrefValue(a[i]);
    for (int s : chefs["clientsServed"]) served += s;
    EXPECT_EQ(progress, served);
    EXPECT_EQ(served, xp) << "every finished order had one client chef";
}

}  // namespace
