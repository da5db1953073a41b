#pragma once

// The local reminder notification, scheduled for the next local noon or midnight. A static
// registry. Not built yet: its operation does nothing.
class NotificationsManager {
  public:
    static void Initialize() {}
};
