// What a player sees through the real executable: every button a new player reaches is big
// enough for a finger, every text reads on what is behind it, and the results panels stay
// whole on tall phones.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../platform/SdlTestSupport.h"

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

// A returning player's way through the game: the day's event popup and its prizes, the main
// screen, the store, the exit popup, a round, the pause panel and its recipes, both results
// panels and the advert card between them, the outfits, chefs, upgrades and achievements panels
// after the round, and the options and rate-us popups.
const char* const kTour =
    "wait 3.5\n"
    "set ordersCompleted 20\n"
    "wait 3\n"
    "buttons\n"
    "press SpecialEventController.SecondPanel\n"
    "buttons\n"
    "press SpecialEventController.Close\n"
    "buttons\n"
    "press GameControl.Store\n"
    "wait 0.5\n"
    "buttons\n"
    "drag /StoreCanvas/Store/Popup/Panel/Offers 0 -900 0.5\n"  // down to the packs and the banner
    "wait 1.5\n"
    "buttons\n"
    "press StoreController.Close\n"
    "key back\n"
    "frames 2\n"
    "buttons\n"
    "press ExitPopup.No\n"
    "press GameControl.PlayButton\n"
    "wait 2.5\n"
    "buttons\n"
    "key p\n"  // pauses, and from then on the key caps and the pause panel's key list show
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
    "buttons\n"
    "press ClienchefsGameOverController.Back\n"
    "wait 2\n"
    "press GameControl.Skins\n"
    "wait 1\n"
    "buttons\n"
    "press GameControl.Chefs\n"
    "wait 1\n"
    "buttons\n"
    "press GameControl.Upgrades\n"
    "wait 1\n"
    "buttons\n"
    "press GameControl.Achievements\n"
    "wait 1\n"
    "buttons\n"
    "press Options.Show\n"
    "frames 2\n"
    "buttons\n"
    "press OptionsPanel.RateApp\n"
    "frames 2\n"
    "buttons\n"
    "press RateUsPoupup.Later\n"
    "press OptionsPanel.Close\n";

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
            "wait 3.5\nset ordersCompleted 20\nwait 3\npress SpecialEventController.Close\npress "
            "GameControl.PlayButton\nwait 86\n";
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

namespace {

double Luminance(const json& c) {
    double l[3];
    for (int i = 0; i < 3; ++i) {
        const double v = c[i].get<double>() / 255;
        l[i] = v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    }
    return 0.2126 * l[0] + 0.7152 * l[1] + 0.0722 * l[2];
}
double Contrast(const json& a, const json& b) {
    const double x = Luminance(a), y = Luminance(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// What lies behind a text: the commonest colour in its rectangle that is not the text's own.
json Behind(const sdltest::Picture& shot, const json& rect, const json& colour) {
    std::map<std::array<int, 3>, int> counts;
    const int x0 = std::max(0, int(rect[0].get<double>())), y0 = std::max(0, int(rect[1].get<double>()));
    const int x1 = std::min(shot.width, int(rect[0].get<double>() + rect[2].get<double>()));
    const int y1 = std::min(shot.height, int(rect[1].get<double>() + rect[3].get<double>()));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const sdltest::Rgba p = shot.At(x, y);
            if (std::abs(p[0] - colour[0].get<int>()) + std::abs(p[1] - colour[1].get<int>()) +
                    std::abs(p[2] - colour[2].get<int>()) <
                60)
                continue;
            ++counts[{p[0] / 8 * 8, p[1] / 8 * 8, p[2] / 8 * 8}];
        }
    std::array<int, 3> best{255, 255, 255};
    int most = -1;
    for (const auto& [c, n] : counts)
        if (n > most) most = n, best = c;
    return json::array({best[0] + 4, best[1] + 4, best[2] + 4});
}

}  // namespace

// The screens of the tour above: the main screen, the exit popup, the options and rate-us
// popups, a round, the pause panel and its recipes, both results panels. Outlined text reads on
// its own outline; plain text on the pixels behind it, in the headless frame.
// The smallest text size at 540x960, in pixels.
constexpr double kSmallestTextPx = 14;

TEST_F(LooksHarness, EveryTextReadsOnItsBackground) {
    std::string script = kTour;
    int shots = 0;
    for (size_t at = script.find("buttons\n"); at != std::string::npos; at = script.find("buttons\n", at)) {
        const std::string look =
            "shot " + (dir / ("shot" + std::to_string(shots++) + ".png")).string() + "\ntexts\n";
        script.replace(at, 8, look);
        at += look.size();
    }
    const std::vector<json> answers = Script("540x960", script);
    int screen = 0;
    size_t checked = 0;
    for (const json& a : answers) {
        ASSERT_TRUE(a.value("ok", false)) << a;
        if (!a.contains("texts")) continue;
        SCOPED_TRACE("screen " + std::to_string(screen));
        const sdltest::Picture picture((dir / ("shot" + std::to_string(screen++) + ".png")).string());
        ASSERT_GT(picture.width, 0);
        for (const json& t : a["texts"]) {
            // Nothing a player must read is smaller than the bottom menu's labels.
            EXPECT_GE(t["px"].get<double>(), kSmallestTextPx) << t;
            if (t["clipped"].get<bool>()) continue;  // cut by a scrolled list's edge: read once scrolled
            const json behind =
                t["outline"].is_null() ? Behind(picture, t["rect"], t["color"]) : t["outline"];
            const double need = t["px"].get<double>() >= 24 ? 3 : 4.5;
            EXPECT_GE(Contrast(t["color"], behind), need) << t << " on " << behind;
            ++checked;
        }
    }
    EXPECT_EQ(screen, shots);
    EXPECT_GT(checked, 40u);
}
