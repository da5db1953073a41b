#include "platform/os/FreedesktopNotifications.h"

#include <dbus/dbus.h>

#include <string>

#include "engine/Log.h"

namespace plat {

namespace {

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr int kTimeoutMs = 1000;
// The desktop entry, so the desktop shows the game's name and icon.
constexpr const char* kDesktopEntry = "org.tuppino.Tuppino";

void Note(const std::string& what, DBusError& error) {
    eng::Log::Write("[NOTIFICATIONS] " + what +
                    (dbus_error_is_set(&error) ? std::string(": ") + error.message : ""));
    dbus_error_free(&error);
}

// Appends one {"key": variant(string)} entry to a hints dictionary.
void AppendHint(DBusMessageIter& dict, const char* key, const char* value) {
    DBusMessageIter entry, variant;
    dbus_message_iter_open_container(&dict, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
    dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &key);
    dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, DBUS_TYPE_STRING_AS_STRING, &variant);
    dbus_message_iter_append_basic(&variant, DBUS_TYPE_STRING, &value);
    dbus_message_iter_close_container(&entry, &variant);
    dbus_message_iter_close_container(&dict, &entry);
}

}  // namespace

std::unique_ptr<FreedesktopNotifications> FreedesktopNotifications::Open(const eng::Clock& clock) {
    DBusError error;
    dbus_error_init(&error);
    DBusConnection* bus = dbus_bus_get_private(DBUS_BUS_SESSION, &error);
    if (!bus) {
        Note("no session bus, notifications are only recorded", error);
        return nullptr;
    }
    dbus_connection_set_exit_on_disconnect(bus, false);
    if (!dbus_bus_name_has_owner(bus, kService, &error)) {
        Note("no notification service on the session bus, notifications are only recorded", error);
        dbus_connection_close(bus);
        dbus_connection_unref(bus);
        return nullptr;
    }
    return std::unique_ptr<FreedesktopNotifications>(new FreedesktopNotifications(clock, bus));
}

FreedesktopNotifications::~FreedesktopNotifications() {
    dbus_connection_close(bus_);
    dbus_connection_unref(bus_);
}

void FreedesktopNotifications::Schedule(const eng::Notification& notification) {
    Cancel(notification.id);
    schedule_.Schedule(notification);
}

void FreedesktopNotifications::Cancel(int id) {
    schedule_.Cancel(id);
    if (auto it = shown_.find(id); it != shown_.end()) {
        Close(it->second);
        shown_.erase(it);
    }
}

void FreedesktopNotifications::CancelAll() {
    for (const auto& e : schedule_.Recorded())
        if (!e.shown) schedule_.Cancel(e.notification.id);
}

void FreedesktopNotifications::ClearShown() {
    for (auto [id, desktopId] : shown_) Close(desktopId);
    shown_.clear();
    schedule_.ClearShown();
}

void FreedesktopNotifications::Poll() {
    for (const auto& e : schedule_.Recorded()) {
        if (!e.shown || shown_.count(e.notification.id)) continue;
        shown_[e.notification.id] = Notify(e.notification);
    }
}

uint32_t FreedesktopNotifications::Notify(const eng::Notification& n) {
    DBusMessage* call = dbus_message_new_method_call(kService, kPath, kService, "Notify");
    if (!call) return 0;
    const char* app = "Tuppino";
    const uint32_t replaces = 0;
    const char* icon = kDesktopEntry;
    const char* summary = n.title.c_str();
    const char* body = n.body.c_str();
    const int32_t expire = -1;  // the desktop's own time; tapping it takes it away (auto-cancel)
    DBusMessageIter args, actions, hints;
    dbus_message_iter_init_append(call, &args);
    dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &app);
    dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &replaces);
    dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &icon);
    dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &summary);
    dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &body);
    dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, DBUS_TYPE_STRING_AS_STRING, &actions);
    dbus_message_iter_close_container(&args, &actions);
    dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &hints);
    AppendHint(hints, "desktop-entry", kDesktopEntry);
    AppendHint(hints, "category", "im.received");
    dbus_message_iter_close_container(&args, &hints);
    dbus_message_iter_append_basic(&args, DBUS_TYPE_INT32, &expire);

    DBusError error;
    dbus_error_init(&error);
    DBusMessage* reply = dbus_connection_send_with_reply_and_block(bus_, call, kTimeoutMs, &error);
    dbus_message_unref(call);
    uint32_t id = 0;
    if (!reply || !dbus_message_get_args(reply, &error, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID))
        Note("the desktop did not show notification " + std::to_string(n.id), error);
    else
        eng::Log::Write("[NOTIFICATIONS] shown on the desktop: " + n.title);
    if (reply) dbus_message_unref(reply);
    return id;
}

void FreedesktopNotifications::Close(uint32_t desktopId) {
    if (desktopId == 0) return;
    DBusMessage* call = dbus_message_new_method_call(kService, kPath, kService, "CloseNotification");
    if (!call) return;
    dbus_message_append_args(call, DBUS_TYPE_UINT32, &desktopId, DBUS_TYPE_INVALID);
    dbus_connection_send(bus_, call, nullptr);
    dbus_connection_flush(bus_);
    dbus_message_unref(call);
}

}  // namespace plat
