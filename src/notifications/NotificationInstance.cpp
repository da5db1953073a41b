/*
 * Decides whether a reminder should be pending and avoids sending the same one to the device
 * twice. Schedule asks the subclass for its delay and texts, then either passes them to
 * TrySchedule or withdraws the pending reminder. TrySchedule compares them with the prev fields
 * and goes through NotificationsManager when something changed. ResetNotification supplies the
 * delay to the next local noon or midnight.
 */
#include "notifications/NotificationInstance.h"

#include "localization/Localization.h"
#include "notifications/NotificationsManager.h"
#include "persistence/SaveCentral.h"
#include "util/Tools.h"

void NotificationInstance::Schedule(bool condition) {
    const int64_t t = GetTime();
    if (condition && t >= GetMinimumTime()) {
        TrySchedule(id, GetTitle(), GetDescription(), t);
        return;
    }
    if (scheduled) DeSchedule(false);
    scheduled = false;
}

void NotificationInstance::DeSchedule(bool done) {
    // Skipped when everything was already cancelled in one call, as in
    // NotificationsManager::CancelAll.
    if (!done) NotificationsManager::CancelOne(id);
    lastChange = 1;
    scheduled = false;
}

void NotificationInstance::TrySchedule(int32_t newId, const std::string& title,
                                       const std::string& description, int64_t time) {
    if (!SaveCentral::GetBool("options_notifications")) return;
    // The delay shrinks as time passes, so the comparison uses the absolute fire time, which stays
    // put for an unchanged reminder.
    const int64_t fireAt = Tools::NowSeconds() + time;
    const int64_t moved = fireAt > prevTime ? fireAt - prevTime : prevTime - fireAt;
    // With a threshold of 0, as ResetNotification has, the fire time must match to the second to
    // be left alone.
    if (scheduled && prevId == newId && prevTitle == title && prevDescription == description &&
        moved <= thresholdSecondsChange)
        return;
    prevId = newId;
    prevTitle = title;
    prevDescription = description;
    prevTime = fireAt;
    // The device takes the delay, not the absolute time kept in prevTime.
    NotificationsManager::BuildCustomNotification(newId, title, description, time);
    lastChange = 1;
    scheduled = true;
}

int64_t ResetNotification::GetTime() {
    const eng::LocalTime now = Tools::LocalNow();
    // Counts to the last full hour of the half day and adds the hour left out. At 09:30:15 that is
    // 2 * 3600 - 1800 - 15 + 3600 = 8985 seconds, which is 12:00. At 12:00:00 it gives 43200, the
    // full way to midnight.
    return int64_t((now.hour < 12 ? 11 : 23) - now.hour) * 3600 - now.minute * 60 - now.second + 3600;
}

std::string ResetNotification::GetTitle() {
    return Localization::GetText("notifications", 0);
}

std::string ResetNotification::GetDescription() {
    return Localization::GetText("notifications", 1);
}
