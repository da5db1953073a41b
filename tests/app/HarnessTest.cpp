// The automation harness as scripts use it: the real executable, headless, on a fresh save.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "../support/HarnessScript.h"
#include "../support/LocalServer.h"
#include "platform/store/SqliteStore.h"

namespace {

// Runs the real executable on short command scripts and checks its JSON answers, exit code and raw
// output. Each test gets its own data folder, filled beforehand where a test needs a particular
// save, and Script() starts a new process on that folder at every call. A second call within a
// test therefore continues from the save the first one left. Answers come back in command order,
// so tests address them by index and check the count before they read any. The last two tests also
// start a local server and pass its address as the studio host.
struct ScriptRun {
    int exitCode = -1;
    std::vector<nlohmann::json> answers;
    // Holds stdout and stderr together, answers included, so a failed check can print the whole
    // run.
    std::string output;
};

// The process id in the folder name keeps test processes that run at the same time from sharing a
// save or a script.
struct Harness : ::testing::Test {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tuppino_harness_" + std::to_string(::getpid()));
    void SetUp() override { std::filesystem::create_directories(dir); }
    // remove_all deletes symbolic links without following them, so the asset tree that AssetsWith
    // links to is left alone.
    void TearDown() override { std::filesystem::remove_all(dir); }

    // A folder that reads as the built assets except for one file with other content; returns
    // the --assets argument for it. Everything else is linked, not copied.
    std::string AssetsWith(const std::filesystem::path& relative, const std::string& content) {
        namespace fs = std::filesystem;
        fs::path source = TUPPINO_ASSET_DIR, target = dir / "assets";
        // Walks down one path part at a time, linking every neighbour of the part and stepping
        // into it. For scenes/main.json the first pass links all but scenes, and the second links
        // all of scenes but main.json.
        for (const fs::path& part : relative) {
            fs::create_directories(target);
            for (const auto& entry : fs::directory_iterator(source))
                if (entry.path().filename() != part)
                    fs::create_symlink(entry.path(), target / entry.path().filename());
            source /= part;
            target /= part;
        }
        // The target has no link at this point because the loop skipped its name. Writing through
        // a link would change the installed asset itself.
        std::ofstream(target) << content;
        return "--assets " + (dir / "assets").string();
    }

    // `shell` runs first in the shell that starts the game (limits, environment).
    ScriptRun Script(const std::string& commands, const std::string& extra = "",
                     const std::string& shell = "") {
        // The temporary stream closes at the end of this statement, so the script is complete on
        // disk before the game opens it.
        std::ofstream(dir / "script.txt") << commands;
        // `shell` is joined directly to the executable's path, so it must end with its own
        // separator. Stderr is merged into stdout so that refusals and verbose log lines end up in
        // `output`.
        std::string cmd = shell + std::string(TUPPINO_EXE) + " --headless --seed 7 --data-dir " +
                          (dir / "data").string() + " --script " + (dir / "script.txt").string() + " " +
                          extra + " 2>&1";
        HarnessOutput out = RunHarness(cmd);
        return {out.exitCode, std::move(out.answers), std::move(out.output)};
    }
};

}  // namespace

TEST_F(Harness, AnswersEachCommandAndNamesFailedLinesAtTheEnd) {
    std::string shot = (dir / "shot.png").string();
    ScriptRun r = Script(
        "frames 3\n"
        "# a comment line is skipped\n"
        "wait 0.5\n"
        "tap /Nowhere\n"
        "shot " +
        shot +
        "\n"
        "launch rockets\n"
        "state\n");
    // Seven script lines give six answers, because the comment line gets none when commands come
    // from a script file.
    ASSERT_EQ(r.answers.size(), 6u) << r.output;
    EXPECT_EQ(r.answers[0]["frame"], 3);
    // The half second adds 30 frames at 60 a second to the 3 already run, which makes 33.
    EXPECT_EQ(r.answers[1]["frame"], 33);
    EXPECT_FALSE(r.answers[2]["ok"]);
    EXPECT_NE(r.answers[2]["error"].get<std::string>().find("/Nowhere"), std::string::npos);
    EXPECT_TRUE(r.answers[3]["ok"]);
    EXPECT_FALSE(r.answers[4]["ok"]);
    EXPECT_TRUE(r.answers[5]["state"].is_object());
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.output.find("line 4, 6"), std::string::npos) << r.output;
    // This must be an ASSERT, since file_size throws when the file is missing.
    ASSERT_TRUE(std::filesystem::exists(shot));
    EXPECT_GT(std::filesystem::file_size(shot), 1000u) << "a picture with something on it";
}

TEST_F(Harness, ACleanScriptExitsZeroAndQuitStopsIt) {
    ScriptRun r =
        Script("frames 1\nquit\nframes 1000000\n", "--size 300x400 --clock 2026-12-23T10:30:00+01:00");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // The answers are for frames and quit; the million frames after quit are not run.
    ASSERT_EQ(r.answers.size(), 2u) << r.output;
}

// A headless run prints its answers and nothing else; the game's log lines wait for `log`, or
// come on stderr as they are written with --verbose.
TEST_F(Harness, TheGamesLogLinesReachTheConsoleOnlyWhenAskedFor) {
    for (bool verbose : {false, true}) {
        SCOPED_TRACE(verbose);
        ScriptRun r = Script("wait 3\nlog\nquit\n", verbose ? "--verbose" : "");
        ASSERT_EQ(r.answers.size(), 3u) << r.output;
        const auto& lines = r.answers[1]["lines"];
        ASSERT_FALSE(lines.empty()) << "the start-up writes log lines";
        std::string console;  // the output without the answers
        std::istringstream out(r.output);
        for (std::string line; std::getline(out, line);)
            if (line.rfind("{", 0) != 0) console += line + "\n";
        size_t printed = 0;
        // Searches for each log line as a substring, so the console may put something in front of
        // it. Each hit adds one to the count.
        for (const auto& line : lines) printed += console.find(line.get<std::string>()) != std::string::npos;
        EXPECT_EQ(printed, verbose ? lines.size() : 0u) << r.output;
    }
}

TEST_F(Harness, BadArgumentsAreRefusedWithTheReason) {
    // Covers malformed, negative, unknown and out-of-range values as well as trailing junk.
    // 4294967297 is 2^32 + 1 and would turn into a plausible 1 if it were cut to 32 bits, while
    // nan can pass a floating-point parser and has to be refused separately.
    for (const char* args :
         {"--size 12", "--clock yesterday", "--seed -3", "--frobnicate", "--autoplay 4294967297",
          "--size 540x960junk", "--safe-top 99999999999999999999", "--run-seconds nan"}) {
        ScriptRun r = Script("", args);
        EXPECT_NE(r.exitCode, 0) << args;
        EXPECT_NE(r.output.find("tuppino:"), std::string::npos) << args << ": " << r.output;
    }
}

// The save's balances as scripts see them, read through the statistics once the game
// controller has started the save.
TEST_F(Harness, StateReportsTheSaveUnderItsStatisticNames) {
    {
        // The inner block ends the store's life before the game starts, so the test no longer
        // holds the database when the game opens it.
        auto store = plat::SqliteStore::Open((dir / "data").string());
        auto& s = store->Secure();
        // Stored keys and reported names can differ: the value saved as actualScenaario is
        // reported as actualScenario below. Changing the spelling here would write a different
        // key.
        for (auto [name, value] : {std::pair{"coins", 1234},
                                   {"hardCoins", 56},
                                   {"totalCoins", 4321},
                                   {"ordersCompleted", 77},
                                   {"actualScenaario", 2},
                                   {"recordsCount", 1},
                                   {"unlockedCharacters_1", 1},
                                   {"unlockedCharacters_2", 1},
                                   {"firstGame", 1}})
            ASSERT_TRUE(s.SetInt(name, value));
        // This is the one entry that recordsCount promises above.
        ASSERT_TRUE(s.SetString("records_0", "0\t5\t\n"));
    }
    // The game controller starts the save once the main scene has loaded behind the curtain.
    ScriptRun r = Script("wait 5\nstate\n");
    ASSERT_EQ(r.answers.size(), 2u) << r.output;
    const nlohmann::json& save = r.answers[1]["state"]["save"];
    ASSERT_TRUE(save.is_object()) << r.output;
    // Checked before the balances, so that a save the controller has not started yet fails here
    // and not as a row of wrong numbers.
    ASSERT_TRUE(save["initialized"].get<bool>()) << r.output;
    EXPECT_EQ(save["coins"], 1234);
    EXPECT_EQ(save["hardCoins"], 56);
    EXPECT_EQ(save["totalCoins"], 4321);
    EXPECT_EQ(save["ordersCompleted"], 77);
    EXPECT_EQ(save["actualScenario"], 2);
    EXPECT_EQ(save["recordsCount"], 1);
}

// `set` goes through the value's merge rule, so the game sees it at once and keeps it.
TEST_F(Harness, SetChangesASavedValueAsAServerCopyWould) {
    ScriptRun r = Script(
        "wait 2.6\n"
        "set ordersCompleted 90\n"
        "set unlockedCharacters {\"unlockedCharacters_4\":true}\n"
        "set ordersCompleted \"many\"\n"
        "set ordersCompleted {oops\n"
        "set noSuchValue 1\n"
        "set unlockedCharacters {\"unlockedCharacters_99\":true}\n"
        "state\n"
        "pref unlockedCharacters_4\n");
    ASSERT_EQ(r.answers.size(), 9u) << r.output;
    EXPECT_TRUE(r.answers[1]["ok"]) << r.output;
    EXPECT_TRUE(r.answers[2]["ok"]) << r.output;
    // In order: text where a number belongs, broken JSON, an unknown value, and an unknown member
    // inside a known value.
    for (size_t i : {3u, 4u, 5u, 6u}) EXPECT_FALSE(r.answers[i]["ok"]) << r.answers[i];
    EXPECT_NE(r.answers[6].value("error", "").find("unlockedCharacters/unlockedCharacters_99"),
              std::string::npos);
    // Still 90, so the two refused sets of the same value left it alone.
    EXPECT_EQ(r.answers[7]["state"]["save"]["ordersCompleted"], 90) << r.output;
    // The true given inside the JSON object is stored as the integer 1.
    EXPECT_EQ(r.answers[8]["value"], 1) << r.output;
}

// A save that cannot be used is kept aside; the main screen tells the player in a popup at
// every start until the player closes it.
TEST_F(Harness, AnUnreadableSaveIsToldUntilThePlayerClosesTheNotice) {
    std::filesystem::create_directories(dir / "data");
    // Put in place before the first start, under the name the store itself uses, so the game finds
    // it as its existing save.
    std::ofstream(dir / "data" / plat::SqliteStore::kDatabaseFile) << "not a database at all";
    ScriptRun first = Script("wait 5\nstate\nlog\n");
    ASSERT_EQ(first.answers.size(), 3u) << first.output;
    // Drops the answer to wait, leaving state at 0 and log at 1. It has to happen before `notice`
    // is bound, because erasing moves the elements and would spoil a reference into them.
    first.answers.erase(first.answers.begin());
    const nlohmann::json& notice = first.answers[0]["state"]["save"]["recoveredNotice"];
    ASSERT_TRUE(notice.is_string()) << first.output;
    EXPECT_NE(notice.get<std::string>().find((dir / "data").string()), std::string::npos) << notice;
    EXPECT_EQ(first.answers[0]["state"]["game"]["popups"], nlohmann::json::array({"saveNotice"}));
    int logged = 0;
    for (const auto& line : first.answers[1]["lines"])
        logged += line.get<std::string>().rfind("[SAVE] ", 0) == 0 ? 1 : 0;
    EXPECT_EQ(logged, 1) << first.answers[1];

    // Runs on the same data folder: the notice has to come back with the same text, then disappear
    // once the popup is closed.
    ScriptRun second = Script("wait 6\nstate\npress SaveNotices.Close\nframes 1\nstate\n");
    ASSERT_EQ(second.answers.size(), 5u) << second.output;
    EXPECT_EQ(second.answers[1]["state"]["save"]["recoveredNotice"], notice) << second.output;
    EXPECT_TRUE(second.answers[4]["state"]["save"]["recoveredNotice"].is_null()) << second.output;
    EXPECT_EQ(second.answers[4]["state"]["game"]["popups"], nlohmann::json::array());

    // A third process shows that closing the notice was saved and did not just clear it in memory.
    ScriptRun third = Script("state\n");
    ASSERT_EQ(third.answers.size(), 1u) << third.output;
    EXPECT_TRUE(third.answers[0]["state"]["save"]["recoveredNotice"].is_null()) << third.output;
}

// With nothing writable (here: no file may grow), the game plays on and tells the player once
// a session, naming why; the data folder it makes is private.
TEST_F(Harness, AnUnwritableSaveIsToldOnceASession) {
    // A size limit of 0 makes writes to regular files fail. Such a write also raises SIGXFSZ,
    // which would end the process by default; the empty trap ignores it, and the game inherits
    // that. Output through the pipe is not limited.
    const std::string kFull = "trap '' XFSZ; ulimit -f 0; ";
    ScriptRun r = Script("wait 6\nstate\npress SaveNotices.Close\nframes 1\nstate\n", "", kFull);
    ASSERT_EQ(r.answers.size(), 5u) << r.output;
    const nlohmann::json& before = r.answers[1]["state"];
    ASSERT_TRUE(before["save"]["unsavedNotice"].is_string()) << r.output;
    EXPECT_NE(before["save"]["unsavedNotice"].get<std::string>().find("key file"), std::string::npos);
    EXPECT_EQ(before["game"]["popups"], nlohmann::json::array({"saveNotice"}));
    EXPECT_TRUE(r.answers[2]["ok"]) << r.answers[2];
    EXPECT_EQ(r.answers[4]["state"]["game"]["popups"], nlohmann::json::array()) << "told once";
    // Closing the popup does not clear the notice in the state, since the save still cannot be
    // written.
    EXPECT_TRUE(r.answers[4]["state"]["save"]["unsavedNotice"].is_string());
    // The size limit applies to file contents, so the folder itself can still be created, open to
    // its owner alone.
    EXPECT_EQ(std::filesystem::status(dir / "data").permissions(), std::filesystem::perms::owner_all);

    // The same folder without the limit: the notice belonged to the previous session and is not
    // carried over.
    ScriptRun writable = Script("wait 5\nstate\n");
    ASSERT_EQ(writable.answers.size(), 2u) << writable.output;
    EXPECT_TRUE(writable.answers[1]["state"]["save"]["unsavedNotice"].is_null()) << writable.output;
    EXPECT_EQ(writable.answers[1]["state"]["game"]["popups"], nlohmann::json::array());
}

// The main scene that does not load stops the game with the reason, instead of leaving the
// loading screen up for ever.
TEST_F(Harness, ABadMainSceneStopsTheGameWithItsError) {
    ScriptRun r =
        Script("wait 10\nstate\n", AssetsWith("scenes/main.json", "{\"nodes\": [\n  {\"name\": 3}\n]}"));
    // The name given as a number is what breaks the scene. The message has to lead to it, with the
    // file and the field both named.
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("tuppino: main scene: main.json"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("name"), std::string::npos) << r.output;
}

// Numbers in commands are read whole and within range; a shot makes no chain of folders; a
// driver gets one answer for every line, a blank one too.
TEST_F(Harness, BadNumbersInCommandsAreRefused) {
    const std::string deep = (dir / "none" / "deeper" / "x.png").string();
    // 4294967297 would become 1 if it were cut to 32 bits, so a parser that wraps would run one
    // frame and move the counter checked below.
    ScriptRun r = Script(
        "frames 1e12\nframes 4294967297\nwait 1e300\nwait -1\nwait 1junk\ndrag /Canvas 1 2junk\nshot " +
        deep + "\nstate\n");
    ASSERT_EQ(r.answers.size(), 8u) << r.output;
    for (size_t i = 0; i < 7; ++i) EXPECT_FALSE(r.answers[i]["ok"]) << r.answers[i];
    EXPECT_EQ(r.answers[7]["frame"], 0) << "no refused command ran frames";
    EXPECT_FALSE(std::filesystem::exists(dir / "none"));

    // With --drive the commands arrive on stdin. The doubled backslashes leave \n for printf to
    // expand into four lines: a command, a blank, a comment and quit.
    std::string cmd = "printf 'frames 1\\n\\n# a comment\\nquit\\n' | " + std::string(TUPPINO_EXE) +
                      " --headless --drive --data-dir " + (dir / "data").string() + " 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    // Counts lines that parse as JSON objects. Parsing is told not to throw, so any other line
    // adds nothing. The comment is answered here, unlike in a script file, which makes four.
    int answers = 0;
    char buf[4096];
    while (fgets(buf, sizeof buf, p)) answers += nlohmann::json::parse(buf, nullptr, false).is_object();
    // A shell pipeline returns the status of its last command, so this is the game's exit code and
    // not printf's.
    EXPECT_EQ(WEXITSTATUS(pclose(p)), 0);
    EXPECT_EQ(answers, 4);
}

TEST_F(Harness, ConsentIsReadFromTheStudioHostAndTheAnswerCounted) {
    LocalServer server;
    ASSERT_TRUE(server.Ok());
    server.Answer("/activeG_ANDROID", 200, "Y");
    ScriptRun r = Script(
        "frames 600\n"
        "state\n"
        "consent show\n"
        "press ConsentPopup.Consent\n"
        "frames 60\n"
        "state\n",
        "--studio-host " + server.Url());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    ASSERT_EQ(r.answers.size(), 6u) << r.output;
    const nlohmann::json before = r.answers[1]["state"]["consent"], after = r.answers[5]["state"]["consent"];
    // The host's answer has been read, but the player has not been asked, so the state is still
    // "no".
    EXPECT_EQ(before["text"], "Y") << before;
    EXPECT_EQ(before["read"], true);
    EXPECT_EQ(before["reading"], false);
    EXPECT_EQ(before["hidden"], false);
    EXPECT_EQ(before["consented"], false);
    EXPECT_EQ(before["asked"], false);
    EXPECT_EQ(before["state"], "no");
    EXPECT_EQ(r.answers[3]["button"], "/Beacon/ConsentPopup/Card/Consent");
    EXPECT_EQ(after["state"], "yes") << after;
    EXPECT_EQ(after["consented"], true);
    EXPECT_EQ(after["asked"], true);
    // The order matters: the flag is read at start, and the two counting requests follow the
    // player's answer.
    const std::vector<std::string> paths{"/activeG_ANDROID", "/g_android_yes", "/g_android_total"};
    EXPECT_EQ(after["requested"].get<std::vector<std::string>>(), paths);
    // The remote configuration is read from the same host at start, beside the consent.
    std::vector<std::string> served = server.Paths();
    // Removed before comparing because it may arrive anywhere among the consent requests. The
    // result of 1 also proves that it was requested exactly once.
    EXPECT_EQ(std::erase(served, "/tuppino_config.json"), 1u);
    EXPECT_EQ(served, paths);
}

TEST_F(Harness, TheStudioHostsConfigurationReachesTheChefsPanel) {
    LocalServer server;
    ASSERT_TRUE(server.Ok());
    // One usable value and one of the wrong type, to show that a bad entry is dropped without
    // losing the good one.
    server.Answer("/tuppino_config.json", 200, R"({"chefMax_1": 5, "chefMax_2": true})");
    ScriptRun r = Script("wait 2.6\nset ordersCompleted 3\nwait 4\nstate\nlog\n", "--studio-host " + server.Url());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    ASSERT_EQ(r.answers.size(), 5u) << r.output;
    const nlohmann::json& state = r.answers[3]["state"];
    const nlohmann::json& providers = state["remoteConfig"]["providers"];
    ASSERT_EQ(providers.size(), 2u) << state["remoteConfig"];
    EXPECT_EQ(providers[0]["name"], "firebase");
    EXPECT_EQ(providers[0]["initialized"], false);
    const nlohmann::json& studio = providers[1];
    EXPECT_EQ(studio["name"], "studio");
    EXPECT_EQ(studio["initialized"], true);
    EXPECT_EQ(studio["lastOutcome"], "completed");
    EXPECT_EQ(studio["intervalMinutes"], 60);
    EXPECT_TRUE(studio["lastFetch"].is_number());
    EXPECT_EQ(studio["ready"], nlohmann::json::array({"chefMax_1"}));
    // Slot 1 takes its goal of 5 from the served file. Slot 2 shows 600, which the file does not
    // contain, because its entry was refused.
    EXPECT_EQ(state["chefsPanel"]["slots"][1]["progress"], "0/5") << state["chefsPanel"];
    EXPECT_EQ(state["chefsPanel"]["slots"][2]["progress"], "0/600");
    // dump() escapes the quote inside the log line, so the text searched for needs a backslash
    // before the quote.
    EXPECT_NE(r.answers[4]["lines"].dump().find("chefMax_2\\\" must be an integer"), std::string::npos)
        << r.answers[4];
    std::vector<std::string> paths = server.Paths();  // both go out at start, in either order
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ(paths, (std::vector<std::string>{"/activeG_ANDROID", "/tuppino_config.json"}));
}
