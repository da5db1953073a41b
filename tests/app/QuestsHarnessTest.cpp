// Daily quests and achievements as scripts drive the game: a round counted into them, claims,
// the twelve-hour period under a clock set mid-run, re-draws paid with gems or videos.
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

// Runs the game with a fixed seed and, unless a test passes another, the same clock time, so the
// quests drawn and the period are known in advance. At 10:30 the running period ends at noon.
struct QuestsHarness : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("tuppino_quests_" + std::to_string(::getpid()));
    void TearDown() override { fs::remove_all(dir); }

    // One run on the test's save (kept between runs), seed 1: the first quests drawn are
    // 15 burgers, 10 blue shakes and 3 shifts.
    std::vector<json> Script(const std::vector<std::string>& lines,
                             const std::string& clock = "2026-12-23T10:30:00+01:00") {
        return RunScriptIn(dir, lines, "--seed 1 --size 540x960 --clock " + clock);
    }
    // Quests and Panel return references into the answer, so the vector of answers must outlive
    // them. The first is the game's own record and the second what the panel shows, which may lag
    // behind while bars are filling.
    static const json& Quests(const json& a) { return a["state"]["quests"]; }
    static const json& Panel(const json& a) { return a["state"]["questsPanel"]; }
    // Uses expectations rather than assertions, so every refused line is listed with its index and
    // the test goes on.
    static void AllOk(const std::vector<json>& a) {
        for (size_t i = 0; i < a.size(); ++i) EXPECT_TRUE(a[i]["ok"].get<bool>()) << i << ": " << a[i];
    }
};

// The new player's first round: four lessons, two of them burgers, then the clock runs out.
const std::vector<std::string> kFirstRound = Join(kFirstRoundLessons, {"wait 42"});

// The day's event popup already seen (the test clock's UTC day), so it covers nothing.
const std::string kEventSeen = "set lastSessionDaySpecialEvent 20810";

}  // namespace

// The progress is set just short of its limits before the round: 14 of 15 burgers, and 49 and 98
// for two achievements with thresholds at 50 and 100. The round's lines take answers 4 to 17, so
// 18 is the state at its end. The later answers follow the bars and then two claims on the same
// quest.
TEST_F(QuestsHarness, ARoundFillsTheBurgerQuestToItsQuantityTheBarsOneAfterAnotherAndAClaimPaysOnce) {
    auto a = Script(Join(
        {"wait 4", R"(set activeQuests {"0":{"progress":14}})",
         R"(set achievements {"achievement_1":{"progress":49},"achievement_28":{"progress":98}})", "wait 4"},
        Join(kFirstRound,
             {"state", "press GameOverUI.Back", "wait 8", "press ClienchefsGameOverController.Back",
              "wait 0.4", "state", "wait 3", "state", "pref coins", "press QuestController.MissionButton 0",
              "wait 3", "press CoinsPopup.Close", "wait 1", "press QuestController.MissionButton 0",
              "pref coins", "state"})));
    ASSERT_EQ(a.size(), 34u);
    EXPECT_FALSE(a[31]["ok"]) << "a claimed quest offers no claim button";
    // The refused second claim is expected, so its answer is overwritten to let AllOk check all
    // the others. This is why the vector is not const.
    a[31]["ok"] = true;
    AllOk(a);
    const json& ended = Quests(a[18]);
    EXPECT_EQ(ended["slots"][0]["progress"], 15) << "14 + 2 burgers, capped at 15";
    EXPECT_EQ(ended["slots"][2]["progress"], 1) << "one shift";
    EXPECT_EQ(ended["slots"][1]["progress"], 0) << "the lessons' shakes are red, not blue";
    // Achievements stop at their next threshold and the claimable ones lead the list.
    const json& list = ended["achievements"];
    EXPECT_EQ(list[0]["id"], 1);
    EXPECT_EQ(list[0]["progression"], 50);
    EXPECT_EQ(list[1]["id"], 28);
    EXPECT_EQ(list[1]["progression"], 100);
    EXPECT_EQ(list[2]["id"], 2) << "then the others in catalogue order";
    EXPECT_EQ(Panel(a[18])["achievementCards"][1]["id"], 28);
    EXPECT_TRUE(Panel(a[18])["achievementCards"][1]["claimOffered"]);

    // Back on the main screen the first bar fills while the third waits its turn.
    const json& mid = Panel(a[23])["missions"];
    // The bar starts from the old progress, 14 / 15 or about 0.933, and 0.4 s after the return it
    // must not have reached 1. The small margin allows for rounding.
    EXPECT_GT(mid[0]["fill"].get<double>(), 14.0 / 15 - 1e-3);
    EXPECT_LT(mid[0]["fill"].get<double>(), 1.0);
    EXPECT_FALSE(mid[0]["claimShown"]);
    // The record already has 1 shift here, as answer 18 showed, but the panel still gives the old
    // number until this bar's turn comes.
    EXPECT_EQ(mid[2]["progress"], "0 / 3");
    const json& done = Panel(a[25])["missions"];
    EXPECT_EQ(done[0]["progress"], "15 / 15");
    EXPECT_TRUE(done[0]["claimShown"]);
    EXPECT_TRUE(done[0]["badge"]);
    EXPECT_EQ(done[2]["progress"], "1 / 3");
    EXPECT_FALSE(done[2]["claimShown"]);
    // Two bars have moved but only one quest is complete, so the sound is expected once.
    EXPECT_EQ(a[25]["sounds"], json::array({"quest_complete"}));

    // The two readings enclose both presses, so a difference of exactly 50 also shows that the
    // refused one paid nothing.
    EXPECT_EQ(a[32]["value"].get<int>(), a[26]["value"].get<int>() + 50) << "paid once";
    EXPECT_TRUE(Quests(a[33])["slots"][0]["claimed"]);
    EXPECT_TRUE(Panel(a[33])["missions"][0]["check"]);
}

// The clock passes noon after the round but before the main screen returns, so the quest with
// progress 10 is replaced while its gain has not been shown yet. The panel must then start from
// the new quest and not from the difference to the old one.
TEST_F(QuestsHarness, ASlotDrawnAgainBeforeThePanelOpensShowsNoStaleGain) {
    const auto a = Script(
        Join({"wait 4", R"(set activeQuests {"0":{"progress":10}})", "wait 4"},
             Join(kFirstRound, {"clock 2026-12-23T12:00:01+01:00", "wait 2", "state", "press GameOverUI.Back",
                                "wait 8", "press ClienchefsGameOverController.Back", "wait 0.3", "state"})));
    AllOk(a);
    // Counted from the end because the length of the round's script is not written here: the sixth
    // answer from the last is the state taken right after the clock was moved.
    const json& redrawn = Quests(a[a.size() - 6]);
    EXPECT_EQ(redrawn["startTime"], 1798023600) << "the period that began at noon";
    // Going from an old progress of 10 to a new one of 0 would give a negative gain, which would
    // show as a minus sign in the text or as a bar that is not empty.
    for (const json& m : Panel(a.back())["missions"]) {
        EXPECT_EQ(m["progress"].get<std::string>().find('-'), std::string::npos) << m;
        EXPECT_EQ(m["fill"], 0.0) << m;
    }
}

// The run starts 12 s before noon. About 6 s later the first state is taken, still in the old
// period, and after 12 s more the second, just past noon. The clock then goes back to the morning
// and finally on to the next midnight.
TEST_F(QuestsHarness, ThePeriodTurnsAtNoonNotWhenTheClockGoesBackAndItsLastHourShowsRed) {
    const auto a = Script({"wait 4", "set ordersCompleted 3", "set questsRestartCycle 2",
                           "set timesQuestsRestarted 1", "set questsVideoRestartAvailable 2", "wait 2",
                           "state", "wait 12", "state", "clock 2026-12-23T06:00:00+01:00", "wait 2", "state",
                           "clock 2026-12-24T00:00:03+01:00", "wait 2", "state"},
                          "2026-12-23T11:59:48+01:00");
    ASSERT_EQ(a.size(), 15u);
    AllOk(a);
    const json& before = Quests(a[6]);
    // With two re-draws in the period the price is 30 and with none it is 10. One re-draw is also
    // set as made earlier, because the very first one has a price of its own.
    EXPECT_EQ(before["redrawPrice"], 30) << "within a period the price climbs by ten";
    EXPECT_LT(before["secondsLeft"].get<int>(), 3600);
    EXPECT_TRUE(Panel(a[6])["timeTextRed"]);
    EXPECT_TRUE(Panel(a[6])["badge"]);
    const json& noon = Quests(a[8]);
    // A period lasts 43200 s, which is twelve hours.
    EXPECT_EQ(noon["startTime"].get<int64_t>(), before["startTime"].get<int64_t>() + 43200);
    EXPECT_EQ(noon["questsRestartCycle"], 0);
    EXPECT_EQ(noon["videoRedraws"], 0);
    EXPECT_EQ(noon["redrawPrice"], 10) << "a new period starts again at ten";
    EXPECT_EQ(a[8]["state"]["save"]["ordersCompleted"], 3);
    for (const json& s : noon["slots"]) EXPECT_FALSE(s["readyToChange"]);
    EXPECT_FALSE(Panel(a[8])["timeTextRed"]);
    // At 06:00 the clock is before the noon at which this period began, and still no new period
    // may start.
    EXPECT_EQ(Quests(a[11])["startTime"], noon["startTime"]) << "six hours back: the same period";
    EXPECT_EQ(Quests(a[14])["startTime"].get<int64_t>(), noon["startTime"].get<int64_t>() + 43200);
}

// Four runs share one save. Each of the first three ends by setting up the next: quests and chest
// claimed again, so that the panel opens on its re-draw page. All start at the same clock time and
// so stay within one period.
TEST_F(QuestsHarness, RedrawsCostGemsOrUpToThreeVideosAndNoneWithAdvertsOff) {
    const std::string allDone =
        R"(set activeQuests {"0":{"claimed":true},"1":{"claimed":true},"2":{"claimed":true}})";
    const auto setUp =
        Script({"wait 4", "set ordersCompleted 3", kEventSeen, allDone, "set chestClaimed true",
                "set hardCoins 100", "set questsVideoRestartAvailable 2", "quit"});
    AllOk(setUp);
    // Starts with two video re-draws used, so the third is still offered. Finishing the advert
    // draws new quests and brings the count to 3.
    auto video = Script({"wait 6", "state", "press QuestController.VideoResestQuestsButton", "frames 2",
                         "advert finish", "frames 2", "state", allDone, "set chestClaimed true", "quit"});
    ASSERT_EQ(video.size(), 10u);
    AllOk(video);
    EXPECT_EQ(Panel(video[1])["page"], "redraw");
    EXPECT_EQ(Panel(video[1])["redrawPrice"], "5") << "the first re-draw ever";
    EXPECT_TRUE(Panel(video[1])["videoRedrawShown"]);
    EXPECT_EQ(Quests(video[6])["videoRedraws"], 3);
    EXPECT_EQ(Panel(video[6])["page"], "missions");
    for (const json& s : Quests(video[6])["slots"]) EXPECT_FALSE(s["claimed"]);

    // The price is still 5 after the video re-draw, so 100 gems become 95. Only this paid re-draw
    // is counted in timesQuestsRestarted, and the next price is 10.
    auto gems = Script({"wait 6", "state", "press QuestController.HardCoinsResetQuestsButton", "frames 2",
                        "state", "pref hardCoins", allDone, "set chestClaimed true",
                        "set questsVideoRestartAvailable 0", "plain publisher_ads_enabled 0", "quit"});
    AllOk(gems);
    EXPECT_FALSE(Panel(gems[1])["videoRedrawShown"]) << "three videos in this period";
    EXPECT_EQ(gems[5]["value"], 95);
    EXPECT_EQ(Quests(gems[4])["timesQuestsRestarted"], 1);
    EXPECT_EQ(Quests(gems[4])["redrawPrice"], 10);

    // The count of videos was set back to 0 before this run, so the limit of three cannot be what
    // hides the button: only the adverts setting is left.
    auto off = Script({"wait 6", "state"});
    AllOk(off);
    EXPECT_EQ(Panel(off[1])["page"], "redraw");
    EXPECT_FALSE(Panel(off[1])["videoRedrawShown"]) << "adverts are off";
}

// The order of the cards is read when the list opens, after a claim on the first card, and after
// leaving for the quests and coming back. Only the last reading may show a new order.
TEST_F(QuestsHarness, AClaimOnACardKeepsTheListInPlaceUntilItIsSortedAgain) {
    AllOk(Script({"wait 4", "set ordersCompleted 3", kEventSeen,
                  R"(set achievements {"achievement_1":{"progress":50},"achievement_28":{"progress":100},)"
                  R"("achievement_2":{"progress":5000,"claimedStatus":3}})",
                  "quit"}));
    const auto a =
        Script({"wait 9", "press GameControl.Achievements", "wait 1", "state",
                "press AchievementPanel.Button 0", "wait 0.5", "state", "press CoinsPopup.Close", "wait 1",
                "press GameControl.Quests", "wait 1", "press GameControl.Achievements", "wait 1", "state"});
    ASSERT_EQ(a.size(), 14u);
    AllOk(a);
    // Collects the ids in the order the cards are shown, so comparing two results compares the
    // positions.
    auto ids = [](const json& answer) {
        std::vector<int> out;
        for (const json& c : answer["state"]["questsPanel"]["achievementCards"]) out.push_back(c["id"]);
        return out;
    };
    const std::vector<int> opened = ids(a[3]);
    ASSERT_EQ(opened.size(), 27u);
    // Achievements 1 and 28 can be claimed and lead the list. Achievement 2 is complete with
    // nothing left to claim, so it keeps its catalogue place ahead of 3.
    EXPECT_EQ((std::vector<int>(opened.begin(), opened.begin() + 4)), (std::vector<int>{1, 28, 2, 3}));
    const json& complete = Panel(a[3])["achievementCards"][2];
    EXPECT_EQ(complete["fill"], 1.0);
    EXPECT_FALSE(complete["claimOffered"]) << "a complete achievement offers nothing";

    EXPECT_EQ(ids(a[6]), opened) << "the card under the finger keeps its place";
    const json& claimed = Panel(a[6])["achievementCards"][0];
    // The claim moves the card on to its next threshold while the progress stays at 50, so the bar
    // now counts towards 500.
    EXPECT_EQ(claimed["progress"], "50/500");
    EXPECT_FALSE(claimed["claimOffered"]);
    EXPECT_EQ(a[6]["state"]["save"]["hardCoins"].get<int>(),
              a[3]["state"]["save"]["hardCoins"].get<int>() + 1);
    // After the return only 28 can still be claimed and comes first. Achievement 1 follows as the
    // first of the rest in catalogue order.
    const std::vector<int> sorted = ids(a[13]);
    EXPECT_EQ((std::vector<int>(sorted.begin(), sorted.begin() + 2)), (std::vector<int>{28, 1}));
}
