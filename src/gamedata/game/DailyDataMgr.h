#pragma once
// The daily calendar the game-data facade makes at start-up and forwards to: the listed months up
// to the current network month. Whether a level is done is asked of the level saves through
// `isComplete`, which the facade sets. The calendar table comes with the daily feature; until then
// the months are those given to SetMonths (none at first) and the load calls back on the next
// frame. Main thread only.
#include <functional>
#include <utility>
#include <vector>

#include "gamedata/game/LevelInfoData.h"

namespace tessavel {

class DailyDataMgr {
public:
    void LoadConfig(std::function<void()> callback);
    void SetMonths(std::vector<LevelInfoDailyGroupData> months) {
        months_ = std::move(months);
        listedYear_ = -1;
    }
    void SetCompletionQuery(std::function<bool(int levelId)> isComplete) {
        isComplete_ = std::move(isComplete);
    }

    const LevelInfoDailyData* GetLevelData(int levelId) const;
    // Months after the current network month are not listed yet.
    const std::vector<LevelInfoDailyGroupData>& GetLevelList();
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
    bool IsMinMonth(int year, int month);
    const LevelInfoDailyGroupData* GetFirstMonthData();
    const LevelInfoDailyGroupData* GetLastMonthData();
    bool IsFirstUnCompleteDay(int year, int month, int day);
    // Completes or un-completes levels of the month until `count` are complete.
    void TestSetTargetMonthCompelteCount(int year, int month, int count,
                                         const std::function<void(int)>& complete,
                                         const std::function<void(int)>& uncomplete);

private:
    bool IsComplete(int levelId) const { return isComplete_ && isComplete_(levelId); }
    std::vector<LevelInfoDailyGroupData> months_;
    std::vector<LevelInfoDailyGroupData> listed_;
    int listedYear_ = -1;
    int listedMonth_ = -1;
    std::function<bool(int)> isComplete_;
};

}  // namespace tessavel
