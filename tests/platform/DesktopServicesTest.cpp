// The desktop forms of notifications, sharing and the games service.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "SdlTestSupport.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "platform/os/DesktopShareSheet.h"
#include "platform/os/FreedesktopNotifications.h"
#include "platform/os/RecordedNotifications.h"
#include "platform/os/SignedOutGamesService.h"
#include "platform/sdl/SdlPlatform.h"

namespace {

// Counts matching lines among the log's recent ones, so a test that expects an exact count resets
// the log first.
int LoggedCount(const std::string& part) {
    const auto& lines = eng::Log::Recent();
    return int(std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.find(part) != std::string::npos; }));
}

eng::Notification Note(int id, double delay, const char* title) {
    return {id, title, "body", delay, "icon_small", "icon_large", eng::Color::FromHex("#FF8C0A"), "daily", true, true, {}};
}

// Cuts each entry down to its id and shown flag but keeps the order, so one comparison checks what
// is there, in which order and what has been shown.
std::vector<std::pair<int, bool>> Seen(const plat::RecordedNotifications& n) {
    std::vector<std::pair<int, bool>> out;
    for (const auto& e : n.Recorded()) out.push_back({e.notification.id, e.shown});
    return out;
}

TEST(RecordedNotifications, KeepsAScheduleByIdOnTheClock) {
    eng::ManualClock clock(1000);
    plat::RecordedNotifications n(clock);
    n.Schedule(Note(1, 3600, "later"));
    n.Schedule(Note(2, 60, "soon"));
    n.Schedule(Note(3, 7200, "latest"));
    using Row = std::vector<std::pair<int, bool>>;
    EXPECT_EQ(Seen(n), (Row{{2, false}, {1, false}, {3, false}})) << "soonest first";
    const auto first = n.Recorded().front();
    // The delay becomes a fixed time when scheduled: 1000 + 60 = 1060. The other two fall due at
    // 4600 and 8200.
    EXPECT_EQ(first.dueUtc, 1060);
    EXPECT_EQ(first.notification.title, "soon");
    EXPECT_EQ(first.notification.largeIcon, "icon_large");
    EXPECT_EQ(first.notification.group, "daily");

    // Now due at 1030, so the replacement also moves ahead of number 2.
    n.Schedule(Note(1, 30, "again"));  // the same id replaces the old one
    EXPECT_EQ(Seen(n), (Row{{1, false}, {2, false}, {3, false}}));
    EXPECT_EQ(n.Recorded().front().notification.title, "again");

    // The clock reaches 1061, past 1030 and 1060 but short of 8200. Nothing is called on n in
    // between, so the shown state has to follow from the clock alone.
    clock.Advance(61);
    EXPECT_EQ(Seen(n), (Row{{1, true}, {2, true}, {3, false}}));
    n.ClearShown();
    EXPECT_EQ(Seen(n), (Row{{3, false}})) << "clearing the tray keeps what is still to come";

    n.Schedule(Note(4, 10, "x"));
    n.Cancel(3);
    // Cancelling an id that was never scheduled must change nothing.
    n.Cancel(99);
    EXPECT_EQ(Seen(n), (Row{{4, false}}));
    n.CancelAll();
    EXPECT_TRUE(n.Recorded().empty());
}

class DesktopShare : public ::testing::Test {
  protected:
    // The order of these members matters: the platform is built on the app, and the sheet on the
    // platform and the scratch folder; they are torn down in reverse.
    sdltest::Scratch dir{"share"};
    plat::SdlApp app{{true, {540, 960}}};
    plat::SdlPlatform platform{app, {}};
    plat::DesktopShareSheet sheet{platform, dir.File("shared")};
};

TEST_F(DesktopShare, SavesThePictureAndRecordsTheText) {
    // The unnamed stream is closed at the end of this statement, so the bytes are on disk before
    // ShareFile copies them.
    std::ofstream(dir.File("shot.png"), std::ios::binary) << "picture bytes";
    int done = 0;
    sheet.ShareFile(dir.File("shot.png"), "My score", "I served 40 orders!", [&] { ++done; });
    EXPECT_EQ(done, 1) << "the desktop's share is done at once";
    sheet.ShareText("Come and play");
    ASSERT_EQ(sheet.Shares().size(), 2u);
    const auto& picture = sheet.Shares()[0];
    EXPECT_EQ(picture.savedPicture, dir.File("shared") + "/shot.png");
    std::ifstream saved(picture.savedPicture, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(saved), {}), "picture bytes");
    EXPECT_EQ(picture.subject, "My score");
    EXPECT_EQ(picture.text, "I served 40 orders!");
    EXPECT_EQ(sheet.Shares()[1].savedPicture, "");
    EXPECT_EQ(sheet.Shares()[1].text, "Come and play");
}

TEST_F(DesktopShare, APictureThatCannotBeSavedSharesNothingAndSaysWhy) {
    eng::Log::Reset();
    bool done = false;
    // A failed save must not run the callback, which would tell the caller that the share had gone
    // through.
    sheet.ShareFile(dir.File("missing.png"), "s", "t", [&] { done = true; });
    EXPECT_TRUE(sheet.Shares().empty());
    EXPECT_FALSE(done);
    EXPECT_EQ(LoggedCount("[SHARE] " + dir.File("missing.png") + " could not be saved"), 1);
}

TEST(SignedOutGamesService, ReportsNothingAndSaysSoOnce) {
    eng::Log::Reset();
    plat::SignedOutGamesService games;
    EXPECT_FALSE(games.IsSignedIn());
    EXPECT_EQ(games.PlayerId(), "");
    std::vector<bool> answers;
    // Each report gets its own answer, given before the call returns, since the list is compared
    // straight after. Only the log line is limited to one for all three calls.
    games.ReportScore("best_round", 1200, [&](bool posted) { answers.push_back(posted); });
    games.ShowLeaderboard("best_round");
    games.ReportScore("best_round", 1300, [&](bool posted) { answers.push_back(posted); });
    EXPECT_EQ(LoggedCount("[GAMES] signed out"), 1);
    EXPECT_EQ(answers, (std::vector<bool>{false, false})) << "a score that was not posted says so";
}

TEST(FreedesktopNotifications, WithoutASessionBusOrANotificationServiceTheGameRecordsInstead) {
    const char* was = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // Copied because setenv may invalidate what getenv returned. The pointer itself is only tested
    // afterwards, to tell an unset variable from an empty one when restoring.
    const std::string saved = was ? was : "";
    eng::ManualClock clock;
    eng::Log::Reset();
    // Nothing listens at this path, so connecting fails and Open must return null and log the
    // reason once.
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/tuppino-bus", 1);
    EXPECT_EQ(plat::FreedesktopNotifications::Open(clock, ""), nullptr);
    EXPECT_EQ(LoggedCount("[NOTIFICATIONS] no session bus"), 1);
    if (was)
        setenv("DBUS_SESSION_BUS_ADDRESS", saved.c_str(), 1);
    else
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

TEST(DesktopPictures, ThePicturesFolderFollowsTheUsersDirectories) {
    sdltest::Scratch dir{"pictures"};
    const char* home = std::getenv("HOME");
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::string savedHome = home ? home : "", savedConfig = config ? config : "";
    // Both variables point into the scratch folder, so the result does not depend on the
    // directories of whoever runs the test.
    setenv("HOME", dir.File("home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", dir.File("config").c_str(), 1);
    EXPECT_EQ(plat::DesktopShareSheet::PicturesFolder(), dir.File("home") + "/Pictures/Tuppino")
        << "no user-dirs file";
    std::filesystem::create_directories(dir.File("config"));
    // The comment and the desktop entry come first, so the lookup has to pick out the pictures
    // line and replace $HOME in it.
    std::ofstream(dir.File("config") + "/user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                             "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                                             "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    // Asked again in the same process, it must notice the new file, so the earlier answer cannot
    // have been kept. The Tuppino subfolder is added to the user's own folder as well.
    EXPECT_EQ(plat::DesktopShareSheet::PicturesFolder(), dir.File("home") + "/Bilder/Tuppino");
    setenv("HOME", savedHome.c_str(), 1);
    if (config)
        setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
