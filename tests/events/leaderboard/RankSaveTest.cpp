// The leaderboard's record on disk: what a save writes (and what it leaves out), its debounce,
// silence while the feature is locked, the debug copy, and the load's fallbacks.
#include <gtest/gtest.h>

#include "RankFixture.h"
#include "gamedata/records/RecordFileLoader.h"
#include "persistence/FileConfig.h"
#include "persistence/FileUtility.h"

namespace tessavel::testing {
namespace {

std::unique_ptr<RankSaveData> SavedRank() {
    return records::LoadRecordFile<RankSaveData>(FileConfig::GetRankSaveDataPath(true));
}

TEST_F(RankTest, ASaveKeepsTheRunAndDropsTheSessionsStops) {
    StartRun(6);
    Record().HaveShowOtherGuide2 = true;
    Record().DayPlayLevelCount[1] = 4;
    auto& robots = Record().RankData[2];
    ASSERT_GE(robots.size(), 2u);
    robots[0].StopRefreshTemp = true;
    robots[1].StopRefreshLong = true;
    Rank().SaveData();
    Rank().Update(1.0f);
    ASSERT_TRUE(Drain());
    auto saved = SavedRank();
    ASSERT_TRUE(saved);
    EXPECT_FALSE(saved->RankData.at(2)[0].StopRefreshTemp);
    EXPECT_TRUE(saved->RankData.at(2)[1].StopRefreshLong);
    // Everything else as it is live; the live robot keeps its stop for this session.
    EXPECT_TRUE(Record().RankData[2][0].StopRefreshTemp);
    saved->RankData[2][0].StopRefreshTemp = true;
    EXPECT_EQ(*saved, Record());
}

TEST_F(RankTest, TwoChangesInASecondWriteOnce) {
    Rank().SetShowComboCount(3);
    Rank().Update(0.5f);
    Rank().SetRankType(1);
    Rank().Update(0.6f);
    ASSERT_TRUE(Drain());
    EXPECT_FALSE(SavedRank()) << "the second change waits a second of its own";
    Rank().Update(0.4f);
    ASSERT_TRUE(Drain());
    auto saved = SavedRank();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->ShowComboCount, 3);
    EXPECT_EQ(saved->RankType, 1);
}

TEST_F(RankTest, NothingIsWrittenWhileTheFeatureIsLocked) {
    unlocks_.open = false;
    Rank().SetShowComboCount(3);
    Rank().Update(1.0f);
    EXPECT_FLOAT_EQ(Rank().saveLeftTime(), 0.0f) << "the armed second is used up";
    ASSERT_TRUE(Drain());
    EXPECT_FALSE(SavedRank());
    // Once open, the next change writes.
    unlocks_.open = true;
    Rank().SetShowComboCount(4);
    Rank().Update(1.0f);
    ASSERT_TRUE(Drain());
    ASSERT_TRUE(SavedRank());
    EXPECT_EQ(SavedRank()->ShowComboCount, 4);
}

TEST_F(RankTest, TheJsonCopyOnlyInDebugMode) {
    for (bool debug : {false, true}) {
        SCOPED_TRACE(debug);
        FileUtility::RemoveFile(FileConfig::GetRankSaveDataPath(false));
        AppConst::DebugMode = debug;
        Rank().SetShowComboCount(debug ? 9 : 8);
        Rank().Update(1.0f);
        ASSERT_TRUE(Drain());
        EXPECT_TRUE(FileUtility::FileExisted(FileConfig::GetRankSaveDataPath(true)));
        EXPECT_EQ(FileUtility::FileExisted(FileConfig::GetRankSaveDataPath(false)), debug);
    }
    EXPECT_NE(
        FileUtility::ReadStringFromFile(FileConfig::GetRankSaveDataPath(false)).find("\"ShowComboCount\""),
        std::string::npos);
}

TEST_F(RankTest, TheLoadFallsBackToTheBackupThenToANewRecord) {
    Rank().SetShowComboCount(5);
    Rank().Update(1.0f);
    ASSERT_TRUE(Drain());
    Rank().SetShowComboCount(6);
    Rank().Update(1.0f);
    ASSERT_TRUE(Drain());
    // The main file damaged: the backup (the first save) is read.
    ASSERT_TRUE(FileUtility::WriteStringToFile("not a record", FileConfig::GetRankSaveDataPath(true)));
    Rank().ResetForTests();
    bool loaded = false;
    Rank().LoadRankData([&] { loaded = true; });
    ASSERT_TRUE(PumpUntil([&] { return loaded; }));
    EXPECT_EQ(Record().ShowComboCount, 5);
    EXPECT_FLOAT_EQ(Rank().saveLeftTime(), 0.0f);
    EXPECT_TRUE(Rank().GetRankShowDataList().empty());
    EXPECT_FALSE(Rank().CanDoRobotLogic());

    // No file at all: a new record, tier -1, places 0, its save armed.
    FileUtility::RemoveFile(FileConfig::GetRankSaveDataPath(true));
    Rank().ResetForTests();
    loaded = false;
    Rank().LoadRankData([&] { loaded = true; });
    ASSERT_TRUE(PumpUntil([&] { return loaded; }));
    EXPECT_EQ(Record().RankType, -1);
    EXPECT_EQ(Record().NowRankIndex, 0);
    EXPECT_EQ(Record().PreRankIndex, 0);
    EXPECT_TRUE(Record().RankData.empty());
    EXPECT_TRUE(Record().DayPlayLevelCount.empty());
    EXPECT_FLOAT_EQ(Rank().saveLeftTime(), 1.0f);
}

}  // namespace
}  // namespace tessavel::testing
