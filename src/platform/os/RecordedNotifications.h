#pragma once
#include <vector>

#include "engine/Clock.h"
#include "engine/Notifications.h"

namespace plat {

// Notifications on a desktop: no OS notification, a schedule the harness and tests read. A
// notification counts as shown once the clock passes its time.
class RecordedNotifications : public eng::Notifications {
  public:
    struct Entry {
        eng::Notification notification;
        double dueUtc = 0;  // clock seconds at which it shows
        bool shown = false;
    };

    explicit RecordedNotifications(const eng::Clock& clock) : clock_(clock) {}

    void Schedule(const eng::Notification& notification) override;
    void Cancel(int id) override;
    void CancelAll() override;
    void ClearShown() override;

    // Scheduled and shown notifications, soonest first.
    std::vector<Entry> Recorded() const;

  private:
    const eng::Clock& clock_;
    std::vector<Entry> entries_;
};

}  // namespace plat
