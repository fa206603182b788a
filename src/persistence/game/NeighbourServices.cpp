/*
 * Answers the game-data facade's questions about unlocks, levels, collections and the daily
 * calendar from data held in memory. Setters or a table load fill the containers, and lookups scan
 * them and return pointers into them, or null when nothing matches; such a pointer lasts only
 * until its container is refilled. Most calendar queries go through GetLevelList, which filters
 * the months against the network clock and caches the result, and completion is asked through the
 * installed query. Loads without a table just call back on the next frame.
 */
#include "persistence/game/NeighbourServices.h"

#include <utility>

#include "framework/DelayTaskManager.h"
#include "framework/LogUtility.h"
#include "framework/NetClock.h"

namespace tessavel {

namespace {
// Deferring keeps the callback from running inside the load call, so callers can finish their own
// setup first.
void CallNextFrame(std::function<void()> callback) {
    if (callback) DelayTaskManager::Instance().DoNextFrame(std::move(callback));
}

// Dates compare as one number, yyyymmdd.
int DateKey(int year, int month, int day) { return year * 10000 + month * 100 + day; }
// Takes the date from one clock reading, so year, month and day can't come from either side of
// midnight. 5 March 2024 gives 20240305.
int TodayKey() {
    DateTime now = NetClock::Instance().Now();
    return DateKey(now.Year(), now.Month(), now.Day());
}
}  // namespace

bool FunctionUnlcokManager::CheckCanShow(FunctionType functionType) const {
    auto it = rows_.find(static_cast<std::int32_t>(functionType));
    return it == rows_.end() || it->second.canShow;
}

bool FunctionUnlcokManager::CheckCanUnlock(FunctionType functionType) const {
    auto it = rows_.find(static_cast<std::int32_t>(functionType));
    return it == rows_.end() || it->second.canUnlock;
}

// Replaces the whole row, so both flags must be passed each time; true for both has the same
// effect as having no row.
void FunctionUnlcokManager::SetLocked(FunctionType functionType, bool canShow, bool canUnlock) {
    rows_[static_cast<std::int32_t>(functionType)] = Row{canShow, canUnlock};
}

void TipsManager::ShowTip(int localizationKey, TipShowTime) {
    lastTipKey_ = localizationKey;
    LogUtility::Log("Tip {0}", localizationKey);
}

void TipsManager::ShowNetworkTip(float screenPosition_x, float screenPosition_y) {
    ++networkTipCount_;
    LogUtility::Log("Network tip at {0},{1}", screenPosition_x, screenPosition_y);
}

void SyncDataManager::SendDeviceIdToServer(Answer callback) {
    if (sender_) {
        // The sender takes over the callback and with it the duty to answer. The return below
        // keeps the fallback from touching the moved-from function.
        sender_(std::move(callback));
        return;
    }
    if (callback) callback(false);
}

// The range check accepts any int, so the -1 of GetCurrentCanPlayIndex can be passed straight in
// and yields null. Here the key is a position, not a level ID.
const LevelInfoBaseData* ActivityManager::GetLevelInfo(int index) const {
    if (index < 0 || index >= static_cast<int>(levels_.size())) return nullptr;
    return &levels_[static_cast<size_t>(index)];
}

void ActivityManager::LoadData(std::function<void()> callback) { CallNextFrame(std::move(callback)); }

void ActivityManager::SetLevels(std::vector<LevelInfoBaseData> levels, int completeCount, int canPlayIndex) {
    levels_ = std::move(levels);
    completeCount_ = completeCount;
    canPlayIndex_ = canPlayIndex;
}

const LevelInfoBaseData* CompAllLevelGamePlayManager::GetLevelInfo(int levelId) const {
    for (const auto& level : levels_)
        if (level.ID == levelId) return &level;
    return nullptr;
}

// Rows are added with emplace, so loading again keeps the rows already present and adds only new
// ids. The handler captures this, so the object must outlive the load.
void LevelDifficultyConfigMgr::LoadData(std::function<void()> callback) {
    ConfigTableLoader::Load<LevelDifficultyData>(
        TableKey, [this, callback = std::move(callback)](std::unique_ptr<std::vector<LevelDifficultyData>> rows) {
            // First row of an id wins.
            if (rows)
                for (auto& row : *rows) _levelDifficultyMap.emplace(row.ID, std::move(row));
            // Outside the null check on rows, so a failed load still lets the caller's loading
            // sequence go on.
            if (callback) callback();
        });
}

LevelDifficultyData LevelDifficultyConfigMgr::GetLevelDifficultyData(LevelDifficultyType id) const {
    auto it = _levelDifficultyMap.find(static_cast<std::int32_t>(id));
    return it == _levelDifficultyMap.end() ? LevelDifficultyData{} : it->second;
}

void TukuaiDifficultyConfigMgr::LoadData(std::function<void()> callback) { CallNextFrame(std::move(callback)); }
void RingDifficultyConfigMgr::LoadData(std::function<void()> callback) { CallNextFrame(std::move(callback)); }

void CollectionsDataMgr::LoadConfig(std::function<void()> callback) { CallNextFrame(std::move(callback)); }

const LevelInfoCollectionsGroupData* CollectionsDataMgr::GetGroupData(int collectionType) const {
    for (const auto& group : groups_)
        if (group.CollectionType == collectionType) return &group;
    return nullptr;
}

// Searches the groups in order; if a level ID occurs in several, the first one found wins.
const LevelInfoCollectionsData* CollectionsDataMgr::GetLevelData(int levelId) const {
    for (const auto& group : groups_)
        for (const auto& level : group.LevelList)
            if (level.ID == levelId) return &level;
    return nullptr;
}

const std::vector<LevelInfoCollectionsGroupData>& CollectionsDataMgr::GetLevelList(bool) const { return groups_; }

void DailyDataMgr::LoadConfig(std::function<void()> callback) { CallNextFrame(std::move(callback)); }

// Searches all months, including those not listed yet, so a level of a future month is found here
// but not through GetTargetLevelInfo.
const LevelInfoDailyData* DailyDataMgr::GetLevelData(int levelId) const {
    for (const auto& month : months_)
        for (const auto& level : month.levelList)
            if (level.ID == levelId) return &level;
    return nullptr;
}

// Rebuilds the cached list only when the network month changes or SetMonths has reset listedYear_
// to -1. A rebuild invalidates every pointer the listed-month lookups returned earlier, so don't
// keep them across frames.
const std::vector<LevelInfoDailyGroupData>& DailyDataMgr::GetLevelList() {
    DateTime now = NetClock::Instance().Now();
    if (listedYear_ != now.Year() || listedMonth_ != now.Month()) {
        listedYear_ = now.Year();
        listedMonth_ = now.Month();
        listed_.clear();
        // Year and month compare as one number: in May 2024 current is 202405, so December 2023
        // (202312) is listed and June 2024 (202406) is not.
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

// Null has two causes: the month isn't listed, or it has no level for that day.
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
    // Later days of the month don't count: on the 12th, an open level of the 13th is ignored.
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

// For the current month this is the day number, 12 on the 12th, without a look at the levels. A
// past month gives its full count, an unlisted one 0.
int DailyDataMgr::GetDailyTargetMonthLevelCanShowCount(int year, int month) {
    DateTime now = NetClock::Instance().Now();
    if (now.Year() == year && now.Month() == month) return now.Day();
    return GetTargetMonthLevelTotalCount(year, month);
}

// Today itself is neither expired nor future, as both comparisons are strict.
bool DailyDataMgr::CheckDayIsExpiredDate(int year, int month, int day) const {
    return DateKey(year, month, day) < TodayKey();
}

bool DailyDataMgr::CheckDayIsFutureDate(int year, int month, int day) const {
    return DateKey(year, month, day) > TodayKey();
}

bool DailyDataMgr::HaveDailyLevels(int year, int month) { return GetGroupData(year, month) != nullptr; }

bool DailyDataMgr::IsMinMonth(int year, int month) {
    const LevelInfoDailyGroupData* first = GetFirstMonthData();
    return first && first->Year == year && first->Month == month;
}

// First in the order given to SetMonths, as nothing sorts the list; it is the earliest month only
// if they were supplied in ascending order.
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
    // The first open level in list order decides. With days 1 and 2 done and 3 and 4 open, only
    // day 3 gives true; with all done, no day does.
    for (const auto& level : group->levelList)
        if (!IsComplete(level.ID)) return level.Day == day;
    return false;
}

// Makes the first count levels complete and the rest incomplete. With count 2 and only days 1 and
// 4 done, it completes day 2 and un-completes day 4. A count above the month's size completes
// everything, zero or less clears it. The callbacks run while the cached list is being walked, so
// they must not cause it to be rebuilt.
void DailyDataMgr::TestSetTargetMonthCompelteCount(int year, int month, int count,
                                                   const std::function<void(int)>& complete,
                                                   const std::function<void(int)>& uncomplete) {
    const LevelInfoDailyGroupData* group = GetGroupData(year, month);
    if (!group) return;
    int done = 0;
    for (const auto& level : group->levelList) {
        if (done < count) {
            if (!IsComplete(level.ID) && complete) complete(level.ID);
            // Counts levels that were already complete too, so done is the position in the list,
            // not the number of changes.
            ++done;
        } else if (IsComplete(level.ID) && uncomplete) {
            uncomplete(level.ID);
        }
    }
}

}  // namespace tessavel
