#pragma once
// A private session bus and a desktop notification service on it, for tests of the desktop
// notification backend. The bus is its own dbus-daemon (Debian: dbus-daemon) listening on a
// socket in a scratch folder, with nothing activatable on it. The service owns
// org.freedesktop.Notifications and answers as a real one does: GetServerInformation,
// GetCapabilities, Notify (fresh ids from 1) and CloseNotification (then the NotificationClosed
// signal). It records every call it gets; a silent one owns the name and answers nothing, and
// a held one keeps its answers until it is released.
#include <dbus/dbus.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

class PrivateBus {
  public:
    // Starts the daemon; address() is empty when it could not start.
    explicit PrivateBus(const std::filesystem::path& folder) {
        std::filesystem::create_directories(folder);
        const std::string config = (folder / "bus.conf").string();
        std::ofstream(config)
            << "<busconfig><type>session</type><listen>unix:path=" << (folder / "bus").string()
            << "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
               "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
               "<allow own=\"*\"/></policy></busconfig>\n";
        int out[2];
        if (pipe(out) != 0) return;
        const std::string printTo = "--print-address=" + std::to_string(out[1]);
        const std::string configArg = "--config-file=" + config;
        std::vector<char*> argv{const_cast<char*>("dbus-daemon"), const_cast<char*>(configArg.c_str()),
                                const_cast<char*>("--nofork"), const_cast<char*>(printTo.c_str()), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        // Its start-up complaints (an fd limit it may not raise) are no test's concern.
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const bool spawned = posix_spawnp(&pid_, "dbus-daemon", &actions, nullptr, argv.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        if (!spawned) pid_ = -1;
        // The daemon prints its address once it listens.
        char c;
        while (spawned && read(out[0], &c, 1) == 1 && c != '\n') address_ += c;
        close(out[0]);
    }
    ~PrivateBus() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    const std::string& address() const { return address_; }

  private:
    pid_t pid_ = -1;
    std::string address_;
};

class NotificationServer {
  public:
    static constexpr const char* kName = "org.freedesktop.Notifications";
    enum class Mode { Answering, Silent };
    struct Call {
        std::string method;
        uint32_t id = 0;  // Notify: the id it answered; CloseNotification: the id asked
        std::string app, icon, summary, body;
        uint32_t replaces = 0;
        std::map<std::string, std::string> hints;  // the string-valued ones
        int32_t expire = 0;
    };

    explicit NotificationServer(const std::string& address, Mode mode = Mode::Answering) : mode_(mode) {
        DBusError e;
        dbus_error_init(&e);
        bus_ = dbus_connection_open_private(address.c_str(), &e);
        ok_ = bus_ && dbus_bus_register(bus_, &e) &&
              dbus_bus_request_name(bus_, kName, DBUS_NAME_FLAG_DO_NOT_QUEUE, &e) ==
                  DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER;
        dbus_error_free(&e);
        if (ok_) thread_ = std::thread([this] { Serve(); });
    }
    ~NotificationServer() { Stop(); }
    NotificationServer(const NotificationServer&) = delete;
    NotificationServer& operator=(const NotificationServer&) = delete;

    bool ok() const { return ok_; }
    // While held the service takes and records calls without answering them, as a busy or hung
    // one does; released, it sends the held answers in their order and answers again.
    void Hold() { held_ = true; }
    void Release() { held_ = false; }
    // Leaves the bus, as a notification service that quits.
    void Stop() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (!bus_) return;
        dbus_connection_close(bus_);
        dbus_connection_unref(bus_);
        bus_ = nullptr;
    }
    std::vector<Call> Calls() const {
        std::lock_guard lock(mutex_);
        return calls_;
    }
    // The calls named `method`, once there are `count` of them: a call sent without waiting for
    // its answer arrives when the bus delivers it. Gives up after five seconds.
    std::vector<Call> CallsOf(const std::string& method, size_t count) const {
        std::unique_lock lock(mutex_);
        std::vector<Call> of;
        changed_.wait_for(lock, std::chrono::seconds(5), [&] {
            of.clear();
            for (const Call& c : calls_)
                if (c.method == method) of.push_back(c);
            return of.size() >= count;
        });
        return of;
    }

  private:
    void Serve() {
        while (!stop_ && dbus_connection_read_write(bus_, 20)) {
            while (DBusMessage* m = dbus_connection_pop_message(bus_)) {
                if (dbus_message_get_type(m) == DBUS_MESSAGE_TYPE_METHOD_CALL) Answer(m);
                dbus_message_unref(m);
            }
            if (held_ || heldAnswers_.empty()) continue;
            for (DBusMessage* m : heldAnswers_) {
                dbus_connection_send(bus_, m, nullptr);
                dbus_message_unref(m);
            }
            heldAnswers_.clear();
            dbus_connection_flush(bus_);
        }
        for (DBusMessage* m : heldAnswers_) dbus_message_unref(m);
    }

    // Sends an answer, or keeps it while held.
    void Send(DBusMessage* m) {
        if (held_) {
            dbus_message_ref(m);
            heldAnswers_.push_back(m);
        } else {
            dbus_connection_send(bus_, m, nullptr);
        }
    }

    void Answer(DBusMessage* m) {
        Call c;
        c.method = dbus_message_get_member(m);
        DBusMessage* reply = dbus_message_new_method_return(m);
        DBusMessageIter out;
        dbus_message_iter_init_append(reply, &out);
        DBusMessage* closed = nullptr;
        if (c.method == "Notify") {
            ReadNotify(m, c);
            c.id = ++lastId_;
            dbus_message_iter_append_basic(&out, DBUS_TYPE_UINT32, &c.id);
        } else if (c.method == "CloseNotification") {
            dbus_message_get_args(m, nullptr, DBUS_TYPE_UINT32, &c.id, DBUS_TYPE_INVALID);
            const uint32_t reason = 3;  // closed by a call to CloseNotification
            closed = dbus_message_new_signal("/org/freedesktop/Notifications", kName, "NotificationClosed");
            dbus_message_append_args(closed, DBUS_TYPE_UINT32, &c.id, DBUS_TYPE_UINT32, &reason,
                                     DBUS_TYPE_INVALID);
        } else if (c.method == "GetServerInformation") {
            const char* info[] = {"tuppino-test-server", "Tuppino tests", "1.0", "1.2"};
            for (const char* s : info) dbus_message_iter_append_basic(&out, DBUS_TYPE_STRING, &s);
        } else if (c.method == "GetCapabilities") {
            DBusMessageIter list;
            dbus_message_iter_open_container(&out, DBUS_TYPE_ARRAY, DBUS_TYPE_STRING_AS_STRING, &list);
            for (const char* s : {"body", "actions", "persistence"})
                dbus_message_iter_append_basic(&list, DBUS_TYPE_STRING, &s);
            dbus_message_iter_close_container(&out, &list);
        } else {
            dbus_message_unref(reply);
            reply = dbus_message_new_error(m, DBUS_ERROR_UNKNOWN_METHOD, "no such method");
        }
        {
            std::lock_guard lock(mutex_);
            calls_.push_back(c);
        }
        changed_.notify_all();
        if (mode_ == Mode::Answering && !dbus_message_get_no_reply(m)) Send(reply);
        if (mode_ == Mode::Answering && closed) Send(closed);
        dbus_connection_flush(bus_);
        dbus_message_unref(reply);
        if (closed) dbus_message_unref(closed);
    }

    // Notify(app_name s, replaces_id u, app_icon s, summary s, body s, actions as, hints a{sv},
    // expire_timeout i).
    static void ReadNotify(DBusMessage* m, Call& c) {
        DBusMessageIter in;
        if (!dbus_message_iter_init(m, &in) || std::string(dbus_message_get_signature(m)) != "susssasa{sv}i")
            return;
        auto text = [&in] {
            const char* s = "";
            dbus_message_iter_get_basic(&in, &s);
            dbus_message_iter_next(&in);
            return std::string(s);
        };
        c.app = text();
        dbus_message_iter_get_basic(&in, &c.replaces);
        dbus_message_iter_next(&in);
        c.icon = text();
        c.summary = text();
        c.body = text();
        dbus_message_iter_next(&in);  // actions
        DBusMessageIter dict;
        dbus_message_iter_recurse(&in, &dict);
        for (; dbus_message_iter_get_arg_type(&dict) == DBUS_TYPE_DICT_ENTRY; dbus_message_iter_next(&dict)) {
            DBusMessageIter entry, value;
            dbus_message_iter_recurse(&dict, &entry);
            const char* key = "";
            dbus_message_iter_get_basic(&entry, &key);
            dbus_message_iter_next(&entry);
            dbus_message_iter_recurse(&entry, &value);
            if (dbus_message_iter_get_arg_type(&value) != DBUS_TYPE_STRING) continue;
            const char* s = "";
            dbus_message_iter_get_basic(&value, &s);
            c.hints[key] = s;
        }
        dbus_message_iter_next(&in);
        dbus_message_iter_get_basic(&in, &c.expire);
    }

    Mode mode_;
    DBusConnection* bus_ = nullptr;
    bool ok_ = false;
    std::atomic<bool> stop_{false};
    std::atomic<bool> held_{false};
    std::vector<DBusMessage*> heldAnswers_;  // the serving thread's
    std::thread thread_;
    uint32_t lastId_ = 0;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<Call> calls_;
};

// DBUS_SESSION_BUS_ADDRESS set for one scope, as a desktop session sets it.
class SessionBusAddress {
  public:
    explicit SessionBusAddress(const std::string& address) {
        if (const char* was = std::getenv("DBUS_SESSION_BUS_ADDRESS")) saved_ = was;
        setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
    }
    ~SessionBusAddress() {
        if (saved_)
            setenv("DBUS_SESSION_BUS_ADDRESS", saved_->c_str(), 1);
        else
            unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }

  private:
    std::optional<std::string> saved_;
};
