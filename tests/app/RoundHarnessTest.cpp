// Rounds through the harness: the real executable, headless, on a fresh save, pressing the
// round's buttons through the input path.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

// Puts the in-game HUD under the main scene's IngameHUD when the scene does not hold it yet.
void AddHud(json& node) {
    // A branch ends at its IngameHUD: that node's children are checked for the template but not
    // searched deeper. A scene that already holds the HUD comes out unchanged.
    if (node.value("name", "") == "IngameHUD") {
        // On a non-const json, operator[] adds a null for a missing key. Looping over null runs
        // zero times and push_back turns it into an array, so an IngameHUD with no children works
        // too.
        for (const json& child : node["children"])
            if (child.value("template", "") == "templates/ingame_hud") return;
        node["children"].push_back({{"template", "templates/ingame_hud"}, {"name", "Cooking"}});
        return;
    }
    if (node.contains("children"))
        for (json& child : node["children"]) AddHud(child);
}

// gtest builds a new fixture for each test, and TearDown empties the folder in between, so a test
// starts without the save of the one before.
struct RoundHarness : ::testing::Test {
    // The process id keeps test processes that run at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("tuppino_round_" + std::to_string(::getpid()));

    // The cooked assets, linked, with a main scene that holds the in-game HUD.
    void SetUp() override {
        // scenes is a real folder, not a link, because one file in it is about to be written.
        // Through a linked folder that write would land in the shared assets.
        fs::create_directories(dir / "assets" / "scenes");
        for (const auto& entry : fs::directory_iterator(TUPPINO_ASSET_DIR))
            if (entry.path().filename() != "scenes")
                fs::create_directory_symlink(entry.path(), dir / "assets" / entry.path().filename());
        // main.json is left out here: with a link in its place, the ofstream below would follow it
        // and overwrite the cooked scene.
        for (const auto& entry : fs::directory_iterator(fs::path(TUPPINO_ASSET_DIR) / "scenes"))
            if (entry.path().filename() != "main.json")
                fs::create_symlink(entry.path(), dir / "assets" / "scenes" / entry.path().filename());
        json main = json::parse(std::ifstream(fs::path(TUPPINO_ASSET_DIR) / "scenes" / "main.json"));
        for (json& node : main["nodes"]) AddHud(node);
        std::ofstream(dir / "assets" / "scenes" / "main.json") << main.dump();
    }
    // remove_all deletes a symlink itself and does not follow it, so the cooked assets stay.
    void TearDown() override { fs::remove_all(dir); }

    // Returns the whole standard output as text. With answers given, the lines that are JSON
    // objects are also collected there, in output order.
    std::string Run(const std::string& arguments, std::vector<json>* answers = nullptr,
                    int* exitCode = nullptr) {
        // The seed is fixed so that runs can be compared, and stderr is dropped so that log lines
        // do not mix with the answers.
        std::string cmd = std::string(TUPPINO_EXE) + " --headless --seed 11 --data-dir " +
                          (dir / "data").string() + " --assets " + (dir / "assets").string() + " " +
                          arguments + " 2>/dev/null";
        std::string output;
        FILE* p = popen(cmd.c_str(), "r");
        char buf[1 << 16];
        while (fgets(buf, sizeof buf, p)) {
            output += buf;
            // With exceptions off, a line that is not JSON gives a discarded value instead of
            // throwing. A summary line such as "round 1: orders ..." therefore ends up in the text
            // alone.
            auto j = json::parse(buf, nullptr, false);
            if (answers && !j.is_discarded() && j.is_object()) answers->push_back(j);
        }
        // pclose waits for the process to end and returns a wait status, from which WEXITSTATUS
        // takes the exit code.
        const int code = WEXITSTATUS(pclose(p));
        if (exitCode) *exitCode = code;
        return output;
    }

    std::vector<json> Script(const std::string& commands) {
        // The unnamed stream is closed at the end of this statement, so the script is fully on
        // disk before Run starts the game.
        std::ofstream(dir / "script.txt") << commands;
        std::vector<json> answers;
        Run("--script " + (dir / "script.txt").string(), &answers);
        return answers;
    }
};

}  // namespace

// Each script line gives one answer, so a[i] belongs to the i-th command counted from 0; the
// numbers beside the state lines are these indexes. A command added in the middle shifts all the
// later ones.
TEST_F(RoundHarness, ANewPlayersFirstRoundTeachesTheFourLessonsInOrder) {
    // The first round starts by itself once the loading curtain is gone.
    const auto a = Script(
        "wait 8\n"
        "state\n"                             // 1: lesson 1
        "press Cooking.ChooseIngredient 7\n"  // off the step
        "press Cooking.Color 0\n"
        "wait 2\n"
        "state\n"  // 5: nothing changed, the clock stood still
        "press Cooking.ChooseIngredient 0\npress Cooking.ChooseIngredient 7\npress Cooking.ChooseIngredient "
        "1\n"
        "wait 1.7\n"
        "state\n"  // 10: lesson 2
        "press Cooking.Extra 1\nwait 1.7\n"
        "state\n"  // 13: lesson 3
        "press Cooking.Color 0\nwait 1.7\n"
        "state\n"  // 16: lesson 4
        "press Cooking.ChooseIngredient 0\npress Cooking.ChooseIngredient 7\npress Cooking.ChooseIngredient "
        "1\n"
        "press Cooking.Extra 1\npress Cooking.Color 0\nwait 1.7\n"
        "state\n"  // 23: a generated order, the clock running
        "wait 40\n"
        "state\n");  // 25: closed, and over
    // A fatal check, because the indexes below would run past the end of a shorter vector.
    ASSERT_EQ(a.size(), 26u);
    auto round = [&](size_t i) { return a[i]["state"]["round"]; };
    using Steps = std::vector<std::string>;
    EXPECT_EQ(round(1)["tutorialSequence"].get<Steps>(),
              (Steps{"ChooseIngredient0", "ChooseIngredient7", "ChooseIngredient1"}));
    EXPECT_FLOAT_EQ(round(1)["gameTime"].get<float>(), 10);
    EXPECT_TRUE(a[2]["ok"]) << "the button was there to press";
    // The two presses were accepted as input, yet they neither advanced the lesson nor counted as
    // a fail.
    EXPECT_EQ(round(5)["tutorialSequenceIndex"], 0);
    EXPECT_EQ(round(5)["actualOrder"]["fails"], 0);
    EXPECT_FLOAT_EQ(round(5)["gameTime"].get<float>(), 10);
    EXPECT_EQ(round(10)["tutorialSequence"].get<Steps>(), (Steps{"Extra1"}));
    EXPECT_EQ(round(13)["tutorialSequence"].get<Steps>(), (Steps{"Color0"}));
    EXPECT_EQ(round(16)["tutorialSequence"].get<Steps>(),
              (Steps{"ChooseIngredient0", "ChooseIngredient7", "ChooseIngredient1", "Extra1", "Color0"}));
    EXPECT_TRUE(round(23)["tutorialSequence"].empty());
    // Four orders are behind the player by now, one for each lesson.
    EXPECT_EQ(round(23)["rounds"], 4);
    EXPECT_LT(round(23)["gameTime"].get<float>(), 10);
    // The clock stood below 10 seconds at answer 23, so a wait of 40 outlasts it and the closing
    // that follows.
    EXPECT_TRUE(round(25)["closed"]);
    EXPECT_FALSE(round(25)["playing"]);
    EXPECT_NE(a[25]["state"]["game"]["status"], "playing");
}

TEST_F(RoundHarness, TheBotPlaysRoundsAndSumsThemUp) {
    // WEXITSTATUS yields 0 to 255, so -1 cannot be mistaken for a real exit code.
    int code = -1;
    const std::string out = Run("--autoplay 2", nullptr, &code);
    EXPECT_EQ(code, 0) << out;
    // The labels alone are looked for; the figures behind them are left open, so a change of
    // balance does not break the test.
    EXPECT_NE(out.find("round 1: orders "), std::string::npos) << out;
    EXPECT_NE(out.find("round 2: orders "), std::string::npos) << out;
    EXPECT_NE(out.find(", gems "), std::string::npos) << out;
}

TEST_F(RoundHarness, LosingFocusPausesTheRoundButNotItsLessons) {
    const auto a = Script(
        "wait 8\n"
        "focus lost\n"
        "state\n"  // 2: lesson 1, no pause
        "focus gained\n"
        "press Cooking.ChooseIngredient 0\npress Cooking.ChooseIngredient 7\npress Cooking.ChooseIngredient 1\n"
        "wait 1.7\npress Cooking.Extra 1\nwait 1.7\npress Cooking.Color 0\nwait 1.7\n"
        "press Cooking.ChooseIngredient 0\npress Cooking.ChooseIngredient 7\npress Cooking.ChooseIngredient 1\n"
        "press Cooking.Extra 1\npress Cooking.Color 0\nwait 1.7\n"
        "state\n"  // 18: the clock running
        "focus lost\n"
        "wait 3\n"
        "state\n");  // 21: the pause panel, the clock where it was
    ASSERT_EQ(a.size(), 22u);
    for (const json& answer : a) EXPECT_TRUE(answer["ok"]) << answer;
    EXPECT_EQ(a[2]["state"]["game"]["popups"], json::array());
    EXPECT_EQ(a[2]["state"]["game"]["status"], "playing");
    // Fatal, because the pause check below means something only once the lessons are over.
    ASSERT_TRUE(a[18]["state"]["round"]["tutorialSequence"].empty());
    EXPECT_EQ(a[21]["state"]["game"]["popups"], json::array({"pause"}));
    // A paused round keeps the status "playing"; the popup list is what tells the pause.
    EXPECT_EQ(a[21]["state"]["game"]["status"], "playing");
    // Had the clock run on through the wait of 3, the two times would differ by far more than
    // 0.05.
    EXPECT_NEAR(a[21]["state"]["round"]["gameTime"].get<float>(), a[18]["state"]["round"]["gameTime"].get<float>(),
                0.05);
}

// ordersCompleted is set before the loading curtain is gone, so no lesson round starts by itself
// and the play button can start a round that reads the new values.
TEST_F(RoundHarness, SetChangesTheRoundsTunablesWhichTheNextRoundReads) {
    const auto a = Script(
        "wait 2.6\n"
        "set ordersCompleted 10\n"
        "set gameTime0_p 90\n"
        "set secondsExtra_p 1.5\n"
        "pref gameTime0_p\n"
        "set gameTime0_p \"long\"\n"
        "set noSuchTunable_p 1\n"
        "wait 3\n"
        "press SpecialEventController.Close\n"
        "press GameControl.PlayButton\n"
        "wait 1\n"
        "state\n");
    ASSERT_EQ(a.size(), 12u);
    for (size_t i : {1, 2, 3, 4}) EXPECT_TRUE(a[i]["ok"].get<bool>()) << i << ": " << a[i];
    EXPECT_EQ(a[4]["value"], 90);
    EXPECT_FALSE(a[5]["ok"].get<bool>()) << "a word is no number: " << a[5];
    EXPECT_FALSE(a[6]["ok"].get<bool>()) << a[6];
    // The refused "long" came after the 90, so this also shows that a bad value leaves the earlier
    // one in place.
    EXPECT_FLOAT_EQ(a[11]["state"]["round"]["baseGameTimeFinal"].get<float>(), 90);
}
