// The merge event's record: a new record's defaults, a file from before the newer collections, the
// one-second debounce that stands still while another event runs, the flushes that write a
// pending save whatever runs, the reset for a new event and the box counts' notices.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "NewMergeFixture.h"
#include "events/loop_merge/NewMergeAnswers.h"
#include "events/loop_merge/ScheduleAnswers.h"
#include "persistence/FileUtility.h"
#include "persistence/SaveRegistry.h"

namespace tessavel::testing {
namespace {

// A record as an older version wrote it: the same class, without the jump list, the pass map,
// the guide lists and the download list.
struct OlderMergeSaveData {
    std::int32_t BoxCount = 0;
    std::int32_t GuideStep = 0;
    std::optional<NewMergeCellList> Cells;
    // Left unset, the optional writes a file from before the list existed; set, one that already
    // has it. One struct therefore serves both cases of the older-file test.
    std::optional<NewMergeIdList> ThemeDownloadResList;
    static constexpr auto NrbfLayout() {
        using T = OlderMergeSaveData;
        // The class name written is that of the current record, not of this struct, which is what
        // lets LoadRecord read the file as its own. The strings go into the file, so they must
        // stay as the record spells them even if the C++ names change.
        return nrbf::Class<T>("NewMergeSaveData", nrbf::Member("BoxCount", &T::BoxCount),
                              nrbf::Member("GuideStep", &T::GuideStep), nrbf::Member("Cells", &T::Cells),
                              nrbf::Member("ThemeDownloadResList", &T::ThemeDownloadResList));
    }
};

// Adds two listeners to the merge fixture, so a test can tell which notices a change to the record
// raised, and whether they came at once or in a later frame.
class NewMergeRecordTest : public NewMergeTest {
protected:
    void SetUp() override {
        NewMergeTest::SetUp();
        EventManager& events = EventManager::Instance();
        // This event carries nothing a test needs, so only its arrivals are counted. The red point
        // event below carries a FunctionType, and its values are kept in order, so a comparison
        // with a one-element vector checks both the value and that it came once.
        events.RegisterEvent(EventName::UpdateNewMergeItemCount,
                             EventManager::Handler::From([this](const EventObject&) { ++itemCountEvents_; }));
        events.RegisterEvent<FunctionType>(EventName::UpdateFunctionBtnRedPoint,
                                           EventManager::ValueHandler<FunctionType>::From(
                                               [this](const FunctionType& f) { redPoints_.push_back(f); }));
    }
    int itemCountEvents_ = 0;
    std::vector<FunctionType> redPoints_;
};

// The dig event is made current before the record loads, so the save that a new record arms cannot
// count down yet. That separates "a save is pending" from "a save is written".
TEST_F(NewMergeRecordTest, ANewRecordStartsWithItsDefaultsAndIsWrittenOnceAMergeEventRuns) {
    RunDig();
    ASSERT_TRUE(LoadRecord());
    const NewMergeSaveData& r = *Merge().record();
    EXPECT_EQ(r.BoxCount, 3);
    EXPECT_EQ(r.BoxShowCount, 3);
    EXPECT_EQ(r.HaveUnlockAreaId, 1);
    EXPECT_EQ(r.EarthCount, 1);
    EXPECT_EQ(r.ShowLineIndex, 7);
    EXPECT_TRUE(r.EndCanShowIcon);
    EXPECT_EQ(r.LevelIndex, 0);
    EXPECT_FALSE(r.BaseResDownloadOver);
    // The collections must be present and empty, not unset: has_value is asserted first because
    // the line after it dereferences the optional.
    for (const auto* list : {&r.Cells, &r.SaveCellData, &r.AutoJumpCellData}) {
        ASSERT_TRUE(list->has_value());
        EXPECT_TRUE((*list)->empty());
    }
    for (const auto* list : {&r.UnlockIds, &r.GetAwardIds, &r.GetAwardTypes, &r.UnlockAllIds, &r.QipaoIds,
                             &r.ThemeDownloadResList, &r.BigGuideOverList, &r.BigInGuideList}) {
        ASSERT_TRUE(list->has_value());
        EXPECT_TRUE((*list)->empty());
    }
    ASSERT_TRUE(r.ProgressGiftGetAwardData.has_value());
    EXPECT_TRUE(Merge().HasPendingSave());
    // Nothing is written while the dig event runs; once the merge event is current, a second later.
    frames_.StepFrames(4, 0.5f);
    // Four steps of 0.5 make two seconds, twice the debounce, so the missing file is due to the
    // dig event and not to a wait that was too short.
    ASSERT_TRUE(Drain());
    EXPECT_FALSE(Saved());
    RunMerge(20001);
    // The two seconds under the dig event must not count. After 0.9 of a second of the merge event
    // there is still no file, and the further 0.1 completes the second and writes it.
    Merge().Update(0.9f);
    ASSERT_TRUE(Drain());
    EXPECT_FALSE(Saved());
    Merge().Update(0.1f);
    ASSERT_TRUE(Drain());
    auto saved = Saved();
    ASSERT_TRUE(saved);
    // The whole record is compared, so a field that does not survive being written and read back
    // fails here even if no line above names it.
    EXPECT_EQ(*saved, r);
}

TEST_F(NewMergeRecordTest, AnOlderFileLoadsWithTheNewerCollectionsEmpty) {
    struct Case {
        const char* name;
        bool hasDownloadList;
        bool armsSave;
    };
    // Only the missing download list arms a save. The pass map and the guide lists are absent from
    // both files, yet the second case loads with nothing pending, so filling those in does not by
    // itself cause a write.
    for (const Case& c : {Case{"without the download list", false, true}, Case{"with it", true, false}}) {
        SCOPED_TRACE(c.name);
        // Drops the record of the case before, so that LoadRecord takes its values from the file
        // written below.
        Merge().ResetForTests();
        OlderMergeSaveData old;
        old.BoxCount = 9;
        old.GuideStep = 4;
        // The third value is the item's id, 5, which is read back through GetCells after the load.
        old.Cells = NewMergeCellList{NewMergeCellData{2, 1, 5, true, 0, 0, 0, false}};
        if (c.hasDownloadList) old.ThemeDownloadResList = NewMergeIdList{20001};
        ASSERT_TRUE(FileUtility::SerializeBinaryToFile(old, FileConfig::GetNewMergeSaveDataPath(true)));
        ASSERT_TRUE(LoadRecord());
        const NewMergeSaveData& r = *Merge().record();
        EXPECT_EQ(r.BoxCount, 9) << "a read record keeps its values";
        EXPECT_EQ(r.GuideStep, 4);
        ASSERT_EQ(Merge().GetCellCount(), 1);
        EXPECT_EQ(Merge().GetCells()[0].ItemId, 5);
        EXPECT_EQ(Merge().GetAutoJumpCellDataCount(), 0);
        // These must hold a value before the lines below look inside them; a collection absent
        // from the file has to come out empty, not unset.
        ASSERT_TRUE(r.ProgressGiftGetAwardData && r.BigGuideOverList && r.BigInGuideList && r.ThemeDownloadResList);
        EXPECT_TRUE(r.ProgressGiftGetAwardData->empty());
        EXPECT_TRUE(r.BigGuideOverList->empty());
        EXPECT_EQ(r.ThemeDownloadResList->size(), c.hasDownloadList ? 1u : 0u);
        EXPECT_EQ(Merge().HasPendingSave(), c.armsSave);
    }
}

// The debounce counts from the last change, not the first. Ten changes with half a second after
// each take five seconds in all, and no file may appear in that time because each change starts
// the second again.
TEST_F(NewMergeRecordTest, TenChangesHalfASecondApartWriteOnceASecondAfterTheLast) {
    FreshRecord();
    // Clears the file first, so that whatever Saved finds later was written by the changes in this
    // test.
    ASSERT_TRUE(FileUtility::RemoveFile(FileConfig::GetNewMergeSaveDataPath(true)));
    for (int i = 1; i <= 10; ++i) {
        Merge().SetLevelIndex(i);
        Merge().Update(0.5f);
        ASSERT_TRUE(Drain());
        ASSERT_FALSE(Saved()) << "written during the burst, after change " << i;
    }
    // Change 10 has already had half a second inside the loop; this half completes its second. The
    // file then holds level 10, the last value, and nothing is left pending.
    Merge().Update(0.5f);
    ASSERT_TRUE(Drain());
    auto saved = Saved();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->LevelIndex, 10);
    EXPECT_FALSE(Merge().HasPendingSave());
}

// Both ways of flushing must write a pending save without waiting for the countdown, which cannot
// move while the dig event is current.
TEST_F(NewMergeRecordTest, APendingSaveIsWrittenWhateverEventRunsWhenFlushed) {
    struct Case {
        const char* name;
        std::function<void()> flush;
    };
    const Case cases[] = {
        {"the pause and quit flush", [] { SaveRegistry::Instance().FlushPendingSaves(); }},
        {"the event's end", [] { LoopActivityManager::Instance().SetCurrentLoopActivityEnd(); }},
    };
    // Declared outside the loop because only its address is registered: it has to live through the
    // flushes of both cases.
    MergeEventOwner owner;
    LoopEventServices::Instance().SetMerge(&owner);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Merge().ResetForTests();
        // Not asserted, since the first case may find no file. The removal after FreshRecord is
        // asserted, and from there on a file can only come from the flush under test.
        FileUtility::RemoveFile(FileConfig::GetNewMergeSaveDataPath(true));
        FreshRecord();
        ASSERT_TRUE(FileUtility::RemoveFile(FileConfig::GetNewMergeSaveDataPath(true)));
        // The change is made before the dig event becomes current, so the save is already pending
        // when the countdown stops. The two seconds that follow would be enough to write it if
        // they counted.
        Merge().SetGuideStep(3);
        RunDig();
        Merge().Update(2.0f);
        ASSERT_TRUE(Drain());
        ASSERT_FALSE(Saved()) << "the countdown stands still while the dig event runs";
        c.flush();
        ASSERT_TRUE(Drain());
        auto saved = Saved();
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->GuideStep, 3);
        EXPECT_FALSE(Merge().HasPendingSave());
    }
}

// Gives each field a value that a reset would change, resets, and compares the whole record with a
// copy in which only the fields to be reset were altered. A field wrongly cleared fails as surely
// as one wrongly kept.
TEST_F(NewMergeRecordTest, ANewEventResetsItsProgressAndKeepsTheGuidesAndDownloads) {
    FreshRecord();
    Merge().SetRecordForTests(std::make_unique<NewMergeSaveData>());
    // The record is handed out as const; the object itself was created non-const just above, so
    // the cast is allowed. Writing the fields directly goes round the setters, so filling them in
    // raises none of the notices counted at the end.
    NewMergeSaveData& r = const_cast<NewMergeSaveData&>(*Merge().record());
    // Every field away from what a reset gives it.
    r.HaveShowNoticePop = true;
    // The time fields get different values, 11 to 15, so that one taken for another would show.
    // The first four go back to 0, while 15, the start of the rewarded video's day, is kept.
    r.LastShowOpenTime = 11;
    r.BoxCount = 40;
    r.BoxShowCount = 30;
    r.LevelIndex = 9;
    r.AutoShowNewMergeGiftTime = 12;
    r.LastShowProgressGiftTime = 13;
    r.HaveShowEnd = true;
    r.Cells = NewMergeCellList(5);
    r.HaveUnlockAreaId = 4;
    r.ShowLineIndex = 10;
    r.SaveCellData = NewMergeCellList(2);
    r.AutoJumpCellData = NewMergeCellList(2);
    r.EarthCount = 6;
    r.UnlockIds = r.GetAwardIds = r.GetAwardTypes = r.UnlockAllIds = r.QipaoIds = NewMergeIdList{1, 2};
    r.CowHaveItemCount = 3;
    r.EndCanShowIcon = false;
    r.CurrStageUseMagnetWandCount = 2;
    r.LockAreaCount = 2;
    r.GuideCowLeftCount = 2;
    r.LastAutoShowBuyBoxTime = 14;
    r.HaveBuyProgressVip = true;
    r.ProgressGiftGetAwardData = NewMergeProgressMap{{3, {true, false, true}}};
    r.ProgressAwardCount = 5;
    r.HaveShowSaveOverBuyBox = true;
    r.BigGuideOverList = r.BigInGuideList = NewMergeIdList{7};
    // Kept across events.
    r.GuideStep = 4;
    r.GuideSeedOver = r.InGuideSeed = r.GuideGrassOver = r.InGuideGrass = r.InGuideCow = true;
    r.GuideBoxOver = r.InGuideBox = r.GuideLittleGoldOver = r.GuideBigGoldOver = r.InGuideBigGold = true;
    r.GuideQipaoOver = r.InGuideQipao = r.TuJiangClickGuide = r.EggMergeGuide = true;
    r.JumpOverGuide = true;
    r.LastWatchRvGetBoxDayStartTime = 15;
    r.WatchRvGetBoxCount = 2;
    r.CanWatchAdGetBox = true;
    r.BaseResDownloadOver = true;
    r.ThemeDownloadResList = NewMergeIdList{20000, 20002};
    // A copy, not a reference: r is the live record and changes under the reset, while this holds
    // what the kept fields must still equal.
    const NewMergeSaveData before = r;
    FragmentData& flags = *GameDataManager::Instance().FragmentData;
    flags.HaveEnterNewMerge = true;
    flags.HaveShowNewMergeIconGuide = true;
    WriteTables(20000);
    bool loaded = false;
    // The tables have to be held before the reset, or the later check that they are gone would
    // pass without proving anything. A load that answers false leaves loaded false, and the wait
    // below then fails.
    Merge().LoadNewMergeConfig(20000, [&](bool ok) { loaded = ok; });
    ASSERT_TRUE(StepUntil([&] { return loaded; }));

    // Counted only now, after the load, so the difference at the end belongs to the reset alone.
    const int dirty = Dirty();
    Merge().ClearLoopData();

    // Starts from the filled record, so whatever is not named below is expected to be unchanged. A
    // new field of the record needs a value above, and a line here if a reset should clear it.
    NewMergeSaveData expected = before;
    expected.HaveShowNoticePop = false;
    expected.LastShowOpenTime = 0;
    expected.BoxCount = expected.BoxShowCount = 3;
    expected.LevelIndex = 0;
    expected.AutoShowNewMergeGiftTime = expected.LastShowProgressGiftTime = 0;
    expected.HaveShowEnd = false;
    expected.Cells = expected.SaveCellData = expected.AutoJumpCellData = NewMergeCellList{};
    expected.HaveUnlockAreaId = 1;
    expected.ShowLineIndex = 7;
    expected.EarthCount = 1;
    expected.UnlockIds = expected.GetAwardIds = expected.GetAwardTypes = expected.UnlockAllIds =
        expected.QipaoIds = NewMergeIdList{};
    expected.CowHaveItemCount = 0;
    expected.EndCanShowIcon = true;
    expected.CurrStageUseMagnetWandCount = expected.LockAreaCount = expected.GuideCowLeftCount = 0;
    expected.LastAutoShowBuyBoxTime = 0;
    expected.HaveBuyProgressVip = false;
    expected.ProgressGiftGetAwardData = NewMergeProgressMap{};
    expected.ProgressAwardCount = 0;
    expected.HaveShowSaveOverBuyBox = false;
    expected.BigGuideOverList = expected.BigInGuideList = NewMergeIdList{};
    EXPECT_EQ(r, expected);
    EXPECT_FALSE(Merge().AllTablesLoaded()) << "the next theme's tables load afresh";
    EXPECT_FALSE(flags.HaveEnterNewMerge);
    EXPECT_FALSE(flags.HaveShowNewMergeIconGuide);
    EXPECT_TRUE(Merge().HasPendingSave());
    EXPECT_EQ(redPoints_, std::vector<FunctionType>{FunctionType::NewMerge});
    // The red point has already fired within the call, but the item count event comes through a
    // later frame, so frames are stepped until it arrives.
    ASSERT_TRUE(StepUntil([&] { return itemCountEvents_ > 0; }));
    EXPECT_EQ(Dirty(), dirty + 1);
}

TEST_F(NewMergeRecordTest, TheBoxCountsTellTheirViewsAndTheSilentWriteTellsNobody) {
    FreshRecord();
    const int dirty = Dirty();
    Merge().UpdateBoxCountWithoutNotify(8);
    EXPECT_EQ(Merge().BoxCount(), 8);
    EXPECT_TRUE(Merge().HasPendingSave());
    // Frames pass, so a posted notice would arrive, but no time does, so the pending save is not
    // brought nearer its write.
    frames_.StepFrames(3, 0.0f);
    EXPECT_EQ(itemCountEvents_, 0);
    EXPECT_EQ(Dirty(), dirty);
    EXPECT_TRUE(redPoints_.empty());

    Merge().SetBoxCount(9);
    EXPECT_EQ(itemCountEvents_, 0) << "posted for the next frame";
    // The count's setter marks the data dirty once and posts its event, which arrives when a frame
    // is stepped, even one of zero length.
    ASSERT_TRUE(StepUntil([&] { return itemCountEvents_ == 1; }, 0.0f));
    EXPECT_EQ(Dirty(), dirty + 1);
    Merge().SetBoxShowCount(9);
    // A single entry also shows that SetBoxCount, called before, raised no red point of its own.
    EXPECT_EQ(redPoints_, std::vector<FunctionType>{FunctionType::NewMerge}) << "fired at once";
    EXPECT_EQ(Merge().BoxShowCount(), 9);
}

TEST_F(NewMergeRecordTest, TheAnswersToLowerCodeComeFromTheRecordAndTheSchedule) {
    FreshRecord();
    const int dirty = Dirty();
    ScheduleLoopMergeLevels levels;
    levels.AddBoxCount(4);
    EXPECT_EQ(Merge().BoxCount(), 7) << "added to the three a new record holds";
    EXPECT_EQ(Dirty(), dirty + 1) << "through the count's property";
    Merge().SetAutoShowNewMergeGiftTime(1234);
    EXPECT_EQ(levels.AutoShowNewMergeGiftTime(), 1234);
    // Ready needs both parts: the base resources flag and the theme in the download list. With
    // both set for 20000 the answer turns true, while 20001, which is not in the list, stays
    // false.
    EXPECT_FALSE(levels.NewMergeIsReady(20000));
    Merge().SetBaseResDownloadOver(true);
    Merge().AddThemeDownloadRes(20000);
    EXPECT_TRUE(levels.NewMergeIsReady(20000));
    EXPECT_FALSE(levels.NewMergeIsReady(20001));

    MergeRewardBoxes boxes;
    boxes.SetBoxCountSilently(2);
    EXPECT_EQ(Merge().BoxCount(), 2);
    EXPECT_EQ(Dirty(), dirty + 1) << "the silent write marks nothing";
    struct Case {
        const char* name;
        std::function<void()> run;
        int theme;
    };
    const Case cases[] = {
        {"a merge event", [this] { RunMerge(20004); }, 20004},
        {"the dig event", [this] { RunDig(); }, 0},
    };
    // The theme follows the event that is current at the time of the call: 20004 under a merge
    // event and 0 under the dig event, using the same boxes object.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.run();
        EXPECT_EQ(boxes.ThemeId(), c.theme);
    }

    MergeTutorialFlags tutorial;
    tutorial.SetGuideStep(IMergeTutorialFlags::kTutorialDone);
    tutorial.SetJumpOverGuide(true);
    EXPECT_EQ(Merge().GuideStep(), IMergeTutorialFlags::kTutorialDone);
    EXPECT_TRUE(Merge().JumpOverGuide());
    EXPECT_TRUE(Merge().HasPendingSave());
}

}  // namespace
}  // namespace tessavel::testing
