#pragma once
// A task board on a pinned clock, a seeded generator, a small table of its own, a save folder of its
// own with the real worker, and the analytics kept in memory.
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
#include "daily/tasks/DailyTaskManager.h"
#include "engine/core/Application.h"
#include "framework/DateTime.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventManager.h"
#include "framework/NetClock.h"
#include "framework/RandomU.h"
#include "framework/TimeUtility.h"
#include "framework/ui/PopQueueManager.h"
#include "gamedata/seams/AppServices.h"
#include "persistence/FileConfig.h"
#include "persistence/TaskManager.h"
#include "support/TempDir.h"
#include "gamedata/records/RecordTestSupport.h"

namespace tessavel::testing {

// What the normal week's checks read, set by each test.
struct PinnedProgress final : ITaskProgress {
    int pathIndex = 0;
    std::vector<int> pieceAwards = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    int lastChapter = 0;
    int chapterDecorations = 8;
    int decorated = 0;
    int CurrentPathIndex() const override { return pathIndex; }
    int PathPieceAward(int index) const override {
        return index >= 0 && index < int(pieceAwards.size()) ? pieceAwards[size_t(index)] : -1;
    }
    int LastFinishedChapter() const override { return lastChapter; }
    int CurrentChapterDecorations() const override { return chapterDecorations; }
    int CurrentChapterDecorated() const override { return decorated; }
};

// Ids: key 0 1000 + day x 10 + kind, key 1 2000 + day x 10 + kind. The first week's targets: the
// login of day d is d, every other kind d + 1; later weeks: logins d, others 10 x d. The layout puts
// login, levels, pieces, coins gained and coins spent on every day. Key 1 also holds small targets
// (2 of each kind whose target depends on what is left: pieces, chapters, decorations).
inline TaskConfigMap FixtureTable() {
    TaskConfigMap table;
    for (int day = 1; day <= 7; ++day)
        for (int kind = 0; kind < 9; ++kind) {
            table[0].push_back({1000 + day * 10 + kind, kind, day, kind == 0 ? day : day + 1});
            table[1].push_back({2000 + day * 10 + kind, kind, day, kind == 0 ? day : 10 * day});
        }
    int id = 2901;
    for (int kind : {2, 5, 6}) table[1].push_back({id++, kind, 1, 2});
    for (int day = 1; day <= 7; ++day)
        for (int kind : {0, 1, 2, 7, 8}) table[2].push_back({3000 + day * 10 + kind, kind, day, 0});
    return table;
}

class TaskBoardTest : public RecordFolderTest {
protected:
    void SetUp() override {
        RecordFolderTest::SetUp();
        EventManager::Instance().Destroy();
        PopQueueManager::Instance().ResetForTests();
        AppServices::Instance().SetAnalytics(&analytics_);
        NetClock::Instance().SetSource([this] { return now_; });
        RandomU::Seed(20260408);
        DailyTaskManager& tasks = Tasks();
        tasks.ResetForTests();
        tasks.SetProgressForTests(&progress_);
        tasks.SetTableForTests(FixtureTable());
        tasks.SetRecordForTests(std::make_unique<TaskSaveData>(TaskSaveData::Fresh()));
    }
    void TearDown() override {
        Tasks().ResetForTests();
        NetClock::Instance().SetSource({});
        AppServices::Instance().SetAnalytics(nullptr);
        EventManager::Instance().Destroy();
        PopQueueManager::Instance().ResetForTests();
        RecordFolderTest::TearDown();
    }

    static DailyTaskManager& Tasks() { return DailyTaskManager::Instance(); }
    static std::int64_t Ms(const DateTime& t) { return TimeUtility::GetTargetDataTimestamp(t); }
    std::vector<TaskShowData>& Day(int day) { return *Tasks().GetTaskListWithDay(day); }
    TaskShowData& Find(int day, int kind) {
        for (TaskShowData& task : Day(day))
            if (task.TaskType == kind) return task;
        ADD_FAILURE() << "no task of kind " << kind << " on day " << day;
        static TaskShowData none;
        return none;
    }
    // The unlocked board's first week, made on the pinned day.
    void Unlock() { Tasks().CheckUnlock(); }
    std::vector<std::string> Sent(const std::string& name) const {
        std::vector<std::string> out;
        for (const auto& e : analytics_.sent())
            if (e.name == name) out.push_back(e.parameters.count("task") ? e.parameters.at("task") : e.parameters.at("task_num"));
        return out;
    }

    KeptAnalytics analytics_;
    PinnedProgress progress_;
    DateTime now_{2026, 4, 8, 10, 0, 0};  // a Wednesday
};

}  // namespace tessavel::testing
