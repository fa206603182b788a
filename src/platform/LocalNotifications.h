#pragma once
// The device's notification service: a channel, reminders scheduled by id with an optional repeat,
// their status, cancelling, the permission to post, the notification the app was opened from, a
// callback for reminders that arrive while the game runs, and short toasts.
//
// Main thread only. Update runs once a frame: a service that posts reminders itself does it there,
// and the arrival callback runs from it.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    std::string group;
    int importance = 4;  // high
    bool canBypassDnd = false;
    bool lights = false;
    std::vector<std::int64_t> vibrationPattern;  // milliseconds
    bool publicOnLockScreen = false;
};

struct LocalNotification {
    int id = 0;
    std::string channel;
    std::string title;
    std::string text;
    std::int64_t fireTime = 0;       // Unix seconds
    std::int64_t repeatSeconds = 0;  // 0: once
    bool showTimestamp = true;
    bool autoCancel = true;
    std::string group;
    std::string smallIcon;
    std::string largeIcon;
};

enum class NotificationStatus : int { Unavailable = -1, Unknown = 0, Scheduled = 1, Delivered = 2 };

enum class NotificationPermission : int {
    NotRequested = 0,
    Allowed = 1,
    Denied = 2,
    DeniedDoNotAsk = 3,
    Pending = 4,
    Blocked = 5,
};

class ILocalNotifications {
public:
    virtual ~ILocalNotifications() = default;
    virtual void RegisterChannelGroup(const std::string& id, const std::string& name,
                                      const std::string& description) = 0;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // Replaces a reminder of the same id.
    virtual void Schedule(const LocalNotification& notification) = 0;
    virtual NotificationStatus Status(int id) = 0;
    virtual void Cancel(int id) = 0;
    virtual void CancelAll() = 0;

    virtual NotificationPermission PermissionStatus() = 0;
    // The status reads Pending until the answer.
    virtual void RequestPermission() = 0;
    // Forgets the answer to the previous request, so the next request asks again.
    virtual void DeleteLastPermissionAnswer() = 0;

    // The id of the notification the app was opened from, if any.
    virtual std::optional<int> LastIntent() = 0;
    virtual void SetArrivalCallback(std::function<void(int id)> callback) = 0;
    virtual void ShowToast(const std::string& text) = 0;
    virtual void Update() = 0;
};

// No notification service: nothing is shown, every status is unavailable, permission is blocked.
class NoLocalNotifications final : public ILocalNotifications {
public:
    void RegisterChannelGroup(const std::string&, const std::string&, const std::string&) override {}
    void RegisterChannel(const NotificationChannel&) override {}
    void Schedule(const LocalNotification&) override {}
    NotificationStatus Status(int) override { return NotificationStatus::Unavailable; }
    void Cancel(int) override {}
    void CancelAll() override {}
    NotificationPermission PermissionStatus() override { return NotificationPermission::Blocked; }
    void RequestPermission() override {}
    void DeleteLastPermissionAnswer() override {}
    std::optional<int> LastIntent() override { return std::nullopt; }
    void SetArrivalCallback(std::function<void(int)>) override {}
    void ShowToast(const std::string&) override {}
    void Update() override {}
};

class LocalNotifications {
public:
    static ILocalNotifications& Current();
    // Null restores NoLocalNotifications. The caller keeps `service` alive while installed.
    static void Install(ILocalNotifications* service);
};

}  // namespace platform
