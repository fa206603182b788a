#pragma once
// The board-game event on a pinned clock (the network clock's source), with a save folder, the
// real worker and a stepped frame loop running the manager's step; tables of the test's own (a
// small ring that names every slot kind) and a switch for the feature's unlock.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/const/AppConst.h"
#include "events/board_game/BoardGameRules.h"
#include "events/board_game/ChristmasManager.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/ManagerFrameDriver.h"
#include "framework/NetClock.h"
#include "framework/RandomU.h"
#include "framework/TimeUtility.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/GameDataServices.h"
#include "gamedata/records/SteppedContentTest.h"

namespace tessavel::testing {

constexpr std::int64_t kBoardDayMs = 86'400'000;

// Whether the board-game feature is unlocked; every other feature is.
struct BoardUnlocks final : IFeatureUnlocks {
    bool christmas = true;
    bool CheckCanShow(FunctionType) const override { return true; }
    bool CheckCanUnlock(FunctionType type) const override { return type != FunctionType::Christmas || christmas; }
};

// The ring every test plays on unless it says otherwise: the start at 0, points at 4 (100, the
// first target), an event at 9, game slots at 14 and 20, dice at 5, a double card at 13, coins,
// gems, energy and plain slots.
inline std::vector<int> BoardTypes() {
    return {8, 2, 0, 2, 1, 9, 0, 2, 3, 6, 1, 0, 2, 10, 7, 1, 4, 6, 2, 0, 7, 1, 9, 2};
}

inline std::vector<MonoPolyMapTableData> BoardMap(const std::vector<int>& types, int level = 0) {
    std::vector<MonoPolyMapTableData> rows;
    for (int i = 0; i < static_cast<int>(types.size()); ++i) {
        const int type = types[static_cast<size_t>(i)];
        int amount = 0;
        if (type == 8) amount = 30 + 10 * level;
        if (type == 1) amount = i == 4 ? 100 : 20 + 10 * level;
        if (type == 2) amount = 50;
        if (type == 9) amount = 2;
        rows.push_back({i, type, amount});
    }
    return rows;
}

inline std::vector<MonoPolyPassTableData> BoardPass(const std::vector<int>& targets) {
    std::vector<MonoPolyPassTableData> rows;
    for (int t : targets) rows.push_back({t, std::vector<ItemData>{{0, 100, 0}}});
    return rows;
}

inline std::string MapJson(const std::vector<std::vector<MonoPolyMapTableData>>& maps) {
    std::string text = "[";
    for (size_t m = 0; m < maps.size(); ++m) {
        if (m) text += ",";
        text += "[";
        for (size_t r = 0; r < maps[m].size(); ++r) {
            const auto& row = maps[m][r];
            if (r) text += ",";
            text += "{\"SlotIndex\":" + std::to_string(row.SlotIndex) + ",\"SlotType\":" +
                    std::to_string(row.SlotType) + ",\"RewardNum\":" + std::to_string(row.RewardNum) + "}";
        }
        text += "]";
    }
    return text + "]";
}

inline std::string PassJson(const std::vector<int>& targets) {
    std::string text = "[";
    for (size_t i = 0; i < targets.size(); ++i) {
        if (i) text += ",";
        text += "{\"TargetNum\":" + std::to_string(targets[i]) +
                ",\"Rewards\":[{\"itemId\":0,\"itemNum\":100,\"lastTime\":0}]}";
    }
    return text + "]";
}

class BoardGameTest : public SteppedContentTest {
protected:
    void SetUp() override {
        SteppedContentTest::SetUp();
        EventManager::Instance().Destroy();
        NetClock::Instance().SetSource([this] { return TimeUtility::GetTargetDateDateTime(nowMs_); });
        GameDataServices::Instance().SetFeatureUnlocks(&unlocks_);
        GameDataManager::Instance().KeepGameData.MonopolyNextDiceNum = 0;
        Manager().ResetForTests();
        ManagerFrameDriver::Instance().SetStep(ManagerSlot::ChristmasManager,
                                               [] { ChristmasManager::Instance().Update(); });
        RandomU::Seed(7);
    }
    void TearDown() override {
        Manager().ResetForTests();
        GameDataManager::Instance().KeepGameData.MonopolyNextDiceNum = 0;
        NetClock::Instance().SetSource({});
        GameDataServices::Instance().ResetForTests();
        EventManager::Instance().Destroy();
        SteppedContentTest::TearDown();
    }

    static ChristmasManager& Manager() { return ChristmasManager::Instance(); }
    static const ChristmasSaveData& Record() { return *Manager().record(); }
    static const std::vector<std::unique_ptr<MonopolyBaseSlotData>>& Ring() { return *Manager().MapSlotData(); }
    static MonopolyBaseSlotData* Slot(int index) { return Ring()[static_cast<size_t>(index)].get(); }

    // The tables in memory and a new record with its ring, as a first start leaves them.
    static void NewBoard(const std::vector<int>& types = BoardTypes(),
                         const std::vector<int>& targets = {100, 150, 200}) {
        Manager().SetTablesForTests({BoardMap(types)}, BoardPass(targets));
        auto record = std::make_unique<ChristmasSaveData>();
        record->DiceCount = 3;
        record->DiceShowCount = 3;
        record->EndCanShowIcon = true;
        Manager().SetRecordForTests(std::move(record));
        Manager().CheckInitMapSlotData();
    }

    // The shipped-like tables as content files.
    void WriteTables(const std::vector<int>& types = BoardTypes(), const std::vector<int>& targets = {100, 150, 200}) {
        WriteContent("Config/Christmas/ChristmasMap.json", MapJson({BoardMap(types), BoardMap(types, 1)}));
        WriteContent("Config/Christmas/ChristmasPass.json", PassJson(targets));
    }

    // Runs the load chain to its callback.
    bool Load() {
        bool called = false;
        Manager().LoadChristmasData([&] { called = true; });
        return StepUntil([&] { return called; }, 0.0f);
    }

    static std::string SavePath() { return FileConfig::GetChristmasSaveDataPath(true); }
    static bool Saved() { return std::filesystem::exists(SavePath()); }

    BoardUnlocks unlocks_;
    // Inside the event's window.
    std::int64_t nowMs_ = AppConst::ChristmasStartTime + 3 * kBoardDayMs + 10 * 3'600'000;
};

}  // namespace tessavel::testing
