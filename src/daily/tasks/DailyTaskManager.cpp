/*
 * Creates the week's tasks, counts progress into them and answers what can be claimed.
 * LoadTaskList reads the table first and the saved week second, then lets CheckAutoShowTask decide
 * whether a new day or a new week has begun. Game events enter through the Check...Task feeds,
 * which share Advance for the counting and AfterFeed for the red point and the save. All of them
 * work on the one record in _taskSaveData, which is null until loading has ended. Days appear in
 * two forms: an index from 0 for Monday, and a number from 1 in most parameters called day.
 */
#include "daily/tasks/DailyTaskManager.h"

#include <algorithm>
#include <utility>

#include "base/const/AppConst.h"
#include "engine/core/Time.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/NetClock.h"
#include "framework/RandomU.h"
#include "framework/TimeUtility.h"
#include "framework/ui/PopQueueManager.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/GameDataServices.h"
#include "gamedata/records/RecordTasks.h"
#include "gamedata/seams/GameToolsEvents.h"
#include "gamedata/tables/ConfigTableLoader.h"
#include "persistence/FileConfig.h"
#include "persistence/TaskManager.h"
#include "progression/ActivityManager.h"

namespace tessavel {

namespace records {
// A first start (or a file that gives nothing) gets seven empty days; a file's record is given the
// days it must always hold.
template <>
struct LoadDefaults<TaskSaveData> {
    static std::unique_ptr<TaskSaveData> Make() { return std::make_unique<TaskSaveData>(TaskSaveData::Fresh()); }
    static void AfterRead(TaskSaveData& data) { data.Normalize(); }
};
}  // namespace records

namespace {

// These three are keys of the loaded table: rows for ordinary weeks, rows for the first week, and
// the layout that says which kinds each day of the first week has.
constexpr int kNormalKey = 1;
constexpr int kNewPlayerKey = 0;
constexpr int kLayoutKey = 2;
constexpr int kKinds = static_cast<int>(TaskType::Max);

void Log(std::string_view text) {
    if (AppConst::LogOpen) LogUtility::Log(text);
}

}  // namespace

std::string TaskData::ToString() const {
    return "ID:" + std::to_string(ID) + " Type:" + std::to_string(Type) + " Day:" + std::to_string(Day) +
           " Value:" + std::to_string(Value);
}

// ---- The game's progress -------------------------------------------------------------------------

int GameTaskProgress::CurrentPathIndex() const {
    return ActivityManager::Instance().GetCurrentCanPlayIndex();
}

// -1 marks the end of the path. AcceptNormalRow walks until it meets a negative award, so an award
// of 0 does not stop it.
int GameTaskProgress::PathPieceAward(int index) const {
    const auto& levels = ActivityManager::Instance().GetCurrentThemeLevelList();
    if (index < 0 || index >= static_cast<int>(levels.size())) return -1;
    return levels[static_cast<size_t>(index)].PieceAward;
}

// Without story data this and the two methods below give 0, as if nothing had been finished or
// placed.
int GameTaskProgress::LastFinishedChapter() const {
    const HelpGameData* story = GameDataManager::Instance().HelpGameData();
    return story ? story->mMaxFinishHelpSceneId : 0;
}

int GameTaskProgress::CurrentChapterDecorations() const {
    const HelpGameData* story = GameDataManager::Instance().HelpGameData();
    return story ? story->GetScenceTotalDecorationCount(-1) : 0;
}

int GameTaskProgress::CurrentChapterDecorated() const {
    const HelpGameData* story = GameDataManager::Instance().HelpGameData();
    return story ? story->GetHadDecoratedCount() : 0;
}

// ---- Life cycle ----------------------------------------------------------------------------------

DailyTaskManager::DailyTaskManager()
    : saveRecord_(&FileConfig::GetTaskSaveDataPath, [this] { return _taskSaveData.get(); }, 1.0f,
                  SavedRecordOptions<TaskSaveData>{}.Capacity(64)) {}

DailyTaskManager::~DailyTaskManager() = default;

void DailyTaskManager::ResetForTests() {
    // The pending save is cancelled before the record it would write is dropped.
    saveRecord_.Cancel();
    taskConfigMap_.clear();
    _taskSaveData.reset();
    _waitCreateTask = false;
    progress_ = nullptr;
}

// An injected progress source wins over the game's own.
const ITaskProgress& DailyTaskManager::Progress() const {
    return progress_ ? *progress_ : gameProgress_;
}

// Each step waits for the one before it: CheckAutoShowTask may create a week, which needs both the
// table and the saved record. The callback runs in either case, with or without a new day.
void DailyTaskManager::LoadTaskList(std::function<void()> callback) {
    Log("任务 => 开始加载任务相关数据");
    // A table that cannot load arrives empty (logged): the board then stays idle, and start-up goes on.
    ConfigTableLoader::LoadMap<int, std::vector<TaskData>>(
        kTableKey, [this, callback = std::move(callback)](std::unique_ptr<TaskConfigMap> table) mutable {
            taskConfigMap_ = table ? std::move(*table) : TaskConfigMap{};
            LoadTaskSaveData([this, callback = std::move(callback)] {
                if (CheckAutoShowTask(true) != AutoShowTaskState::None) {
                    // Marks today as handled. Without it the next check would report a new day
                    // again and count a second login.
                    SetLashShowTime(TodayStartMs());
                    PopQueueManager::Instance().AddPopType(PopType::DailyTask);
                }
                Log("任务 => 任务相关数据加载完毕");
                if (callback) callback();
            });
        });
}

void DailyTaskManager::LoadTaskSaveData(std::function<void()> callback) {
    TaskManager::Instance().AddThreadTask(std::make_shared<records::FlaggedRecordLoadTask<TaskSaveData>>(
        FileConfig::GetTaskSaveDataPath(true),
        [this, callback = std::move(callback)](std::unique_ptr<TaskSaveData> record, bool) {
            // From here on the record exists, even if no file could be read.
            _taskSaveData = record ? std::move(record) : std::make_unique<TaskSaveData>(TaskSaveData::Fresh());
            if (callback) callback();
        }));
}

void DailyTaskManager::Update() {
    Update(engine::Time::deltaTime());
}

void DailyTaskManager::Update(float dt) {
    saveRecord_.Update(dt);
}

void DailyTaskManager::SaveTaskData(bool now) {
    saveRecord_.Save(now);
}

void DailyTaskManager::SaveTaskDataInSubThread() {
    saveRecord_.Write();
}

// Works once: the flag is stored in the record and ClearData leaves it alone. No login is counted
// here, but CreateTask sets LashShowTime to 0, so the next CheckAutoShowTask sees a new day and
// counts it.
void DailyTaskManager::CheckUnlock() {
    if (!_taskSaveData || _taskSaveData->ShowUnlock) return;
    _taskSaveData->ShowUnlock = true;
    CreateTask(true);
    SaveTaskData(false);
}

// ---- Weeks ---------------------------------------------------------------------------------------

std::int64_t DailyTaskManager::NowMs() {
    return TimeUtility::GetTargetDataTimestamp(NetClock::Instance().Now());
}

std::int64_t DailyTaskManager::TodayStartMs() {
    return TimeUtility::GetTargetStartTimeStamp(NetClock::Instance().Now());
}

// Turns a week that starts on Sunday into one that starts on Monday: Wednesday is 3 and gives 2,
// Sunday is 0 and gives 6.
int DailyTaskManager::GetTodayDayIndex() const {
    const int weekday = NetClock::Instance().Now().DayOfWeek();  // 0 Sunday
    return weekday == 0 ? 6 : weekday - 1;
}

// Here day counts from 1. On a Wednesday days 1 to 3 pass, day 4 does not.
bool DailyTaskManager::CheckDayUnlock(int day) const {
    return GetTodayDayIndex() + 1 >= day;
}

// Takes the index from 0 and gives null when there is no record, no map or no such day. The
// pointer leads into the record itself, so changes made through it are part of the next save.
std::vector<TaskShowData>* DailyTaskManager::DayList(int dayIndex) {
    if (!_taskSaveData || !_taskSaveData->TaskMap) return nullptr;
    auto it = _taskSaveData->TaskMap->find(dayIndex);
    return it == _taskSaveData->TaskMap->end() ? nullptr : &it->second;
}

const std::vector<TaskShowData>* DailyTaskManager::DayList(int dayIndex) const {
    // The cast only reuses the lookup above, which changes nothing, and the result is const again.
    return const_cast<DailyTaskManager*>(this)->DayList(dayIndex);
}

// The same list by day number, so day 1 is index 0.
std::vector<TaskShowData>* DailyTaskManager::GetTaskListWithDay(int day) {
    return DayList(day - 1);
}

// Empties the week but keeps ShowUnlock and GuideIsOver, which belong to the player and not to one
// week.
void DailyTaskManager::ClearData() {
    if (!_taskSaveData) return;
    TaskSaveData& data = *_taskSaveData;
    data.LashShowTime = 0;
    data.StartTime = 0;
    data.EndTime = 0;
    data.AllOver = false;
    // Comes before the clearing because the map and the list of opened days are used right after
    // it without a test.
    data.Normalize();
    for (auto& [day, list] : *data.TaskMap) list.clear();
    data.DayTaskUnlockList->clear();
}

// Gives the kinds in table order, which becomes the order of the day's tasks. A day without layout
// rows gives an empty list.
std::vector<int> DailyTaskManager::GetNewPlayerConfigTaskTypes(int day) const {
    std::vector<int> kinds;
    if (auto it = taskConfigMap_.find(kLayoutKey); it != taskConfigMap_.end())
        for (const TaskData& row : it->second)
            if (row.Day == day) kinds.push_back(row.Type);
    return kinds;
}

// The first matching row wins. The pointer leads into taskConfigMap_ and is good until the table
// is loaded again or reset.
const TaskData* DailyTaskManager::GetTaskDataWithDay(bool newPlayer, int taskType, int day) const {
    auto it = taskConfigMap_.find(newPlayer ? kNewPlayerKey : kNormalKey);
    if (it == taskConfigMap_.end()) return nullptr;
    for (const TaskData& row : it->second)
        if (row.Type == taskType && row.Day == day) return &row;
    return nullptr;
}

const TaskData* DailyTaskManager::GetTaskDataWithValue(bool newPlayer, int taskType, int value) const {
    auto it = taskConfigMap_.find(newPlayer ? kNewPlayerKey : kNormalKey);
    if (it == taskConfigMap_.end()) return nullptr;
    for (const TaskData& row : it->second)
        if (row.Type == taskType && row.Value == value) return &row;
    return nullptr;
}

void DailyTaskManager::InitTaskData(TaskShowData& taskShowData, const TaskData& taskData) {
    taskShowData.TaskType = taskData.Type;
    taskShowData.TaskId = taskData.ID;
    taskShowData.TargetCount = taskData.Value;
    taskShowData.Count = 0;
    taskShowData.PreCount = 0;
    taskShowData.HaveReceiveAward = false;
    taskShowData.haveChangeCompleteState = false;
}

// Compares kind and target across all seven days. During CreateTask it sees the tasks placed so
// far, since the old ones have been cleared.
bool DailyTaskManager::CheckHaveTask(int taskType, int value) const {
    if (!_taskSaveData) return false;
    for (int day = 0; day < TaskSaveData::kDays; ++day)
        if (const auto* list = DayList(day))
            for (const TaskShowData& task : *list)
                if (task.TaskType == taskType && task.TargetCount == value) return true;
    return false;
}

// For a target larger than what the game still offers: looks for a row, whatever its day, that
// asks for exactly the remaining amount. Null means nothing is left, the week already has that
// task, or no such row exists.
const TaskData* DailyTaskManager::SubstituteRow(int kind, int remaining) const {
    if (remaining <= 0 || CheckHaveTask(kind, remaining)) return nullptr;
    return GetTaskDataWithValue(false, kind, remaining);
}

// Keeps out tasks that could not be finished with the content left. The result is the row itself,
// a smaller substitute, or null, at which CreateTask draws another kind.
const TaskData* DailyTaskManager::AcceptNormalRow(int kind, const TaskData& row) const {
    const ITaskProgress& progress = Progress();
    switch (static_cast<TaskType>(kind)) {
        case TaskType::GetPiecesCount: {
            const int start = progress.CurrentPathIndex();
            if (start < 0 || progress.PathPieceAward(start) < 0) return nullptr;
            int sum = 0;
            // Adds up the awards from the current level on. For a target of 10, awards of 3, 4 and
            // 5 reach 12 at the third level and the row is taken. If the path ends after 3 and 4,
            // a row asking for 7 is looked for instead.
            for (int index = start;; ++index) {
                const int award = progress.PathPieceAward(index);
                if (award < 0) break;
                sum += award;
                if (sum >= row.Value) return &row;
            }
            return SubstituteRow(kind, sum);
        }
        case TaskType::ComplteHelpChapterCount: {
            const int remaining = kStoryChapters - progress.LastFinishedChapter();
            if (row.Value <= remaining) return &row;
            return SubstituteRow(kind, remaining);
        }
        case TaskType::DecorationCount: {
            const int last = progress.LastFinishedChapter();
            // With all chapters finished there is nothing left to decorate, and the sum below
            // would have no meaning.
            if (kStoryChapters - last < 1) return nullptr;
            // What is still open in the current chapter, plus the story's total less a fixed share
            // for each finished chapter.
            const int remaining = progress.CurrentChapterDecorations() - progress.CurrentChapterDecorated() +
                                  kStoryDecorations - kChapterDecorations * last;
            if (row.Value <= remaining) return &row;
            return SubstituteRow(kind, remaining);
        }
        default:
            return &row;
    }
}

// Replaces the whole week and does not save by itself: CheckUnlock does so directly,
// CheckAutoShowTask through the login feed. newPlayer selects the fixed layout of the first week;
// otherwise the kinds are drawn at random.
void DailyTaskManager::CreateTask(bool newPlayer) {
    if (!_taskSaveData) return;
    const int today = GetTodayDayIndex();
    const std::int64_t todayStart = TodayStartMs();
    ClearData();
    TaskSaveData& data = *_taskSaveData;
    // Goes back to Monday whatever the day of creation: on a Wednesday today is 2, so two days are
    // taken off. The end is the following Monday and no longer belongs to the week.
    data.StartTime = todayStart - today * kDayMs;
    data.EndTime = data.StartTime + kWeekMs;

    // A row the table lacks leaves its slot empty: the day shows fewer tasks.
    auto append = [this](int dayIndex, const TaskData* row) {
        if (!row) {
            LogUtility::LogWarning("daily tasks: no row for a slot of day {0}", dayIndex + 1);
            return;
        }
        TaskShowData task;
        InitTaskData(task, *row);
        // The list can be used without a test because ClearData has just made sure the days exist.
        DayList(dayIndex)->push_back(task);
    };

    if (newPlayer) {
        // Days already over at the unlock lose their login task, and one kind that the day's
        // layout lacks is added.
        for (int i = 0; i < today; ++i) {
            const int day = i + 1;
            std::vector<int> layout = GetNewPlayerConfigTaskTypes(day);
            std::vector<int> missing;
            // Collected before the login entry is removed, so a login that was in the layout
            // cannot be drawn back in.
            for (int kind = 0; kind < kKinds; ++kind)
                if (std::find(layout.begin(), layout.end(), kind) == layout.end()) missing.push_back(kind);
            if (auto login = std::find(layout.begin(), layout.end(), int(TaskType::LoginCount)); login != layout.end())
                layout.erase(login);
            // The drawn number is used directly as an index, which relies on RangeInt leaving out
            // its upper bound.
            if (!missing.empty())
                layout.push_back(missing[static_cast<size_t>(RandomU::RangeInt(0, int(missing.size())))]);
            for (int kind : layout) append(i, GetTaskDataWithDay(true, kind, day));
        }
        for (int i = today; i < TaskSaveData::kDays; ++i) {
            const int day = i + 1;
            for (int kind : GetNewPlayerConfigTaskTypes(day)) {
                // The week's first login target belongs to the unlock day, the second to the next.
                const int rowDay = kind == int(TaskType::LoginCount) ? i - today + 1 : day;
                append(i, GetTaskDataWithDay(true, kind, rowDay));
            }
        }
    } else {
        for (int i = 0; i < TaskSaveData::kDays; ++i) {
            const int day = i + 1;
            // Filled anew for each day, so a kind can return on another day but not twice on the
            // same one.
            std::vector<int> candidates;
            for (int kind = 1; kind < kKinds; ++kind) candidates.push_back(kind);
            append(i, GetTaskDataWithDay(false, int(TaskType::LoginCount), day));
            // Login takes the first place, and the four slots here bring a full day to five tasks.
            for (int slot = 2; slot <= 5; ++slot) {
                const TaskData* taken = nullptr;
                while (!taken && !candidates.empty()) {
                    const size_t pick = static_cast<size_t>(RandomU::RangeInt(0, int(candidates.size())));
                    const int kind = candidates[pick];
                    // Removed before it is judged, so a refused kind is not drawn again for this
                    // day and the loop must end.
                    candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
                    const TaskData* row = GetTaskDataWithDay(false, kind, day);
                    if (!row) {
                        LogUtility::LogWarning("daily tasks: no row of kind {0} for day {1}", kind, day);
                        continue;
                    }
                    taken = AcceptNormalRow(kind, *row);
                }
                // No candidate is left, so the later slots would stay empty as well.
                if (!taken) break;
                append(i, taken);
            }
        }
    }
    // Only past days are opened. Today stays closed, with its rows covered and locked, until
    // SetCanShowStar records it.
    for (int i = 0; i < today; ++i) data.DayTaskUnlockList->push_back(i);
    SendTaskStart();
}

// Reports the ids of the whole week in day order as one text joined by commas, such as "11,12,13".
void DailyTaskManager::SendTaskStart() {
    std::string ids;
    for (int day = 0; day < TaskSaveData::kDays; ++day)
        for (const TaskShowData& task : *DayList(day)) {
            if (!ids.empty()) ids += ',';
            ids += std::to_string(task.TaskId);
        }
    EventParameters parameters;
    parameters["task"] = ids;
    GameTools::LogNameValueEvent("task_start", parameters, false);
}

// Tells whether the board should open by itself, and counts the day's login on the way. After
// NewDay the caller has to store today with SetLashShowTime, or the next call counts another
// login. A clock before the start of the week gives None.
AutoShowTaskState DailyTaskManager::CheckAutoShowTask(bool canCreateTask) {
    if (!_taskSaveData || !_taskSaveData->ShowUnlock) return AutoShowTaskState::None;
    const std::int64_t now = NowMs();
    TaskSaveData& data = *_taskSaveData;
    if (data.StartTime <= now && now < data.EndTime) {
        // AllOver silences the rest of the week; CreateTask clears it again.
        if (data.LashShowTime != TodayStartMs() && !data.AllOver) {
            Log("跨天了，需要自动弹出每日任务");
            CheckLoginCountTask();
            return AutoShowTaskState::NewDay;
        }
        return AutoShowTaskState::None;
    }
    if (now >= data.EndTime) {
        Log("上一期已经结束了，需要创建新的任务");
        // Without permission the old week stays untouched and NewWeek is only reported.
        if (canCreateTask) {
            CreateTask(false);
            CheckLoginCountTask();
        }
        return AutoShowTaskState::NewWeek;
    }
    return AutoShowTaskState::None;
}

// Queues the board whatever the check returned, and stores today so that the same day does not
// count as new again.
void DailyTaskManager::NewRoundCreateTask() {
    CheckAutoShowTask(true);
    SetLashShowTime(TodayStartMs());
    PopQueueManager::Instance().AddPopType(PopType::DailyTask);
}

// ---- Feeds ---------------------------------------------------------------------------------------

bool DailyTaskManager::Advance(TaskType type, int n) {
    const int today = GetTodayDayIndex();
    bool advanced = false;
    for (int day = 0; day < TaskSaveData::kDays; ++day) {
        std::vector<TaskShowData>* list = DayList(day);
        if (!list) continue;
        for (TaskShowData& task : *list) {
            if (task.TaskType != int(type) || task.Complete()) continue;
            advanced = true;
            task.PreCount = task.Count;
            // Saturating: a huge coin gain never wraps the count.
            const std::int64_t next = std::int64_t(task.Count) + n;
            // The sum is made in 64 bits and brought back into range before it is narrowed to int.
            task.Count = int(std::clamp<std::int64_t>(next, INT32_MIN, INT32_MAX));
            if (task.Count < task.TargetCount) continue;
            task.Count = task.TargetCount;
            // A login is marked as announced at once, so GetCanGetAwardList leaves it out. Other
            // kinds post an event if their day has come; a task finished early stays unmarked, and
            // that list gives it from its day on.
            if (type == TaskType::LoginCount)
                task.haveChangeCompleteState = true;
            else if (today >= day)
                EventManager::Instance().PostNameEvent(EventName::DailyTaskOver, true);
            // Called after the count is set, so the total it reports includes this task.
            TaskCompleteWaitGetAward(task);
        }
    }
    return advanced;
}

// A feed that met no open task causes neither a save nor a refresh of the red point.
void DailyTaskManager::AfterFeed(bool advanced) {
    if (!advanced) return;
    ScheduleRedPoint();
    SaveTaskData(false);
}

// The event goes out in the next frame, after the change that caused it is complete.
void DailyTaskManager::ScheduleRedPoint() {
    DelayTaskManager::Instance().DoNextFrame([] {
        EventManager::Instance().FireValueEvent(EventName::UpdateFunctionBtnRedPoint, FunctionType::DailyTask);
    });
}

// Only sends a report: the id of the finished task and how many of the week's tasks are complete,
// claimed ones included.
void DailyTaskManager::TaskCompleteWaitGetAward(const TaskShowData& task) {
    int complete = 0;
    for (int day = 0; day < TaskSaveData::kDays; ++day)
        for (const TaskShowData& t : *DayList(day))
            if (t.Complete()) ++complete;
    EventParameters parameters;
    parameters["task_num"] = std::to_string(task.TaskId);
    parameters["task_count"] = std::to_string(complete);
    GameTools::LogNameValueEvent("task_pass", parameters, false);
}

void DailyTaskManager::CheckLoginCountTask() {
    if (!ShowUnlock()) return;
    Advance(TaskType::LoginCount, 1);
    // Passes true whatever Advance found, so that a week just created by CheckAutoShowTask is
    // saved even without an open login task.
    AfterFeed(true);
}

void DailyTaskManager::CheckCompleteLevelCountTask() {
    if (!ShowUnlock()) return;
    AfterFeed(Advance(TaskType::CompleteLevelCount, 1));
}

void DailyTaskManager::CheckGetPieceCountTask(int pieceCount) {
    // The only feed that also waits for the guide to be over.
    if (!ShowUnlock() || !GuideIsOver()) return;
    AfterFeed(Advance(TaskType::GetPiecesCount, pieceCount));
}

void DailyTaskManager::CheckCompleteDailyLevelCountTask(int count) {
    if (!ShowUnlock()) return;
    AfterFeed(Advance(TaskType::CompleteDailyLevelCount, count));
}

void DailyTaskManager::CheckTotalComboCountTask(int comboCount) {
    if (!ShowUnlock()) return;
    AfterFeed(Advance(TaskType::TotalComboCount, comboCount));
}

void DailyTaskManager::CheckCompleteHelpChapterCountTask() {
    if (!ShowUnlock()) return;
    AfterFeed(Advance(TaskType::ComplteHelpChapterCount, 1));
}

void DailyTaskManager::CheckDecorationCountTask() {
    if (!ShowUnlock()) return;
    AfterFeed(Advance(TaskType::DecorationCount, 1));
}

void DailyTaskManager::CheckGetCoinCountTask(int coinCount) {
    if (!ShowUnlock()) return;
    const bool advanced = Advance(TaskType::GetCoinCount, coinCount);
    // Fired after the counts have changed, because the visible rows compare the record with the
    // count they last showed and run their bars to the new one.
    if (advanced) EventManager::Instance().FireNameEvent(EventName::UpdateGetCoinTaskProgress);
    AfterFeed(advanced);
}

void DailyTaskManager::CheckUseCoinCountTask(int coinCount) {
    if (!ShowUnlock()) return;
    AfterFeed(Advance(TaskType::UseCoinCount, coinCount));
}

// ---- Queries -------------------------------------------------------------------------------------

int DailyTaskManager::GetCanGetAwardTaskCount() {
    if (!ShowUnlock()) return 0;
    const TaskSaveData& data = *_taskSaveData;
    const std::int64_t now = NowMs();
    if (now < data.StartTime || now >= data.EndTime) return 0;
    // The day index taken from the stored start: two full days after Monday give 2, so indexes 0
    // to 2 are counted.
    const std::int64_t begun = (TodayStartMs() - data.StartTime) / kDayMs;
    int count = 0;
    for (int day = 0; day < TaskSaveData::kDays && day <= begun; ++day)
        for (const TaskShowData& task : *DayList(day))
            if (task.Waiting()) ++count;
    return count;
}

int DailyTaskManager::GetWaitGetAwardTaskCount(int day) {
    const auto* list = GetTaskListWithDay(day);
    if (!list) return 0;
    return int(std::count_if(list->begin(), list->end(), [](const TaskShowData& t) { return t.Waiting(); }));
}

// The first waiting task in list order, or 0 for none.
int DailyTaskManager::GetWaitGetAwardTask(int day) {
    if (const auto* list = GetTaskListWithDay(day))
        for (const TaskShowData& task : *list)
            if (task.Waiting()) return task.TaskId;
    return 0;
}

// Searches back from today to Monday and gives an index from 0, while the count it asks for takes
// a number from 1. -1 means nothing is waiting.
int DailyTaskManager::GetRecentCanGetAwardDayIndex() {
    for (int day = GetTodayDayIndex(); day >= 0; --day)
        if (GetWaitGetAwardTaskCount(day + 1) > 0) return day;
    return -1;
}

// A missing or empty day counts as done, so it does not hold up CheckAllTaskOver.
bool DailyTaskManager::CheckTaskAllGetAwardWithDay(int day) {
    const auto* list = GetTaskListWithDay(day);
    if (!list) return true;
    return std::all_of(list->begin(), list->end(), [](const TaskShowData& t) { return t.HaveReceiveAward; });
}

bool DailyTaskManager::CheckAllTaskOver() {
    for (int day = 1; day <= TaskSaveData::kDays; ++day)
        if (!CheckTaskAllGetAwardWithDay(day)) return false;
    return true;
}

// One star for each claimed task; finished but unclaimed ones do not count.
int DailyTaskManager::GetCompleteTaskCount() {
    int stars = 0;
    for (int day = 0; day < TaskSaveData::kDays; ++day)
        if (const auto* list = DayList(day))
            for (const TaskShowData& task : *list)
                if (task.HaveReceiveAward) ++stars;
    return stars;
}

// Matches by id within the day and does nothing if the id is not there. Whether the task is
// finished is not tested here, so that is up to the caller.
void DailyTaskManager::ReceiveTaskAward(int day, int id) {
    std::vector<TaskShowData>* list = GetTaskListWithDay(day);
    if (!list) return;
    auto it = std::find_if(list->begin(), list->end(), [id](const TaskShowData& t) { return t.TaskId == id; });
    if (it == list->end()) return;
    // Claimed tasks move to the end of the day.
    std::rotate(it, it + 1, list->end());
    list->back().HaveReceiveAward = true;
    SaveTaskData(false);
    ScheduleRedPoint();
}

// day counts from 1 while the list stores indexes from 0. A true result also lifts the cover and
// the lock of that day's rows in DailyTaskItem::SetData.
bool DailyTaskManager::CheckCanShowStar(int day) const {
    if (!_taskSaveData || !_taskSaveData->DayTaskUnlockList) return false;
    const auto& shown = *_taskSaveData->DayTaskUnlockList;
    return std::find(shown.begin(), shown.end(), day - 1) != shown.end();
}

void DailyTaskManager::SetCanShowStar(int day) {
    // The test keeps each day in the list once and avoids a needless save.
    if (!_taskSaveData || CheckCanShowStar(day)) return;
    _taskSaveData->DayTaskUnlockList->push_back(day - 1);
    SaveTaskData(false);
}

// Collects the finished, unclaimed tasks up to today that are not yet marked as announced. The
// returned ones are not marked here, so they come back on the next call until the flag is set. The
// pointers lead into the day lists and hold only until those change.
std::vector<TaskShowData*> DailyTaskManager::GetCanGetAwardList() {
    std::vector<TaskShowData*> result;
    if (!_taskSaveData) return result;
    const int today = GetTodayDayIndex();
    for (int day = 0; day < TaskSaveData::kDays && day <= today; ++day)
        for (TaskShowData& task : *DayList(day)) {
            if (!task.Waiting() || task.haveChangeCompleteState) continue;
            // Of one kind, a task outranked by this later one with a greater id is not announced.
            for (auto it = result.begin(); it != result.end();) {
                // With ids 7 and 9 of one kind, 9 removes 7 and marks it, so later calls skip it
                // too. If the later task has the smaller id, both stay.
                if ((*it)->TaskType == task.TaskType && (*it)->TaskId < task.TaskId) {
                    (*it)->haveChangeCompleteState = true;
                    it = result.erase(it);
                } else {
                    ++it;
                }
            }
            result.push_back(&task);
        }
    return result;
}

void DailyTaskManager::SetLashShowTime(std::int64_t dayStartMs) {
    // The same day again needs no save.
    if (!_taskSaveData || _taskSaveData->LashShowTime == dayStartMs) return;
    _taskSaveData->LashShowTime = dayStartMs;
    SaveTaskData(false);
}

// While set, CheckAutoShowTask neither opens the board for a new day nor counts its login; the
// next week starts with it cleared.
void DailyTaskManager::SetAllOver(bool over) {
    if (!_taskSaveData) return;
    _taskSaveData->AllOver = over;
    SaveTaskData(false);
}

// Opens the piece feed, and stays set through later weeks.
void DailyTaskManager::SetGuideIsOver(bool over) {
    if (!_taskSaveData) return;
    _taskSaveData->GuideIsOver = over;
    SaveTaskData(false);
}

}  // namespace tessavel
