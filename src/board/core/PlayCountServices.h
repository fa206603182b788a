#pragma once
// What a won level reports to the counters of later subsystems: the daily tasks (levels won,
// combos made, pieces collected, coins gained and spent) and the leaderboard (levels won today, the combo total).
// Each question is a small interface with a neutral answer that counts in memory, so a build
// without those subsystems, and its tests, can read what a level reported. The composition root
// installs them; the daily tasks' object also answers the records' coin counts
// (RecordServices::coinTasks), so every coin report reaches the same counter. Main thread only.
#include "framework/Seam.h"
#include "framework/Singleton.h"
#include "gamedata/records/RecordServices.h"

namespace tessavel {

// The weekly daily-task board's counters.
class IDailyTaskCounts : public ICoinTasks {
public:
    // One more level won (tasks of the complete-levels kind).
    virtual void CheckCompleteLevelCountTask() = 0;
    // Combos made in a won level.
    virtual void CheckTotalComboCountTask(int count) = 0;
    // Decoration pieces collected (they fly home after a level).
    virtual void CheckGetPieceCountTask(int count) = 0;
    // Coins gained and spent: CheckGetCoinCountTask, CheckUseCoinCountTask (ICoinTasks).
};

// No daily-task board: the reports are summed and kept for as long as the game runs.
class CountedDailyTasks final : public IDailyTaskCounts {
public:
    void CheckCompleteLevelCountTask() override { ++completeLevels; }
    void CheckTotalComboCountTask(int count) override { totalCombos += count; }
    void CheckGetPieceCountTask(int count) override { gotPieces += count; }
    void CheckGetCoinCountTask(int count) override { gotCoins += count; }
    void CheckUseCoinCountTask(int count) override { usedCoins += count; }

    int completeLevels = 0;
    int totalCombos = 0;
    int gotPieces = 0;
    int gotCoins = 0;
    int usedCoins = 0;
};

// The leaderboard's level and combo counts.
class ILeaderboardCounts {
public:
    virtual ~ILeaderboardCounts() = default;
    // The leaderboard's combo total (kept only while its feature is shown and unlocked).
    virtual int TotalComboCount() const = 0;
    virtual void SetTotalComboCount(int count) = 0;
    // One more level played on the leaderboard's current day.
    virtual void AddCompleteLevel() = 0;
    // The leaderboard event opens (its unlock level was entered).
    virtual void RankOpen() = 0;
    // Whether its shown standings are empty, and their rebuild.
    virtual bool RankShownListEmpty() const = 0;
    virtual void ReAddRankData() = 0;
};

// No leaderboard: the counts are kept in memory for as long as the game runs; opening it and
// rebuilding its standings are only counted (the standings are empty until the first rebuild).
class CountedLeaderboard final : public ILeaderboardCounts {
public:
    int TotalComboCount() const override { return totalCombos; }
    void SetTotalComboCount(int count) override { totalCombos = count; }
    void AddCompleteLevel() override { ++completeLevels; }
    void RankOpen() override { ++opens; }
    bool RankShownListEmpty() const override { return rebuilds == 0; }
    void ReAddRankData() override { ++rebuilds; }

    int totalCombos = 0;
    int completeLevels = 0;
    int opens = 0;
    int rebuilds = 0;
};

class PlayCountServices : public Singleton<PlayCountServices> {
public:
    void SetDailyTasks(IDailyTaskCounts* tasks) { dailyTasks_.Install(tasks); }
    void SetLeaderboard(ILeaderboardCounts* board) { leaderboard_.Install(board); }
    // The neutral answers, chosen on purpose (the composition root until those subsystems land).
    void InstallNeutral() {
        dailyTasks_.InstallNeutral();
        leaderboard_.InstallNeutral();
    }

    IDailyTaskCounts& dailyTasks() const { return dailyTasks_.get(); }
    ILeaderboardCounts& leaderboard() const { return leaderboard_.get(); }
    // The in-memory counters, for tests and the developer panel.
    CountedDailyTasks& countedDailyTasks() const { return dailyTasks_.neutral(); }
    CountedLeaderboard& countedLeaderboard() const { return leaderboard_.neutral(); }

    // Test support: every seam back to unset and the in-memory counts to zero.
    void ResetForTests() {
        dailyTasks_.Install(nullptr);
        leaderboard_.Install(nullptr);
        dailyTasks_.neutral() = {};
        leaderboard_.neutral() = {};
    }

private:
    friend class Singleton<PlayCountServices>;
    PlayCountServices() = default;

    Seam<IDailyTaskCounts, CountedDailyTasks> dailyTasks_{"PlayCountServices.dailyTasks"};
    Seam<ILeaderboardCounts, CountedLeaderboard> leaderboard_{"PlayCountServices.leaderboard"};
};

}  // namespace tessavel
