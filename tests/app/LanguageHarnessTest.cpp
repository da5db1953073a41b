// The game speaks the device's language (on the desktop, the messages locale) until the
// player stores a choice, which then wins over the device's; in every language each text of
// the screens a first game passes through fits its box.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../support/HarnessScript.h"
namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

// Starts the real executable under different message locales and checks which language its texts
// are in and whether they fit their boxes. One test makes three runs one after another on a shared
// data folder, so a language stored by one run is there for the next. The other starts a process
// per locale side by side, each with its own data folder and output file, and reads the files once
// all have ended. Expected labels come from the installed language tables, so rewording a table
// does not break the tests.
struct LanguageHarness : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("tuppino_language_" + std::to_string(::getpid()));
    // There is no matching SetUp: Run and the second test create the folder themselves before
    // writing the script.
    void TearDown() override { fs::remove_all(dir); }

    // Keeps the data folder between calls, so several runs in one test behave like restarts of one
    // installation.
    std::vector<json> Run(const std::string& locale, const std::vector<std::string>& lines) {
        fs::create_directories(dir);
        std::ofstream script(dir / "script.txt");
        for (const std::string& l : lines) script << l << "\n";
        // Closed by hand because the stream lives until the function returns, and buffered lines
        // would otherwise be missing when the game reads the script.
        script.close();
        // LC_ALL overrides the other locale variables, so the machine's own settings do not affect
        // the result.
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
        // Entries count from 0 on the line after the "## " heading: with the heading at index 10,
        // entry 2 is index 13. If the table, section or line is missing, the text returned below
        // says so and shows up in the failed comparison.
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i] == "## " + section && i + 1 + entry < lines.size()) return lines[i + 1 + entry];
        return "no entry " + std::to_string(entry) + " of " + section + " in L_" + table;
    }

    // The text the play button shows, from a `texts` answer.
    static std::string PlayLabel(const json& texts) {
        // Takes the first text whose path contains "Play". If there is none, the fallback text
        // makes the comparison fail with a readable reason.
        for (const json& t : texts["texts"])
            if (t["path"].get<std::string>().find("Play") != std::string::npos) return t["text"];
        return "no play button text";
    }
};

}  // namespace

TEST_F(LanguageHarness, TheDeviceLanguageIsShownUntilThePlayerStoresAChoice) {
    // The texts are read before the stored choice is queried, and the query has to fail: showing
    // Russian must not write it to the save as if the player had picked it.
    std::vector<json> a = Run("ru_RU.UTF-8", {"wait 4", "texts", "pref options_language"});
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(PlayLabel(a[1]), Entry("RU", "main_menu", 0));
    EXPECT_FALSE(a[2]["ok"].get<bool>()) << "the device's language is not a stored choice: " << a[2];

    // The choice is stored after the texts were read, so this run still expects Japanese; the next
    // one sees the effect.
    a = Run("ja_JP.UTF-8", {"wait 4", "texts", "set options_language 3"});
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(PlayLabel(a[1]), Entry("JP", "main_menu", 0)) << "the device changed language, so did the game";
    EXPECT_TRUE(a[2]["ok"].get<bool>()) << a[2];

    a = Run("ja_JP.UTF-8", {"wait 4", "texts", "pref options_language"});
    ASSERT_EQ(a.size(), 3u);
    // The locale is still Japanese here, so German can come only from the 3 stored by the run
    // before.
    EXPECT_EQ(PlayLabel(a[1]), Entry("DE", "main_menu", 0)) << "the stored choice wins";
    EXPECT_EQ(a[2]["value"], 3);
}

// A first game in every language at once (one process each): the round, both results panels,
// the main screen's panels, a locked restaurant, the pause panel with its keys and recipes.
TEST_F(LanguageHarness, EveryTextOfAFirstGameFitsItsBoxInEveryLanguage) {
    // These also name each run's data folder and output file; .UTF-8 is added when the command is
    // built.
    const char* locales[] = {"en_US", "es_ES", "fr_FR", "de_DE", "it_IT",
                             "pt_BR", "ru_RU", "zh_CN", "ja_JP", "ko_KR"};
    // The first round's two lessons, served as a player would, then on through every screen.
    const std::vector<std::string> lines = {"wait 8",
                                            "texts",
                                            "press Cooking.ChooseIngredient 0",
                                            "press Cooking.ChooseIngredient 7",
                                            "press Cooking.ChooseIngredient 1",
                                            "wait 1.7",
                                            "texts",
                                            "press Cooking.Extra 1",
                                            "wait 1.7",
                                            "press Cooking.Color 0",
                                            "wait 1.7",
                                            "press Cooking.ChooseIngredient 0",
                                            "press Cooking.ChooseIngredient 7",
                                            "press Cooking.ChooseIngredient 1",
                                            "press Cooking.Extra 1",
                                            "press Cooking.Color 0",
                                            "wait 30",
                                            "texts",
                                            "press GameOverUI.Back",
                                            "wait 3",
                                            "advert skip",
                                            "wait 4",
                                            "texts",
                                            "press ClienchefsGameOverController.Back",
                                            "wait 3",
                                            "texts",
                                            "press GameControl.Chefs",
                                            "wait 1.5",
                                            "texts",
                                            "press GameControl.Upgrades",
                                            "wait 1.5",
                                            "texts",
                                            "press GameControl.NextScenario",
                                            "wait 1.5",
                                            "texts",
                                            "press GameControl.PrevScenario",
                                            "wait 1",
                                            "press GameControl.PlayButton",
                                            "wait 5",
                                            "key p",
                                            "wait 1",
                                            "texts",
                                            "press Pause.ShakeButton",
                                            "wait 1",
                                            "texts"};
    fs::create_directories(dir);
    {
        // The processes share this one script. The block closes it before any of them starts.
        std::ofstream script(dir / "script.txt");
        for (const std::string& l : lines) script << l << "\n";
    }
    std::string all;
    for (const char* locale : locales) {
        const fs::path out = dir / (std::string(locale) + ".out");
        // The trailing & puts each run in the background. Output goes to a file per locale,
        // because lines from ten processes on one pipe could not be told apart.
        all += "LC_ALL=" + std::string(locale) + ".UTF-8 " + TUPPINO_EXE +
               " --headless --seed 5 --size 540x960 --data-dir " + (dir / locale).string() + " --script " +
               (dir / "script.txt").string() + " >" + out.string() + " 2>/dev/null & ";
    }
    // The closing wait holds the shell until all background runs have ended, so the files are
    // complete when they are read. The result is ignored because the answers went to the files.
    RunHarness(all + "wait");

    for (const char* locale : locales) {
        SCOPED_TRACE(locale);
        std::ifstream in(dir / (std::string(locale) + ".out"));
        int screens = 0;
        // A set, so a text that overflows on several screens is reported once per language.
        std::set<std::string> overflowing;
        bool keys = false, recipes = false;
        for (std::string line; std::getline(in, line);) {
            // Parsing is told not to throw. Lines that are not JSON objects with texts are
            // skipped, which leaves only the answers to `texts`.
            const json a = json::parse(line, nullptr, false);
            if (a.is_discarded() || !a.is_object() || !a.contains("texts")) continue;
            ++screens;
            for (const json& t : a["texts"]) {
                const std::string path = t["path"];
                // The flags gather over all screens, so each title needs to turn up on just one of
                // them.
                keys = keys || path.ends_with("PausePanel/Keys/Title");
                recipes = recipes || path.ends_with("PausePanel/Recipes/Title");
                if (!t["fits"].get<bool>()) overflowing.insert(path + ": " + t["text"].get<std::string>());
            }
        }
        // Ten is the number of `texts` commands in the script above, so adding or removing one
        // means changing this too. A missing output file gives 0 and fails here as well.
        EXPECT_EQ(screens, 10) << "the script did not reach every screen";
        EXPECT_TRUE(keys && recipes) << "the pause panel's keys and recipes were not shown";
        // ADD_FAILURE does not end the test, so one run lists every overflowing text in every
        // language.
        for (const std::string& text : overflowing) ADD_FAILURE() << "does not fit its box: " << text;
    }
}
