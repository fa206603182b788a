#pragma once
// The daily calendar the game-data facade makes at start-up and forwards to: the calendar table
// ("Config/Levels/LevelList_2", months oldest first, a level a day), an index of its levels by id
// and the listed months up to the current network month. Whether a level is done is asked of the
// level saves through `isComplete`, which the facade sets. Main thread only.
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "gamedata/game/LevelInfoData.h"

namespace tessavel {

class DailyDataMgr {
public:
    static constexpr const char* TableKey = "Config/Levels/LevelList_2";

    // Loads and indexes the table, then calls back (also when the table cannot be loaded: it is
    // then empty, and the loader has logged why).
    void LoadConfig(std::function<void()> callback);
    // The table as given (in place of a load): indexed and checked like a loaded one, and kept over
    // the result of a load still running.
    void SetMonths(std::vector<LevelInfoDailyGroupData> months);
    void SetCompletionQuery(std::function<bool(int levelId)> isComplete) {
        isComplete_ = std::move(isComplete);
    }

    const LevelInfoDailyData* GetLevelData(int levelId) const;
    // The listed months: the table's own groups (never copies), so a group or level pointer any
    // query returns stays valid while the listing is rebuilt in a new month. Months after the
    // current network month are not listed yet.
    const std::vector<const LevelInfoDailyGroupData*>& GetLevelList();
    const LevelInfoDailyGroupData* GetGroupData(int year, int month);
    const LevelInfoDailyData* GetTodayLevelInfo();
    const LevelInfoDailyData* GetFirstDayLevelInfo();
    const LevelInfoDailyData* GetTargetLevelInfo(int year, int month, int day);
    bool CheckCurMonthHaveUncompleteLevel();
    int GetTargetMonthCompleteLevelCount(int year, int month);
    int GetTargetMonthLevelTotalCount(int year, int month);
    int GetDailyTargetMonthLevelCanShowCount(int year, int month);
    bool CheckDayIsExpiredDate(int year, int month, int day) const;
    bool CheckDayIsFutureDate(int year, int month, int day) const;
    bool HaveDailyLevels(int year, int month);
    // Both read the listing as of now (rebuilt first in a new network month), never a stale one.
    bool IsMinMonth(int year, int month);
    const LevelInfoDailyGroupData* GetFirstMonthData();
    const LevelInfoDailyGroupData* GetLastMonthData();
    bool IsFirstUnCompleteDay(int year, int month, int day);
    // Developer tool: brings the month's completed count to `targetCount` (clamped to 0 .. the
    // month's level count): completes open levels in list order, or removes completions in list
    // order, until the count is reached. Nothing for a month not listed.
    void TestSetTargetMonthCompelteCount(int year, int month, int targetCount,
                                         const std::function<void(int)>& complete,
                                         const std::function<void(int)>& uncomplete);

    // The warnings of the last load or SetMonths: months whose positions are not their days or
    // whose length is outside 28..31.
    const std::vector<std::string>& tableWarnings() const { return warnings_; }

private:
    void TakeTable(std::vector<LevelInfoDailyGroupData> months);
    bool IsComplete(int levelId) const { return isComplete_ && isComplete_(levelId); }
    std::vector<LevelInfoDailyGroupData> _configListData;
    std::unordered_map<int, const LevelInfoDailyData*> _configMapData;
    std::vector<const LevelInfoDailyGroupData*> _dailyLevelList;
    std::pair<int, int> _lastGetDailyLevelListTime{0, 0};
    std::vector<std::string> warnings_;
    int tableGeneration_ = 0;  // counts the loads begun and the tables given
    std::function<bool(int)> isComplete_;
};

}  // namespace tessavel
