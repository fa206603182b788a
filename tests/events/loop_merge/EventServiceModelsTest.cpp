// The live events' cloud models: every merge key written and read back, the schedule's id
// restored before the merge keys, and documents with missing or wrongly typed values.
#include <string>
#include <unordered_map>

#include "NewMergeFixture.h"
#include "events/loop_merge/EventServiceModels.h"

namespace tessavel::testing {
namespace {

using Doc = std::unordered_map<std::string, nlohmann::json>;

// Fills the fields that no test varies with fixed numbers (2, 1, 3, 4), so two keys swapped on the
// way out or back would change the cell and break the comparison. Only the item, the time and the
// unsynchronised HaveContainInfo are left to the caller.
NewMergeCellData Cell(int item, std::int64_t time, bool contain = false) {
    NewMergeCellData c;
    c.AreaId = 2;
    c.CoverCount = 1;
    c.ItemId = item;
    c.Unlock = true;
    c.Time = time;
    c.GetAwardCount = 3;
    c.WaitJumpCount = 4;
    c.HaveContainInfo = contain;
    return c;
}

// Each test starts from a fresh record and a schedule of two merge rows, so a change made by Fill
// or by a restore in one test is not carried into the next.
class EventServiceModelsTest : public NewMergeTest {
protected:
    void SetUp() override {
        NewMergeTest::SetUp();
        FreshRecord();
        // Both rows share one window that holds the present moment and differ in id and theme. A
        // restore by id can therefore move between them without the window deciding the outcome.
        Schedule().SetRowsForTests(
            {EventRow(kMergeRow, nowMs_ - kDayMs, nowMs_ + 5 * kDayMs, LoopActvityId::Merge, 20002),
             EventRow(kMergeRow + 10, nowMs_ - kDayMs, nowMs_ + 5 * kDayMs, LoopActvityId::Merge, 20003)});
    }
    // Takes its own copy of the written map before handing the map back to the model. The copy
    // must come first, since the move gives the map away; the returned document can then be edited
    // freely by a test.
    Doc Written() {
        ServiceModelMap map = model_.GetNeedSaveToServiceDictAllModelVersion();
        Doc doc(map->begin(), map->end());
        model_.RecycleData(std::move(map));
        return doc;
    }
    // A record far from a new one: every field set, every list filled.
    static void Fill() {
        NewMergeManager& m = Merge();
        // The total (17) and the shown count (15) differ on purpose: a restore that mixed up the
        // two keys would be noticed.
        m.UpdateBoxCountWithoutNotify(17);
        m.SetBoxShowCount(15);
        m.SetLevelIndex(6);
        m.SetHaveShowEnd(true);
        // The first time is larger than 32 bits can hold, and this is the cell that carries
        // HaveContainInfo, so one cell covers both the wide number and the field left out of the
        // document.
        m.GetCells() = {Cell(5, 1234567890123LL, true), Cell(6, 0)};
        m.SetHaveUnlockAreaId(3);
        m.SetShowLineIndex(9);
        m.GetSaveCellData() = {Cell(7, 8)};
        m.GetAutoJumpCellData() = {Cell(8, 9), Cell(9, 10)};
        m.SetEarthCount(4);
        m.GetUnlockIds() = {3, 1, 2};
        m.GetGetAwardIds() = {3};
        m.GetGetAwardTypes() = {2};
        m.SetCowHaveItemCount(5);
        m.SetGuideStep(7);
        m.SetGuideSeedOver(true);
        m.SetGuideGrassOver(true);
        m.SetGuideBoxOver(true);
        m.SetGuideLittleGoldOver(true);
        m.SetGuideBigGoldOver(true);
        m.SetGuideQipaoOver(true);
        m.SetTuJiangClickGuide(true);
        m.SetEndCanShowIcon(false);
        m.GetQipaoIds() = {5, 6};
        m.SetCurrStageUseMagnetWandCount(2);
        m.SetLockAreaCount(3);
        m.SetJumpOverGuide(true);
        m.SetHaveBuyProgressVip(true);
        // Each stage sets a different one of the three flags, so a flag stored under another
        // flag's key would show up in the comparison.
        m.GetNewMergeProgressGetAwardDataMap() = {
            {3, {true, false, false}}, {6, {false, true, false}}, {9, {false, false, true}}};
        m.SetProgressAwardCount(2);
        m.SetHaveShowSaveOverBuyBox(true);
        m.GetBigGuideOverList() = {1, 2};
        m.GetBigInGuideList() = {4};
    }

    NewMergeServiceModel model_;
    LoopActivityServiceModel loop_;
};

TEST_F(EventServiceModelsTest, EveryMergeKeyComesBackUnchanged) {
    Fill();
    // A copy rather than a reference, because the clear and the restore below rewrite the live
    // record.
    const NewMergeSaveData before = *Merge().record();
    const Doc doc = Written();
    // The exact number of keys is fixed here, so adding a key to the model or dropping one means
    // updating this count and, for a new key, Fill.
    EXPECT_EQ(doc.size(), 33u);
    // JSON object keys are text, so stage 6 is looked up as "6". Fill set only the second flag for
    // that stage, which is the VIP one.
    EXPECT_EQ(doc.at("NewMerge.ProgressGiftGetAwardData").at("6").at("VipGetAward"), true);
    EXPECT_FALSE(doc.at("NewMerge.Cells").at(0).contains("HaveContainInfo"));
    EXPECT_EQ(doc.at("NewMerge.Cells").at(0).at("Time"), 1234567890123LL);

    // Back onto a record reset for a new event.
    Merge().ClearLoopData();
    // A restore can raise this flag but not lower it. It is lowered by hand first, since a flag
    // still true would match the expected record even if its key were not read.
    Merge().SetHaveShowSaveOverBuyBox(false);
    model_.SaveServiceDataToLocalAllModelVersion(doc);
    NewMergeSaveData expected = before;
    (*expected.Cells)[0].HaveContainInfo = false;  // never synchronised
    const NewMergeSaveData& after = *Merge().record();
    EXPECT_EQ(after.BoxCount, expected.BoxCount);
    EXPECT_EQ(after.BoxShowCount, expected.BoxShowCount);
    EXPECT_EQ(after.Cells, expected.Cells);
    EXPECT_EQ(after.SaveCellData, expected.SaveCellData);
    EXPECT_EQ(after.AutoJumpCellData, expected.AutoJumpCellData);
    EXPECT_EQ(after.UnlockIds, expected.UnlockIds);
    EXPECT_EQ(after.GetAwardIds, expected.GetAwardIds);
    EXPECT_EQ(after.GetAwardTypes, expected.GetAwardTypes);
    EXPECT_EQ(after.QipaoIds, expected.QipaoIds);
    EXPECT_EQ(after.BigGuideOverList, expected.BigGuideOverList);
    EXPECT_EQ(after.BigInGuideList, expected.BigInGuideList);
    EXPECT_EQ(after.ProgressGiftGetAwardData, expected.ProgressGiftGetAwardData);
    // Every plain field: the document written again from the restored record is the same.
    EXPECT_EQ(Written(), doc);
}

TEST_F(EventServiceModelsTest, TheBoxCountReturnsQuietlyAndTheOfferFlagIsNeverCleared) {
    Fill();
    Doc doc = Written();
    doc["NewMerge.HaveShowSaveOverBuyBox"] = false;
    doc["NewMerge.BoxCount"] = 40;
    int itemCounts = 0;
    EventManager::Instance().RegisterEvent(
        EventName::UpdateNewMergeItemCount,
        EventManager::Handler::From([&](const EventObject&) { ++itemCounts; }));
    // Read after Fill, so that the comparison below measures the restore alone and not the
    // setters.
    const int dirty = Dirty();
    model_.SaveServiceDataToLocalAllModelVersion(doc);
    // Stepping two frames gives a notification that was queued for a later frame the chance to
    // arrive before the count is checked.
    frames_.StepFrames(2, 0.0f);
    EXPECT_EQ(Merge().BoxCount(), 40);
    EXPECT_EQ(itemCounts, 0);
    EXPECT_EQ(Dirty(), dirty);
    EXPECT_TRUE(Merge().HaveShowSaveOverBuyBox());
    // A local false takes the cloud's true.
    Merge().SetHaveShowSaveOverBuyBox(false);
    doc["NewMerge.HaveShowSaveOverBuyBox"] = true;
    model_.SaveServiceDataToLocalAllModelVersion(doc);
    EXPECT_TRUE(Merge().HaveShowSaveOverBuyBox());
}

// An empty array that is present counts as a value and replaces the five-digit-free board of two
// cells, while keys that are absent leave Fill's single saved cell and level 6 in place.
TEST_F(EventServiceModelsTest, AnEmptyCellListEmptiesTheBoardAndAbsentKeysLeaveFieldsAlone) {
    Fill();
    model_.SaveServiceDataToLocalAllModelVersion(Doc{{"NewMerge.Cells", nlohmann::json::array()}});
    EXPECT_TRUE(Merge().GetCells().empty());
    EXPECT_EQ(Merge().GetSaveCellDataCount(), 1);
    EXPECT_EQ(Merge().LevelIndex(), 6);
}

// Bad input is handled per level: an unreadable plain value or list keeps the old field, whereas a
// list or map of the right kind replaces the old one and only its bad entries are dropped or
// defaulted.
TEST_F(EventServiceModelsTest, WrongValueTypesAreSkippedAndMissingFlagsReadFalse) {
    Fill();
    const Doc doc{
        {"NewMerge.LevelIndex", "many"},
        {"NewMerge.GuideStep", 5000000000LL},
        {"NewMerge.LockAreaCount", 1e300},
        {"NewMerge.HaveShowEnd", nlohmann::json::array()},
        {"NewMerge.UnlockIds", 5},
        {"NewMerge.QipaoIds", {7, "x", 8}},
        {"NewMerge.SaveCellData", {{{"ItemId", "9"}, {"Time", "oops"}}, 3}},
        {"NewMerge.ProgressGiftGetAwardData",
         {{"4", {{"VipGetAward", true}}}, {"five", {{"NormalGetAward", true}}}, {"7", 1}}},
    };
    model_.SaveServiceDataToLocalAllModelVersion(doc);
    EXPECT_EQ(Merge().LevelIndex(), 6);
    EXPECT_EQ(Merge().GuideStep(), 7) << "a count beyond int32 is unreadable, not wrapped";
    EXPECT_EQ(Merge().LockAreaCount(), 3);
    EXPECT_TRUE(Merge().HaveShowEnd());
    EXPECT_EQ(Merge().GetUnlockIds(), (NewMergeIdList{3, 1, 2}));
    // The list itself is readable, so it replaces Fill's {5, 6}; the text entry is left out and
    // its neighbours keep their order.
    EXPECT_EQ(Merge().GetQipaoIds(), (NewMergeIdList{7, 8}));
    ASSERT_EQ(Merge().GetSaveCellDataCount(), 2);
    // Text holding a number is still read as that number, so "9" gives 9, while "oops" falls back
    // to 0 without losing the rest of the cell.
    EXPECT_EQ(Merge().GetSaveCellData(0).ItemId, 9);
    EXPECT_EQ(Merge().GetSaveCellData(0).Time, 0);
    // An entry that is not an object keeps its place as a default cell, which is why the count
    // above is 2 and not 1. Id lists differ: they drop such an entry.
    EXPECT_EQ(Merge().GetSaveCellData(1), NewMergeCellData{});
    // Only "4" survives: "five" is not a number and the value of "7" is not an object. Fill's
    // stages 3, 6 and 9 are gone because the map is replaced, not merged.
    const NewMergeProgressMap expected{{4, {false, true, false}}};
    EXPECT_EQ(Merge().GetNewMergeProgressGetAwardDataMap(), expected);
}

// The order matters because entering an event clears its merge data. With the merge keys restored
// first, the schedule's id would wipe them again.
TEST_F(EventServiceModelsTest, TheScheduleIdIsRestoredFirstAndAnUnknownIdLeavesTheScheduleAlone) {
    ServiceModelMap written = loop_.GetNeedSaveToServiceDictAllModelVersion();
    EXPECT_EQ(written->at(LoopActivityServiceModel::kId), kMergeRow);
    loop_.RecycleData(std::move(written));

    Fill();
    const Doc merge = Written();
    // A known id re-enters that event (clearing the merge data), then the merge keys land.
    loop_.SaveServiceDataToLocalAllModelVersion(Doc{{LoopActivityServiceModel::kId, kMergeRow + 10}});
    EXPECT_EQ(Schedule().GetThemeId(), 20003);
    model_.SaveServiceDataToLocalAllModelVersion(merge);
    EXPECT_EQ(Merge().LevelIndex(), 6);
    // An unknown id and a wrongly typed one change nothing.
    loop_.SaveServiceDataToLocalAllModelVersion(Doc{{LoopActivityServiceModel::kId, 999}});
    loop_.SaveServiceDataToLocalAllModelVersion(Doc{{LoopActivityServiceModel::kId, "seven"}});
    EXPECT_EQ(Schedule().GetId(), kMergeRow + 10);
    // The merge keys do not depend on the schedule's id being accepted: after two refused ids the
    // level still moves from 6 to 2.
    model_.SaveServiceDataToLocalAllModelVersion(Doc{{"NewMerge.LevelIndex", 2}});
    EXPECT_EQ(Merge().LevelIndex(), 2);
}

}  // namespace
}  // namespace tessavel::testing
