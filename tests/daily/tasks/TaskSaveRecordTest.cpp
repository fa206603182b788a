// The board's record on disk: written a second after the last change and read back whole, a damaged
// file giving a fresh board without losing the file, and a stop inside the second leaving the last
// written state.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TaskBoardFixture.h"

namespace tessavel::testing {
namespace {

class TaskSaveRecordTest : public TaskBoardTest {
protected:
    // The record as the next start reads it.
    TaskSaveData LoadAgain() {
        Tasks().SetRecordForTests(nullptr);
        bool loaded = false;
        Tasks().LoadTaskSaveData([&loaded] { loaded = true; });
        EXPECT_TRUE(Drain());
        EXPECT_TRUE(loaded);
        return Tasks().record() ? *Tasks().record() : TaskSaveData{};
    }
    static std::string Path() { return FileConfig::GetTaskSaveDataPath(true); }
};

TEST_F(TaskSaveRecordTest, AWeekWithProgressReadsBackWhole) {
    Unlock();
    Tasks().SetGuideIsOver(true);
    Tasks().CheckCompleteLevelCountTask();
    Tasks().CheckGetCoinCountTask(30);
    Tasks().SetLashShowTime(DailyTaskManager::TodayStartMs());
    Find(1, 1).HaveReceiveAward = true;
    const TaskSaveData live = *Tasks().record();
    Tasks().SaveTaskData(true);
    ASSERT_TRUE(Drain());
    EXPECT_EQ(LoadAgain(), live);
}

TEST_F(TaskSaveRecordTest, AFirstStartHasSevenEmptyDaysAndIsLocked) {
    const TaskSaveData fresh = LoadAgain();
    EXPECT_FALSE(fresh.ShowUnlock);
    EXPECT_EQ(fresh.StartTime, 0);
    ASSERT_TRUE(fresh.TaskMap);
    EXPECT_EQ(fresh.TaskMap->size(), 7u);
    for (int day = 0; day < 7; ++day) EXPECT_TRUE(fresh.TaskMap->at(day).empty());
    EXPECT_TRUE(fresh.DayTaskUnlockList && fresh.DayTaskUnlockList->empty());
}

TEST_F(TaskSaveRecordTest, ADamagedFileGivesAFreshBoardThatTheNextSaveWritesSound) {
    for (const std::string& bytes : {std::string(), std::string("not a record at all")}) {
        std::filesystem::remove_all(folder_.path());
        std::filesystem::create_directories(std::filesystem::path(Path()).parent_path());
        std::ofstream(Path(), std::ios::binary) << bytes;
        const TaskSaveData fresh = LoadAgain();
        EXPECT_FALSE(fresh.ShowUnlock);
        EXPECT_EQ(fresh.TaskMap->size(), 7u);
        // The next save writes a sound file over it.
        Unlock();
        Tasks().SaveTaskData(true);
        ASSERT_TRUE(Drain());
        EXPECT_TRUE(LoadAgain().ShowUnlock) << "after a file of " << bytes.size() << " bytes";
    }
}

TEST_F(TaskSaveRecordTest, AStopInsideTheSecondLeavesTheLastWrittenWeek) {
    Unlock();
    Tasks().SaveTaskData(true);
    ASSERT_TRUE(Drain());
    Tasks().CheckCompleteLevelCountTask();
    // Half a second of frames: the count is not written yet.
    for (int frame = 0; frame < 30; ++frame) Tasks().Update(1.0f / 60);
    ASSERT_TRUE(Drain());
    const int countAfter = Find(3, 1).Count;
    TaskSaveData written = LoadAgain();
    EXPECT_EQ(written.TaskMap->at(2)[1].Count, 0);
    EXPECT_TRUE(written.ShowUnlock);
    // The same change followed by a whole second is written once the second is over.
    Tasks().SetRecordForTests(std::make_unique<TaskSaveData>(written));
    Tasks().CheckCompleteLevelCountTask();
    for (int frame = 0; frame < 60; ++frame) Tasks().Update(1.0f / 60);
    ASSERT_TRUE(Drain());
    EXPECT_EQ(LoadAgain().TaskMap->at(2)[1].Count, countAfter);
}

TEST_F(TaskSaveRecordTest, DebugModeAlsoWritesTheJsonCopy) {
    AppConst::DebugMode = true;
    Unlock();
    Tasks().SaveTaskData(true);
    ASSERT_TRUE(Drain());
    EXPECT_TRUE(std::filesystem::exists(Path()));
    EXPECT_TRUE(std::filesystem::exists(FileConfig::GetTaskSaveDataPath(false)));
}

}  // namespace
}  // namespace tessavel::testing
