#pragma once
// What the developer panel asks of subsystems that are built above it or not built yet. Each
// interface is one group of actions; its neutral implementation keeps the values it is given and
// records every call (as "Name arg"), so the panel works and can be checked before the owner lands.
// The owning subsystem installs its own implementation through DebugServices.
#include <array>
#include <string>
#include <vector>

#include "framework/DateTime.h"
#include "framework/Seam.h"
#include "framework/Singleton.h"

namespace engine {
class Behaviour;
}

namespace tessavel {

class LevelGameData;

// The calls a neutral implementation saw, oldest first.
class CallRecord {
public:
    void Record(std::string call) { calls_.push_back(std::move(call)); }
    const std::vector<std::string>& calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }

private:
    std::vector<std::string> calls_;
};

// Short tips on screen (the tips manager). showTime: 1 middle, 2 long.
class IDebugTips {
public:
    virtual ~IDebugTips() = default;
    virtual void ShowTip(const std::string& text, int showTime) = 0;
};
// Logs each tip, so a developer still sees it.
class LoggedDebugTips final : public IDebugTips, public CallRecord {
public:
    void ShowTip(const std::string& text, int showTime) override;
    int lastShowTime() const { return lastShowTime_; }

private:
    int lastShowTime_ = 0;
};

// The leaderboard event.
class IRankDebugActions {
public:
    virtual ~IRankDebugActions() = default;
    // ShowComboCount and TotalComboCount, then the board sorted again with the player's new data.
    virtual void SetComboCount(int count) = 0;
    // Ends the running leaderboard; true when there was one to end.
    virtual bool ForceRankEnd() = 0;
    // RankType (0 bronze .. 3 supreme), then the leaderboard's end.
    virtual void EndWithRankType(int rankType) = 0;
};
class RecordedRankActions final : public IRankDebugActions, public CallRecord {
public:
    void SetComboCount(int count) override { Record("SetComboCount " + std::to_string(count)); }
    bool ForceRankEnd() override {
        Record("ForceRankEnd");
        return false;
    }
    void EndWithRankType(int rankType) override { Record("EndWithRankType " + std::to_string(rankType)); }
};

// A counter with a shown copy, as the event managers keep them (dice, wands, boxes).
class ICountedItem {
public:
    virtual ~ICountedItem() = default;
    virtual int Count() const = 0;
    virtual void SetCount(int value) = 0;
    virtual void SetShowCount(int value) = 0;
};
class RecordedCountedItem : public ICountedItem, public CallRecord {
public:
    int Count() const override { return count_; }
    void SetCount(int value) override {
        count_ = value;
        Record("SetCount " + std::to_string(value));
    }
    void SetShowCount(int value) override {
        showCount_ = value;
        Record("SetShowCount " + std::to_string(value));
    }
    int showCount() const { return showCount_; }

private:
    int count_ = 0;
    int showCount_ = 0;
};

// The board-game event: its dice and its pass money.
class IBoardGameDebugActions : public ICountedItem {
public:
    virtual void AddMonoPolyMoney(int amount) = 0;
};
class RecordedBoardGameActions final : public IBoardGameDebugActions, public CallRecord {
public:
    int Count() const override { return dice_; }
    void SetCount(int value) override {
        dice_ = value;
        Record("SetDiceCount " + std::to_string(value));
    }
    void SetShowCount(int value) override {
        shown_ = value;
        Record("SetDiceShowCount " + std::to_string(value));
    }
    void AddMonoPolyMoney(int amount) override { Record("AddMonoPolyMoney " + std::to_string(amount)); }
    int showCount() const { return shown_; }

private:
    int dice_ = 0;
    int shown_ = 0;
};

// The merge event: its boxes and its item table.
class IMergeDebugActions : public ICountedItem {
public:
    virtual bool CheckHaveId(int itemId) const = 0;
};

// The daily tasks: seven days of five tasks.
class IDailyTaskDebugActions {
public:
    virtual ~IDailyTaskDebugActions() = default;
    virtual void CreateTask(bool newPlayer) = 0;
    virtual void SaveTaskData(bool now) = 0;
    // Tasks of a day (1..7).
    virtual int TaskCount(int day) const = 0;
    virtual bool HaveReceiveAward(int day, int index) const = 0;
    // Count = TargetCount and the task marked as changed to complete.
    virtual void CompleteTask(int day, int index) = 0;
};
class RecordedDailyTasks final : public IDailyTaskDebugActions, public CallRecord {
public:
    static constexpr int kDays = 7;
    static constexpr int kTasksPerDay = 5;
    void CreateTask(bool newPlayer) override;
    void SaveTaskData(bool now) override { Record(now ? "SaveTaskData now" : "SaveTaskData"); }
    int TaskCount(int day) const override { return day >= 1 && day <= kDays ? kTasksPerDay : 0; }
    bool HaveReceiveAward(int day, int index) const override;
    void CompleteTask(int day, int index) override;
    bool completed(int day, int index) const;
    void SetReceived(int day, int index, bool received);

private:
    struct Task {
        bool received = false;
        bool completed = false;
    };
    std::array<std::array<Task, kTasksPerDay>, kDays> tasks_{};
};

// The level pass: levels completed in the round, and a test order of the round's purchase.
class ILevelPassDebugActions {
public:
    virtual ~ILevelPassDebugActions() = default;
    virtual int TotalCompleteLevelCount() const = 0;
    virtual void SetTotalCompleteLevelCount(int value) = 0;
    virtual void GrantTestOrder() = 0;
};
class RecordedLevelPass final : public ILevelPassDebugActions, public CallRecord {
public:
    int TotalCompleteLevelCount() const override { return total_; }
    void SetTotalCompleteLevelCount(int value) override {
        total_ = value;
        Record("SetTotalCompleteLevelCount " + std::to_string(value));
    }
    void GrantTestOrder() override { Record("GrantTestOrder"); }

private:
    int total_ = 0;
};

// The complete-all-levels stage mode.
class IStageModeDebugActions {
public:
    virtual ~IStageModeDebugActions() = default;
    virtual bool InGamePlay() const = 0;
    virtual void SetCurrStage(int stage) = 0;
    virtual void SetLoopIndex(int index) = 0;
};
class RecordedStageMode final : public IStageModeDebugActions, public CallRecord {
public:
    bool InGamePlay() const override { return inPlay_; }
    void SetCurrStage(int stage) override { Record("SetCurrStage " + std::to_string(stage)); }
    void SetLoopIndex(int index) override { Record("SetLoopIndex " + std::to_string(index)); }
    void SetInGamePlay(bool v) { inPlay_ = v; }

private:
    bool inPlay_ = false;
};

// The area lock of level play and the main level path's position.
class ILevelDebugActions {
public:
    virtual ~ILevelDebugActions() = default;
    // The lock's area chosen with its zoom (animated, notified).
    virtual void SelectLockArea(LevelGameData& level, int areaIndex) = 0;
    // The next main-path level to play.
    virtual void SetMainPathIndex(int index) = 0;
    // Puts every piece of the grid level on screen in its place, empties the tray and reloads it;
    // `host` runs the template load.
    virtual void CompleteBoard(LevelGameData& level, engine::Behaviour& host) = 0;
};
class RecordedLevelActions final : public ILevelDebugActions, public CallRecord {
public:
    void SelectLockArea(LevelGameData& level, int areaIndex) override;
    void SetMainPathIndex(int index) override { Record("SetMainPathIndex " + std::to_string(index)); }
    void CompleteBoard(LevelGameData& level, engine::Behaviour& host) override;
};

// The game's calendar: the row that shows its date and sets or moves it.
class IDebugClock {
public:
    virtual ~IDebugClock() = default;
    virtual DateTime Now() const = 0;
    // The calendar reads `local` from now on and runs on from it.
    virtual void Set(DateTime local) = 0;
    // Back to the calendar's own base (network or device time).
    virtual void Clear() = 0;
    virtual bool IsSet() const = 0;
};
// The network clock itself, which every build has.
class NetTimeDebugClock final : public IDebugClock {
public:
    DateTime Now() const override;
    void Set(DateTime local) override;
    void Clear() override;
    bool IsSet() const override;
};

class DebugServices : public Singleton<DebugServices> {
public:
    void SetTips(IDebugTips* v) { tips_.Install(v); }
    void SetRank(IRankDebugActions* v) { rank_.Install(v); }
    void SetBoardGame(IBoardGameDebugActions* v) { boardGame_.Install(v); }
    void SetMagicWands(ICountedItem* v) { wands_.Install(v); }
    void SetMerge(IMergeDebugActions* v) { merge_.Install(v); }
    void SetDailyTasks(IDailyTaskDebugActions* v) { dailyTasks_.Install(v); }
    void SetLevelPass(ILevelPassDebugActions* v) { levelPass_.Install(v); }
    void SetStageMode(IStageModeDebugActions* v) { stageMode_.Install(v); }
    void SetLevel(ILevelDebugActions* v) { level_.Install(v); }
    void SetClock(IDebugClock* v) { clock_.Install(v); }
    // Every seam to its recording answer, chosen on purpose (the composition, until the owners land).
    void InstallNeutral();
    // The same but for the level actions, which the board core answers, and the leaderboard, the
    // task board and the level pass, which answer their own.
    void InstallNeutralFeatures();

    IDebugTips& tips() const { return tips_.get(); }
    IRankDebugActions& rank() const { return rank_.get(); }
    IBoardGameDebugActions& boardGame() const { return boardGame_.get(); }
    ICountedItem& magicWands() const { return wands_.get(); }
    IMergeDebugActions& merge() const { return merge_.get(); }
    IDailyTaskDebugActions& dailyTasks() const { return dailyTasks_.get(); }
    ILevelPassDebugActions& levelPass() const { return levelPass_.get(); }
    IStageModeDebugActions& stageMode() const { return stageMode_.get(); }
    ILevelDebugActions& level() const { return level_.get(); }
    IDebugClock& clock() const { return clock_.get(); }

    // The neutral answers, for tests and for the owners' absence.
    LoggedDebugTips& neutralTips() const { return tips_.neutral(); }
    RecordedRankActions& neutralRank() const { return rank_.neutral(); }
    RecordedBoardGameActions& neutralBoardGame() const { return boardGame_.neutral(); }
    RecordedCountedItem& neutralMagicWands() const { return wands_.neutral(); }
    RecordedDailyTasks& neutralDailyTasks() const { return dailyTasks_.neutral(); }
    RecordedLevelPass& neutralLevelPass() const { return levelPass_.neutral(); }
    RecordedStageMode& neutralStageMode() const { return stageMode_.neutral(); }
    RecordedLevelActions& neutralLevel() const { return level_.neutral(); }

    // Test support: every seam unset, every neutral answer fresh.
    void ResetForTests();

private:
    friend class Singleton<DebugServices>;
    DebugServices() = default;

    Seam<IDebugTips, LoggedDebugTips> tips_{"DebugServices.tips"};
    Seam<IRankDebugActions, RecordedRankActions> rank_{"DebugServices.rank"};
    Seam<IBoardGameDebugActions, RecordedBoardGameActions> boardGame_{"DebugServices.boardGame"};
    Seam<ICountedItem, RecordedCountedItem> wands_{"DebugServices.magicWands"};
    // Answered by the merge event (MergeDebugActions); no neutral answer.
    Seam<IMergeDebugActions> merge_{"DebugServices.merge"};
    Seam<IDailyTaskDebugActions, RecordedDailyTasks> dailyTasks_{"DebugServices.dailyTasks"};
    Seam<ILevelPassDebugActions, RecordedLevelPass> levelPass_{"DebugServices.levelPass"};
    Seam<IStageModeDebugActions, RecordedStageMode> stageMode_{"DebugServices.stageMode"};
    Seam<ILevelDebugActions, RecordedLevelActions> level_{"DebugServices.level"};
    Seam<IDebugClock, NetTimeDebugClock> clock_{"DebugServices.clock"};
};

}  // namespace tessavel
