/*
 * Turns fixed tables of reminders into scheduled local notifications, one reminder per frame, on
 * coroutines of a bound behaviour. Start-up registers the channel, then runs the permission flow,
 * which schedules a set once permission is granted; a later re-registration enters at the
 * scheduling step and switches sets only when the leaderboard's answers call for another one. The
 * current set lives in memory, while the cycle's start and each computed fire time live in the
 * preferences, so a new run finds no set chosen yet but reuses the stored times. Init must come
 * first, because without a bound behaviour no routine is started.
 */
#include "gamedata/services/NotificationManager.h"

#include <charconv>

#include "base/const/AppConst.h"
#include "gamedata/services/DeviceTools.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/DelayTaskManager.h"
#include "framework/DeviceClock.h"
#include "framework/LogUtility.h"
#include "framework/StringFormat.h"
#include "framework/localization/LocalizationManager.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/records/BaseData.h"
#include "gamedata/records/KeepGameData.h"
#include "platform/LocalNotifications.h"

namespace tessavel {

namespace {

// Both the number of rows in the common table and the length in days of its repeat cycle. The
// waiting set repeats every 12 + 2 = 14 days, so its extra days follow the common ones.
constexpr int kCommonDays = 12;
constexpr int kWaitActiveDays = 2;
constexpr int kInRankDays = 5;
// 64-bit, so a day count multiplied by it is widened too: 12 days give 1,036,800 seconds.
constexpr std::int64_t kSecondsPerDay = 86400;

void Verbose(const std::string& line) {
    if (AppConst::LogOpen) LogUtility::Log(line);
}
void VerboseWarning(const std::string& line) {
    if (AppConst::LogOpen) LogUtility::LogWarning(line);
}

// Minutes are a fixed ":00", since reminders are planned on the full hour.
std::string DateText(const DateTime& t) {
    return Format("{0}-{1}-{2} {3}:00", t.Year(), t.Month(), t.Day(), t.Hour());
}

}  // namespace

// The result holds local wall-clock time: the offset valid at that UTC instant is added to it.
// With an offset of +2 h, 3600 s becomes 3,600,000 + 7,200,000 ms, which reads as 03:00.
DateTime DateTimeConverter::UnixTimestampToDateTime(std::int64_t seconds) {
    const std::int64_t utc = seconds * 1000;
    return DateTime::FromMilliseconds(utc + DeviceClock::Instance().OffsetMilliseconds(utc));
}

std::int64_t DateTimeConverter::DateTimeToUnixTimestamp(const DateTime& local) {
    // The offset at the instant meant: taken at the guess, then again where the guess lands, so a
    // time just after a change of offset converts right.
    const DeviceClock& clock = DeviceClock::Instance();
    // First guess: the local time is looked up as if it were UTC, which can pick the offset from
    // the wrong side of a change.
    std::int64_t utc = local.Milliseconds() - clock.OffsetMilliseconds(local.Milliseconds());
    utc = local.Milliseconds() - clock.OffsetMilliseconds(utc);
    // Whole seconds, the fraction cut off toward the past.
    return utc >= 0 ? utc / 1000 : -((-utc + 999) / 1000);
}

// Fills the three tables once. Ids must stay distinct across all of them, because an id names both
// the notification and its stored fire time, and changing one orphans the time saved under the old
// id.
NotificationManager::NotificationManager() {
    // Day lists of the common set: {id, title, text} at 12:00 and at 19:00.
    struct Day {
        int amId, amTitle, amContent, pmId, pmTitle, pmContent;
    };
    static constexpr Day kCommon[kCommonDays] = {
        {10001, 1020028, 1020029, 10002, 1020002, 1020003},
        {10011, 1020000, 1020001, 10012, 1020024, 1020025},
        {10021, 1020004, 1020005, 10022, 1020026, 1020027},
        {10031, 1020008, 1020009, 10032, 1020030, 1020031},
        {10041, 1020010, 1020011, 10042, 1020032, 1020033},
        {10051, 1020012, 1020013, 10052, 1020034, 1020035},
        {10061, 1020016, 1020017, 10062, 1020036, 1020037},
        {10071, 1020018, 1020019, 10072, 1020038, 1020039},
        {10081, 1020022, 1020023, 10082, 1020040, 1020041},
        {10091, 1020020, 1020021, 10092, 1020042, 1020043},
        {10101, 1020044, 1020045, 10102, 1020006, 1020007},
        {10111, 1020014, 1020015, 10112, 1020002, 1020003},
    };
    // These rows get day indexes 12 and 13, directly after the common days.
    static constexpr Day kWaitActive[kWaitActiveDays] = {
        {20001, 1020000, 1020001, 20002, 1020046, 1020047},
        {20003, 1020004, 1020005, 20004, 1020048, 1020049},
    };
    // The day index comes from the row's position, so reordering rows moves reminders to other
    // days.
    auto add = [](std::vector<std::vector<NotificationData>>& list, const Day& d, int dayIndex) {
        list.push_back({{d.amId, d.amTitle, d.amContent, dayIndex, true},
                        {d.pmId, d.pmTitle, d.pmContent, dayIndex, false}});
    };
    for (int i = 0; i < kCommonDays; ++i) add(_commonNotificationDataList, kCommon[i], i);
    for (int i = 0; i < kWaitActiveDays; ++i)
        add(_waitActiveRankNotificationDataList, kWaitActive[i], kCommonDays + i);
    // Evening reminders only, with title and text keys in consecutive pairs: i = 2 gives id 20013,
    // title 1020054, text 1020055 on day index 2.
    for (int i = 0; i < kInRankDays; ++i)
        _inRankNotificationDataList.push_back({20011 + i, 1020050 + 2 * i, 1020051 + 2 * i, i, false});
}

// Covers 24 + 4 + 5 = 33 ids whatever set is scheduled, so clearing also resets times left by a
// set used earlier.
std::vector<int> NotificationManager::AllIds() const {
    std::vector<int> ids;
    for (const auto* table : {&_commonNotificationDataList, &_waitActiveRankNotificationDataList})
        for (const auto& day : *table)
            for (const NotificationData& d : day) ids.push_back(d.Id);
    for (const NotificationData& d : _inRankNotificationDataList) ids.push_back(d.Id);
    return ids;
}

// May return null, so callers check the result. Routines fetch it again after waiting frames
// instead of relying on an old pointer.
BaseData* NotificationManager::Base() const {
    if (hooks_.baseData) return hooks_.baseData();
    return GameDataManager::Instance().BaseData.get();
}

KeepGameData* NotificationManager::Keep() const {
    if (hooks_.keepGameData) return hooks_.keepGameData();
    return &GameDataManager::Instance().KeepGameData;
}

void NotificationManager::SaveSettings() const {
    if (hooks_.saveSettings)
        hooks_.saveSettings();
    else
        GameDataManager::Instance().SaveCommonData();
}

platform::ILocalNotifications& NotificationManager::Service() const {
    return hooks_.service ? hooks_.service() : platform::LocalNotifications::Current();
}

// With no hook installed the event only reaches the verbose log.
void NotificationManager::Analytics(const std::string& event) const {
    if (hooks_.analytics)
        hooks_.analytics(event);
    else
        Verbose("analytics: " + event);
}

// The fallback is static because a reference to it is returned. Its feature is never open, which
// leads to the common set.
const IReminderLeaderboard& NotificationManager::Leaderboard() const {
    static const NoReminderLeaderboard none;
    return hooks_.leaderboard ? *hooks_.leaderboard : none;
}

// Zero doubles as "not stored", which is why clearing writes "0". The whole text must parse:
// "12abc", an empty text and a number too large for 64 bits all give 0.
std::int64_t NotificationManager::ReadStored(const std::string& key) {
    const std::string text = engine::PlayerPrefs::GetString(key, "0");
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A value that is not a whole number counts as none, as a missing one does.
    if (ec != std::errc() || end != text.data() + text.size()) return 0;
    return value;
}

// ---- Set-up ---------------------------------------------------------------------------------------

void NotificationManager::Init(engine::Behaviour* behaviour, std::function<void()> callback) {
    // Assigned before the null check, so passing null also unbinds an earlier behaviour. The
    // callback still runs then, at once, and the caller is not left waiting.
    _bindGameObject = behaviour;
    if (!behaviour) {
        if (callback) callback();
        return;
    }
    behaviour->StartCoroutine(InitRoutine(std::move(callback)));
}

// The group is registered before the channel that names it. The callback is taken by value, so it
// lives in the coroutine across the waits.
engine::Routine NotificationManager::InitRoutine(std::function<void()> callback) {
    Service().RegisterChannelGroup(GroupId, "Main notifications", "");
    co_await engine::Wait::NextFrame();
    platform::NotificationChannel channel;
    channel.id = ChannelId;
    channel.name = "Default Channel";
    channel.description = "For Generic notifications";
    channel.importance = 4;
    channel.group = GroupId;
    channel.canBypassDnd = true;
    channel.lights = true;
    channel.vibrationPattern = {5, 10};
    channel.publicOnLockScreen = true;
    Service().RegisterChannel(channel);
    co_await engine::Wait::NextFrame();
    // Goes through the singleton and captures nothing, so the callback holds no pointer that could
    // go stale.
    Service().SetArrivalCallback([](int) { NotificationManager::Instance().Analytics("tap_notification"); });
    co_await CheckCanOpen(std::move(callback));
}

// Ends by running the callback whether reminders are switched on or off. When they are on, that
// happens only after the delayed permission flow has finished.
engine::Routine NotificationManager::CheckCanOpen(std::function<void()> callback) {
    BaseData* base = Base();
    if (base && !base->HaveInitNotification) {
        base->HaveInitNotification = true;
        SaveSettings();
    }
    if (base && base->NotificationOpen) {
        if (Service().LastIntent()) Analytics("tap_notification");
        co_await engine::Wait::NextFrame();
        // Drops what the system still holds but leaves the stored fire times, so the scheduling
        // that follows puts reminders back at the same times.
        Service().CancelAll();
        DelayTaskManager::Instance().DelayToDo(0.5f, [callback = std::move(callback)] {
            NotificationManager::Instance().CheckOpen(true, {}, callback);
        });
        co_return;
    }
    // Reminders are switched off: pending ones are cancelled and permission is not requested. The
    // stored times stay, so switching on later continues the same cycle.
    Service().CancelAll();
    co_await engine::Wait::NextFrame();
    if (callback) callback();
}

// `callback` gets the permission answer as soon as it is known; `allCallback` runs at the end of
// the whole flow, after any scheduling. On a denial both run, in that order.
void NotificationManager::CheckOpen(bool init, std::function<void(bool)> callback,
                                    std::function<void()> allCallback) {
    if (!_bindGameObject) {
        // Nothing to run on (the root has gone): the flow ends as denied.
        if (callback) callback(false);
        if (allCallback) allCallback();
        return;
    }
    _bindGameObject->StartCoroutine(ReqPermission(init, std::move(callback), std::move(allCallback)));
}

// Clearing is requested, but it happens only if a different set is due; otherwise the scheduled
// reminders are left as they are.
void NotificationManager::ReRegistNotification() {
    if (_bindGameObject) _bindGameObject->StartCoroutine(RegistNotification(true));
}

// ---- Permission -----------------------------------------------------------------------------------

engine::Routine NotificationManager::ReqPermission(bool init, std::function<void(bool)> callback,
                                                   std::function<void()> allCallback) {
    using platform::NotificationPermission;
    platform::ILocalNotifications& service = Service();
    NotificationPermission status = service.PermissionStatus();
    co_await engine::Wait::NextFrame();
    if (status == NotificationPermission::Allowed) {
        co_await engine::Wait::NextFrame();
    } else {
        service.DeleteLastPermissionAnswer();
        BaseData* base = Base();
        // A non-zero count means an earlier denial was recorded. Start-up then skips the request
        // and ends as denied, while a call with `init` false still asks.
        const bool deniedBefore = base && base->ShowNotificationTimes != 0;
        if (!(init && deniedBefore)) {
            service.RequestPermission();
            // Polls once per frame. Leaving through the limit keeps the status Pending, which is
            // neither counted below as a denial nor accepted as permission.
            while ((status = service.PermissionStatus()) == NotificationPermission::Pending) {
                if (init && startupRequestOverLimit_ && startupRequestOverLimit_()) {
                    // The player has not answered; the start-up goes on without reminders this run.
                    // Not counted as the player's denial, so the next start asks again.
                    LogUtility::LogWarning(
                        "notifications: the permission request was not answered in time: denied");
                    break;
                }
                co_await engine::Wait::NextFrame();
            }
            if (status == NotificationPermission::Denied && base) {
                // The first two denials are counted (0 to 1, then 1 to 2). From the third on the
                // count stays at 2 and the notification settings are opened instead. Start-up
                // cannot get here with a non-zero count, so it never opens them.
                if (base->ShowNotificationTimes > 1) {
                    GameTools::OpenNotificationSetting();
                } else {
                    ++base->ShowNotificationTimes;
                    SaveSettings();
                }
            }
        }
    }

    KeepGameData* keep = Keep();
    if (status != NotificationPermission::Allowed) {
        if (keep) keep->NotificationPermissionOk = false;
        if (callback) callback(false);
        if (allCallback) allCallback();
        co_return;
    }
    // Must be set before RegistNotification below, which returns without scheduling while this
    // flag is false.
    if (keep) keep->NotificationPermissionOk = true;
    if (callback) callback(true);
    // Written only when no start is stored, so later runs keep counting days from the same first
    // day.
    if (ReadStored(kStartTimeKey) == 0) {
        engine::PlayerPrefs::SetString(
            kStartTimeKey, std::to_string(DateTimeConverter::DateTimeToUnixTimestamp(DateTime::Now())));
        engine::PlayerPrefs::Save();
    }
    // Awaited, so `allCallback` runs after the last reminder has been handled, many frames later.
    co_await RegistNotification(false);
    BaseData* base = Base();
    // The saved flag limits the agreement event to one per record. Without a record the event is
    // not sent at all.
    if (!base || base->HaveSendNotificationAgree) {
        if (allCallback) allCallback();
        co_return;
    }
    co_await engine::Wait::NextFrame();
    if ((base = Base())) {
        base->HaveSendNotificationAgree = true;
        SaveSettings();
    }
    Analytics("agree_notification");
    co_await engine::Wait::NextFrame();
    if (allCallback) allCallback();
}

// ---- Scheduling -----------------------------------------------------------------------------------

engine::Routine NotificationManager::RegistNotification(bool clearOld) {
    KeepGameData* keep = Keep();
    BaseData* base = Base();
    if (!keep || !base || !keep->NotificationPermissionOk || !base->NotificationOpen) co_return;

    // Read before any clearing, which resets this key to "0". The new set is therefore still laid
    // out from the old first day.
    const std::int64_t stored = ReadStored(kStartTimeKey);
    const DateTime start = stored != 0 ? DateTimeConverter::UnixTimestampToDateTime(stored) : DateTime::Now();
    Verbose(Format("通知的第一天的时间为：{0}年{1}月{2}日", start.Year(), start.Month(), start.Day()));

    // None means "leave things as they are". It results when the due set is already current, and
    // also when the feature is open, the score is non-zero and the event is past its end.
    NotificationState next = NotificationState::None;
    const IReminderLeaderboard& rank = Leaderboard();
    if (rank.FeatureOpen()) {
        if (rank.ShowComboCount() != 0) {
            if (rank.BeforeEnd() && _notificationState != NotificationState::InRank)
                next = NotificationState::InRank;
        } else if (_notificationState != NotificationState::WaitActive) {
            next = NotificationState::WaitActive;
        }
    } else if (_notificationState != NotificationState::Common) {
        next = NotificationState::Common;
    }
    if (next == NotificationState::None) co_return;
    // Clearing wipes the stored fire times, so the new set's times are computed afresh. Without
    // it, ids shared between sets keep the times they already have.
    if (clearOld) {
        ClearNotification();
        co_await engine::Wait::NextFrame();
    }
    co_await ScheduleSet(next, start);
}

engine::Routine NotificationManager::ScheduleSet(NotificationState set, DateTime start) {
    // Set before the first wait, so a registration started while this one is still spreading over
    // frames sees the set as current and does not schedule it twice. The loops hold references
    // into the tables across frames, which relies on the tables not changing after construction.
    _notificationState = set;
    switch (set) {
        case NotificationState::Common:
            VerboseWarning("注册通知 通用");
            for (const auto& day : _commonNotificationDataList)
                for (const NotificationData& d : day) {
                    RealUpdateNotification(start, d, kCommonDays, true);
                    co_await engine::Wait::NextFrame();
                }
            break;
        case NotificationState::WaitActive:
            VerboseWarning("注册通知 等待激活");
            // Both tables use the 14-day cycle, so the common days pause while the two extra days
            // have their turn.
            for (const auto* table : {&_commonNotificationDataList, &_waitActiveRankNotificationDataList})
                for (const auto& day : *table)
                    for (const NotificationData& d : day) {
                        RealUpdateNotification(start, d, kCommonDays + kWaitActiveDays, true);
                        co_await engine::Wait::NextFrame();
                    }
            break;
        case NotificationState::InRank: {
            VerboseWarning("注册通知排行榜");
            for (const auto& day : _commonNotificationDataList)
                for (const NotificationData& d : day) {
                    // Mornings all stay, but the evenings of day indexes 0 to 4 are left out:
                    // 10042 is skipped and 10052 is scheduled. A reminder skipped here still takes
                    // its frame.
                    if (d.Am || d.DayIndex > 4) RealUpdateNotification(start, d, kCommonDays, true);
                    co_await engine::Wait::NextFrame();
                }
            // Taken once for all five, so passing midnight between frames cannot shift some of
            // them by a day. These count from now, not from the cycle's start, and do not repeat.
            const DateTime now = DateTime::Now();
            for (const NotificationData& d : _inRankNotificationDataList) {
                RealUpdateNotification(now, d, kInRankDays, false);
                co_await engine::Wait::NextFrame();
            }
            break;
        }
        case NotificationState::None:
            break;
    }
}

// Uses the stored fire time if there is one, otherwise derives it from `startTime` and the day
// index, then schedules it and stores the result. `dayCount` must be positive when `loop` is set,
// or the catch-up loops would not end.
void NotificationManager::RealUpdateNotification(const DateTime& startTime, const NotificationData& data,
                                                 int dayCount, bool loop) {
    const std::string key = TimeKey(data.Id);
    const std::int64_t stored = ReadStored(key);
    const DateTime now = DateTime::Now();
    DateTime fire;
    if (stored != 0) {
        fire = DateTimeConverter::UnixTimestampToDateTime(stored);
        if (loop) {
            // Moves in whole cycles, so the reminder keeps its place: stored for 1 March 12:00
            // with 12 days, and now 20 March 09:00, it goes to 13 March and then 25 March.
            while (fire < now) {
                fire = fire.AddDays(dayCount);
                VerboseWarning(Format("刷新{0} 时间为 => {1}年{2}月{3}日", data.Id, fire.Year(), fire.Month(),
                                      fire.Day()));
            }
        } else if (fire < now) {
            // The past time stays stored, so this one-off keeps being ignored until
            // ClearNotification resets its key.
            VerboseWarning(Format("{0} 时间已过，忽略了", data.Id));
            return;
        }
    } else {
        const int hour = data.Am ? 12 : 19;
        DateTime date = startTime.Date();
        if (data.DayIndex != 0) {
            // Later days need no check of the hour, as their slot always lies after the start.
            date = date.AddDays(data.DayIndex);
        } else if (startTime.Hour() > hour - 1) {
            if (!loop) return;
            date = date.AddDays(dayCount);
        }
        // A start from an earlier day can give a time already gone by, so it is carried forward by
        // whole cycles as well.
        fire = date.AddHours(hour);
        while (fire < now) fire = fire.AddDays(dayCount);
        VerboseWarning(
            Format("{0} 开始时间为 => {1}年{2}月{3}日", data.Id, fire.Year(), fire.Month(), fire.Day()));
    }

    platform::ILocalNotifications& service = Service();
    const platform::NotificationStatus status = service.Status(data.Id);
    if (status != platform::NotificationStatus::Unavailable) {
        // Removes the earlier notification with this id before the new one is scheduled; an
        // Unknown status skips this.
        if (status != platform::NotificationStatus::Unknown) service.Cancel(data.Id);
        platform::LocalNotification n;
        n.id = data.Id;
        n.channel = ChannelId;
        n.title = LocalizationManager::Instance().GetLocalizationString(data.Title);
        n.text = LocalizationManager::Instance().GetLocalizationString(data.Content);
        n.fireTime = DateTimeConverter::DateTimeToUnixTimestamp(fire);
        // A one-off reminder must not come back: only the cycle repeats.
        n.repeatSeconds = loop ? dayCount * kSecondsPerDay : 0;
        n.showTimestamp = true;
        n.autoCancel = true;
        n.group = GroupId;
        n.smallIcon = "icon_0";
        n.largeIcon = "icon_1";
        service.Schedule(n);
        LogUtility::Log("notifications: reminder " + std::to_string(data.Id) + " scheduled for " +
                        DateText(fire));
    }
    // Stored even when the status was Unavailable and nothing was scheduled, so the cycle keeps
    // its place for a later run.
    engine::PlayerPrefs::SetString(key, std::to_string(DateTimeConverter::DateTimeToUnixTimestamp(fire)));
    engine::PlayerPrefs::Save();
}

// Resets the times of all tables, the cycle's start and the current set, so the next registration
// can choose any set. The permission flags and the player's on/off setting are not touched.
void NotificationManager::ClearNotification() {
    for (int id : AllIds()) engine::PlayerPrefs::SetString(TimeKey(id), "0");
    engine::PlayerPrefs::SetString(kStartTimeKey, "0");
    engine::PlayerPrefs::Save();
    Service().CancelAll();
    _notificationState = NotificationState::None;
    Verbose("清除全部通知");
}

// Drops bindings, hooks and the current set only; times in the preferences remain and must be
// cleared separately.
void NotificationManager::ResetForTests() {
    _bindGameObject = nullptr;
    _notificationState = NotificationState::None;
    hooks_ = {};
    startupRequestOverLimit_ = {};
}

}  // namespace tessavel
