/*
 * Runs the notification manager against a recorded notification service, a scripted leaderboard, a
 * device bridge and a fixed clock, then checks which reminders are scheduled and at what local
 * time. A scenario sets its inputs, fixes the time with SetNow, drives the set-up with RunInit and
 * reads the outcome through FireOf, Stored and the recorded counters. Restart stands between two
 * runs of the game: what it leaves in the settings record and the preferences file is what the
 * second run can know of the first. The hooks point at fixture members, so a test changes the
 * manager's input by changing those members in place.
 */
#include "gamedata/services/NotificationManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/FrameworkFixture.h"
#include "gamedata/records/BaseData.h"
#include "gamedata/records/KeepGameData.h"
#include "platform/DeviceBridge.h"
#include "platform/LocalNotifications.h"
#include "support/TempDir.h"

namespace tessavel {
namespace {

using platform::NotificationPermission;
using platform::NotificationStatus;

constexpr int kOffsetMinutes = 60;  // the device is an hour ahead of UTC

// The notification service as a recording: what is scheduled, and a scripted permission answer.
class FakeNotifications final : public platform::ILocalNotifications {
public:
    // Keyed by id, so scheduling an id again replaces the earlier reminder and size() counts
    // distinct ids.
    std::map<int, platform::LocalNotification> scheduled;
    int cancelAlls = 0;
    int requests = 0;
    NotificationPermission status = NotificationPermission::NotRequested;
    // What a request ends in; Pending keeps it pending.
    NotificationPermission answer = NotificationPermission::Allowed;

    void RegisterChannelGroup(const std::string&, const std::string&, const std::string&) override {}
    void RegisterChannel(const platform::NotificationChannel& c) override { channel = c; }
    void Schedule(const platform::LocalNotification& n) override { scheduled[n.id] = n; }
    NotificationStatus Status(int id) override {
        return scheduled.count(id) ? NotificationStatus::Scheduled : NotificationStatus::Unknown;
    }
    void Cancel(int id) override { scheduled.erase(id); }
    // Counted apart from Cancel, so a test can tell one sweeping clear from a series of single
    // cancels that also leaves the map empty.
    void CancelAll() override {
        ++cancelAlls;
        scheduled.clear();
    }
    NotificationPermission PermissionStatus() override { return status; }
    // The answer arrives within the call itself, so a test must set it before the manager asks.
    // With Pending as the answer, the status stays Pending however many frames pass.
    void RequestPermission() override {
        ++requests;
        status = answer;
    }
    // Forgets a denial or a pending request, so the status reads NotRequested again; a granted
    // permission is kept.
    void DeleteLastPermissionAnswer() override {
        if (status != NotificationPermission::Allowed) status = NotificationPermission::NotRequested;
    }
    std::optional<int> LastIntent() override { return std::nullopt; }
    void SetArrivalCallback(std::function<void(int)>) override {}
    void ShowToast(const std::string&) override {}
    void Update() override {}

    platform::NotificationChannel channel;
};

// The scenarios combine two of these values: open with a score of 0 gives the teaser days, open
// with a score above 0 gives the in-rank set.
class FakeLeaderboard final : public IReminderLeaderboard {
public:
    bool open = false;
    int score = 0;
    bool beforeEnd = true;
    bool FeatureOpen() const override { return open; }
    int ShowComboCount() const override { return score; }
    bool BeforeEnd() const override { return beforeEnd; }
};

// Counts the calls that open the notification settings.
class SettingsBridge final : public platform::IDeviceBridge {
public:
    int settingsOpened = 0;
    template <class T>
    static platform::BridgeAnswer<T> No() {
        return platform::BridgeAnswer<T>::Fail("test");
    }
    platform::BridgeAnswer<std::int64_t> GetAvailMemory() override { return No<std::int64_t>(); }
    platform::BridgeAnswer<std::int64_t> GetFreeDiskSpace() override { return No<std::int64_t>(); }
    platform::BridgeAnswer<std::int64_t> GetProcessPssMB() override { return No<std::int64_t>(); }
    platform::BridgeAnswer<std::int64_t> GetMemoryInfo() override { return No<std::int64_t>(); }
    platform::BridgeAnswer<std::int64_t> GetLargeMemoryInfo() override { return No<std::int64_t>(); }
    platform::BridgeAnswer<std::int64_t> GetUsedMemory() override { return No<std::int64_t>(); }
    platform::BridgeAnswer<std::string> GetAndroidVersion() override { return No<std::string>(); }
    platform::BridgeAnswer<std::int32_t> GetVersionCode() override { return No<std::int32_t>(); }
    platform::BridgeDone OpenNotificationSetting() override {
        ++settingsOpened;
        return {};
    }
    platform::BridgeDone KillProcess() override { return {}; }
    std::int64_t AllocatedBytes() override { return 0; }
    std::int64_t ReservedBytes() override { return 0; }
};

// Has no behaviour of its own; it is the live component that Init is handed, replaced on each
// Restart.
class NoticeHost final : public engine::Behaviour {};

// Local wall time as the test states it, in UTC milliseconds of the device.
std::int64_t LocalToUtcMs(int y, int mo, int d, int h, int mi = 0) {
    // With the offset of 60 minutes, 12:00 local becomes 11:00 UTC: 3,600,000 ms are taken off.
    // The LL suffix keeps the product in 64 bits.
    return DateTime(y, mo, d, h, mi).Milliseconds() - kOffsetMinutes * 60000LL;
}

class NotificationManagerTest : public frameworktest::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // The folder is set before the preferences are reset, so that their next read goes to this
        // test's own folder.
        engine::Application::Instance().SetPersistentDataPath(folder.path());
        engine::PlayerPrefs::ResetForTests();
        NotificationManager::Instance().ResetForTests();
        platform::DeviceBridge::Install(&bridge);
        Restart();
    }
    void TearDown() override {
        NotificationManager::Instance().ResetForTests();
        // The bridge is a member of this fixture, so the global pointer to it has to be cleared
        // before the fixture is destroyed.
        platform::DeviceBridge::Install(nullptr);
        engine::PlayerPrefs::ResetForTests();
        FrameworkTest::TearDown();
    }

    void SetNow(int y, int mo, int d, int h, int mi = 0) {
        nowUtc = LocalToUtcMs(y, mo, d, h, mi);
        // The clock reads nowUtc on each call and stepping frames does not change it, so time
        // stands still until the next SetNow. The zone callback ignores its argument: the offset
        // is the same on every date, with no daylight saving.
        DeviceClock::Instance().SetForTests([this] { return nowUtc; },
                                            [](std::int64_t) { return kOffsetMinutes * 60000LL; });
    }

    // A new run of the game: the manager forgets its state, the service its reminders, the
    // preferences are read again from their file.
    void Restart() {
        NotificationManager::Instance().ResetForTests();
        engine::PlayerPrefs::ResetForTests();
        service.scheduled.clear();
        // Even a permission granted in the run before reads as NotRequested after this, so the
        // next run has to find out about it again.
        service.status = NotificationPermission::NotRequested;
        // Only keep is replaced here. base survives, as saved settings would, and carries the
        // denial count, the on/off switch and the flag for the reported agreement into the next
        // run.
        keep = KeepGameData();
        // The hooks hand out addresses of fixture members. Assigning a new value to base or keep
        // later is therefore seen by the manager without setting the hooks again.
        NotificationManager::Instance().SetHooks({
            .baseData = [this] { return &base; },
            .keepGameData = [this] { return &keep; },
            .saveSettings = [this] { ++settingsSaves; },
            .service = [this]() -> platform::ILocalNotifications& { return service; },
            .analytics = [this](const std::string& e) { events.push_back(e); },
            .leaderboard = &leaderboard,
        });
        // The first call comes from SetUp, when there is no host yet; later calls remove the old
        // object before its pointer is overwritten.
        if (host) engine::DestroyImmediate(host->gameObject());
        host = engine::GameObject::Create("root")->AddComponent<NoticeHost>();
    }

    // The start-up's set-up routine to its callback.
    void RunInit() {
        bool done = false;
        NotificationManager::Instance().Init(host, [&done] { done = true; });
        // The bound of 600 frames turns a set-up that hangs into a failed check instead of an
        // endless loop. That failed ASSERT leaves only this helper, so the calling scenario still
        // runs on.
        for (int i = 0; i < 600 && !done; ++i) frames.Step();
        ASSERT_TRUE(done) << "the set-up ends";
        frames.StepFrames(2);
    }
    // Frames until every routine started has scheduled its last reminder.
    void Settle() { frames.StepFrames(80); }

    // Turns the scheduled Unix seconds back into local time, so expectations can be written as
    // wall time. An empty result means that the id is not scheduled, which the EXPECT_FALSE checks
    // rely on.
    std::optional<DateTime> FireOf(int id) const {
        auto it = service.scheduled.find(id);
        if (it == service.scheduled.end()) return std::nullopt;
        return DateTimeConverter::UnixTimestampToDateTime(it->second.fireTime);
    }
    // The default of "0" makes a key that is absent look the same as one that was reset to "0".
    static std::string Stored(int id) {
        return engine::PlayerPrefs::GetString(NotificationManager::TimeKey(id), "0");
    }

    engine::testing::TempDir folder;
    FakeNotifications service;
    FakeLeaderboard leaderboard;
    SettingsBridge bridge;
    BaseData base;
    KeepGameData keep;
    int settingsSaves = 0;
    std::vector<std::string> events;
    std::int64_t nowUtc = 0;
    NoticeHost* host = nullptr;
};

DateTime Local(int y, int mo, int d, int h) {
    return DateTime(y, mo, d, h);
}

// The 33 ids are 12 common days and 2 waiting days with two reminders each, 24 + 4, plus the 5
// in-rank ones. The first entry of a day is the noon one, the second the 19:00 one.
TEST_F(NotificationManagerTest, TablesHoldTheFixedIdsAndKeys) {
    NotificationManager& m = NotificationManager::Instance();
    ASSERT_EQ(m.commonDays().size(), 12u);
    ASSERT_EQ(m.waitActiveDays().size(), 2u);
    ASSERT_EQ(m.inRank().size(), 5u);
    struct Row {
        NotificationData d;
        const NotificationData& actual;
    };
    // Samples from both ends of the tables. A common id is 10000 + 10 * day + 1 or 2, so day 10 in
    // the evening is 10102. The waiting days go on after the common ones, hence day index 13 for
    // the last. Day 11 uses the same text ids in the evening as day 0.
    const Row rows[] = {
        {{10001, 1020028, 1020029, 0, true}, m.commonDays()[0][0]},
        {{10002, 1020002, 1020003, 0, false}, m.commonDays()[0][1]},
        {{10102, 1020006, 1020007, 10, false}, m.commonDays()[10][1]},
        {{10112, 1020002, 1020003, 11, false}, m.commonDays()[11][1]},
        {{20004, 1020048, 1020049, 13, false}, m.waitActiveDays()[1][1]},
        {{20011, 1020050, 1020051, 0, false}, m.inRank()[0]},
        {{20015, 1020058, 1020059, 4, false}, m.inRank()[4]},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.d.Id);
        EXPECT_EQ(r.actual.Id, r.d.Id);
        EXPECT_EQ(r.actual.Title, r.d.Title);
        EXPECT_EQ(r.actual.Content, r.d.Content);
        EXPECT_EQ(r.actual.DayIndex, r.d.DayIndex);
        EXPECT_EQ(r.actual.Am, r.d.Am);
    }
    EXPECT_EQ(m.AllIds().size(), 33u);
}

TEST_F(NotificationManagerTest, UnixSecondsRoundTripThroughTheLocalZone) {
    SetNow(2027, 3, 1, 10);
    const DateTime noon = Local(2027, 3, 1, 12);
    const std::int64_t seconds = DateTimeConverter::DateTimeToUnixTimestamp(noon);
    // The round trip below would also pass if both conversions ignored the zone; this check pins
    // the absolute value, 12:00 local being 11:00 UTC.
    EXPECT_EQ(seconds * 1000, LocalToUtcMs(2027, 3, 1, 12)) << "true Unix seconds, not local ones";
    EXPECT_EQ(DateTimeConverter::UnixTimestampToDateTime(seconds), noon);
}

// The edge cases of the reminders, each from a fresh first start on 2027-03-01.
struct Scenario {
    const char* name;
    std::function<void()> run;
};

TEST_F(NotificationManagerTest, EdgeCases) {
    const std::int64_t day = 86400;
    const Scenario scenarios[] = {
        {"first start: the common set of 24, day 0 today",
         [&] {
             // At 10:00 both times of day 0 are still ahead, so day 0 falls on March 1 and day 11
             // on March 12. Twelve days of two reminders make 24, and each comes back after a
             // cycle of 12 days.
             SetNow(2027, 3, 1, 10);
             RunInit();
             EXPECT_EQ(service.scheduled.size(), 24u);
             EXPECT_EQ(FireOf(10001), Local(2027, 3, 1, 12));
             EXPECT_EQ(FireOf(10002), Local(2027, 3, 1, 19));
             EXPECT_EQ(FireOf(10011), Local(2027, 3, 2, 12));
             EXPECT_EQ(FireOf(10112), Local(2027, 3, 12, 19));
             EXPECT_EQ(service.scheduled[10001].repeatSeconds, 12 * day);
             EXPECT_EQ(service.scheduled[10001].channel, "default_channel");
             EXPECT_EQ(service.scheduled[10001].largeIcon, "icon_1");
             EXPECT_EQ(engine::PlayerPrefs::GetString("NotificationStartTime"),
                       std::to_string(LocalToUtcMs(2027, 3, 1, 10) / 1000));
             EXPECT_EQ(Stored(10001), std::to_string(LocalToUtcMs(2027, 3, 1, 12) / 1000));
             EXPECT_TRUE(keep.NotificationPermissionOk);
             EXPECT_TRUE(base.HaveSendNotificationAgree);
             EXPECT_TRUE(base.HaveInitNotification);
             EXPECT_EQ(std::count(events.begin(), events.end(), "agree_notification"), 1);
             EXPECT_EQ(service.channel.vibrationPattern, (std::vector<std::int64_t>{5, 10}));
         }},
        {"start at 20:00: both day-0 reminders 12 days later",
         [&] {
             // 20:00 is past both 12:00 and 19:00, so the day-0 pair moves one cycle on, from
             // March 1 to 1 + 12 = 13. Day 1 is still ahead and stays on March 2.
             SetNow(2027, 3, 1, 20);
             RunInit();
             EXPECT_EQ(FireOf(10001), Local(2027, 3, 13, 12));
             EXPECT_EQ(FireOf(10002), Local(2027, 3, 13, 19));
             EXPECT_EQ(FireOf(10011), Local(2027, 3, 2, 12));
         }},
        {"start at 20:00 with the teaser days: 14 days later",
         [&] {
             // The two extra days lengthen the cycle from 12 to 14 days and add four reminders, 24
             // + 4 = 28. Day 0 now moves to March 1 + 14 = 15, while day index 13 is still ahead
             // on March 14.
             leaderboard.open = true;
             SetNow(2027, 3, 1, 20);
             RunInit();
             EXPECT_EQ(service.scheduled.size(), 28u);
             EXPECT_EQ(FireOf(10001), Local(2027, 3, 15, 12));
             EXPECT_EQ(FireOf(20004), Local(2027, 3, 14, 19));
             EXPECT_EQ(service.scheduled[20004].repeatSeconds, 14 * day);
         }},
        {"restart the next day: future times kept, passed ones a cycle on",
         [&] {
             SetNow(2027, 3, 1, 10);
             RunInit();
             Restart();
             // Restart has emptied the service, so the times can only come from what the first run
             // stored. At 13:00 on March 2 the noon reminder of day 1 is one hour past and moves
             // to March 14, while the 19:00 one of that day is kept.
             SetNow(2027, 3, 2, 13);
             RunInit();
             EXPECT_EQ(service.scheduled.size(), 24u);
             EXPECT_EQ(FireOf(10001), Local(2027, 3, 13, 12));
             EXPECT_EQ(FireOf(10002), Local(2027, 3, 13, 19));
             EXPECT_EQ(FireOf(10011), Local(2027, 3, 14, 12));
             EXPECT_EQ(FireOf(10012), Local(2027, 3, 2, 19));
             EXPECT_EQ(FireOf(10112), Local(2027, 3, 12, 19));
             EXPECT_EQ(std::count(events.begin(), events.end(), "agree_notification"), 1) << "reported once";
         }},
        {"first score: cleared, then the in-rank set without repeat",
         [&] {
             leaderboard.open = true;
             SetNow(2027, 3, 1, 10);
             RunInit();
             ASSERT_EQ(service.scheduled.size(), 28u);
             // Read after the first set-up, so that only clears made by the new registration can
             // raise the count.
             const int clearsBefore = service.cancelAlls;
             leaderboard.score = 3;
             SetNow(2027, 3, 3, 9);
             NotificationManager::Instance().ReRegistNotification();
             Settle();
             EXPECT_GT(service.cancelAlls, clearsBefore);
             EXPECT_EQ(NotificationManager::Instance().state(), NotificationState::InRank);
             // 12 noon reminders, 7 evening ones for days 5 to 11, and 5 in-rank ones that take
             // the evenings of March 3 to 7.
             EXPECT_EQ(service.scheduled.size(), 12u + 7u + 5u);
             EXPECT_FALSE(FireOf(10002)) << "19:00 of days 0-4 is left to the event";
             EXPECT_FALSE(FireOf(10042));
             // Two starting points are at work. Day 5 of the common set counts from March 1 and
             // gives March 6; counted from March 3 it would be March 8. The in-rank days count
             // from March 3.
             EXPECT_EQ(FireOf(10052), Local(2027, 3, 6, 19))
                 << "counted from the start read before the clear";
             EXPECT_EQ(FireOf(20011), Local(2027, 3, 3, 19));
             EXPECT_EQ(FireOf(20015), Local(2027, 3, 7, 19));
             EXPECT_EQ(service.scheduled[20011].repeatSeconds, 0) << "a one-off reminder does not come back";
             EXPECT_EQ(service.scheduled[10052].repeatSeconds, 12 * day);
         }},
        {"in-rank after 19:00: day 0 skipped and not stored",
         [&] {
             leaderboard.open = true;
             leaderboard.score = 1;
             // 20:00 is past the in-rank time of day 0. Without a repeat there is no next cycle to
             // move it to, so it is dropped, whereas a common reminder would be moved on. Day 1 is
             // unaffected.
             SetNow(2027, 3, 1, 20);
             RunInit();
             EXPECT_FALSE(FireOf(20011));
             EXPECT_EQ(Stored(20011), "0");
             EXPECT_EQ(FireOf(20012), Local(2027, 3, 2, 19));
         }},
        {"switch off: everything cancelled, times reset, nothing at the next start",
         [&] {
             SetNow(2027, 3, 1, 10);
             RunInit();
             // The switch lives in base, which Restart keeps, so the second run still finds it
             // off.
             base.NotificationOpen = false;
             NotificationManager::Instance().ClearNotification();
             EXPECT_TRUE(service.scheduled.empty());
             for (int id : NotificationManager::Instance().AllIds()) EXPECT_EQ(Stored(id), "0") << id;
             EXPECT_EQ(engine::PlayerPrefs::GetString("NotificationStartTime"), "0");
             Restart();
             // The counter runs on across Restart, so the second run is measured against the value
             // left by the first.
             const int requests = service.requests;
             RunInit();
             EXPECT_TRUE(service.scheduled.empty());
             EXPECT_EQ(service.requests, requests) << "nobody is asked";
         }},
        {"language change: cleared, scheduled afresh at the next start",
         [&] {
             // A start at 20:00 would have put the noon reminder on March 13. Finding it at 12:00
             // on March 2 shows that neither the old start nor the old times outlived the clear.
             SetNow(2027, 3, 1, 20);
             RunInit();
             NotificationManager::Instance().ClearNotification();
             EXPECT_EQ(NotificationManager::Instance().state(), NotificationState::None);
             Restart();
             SetNow(2027, 3, 2, 10);
             RunInit();
             EXPECT_EQ(service.scheduled.size(), 24u);
             EXPECT_EQ(FireOf(10001), Local(2027, 3, 2, 12)) << "a new cycle from the new start";
         }},
        {"the third denial opens the settings",
         [&] {
             service.answer = NotificationPermission::Denied;
             SetNow(2027, 3, 1, 10);
             RunInit();
             EXPECT_EQ(base.ShowNotificationTimes, 1);
             EXPECT_FALSE(keep.NotificationPermissionOk);
             // The service's status is NotRequested again after this, so it is the remembered
             // denial that keeps the second start from asking.
             Restart();
             RunInit();
             EXPECT_EQ(base.ShowNotificationTimes, 1) << "after a denial the start-up does not ask";
             // The first round is the second denial and raises the count from 1 to 2; the next is
             // the third, which leaves it at 2. The settings are expected to have opened once over
             // both rounds.
             for (int expected : {2, 2}) {
                 bool over = false;
                 // Optional, so that a callback that did not run is told apart from one that ran
                 // with false.
                 std::optional<bool> granted;
                 NotificationManager::Instance().CheckOpen(
                     false, [&](bool g) { granted = g; }, [&] { over = true; });
                 for (int i = 0; i < 30 && !over; ++i) frames.Step();
                 ASSERT_TRUE(over);
                 EXPECT_EQ(granted, false);
                 EXPECT_EQ(base.ShowNotificationTimes, expected);
             }
             EXPECT_EQ(bridge.settingsOpened, 1);
         }},
        {"a request pending at the start-up's limit counts as denied",
         [&] {
             service.answer = NotificationPermission::Pending;
             bool over = false;
             // The limit is a question the manager can ask again, not a duration: the wait goes on
             // while it says false, and flipping over ends it within a few frames.
             NotificationManager::Instance().SetStartupRequestLimit([&over] { return over; });
             SetNow(2027, 3, 1, 10);
             bool done = false;
             // RunInit does not fit here, because it requires the set-up to finish, and this one
             // has to be seen waiting first.
             NotificationManager::Instance().Init(host, [&done] { done = true; });
             frames.StepFrames(120);
             EXPECT_FALSE(done) << "waits while the answer is pending";
             over = true;
             for (int i = 0; i < 10 && !done; ++i) frames.Step();
             EXPECT_TRUE(done);
             EXPECT_FALSE(keep.NotificationPermissionOk);
             EXPECT_TRUE(service.scheduled.empty());
             EXPECT_EQ(base.ShowNotificationTimes, 0) << "the player did not deny";
             EXPECT_NE(log.Joined().find("not answered in time"), std::string::npos);
         }},
    };
    int index = 0;
    for (const Scenario& s : scenarios) {
        SCOPED_TRACE(s.name);
        // A fresh install: its own save folder, default settings, nothing scheduled.
        const std::string dir = folder.path() + "/" + std::to_string(index++);
        std::filesystem::create_directories(dir);
        // Has to come before Restart, which drops the loaded preferences; the next read then finds
        // the new, empty folder and no times from the scenario before.
        engine::Application::Instance().SetPersistentDataPath(dir);
        base = BaseData();
        leaderboard = FakeLeaderboard();
        // Restart clears only the reminders and the status. Replacing the whole object also resets
        // the counters and puts the scripted answer back to Allowed.
        service = FakeNotifications();
        bridge.settingsOpened = 0;
        events.clear();
        Restart();
        s.run();
        // A limit set by a scenario refers to a local variable of that scenario, so it must not
        // stay installed once the scenario has returned.
        NotificationManager::Instance().SetStartupRequestLimit({});
    }
}

}  // namespace
}  // namespace tessavel
