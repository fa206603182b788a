#pragma once
// The weekly task board: five small goals for every day of the calendar week (Monday 00:00 to the
// next Monday 00:00, local time of the network clock). It owns the task table, the saved record and
// every rule: the start-up load, the creation of each week (a fixed layout for the first week, a
// drawn one with feasibility checks for later ones), the nine progress feeds the rest of the game
// calls, claiming, the queries of the home button, the banner and the board, the decision whether
// the board opens by itself, analytics and the debounced save. Main thread only.
//
// It answers the seams that count into it: the level's counters (PlayCountServices.dailyTasks, also
// the records' coin tasks), the decoration scene's (HelpGameSceneServices.tasks) and the home's
// daily check (HomePopServices.dailyTasks). Until the record is loaded, feeds and queries do nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/nrbf/Nrbf.h"
#include "board/core/PlayCountServices.h"
#include "daily/tasks/TaskRecords.h"
#include "framework/Singleton.h"
#include "gamedata/records/SavedRecord.h"
#include "home/HomePopServices.h"
#include "home/scene/HelpGameSceneServices.h"

namespace tessavel {

// A row of "Config/DailyTask/DailyTaskList".
struct TaskData {
    std::int32_t ID = 0;
    std::int32_t Type = 0;
    std::int32_t Day = 0;  // 1 Monday to 7 Sunday
    std::int32_t Value = 0;

    std::string ToString() const;
    static constexpr auto NrbfLayout() {
        return nrbf::Class<TaskData>("TaskData", nrbf::Member("ID", &TaskData::ID),
                                     nrbf::Member("Type", &TaskData::Type), nrbf::Member("Day", &TaskData::Day),
                                     nrbf::Member("Value", &TaskData::Value));
    }
};
using TaskConfigMap = std::unordered_map<int, std::vector<TaskData>>;

// What the creation of a normal week reads of the player's progress.
class ITaskProgress {
public:
    virtual ~ITaskProgress() = default;
    // The main path's next level (-1 once the path is finished) and the pieces a path level pays
    // (-1 past the path's list).
    virtual int CurrentPathIndex() const = 0;
    virtual int PathPieceAward(int index) const = 0;
    // The last story chapter finished, and the current chapter's decorations and those bought.
    virtual int LastFinishedChapter() const = 0;
    virtual int CurrentChapterDecorations() const = 0;
    virtual int CurrentChapterDecorated() const = 0;
};

// The game's own progress: the main path and the decoration story.
class GameTaskProgress final : public ITaskProgress {
public:
    int CurrentPathIndex() const override;
    int PathPieceAward(int index) const override;
    int LastFinishedChapter() const override;
    int CurrentChapterDecorations() const override;
    int CurrentChapterDecorated() const override;
};

class DailyTaskManager final : public Singleton<DailyTaskManager>,
                               public IDailyTaskCounts,
                               public ISceneScreenTasks,
                               public IDailyTaskBoard {
public:
    static constexpr const char* kTableKey = "Config/DailyTask/DailyTaskList";
    static constexpr std::int64_t kDayMs = 86'400'000;
    static constexpr std::int64_t kWeekMs = 7 * kDayMs;
    static constexpr int kStoryChapters = 59;
    static constexpr int kStoryDecorations = 464;
    static constexpr int kChapterDecorations = 8;

    ~DailyTaskManager() override;

    // ---- Life cycle and weeks --------------------------------------------------------------------
    // Start-up: the table, then the record, then the start-up auto-show check; `callback` once.
    void LoadTaskList(std::function<void()> callback);
    void LoadTaskSaveData(std::function<void()> callback);
    // The frame step: the save timer.
    void Update();
    void Update(float dt);
    void SaveTaskData(bool now);
    void SaveTaskDataInSubThread();
    void CheckUnlock();
    void CreateTask(bool newPlayer);
    void ClearData();
    AutoShowTaskState CheckAutoShowTask(bool canCreateTask) override;
    void NewRoundCreateTask() override;

    // ---- Feeds -----------------------------------------------------------------------------------
    void CheckLoginCountTask();
    void CheckCompleteLevelCountTask() override;
    void CheckGetPieceCountTask(int pieceCount) override;
    void CheckCompleteDailyLevelCountTask(int count);
    void CheckTotalComboCountTask(int comboCount) override;
    void CheckCompleteHelpChapterCountTask() override;
    void CheckDecorationCountTask() override;
    void CheckGetCoinCountTask(int coinCount) override;
    void CheckUseCoinCountTask(int coinCount) override;

    // ---- Queries and changes ---------------------------------------------------------------------
    int GetTodayDayIndex() const;
    bool CheckDayUnlock(int day) const;
    // The live list of the day (1..7); null before the record is loaded or outside 1..7.
    std::vector<TaskShowData>* GetTaskListWithDay(int day);
    int GetCanGetAwardTaskCount() override;
    int GetWaitGetAwardTaskCount(int day);
    int GetWaitGetAwardTask(int day);
    int GetRecentCanGetAwardDayIndex();
    bool CheckTaskAllGetAwardWithDay(int day);
    bool CheckAllTaskOver();
    int GetCompleteTaskCount();
    void ReceiveTaskAward(int day, int id);
    bool CheckCanShowStar(int day) const;
    void SetCanShowStar(int day);
    // The completed tasks the banner should announce (day order, thinned by kind); pointers into
    // the live record, valid until the record next changes.
    std::vector<TaskShowData*> GetCanGetAwardList();

    std::int64_t LashShowTime() const { return _taskSaveData ? _taskSaveData->LashShowTime : 0; }
    void SetLashShowTime(std::int64_t dayStartMs) override;
    std::int64_t EndTime() const { return _taskSaveData ? _taskSaveData->EndTime : 0; }
    bool AllOver() const { return _taskSaveData && _taskSaveData->AllOver; }
    void SetAllOver(bool over);
    bool GuideIsOver() const { return _taskSaveData && _taskSaveData->GuideIsOver; }
    void SetGuideIsOver(bool over);
    bool ShowUnlock() const { return _taskSaveData && _taskSaveData->ShowUnlock; }
    // The record as it is now, as one part of a payment (its countdown dropped: the payment
    // writes it); and a countdown dropped so a claim waits for the payment that will carry it.
    JournalPart RecordForPayment() { return saveRecord_.Snapshot(); }
    void HoldSave() { saveRecord_.Cancel(); }
    bool WaitCreateTask() const { return _waitCreateTask; }
    void SetWaitCreateTask(bool wait) override { _waitCreateTask = wait; }

    // ---- Creation helpers ------------------------------------------------------------------------
    std::vector<int> GetNewPlayerConfigTaskTypes(int day) const;
    const TaskData* GetTaskDataWithDay(bool newPlayer, int taskType, int day) const;
    const TaskData* GetTaskDataWithValue(bool newPlayer, int taskType, int value) const;
    static void InitTaskData(TaskShowData& taskShowData, const TaskData& taskData);
    bool CheckHaveTask(int taskType, int value) const;

    // Now and today's start, local milliseconds of the network clock.
    static std::int64_t NowMs();
    static std::int64_t TodayStartMs();

    bool loaded() const { return _taskSaveData != nullptr; }
    const TaskSaveData* record() const { return _taskSaveData.get(); }
    const TaskConfigMap& taskConfigMap() const { return taskConfigMap_; }
    float saveLeftTime() const { return saveRecord_.leftTime(); }

    // Test support: what the creation reads of the progress (null: the game's own).
    void SetProgressForTests(const ITaskProgress* progress) { progress_ = progress; }
    void SetTableForTests(TaskConfigMap table) { taskConfigMap_ = std::move(table); }
    void SetRecordForTests(std::unique_ptr<TaskSaveData> record) { _taskSaveData = std::move(record); }
    void ResetForTests();

private:
    friend class Singleton<DailyTaskManager>;
    DailyTaskManager();

    std::vector<TaskShowData>* DayList(int dayIndex);
    const std::vector<TaskShowData>* DayList(int dayIndex) const;
    // Algorithm of every feed: walks the week, advances the unfinished tasks of `type` by `n`.
    bool Advance(TaskType type, int n);
    void AfterFeed(bool advanced);
    void TaskCompleteWaitGetAward(const TaskShowData& task);
    // Slot 2 to 5 of a normal day: the row to take for `kind`, or null when the kind is rejected.
    const TaskData* AcceptNormalRow(int kind, const TaskData& row) const;
    const TaskData* SubstituteRow(int kind, int remaining) const;
    void SendTaskStart();
    static void ScheduleRedPoint();
    const ITaskProgress& Progress() const;

    TaskConfigMap taskConfigMap_;
    std::unique_ptr<TaskSaveData> _taskSaveData;
    bool _waitCreateTask = false;
    const ITaskProgress* progress_ = nullptr;
    GameTaskProgress gameProgress_;
    SavedRecord<TaskSaveData> saveRecord_;
};

}  // namespace tessavel
