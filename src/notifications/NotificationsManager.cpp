/*
 * Owns the reminder definitions and passes their requests to the device's notification service.
 * Bind supplies the service, and Initialize builds the definitions and calls Remake, which empties
 * the device and lets each definition schedule itself. Those calls come back through
 * BuildCustomNotification and CancelOne. The requests are also tallied for a state report, whether
 * or not a service is bound.
 */
#include "notifications/NotificationsManager.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Notifications.h"
#include "engine/StateReport.h"

namespace {

// Held without ownership; null before Bind and after Reset.
eng::Notifications* device = nullptr;

// What the game asked of the device since start, for the harness.
std::vector<int32_t> cancelled;
int32_t cancelledAll = 0, cleared = 0;

// The application id the device groups our notifications under.
constexpr const char* kPackageName = "org.tuppino.Tuppino";
constexpr int32_t kResetId = 5;
// In the last nine seconds before noon or midnight the reminder is not scheduled.
constexpr int32_t kResetMinimumSeconds = 10;

// Reads the prev fields, so it shows what was last sent and not what a definition would produce
// now. fireTime is absolute, in UTC seconds.
nlohmann::json Report() {
    nlohmann::json scheduled = nlohmann::json::array();
    for (const auto& n : NotificationsManager::notifs)
        if (n->scheduled)
            scheduled.push_back({{"id", n->prevId},
                                 {"title", n->prevTitle},
                                 {"body", n->prevDescription},
                                 {"fireTime", n->prevTime}});
    return {{"scheduled", scheduled},
            {"cancelled", cancelled},
            {"cancelledAll", cancelledAll},
            {"cleared", cleared}};
}

}  // namespace

void NotificationsManager::Bind(eng::Notifications* d) {
    device = d;
    eng::StateReport::Register("notifications", Report);
}

// Sends nothing to the device; it just drops the game's side. The list and `created` are cleared
// together so that the next Initialize builds the definitions again.
void NotificationsManager::Reset() {
    device = nullptr;
    notifs.clear();
    created = false;
    cancelled.clear();
    cancelledAll = cleared = 0;
    eng::StateReport::Unregister("notifications");
}

eng::Notifications* NotificationsManager::Device() {
    // Logged on each call without a service. Callers test the result, so the call is skipped while
    // their counters still advance.
    if (!device) eng::Log::Write("[NOTIFICATIONS] no notification service bound: the reminder is lost");
    return device;
}

void NotificationsManager::Initialize() {
    // The guard stops a second call from adding the same definition again; Remake runs on each
    // call.
    if (!created) {
        notifs.reserve(32);
        notifs.push_back(std::make_unique<ResetNotification>(kResetId, kResetMinimumSeconds));
        created = true;
    }
    Remake();
}

void NotificationsManager::Remake() {
    // Both calls must come before scheduling. They empty the device and drop the scheduled flags;
    // with a flag left set, TrySchedule could take a cancelled reminder for a pending one and skip
    // it.
    ClearAll();
    CancelAll();
    for (auto& n : notifs) n->Schedule(true);
}

void NotificationsManager::ClearAll() {
    if (eng::Notifications* d = Device()) d->ClearShown();
    ++cleared;
    for (auto& n : notifs) n->scheduled = false;
}

void NotificationsManager::CancelAll() {
    if (eng::Notifications* d = Device()) d->CancelAll();
    ++cancelledAll;
    // Passing true keeps each definition from sending its own cancel for what the device has just
    // dropped.
    for (auto& n : notifs) n->DeSchedule(true);
}

// Leaves the definition's scheduled flag alone; DeSchedule, which calls this, clears it.
void NotificationsManager::CancelOne(int32_t id) {
    if (eng::Notifications* d = Device()) d->Cancel(id);
    cancelled.push_back(id);
}

void NotificationsManager::BuildCustomNotification(int32_t id, const std::string& title,
                                                   const std::string& body, int64_t delay) {
    eng::Notification n;
    n.id = id;
    n.title = title;
    n.body = body;
    // Relative to now, unlike the fireTime in the report.
    n.delaySeconds = double(delay);
    n.smallIcon = "ic_stat_fastfood";
    n.largeIcon = "ic_launcher";
    n.group = std::string(kPackageName) + ".DEFAULT";
    n.colour = eng::Color::FromHex("#FF8C0A");
    n.alertOnce = true;
    n.autoCancel = true;
    if (eng::Notifications* d = Device()) d->Schedule(n);
}
