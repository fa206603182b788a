#pragma once
// The stage mode on a save folder of its own, with the game-data facade's level records (to win
// levels or leave them in progress), a cloud stand-in that counts its marks, and generated
// tables: a stage level list of `n` rows (ids 9000 + row), a 90-row loop table and a reward map
// keyed by each loop's award id.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/ManagerFrameDriver.h"
#include "gamedata/game/GameDataFrameSteps.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/GameDataServices.h"
#include "gamedata/records/SteppedContentTest.h"
#include "platform/DeviceInfo.h"
#include "progression/CompAllLevelGamePlayManager.h"
#include "support/FakeDeviceInfo.h"

namespace tessavel::testing {

class CompAllLevelTest : public SteppedContentTest {
protected:
    using Manager = CompAllLevelGamePlayManager;
    static constexpr int kLoopRows = 90;

    static int IdAt(int row) { return 9000 + row; }
    // The award id of loop `loop`, and what its award pays: loop + 1 items of kind loop + 1.
    static int AwardIdOf(int loop) { return 500 + loop; }
    static ItemData AwardOf(int loop) { return ItemData{loop + 1, loop + 1, 0}; }
    // The loop-table row's own values, so a test sees which row it got.
    static CompLoopLevelConfig RowOf(int row) {
        const int position = row % 9;
        return {position == 0 ? AwardIdOf(row / 9) : 0, position % 2 == 0 ? 20 : 21, row % 7 - 2,
                position == 8 ? 1 : 0};
    }

    void SetUp() override {
        SteppedContentTest::SetUp();
        manager().ResetForTests();
        GameDataManager::Instance().ResetForTests();
        platform::Device::Install(&device_);
        GameDataFrameSteps::Add();
        ManagerFrameDriver::Instance().SetStep(ManagerSlot::CompAllLevelGamePlayManager,
                                               [] { CompAllLevelGamePlayManager::Instance().Update(); });
        GameDataServices::Instance().SetCloudSave(&cloud_);
        StartFacade();
    }
    void TearDown() override {
        manager().ResetForTests();
        GameDataFrameSteps::Remove();
        GameDataManager::Instance().ResetForTests();
        platform::Device::Install(nullptr);
        GameDataServices::Instance().ResetForTests();
        SteppedContentTest::TearDown();
    }

    // The facade's settings and level records, as start-up leaves them.
    void StartFacade() {
        GameDataManager& gdm = GameDataManager::Instance();
        bool done = false;
        gdm.LoadLocalConfig([&] { done = true; });
        ASSERT_TRUE(StepUntil([&] { return done; }));
        done = false;
        gdm.InitData([&] { done = true; });
        ASSERT_TRUE(StepUntil([&] { return done; }));
        done = false;
        gdm.LoadLevelSaveData([&] { done = true; });
        ASSERT_TRUE(StepUntil([&] { return done; }));
    }

    // Loads the record; true once the callback ran.
    bool Load() {
        bool called = false;
        manager().LoadCompAllLevelGamePlayData([&] { called = true; });
        return StepUntil([&] { return called; });
    }
    // The tables with a stage level list of `rows` rows.
    void SetTables(int rows) {
        auto levels = std::make_unique<Manager::LevelList>();
        for (int i = 0; i < rows; ++i) levels->push_back(LevelInfoBaseData{IdAt(i), 7, 0, 0, 0});
        auto loops = std::make_unique<Manager::LoopTable>();
        for (int r = 0; r < kLoopRows; ++r) loops->push_back(RowOf(r));
        auto awards = std::make_unique<Manager::AwardMap>();
        for (int loop = 0; loop < 10; ++loop) (*awards)[AwardIdOf(loop)] = {AwardOf(loop)};
        manager().SetTablesForTests(std::move(levels), std::move(loops), std::move(awards));
    }
    // Tables of `rows` rows and a loaded record with a run started at `start` in loop `loop`.
    void StartRun(int rows, int start, int loop = 0) {
        SetTables(rows);
        ASSERT_TRUE(Load());
        manager().SetLevelStartIndex(start);
        manager().SetLoopIndex(loop);
        manager().ClearData();
        manager().CheckLevels();
    }

    static void Win(int levelId) {
        GameDataManager::Instance().levelSaveDataMgr()->UpdateCompleteLevelList(levelId, LevelGameSaveData{});
    }
    static void Start(int levelId) {
        LevelGameSaveData started;
        GameDataManager::Instance().levelSaveDataMgr()->UpdateUnlockChargeAndInProgressLevelList(levelId, 7, 0,
                                                                                                 &started);
    }
    // Wins the first `count` levels of the current stage.
    static void WinFirst(int count) {
        const auto& stages = manager().GetAllLevels();
        ASSERT_FALSE(stages.empty());
        for (int p = 0; p < count; ++p) Win(stages.back()[size_t(p)]);
    }
    static Manager& manager() { return Manager::Instance(); }

    NoCloudAccount cloud_;
    platform::testing::FakeDeviceInfo device_;
};

}  // namespace tessavel::testing
