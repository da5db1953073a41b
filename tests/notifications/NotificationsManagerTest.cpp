// The reminder's schedule at start, on the recording backend the headless game uses.
#include "notifications/NotificationsManager.h"

#include <tuple>

#include "../persistence/StoreFixture.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "localization/Localization.h"
#include "persistence/SaveCentral.h"
#include "platform/os/RecordedNotifications.h"
#include "social/Options.h"
#include "util/Tools.h"

namespace {

constexpr int kOffset = 3600;  // the device's zone: UTC+1

// Starts the save system with options and a settable clock, so each test can pick the local time
// of day and read from a recording device what NotificationsManager::Initialize scheduled.
// Initialize is left to the tests, because it reads the clock and the option at the moment it
// runs.
class NotificationsManagerTest : public StoreFixture {
  protected:
    void SetUp() override {
        StoreFixture::SetUp();
        Localization::Bind(nullptr, "English", nullptr);
        clock.SetOffset(kOffset);
        Tools::Bind(&clock, nullptr);
        NotificationsManager::Bind(&device);
        // The tests dereference Options::notificationsEnabled, so the options have to be set up as
        // a step of this start.
        SaveCentral::StartSteps steps;
        steps.options = Options::Initialize;
        SaveCentral::Initialize(steps);
    }
    void TearDown() override {
        // Tools and the manager were bound to addresses of this fixture's members, so both are
        // reset before those members are destroyed.
        NotificationsManager::Reset();
        Options::Reset();
        Tools::Reset();
        Localization::Reset();
        StoreFixture::TearDown();
    }
    // The local time of day on 2026-12-23.
    void At(int hour, int minute, int second) {
        // The clock holds UTC, hence the subtraction: 10:30 local time is set as 09:30 UTC, and
        // the offset given in SetUp turns it back.
        clock.Set(double(eng::UtcFromCivil(2026, 12, 23, hour, minute, second) - kOffset));
    }

    // Must stay declared before the device, which is constructed from it.
    eng::ManualClock clock;
    plat::RecordedNotifications device{clock};
};

TEST_F(NotificationsManagerTest, TheReminderIsDueAtTheNextLocalNoonOrMidnight) {
    struct Case {
        int hour, minute, second;
        double dueIn;  // below ten seconds: nothing is scheduled
    } cases[] = {{10, 30, 0, 5400}, {0, 0, 0, 43200}, {11, 59, 59, 1}, {12, 0, 0, 43200},
                 {23, 59, 50, 10},  {23, 59, 55, 5},  {11, 59, 51, 9}};
    // The device is not cleared between cases, so a single record each time also shows that a
    // start replaces the reminder of the one before. Exactly at noon the next due time is
    // midnight, 43200 seconds away, not 0.
    for (const Case& c : cases) {
        At(c.hour, c.minute, c.second);
        NotificationsManager::Initialize();
        const auto recorded = device.Recorded();
        const std::string at =
            std::to_string(c.hour) + ":" + std::to_string(c.minute) + ":" + std::to_string(c.second);
        // Ten seconds is the first delay that still counts: 23:59:50 schedules, 11:59:51 with nine
        // seconds left does not, and the earlier reminder is gone all the same.
        if (c.dueIn < 10) {
            EXPECT_TRUE(recorded.empty()) << at << ": closer than ten seconds";
            continue;
        }
        ASSERT_EQ(recorded.size(), 1u) << at;
        const eng::Notification& n = recorded[0].notification;
        EXPECT_EQ(n.id, 5);
        EXPECT_EQ(n.delaySeconds, c.dueIn) << at;
        EXPECT_EQ(n.smallIcon, "ic_stat_fastfood");
        EXPECT_EQ(n.largeIcon, "ic_launcher");
        EXPECT_EQ(n.group, "org.tuppino.Tuppino.DEFAULT");
        EXPECT_EQ(n.colour, eng::Color::FromHex("#FF8C0A"));
        EXPECT_TRUE(n.autoCancel && n.alertOnce && n.vibrationMs.empty());
    }
}

TEST_F(NotificationsManagerTest, WithTheOptionOffNothingIsScheduledButPendingOnesAreCancelled) {
    At(10, 30, 0);
    // Id 5 is the one the reminder itself uses; 9 shows that the start cancels other pending ids
    // too.
    for (auto [id, title, delay] :
         {std::tuple{5, "left from the last run", 600.0}, {9, "another of ours", 900.0}}) {
        eng::Notification n;
        n.id = id;
        n.title = title;
        n.delaySeconds = delay;
        device.Schedule(n);
    }
    Options::notificationsEnabled->SetValue(false, false);
    NotificationsManager::Initialize();
    EXPECT_TRUE(device.Recorded().empty());

    // Turning it on later schedules nothing until the next start.
    Options::notificationsEnabled->SetValue(true, false);
    EXPECT_TRUE(device.Recorded().empty());
    NotificationsManager::Initialize();
    EXPECT_EQ(device.Recorded().size(), 1u);
}

TEST_F(NotificationsManagerTest, WithoutADeviceTheLossIsLogged) {
    NotificationsManager::Bind(nullptr);
    At(10, 30, 0);
    // Emptied first, so that a matching line can only come from the Initialize below.
    eng::Log::Reset();
    NotificationsManager::Initialize();
    bool logged = false;
    for (const std::string& l : eng::Log::Recent())
        logged = logged || l.find("no notification service") != std::string::npos;
    EXPECT_TRUE(logged);
}

}  // namespace
