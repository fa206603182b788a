#include "gamedata/game/DailyDataMgr.h"

#include <utility>

#include "framework/DateTime.h"
#include "framework/DelayTaskManager.h"
#include "framework/NetClock.h"

namespace tessavel {

namespace {
// Dates compare as one number, yyyymmdd.
int DateKey(int year, int month, int day) {
    return year * 10000 + month * 100 + day;
}
int TodayKey() {
    DateTime now = NetClock::Instance().Now();
    return DateKey(now.Year(), now.Month(), now.Day());
}
}  // namespace

void DailyDataMgr::LoadConfig(std::function<void()> callback) {
    if (callback) DelayTaskManager::Instance().DoNextFrame(std::move(callback));
}

const LevelInfoDailyData* DailyDataMgr::GetLevelData(int levelId) const {
    for (const auto& month : months_)
        for (const auto& level : month.levelList)
            if (level.ID == levelId) return &level;
    return nullptr;
}

const std::vector<LevelInfoDailyGroupData>& DailyDataMgr::GetLevelList() {
    DateTime now = NetClock::Instance().Now();
    if (listedYear_ != now.Year() || listedMonth_ != now.Month()) {
        listedYear_ = now.Year();
        listedMonth_ = now.Month();
        listed_.clear();
        const int current = now.Year() * 100 + now.Month();
        for (const auto& month : months_)
            if (month.Year * 100 + month.Month <= current) listed_.push_back(month);
    }
    return listed_;
}

const LevelInfoDailyGroupData* DailyDataMgr::GetGroupData(int year, int month) {
    for (const auto& group : GetLevelList())
        if (group.Year == year && group.Month == month) return &group;
    return nullptr;
}

const LevelInfoDailyData* DailyDataMgr::GetTargetLevelInfo(int year, int month, int day) {
    const LevelInfoDailyGroupData* group = GetGroupData(year, month);
    if (!group) return nullptr;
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
    DateTime now = NetClock::Instance().Now();
    if (now.Year() == year && now.Month() == month) return now.Day();
    return GetTargetMonthLevelTotalCount(year, month);
}

bool DailyDataMgr::CheckDayIsExpiredDate(int year, int month, int day) const {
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
    return list.empty() ? nullptr : &list.front();
}

const LevelInfoDailyGroupData* DailyDataMgr::GetLastMonthData() {
    const auto& list = GetLevelList();
    return list.empty() ? nullptr : &list.back();
}

bool DailyDataMgr::IsFirstUnCompleteDay(int year, int month, int day) {
    const LevelInfoDailyGroupData* group = GetGroupData(year, month);
    if (!group) return false;
    for (const auto& level : group->levelList)
        if (!IsComplete(level.ID)) return level.Day == day;
    return false;
}

void DailyDataMgr::TestSetTargetMonthCompelteCount(int year, int month, int count,
                                                   const std::function<void(int)>& complete,
                                                   const std::function<void(int)>& uncomplete) {
    const LevelInfoDailyGroupData* group = GetGroupData(year, month);
    if (!group) return;
    int done = 0;
    for (const auto& level : group->levelList) {
        if (done < count) {
            if (!IsComplete(level.ID) && complete) complete(level.ID);
            ++done;
        } else if (IsComplete(level.ID) && uncomplete) {
            uncomplete(level.ID);
        }
    }
}

}  // namespace tessavel
