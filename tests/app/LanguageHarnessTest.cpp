// The game speaks the device's language (on the desktop, the messages locale) until the
// player stores a choice, which then wins over the device's.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../support/HarnessScript.h"
namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

struct LanguageHarness : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("tuppino_language_" + std::to_string(::getpid()));
    void TearDown() override { fs::remove_all(dir); }

    std::vector<json> Run(const std::string& locale, const std::vector<std::string>& lines) {
        fs::create_directories(dir);
        std::ofstream script(dir / "script.txt");
        for (const std::string& l : lines) script << l << "\n";
        script.close();
        const std::string cmd = "LC_ALL=" + locale + " " + TUPPINO_EXE +
                                " --headless --seed 5 --size 540x960 --data-dir " + (dir / "data").string() +
                                " --script " + (dir / "script.txt").string() + " 2>/dev/null";
        return RunHarness(cmd).answers;
    }

    // Entry `entry` of `section` in the installed table L_<table>.
    static std::string Entry(const std::string& table, const std::string& section, int entry) {
        std::ifstream in(fs::path(TUPPINO_ASSET_DIR) / "Localization" / ("L_" + table + ".txt"));
        std::vector<std::string> lines;
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i] == "## " + section && i + 1 + entry < lines.size()) return lines[i + 1 + entry];
        return "no entry " + std::to_string(entry) + " of " + section + " in L_" + table;
    }

    // The text the play button shows, from a `texts` answer.
    static std::string PlayLabel(const json& texts) {
        for (const json& t : texts["texts"])
            if (t["path"].get<std::string>().find("Play") != std::string::npos) return t["text"];
        return "no play button text";
    }
};

}  // namespace

TEST_F(LanguageHarness, TheDeviceLanguageIsShownUntilThePlayerStoresAChoice) {
    std::vector<json> a = Run("ru_RU.UTF-8", {"wait 4", "texts", "pref options_language"});
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(PlayLabel(a[1]), Entry("RU", "main_menu", 0));
    EXPECT_FALSE(a[2]["ok"].get<bool>()) << "the device's language is not a stored choice: " << a[2];

    a = Run("ja_JP.UTF-8", {"wait 4", "texts", "set options_language 3"});
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(PlayLabel(a[1]), Entry("JP", "main_menu", 0)) << "the device changed language, so did the game";
    EXPECT_TRUE(a[2]["ok"].get<bool>()) << a[2];

    a = Run("ja_JP.UTF-8", {"wait 4", "texts", "pref options_language"});
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(PlayLabel(a[1]), Entry("DE", "main_menu", 0)) << "the stored choice wins";
    EXPECT_EQ(a[2]["value"], 3);
}
