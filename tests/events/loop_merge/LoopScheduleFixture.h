/*
 * Gives the schedule tests a fixed time, two counting event owners and an empty record, all
 * installed into process-wide singletons in SetUp and taken out again in TearDown. A test then
 * either puts a record in place with Current or gives the schedule rows and lets its check pick
 * one. What the schedule did is read back from the record, the owners' counters, refreshes_ and
 * Dirty. A derived fixture calls this SetUp before its own steps and this TearDown after them.
 */
#pragma once
// The live-event schedule on a pinned clock (the network clock's source), with a save folder and
// the real worker, a table of the test's own, owners of the two event kinds that count what they
// are asked, the neutral profile tables, and the cloud's dirty marks counted.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "base/const/AppConst.h"
#include "events/loop_merge/LoopActivityManager.h"
#include "events/loop_merge/LoopEventServices.h"
#include "framework/DateTime.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/ManagerFrameDriver.h"
#include "framework/NetClock.h"
#include "framework/TimeUtility.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/GameDataServices.h"
#include "gamedata/records/FragmentData.h"
#include "gamedata/records/SteppedContentTest.h"

namespace tessavel::testing {

// One event kind's owner: counts clears and theme checks, answers the end pop-up flag it is given.
struct CountingOwner final : ILoopEventOwner {
    int clears = 0;
    std::vector<int> themeChecks;
    bool endCanShowIcon = false;
    void ClearLoopData() override { ++clears; }
    bool EndCanShowIcon() override { return endCanShowIcon; }
    void CheckRemoveOldAndDownloadNewWithThemeId(int themeId) override { themeChecks.push_back(themeId); }
};

constexpr std::int64_t kHourMs = 3'600'000;
constexpr std::int64_t kDayMs = 86'400'000;

// Converts through TimeUtility, as the clock source in SetUp does, so window bounds and nowMs_ are
// on the same scale.
inline std::int64_t LocalMs(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return TimeUtility::GetTargetDataTimestamp(DateTime(y, mo, d, h, mi, s));
}

// Start and end are in milliseconds, as LocalMs returns them.
inline LoopActivityData EventRow(int id, std::int64_t start, std::int64_t end, LoopActvityId kind, int theme,
                                 int head = 0, int frame = 0) {
    LoopActivityData row;
    row.ID = id;
    row.StartTime = start;
    row.EndTime = end;
    row.ActivityId = static_cast<int>(kind);
    row.ThemeId = theme;
    row.HeadId = head;
    row.HeadFrameId = frame;
    row.PictureId = 3;
    row.ThemeKey = theme;
    // Any kind other than Wabao gets 5, None included.
    row.UnlockType = kind == LoopActvityId::Wabao ? 4 : 5;
    return row;
}

class LoopScheduleTest : public SteppedContentTest {
protected:
    void SetUp() override {
        SteppedContentTest::SetUp();
        // Has to come before the handler is registered below, or it would take that one away too.
        EventManager::Instance().Destroy();
        // nowMs_ is read at each call, so time stands still until a test assigns a new value,
        // which then takes effect at once.
        NetClock::Instance().SetSource([this] { return TimeUtility::GetTargetDateDateTime(nowMs_); });
        GameDataServices::Instance().InstallNeutralCloudSave();
        GameDataManager::Instance().FragmentData = std::make_unique<FragmentData>();
        LoopEventServices& services = LoopEventServices::Instance();
        // The services get the addresses of fixture members, so TearDown resets them while both
        // owners still exist.
        services.SetDig(&dig_);
        services.SetMerge(&merge_);
        services.SetProfileTables(nullptr);
        Schedule().ResetForTests();
        Schedule().SetRecordForTests(std::make_unique<LoopActivitySaveData>());
        ManagerFrameDriver::Instance().SetStep(ManagerSlot::LoopActivityManager,
                                               [] { LoopActivityManager::Instance().Update(); });
        // The handler captures this fixture; the Destroy in TearDown keeps a later event from
        // reaching a dead one.
        EventManager::Instance().RegisterEvent(
            EventName::RefreshLoopActivity,
            EventManager::Handler::From([this](const EventObject&) { ++refreshes_; }));
    }
    void TearDown() override {
        Schedule().ResetForTests();
        LoopEventServices::Instance().ResetForTests();
        NetClock::Instance().SetSource({});
        GameDataServices::Instance().ResetForTests();
        GameDataManager::Instance().FragmentData.reset();
        EventManager::Instance().Destroy();
        SteppedContentTest::TearDown();
    }

    static LoopActivityManager& Schedule() { return LoopActivityManager::Instance(); }
    // Needs a record in place: it dereferences without a check, so don't call it after setting a
    // null record.
    const LoopActivitySaveData& Record() const { return *Schedule().record(); }
    // The cast is unchecked and holds only while the neutral cloud save from SetUp is installed.
    static int Dirty() {
        return static_cast<NoCloudAccount&>(GameDataServices::Instance().cloudSave()).dirtyCount();
    }
    static InMemoryProfileTables& Tables() { return LoopEventServices::Instance().neutralProfileTables(); }
    // The record as if `row` had been picked earlier.
    void Current(const LoopActivityData& row) {
        // The braces fill the record by position, so their order must match its fields. Only these
        // five values carry over; the row's head, frame and picture ids are dropped.
        auto record = std::make_unique<LoopActivitySaveData>();
        *record = {row.ID, row.ActivityId, row.ThemeId, row.StartTime, row.EndTime};
        Schedule().SetRecordForTests(std::move(record));
    }

    CountingOwner dig_;
    CountingOwner merge_;
    int refreshes_ = 0;
    // Noon leaves twelve hours to either side before the day changes.
    std::int64_t nowMs_ = LocalMs(2026, 5, 10, 12);
};

}  // namespace tessavel::testing
