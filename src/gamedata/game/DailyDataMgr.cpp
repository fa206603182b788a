/*
 * Answers which daily level belongs to a date, which months are open and how much of a month is
 * completed. A loaded or given table goes through TakeTable, which keeps the rows, indexes them by
 * id and resets the month listing. Date queries go through GetGroupData to GetLevelList, which
 * rebuilds the listing when the network month changes, so they find nothing in a later month;
 * GetLevelData reads the id index and can. Completion is asked anew on each call, and with no
 * query set a level counts as open.
 */
#include "gamedata/game/DailyDataMgr.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "framework/DateTime.h"
#include "framework/LogUtility.h"
#include "framework/NetClock.h"

namespace tessavel {

namespace {
// Dates compare as one number, yyyymmdd.
int DateKey(int year, int month, int day) {
    // Month and day take two digits each, so the numbers sort as the dates do: 2024, 3, 5 gives
    // 20240000 + 300 + 5 = 20240305.
    return year * 10000 + month * 100 + day;
}
int TodayKey() {
    // One clock reading supplies all three parts, so a midnight between calls cannot mix two
    // dates.
    DateTime now = NetClock::Instance().Now();
    return DateKey(now.Year(), now.Month(), now.Day());
}
}  // namespace

void DailyDataMgr::LoadConfig(std::function<void()> callback) {
    // The load remembers the number it began with. If it took 1 and SetMonths then raised the
    // counter to 2, the late rows are dropped, but the callback still runs.
    const int generation = ++tableGeneration_;
    ConfigTableLoader::Load<LevelInfoDailyGroupData>(
        TableKey, [this, generation, callback = std::move(callback)](
                      std::unique_ptr<std::vector<LevelInfoDailyGroupData>> rows) mutable {
            // A table given while the load ran is the newer one and stays.
            if (generation == tableGeneration_)
                TakeTable(rows ? std::move(*rows) : std::vector<LevelInfoDailyGroupData>{});
            if (callback) callback();
        });
}

void DailyDataMgr::SetMonths(std::vector<LevelInfoDailyGroupData> months) {
    ++tableGeneration_;
    TakeTable(std::move(months));
}

void DailyDataMgr::TakeTable(std::vector<LevelInfoDailyGroupData> months) {
    _configListData = std::move(months);
    // The index and the listing point into _configListData, so both are emptied when the rows are
    // replaced; otherwise they would keep pointers to destroyed rows.
    _configMapData.clear();
    _dailyLevelList.clear();
    // No real month equals {0, 0}, so the next GetLevelList builds the listing anew.
    _lastGetDailyLevelListTime = {0, 0};
    warnings_.clear();
    for (const auto& group : _configListData) {
        const size_t days = group.levelList.size();
        bool dated = true;
        for (size_t i = 0; i < days; ++i) {
            const LevelInfoDailyData& level = group.levelList[i];
            // Index 0 must be day 1, index 1 day 2 and so on, in the group's own year and month. A
            // mismatch only leads to a warning; the level stays in the table.
            if (level.Day != static_cast<int>(i) + 1 || level.Year != group.Year || level.Month != group.Month)
                dated = false;
            // The first occurrence of an id stays; ids below 1 are listed in their month only.
            if (level.ID >= 1) _configMapData.emplace(level.ID, &level);
        }
        const std::string month = std::to_string(group.Year) + "-" + std::to_string(group.Month);
        if (days < 28 || days > 31)
            warnings_.push_back("daily month " + month + " has " + std::to_string(days) + " levels");
        if (!dated) warnings_.push_back("daily month " + month + ": a level's date is not its position's day");
    }
    for (const std::string& warning : warnings_) LogUtility::LogWarning(warning);
}

const LevelInfoDailyData* DailyDataMgr::GetLevelData(int levelId) const {
    auto it = _configMapData.find(levelId);
    return it == _configMapData.end() ? nullptr : it->second;
}

const std::vector<const LevelInfoDailyGroupData*>& DailyDataMgr::GetLevelList() {
    DateTime now = NetClock::Instance().Now();
    const std::pair<int, int> stamp{now.Year(), now.Month()};
    if (_lastGetDailyLevelListTime != stamp) {
        _lastGetDailyLevelListTime = stamp;
        _dailyLevelList.clear();
        // Table order is kept. With a stamp of {2024, 3}, a group of 2023-12 passes by its year,
        // 2024-3 by its month, and 2024-4 is left out.
        for (const auto& month : _configListData)
            if (month.Year < stamp.first || (month.Year == stamp.first && month.Month <= stamp.second))
                _dailyLevelList.push_back(&month);
    }
    return _dailyLevelList;
}

const LevelInfoDailyGroupData* DailyDataMgr::GetGroupData(int year, int month) {
    for (const LevelInfoDailyGroupData* group : GetLevelList())
        if (group->Year == year && group->Month == month) return group;
    return nullptr;
}

const LevelInfoDailyData* DailyDataMgr::GetTargetLevelInfo(int year, int month, int day) {
    const LevelInfoDailyGroupData* group = GetGroupData(year, month);
    if (!group) return nullptr;
    // The Day field is searched, not the position, so a level out of its place is still found; of
    // two levels with the same day the first is returned.
    for (const auto& level : group->levelList)
        if (level.Day == day) return &level;
    return nullptr;
}

const LevelInfoDailyData* DailyDataMgr::GetTodayLevelInfo() {
    DateTime now = NetClock::Instance().Now();
    return GetTargetLevelInfo(now.Year(), now.Month(), now.Day());
}

const LevelInfoDailyData* DailyDataMgr::GetFirstDayLevelInfo() {
    DateTime now = NetClock::Instance().Now();
    return GetTargetLevelInfo(now.Year(), now.Month(), 1);
}

bool DailyDataMgr::CheckCurMonthHaveUncompleteLevel() {
    DateTime now = NetClock::Instance().Now();
    const LevelInfoDailyGroupData* group = GetGroupData(now.Year(), now.Month());
    if (!group) return false;
    // Days after today are passed over, so only a level the player could already have reached
    // makes this true.
    for (const auto& level : group->levelList)
        if (level.Day <= now.Day() && !IsComplete(level.ID)) return true;
    return false;
}

int DailyDataMgr::GetTargetMonthCompleteLevelCount(int year, int month) {
    const LevelInfoDailyGroupData* group = GetGroupData(year, month);
    if (!group) return 0;
    int count = 0;
    for (const auto& level : group->levelList) count += IsComplete(level.ID) ? 1 : 0;
    return count;
}

int DailyDataMgr::GetTargetMonthLevelTotalCount(int year, int month) {
    const LevelInfoDailyGroupData* group = GetGroupData(year, month);
    return group ? static_cast<int>(group->levelList.size()) : 0;
}

int DailyDataMgr::GetDailyTargetMonthLevelCanShowCount(int year, int month) {
    if (!HaveDailyLevels(year, month)) return 0;
    DateTime now = NetClock::Instance().Now();
    // On the 5th the current month gives 5; an earlier listed month gives its full level count.
    if (now.Year() == year && now.Month() == month) return now.Day();
    return GetTargetMonthLevelTotalCount(year, month);
}

bool DailyDataMgr::CheckDayIsExpiredDate(int year, int month, int day) const {
    // This check and the next are strict, so today is neither expired nor future.
    return DateKey(year, month, day) < TodayKey();
}

bool DailyDataMgr::CheckDayIsFutureDate(int year, int month, int day) const {
    return DateKey(year, month, day) > TodayKey();
}

bool DailyDataMgr::HaveDailyLevels(int year, int month) {
    return GetGroupData(year, month) != nullptr;
}

bool DailyDataMgr::IsMinMonth(int year, int month) {
    const LevelInfoDailyGroupData* first = GetFirstMonthData();
    return first && first->Year == year && first->Month == month;
}

const LevelInfoDailyGroupData* DailyDataMgr::GetFirstMonthData() {
    const auto& list = GetLevelList();
    return list.empty() ? nullptr : list.front();
}

const LevelInfoDailyGroupData* DailyDataMgr::GetLastMonthData() {
    const auto& list = GetLevelList();
    return list.empty() ? nullptr : list.back();
}

bool DailyDataMgr::IsFirstUnCompleteDay(int year, int month, int day) {
    const LevelInfoDailyGroupData* group = GetGroupData(year, month);
    if (!group) return false;
    // The first open level in list order decides: with days 1 and 2 done and 3 open, only day 3
    // gives true. A fully completed month gives false for each day.
    for (const auto& level : group->levelList)
        if (!IsComplete(level.ID)) return level.Day == day;
    return false;
}

void DailyDataMgr::TestSetTargetMonthCompelteCount(int year, int month, int targetCount,
                                                   const std::function<void(int)>& complete,
                                                   const std::function<void(int)>& uncomplete) {
    const LevelInfoDailyGroupData* group = GetGroupData(year, month);
    if (!group) return;
    int done = GetTargetMonthCompleteLevelCount(year, month);
    const int target = std::clamp(targetCount, 0, static_cast<int>(group->levelList.size()));
    for (const auto& level : group->levelList) {
        // The count is read once and then tracked here. It moves only towards the target, so one
        // run either completes or removes, never both: 5 done with a target of 3 removes the first
        // two completed levels and stops.
        if (done == target) break;
        const bool isDone = IsComplete(level.ID);
        if (done < target && !isDone) {
            if (complete) complete(level.ID);
            ++done;
        } else if (done > target && isDone) {
            if (uncomplete) uncomplete(level.ID);
            --done;
        }
    }
}

}  // namespace tessavel
