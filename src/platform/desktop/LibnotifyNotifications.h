#pragma once
// The desktop's notification service through libnotify. Reminders live in this process: while the
// game runs, Update posts each due one with its title and text and moves it on by its interval
// (a one-off one is then delivered); reminders due while the game is closed are not shown.
// Permission is "allowed" once a notification server answers, otherwise "denied, do not ask" with
// the reason logged. Every call to the server is a blocking D-Bus call, so all of them run on a
// small thread of their own and a slow server never stalls a frame.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/LocalNotifications.h"

namespace platform {

struct LibnotifySettings {
    std::string appName = "Tessavel";
    // Unix seconds; the system clock when empty.
    std::function<std::int64_t()> now;
    // Icon name ("icon_1") to the file shown with a notification.
    std::map<std::string, std::string> icons;
    // Log lines; the engine's log when empty.
    std::function<void(const std::string&)> log;
    // Milliseconds a toast stays up.
    int toastMs = 2500;
};

class LibnotifyNotifications final : public ILocalNotifications {
public:
    explicit LibnotifyNotifications(LibnotifySettings settings = {});
    // Waits for a call under way, then closes the connection.
    ~LibnotifyNotifications() override;

    void RegisterChannelGroup(const std::string& id, const std::string& name,
                              const std::string& description) override;
    void RegisterChannel(const NotificationChannel& channel) override;
    void Schedule(const LocalNotification& notification) override;
    NotificationStatus Status(int id) override;
    void Cancel(int id) override;
    void CancelAll() override;
    NotificationPermission PermissionStatus() override;
    void RequestPermission() override;
    void DeleteLastPermissionAnswer() override;
    std::optional<int> LastIntent() override { return std::nullopt; }
    void SetArrivalCallback(std::function<void(int id)> callback) override { arrival_ = std::move(callback); }
    void ShowToast(const std::string& text) override;
    void Update() override;

    // The reminders held, by id (for the log and tests).
    std::vector<LocalNotification> Scheduled() const;
    // A session bus this process could reach, without starting one.
    static bool SessionBusPresent();

private:
    struct Entry {
        LocalNotification notification;
        NotificationStatus status = NotificationStatus::Scheduled;
    };
    struct Post {
        int id;  // 0: a toast
        std::string title;
        std::string text;
        std::string icon;
        int timeoutMs;
    };

    std::int64_t Now() const;
    void Log(const std::string& line) const;
    void Enqueue(std::function<void()> job);
    void Run();
    // Worker thread only.
    bool Connect(std::string& why);
    void Send(const Post& post);
    void Probe();

    LibnotifySettings settings_;
    std::map<int, Entry> scheduled_;
    std::function<void(int)> arrival_;
    NotificationPermission permission_ = NotificationPermission::NotRequested;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stop_ = false;
    // Answers of the worker, taken by Update.
    std::vector<int> posted_;
    bool probeAnswered_ = false;
    bool probeAllowed_ = false;
    std::atomic<bool> unavailable_{false};

    // Worker thread only.
    bool connected_ = false;
    std::thread worker_;
};

}  // namespace platform
