/*
 * Keeps reminders with absolute due times and works out from the clock, at each read, which ones
 * count as shown; nothing has to run when a time passes.
 */
#include "platform/os/RecordedNotifications.h"

#include <algorithm>

#include "engine/Log.h"

namespace plat {

void RecordedNotifications::Schedule(const eng::Notification& notification) {
    // Leaves at most one entry per id: scheduling an id again replaces the earlier reminder.
    Cancel(notification.id);
    entries_.push_back({notification, clock_.UtcSeconds() + notification.delaySeconds});
    eng::Log::Write("[NOTIFICATIONS] " + std::to_string(notification.id) + " in " +
                    std::to_string(int64_t(notification.delaySeconds)) + " s: " + notification.title);
}

void RecordedNotifications::Cancel(int id) {
    std::erase_if(entries_, [id](const Entry& e) { return e.notification.id == id; });
}

void RecordedNotifications::CancelAll() {
    entries_.clear();
}

void RecordedNotifications::ClearShown() {
    const double now = clock_.UtcSeconds();
    // The same test as in Recorded, so what goes is what would be reported as shown at this time.
    std::erase_if(entries_, [now](const Entry& e) { return e.dueUtc <= now; });
}

std::vector<RecordedNotifications::Entry> RecordedNotifications::Recorded() const {
    std::vector<Entry> out = entries_;
    const double now = clock_.UtcSeconds();
    for (Entry& e : out) e.shown = e.dueUtc <= now;
    // Stable, so reminders due at the same time keep the order they were scheduled in.
    std::stable_sort(out.begin(), out.end(),
                     [](const Entry& a, const Entry& b) { return a.dueUtc < b.dueUtc; });
    return out;
}

}  // namespace plat
