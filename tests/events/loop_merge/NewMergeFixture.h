#pragma once
// The merge event's manager on the schedule's pinned clock: the schedule's record set to a merge
// event of a chosen theme (or the dig event), the manager's frame step in the driver, and helpers
// that load its record and write a theme's six tables into the content folder.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "LoopScheduleFixture.h"
#include "events/loop_merge/NewMergeManager.h"
#include "events/loop_merge/NewMergeThemeRules.h"
#include "gamedata/records/RecordFileLoader.h"
#include "persistence/FileConfig.h"

namespace tessavel::testing {

class NewMergeTest : public LoopScheduleTest {
protected:
    static constexpr int kMergeRow = 7;
    static constexpr int kDigRow = 8;

    void SetUp() override {
        LoopScheduleTest::SetUp();
        Merge().ResetForTests();
        ManagerFrameDriver::Instance().SetStep(ManagerSlot::NewMergeManager,
                                               [] { NewMergeManager::Instance().Update(); });
        RunMerge(20000);
    }
    void TearDown() override {
        Merge().ResetForTests();
        LoopScheduleTest::TearDown();
    }

    static NewMergeManager& Merge() { return NewMergeManager::Instance(); }

    // The schedule's record: a merge event of `theme` running now, or the dig event.
    void RunMerge(int theme) {
        Current(EventRow(kMergeRow, nowMs_ - kDayMs, nowMs_ + 5 * kDayMs, LoopActvityId::Merge, theme));
    }
    void RunDig() {
        Current(EventRow(kDigRow, nowMs_ - kDayMs, nowMs_ + 5 * kDayMs, LoopActvityId::Wabao, 10001));
    }

    // Loads the record from the save folder; true once the callback ran.
    bool LoadRecord() {
        bool called = false;
        Merge().LoadNewMergeData([&] { called = true; });
        return StepUntil([&] { return called; }, 0.0f);
    }
    // A loaded new record whose first save is already written and done with.
    void FreshRecord() {
        ASSERT_TRUE(LoadRecord());
        Merge().Update(1.0f);
        ASSERT_TRUE(Drain());
    }
    static std::unique_ptr<NewMergeSaveData> Saved() {
        return records::LoadRecordFile<NewMergeSaveData>(FileConfig::GetNewMergeSaveDataPath(true));
    }

    // The six tables of `theme` by content path: `cells` layout cells (area = index / 10 + 1,
    // item = index % 5), items 0..33 with pictures "item_<id>", two reward pages, three book pages
    // and two pass steps.
    static std::map<std::string, std::string> TableTexts(int theme, int cells = 160) {
        const std::string t = std::to_string(theme);
        std::map<std::string, std::string> texts;
        nlohmann::json items = nlohmann::json::object();
        for (int id = 0; id <= 33; ++id)
            items[std::to_string(id)] = {{"Id", id},
                                         {"Type", newmerge::ItemType(theme, id)},
                                         {"Highest", id == 12},
                                         {"Icon", "item_" + std::to_string(id)},
                                         {"QiPao", 0},
                                         {"Gold", 5}};
        texts["Config/NewMerge/NewMergeItem_" + t + ".txt"] = items.dump();
        nlohmann::json layout = nlohmann::json::array();
        for (int i = 0; i < cells; ++i)
            layout.push_back({{"AreaId", i / 10 + 1}, {"CoverCount", 0}, {"ItemId", i % 5}, {"Unlock", i < 10}});
        texts["Config/NewMerge/NewMergeCellList_" + t + ".txt"] = layout.dump();
        texts["Config/NewMerge/NewMergeAreaUnlockData_" + t + ".txt"] = R"({"3":2,"5":3})";
        texts["Config/NewMerge/NewMergeRewardList_" + t + ".txt"] =
            R"({"2":[{"itemId":0,"itemNum":50,"lastTime":0}],"3":[{"itemId":14,"itemNum":2,"lastTime":0}]})";
        texts["Config/NewMerge/NewMergeBookTypeData_" + t + ".txt"] =
            R"([{"Type":2,"Key":1,"Count":5},{"Type":3,"Key":2,"Count":9},{"Type":1,"Key":3,"Count":12}])";
        texts["Config/NewMerge/NewMergeProgressGiftData_" + t + ".txt"] =
            R"([{"Target":3,"NormalAwardType":1,"NormalAwardCount":1,"VipAwardType":2,"VipAwardCount":1},)"
            R"({"Target":6,"NormalAwardType":2,"NormalAwardCount":1,"VipAwardType":3,"VipAwardCount":2}])";
        return texts;
    }
    // The tables written into the content folder, as if shipped.
    void WriteTables(int theme, int cells = 160) {
        for (const auto& [path, text] : TableTexts(theme, cells)) WriteContent(path, text);
    }
};

}  // namespace tessavel::testing
