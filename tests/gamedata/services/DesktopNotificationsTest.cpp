// The desktop notification service against a private session bus with a small recording
// notification server, both started and ended by the test.
#include <fcntl.h>
#include <gio/gio.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "gamedata/services/NotificationManager.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/FrameworkFixture.h"
#include "gamedata/records/BaseData.h"
#include "gamedata/records/KeepGameData.h"
#include "platform/desktop/LibnotifyNotifications.h"
#include "support/TempDir.h"

// POSIX leaves this declaration to the program. It is handed to posix_spawnp so that the daemon
// gets the test's environment.
extern char** environ;

namespace tessavel {
namespace {

// The cap on the waits below, in real time: a reply that does not come fails a check instead of
// hanging the run.
constexpr auto kBound = std::chrono::seconds(30);

// A session bus of the test's own, with no service activation, so no real notification server
// can answer in place of the test's.
class PrivateBus {
public:
    // Starts the daemon and returns once its address is known. If the pipe or the spawn fails, or
    // the daemon ends early, the address stays empty, and the fixture's SetUp checks for that.
    explicit PrivateBus(const std::string& dir) {
        const std::string config = dir + "/bus.conf";
        // The stream is a temporary, so the file is written out and closed before the daemon is
        // started to read it. The policy lets any client own any name, which the recording server
        // needs to take the notification name.
        std::ofstream(config)
            << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
               " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
               "<busconfig><type>session</type><listen>unix:dir="
            << dir
            << "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
               "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
               "<allow own=\"*\"/></policy></busconfig>\n";
        int out[2];
        if (pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The daemon prints its address to standard output, which becomes the pipe's write end in
        // the child; the child has no use for the read end.
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::string configArg = "--config-file=" + config;
        // The argument list takes non-const char pointers, so the literals are copied into arrays.
        char program[] = "dbus-daemon";
        // Without forking the daemon stays the process that was spawned, so pid_ is the one to
        // signal and wait for.
        char nofork[] = "--nofork";
        char print[] = "--print-address";
        char* argv[] = {program, configArg.data(), nofork, print, nullptr};
        // After a failed spawn the pid has no dependable value; -1 makes both the read loop and
        // the destructor skip it.
        if (posix_spawnp(&pid_, "dbus-daemon", &actions, nullptr, argv, environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        // The parent's write end must be closed before reading. Otherwise a daemon that died
        // without printing would leave the pipe open, and read would block instead of returning 0.
        close(out[1]);
        // The address is the first line; read blocks until the bus is up.
        char c;
        while (pid_ > 0 && read(out[0], &c, 1) == 1 && c != '\n') address_ += c;
        close(out[0]);
    }
    // Waits for the process after the signal, so that it is reaped and gone before the folder with
    // its socket is removed.
    ~PrivateBus() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    const std::string& address() const { return address_; }

private:
    pid_t pid_ = -1;
    std::string address_;
};

// org.freedesktop.Notifications on the bus, recording every notification it is sent.
class RecordingServer {
public:
    struct Note {
        std::string summary, body, icon;
    };

    // Returns when the name is owned, when the set-up has failed or when the bound has passed;
    // owned() tells which. The thread starts in the body, when the mutex and the other members
    // declared after thread_ already exist.
    explicit RecordingServer(const std::string& address) {
        // The address is captured by copy, as the thread can outlast the caller's string if the
        // wait runs out.
        thread_ = std::thread([this, address] { Run(address); });
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, kBound, [this] { return owned_ || failed_; });
    }
    ~RecordingServer() {
        {
            // The lock covers both cases: a loop not made yet is never made once stopping_ is set,
            // and an existing one cannot be released by Run while the quit is being posted.
            std::lock_guard lock(mutex_);
            stopping_ = true;
            // Through the server's own context, so the quit lands even before its loop runs.
            if (loop_) g_main_context_invoke(context_, &RecordingServer::Quit, loop_);
        }
        // Joined after the lock is released, since Run takes the same mutex on its way out and
        // would otherwise never finish.
        thread_.join();
    }
    bool owned() {
        std::lock_guard lock(mutex_);
        return owned_;
    }
    // Waits until `count` notifications have come.
    std::vector<Note> WaitFor(size_t count) {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, kBound, [&] { return notes_.size() >= count; });
        return notes_;
    }

private:
    // GDBus checks incoming calls against this description, so OnCall gets only these methods,
    // with arguments of these types, and unpacks them without checks of its own.
    static constexpr const char* kXml =
        "<node><interface name='org.freedesktop.Notifications'>"
        "<method name='Notify'><arg type='s' direction='in'/><arg type='u' direction='in'/>"
        "<arg type='s' direction='in'/><arg type='s' direction='in'/><arg type='s' direction='in'/>"
        "<arg type='as' direction='in'/><arg type='a{sv}' direction='in'/><arg type='i' direction='in'/>"
        "<arg type='u' direction='out'/></method>"
        "<method name='CloseNotification'><arg type='u' direction='in'/></method>"
        "<method name='GetCapabilities'><arg type='as' direction='out'/></method>"
        "<method name='GetServerInformation'><arg type='s' direction='out'/><arg type='s' direction='out'/>"
        "<arg type='s' direction='out'/><arg type='s' direction='out'/></method>"
        "</interface></node>";

    // Runs on the server's thread, where the object was registered, while the test reads notes_
    // from its own; hence the lock around the push.
    static void OnCall(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
                       GVariant* parameters, GDBusMethodInvocation* invocation, gpointer self) {
        auto* server = static_cast<RecordingServer*>(self);
        const std::string name = method;
        if (name == "Notify") {
            const gchar *app = nullptr, *icon = nullptr, *summary = nullptr, *body = nullptr;
            guint32 replaces = 0;
            // The & forms lend pointers into parameters instead of copying, so the strings are
            // copied into a Note before the reply gives up the invocation. The null arguments skip
            // the actions, the hints and the timeout.
            g_variant_get(parameters, "(&su&s&s&s@as@a{sv}i)", &app, &replaces, &icon, &summary, &body,
                          nullptr, nullptr, nullptr);
            guint32 id = 0;
            {
                std::lock_guard lock(server->mutex_);
                server->notes_.push_back({summary, body, icon});
                // The size after the push is the id, so the first notification gets 1 and no two
                // share one.
                id = static_cast<guint32>(server->notes_.size());
            }
            server->changed_.notify_all();
            // Replies only after recording, so a sender that has its answer can count on the note
            // being in the list.
            g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", id));
        } else if (name == "GetServerInformation") {
            g_dbus_method_invocation_return_value(invocation,
                                                  g_variant_new("(ssss)", "recorder", "test", "1", "1.2"));
        } else if (name == "GetCapabilities") {
            const gchar* caps[] = {"body", nullptr};
            g_dbus_method_invocation_return_value(invocation, g_variant_new("(^as)", caps));
        } else {
            // What remains is CloseNotification, which has no out argument; null stands for an
            // empty reply.
            g_dbus_method_invocation_return_value(invocation, nullptr);
        }
    }

    // Removes its source after one run; it is posted once and has nothing more to do.
    static gboolean Quit(gpointer loop) {
        g_main_loop_quit(static_cast<GMainLoop*>(loop));
        return G_SOURCE_REMOVE;
    }

    void Run(const std::string& address) {
        GMainContext* context = g_main_context_new();
        // Written without the lock, but the destructor reads it only after seeing loop_ set under
        // the lock, and that comes later.
        context_ = context;
        // GDBus delivers calls to the context that is the thread's default at registration, so
        // this must come before the object is registered for OnCall to run in this loop.
        g_main_context_push_thread_default(context);
        GError* error = nullptr;
        GDBusConnection* connection = g_dbus_connection_new_for_address_sync(
            address.c_str(),
            static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                              G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, &error);
        // Each step runs only if the one before it worked, so error holds the first failure and
        // the clean-up can test each result by itself.
        GDBusNodeInfo* node = connection ? g_dbus_node_info_new_for_xml(kXml, &error) : nullptr;
        guint object = 0;
        if (node) {
            static const GDBusInterfaceVTable vtable = {&RecordingServer::OnCall, nullptr, nullptr, {}};
            // Registered before the name is requested, so a client that finds the name also finds
            // the object behind it.
            object = g_dbus_connection_register_object(connection, "/org/freedesktop/Notifications",
                                                       node->interfaces[0], &vtable, this, nullptr, &error);
        }
        GVariant* reply =
            object ? g_dbus_connection_call_sync(
                         connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                         "RequestName", g_variant_new("(su)", "org.freedesktop.Notifications", 4u),
                         G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, &error)
                   : nullptr;
        {
            // Sets one of the two flags whatever happened, so the constructor's wait ends on
            // failure too. There is no loop if the name was not had or the destructor has already
            // begun.
            std::lock_guard lock(mutex_);
            owned_ = reply != nullptr;
            failed_ = !owned_;
            if (owned_ && !stopping_) loop_ = g_main_loop_new(context, FALSE);
        }
        changed_.notify_all();
        if (error) ADD_FAILURE() << "recording server: " << error->message;
        // Blocks until Quit. Without a loop it falls straight through to the clean-up.
        if (loop_) g_main_loop_run(loop_);
        if (reply) g_variant_unref(reply);
        if (object) g_dbus_connection_unregister_object(connection, object);
        if (node) g_dbus_node_info_unref(node);
        if (connection) {
            g_dbus_connection_close_sync(connection, nullptr, nullptr);
            g_object_unref(connection);
        }
        if (error) g_error_free(error);
        {
            // Cleared under the lock, so the destructor finds either a live loop or null.
            std::lock_guard lock(mutex_);
            if (loop_) g_main_loop_unref(loop_);
            loop_ = nullptr;
        }
        g_main_context_pop_thread_default(context);
        g_main_context_unref(context);
    }

    std::thread thread_;
    // Guards notes_, loop_ and the three flags, which both threads use.
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Note> notes_;
    GMainLoop* loop_ = nullptr;
    GMainContext* context_ = nullptr;
    bool owned_ = false;
    bool failed_ = false;
    bool stopping_ = false;
};

class DesktopNotificationsTest : public frameworktest::FrameworkTest {
protected:
    // One bus serves the whole suite. The variable is set before a service is made, so that the
    // service's session connection goes to this bus and not to the desktop's own.
    static void SetUpTestSuite() {
        dir_ = new engine::testing::TempDir();
        bus_ = new PrivateBus(dir_->path());
        setenv("DBUS_SESSION_BUS_ADDRESS", bus_->address().c_str(), 1);
    }
    static void TearDownTestSuite() {
        // The bus goes first, as its socket and configuration lie in the folder.
        delete bus_;
        delete dir_;
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }
    void SetUp() override {
        FrameworkTest::SetUp();
        ASSERT_FALSE(bus_->address().empty()) << "dbus-daemon did not start";
        platform::LibnotifySettings settings;
        // The service takes the time from the fixture's field, so a test makes a reminder due by
        // adding seconds to it instead of waiting.
        settings.now = [this] { return now; };
        settings.icons["icon_1"] = dir_->path() + "/icon_1.png";
        // The service works with a thread of its own that may log, hence the lock here and in
        // Logged.
        settings.log = [this](const std::string& line) {
            std::lock_guard g(logLock);
            lines.push_back(line);
        };
        service.emplace(std::move(settings));
        // The arrived list has no lock, unlike the log lines, so this callback has to run on the
        // test's thread.
        service->SetArrivalCallback([this](int id) { arrived.push_back(id); });
    }
    void TearDown() override {
        // The service is ended here and not left to the destructor: its functions use the lock and
        // the lists, which are declared after it and would be destroyed before it.
        service.reset();
        FrameworkTest::TearDown();
    }
    // Frames of the service until `done`, within a generous bound.
    bool UpdateUntil(const std::function<bool()>& done) {
        const auto limit = std::chrono::steady_clock::now() + kBound;
        while (!done()) {
            if (std::chrono::steady_clock::now() > limit) return false;
            service->Update();
            std::this_thread::yield();
        }
        return true;
    }
    bool Logged(const std::string& part) {
        std::lock_guard g(logLock);
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    // At least this many arrivals, not exactly; a test that needs the exact number counts for
    // itself.
    bool Arrived(int id, size_t times = 1) const {
        return static_cast<size_t>(std::count(arrived.begin(), arrived.end(), id)) >= times;
    }

    static engine::testing::TempDir* dir_;
    static PrivateBus* bus_;
    // In seconds, like the fire times and repeat intervals set against it.
    std::int64_t now = 1800000000;
    std::optional<platform::LibnotifyNotifications> service;
    std::vector<int> arrived;
    std::mutex logLock;
    std::vector<std::string> lines;
};

engine::testing::TempDir* DesktopNotificationsTest::dir_ = nullptr;
PrivateBus* DesktopNotificationsTest::bus_ = nullptr;

TEST_F(DesktopNotificationsTest, ADueReminderArrivesAndARepeatingOneComesBack) {
    RecordingServer server(bus_->address());
    ASSERT_TRUE(server.owned());
    service->RequestPermission();
    // The answer comes through Update, so right after the request the state is still pending.
    EXPECT_EQ(service->PermissionStatus(), platform::NotificationPermission::Pending);
    ASSERT_TRUE(UpdateUntil(
        [&] { return service->PermissionStatus() != platform::NotificationPermission::Pending; }));
    EXPECT_EQ(service->PermissionStatus(), platform::NotificationPermission::Allowed);

    platform::LocalNotification once;
    once.id = 7;
    once.title = "Your puzzle is waiting";
    once.text = "Place a few more pieces";
    once.fireTime = now + 60;
    once.largeIcon = "icon_1";
    service->Schedule(once);
    // A copy, so it shares the text and icon; it is due at once while the first is due in 60
    // seconds, which fixes the order of arrival.
    platform::LocalNotification daily = once;
    daily.id = 8;
    daily.title = "Daily picture";
    daily.fireTime = now;
    daily.repeatSeconds = 86400;
    service->Schedule(daily);

    ASSERT_TRUE(UpdateUntil([&] { return Arrived(8); }));
    EXPECT_FALSE(Arrived(7)) << "not due yet";
    EXPECT_EQ(service->Status(8), platform::NotificationStatus::Scheduled) << "moved on by its interval";

    now += 60;
    ASSERT_TRUE(UpdateUntil([&] { return Arrived(7); }));
    EXPECT_EQ(service->Status(7), platform::NotificationStatus::Delivered);

    // The clock is now 86460 seconds past the start, 60 past the daily reminder's next time of
    // 86400, so it is due again, but just once.
    now += 86400;
    ASSERT_TRUE(UpdateUntil([&] { return Arrived(8, 2); }));
    // A toast last: the thread sends in order, so once it is in, everything before it is too.
    service->ShowToast("saved");
    // Daily, one-off, daily again and the toast make four. An extra post would have come before
    // the toast and shifted it from the last place.
    const auto notes = server.WaitFor(4);
    ASSERT_EQ(notes.size(), 4u);
    EXPECT_EQ(notes[0].summary, "Daily picture");
    EXPECT_EQ(notes[1].summary, "Your puzzle is waiting");
    EXPECT_EQ(notes[1].body, "Place a few more pieces");
    EXPECT_EQ(notes[1].icon, dir_->path() + "/icon_1.png");
    EXPECT_EQ(notes[2].summary, "Daily picture") << "the repeat came back once";
    EXPECT_EQ(notes[3].body, "saved");
    EXPECT_EQ(std::count(arrived.begin(), arrived.end(), 7), 1) << "a one-off reminder is not posted again";
}

// Adds nothing of its own; it only gives the manager a behaviour on a live object to work with.
class Host final : public engine::Behaviour {};

// No RecordingServer is made here and the bus cannot start one, so nobody owns the notification
// name and the request has to fail.
TEST_F(DesktopNotificationsTest, WithNoServerPermissionIsDeniedAndTheSetUpStillEnds) {
    // Declared first and so removed last, after the objects of this test that may still use the
    // folder.
    engine::testing::TempDir data;
    engine::Application::Instance().SetPersistentDataPath(data.path());
    engine::PlayerPrefs::ResetForTests();
    BaseData base;
    KeepGameData keep;
    NotificationManager& manager = NotificationManager::Instance();
    manager.ResetForTests();
    // The hooks refer to locals of this test, so the manager has to be reset before the test
    // returns.
    manager.SetHooks({
        .baseData = [&] { return &base; },
        .keepGameData = [&] { return &keep; },
        .saveSettings = [] {},
        .service = [this]() -> platform::ILocalNotifications& { return *service; },
        .analytics = {},
        .leaderboard = nullptr,
    });
    auto* host = engine::GameObject::Create("root")->AddComponent<Host>();
    bool done = false;
    manager.Init(host, [&done] { done = true; });
    const auto limit = std::chrono::steady_clock::now() + kBound;
    // Each turn drives both sides: the frames that carry the manager's steps and the service that
    // brings in the permission's answer.
    while (!done && std::chrono::steady_clock::now() < limit) {
        frames.Step();
        service->Update();
    }
    EXPECT_TRUE(done) << "the start-up's notification step ends";
    EXPECT_EQ(service->PermissionStatus(), platform::NotificationPermission::DeniedDoNotAsk);
    EXPECT_FALSE(keep.NotificationPermissionOk);
    EXPECT_EQ(base.ShowNotificationTimes, 0) << "not counted as the player's denial";
    EXPECT_TRUE(Logged("denied")) << "the reason is logged";
    EXPECT_EQ(service->Status(10001), platform::NotificationStatus::Unavailable);
    // Resets the manager before the host is destroyed, so it is not left with a dead host or with
    // hooks to this test's locals.
    manager.ResetForTests();
    engine::DestroyImmediate(host->gameObject());
    engine::PlayerPrefs::ResetForTests();
}

}  // namespace
}  // namespace tessavel
