/*
 * Surrounds the shared rank manager with replaceable inputs, so a test decides the time, the
 * unlock, the names and the record. SetUp plugs the fixture's own members into the singletons and
 * TearDown unplugs them before those members die. A test usually calls StartRun, edits the live
 * record through Record, moves time with At and then lets Frame run the updates. Moving time and
 * running frames are separate steps: neither does the other.
 */
#pragma once
// A leaderboard on a pinned clock with a seeded random source: a save folder of its own with the
// real worker, the feature's unlock answered by the test, a player record and a name list handed
// over at once (or refused) by the test.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/const/AppConst.h"
#include "events/leaderboard/RankManager.h"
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
#include "gamedata/records/RecordTestSupport.h"
#include "gamedata/records/UserData.h"
#include "gamedata/seams/AppServices.h"

namespace tessavel::testing {

// One flag answers both questions for whatever function is asked about. The services get a pointer
// to this object, so changing the flag during a test counts from the next question on.
struct RankUnlocks final : IFeatureUnlocks {
    bool open = true;
    bool CheckCanShow(FunctionType) const override { return open; }
    bool CheckCanUnlock(FunctionType) const override { return open; }
};

inline std::int64_t RankMs(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return TimeUtility::GetTargetDataTimestamp(DateTime(y, mo, d, h, mi, s));
}

// The names are distinct by their number: TestNames(3) gives Name0, Name1 and Name2, and zero or
// less gives an empty list.
inline std::vector<std::string> TestNames(int n) {
    std::vector<std::string> names;
    for (int i = 0; i < n; ++i) names.push_back("Name" + std::to_string(i));
    return names;
}

class RankTest : public RecordFolderTest {
protected:
    void SetUp() override {
        RecordFolderTest::SetUp();
        // These singletons live on between tests, so handlers, delayed tasks and queued pop-ups of
        // an earlier test are dropped before new ones can appear.
        EventManager::Instance().Destroy();
        DelayTaskManager::Instance().Destroy();
        PopQueueManager::Instance().ResetForTests();
        // The source reads the member on each call, so At takes effect at once. It captures this
        // fixture, which is why TearDown has to replace it.
        NetClock::Instance().SetSource([this] { return now_; });
        GameDataServices::Instance().SetFeatureUnlocks(&unlocks_);
        AppServices::Instance().SetAnalytics(&analytics_);
        GameDataManager& game = GameDataManager::Instance();
        game.FragmentData = std::make_unique<FragmentData>();
        game.UserData = std::make_unique<UserData>();
        game.UserData->HeadId = 3;
        game.UserData->HeadFrameId = 1001;
        game.UserData->UserName = std::string("Me");
        // Seeding in each SetUp gives a test the same random sequence whichever test ran before
        // it.
        RandomU::Seed(20260408);
        Rank().ResetForTests();
        // Answers inside the request itself, with no frame needed. Clearing names_ makes the load
        // fail, and the counter goes up for refused loads too.
        Rank().SetNameSourceForTests([this](RankManager::NamesCallback ok, std::function<void()> failed) {
            ++nameLoads_;
            if (names_)
                ok(*names_);
            else
                failed();
        });
        Rank().SetRecordForTests(NewRecord());
    }
    void TearDown() override {
        Rank().ResetForTests();
        NetClock::Instance().SetSource({});
        GameDataServices::Instance().ResetForTests();
        AppServices::Instance().ResetForTests();
        GameDataManager::Instance().FragmentData.reset();
        GameDataManager::Instance().UserData.reset();
        EventManager::Instance().Destroy();
        DelayTaskManager::Instance().Destroy();
        PopQueueManager::Instance().ResetForTests();
        RecordFolderTest::TearDown();
    }

    static RankManager& Rank() { return RankManager::Instance(); }
    // Gives write access to the manager's own record, so edits show up there at once. The record
    // is dereferenced unchecked and must have been set, as SetUp does.
    static RankSaveData& Record() { return const_cast<RankSaveData&>(*Rank().record()); }
    static std::unique_ptr<RankSaveData> NewRecord() {
        auto record = std::make_unique<RankSaveData>();
        // -1 stands for no tier yet; 0 is already the lowest real tier.
        record->RankType = -1;
        return record;
    }
    void At(std::int64_t ms) { now_ = TimeUtility::GetTargetDateDateTime(ms); }
    std::int64_t Now() const { return TimeUtility::GetTargetDataTimestamp(now_); }
    // The robots of every type, by Id.
    static std::vector<const RankComboRefreshData*> Robots() {
        std::vector<const RankComboRefreshData*> all;
        for (const auto& [type, robots] : Record().RankData)
            for (const RankComboRefreshData& robot : robots) all.push_back(&robot);
        // The record groups robots by type, so sorting by Id gives an order that does not depend
        // on the grouping. The pointers lead into the record and end with a change to its lists.
        std::sort(all.begin(), all.end(), [](auto* a, auto* b) { return a->Id < b->Id; });
        return all;
    }
    static int TypeOf(int id) {
        for (const auto& [type, robots] : Record().RankData)
            for (const RankComboRefreshData& robot : robots)
                if (robot.Id == id) return type;
        return -1;
    }
    // A run started now with robots and rows (the first run ever pins the player to place 5).
    void StartRun(int shown) {
        // Both counts are set before the start, and equal, so no combo is left waiting to be
        // shown. The size check expects a full board of 100 rows.
        Record().ShowComboCount = shown;
        Record().TotalComboCount = shown;
        Rank().StartRankCutDown();
        ASSERT_TRUE(Rank().CanDoRobotLogic());
        ASSERT_EQ(Rank().GetRankShowDataList().size(), 100u);
    }
    void Frame(float dt = 1.0f) {
        // The manager goes first, so delayed tasks and events it queues can be handled within the
        // same call.
        Rank().Update(dt);
        DelayTaskManager::Instance().Update();
        EventManager::Instance().Update();
    }
    // The player's place as the rows hold it.
    static int SelfPlace() {
        // The player's row carries Id -1. Places count from 1, so row index 4 is place 5; -1 means
        // the player has no row.
        const auto& rows = Rank().GetRankShowDataList();
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].Id == -1) return int(i) + 1;
        return -1;
    }

    RankUnlocks unlocks_;
    KeptAnalytics analytics_;
    // 150 names are more than the 100 rows of a board.
    std::optional<std::vector<std::string>> names_ = TestNames(150);
    int nameLoads_ = 0;
    DateTime now_{2026, 4, 8, 15, 0, 0};
};

}  // namespace tessavel::testing
