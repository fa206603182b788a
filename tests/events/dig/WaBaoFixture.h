/*
 * Lets a test steer the dig manager through plain members: the singletons get pointers to the
 * fixture's device, unlocks and schedule, and a clock function that reads its time, so a changed
 * member shows in their next answer. SetUp clears the shared managers before it puts these in, and
 * the record follows after the dig manager's own reset. TearDown takes them out again before the
 * members are destroyed. Tests build their rows and items with the helpers and hand them to the
 * manager before they open a screen.
 */
#pragma once
// The dig event's manager on a pinned clock with a seeded random source: a save folder of its own
// with the real worker, the schedule's answers and the feature's unlock set by the test, and small
// tables built in code.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "events/dig/DigLoopEvent.h"
#include "events/dig/WaBaoManager.h"
#include "framework/DateTime.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventManager.h"
#include "framework/NetClock.h"
#include "framework/RandomU.h"
#include "framework/TimeUtility.h"
#include "framework/ui/PopQueueManager.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/GameDataServices.h"
#include "gamedata/records/FragmentData.h"
#include "gamedata/records/RecordFileLoader.h"
#include "gamedata/records/SteppedContentTest.h"
#include "platform/DeviceInfo.h"
#include "support/FakeDeviceInfo.h"
#include "persistence/FileConfig.h"

namespace tessavel::testing {

// Any feature may be shown, while unlocking follows `open`. The function type is ignored, so one
// switch locks every feature at once.
struct DigUnlocks final : IFeatureUnlocks {
    bool open = true;
    bool CheckCanShow(FunctionType) const override { return true; }
    bool CheckCanUnlock(FunctionType) const override { return open; }
};

// The schedule as the test sets it: the dig event of theme 10000 from 16 to 28 June 2025.
struct TestDigLoop final : IDigLoopEvent {
    LoopActvityId id = LoopActvityId::Wabao;
    int theme = 10000;
    std::int64_t start = TimeUtility::GetTargetDataTimestamp(DateTime(2025, 6, 16, 0, 0, 0));
    std::int64_t end = TimeUtility::GetTargetDataTimestamp(DateTime(2025, 6, 28, 0, 0, 0));

    LoopActvityId GetLoopActvityId() const override { return id; }
    int GetThemeId() const override { return theme; }
    std::int64_t GetStartTime() const override { return start; }
    std::int64_t GetEndTime() const override { return end; }
    // 0 unless a test sets it; the award test uses 21 to see the number turn up in the award text.
    int picture = 0;
    int PictureId() const override { return picture; }
    int HeadId() const override { return 0; }
    int HeadFrameId() const override { return 0; }
    // Counts the calls that end the activity and changes nothing else, so the dates and id above
    // stay as the test left them.
    int ended = 0;
    void SetCurrentLoopActivityEnd() override { ++ended; }
    bool MergeEndCanShowIcon() const override { return mergeEndIcon; }
    bool mergeEndIcon = false;
    void SetMergeEndCanShowIcon(bool show) override { mergeEndIcon = show; }
    void FrameColours(int, engine::Color& plate, engine::Color& piece) const override {
        plate = engine::Color::white();
        piece = engine::Color::white();
    }
    std::string WandSpriteKey() const override { return {}; }
};

// Uses the same conversion as the schedule's start and end, so the results can be compared with
// them directly.
inline std::int64_t DigMs(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return TimeUtility::GetTargetDataTimestamp(DateTime(y, mo, d, h, mi, s));
}

// A row of `rows` × `cols` cells, each "id" with `covers`, and the given awards.
inline WaBaoLevelData Row(int level, int rows, int cols, std::vector<WaBaoCellData> cells,
                          std::vector<WaBaoAwardData> awards = {}) {
    WaBaoLevelData row;
    row.Level = level;
    row.RowCount = rows;
    row.ColumnCount = cols;
    row.CellList = std::move(cells);
    row.AwardList = std::move(awards);
    // Each sticker id on the grid gets one entry. An id that fills several cells writes the same
    // entry again, and "0" cells get none. The number of cells is not checked against rows × cols.
    for (const WaBaoCellData& c : row.CellList)
        if (c.Id() != "0") row.TieZhiDic[c.Id()] = {0, 0, 0, 1};
    return row;
}

inline std::vector<WaBaoItemData> Items(std::vector<std::string> ids) {
    std::vector<WaBaoItemData> items;
    for (std::string& id : ids) items.push_back({std::move(id), 1, 1.0f, 0, 1, 7000});
    return items;
}

class WaBaoTest : public SteppedContentTest {
protected:
    void SetUp() override {
        SteppedContentTest::SetUp();
        GameDataManager::Instance().ResetForTests();
        platform::Device::Install(&device_);
        device_.f.reach = platform::NetworkReachability::ReachableViaLocalAreaNetwork;
        // Ties the manager's Update to the frame driver, so stepping frames in a test also moves
        // the manager on.
        ManagerFrameDriver::Instance().SetStep(ManagerSlot::WaBaoManager, [] { WaBaoManager::Instance().Update(); });
        EventManager::Instance().Destroy();
        DelayTaskManager::Instance().Destroy();
        PopQueueManager::Instance().ResetForTests();
        // The function holds `this` and is asked anew for each reading. TearDown must clear it, or
        // the clock would read a destroyed fixture.
        NetClock::Instance().SetSource([this] { return now_; });
        GameDataServices::Instance().SetFeatureUnlocks(&unlocks_);
        DigServices::Instance().SetLoopEvent(&loop_);
        GameDataManager::Instance().FragmentData = std::make_unique<FragmentData>();
        // A fixed seed makes random picks repeat from run to run.
        RandomU::Seed(20250616);
        Dig().ResetForTests();
        auto record = std::make_unique<WaBaoSaveData>();
        record->MagicWandCount = 1;
        record->MagicWandShowCount = 1;
        record->EndCanShowIcon = true;
        Dig().SetRecordForTests(std::move(record));
    }
    void TearDown() override {
        Dig().ResetForTests();
        DigServices::Instance().ResetForTests();
        NetClock::Instance().SetSource({});
        GameDataServices::Instance().ResetForTests();
        EventManager::Instance().Destroy();
        DelayTaskManager::Instance().Destroy();
        PopQueueManager::Instance().ResetForTests();
        platform::Device::Install(nullptr);
        GameDataManager::Instance().ResetForTests();
        SteppedContentTest::TearDown();
    }

    static WaBaoManager& Dig() { return WaBaoManager::Instance(); }
    // Gives write access to the manager's live record, so a change counts at once. A record has to
    // be set, as the pointer is followed unchecked.
    static WaBaoSaveData& Record() { return const_cast<WaBaoSaveData&>(*Dig().record()); }
    // Reads the file from disk and so shows what was really written, not what the manager holds in
    // memory.
    static std::unique_ptr<WaBaoSaveData> Saved() {
        return records::LoadRecordFile<WaBaoSaveData>(FileConfig::GetWaBaoSaveDataPath(true));
    }
    void At(std::int64_t ms) { now_ = TimeUtility::GetTargetDateDateTime(ms); }

    platform::testing::FakeDeviceInfo device_;
    DigUnlocks unlocks_;
    TestDigLoop loop_;
    // Ten hours after the schedule's start, so the event is running unless a test moves the time.
    DateTime now_{2025, 6, 16, 10, 0, 0};
};

}  // namespace tessavel::testing
