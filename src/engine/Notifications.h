#pragma once
#include <string>
#include <vector>

#include "engine/Math.h"

namespace eng {

// A local notification, shown `delaySeconds` after it is scheduled.
struct Notification {
    int id = 0;
    std::string title, body;
    double delaySeconds = 0;
    std::string smallIcon, largeIcon;  // icon names as the platform's resources call them
    Color colour;                      // accent of the small icon
    std::string group;                 // notifications of one group are stacked together
    bool autoCancel = true;            // taken off the tray when tapped
    bool alertOnce = true;             // sound and vibration only the first time it shows
    std::vector<int> vibrationMs;      // on/off pattern; empty: none
};

// The device's local notifications.
class Notifications {
  public:
    virtual ~Notifications() = default;
    // Replaces any notification of the same id, scheduled or shown.
    virtual void Schedule(const Notification& notification) = 0;
    virtual void Cancel(int id) = 0;
    virtual void CancelAll() = 0;
    // Takes the notifications already shown off the tray; scheduled ones stay.
    virtual void ClearShown() = 0;
};

}  // namespace eng
