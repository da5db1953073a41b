/*
 * Shows due reminders through D-Bus calls on a private connection to the session bus. Open checks
 * in turn for a bus, an owner of the service's name and an answer from it, and returns null at the
 * first failure. After that schedule_ decides what is due, Poll sends each newly due entry, and
 * shown_ maps its id to the desktop's. Poll, Cancel and ClearShown save shown_ when they change
 * it, marked with the service instance, so that the next run can still close those notifications.
 */
#include "platform/os/FreedesktopNotifications.h"

#include <dbus/dbus.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/Log.h"

namespace plat {

namespace {

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr int kTimeoutMs = 1000;
// The desktop entry, so the desktop shows the game's name and icon.
constexpr const char* kDesktopEntry = "org.tuppino.Tuppino";

// Frees the error after logging it, which also resets it, so callers have nothing left to clean
// up. An error that is not set adds no text.
void Note(const std::string& what, DBusError& error) {
    eng::Log::Write("[NOTIFICATIONS] " + what +
                    (dbus_error_is_set(&error) ? std::string(": ") + error.message : ""));
    dbus_error_free(&error);
}

// Appends one {"key": variant(string)} entry to a hints dictionary.
void AppendHint(DBusMessageIter& dict, const char* key, const char* value) {
    // Containers close in the reverse order of opening, the variant before its entry, and the
    // parent takes nothing more while a child is open.
    DBusMessageIter entry, variant;
    dbus_message_iter_open_container(&dict, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
    dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &key);
    dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, DBUS_TYPE_STRING_AS_STRING, &variant);
    dbus_message_iter_append_basic(&variant, DBUS_TYPE_STRING, &value);
    dbus_message_iter_close_container(&entry, &variant);
    dbus_message_iter_close_container(&dict, &entry);
}

// The session bus the desktop names: the environment's address, else the socket systemd makes
// for the user's bus. Never autolaunched: a bus started for the game has no notification
// service on it, and it would outlive the game.
std::string SessionBusAddress() {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return address;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat st {};
    const std::string socket = runtime && *runtime ? std::string(runtime) + "/bus" : "";
    // The path must exist and be a socket; a missing one or a plain file gives an empty address.
    if (socket.empty() || stat(socket.c_str(), &st) != 0 || !S_ISSOCK(st.st_mode)) return {};
    // Characters with a meaning of their own in a D-Bus address, such as a comma or a semicolon,
    // have to be escaped in the path.
    char* escaped = dbus_address_escape_value(socket.c_str());
    const std::string address = escaped ? std::string("unix:path=") + escaped : "";
    dbus_free(escaped);
    return address;
}

// libdbus wants a private connection closed by its owner before the last reference goes.
void Drop(DBusConnection* bus) {
    dbus_connection_close(bus);
    dbus_connection_unref(bus);
}

// "name version (vendor)" of the service, empty when it does not answer in time.
std::string ServerName(DBusConnection* bus, DBusError& error) {
    DBusMessage* call = dbus_message_new_method_call(kService, kPath, kService, "GetServerInformation");
    if (!call) return {};
    DBusMessage* reply = dbus_connection_send_with_reply_and_block(bus, call, kTimeoutMs, &error);
    dbus_message_unref(call);
    // These will point into the reply, so the text is copied into server before the reply is
    // released.
    const char *name = nullptr, *vendor = nullptr, *version = nullptr, *specVersion = nullptr;
    std::string server;
    if (reply &&
        dbus_message_get_args(reply, &error, DBUS_TYPE_STRING, &name, DBUS_TYPE_STRING, &vendor,
                              DBUS_TYPE_STRING, &version, DBUS_TYPE_STRING, &specVersion, DBUS_TYPE_INVALID))
        server = std::string(name) + " " + version + " (" + vendor + ")";
    if (reply) dbus_message_unref(reply);
    return server;
}

// Which running service the desktop's ids belong to: the bus and the service's connection on
// it, empty when nobody holds the name. Another session or a restarted service has ids of its own.
std::string ServiceInstance(DBusConnection* bus, DBusError& error) {
    char* busId = dbus_bus_get_id(bus, &error);
    if (!busId) return {};
    // The result is two words, such as "4f2a :1.42" for bus and owner. LoadShown splits its lines
    // at spaces and relies on this shape.
    std::string instance = busId;
    dbus_free(busId);
    DBusMessage* call =
        dbus_message_new_method_call(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS, "GetNameOwner");
    if (!call) return {};
    const char* name = kService;
    dbus_message_append_args(call, DBUS_TYPE_STRING, &name, DBUS_TYPE_INVALID);
    DBusMessage* reply = dbus_connection_send_with_reply_and_block(bus, call, kTimeoutMs, &error);
    dbus_message_unref(call);
    const char* owner = nullptr;
    // With no owner the bus answers with an error, which leaves reply null; the bus id alone must
    // not pass for an instance.
    if (reply && dbus_message_get_args(reply, &error, DBUS_TYPE_STRING, &owner, DBUS_TYPE_INVALID))
        instance += std::string(" ") + owner;
    else
        instance.clear();
    if (reply) dbus_message_unref(reply);
    return instance;
}

}  // namespace

std::unique_ptr<FreedesktopNotifications> FreedesktopNotifications::Open(const eng::Clock& clock,
                                                                         std::string shownFile) {
    DBusError error;
    dbus_error_init(&error);
    const std::string address = SessionBusAddress();
    if (address.empty()) {
        Note("no session bus, notifications are only recorded", error);
        return nullptr;
    }
    DBusConnection* bus = dbus_connection_open_private(address.c_str(), &error);
    if (!bus) {
        Note("no session bus at " + address + ", notifications are only recorded", error);
        return nullptr;
    }
    // Losing the bus must not end the game: libdbus can exit the process when a connection drops.
    dbus_connection_set_exit_on_disconnect(bus, false);
    // A private connection is not yet known to the bus; it has to register before it can make the
    // calls below.
    if (!dbus_bus_register(bus, &error)) {
        Note("the session bus at " + address + " refused the game, notifications are only recorded", error);
        Drop(bus);
        return nullptr;
    }
    // Asked before ServerName, so that a missing service is told apart from a silent one in the
    // log.
    const std::string instance = ServiceInstance(bus, error);
    if (instance.empty()) {
        Note("no notification service on the session bus, notifications are only recorded", error);
        Drop(bus);
        return nullptr;
    }
    // A service that holds the name but never answers would swallow every reminder.
    const std::string server = ServerName(bus, error);
    if (server.empty()) {
        Note("the notification service does not answer, notifications are only recorded", error);
        Drop(bus);
        return nullptr;
    }
    eng::Log::Write("[NOTIFICATIONS] shown by the desktop's notification service, " + server);
    // The constructor is private, so make_unique cannot reach it. From here on the object owns
    // bus, and its destructor drops it.
    std::unique_ptr<FreedesktopNotifications> n(new FreedesktopNotifications(clock, bus));
    n->instance_ = instance;
    n->shownFile_ = std::move(shownFile);
    // Needs instance_ and shownFile_ set: it reads the file and keeps the ids of this instance
    // only.
    n->LoadShown();
    return n;
}

FreedesktopNotifications::~FreedesktopNotifications() {
    // Nothing is taken off the desktop here; the saved ids leave that to the next run.
    Drop(bus_);
}

void FreedesktopNotifications::Schedule(const eng::Notification& notification) {
    // Besides replacing a waiting reminder, this removes the id from shown_. Were it left there,
    // Poll would take the new reminder for one already shown and skip it.
    Cancel(notification.id);
    schedule_.Schedule(notification);
}

void FreedesktopNotifications::Cancel(int id) {
    schedule_.Cancel(id);
    if (auto it = shown_.find(id); it != shown_.end()) {
        Close(it->second);
        shown_.erase(it);
        SaveShown();
    }
}

// Drops the entries still waiting; those whose time has come stay until Cancel or ClearShown. The
// loop can remove entries as it goes because Recorded returns a copy.
void FreedesktopNotifications::CancelAll() {
    for (const auto& e : schedule_.Recorded())
        if (!e.shown) schedule_.Cancel(e.notification.id);
}

void FreedesktopNotifications::ClearShown() {
    // This reaches notifications of an earlier run too: LoadShown puts them into shown_ although
    // schedule_ has no entry for them.
    for (auto [id, desktopId] : shown_) Close(desktopId);
    if (!shown_.empty()) {
        shown_.clear();
        SaveShown();
    }
    schedule_.ClearShown();
}

void FreedesktopNotifications::Poll() {
    bool changed = false;
    for (const auto& e : schedule_.Recorded()) {
        if (!e.shown || shown_.count(e.notification.id)) continue;
        // The id is stored even when Notify gives 0, so a refused notification is not sent again
        // on every Poll.
        shown_[e.notification.id] = Notify(e.notification);
        changed = true;
    }
    if (changed) SaveShown();
}

void FreedesktopNotifications::LoadShown() {
    std::ifstream in(shownFile_);
    std::string busId, owner;
    int id;
    uint32_t desktopId;
    // A line such as "4f2a :1.42 7 31" holds the bus, the service's connection, our id 7 and the
    // desktop's id 31. Reading stops at the first line that does not fit, and a file that cannot
    // be opened leaves shown_ empty.
    while (in >> busId >> owner >> id >> desktopId)
        if (busId + " " + owner == instance_) shown_[id] = desktopId;
}

void FreedesktopNotifications::SaveShown() {
    if (shownFile_.empty()) return;
    std::ofstream out(shownFile_, std::ios::trunc);
    // A desktop id of 0 stands for a refused notification, which a later run could not close. An
    // empty shown_ leaves an empty file.
    for (auto [id, desktopId] : shown_)
        if (desktopId) out << instance_ << " " << id << " " << desktopId << "\n";
    if (!out)
        eng::Log::Write("[NOTIFICATIONS] " + shownFile_ +
                        " cannot be written: the next start cannot take these notifications away");
}

// Appends the arguments in the order the service's signature susssasa{sv}i fixes, then blocks for
// up to kTimeoutMs until the service returns its id.
uint32_t FreedesktopNotifications::Notify(const eng::Notification& n) {
    DBusMessage* call = dbus_message_new_method_call(kService, kPath, kService, "Notify");
    if (!call) return 0;
    const char* app = "Tuppino";
    // Zero asks for a new notification instead of taking the place of an existing one.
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
    // No actions are offered, but the empty array still has to be there or the arguments after it
    // would not match the signature.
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
    // Stays 0 when the call fails or times out, which Close and SaveShown read as nothing on the
    // desktop.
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
    // Nobody reads the answer: without this it would wait in the connection's queue for good.
    dbus_message_set_no_reply(call, true);
    // Sending only queues the message; the flush writes it out now, as no later call may follow
    // before the connection is dropped.
    dbus_connection_send(bus_, call, nullptr);
    dbus_connection_flush(bus_);
    dbus_message_unref(call);
}

}  // namespace plat
