/*
 * Splits the work between the caller's thread, which owns the reminders and the permission state,
 * and a worker thread that makes the libnotify calls. Schedule stores a reminder, Update queues a
 * job for each one that is due, and the worker runs the jobs in order through Run. Results come
 * back through posted_ and the probe flags under mutex_, and a later Update turns them into
 * arrival callbacks and a permission. Update therefore has to be called regularly, or nothing is
 * shown and a permission request stays pending.
 */
#include "platform/desktop/LibnotifyNotifications.h"

#include <libnotify/notify.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

#include "engine/core/Debug.h"

namespace platform {

LibnotifyNotifications::LibnotifyNotifications(LibnotifySettings settings) : settings_(std::move(settings)) {
    worker_ = std::thread([this] { Run(); });
}

LibnotifyNotifications::~LibnotifyNotifications() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    // Run leaves its loop only once jobs_ is empty, so jobs already queued still run before this
    // returns.
    worker_.join();
}

std::int64_t LibnotifyNotifications::Now() const {
    if (settings_.now) return settings_.now();
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

void LibnotifyNotifications::Log(const std::string& line) const {
    if (settings_.log)
        settings_.log(line);
    else
        engine::Debug::Log(line);
}

// Looks for an address in the environment first, then for the usual socket file, for example
// /run/user/1000/bus when XDG_RUNTIME_DIR is /run/user/1000. It checks that the file exists and
// does not connect.
bool LibnotifyNotifications::SessionBusPresent() {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return runtime && *runtime && access((std::string(runtime) + "/bus").c_str(), F_OK) == 0;
}

void LibnotifyNotifications::Enqueue(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void LibnotifyNotifications::Run() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
            if (jobs_.empty()) break;  // stopping, nothing left
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Run without the lock: Probe and Send take mutex_ themselves and would deadlock, and
        // Enqueue would block for the length of a server call.
        job();
    }
    if (connected_) notify_uninit();
}

// Connects on first use. A failure is not remembered, so the next job tries again; on failure
// `why` holds the reason for the log.
bool LibnotifyNotifications::Connect(std::string& why) {
    if (connected_) return true;
    // Without a bus address GLib would try to start a bus of its own; a game must not.
    if (!SessionBusPresent()) {
        why = "no session bus";
        return false;
    }
    if (!notify_init(settings_.appName.c_str())) {
        why = "the notification library could not start";
        return false;
    }
    connected_ = true;
    return true;
}

void LibnotifyNotifications::Probe() {
    std::string why;
    bool allowed = false;
    if (Connect(why)) {
        char* name = nullptr;
        char* vendor = nullptr;
        char* version = nullptr;
        char* specVersion = nullptr;
        // Asking for the server's details serves as the test that one answers. The strings are
        // freed on both paths, as g_free accepts null.
        allowed = notify_get_server_info(&name, &vendor, &version, &specVersion);
        if (!allowed) why = "no notification server answers on the session bus";
        g_free(name);
        g_free(vendor);
        g_free(version);
        g_free(specVersion);
    }
    // Atomic because Status reads it without the lock. A later probe that succeeds clears it
    // again.
    unavailable_ = !allowed;
    if (!allowed) Log("notifications: denied: " + why);
    std::lock_guard lock(mutex_);
    probeAnswered_ = true;
    probeAllowed_ = allowed;
}

void LibnotifyNotifications::Send(const Post& post) {
    std::string why;
    if (!Connect(why)) {
        unavailable_ = true;
        Log("notifications: not shown (" + why + "): " + post.title);
        return;
    }
    NotifyNotification* n = notify_notification_new(post.title.c_str(), post.text.c_str(),
                                                    post.icon.empty() ? nullptr : post.icon.c_str());
    notify_notification_set_timeout(n, post.timeoutMs);
    GError* error = nullptr;
    const bool shown = notify_notification_show(n, &error);
    // Drops this process's reference; the notification stays on screen, as the server has its own
    // copy of the data.
    g_object_unref(n);
    if (!shown) {
        Log(std::string("notifications: not shown: ") + (error ? error->message : "unknown error"));
        if (error) g_error_free(error);
        return;
    }
    // Toasts carry id 0 and have no reminder behind them, so no arrival is reported.
    if (post.id == 0) return;
    std::lock_guard lock(mutex_);
    posted_.push_back(post.id);
}

void LibnotifyNotifications::RegisterChannelGroup(const std::string&, const std::string&,
                                                  const std::string&) {
    // A desktop server has no channels: every reminder goes out as the game's own.
}

void LibnotifyNotifications::RegisterChannel(const NotificationChannel&) {}

void LibnotifyNotifications::Schedule(const LocalNotification& notification) {
    // Scheduling an id that is already held replaces that reminder and sets it back to Scheduled,
    // even if it was delivered.
    scheduled_[notification.id] = {notification, NotificationStatus::Scheduled};
}

NotificationStatus LibnotifyNotifications::Status(int id) {
    // Checked first, so while the service is unavailable even an unknown id gives Unavailable.
    if (unavailable_) return NotificationStatus::Unavailable;
    auto it = scheduled_.find(id);
    return it == scheduled_.end() ? NotificationStatus::Unknown : it->second.status;
}

void LibnotifyNotifications::Cancel(int id) {
    scheduled_.erase(id);
}

void LibnotifyNotifications::CancelAll() {
    scheduled_.clear();
}

NotificationPermission LibnotifyNotifications::PermissionStatus() {
    return permission_;
}

void LibnotifyNotifications::RequestPermission() {
    // One probe at a time: a second request while one is pending adds no job.
    if (permission_ == NotificationPermission::Pending) return;
    permission_ = NotificationPermission::Pending;
    Enqueue([this] { Probe(); });
}

void LibnotifyNotifications::DeleteLastPermissionAnswer() {
    // A pending request is left alone, since Update accepts the probe's answer only while the
    // state is Pending.
    if (permission_ != NotificationPermission::Pending) permission_ = NotificationPermission::NotRequested;
}

void LibnotifyNotifications::ShowToast(const std::string& text) {
    Log("toast: " + text);
    Enqueue([this, post = Post{0, settings_.appName, text, {}, settings_.toastMs}] { Send(post); });
}

std::vector<LocalNotification> LibnotifyNotifications::Scheduled() const {
    std::vector<LocalNotification> list;
    for (const auto& [id, entry] : scheduled_)
        if (entry.status == NotificationStatus::Scheduled) list.push_back(entry.notification);
    return list;
}

void LibnotifyNotifications::Update() {
    std::vector<int> posted;
    {
        std::lock_guard lock(mutex_);
        // Takes the ids out under the lock, so the callbacks at the end run without it.
        posted.swap(posted_);
        if (probeAnswered_ && permission_ == NotificationPermission::Pending)
            permission_ =
                probeAllowed_ ? NotificationPermission::Allowed : NotificationPermission::DeniedDoNotAsk;
        probeAnswered_ = false;
    }
    const std::int64_t now = Now();
    for (auto& [id, entry] : scheduled_) {
        LocalNotification& n = entry.notification;
        if (entry.status != NotificationStatus::Scheduled || n.fireTime > now) continue;
        // The large icon is preferred, then the small one; if neither name is in the map, the
        // notification goes out without an icon.
        auto icon = settings_.icons.find(n.largeIcon);
        if (icon == settings_.icons.end()) icon = settings_.icons.find(n.smallIcon);
        Post post{n.id, n.title, n.text, icon == settings_.icons.end() ? std::string() : icon->second,
                  NOTIFY_EXPIRES_DEFAULT};
        Enqueue([this, post = std::move(post)] { Send(post); });
        if (n.repeatSeconds > 0) {
            // Missed repeats are not posted again: one reminder, then the next one due.
            const std::int64_t behind = (now - n.fireTime) / n.repeatSeconds + 1;
            n.fireTime += behind * n.repeatSeconds;
        } else {
            entry.status = NotificationStatus::Delivered;
        }
    }
    // Called after the loop, so a callback may schedule or cancel reminders without disturbing the
    // iteration over scheduled_.
    if (arrival_)
        for (int id : posted) arrival_(id);
}

}  // namespace platform
