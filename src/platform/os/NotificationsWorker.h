#pragma once
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "engine/Clock.h"
#include "engine/Notifications.h"

namespace plat {

// The notifications of a run on a desktop. The desktop's notification service is looked for, and
// then talked to, on a thread of its own: a service that holds its name without answering keeps
// each call waiting for its time limit, and neither the first frame nor any later one may wait
// with it. Calls keep their order and their time: each carries the game clock's time it was made
// at, so a reminder scheduled before the service answered falls due when it would have, and one
// due meanwhile shows as soon as the service answers. Without a service the schedule is only
// recorded (RecordedNotifications), as the log says.
class NotificationsWorker : public eng::Notifications {
  public:
    // `waitForService`: every call returns only once the service has taken it. A headless run
    // does so, since the tests that replay it must see the same each time.
    NotificationsWorker(const eng::Clock& clock, std::string shownFile, bool waitForService);
    // Lets every call made reach the service first (each within its time limit), so that the
    // ids of the shown notifications are kept for the next start.
    ~NotificationsWorker() override;
    NotificationsWorker(const NotificationsWorker&) = delete;
    NotificationsWorker& operator=(const NotificationsWorker&) = delete;

    void Schedule(const eng::Notification& notification) override;
    void Cancel(int id) override;
    void CancelAll() override;
    void ClearShown() override;
    // Once a frame: shows the notifications whose time has come (the worker is woken only when
    // one has), and brings the worker's log lines to the log.
    void Poll();

  private:
    struct Call {
        enum class Kind { Schedule, Cancel, CancelAll, ClearShown, Poll, Stop } kind;
        eng::Notification notification;  // Schedule; Cancel: its id
        double now = 0;                  // the game's clock when the call was made
    };
    void Send(Call call);
    void WaitUntilIdle();
    void Run(std::string shownFile);

    const eng::Clock& clock_;
    const bool wait_;
    std::map<int, double> due_;  // by id: when each reminder scheduled and not yet looked at falls due
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Call> calls_;
    bool busy_ = true;              // the worker is on a call (first: looking for the service)
    eng::ManualClock workerClock_;  // the worker's alone: the time of the call it is on
    std::thread thread_;
};

}  // namespace plat
