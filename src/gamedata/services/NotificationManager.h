#pragma once
// The game's local reminders: one channel, the permission to post, and a fixed cycle of reminders
// twice a day (12:00 and 19:00 local) through platform::ILocalNotifications. Which set is
// scheduled follows the leaderboard event: the common 12 days; those plus two teaser days while
// the player has not scored in it; or the common days with the event's five evenings while the
// player takes part. Every fire time is kept in the preferences ("NotificationTime_<id>", Unix
// seconds) with the cycle's start ("NotificationStartTime"), so a restart keeps the rhythm.
//
// Main thread only; the routines run on the bound behaviour and spread their work one reminder
// per frame. All times come from the device clock (DeviceClock).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/routine/Routine.h"
#include "framework/DateTime.h"
#include "framework/Singleton.h"

namespace platform {
class ILocalNotifications;
}

namespace tessavel {

class BaseData;
class KeepGameData;

struct NotificationData {
    std::int32_t Id = 0;
    std::int32_t Title = 0;    // localization key
    std::int32_t Content = 0;  // localization key
    std::int32_t DayIndex = 0;
    bool Am = false;  // 12:00, else 19:00
};

enum class NotificationState : std::int32_t { None = 0, Common = 1, WaitActive = 2, InRank = 3 };

// What the reminders ask of the leaderboard event. The neutral answer is "no leaderboard".
class IReminderLeaderboard {
public:
    virtual ~IReminderLeaderboard() = default;
    // The feature both shows and is unlocked.
    virtual bool FeatureOpen() const = 0;
    // The leaderboard record's shown score.
    virtual int ShowComboCount() const = 0;
    // The event's calendar day is still before its end.
    virtual bool BeforeEnd() const = 0;
};

class NoReminderLeaderboard final : public IReminderLeaderboard {
public:
    bool FeatureOpen() const override { return false; }
    int ShowComboCount() const override { return 0; }
    bool BeforeEnd() const override { return false; }
};

// Unix seconds and local date-times of the device clock.
struct DateTimeConverter {
    static DateTime UnixTimestampToDateTime(std::int64_t seconds);
    static std::int64_t DateTimeToUnixTimestamp(const DateTime& local);
};

class NotificationManager : public Singleton<NotificationManager> {
public:
    static constexpr const char* ChannelId = "default_channel";
    static constexpr const char* GroupId = "default_group";
    static constexpr const char* kTimeKeyPrefix = "NotificationTime_";
    static constexpr const char* kStartTimeKey = "NotificationStartTime";

    // What the manager reads and writes outside itself; the game-data facade's records, the
    // installed notification service and the analytics log unless a test gives its own.
    struct Hooks {
        std::function<BaseData*()> baseData;
        std::function<KeepGameData*()> keepGameData;
        std::function<void()> saveSettings;
        std::function<platform::ILocalNotifications&()> service;
        std::function<void(const std::string& event)> analytics;
        const IReminderLeaderboard* leaderboard = nullptr;
    };
    void SetHooks(Hooks hooks) { hooks_ = std::move(hooks); }
    // The leaderboard event's answers (null: no leaderboard).
    void SetLeaderboard(const IReminderLeaderboard* leaderboard) { hooks_.leaderboard = leaderboard; }
    // Whether the start-up's load limit has passed: a start-up request still pending then counts
    // as denied for this run.
    void SetStartupRequestLimit(std::function<bool()> overLimit) {
        startupRequestOverLimit_ = std::move(overLimit);
    }

    // The set-up routine, started by the start-up machine; `callback` runs once the permission
    // flow has ended.
    void Init(engine::Behaviour* behaviour, std::function<void()> callback);
    void CheckOpen(bool init, std::function<void(bool)> callback, std::function<void()> allCallback);
    void ReRegistNotification();
    void ClearNotification();

    engine::Routine RegistNotification(bool clearOld);
    engine::Routine ReqPermission(bool init, std::function<void(bool)> callback,
                                  std::function<void()> allCallback);
    // Schedules one reminder against the device clock.
    void RealUpdateNotification(const DateTime& startTime, const NotificationData& data, int dayCount,
                                bool loop);

    NotificationState state() const { return _notificationState; }
    const std::vector<std::vector<NotificationData>>& commonDays() const {
        return _commonNotificationDataList;
    }
    const std::vector<std::vector<NotificationData>>& waitActiveDays() const {
        return _waitActiveRankNotificationDataList;
    }
    const std::vector<NotificationData>& inRank() const { return _inRankNotificationDataList; }
    // Every id of the three tables.
    std::vector<int> AllIds() const;
    static std::string TimeKey(int id) { return kTimeKeyPrefix + std::to_string(id); }

    void ResetForTests();

private:
    friend class Singleton<NotificationManager>;
    NotificationManager();

    engine::Routine InitRoutine(std::function<void()> callback);
    engine::Routine CheckCanOpen(std::function<void()> callback);
    engine::Routine ScheduleSet(NotificationState set, DateTime start);

    BaseData* Base() const;
    KeepGameData* Keep() const;
    void SaveSettings() const;
    platform::ILocalNotifications& Service() const;
    void Analytics(const std::string& event) const;
    const IReminderLeaderboard& Leaderboard() const;
    static std::int64_t ReadStored(const std::string& key);

    std::vector<std::vector<NotificationData>> _commonNotificationDataList;
    std::vector<std::vector<NotificationData>> _waitActiveRankNotificationDataList;
    std::vector<NotificationData> _inRankNotificationDataList;
    engine::Ref<engine::Behaviour> _bindGameObject;
    NotificationState _notificationState = NotificationState::None;
    Hooks hooks_;
    std::function<bool()> startupRequestOverLimit_;
};

}  // namespace tessavel
