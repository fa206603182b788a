#pragma once
// The weekly task board's saved record: the week's window, its flags and the seven day lists of
// tasks. Saved whole as TaskSaveData.bin in the account folder; members keep their stored names and
// order. Main thread only: the worker writes a private copy.
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "base/nrbf/Nrbf.h"

namespace tessavel {

// The kinds of task, as the table and the record store them.
enum class TaskType : std::int32_t {
    LoginCount = 0,
    CompleteLevelCount = 1,
    GetPiecesCount = 2,
    CompleteDailyLevelCount = 3,
    TotalComboCount = 4,
    ComplteHelpChapterCount = 5,
    DecorationCount = 6,
    GetCoinCount = 7,
    UseCoinCount = 8,
    Max = 9,
};

// One task of the week.
struct TaskShowData {
    std::int32_t TaskType = 0;
    std::int32_t TaskId = 0;
    bool HaveReceiveAward = false;
    std::int32_t Count = 0;
    std::int32_t TargetCount = 0;
    // The banner announced the completion already, or never will (login tasks).
    bool haveChangeCompleteState = false;
    // Count before its last advance: the banner animates from it.
    std::int32_t PreCount = 0;

    bool Complete() const { return Count >= TargetCount; }
    bool Waiting() const { return Complete() && !HaveReceiveAward; }

    bool operator==(const TaskShowData&) const = default;
    static constexpr auto NrbfLayout() {
        using T = TaskShowData;
        return nrbf::Class<T>("TaskShowData", nrbf::Member("TaskType", &T::TaskType),
                              nrbf::Member("TaskId", &T::TaskId),
                              nrbf::Member("HaveReceiveAward", &T::HaveReceiveAward),
                              nrbf::Member("Count", &T::Count), nrbf::Member("TargetCount", &T::TargetCount),
                              nrbf::Member("haveChangeCompleteState", &T::haveChangeCompleteState),
                              nrbf::Member("PreCount", &T::PreCount));
    }
};

using TaskDayMap = std::unordered_map<std::int32_t, std::vector<TaskShowData>>;

struct TaskSaveData {
    static constexpr int kDays = 7;

    bool ShowUnlock = false;
    // Monday 00:00 of the board's week and the next Monday 00:00, local milliseconds.
    std::int64_t StartTime = 0;
    std::int64_t EndTime = 0;
    bool AllOver = false;
    // The day start on which the board last showed itself or was opened.
    std::int64_t LashShowTime = 0;
    bool GuideIsOver = false;
    // Days 0 (Monday) to 6, each the day's tasks in display order.
    std::optional<TaskDayMap> TaskMap;
    // Days whose unlock animation was shown, or that lay before the week's creation day.
    std::optional<std::vector<std::int32_t>> DayTaskUnlockList;

    // The record a first start gets: seven empty days, locked, times 0.
    static TaskSaveData Fresh();
    // Gives a record read from a file the seven days and the list it must always hold.
    void Normalize();

    bool operator==(const TaskSaveData&) const = default;
    static constexpr auto NrbfLayout() {
        using T = TaskSaveData;
        return nrbf::Class<T>("TaskSaveData", nrbf::Member("ShowUnlock", &T::ShowUnlock),
                              nrbf::Member("StartTime", &T::StartTime), nrbf::Member("EndTime", &T::EndTime),
                              nrbf::Member("AllOver", &T::AllOver),
                              nrbf::Member("LashShowTime", &T::LashShowTime),
                              nrbf::Member("GuideIsOver", &T::GuideIsOver), nrbf::Member("TaskMap", &T::TaskMap),
                              nrbf::Member("DayTaskUnlockList", &T::DayTaskUnlockList));
    }
};

inline TaskSaveData TaskSaveData::Fresh() {
    TaskSaveData data;
    data.Normalize();
    return data;
}

inline void TaskSaveData::Normalize() {
    if (!TaskMap) TaskMap.emplace();
    for (std::int32_t day = 0; day < kDays; ++day) {
        auto [it, added] = TaskMap->try_emplace(day);
        if (added) it->second.reserve(8);
    }
    // Only the seven days exist; anything else a file held is not a day of the board.
    for (auto it = TaskMap->begin(); it != TaskMap->end();)
        it = (it->first < 0 || it->first >= kDays) ? TaskMap->erase(it) : std::next(it);
    if (!DayTaskUnlockList) DayTaskUnlockList.emplace().reserve(8);
}

}  // namespace tessavel
