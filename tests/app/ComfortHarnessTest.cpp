// The comfort settings through the real executable: each one off plays the game as designed,
// each one on changes what it promises and nothing else. Two runs on the same seed compare
// the game with and without a setting.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../support/HarnessScript.h"

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

struct ComfortHarness : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("tuppino_comfort_" + std::to_string(::getpid()));
    void SetUp() override { fs::remove_all(dir); }
    void TearDown() override { fs::remove_all(dir); }

    // Runs on the save in `save` (kept between runs of one case).
    std::vector<json> Run(const std::string& save, const std::string& arguments) {
        fs::create_directories(dir);
        return RunHarness(std::string(TUPPINO_EXE) + " --headless --seed 5 --data-dir " +
                          (dir / save).string() + " " + arguments + " 2>/dev/null")
            .answers;
    }
    std::vector<json> Script(const std::string& save, const std::string& commands,
                             const std::string& size = "540x960") {
        const fs::path file = dir / (save + ".txt");
        fs::create_directories(dir);
        std::ofstream(file) << commands;
        return Run(save, "--size " + size + " --script " + file.string());
    }
};

// A returning player on the main screen, with the desktop keys: "o" opens the options, "c"
// their comfort page, "1" switches the relaxed pace, back closes the page.
const char* const kReturning =
    "wait 3.5\nset ordersCompleted 20\nwait 3\npress SpecialEventController.Close\n";
const char* const kRelaxByKeys =
    "key o\nframes 2\nkey c\nframes 2\nstate\nkey 1\nframes 1\nkey back\nframes 2\nstate\n"
    "press OptionsPanel.Close\n";

// A new player's first game (its four lessons), as the results test plays it.
const char* const kFirstGame =
    "wait 8\n"
    "press Cooking.ChooseIngredient 0\npress Cooking.ChooseIngredient 7\npress Cooking.ChooseIngredient 1\n"
    "wait 1.7\npress Cooking.Extra 1\nwait 1.7\npress Cooking.Color 0\nwait 1.7\n"
    "press Cooking.ChooseIngredient 0\npress Cooking.ChooseIngredient 7\npress Cooking.ChooseIngredient 1\n"
    "press Cooking.Extra 1\npress Cooking.Color 0\n";

TEST_F(ComfortHarness, ARelaxedRoundGivesHalfAsMuchAgainOfPatienceAndTimeAndSaysSo) {
    const std::string round =
        "press GameControl.PlayButton\nwait 2.5\nstate\nwait 61\nstate\nwait 50\nstate\n"
        "text /Canvas/GameOverPanel/Panel/ScoreTitle\nquit\n";
    const auto normal = Script("normal", std::string(kReturning) + round);
    const auto relaxed = Script("relaxed", std::string(kReturning) + kRelaxByKeys + round);
    ASSERT_EQ(normal.size(), 13u);
    ASSERT_EQ(relaxed.size(), 24u);

    // The page opens and closes by keys; back closes it, not the options or the game.
    EXPECT_TRUE(relaxed[8]["state"]["comfort"]["pageOpen"]);
    const json& after = relaxed[13]["state"];
    EXPECT_FALSE(after["comfort"]["pageOpen"]);
    EXPECT_TRUE(after["comfort"]["relaxedPace"]);
    EXPECT_EQ(after["game"]["popups"], json::array({"options"})) << "the options stay, and no exit popup";
    EXPECT_TRUE(after["options"]["shown"]);

    const json& n = normal[6]["state"]["round"];
    const json& r = relaxed[17]["state"]["round"];
    EXPECT_FALSE(n["relaxedRound"]);
    EXPECT_TRUE(r["relaxedRound"]);
    // The same seed draws the same first order; its patience follows the formula, times 1.5.
    const json& o = n["actualOrder"];
    EXPECT_EQ(o["burguerSequence"], r["actualOrder"]["burguerSequence"]);
    const bool shake = o["color1"] != -1;
    int colours = 0;
    bool milk = false;
    for (const char* c : {"color1", "color2", "color3", "color4"}) {
        colours += o[c] != -1;
        milk = milk || o[c] == 3;
    }
    const float formula =
        (0.85f + 0.35f * o["burguerSequence"].size() + (o["extraAdded"] != -1 ? 0.5f : 0.f) +
         (shake ? 0.35f + (milk && colours > 1 ? 0.5f : 0.f) + (colours > 1 ? 0.5f : 0.f) : 0.f)) *
        5;
    EXPECT_NEAR(o["totalClientTime"].get<float>(), formula, 1e-3) << o;
    EXPECT_NEAR(r["actualOrder"]["totalClientTime"].get<float>(), 1.5f * formula, 1e-3);
    EXPECT_FLOAT_EQ(n["baseGameTimeFinal"].get<float>(), 60);
    EXPECT_FLOAT_EQ(r["baseGameTimeFinal"].get<float>(), 90);
    // 63.5 s in, the normal round has closed and the relaxed one is still open.
    EXPECT_TRUE(normal[8]["state"]["round"]["closed"]);
    EXPECT_FALSE(relaxed[19]["state"]["round"]["closed"]);

    // The game-over panel tells it was relaxed where it would tell the best score.
    EXPECT_EQ(normal[10]["state"]["game"]["status"], "gameOver");
    EXPECT_EQ(relaxed[21]["state"]["game"]["status"], "gameOver");
    EXPECT_FALSE(normal[10]["state"]["gameOver"]["relaxed"]);
    EXPECT_TRUE(relaxed[21]["state"]["gameOver"]["relaxed"]);
    EXPECT_EQ(normal[11]["text"], "Best score");
    EXPECT_EQ(relaxed[22]["text"], "Relaxed: best");
}

// The bot plays a first game on each save; the relaxed one moves no best score, and its round
// still writes its row to the records table.
TEST_F(ComfortHarness, ARelaxedRoundLeavesTheBestScoresUnchanged) {
    const char* const bests[] = {"record", "totalRecord", "coinsRecord", "gameRecord", "happyClientsRecord"};
    std::string read;
    for (const char* b : bests) read += std::string("pref ") + b + "\n";
    read += "pref recordsCount\nquit\n";
    for (bool relax : {false, true}) {
        SCOPED_TRACE(relax ? "relaxed" : "normal");
        const std::string save = relax ? "relaxed" : "normal";
        if (relax) Script(save, "wait 3.5\nset options_relaxed_pace true\nquit\n");
        Run(save, "--autoplay 1");
        const auto a = Script(save, read);
        ASSERT_EQ(a.size(), 7u);
        for (size_t i = 0; i < 5; ++i)
            if (relax)
                EXPECT_EQ(a[i].value("value", 0), 0) << bests[i];
            else
                EXPECT_GT(a[i].value("value", 0), 0) << bests[i];
        EXPECT_EQ(a[5].value("value", 0), 1) << "one records row";
    }
}

// With reduced motion the results panels run no tween longer than 0.1 s and the level's
// confetti starts no burst; the normal game shows both, so the probe sees what it looks for.
TEST_F(ComfortHarness, ReducedMotionStillsTheResultsPanelsAndStartsNoBurst) {
    std::string sample;
    for (int i = 0; i < 160; ++i) sample += "wait 0.25\nstate\n";
    // After the game-over panel an advert may come with the new-chef panel, and the level's
    // reward popup waits to be closed.
    const std::string results = std::string(kFirstGame) + sample +
                                "press GameOverUI.Back\nwait 3\nadvert skip\n" + sample +
                                "press IngredientPopup.Close\n" + sample + "quit\n";
    for (bool still : {false, true}) {
        SCOPED_TRACE(still ? "reduced motion" : "normal");
        const std::string save = still ? "still" : "moving";
        // One point short of the next level: the round's end brings its reward popup.
        Script(save, std::string("wait 3.5\nset zonesActualXP {\"zonesActualXP_0\":9}\n") +
                         (still ? "set options_reduced_motion true\n" : "") + "quit\n");
        const auto a = Script(save, results);
        float longest = 0;
        int plays = 0, pieces = 0;
        bool sawResults = false, chefsDone = false;
        for (const json& answer : a) {
            if (!answer.contains("state")) continue;
            const json& s = answer["state"];
            if (s["game"]["status"] == "playing") continue;
            sawResults = true;
            longest = std::max(longest, s["comfort"]["longestTween"].get<float>());
            plays = std::max(plays, s["confetti"]["plays"].get<int>());
            pieces = std::max(pieces, s["confetti"]["pieces"].get<int>());
            chefsDone = chefsDone || s["clienchefs"].value("finished", false);
        }
        ASSERT_TRUE(sawResults);
        EXPECT_GE(plays, 1) << "the level reward throws confetti";
        EXPECT_TRUE(chefsDone) << "the new-chef panel goes through its steps";
        if (still) {
            EXPECT_LE(longest, 0.1f);
            EXPECT_EQ(pieces, 0);
        } else {
            EXPECT_GT(longest, 0.1f);
            EXPECT_GT(pieces, 0);
        }
    }
}

// Left-handed: every grid button (and the pause button) stands mirrored about the screen's
// centre, and a press at its new place still reaches it.
TEST_F(ComfortHarness, TheLeftHandedGridIsMirroredAndEveryButtonStillAnswers) {
    const auto a = Script("hands", std::string(kReturning) +
                                       "press GameControl.PlayButton\nwait 2.5\nbuttons\n"
                                       "set options_left_handed true\nframes 2\nbuttons\n"
                                       "tap /Canvas/IngameHUD/Cooking/Round/Buttons/Ingredient0\n"
                                       "tap /Canvas/IngameHUD/Cooking/Round/Buttons/Color2\n"
                                       "press Cooking.Pause\nframes 2\nstate\nquit\n");
    ASSERT_EQ(a.size(), 16u);
    auto centres = [](const json& answer) {
        std::map<std::string, double> out;
        for (const json& b : answer["buttons"]) {
            const std::string h = b["handler"];
            if (h.rfind("Cooking.", 0) != 0 || b["rect"].is_null()) continue;
            out[b["path"]] = b["rect"][0].get<double>() + b["rect"][2].get<double>() / 2;
        }
        return out;
    };
    const auto before = centres(a[6]), after = centres(a[9]);
    ASSERT_GE(before.size(), 9u) << "a new restaurant's eight buttons and the pause button";
    ASSERT_EQ(before.size(), after.size());
    for (const auto& [button, x] : before) {
        ASSERT_TRUE(after.count(button)) << button;
        EXPECT_NEAR(after.at(button), 540 - x, 1.0) << button;
    }
    EXPECT_EQ(a[10]["hit"], "/Canvas/IngameHUD/Cooking/Round/Buttons/Ingredient0") << a[10];
    EXPECT_EQ(a[11]["hit"], "/Canvas/IngameHUD/Cooking/Round/Buttons/Color2") << a[11];
    EXPECT_TRUE(a[12]["ok"]) << a[12];
    const json& popups = a[14]["state"]["game"]["popups"];
    EXPECT_NE(std::find(popups.begin(), popups.end(), "pause"), popups.end()) << popups;
}

// The pause button's key cap goes with the button to the other side and stays clear of the
// order paper below it, on every screen shape.
TEST_F(ComfortHarness, TheLeftHandedPauseKeyCapStaysClearOfTheOrderPaper) {
    const std::string round = "/Canvas/IngameHUD/Cooking/Round/";
    for (const char* size : {"540x960", "1080x2340", "768x1024"}) {
        const auto a = Script(std::string("cap") + size,
                              std::string(kReturning) +
                                  "set options_left_handed true\npress GameControl.PlayButton\nwait 2.5\n"
                                  "key x\nframes 2\nrect " +
                                  round + "PauseButton/Key\nrect " + round +
                                  "OrderInterface/Paper/OrderTable\nrect " + round + "PauseButton\nquit\n",
                              size);
        ASSERT_EQ(a.size(), 13u) << size;
        const json &cap = a[9]["rect"], &paper = a[10]["rect"], &button = a[11]["rect"];
        ASSERT_TRUE(cap.is_array() && paper.is_array() && button.is_array()) << size << a[9];
        const double capBottom = cap[1].get<double>() + cap[3].get<double>();
        EXPECT_LT(capBottom, paper[1].get<double>()) << size << ": the cap touches the paper";
        EXPECT_GE(cap[0].get<double>(), button[0].get<double>() + button[2].get<double>())
            << size << ": the cap sits beside the mirrored button, on the inner side";
        EXPECT_GE(cap[1].get<double>(), 0) << size;
    }
}

// Large text: on every screen of a first game, every text shown fits its box.
TEST_F(ComfortHarness, LargeTextKeepsEveryTextOfAFirstGameInsideItsBox) {
    const std::string look = "shot " + (dir / "look.png").string() + "\ntexts\n";
    const std::string script = "wait 3\n" + look + std::string(kFirstGame) + look + "wait 30\n" + look +
                               "press GameOverUI.Back\nwait 3\nadvert skip\nwait 4\n" + look +
                               "press ClienchefsGameOverController.Back\nwait 2\n" + look + "state\nquit\n";
    size_t checked = 0;
    for (const char* size : {"540x960", "1080x2340", "768x1024"}) {
        SCOPED_TRACE(size);
        fs::remove_all(dir / "large");
        Script("large", "wait 3.5\nset options_text_size 1\nquit\n", size);
        const auto answers = Script("large", script, size);
        ASSERT_GE(answers.size(), 2u);
        EXPECT_EQ(answers[answers.size() - 2]["state"]["comfort"]["textScale"], 1.25) << "large text is on";
        for (const json& a : answers) {
            if (!a.contains("texts")) continue;
            for (const json& t : a["texts"]) {
                ++checked;
                EXPECT_TRUE(t["fits"].get<bool>()) << t;
            }
        }
    }
    EXPECT_GT(checked, 60u);
}

}  // namespace
