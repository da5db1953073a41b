// The game's reminder on the desktop: the whole game in process, its notifications on a
// notification service on a private session bus, its clock set by the test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../support/HeadlessHost.h"
#include "../support/NotificationServer.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/StateReport.h"
#include "localization/Localization.h"
#include "notifications/NotificationsManager.h"
#include "social/Options.h"

namespace {

namespace fs = std::filesystem;

constexpr int kOffset = 3600;  // the clock's zone: UTC+1

// UTC seconds of a local time on 2026-12-23 (or the next day's, from hour 24).
double LocalAt(int hour, int minute, int second) {
    return double(eng::UtcFromCivil(2026, 12, 23, 0, 0, 0) + hour * 3600 + minute * 60 + second - kOffset);
}

struct DesktopReminder : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("tuppino_reminder_" + std::to_string(::getpid()));
    std::unique_ptr<PrivateBus> bus;
    std::unique_ptr<SessionBusAddress> session;
    std::unique_ptr<GameHost> host;

    void SetUp() override {
        bus = std::make_unique<PrivateBus>(dir / "bus");
        ASSERT_FALSE(bus->address().empty()) << "dbus-daemon did not start (Debian package dbus-daemon)";
        session = std::make_unique<SessionBusAddress>(bus->address());
    }
    void TearDown() override {
        host.reset();
        session.reset();
        bus.reset();
        fs::remove_all(dir);
    }

    // A start of the game at `clock`, run until its controller has scheduled the reminder.
    void Launch(const std::string& clock) {
        host.reset();
        host = HeadlessHost("5", "270x480", (dir / "data").string(),
                            {"--clock", clock, "--desktop-notifications"});
        std::string error;
        ASSERT_TRUE(host->Start(error)) << error;
        for (int f = 0; f < 600 && NotificationsManager::notifs.empty(); ++f) Frame();
        ASSERT_FALSE(NotificationsManager::notifs.empty()) << "the controller never started";
    }
    void Frame() { host->Frame(GameHost::kFixedStep); }
    // The clock moved to `utc` (as `clock ISO` does), then one frame.
    void At(double utc) {
        host->manualClock()->Set(utc);
        Frame();
    }
    static bool LoggedLine(const std::string& part) {
        for (const std::string& l : eng::Log::Recent())
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
};

TEST_F(DesktopReminder, TheReminderComesUpAtNoonWithItsTextsAndTheNextStartTakesItAway) {
    NotificationServer server(bus->address());
    ASSERT_TRUE(server.ok());
    Launch("2026-12-23T11:58:30+01:00");
    EXPECT_TRUE(LoggedLine("[NOTIFICATIONS] shown by the desktop's notification service"));
    const auto scheduled = eng::StateReport::Collect()["notifications"]["scheduled"];
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0]["fireTime"], int64_t(LocalAt(12, 0, 0)));

    At(LocalAt(11, 59, 59));
    EXPECT_TRUE(server.CallsOf("Notify", 0).empty()) << "a second early";
    At(LocalAt(12, 0, 1));  // the game's clock had a fraction of a second when it scheduled
    const auto shown = server.CallsOf("Notify", 1);
    ASSERT_EQ(shown.size(), 1u);
    const std::string title = Localization::GetText("notifications", 0);
    const std::string body = Localization::GetText("notifications", 1);
    EXPECT_EQ(title, "Fresh quests are ready!");
    EXPECT_EQ(shown[0].summary, title);
    EXPECT_EQ(shown[0].body, body);
    EXPECT_EQ(shown[0].app, "Tuppino");
    for (int f = 0; f < 60; ++f) Frame();
    EXPECT_EQ(server.CallsOf("Notify", 0).size(), 1u) << "shown once";

    // The next start clears what is shown and schedules the midnight one, which the option
    // turned off then cancels at the start after.
    Launch("2026-12-23T12:10:00+01:00");
    const auto closed = server.CallsOf("CloseNotification", 1);
    ASSERT_EQ(closed.size(), 1u) << "the noon reminder, shown by the last run, is taken away";
    EXPECT_EQ(closed[0].id, shown[0].id);
    Options::notificationsEnabled->SetValue(false, false);
    Launch("2026-12-23T12:20:00+01:00");
    EXPECT_TRUE(eng::StateReport::Collect()["notifications"]["scheduled"].empty());
    At(LocalAt(24, 0, 0));
    EXPECT_EQ(server.CallsOf("Notify", 0).size(), 1u) << "nothing comes at midnight";
}

TEST_F(DesktopReminder, WithoutANotificationServiceTheGameRecordsTheReminderAndSaysSo) {
    Launch("2026-12-23T10:30:00+01:00");
    EXPECT_TRUE(LoggedLine(
        "[NOTIFICATIONS] no notification service on the session bus, notifications are only recorded"));
    const auto scheduled = eng::StateReport::Collect()["notifications"]["scheduled"];
    ASSERT_EQ(scheduled.size(), 1u) << "the recording backend keeps it";
    EXPECT_EQ(scheduled[0]["fireTime"], int64_t(LocalAt(12, 0, 0)));
}

}  // namespace
