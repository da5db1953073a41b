// The records table shared as text, on the whole game in process: a first round played as a
// script plays it, then the developer's log overlay and its share button.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "../support/HarnessScript.h"
#include "../support/HeadlessHost.h"
#include "app/Harness.h"
#include "engine/Log.h"
#include "game/GameControl.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

std::vector<std::string> Fields(const std::string& row) {
    std::vector<std::string> out;
    std::istringstream in(row);
    for (std::string f; std::getline(in, f, '\t');) out.push_back(f);
    return out;
}

struct RecordsShare : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("tuppino_records_share_" + std::to_string(::getpid()));
    std::unique_ptr<GameHost> host;
    std::unique_ptr<Harness> harness;

    void SetUp() override {
        host = HeadlessHost("5", "540x960", (dir / "data").string());
        std::string error;
        ASSERT_TRUE(host->Start(error)) << error;
        harness = std::make_unique<Harness>(*host);
    }
    void TearDown() override {
        harness.reset();
        host.reset();
        fs::remove_all(dir);
    }
    // Every line must be done; the last line's answer.
    json Run(const std::vector<std::string>& lines) {
        json answer;
        for (const std::string& line : lines) {
            answer = harness->Run(line);
            EXPECT_TRUE(answer["ok"]) << line << ": " << answer.dump();
        }
        return answer;
    }
};

TEST_F(RecordsShare, TheSharedTextIsTheStoredRowsOfTheRoundsPlayed) {
    // The first round, to its end and back to the main screen.
    Run(Join(Join({"wait 8"}, kFirstRoundLessons), {"wait 30"}));
    const json round = Run({"state"})["state"]["round"];
    Run({"press GameOverUI.Back", "wait 3"});
    harness->Run("advert skip");  // an interstitial may come with the new-chef panel
    Run({"wait 4", "press ClienchefsGameOverController.Back", "wait 1"});
    ASSERT_EQ(Run({"pref recordsCount"})["value"], 1);
    const std::string stored = Run({"pref records_0"})["value"];

    GameControl::instance->Pause();  // the log overlay, as its developer's button opens it
    eng::Log::Reset();
    Run({"press HShare.ShareRecords"});
    const json share = Run({"state"})["state"]["share"];
    EXPECT_EQ(share["kind"], "text");
    EXPECT_EQ(share["subject"], "");
    EXPECT_EQ(share["file"], "");
    EXPECT_EQ(share["size"], json::array({0, 0}));
    EXPECT_FALSE(share["pendingCallback"]);
    EXPECT_EQ(share["text"], stored);

    // The row of the round just played: its number, the round's twelve figures, a line feed.
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(stored.back(), '\n');
    const auto fields = Fields(stored);
    ASSERT_EQ(fields.size(), 14u) << stored;  // the last is the line feed after the last tab
    EXPECT_EQ(fields[0], "0");
    EXPECT_EQ(fields[3], std::to_string(round["prizePoolNormal"].get<int>()));
    EXPECT_EQ(fields[4], std::to_string(round["prizePoolOnFire"].get<int>()));
    EXPECT_EQ(fields[5], std::to_string(round["prizePoolTip"].get<int>()));
    EXPECT_NE(fields[2], "0") << "the lessons' orders were finished";
    bool onClipboard = false;
    for (const std::string& l : eng::Log::Recent())
        onClipboard = onClipboard || l == "[SHARE] text put on the clipboard";
    EXPECT_TRUE(onClipboard);
}

}  // namespace
