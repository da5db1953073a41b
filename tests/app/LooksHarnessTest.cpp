// What a player sees through the real executable: every button a new player reaches is big
// enough for a finger, and the results panels stay whole on tall phones.
#include <gtest/gtest.h>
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

struct LooksHarness : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("tuppino_looks_" + std::to_string(::getpid()));
    void TearDown() override { fs::remove_all(dir); }

    std::vector<json> Script(const std::string& size, const std::string& commands) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(dir / "script.txt") << commands;
        const std::string cmd = std::string(TUPPINO_EXE) + " --headless --seed 5 --size " + size +
                                " --data-dir " + (dir / "data").string() + " --script " +
                                (dir / "script.txt").string() + " 2>/dev/null";
        std::vector<json> answers;
        FILE* p = popen(cmd.c_str(), "r");
        std::string line;
        char buf[1 << 16];
        while (fgets(buf, sizeof buf, p)) {
            line += buf;
            if (line.back() != '\n') continue;
            json j = json::parse(line, nullptr, false);
            if (!j.is_discarded() && j.is_object()) answers.push_back(j);
            line.clear();
        }
        pclose(p);
        return answers;
    }
};

// A returning player's way through the game: the main screen, the exit popup, a round, the
// pause panel and its recipes, both results panels and the advert card between them.
const char* const kTour =
    "wait 3.5\n"
    "set ordersCompleted 20\n"
    "wait 3\n"
    "buttons\n"
    "key back\n"
    "frames 2\n"
    "buttons\n"
    "press ExitPopup.No\n"
    "press GameControl.PlayButton\n"
    "wait 2.5\n"
    "buttons\n"
    "press Cooking.Pause\n"
    "frames 2\n"
    "buttons\n"
    "press Pause.ShakeButton\n"
    "frames 2\n"
    "buttons\n"
    "press Pause.Back\n"
    "press Pause.Back\n"
    "wait 83\n"
    "buttons\n"
    "press GameOverUI.Back\n"
    "wait 0.5\n"
    "buttons\n"
    "wait 6\n"
    "buttons\n";

}  // namespace

TEST_F(LooksHarness, EveryButtonAPlayerReachesIsAtLeast72PixelsAt540By960) {
    const std::vector<json> answers = Script("540x960", kTour);
    size_t checked = 0;
    for (const json& a : answers) {
        ASSERT_TRUE(a.value("ok", false)) << a;
        if (!a.contains("buttons")) continue;
        for (const json& b : a["buttons"]) {
            if (b["rect"].is_null()) continue;
            ++checked;
            EXPECT_GE(b["rect"][2].get<double>(), 72) << b;
            EXPECT_GE(b["rect"][3].get<double>(), 72) << b;
        }
    }
    EXPECT_GT(checked, 40u);
}

TEST_F(LooksHarness, TheResultsPanelsLieInsideTallScreens) {
    const char* const parts[] = {"/Canvas/GameOverPanel/Title",    "/Canvas/GameOverPanel/Panel",
                                 "/Canvas/GameOverPanel/Ticket",   "/Canvas/GameOverPanel/Multiply",
                                 "/Canvas/GameOverPanel/Continue", "/Canvas/ClienchefsPanel/Title",
                                 "/Canvas/ClienchefsPanel/Level",  "/Canvas/ClienchefsPanel/Clients",
                                 "/Canvas/ClienchefsPanel/Video",  "/Canvas/ClienchefsPanel/Continue"};
    for (const char* size : {"540x1170", "540x1260", "768x1024"}) {
        SCOPED_TRACE(size);
        std::string script =
            "wait 3.5\nset ordersCompleted 20\nwait 3\npress GameControl.PlayButton\nwait 86\n";
        for (int i = 0; i < 5; ++i) script += std::string("rect ") + parts[i] + "\n";
        script += "press GameOverUI.Back\nwait 1\n";
        for (int i = 5; i < 10; ++i) script += std::string("rect ") + parts[i] + "\n";
        size_t rects = 0;
        for (const json& a : Script(size, script)) {
            if (!a.contains("rect")) continue;
            ASSERT_TRUE(a["rect"].is_array()) << a;
            ++rects;
            const json& r = a["rect"];
            const double w = a["screen"][0].get<double>(), h = a["screen"][1].get<double>();
            EXPECT_GE(r[0].get<double>(), -0.5) << a;
            EXPECT_GE(r[1].get<double>(), -0.5) << a;
            EXPECT_LE(r[0].get<double>() + r[2].get<double>(), w + 0.5) << a;
            EXPECT_LE(r[1].get<double>() + r[3].get<double>(), h + 0.5) << a;
        }
        EXPECT_EQ(rects, 10u);
    }
}
