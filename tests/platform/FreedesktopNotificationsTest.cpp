// The desktop notification backend against a notification service on a private session bus,
// driven by a settable clock, and the worker that talks to it off the game's frames.
#include "platform/os/FreedesktopNotifications.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "../support/NotificationServer.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "platform/os/NotificationsWorker.h"

namespace {

namespace fs = std::filesystem;
using Server = NotificationServer;

int Logged(const std::string& part) {
    int n = 0;
    for (const std::string& l : eng::Log::Recent()) n += l.find(part) != std::string::npos;
    return n;
}

eng::Notification Reminder(int id, double delay, const std::string& title) {
    eng::Notification n;
    n.id = id;
    n.title = title;
    n.body = title + ": come and cook!";
    n.delaySeconds = delay;
    return n;
}

struct FreedesktopNotificationsTest : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("tuppino_bus_" + std::to_string(::getpid()));
    std::unique_ptr<PrivateBus> bus;
    std::unique_ptr<SessionBusAddress> session;
    eng::ManualClock clock{1'800'000'000};
    std::string shown = (dir / "shown").string();  // the desktop's ids, kept between runs

    void SetUp() override {
        eng::Log::Reset();
        bus = std::make_unique<PrivateBus>(dir);
        ASSERT_FALSE(bus->address().empty()) << "dbus-daemon did not start (Debian package dbus-daemon)";
        session = std::make_unique<SessionBusAddress>(bus->address());
    }
    void TearDown() override {
        session.reset();
        bus.reset();
        fs::remove_all(dir);
    }
    size_t Notified(const Server& server) const { return server.CallsOf("Notify", 0).size(); }
};

TEST_F(FreedesktopNotificationsTest, AReminderShowsWhenItsTimeComesAndCancellingClosesIt) {
    Server server(bus->address());
    ASSERT_TRUE(server.ok());
    auto desktop = plat::FreedesktopNotifications::Open(clock, shown);
    ASSERT_NE(desktop, nullptr);
    EXPECT_EQ(server.CallsOf("GetServerInformation", 1).size(), 1u);
    EXPECT_EQ(Logged("[NOTIFICATIONS] shown by the desktop's notification service, "
                     "tuppino-test-server 1.0 (Tuppino tests)"),
              1);

    desktop->Schedule(Reminder(5, 60, "Fresh quests"));
    clock.Advance(59);
    desktop->Poll();
    EXPECT_EQ(Notified(server), 0u) << "a second early";
    clock.Advance(1);
    desktop->Poll();
    desktop->Poll();
    auto shown = server.CallsOf("Notify", 1);
    ASSERT_EQ(shown.size(), 1u) << "shown once, however often the frame asks";
    EXPECT_EQ(shown[0].app, "Tuppino");
    EXPECT_EQ(shown[0].summary, "Fresh quests");
    EXPECT_EQ(shown[0].body, "Fresh quests: come and cook!");
    EXPECT_EQ(shown[0].icon, "org.tuppino.Tuppino");
    EXPECT_EQ(shown[0].hints["desktop-entry"], "org.tuppino.Tuppino");
    EXPECT_EQ(shown[0].replaces, 0u);
    EXPECT_EQ(shown[0].expire, -1) << "the desktop's own time";

    desktop->Cancel(5);
    auto closed = server.CallsOf("CloseNotification", 1);
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0].id, shown[0].id) << "the desktop's id, not ours";
    clock.Advance(3600);
    desktop->Poll();
    EXPECT_EQ(Notified(server), 1u) << "a cancelled reminder does not come back";
}

TEST_F(FreedesktopNotificationsTest, ClearingTakesTheShownOnesAwayAndCancellingAllDropsThePendingOnes) {
    Server server(bus->address());
    ASSERT_TRUE(server.ok());
    auto desktop = plat::FreedesktopNotifications::Open(clock, shown);
    ASSERT_NE(desktop, nullptr);
    desktop->Schedule(Reminder(6, 10, "first"));
    desktop->Schedule(Reminder(7, 20, "second"));
    clock.Advance(10);
    desktop->Poll();
    ASSERT_EQ(server.CallsOf("Notify", 1).size(), 1u);

    desktop->ClearShown();
    auto closed = server.CallsOf("CloseNotification", 1);
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0].id, server.CallsOf("Notify", 1)[0].id);
    clock.Advance(10);
    desktop->Poll();
    auto shown = server.CallsOf("Notify", 2);
    ASSERT_EQ(shown.size(), 2u) << "clearing keeps the scheduled ones";
    EXPECT_EQ(shown[1].summary, "second");

    // Scheduling an id again replaces the one on the desktop.
    desktop->Schedule(Reminder(7, 5, "second, again"));
    EXPECT_EQ(server.CallsOf("CloseNotification", 2).back().id, shown[1].id);

    desktop->Schedule(Reminder(8, 30, "never"));
    desktop->CancelAll();
    clock.Advance(60);
    desktop->Poll();
    EXPECT_EQ(Notified(server), 2u) << "nothing pending is left";
}

// Without an answering service the game keeps the schedule itself (the caller then records
// it), says so in the log, and waits no longer than one call's limit.
TEST_F(FreedesktopNotificationsTest, WithoutAServiceOrWithOneThatNeverAnswersTheGameFallsBack) {
    struct Case {
        const char* name;
        bool service;
        const char* logged;
    } cases[] = {{"no service", false, "[NOTIFICATIONS] no notification service on the session bus"},
                 {"silent service", true, "[NOTIFICATIONS] the notification service does not answer"}};
    for (const Case& c : cases) {
        eng::Log::Reset();
        std::unique_ptr<Server> server;
        if (c.service) server = std::make_unique<Server>(bus->address(), Server::Mode::Silent);
        EXPECT_EQ(plat::FreedesktopNotifications::Open(clock, shown), nullptr) << c.name;
        EXPECT_EQ(Logged(c.logged), 1) << c.name;
    }
}

TEST_F(FreedesktopNotificationsTest, ALaterStartTakesAwayWhatAnEarlierOneShowedOnTheSameServiceOnly) {
    auto server = std::make_unique<Server>(bus->address());
    ASSERT_TRUE(server->ok());
    auto showAndQuit = [&](const char* title) {
        auto run = plat::FreedesktopNotifications::Open(clock, shown);
        if (!run) return;
        run->Schedule(Reminder(5, 1, title));
        clock.Advance(1);
        run->Poll();
    };
    showAndQuit("noon");
    const auto noon = server->CallsOf("Notify", 1);
    ASSERT_EQ(noon.size(), 1u);
    EXPECT_TRUE(server->CallsOf("CloseNotification", 0).empty()) << "quitting leaves it on the desktop";

    auto next = plat::FreedesktopNotifications::Open(clock, shown);
    ASSERT_NE(next, nullptr);
    next->ClearShown();
    auto closed = server->CallsOf("CloseNotification", 1);
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0].id, noon[0].id);
    next.reset();

    // A restarted service hands out its ids anew: the old ones may name another program's now.
    showAndQuit("midnight");
    server.reset();
    Server again(bus->address());
    ASSERT_TRUE(again.ok());
    auto after = plat::FreedesktopNotifications::Open(clock, shown);
    ASSERT_NE(after, nullptr);
    after->ClearShown();
    after->Schedule(Reminder(6, 1, "later"));
    clock.Advance(1);
    after->Poll();
    // Calls of one connection arrive in order: a close sent before this would be in.
    ASSERT_EQ(again.CallsOf("Notify", 1).size(), 1u);
    EXPECT_TRUE(again.CallsOf("CloseNotification", 0).empty());
}

TEST_F(FreedesktopNotificationsTest, AServiceThatQuitsLosesTheReminderLoudlyAndNothingElse) {
    auto server = std::make_unique<Server>(bus->address());
    ASSERT_TRUE(server->ok());
    auto desktop = plat::FreedesktopNotifications::Open(clock, shown);
    ASSERT_NE(desktop, nullptr);
    server.reset();
    desktop->Schedule(Reminder(5, 1, "gone"));
    clock.Advance(1);
    desktop->Poll();
    EXPECT_EQ(Logged("[NOTIFICATIONS] the desktop did not show notification 5"), 1);
    desktop->Cancel(5);
    desktop->ClearShown();

    // A service that comes back shows the next one.
    Server again(bus->address());
    ASSERT_TRUE(again.ok());
    desktop->Schedule(Reminder(5, 1, "back"));
    clock.Advance(1);
    desktop->Poll();
    ASSERT_EQ(again.CallsOf("Notify", 1).size(), 1u);
    EXPECT_EQ(again.CallsOf("Notify", 1)[0].summary, "back");
}

// A service that is slow to answer at the start keeps only the worker waiting: the game's calls
// return at once, its first frame comes before the service's answer, and everything the game
// asked meanwhile reaches the service in its order once it answers: the earlier run's
// reminder is taken away, a cancelled one never shows, and one that fell due meanwhile shows.
TEST_F(FreedesktopNotificationsTest, TheGameStartsWithoutWaitingForTheServiceAndLosesNoReminder) {
    Server server(bus->address());
    ASSERT_TRUE(server.ok());
    {
        auto earlier = plat::FreedesktopNotifications::Open(clock, shown);
        ASSERT_NE(earlier, nullptr);
        earlier->Schedule(Reminder(5, 1, "yesterday"));
        clock.Advance(1);
        earlier->Poll();
    }
    const auto yesterday = server.CallsOf("Notify", 1);
    ASSERT_EQ(yesterday.size(), 1u);
    eng::Log::Reset();

    server.Hold();
    plat::NotificationsWorker worker(clock, shown, false);
    ASSERT_EQ(server.CallsOf("GetServerInformation", 2).size(), 2u) << "the look waits at the service";
    worker.ClearShown();
    worker.CancelAll();
    worker.Schedule(Reminder(5, 60, "noon"));
    worker.Schedule(Reminder(6, 10, "soon"));
    worker.Cancel(6);
    eng::Log::Write("first frame");
    worker.Poll();
    clock.Advance(60);  // the reminder falls due while the service still says nothing
    worker.Poll();
    EXPECT_EQ(Logged("[NOTIFICATIONS] shown by the desktop's"), 0) << "the service has not answered yet";

    server.Release();
    const auto closed = server.CallsOf("CloseNotification", 1);
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0].id, yesterday[0].id);
    const auto shownNow = server.CallsOf("Notify", 2);
    ASSERT_EQ(shownNow.size(), 2u);
    EXPECT_EQ(shownNow[1].summary, "noon") << "the due one, not the cancelled one";
    worker.Poll();
    std::vector<std::string> order;
    for (const std::string& l : eng::Log::Recent())
        if (l == "first frame" || l.find("[NOTIFICATIONS] shown by the desktop's") == 0) order.push_back(l);
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0], "first frame");
}

// A service that stops answering later keeps the worker waiting, not the frame: the frame's poll
// returns while the service holds the reminder, which it then shows with the service's own id,
// so that cancelling it closes it.
TEST_F(FreedesktopNotificationsTest, AServiceThatStopsAnsweringLaterKeepsTheWorkerWaitingNotTheFrame) {
    Server server(bus->address());
    ASSERT_TRUE(server.ok());
    plat::NotificationsWorker worker(clock, shown, false);
    worker.Schedule(Reminder(5, 0, "now"));
    worker.Poll();
    ASSERT_EQ(server.CallsOf("Notify", 1).size(), 1u) << "the service answers at first";

    server.Hold();
    worker.Schedule(Reminder(6, 1, "held"));
    clock.Advance(1);
    worker.Poll();
    const auto held = server.CallsOf("Notify", 2);
    ASSERT_EQ(held.size(), 2u) << "the reminder waits at the service";
    worker.Poll();  // the next frame
    server.Release();
    worker.Cancel(6);
    const auto closed = server.CallsOf("CloseNotification", 1);
    ASSERT_EQ(closed.size(), 1u) << "the reminder was shown once the service answered";
    EXPECT_EQ(closed[0].id, held[1].id);
}

}  // namespace
