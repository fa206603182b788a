/*
 * Runs the panel's task rows on DailyTaskManager, with Task as the shared bounds-checked lookup.
 */
#include "app/debug/DailyTaskDebugActions.h"

#include "daily/tasks/DailyTaskManager.h"

namespace tessavel {

namespace {

// Points into the day's own list, so writes through it change the board's task. A missing day or
// an index outside the list gives null.
TaskShowData* Task(int day, int index) {
    auto* list = DailyTaskManager::Instance().GetTaskListWithDay(day);
    if (!list || index < 0 || index >= static_cast<int>(list->size())) return nullptr;
    return &(*list)[static_cast<size_t>(index)];
}

}  // namespace

void DailyTaskDebugActions::CreateTask(bool newPlayer) {
    DailyTaskManager::Instance().CreateTask(newPlayer);
}

void DailyTaskDebugActions::SaveTaskData(bool now) {
    DailyTaskManager::Instance().SaveTaskData(now);
}

int DailyTaskDebugActions::TaskCount(int day) const {
    const auto* list = DailyTaskManager::Instance().GetTaskListWithDay(day);
    return list ? static_cast<int>(list->size()) : 0;
}

bool DailyTaskDebugActions::HaveReceiveAward(int day, int index) const {
    const TaskShowData* task = Task(day, index);
    return task && task->HaveReceiveAward;
}

void DailyTaskDebugActions::CompleteTask(int day, int index) {
    if (TaskShowData* task = Task(day, index)) {
        // A task at 2 of 5 becomes 5 of 5; its award flag stays as it was, and saving is a
        // separate call.
        task->Count = task->TargetCount;
        task->haveChangeCompleteState = true;
    }
}

}  // namespace tessavel
