// A headless run draws only for its pictures. The draw pass must change nothing the game
// reads: the same scripted first game, drawn every frame or only for its last picture, ends
// in the same state and the same picture.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

struct DrawingHarness : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("tuppino_drawing_" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }

    struct Run {
        std::vector<json> answers;  // every answer but the picture's
        std::string picture;        // the PNG's bytes
    };

    Run Play(const std::string& name, const std::string& extra) {
        const fs::path run = dir / name, shot = run / "final.png";
        fs::create_directories(run);
        std::ofstream(run / "script.txt") << kScript << "shot " << shot.string() << "\n";
        const std::string cmd = std::string(TUPPINO_EXE) +
                                " --headless --seed 5 --clock 2026-12-23T10:30:00+01:00" + " --data-dir " +
                                (run / "data").string() + " --script " + (run / "script.txt").string() + " " +
                                extra + " 2>/dev/null";
        Run r;
        FILE* p = popen(cmd.c_str(), "r");
        char buf[1 << 16];
        std::string line;
        while (fgets(buf, sizeof buf, p)) {
            line += buf;
            if (line.back() != '\n') continue;
            json j = json::parse(line, nullptr, false);
            if (!j.is_discarded() && j.is_object()) r.answers.push_back(j);
            line.clear();
        }
        EXPECT_EQ(WEXITSTATUS(pclose(p)), 0) << name;
        if (!r.answers.empty()) r.answers.pop_back();
        std::ifstream png(shot, std::ios::binary);
        r.picture.assign(std::istreambuf_iterator<char>(png), {});
        return r;
    }

    // The four lessons, the round's end, the results panels and back to the main screen.
    static constexpr const char* kScript =
        "wait 8\n"
        "press Cooking.ChooseIngredient 0\npress Cooking.ChooseIngredient 7\npress Cooking.ChooseIngredient "
        "1\n"
        "wait 1.7\npress Cooking.Extra 1\nwait 1.7\npress Cooking.Color 0\nwait 1.7\n"
        "press Cooking.ChooseIngredient 0\npress Cooking.ChooseIngredient 7\npress Cooking.ChooseIngredient "
        "1\n"
        "press Cooking.Extra 1\npress Cooking.Color 0\n"
        "wait 30\nstate\n"
        "press GameOverUI.Back\nwait 7\nstate\n"
        "press ClienchefsGameOverController.Back\nwait 1\n"
        "state\npref coins\npref recordsCount\npref zonesActualXP_0\n";
};

}  // namespace

TEST_F(DrawingHarness, AFirstGameEndsTheSameWithOrWithoutDrawingEachFrame) {
    const Run drawn = Play("drawn", "--draw-every-frame");
    const Run lean = Play("lean", "");
    ASSERT_EQ(drawn.answers.size(), 25u);
    EXPECT_EQ(drawn.answers[21]["state"]["game"]["status"], "main") << "the game got back to the main screen";
    ASSERT_EQ(drawn.answers.size(), lean.answers.size());
    for (size_t i = 0; i < drawn.answers.size(); ++i)
        EXPECT_EQ(drawn.answers[i], lean.answers[i]) << "answer " << i;
    ASSERT_GT(drawn.picture.size(), 1000u);
    EXPECT_TRUE(drawn.picture == lean.picture) << "the final pictures differ";
}
