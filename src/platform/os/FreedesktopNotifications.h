#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/Notifications.h"
#include "platform/os/RecordedNotifications.h"

struct DBusConnection;

namespace plat {

// Notifications on a Linux desktop: the desktop's own notification service
// (org.freedesktop.Notifications on the session bus). It has no schedule of its own, so the
// schedule is kept here and a notification is shown when its time comes while the game runs.
class FreedesktopNotifications : public eng::Notifications {
  public:
    // Null (logged) when there is no session bus or no answering notification service on it.
    // `shownFile` keeps the desktop's ids of the shown notifications between runs, so that a
    // later start can take them away (empty: not kept).
    static std::unique_ptr<FreedesktopNotifications> Open(const eng::Clock& clock, std::string shownFile);
    ~FreedesktopNotifications() override;

    void Schedule(const eng::Notification& notification) override;
    void Cancel(int id) override;
    void CancelAll() override;
    void ClearShown() override;

    // Once a frame: shows the notifications whose time has come.
    void Poll();

  private:
    FreedesktopNotifications(const eng::Clock& clock, DBusConnection* bus) : schedule_(clock), bus_(bus) {}
    // The desktop's id of the shown notification, 0 when it refused it.
    uint32_t Notify(const eng::Notification& n);
    void Close(uint32_t desktopId);
    // The shown ones of an earlier run on this very service; the ones of another are gone.
    void LoadShown();
    void SaveShown();

    RecordedNotifications schedule_;
    DBusConnection* bus_;
    std::map<int, uint32_t> shown_;  // our id -> the desktop's id
    std::string instance_;           // the service the ids belong to
    std::string shownFile_;
};

}  // namespace plat
