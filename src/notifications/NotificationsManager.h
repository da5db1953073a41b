#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "notifications/NotificationInstance.h"

namespace eng {
class Notifications;
}

// The game's local notifications: a list of definitions (the daily-quest reminder) that are
// scheduled anew at every start. A static registry over the device's notifications, bound
// by the game when it builds the world.
class NotificationsManager {
  public:
    static inline std::vector<std::unique_ptr<NotificationInstance>> notifs;
    static inline bool created = false;

    // A null device makes every device call an error in the log.
    static void Bind(eng::Notifications* device);
    static void Reset();

    // Once at start: creates the definitions on the first call, then Remake().
    static void Initialize();
    // Clears the shown ones, cancels the pending ones, then schedules every definition.
    static void Remake();
    static void ClearAll();
    static void CancelAll();
    static void CancelOne(int32_t id);
    // One device notification `delay` seconds from now.
    static void BuildCustomNotification(int32_t id, const std::string& title, const std::string& body,
                                        int64_t delay);

  private:
    static eng::Notifications* Device();
};
