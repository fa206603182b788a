#pragma once
// A level pass on a pinned clock, with a table of its own, a fresh record, a save folder of its
// own with the real worker, the feature unlock answered by the test and the store's answers set by
// the test.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/const/AppConst.h"
#include "base/data/CollectionCaches.h"
#include "base/data/RecordCaches.h"
#include "daily/pass/LevelPromotionManager.h"
#include "engine/core/Application.h"
#include "framework/DateTime.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventManager.h"
#include "framework/NetClock.h"
#include "framework/TimeUtility.h"
#include "framework/ui/PopQueueManager.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/GameDataServices.h"
#include "gamedata/records/FragmentData.h"
#include "gamedata/seams/AppServices.h"
#include "persistence/FileConfig.h"
#include "persistence/TaskManager.h"
#include "support/TempDir.h"
#include "gamedata/records/RecordTestSupport.h"

namespace tessavel::testing {

// The feature is unlocked unless a test locks it.
struct PassUnlocks final : IFeatureUnlocks {
    bool unlocked = true;
    bool CheckCanShow(FunctionType) const override { return true; }
    bool CheckCanUnlock(FunctionType) const override { return unlocked; }
};

// A store whose verification answers what the test sets, on a later frame as a real one does.
struct VerifyingStore final : IPurchases {
    std::vector<std::string> real;  // the orders that verify
    std::vector<std::string> asked;
    void Buy(std::string_view, Answer) override {}
    void Restore() override {}
    std::optional<std::string> Price(std::string_view) const override { return std::nullopt; }
    void Verify(std::string_view orderId, std::string_view, std::function<void(bool)> done) override {
        asked.emplace_back(orderId);
        const bool ok = std::find(real.begin(), real.end(), std::string(orderId)) != real.end();
        DelayTaskManager::Instance().DoNextFrame([done = std::move(done), ok] { done(ok); });
    }
};

inline std::int64_t LocalMs(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return TimeUtility::GetTargetDataTimestamp(DateTime(y, mo, d, h, mi, s));
}

// Milestones 3, 5, 7, 9, 11 levels paying 50 to 250 coins.
inline LevelPromotionData Row(int id, std::int64_t start, std::int64_t end) {
    LevelPromotionData row{id, start, end, {}};
    for (int i = 0; i < 5; ++i) row.List.push_back({3 + 2 * i, 50 * (i + 1)});
    return row;
}

class LevelPassTest : public RecordFolderTest {
protected:
    void SetUp() override {
        RecordFolderTest::SetUp();
        EventManager::Instance().Destroy();
        PopQueueManager::Instance().ResetForTests();
        NetClock::Instance().SetSource([this] { return now_; });
        GameDataServices::Instance().SetFeatureUnlocks(&unlocks_);
        GameDataServices::Instance().InstallNeutralCloudSave();
        AppServices::Instance().SetPurchases(&store_);
        GameDataManager::Instance().FragmentData = std::make_unique<FragmentData>();
        Pass().ResetForTests();
        // Period 1: 2026-04-01 to 2026-04-15 (now is 2026-04-08 10:00).
        Pass().SetRowsForTests({Row(1, LocalMs(2026, 4, 1), LocalMs(2026, 4, 15))});
        Pass().SetRecordForTests(std::make_unique<LevelPromotionSaveData>());
    }
    void TearDown() override {
        Pass().ResetForTests();
        NetClock::Instance().SetSource({});
        GameDataServices::Instance().ResetForTests();
        AppServices::Instance().ResetForTests();
        GameDataManager::Instance().FragmentData.reset();
        EventManager::Instance().Destroy();
        DelayTaskManager::Instance().Destroy();
        PopQueueManager::Instance().ResetForTests();
        RecordFolderTest::TearDown();
    }

    static LevelPromotionManager& Pass() { return LevelPromotionManager::Instance(); }
    const LevelPromotionSaveData& Record() const { return *Pass().record(); }
    void At(std::int64_t ms) { now_ = TimeUtility::GetTargetDateDateTime(ms); }
    // A running round of period 1.
    void Start() {
        Pass().CheckData();
        ASSERT_EQ(Record().Id, 1);
        ASSERT_FALSE(Record().AllEnd);
    }
    void Win(int n) {
        for (int i = 0; i < n; ++i) Pass().AddCompleteLevelCount();
    }
    void Frame() {
        DelayTaskManager::Instance().Update();
        EventManager::Instance().Update();
    }

    PassUnlocks unlocks_;
    VerifyingStore store_;
    DateTime now_{2026, 4, 8, 10, 0, 0};
};

}  // namespace tessavel::testing
