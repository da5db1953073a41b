/*
 * Queues each call with the game clock's time and replays it in order on one thread, which alone
 * talks to the notification service. mutex_ guards calls_ and busy_, and changed_ signals both new
 * work and an idle worker. due_ belongs to the calling side, so Poll can see without the lock
 * whether anything falls due. The destructor queues Stop behind the waiting calls, so they are
 * still carried out before the join.
 */
#include "platform/os/NotificationsWorker.h"

#include <memory>

#include "engine/Log.h"
#include "platform/os/FreedesktopNotifications.h"
#include "platform/os/RecordedNotifications.h"

namespace plat {

NotificationsWorker::NotificationsWorker(const eng::Clock& clock, std::string shownFile, bool waitForService)
    : clock_(clock), wait_(waitForService), workerClock_(clock.UtcSeconds()) {
    // Started in the body, once every member that Run uses is built.
    thread_ = std::thread([this, file = std::move(shownFile)]() mutable { Run(std::move(file)); });
    if (wait_) WaitUntilIdle();
}

NotificationsWorker::~NotificationsWorker() {
    {
        std::lock_guard lock(mutex_);
        calls_.push_back({Call::Kind::Stop, {}, 0});
    }
    changed_.notify_all();
    thread_.join();
    eng::Log::Flush();
}

void NotificationsWorker::Schedule(const eng::Notification& notification) {
    const double now = clock_.UtcSeconds();
    due_[notification.id] = now + notification.delaySeconds;
    Send({Call::Kind::Schedule, notification, now});
}

void NotificationsWorker::Cancel(int id) {
    due_.erase(id);
    eng::Notification n;
    n.id = id;
    Send({Call::Kind::Cancel, std::move(n), clock_.UtcSeconds()});
}

void NotificationsWorker::CancelAll() {
    due_.clear();
    Send({Call::Kind::CancelAll, {}, clock_.UtcSeconds()});
}

void NotificationsWorker::ClearShown() {
    Send({Call::Kind::ClearShown, {}, clock_.UtcSeconds()});
}

void NotificationsWorker::Poll() {
    const double now = clock_.UtcSeconds();
    const size_t waiting = due_.size();
    // At 100 s, with reminders due at 90 and 130, the first is dropped and one Poll is sent; later
    // frames send none until 130.
    std::erase_if(due_, [now](const auto& d) { return d.second <= now; });
    if (due_.size() != waiting) Send({Call::Kind::Poll, {}, now});
    eng::Log::Flush();
}

void NotificationsWorker::Send(Call call) {
    {
        std::lock_guard lock(mutex_);
        // Frames waiting behind a slow call need one look at the schedule, at the latest time.
        if (call.kind == Call::Kind::Poll && !calls_.empty() && calls_.back().kind == Call::Kind::Poll)
            calls_.back().now = call.now;
        else
            calls_.push_back(std::move(call));
    }
    changed_.notify_all();
    if (wait_) WaitUntilIdle();
}

void NotificationsWorker::WaitUntilIdle() {
    {
        std::unique_lock lock(mutex_);
        // An empty queue is not enough: the worker takes a call out before carrying it out, and
        // busy_ covers that time.
        changed_.wait(lock, [this] { return calls_.empty() && !busy_; });
    }
    eng::Log::Flush();
}

void NotificationsWorker::Run(std::string shownFile) {
    std::unique_ptr<FreedesktopNotifications> desktop =
        FreedesktopNotifications::Open(workerClock_, std::move(shownFile));
    std::unique_ptr<RecordedNotifications> recorded;
    if (!desktop) recorded = std::make_unique<RecordedNotifications>(workerClock_);
    eng::Notifications& target = desktop ? static_cast<eng::Notifications&>(*desktop) : *recorded;
    for (;;) {
        Call call;
        {
            std::unique_lock lock(mutex_);
            // busy_ starts out true and is first cleared here, after Open has returned, so a
            // waiting constructor also waits for the search for the service.
            busy_ = false;
            changed_.notify_all();
            changed_.wait(lock, [this] { return !calls_.empty(); });
            call = std::move(calls_.front());
            calls_.pop_front();
            busy_ = true;
        }
        // Set before the call runs, so the schedule reckons from when the call was made: a 10 s
        // delay asked for at 50 s falls due at 60, even if taken up at 55.
        workerClock_.Set(call.now);
        switch (call.kind) {
            case Call::Kind::Schedule:
                target.Schedule(call.notification);
                break;
            case Call::Kind::Cancel:
                target.Cancel(call.notification.id);
                break;
            case Call::Kind::CancelAll:
                target.CancelAll();
                break;
            case Call::Kind::ClearShown:
                target.ClearShown();
                break;
            case Call::Kind::Poll:
                if (desktop) desktop->Poll();
                break;
            case Call::Kind::Stop:
                // Returning destroys desktop on this thread, which closes its bus connection.
                return;
        }
    }
}

}  // namespace plat
