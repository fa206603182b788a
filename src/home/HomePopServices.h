#pragma once
// What the home screen's feature pop-ups ask of the subsystems still to come: the daily-task board,
// the three timed events (dig, merge, board game) and the end of the running loop event. Each
// question is a small interface with a neutral answer beside it (no award waiting and nothing to
// show; no event open, nothing left over, preparation failing); the neutral answers keep what they
// are told, so a build without those subsystems still records what the pop-ups did. The
// composition installs the real ones as they land. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/Seam.h"
#include "framework/Singleton.h"

namespace tessavel {

// What the daily-task board's automatic show finds.
enum class AutoShowTaskState { None = 0, NewDay = 1, NewWeek = 2 };

class IDailyTaskBoard {
public:
    virtual ~IDailyTaskBoard() = default;
    // Finished tasks of the running week whose award waits (0 while locked or outside the week).
    virtual int GetCanGetAwardTaskCount() = 0;
    // NewDay: inside the running week and the board not yet shown today; NewWeek: the week has
    // ended (with `canCreateTask` the next week is created).
    virtual AutoShowTaskState CheckAutoShowTask(bool canCreateTask) = 0;
    // The day start (ms) on which the board was last shown automatically.
    virtual void SetLashShowTime(std::int64_t dayStartMs) = 0;
    // Create the next week once the open board closes.
    virtual void SetWaitCreateTask(bool wait) = 0;
    // Creates the next week, records today as shown and queues the board.
    virtual void NewRoundCreateTask() = 0;
};

class NoDailyTaskBoard final : public IDailyTaskBoard {
public:
    int awardTasks = 0;
    AutoShowTaskState autoShow = AutoShowTaskState::None;
    std::vector<bool> autoShowAsked;  // the canCreateTask of each check
    std::int64_t lashShowTime = 0;
    bool waitCreateTask = false;
    int newRounds = 0;

    int GetCanGetAwardTaskCount() override { return awardTasks; }
    AutoShowTaskState CheckAutoShowTask(bool canCreateTask) override {
        autoShowAsked.push_back(canCreateTask);
        return autoShow;
    }
    void SetLashShowTime(std::int64_t dayStartMs) override { lashShowTime = dayStartMs; }
    void SetWaitCreateTask(bool wait) override { waitCreateTask = wait; }
    void NewRoundCreateTask() override { ++newRounds; }
};

// What every timed event's pop-ups record.
class ITimedEventPops {
public:
    virtual ~ITimedEventPops() = default;
    // The end notice was seen.
    virtual void SetHaveShowEnd(bool shown) = 0;
    // Whether the event's home button still shows after its end.
    virtual void SetEndCanShowIcon(bool show) = 0;
    virtual void SetHaveShowNoticePop(bool shown) = 0;
    // The day start (ms) on which the gift offer was last shown automatically.
    virtual void SetAutoShowGiftTime(std::int64_t dayStartMs) = 0;
};

// The events whose configuration and resources are prepared per theme before their panels open.
class IThemedEventPops : public ITimedEventPops {
public:
    // Calls back true once the theme's configuration and resources are present, false when they
    // are not (their download then starts).
    virtual void LoadConfigAndCheckRes(int themeId, std::function<void(bool)> done) = 0;
};

// The dig-and-sticker event.
class IDigEventPops : public IThemedEventPops {
public:
    virtual int MagicWandCount() = 0;
    // Grids dug through.
    virtual int LevelIndex() = 0;
    virtual void SetHaveShowOpenPop(bool shown) = 0;
};

// The merge event.
class IMergeEventPops : public IThemedEventPops {
public:
    virtual int BoxCount() = 0;
    virtual int GetSaveCellDataCount() = 0;
    virtual int GetCanGetProgressAwardCount() = 0;
    // Rewards the end notice's final state still has to pay (the book's, the board's gold).
    virtual bool OwesEndRewards() = 0;
    virtual void SetLastShowOpenTime(std::int64_t dayStartMs) = 0;
    virtual int LevelIndex() = 0;
    virtual int GetMaxLevel() = 0;
    virtual int HaveUnlockAreaId() = 0;
    virtual int LockAreaCount() = 0;
    // The highest unlocked item id of that type, -1 when none.
    virtual int GetMaxUnlockIdWithType(int itemType) = 0;
    // The panel of the theme's merge board.
    virtual std::string GetMainViewName() = 0;
};

// The board-game event.
class IBoardGameEventPops : public ITimedEventPops {
public:
    virtual int DiceCount() = 0;
    virtual void SetLastShowOpenTime(std::int64_t dayStartMs) = 0;
};

// What the neutral events keep of what they are told.
struct KeptEventPops {
    bool haveShowEnd = false;
    bool endCanShowIcon = true;
    bool haveShowNoticePop = false;
    std::int64_t autoShowGiftTime = 0;
    // The themes prepared, in order; preparation answers `ready`.
    std::vector<int> themesPrepared;
    bool ready = false;
};

template <class Interface>
class KeptEvent : public Interface, public KeptEventPops {
public:
    void SetHaveShowEnd(bool shown) override { haveShowEnd = shown; }
    void SetEndCanShowIcon(bool show) override { endCanShowIcon = show; }
    void SetHaveShowNoticePop(bool shown) override { haveShowNoticePop = shown; }
    void SetAutoShowGiftTime(std::int64_t dayStartMs) override { autoShowGiftTime = dayStartMs; }
};

template <class Interface>
class KeptThemedEvent : public KeptEvent<Interface> {
public:
    void LoadConfigAndCheckRes(int themeId, std::function<void(bool)> done) override {
        this->themesPrepared.push_back(themeId);
        if (done) done(this->ready);
    }
};

class NoDigEvent final : public KeptThemedEvent<IDigEventPops> {
public:
    int magicWandCount = 0;
    int levelIndex = 0;
    bool haveShowOpenPop = false;

    int MagicWandCount() override { return magicWandCount; }
    int LevelIndex() override { return levelIndex; }
    void SetHaveShowOpenPop(bool shown) override { haveShowOpenPop = shown; }
};

class NoMergeEvent final : public KeptThemedEvent<IMergeEventPops> {
public:
    int boxCount = 0;
    int saveCellDataCount = 0;
    int progressAwardCount = 0;
    bool owesEndRewards = false;
    std::int64_t lastShowOpenTime = 0;
    int levelIndex = 0;
    int maxLevel = 12;
    int haveUnlockAreaId = 0;
    int lockAreaCount = 0;
    int maxSideUnlockId = -1;  // of item type 2; every other type has none
    std::string mainViewName;

    int BoxCount() override { return boxCount; }
    int GetSaveCellDataCount() override { return saveCellDataCount; }
    int GetCanGetProgressAwardCount() override { return progressAwardCount; }
    bool OwesEndRewards() override { return owesEndRewards; }
    void SetLastShowOpenTime(std::int64_t dayStartMs) override { lastShowOpenTime = dayStartMs; }
    int LevelIndex() override { return levelIndex; }
    int GetMaxLevel() override { return maxLevel; }
    int HaveUnlockAreaId() override { return haveUnlockAreaId; }
    int LockAreaCount() override { return lockAreaCount; }
    int GetMaxUnlockIdWithType(int itemType) override { return itemType == 2 ? maxSideUnlockId : -1; }
    std::string GetMainViewName() override { return mainViewName; }
};

class NoBoardGameEvent final : public KeptEvent<IBoardGameEventPops> {
public:
    int diceCount = 0;
    std::int64_t lastShowOpenTime = 0;

    int DiceCount() override { return diceCount; }
    void SetLastShowOpenTime(std::int64_t dayStartMs) override { lastShowOpenTime = dayStartMs; }
};

// Ends the running loop event once its end notices are done: it is forgotten and the next one
// looked for.
class ILoopEventEnd {
public:
    virtual ~ILoopEventEnd() = default;
    virtual void SetCurrentLoopActivityEnd() = 0;
};

// No loop event runs: the ends asked for are counted.
class NoLoopEventEnd final : public ILoopEventEnd {
public:
    int ends = 0;
    void SetCurrentLoopActivityEnd() override { ++ends; }
};

class HomePopServices : public Singleton<HomePopServices> {
public:
    // Not owned; null goes back to the neutral answer.
    void SetDailyTasks(IDailyTaskBoard* v) { dailyTasks_.Install(v); }
    void SetDigEvent(IDigEventPops* v) { digEvent_.Install(v); }
    void SetMergeEvent(IMergeEventPops* v) { mergeEvent_.Install(v); }
    void SetBoardGameEvent(IBoardGameEventPops* v) { boardGameEvent_.Install(v); }
    void SetLoopEventEnd(ILoopEventEnd* v) { loopEventEnd_.Install(v); }
    // Every seam to its neutral answer, chosen on purpose (the composition, until the owners land).
    void InstallNeutral();

    IDailyTaskBoard& dailyTasks() const { return dailyTasks_.get(); }
    IDigEventPops& digEvent() const { return digEvent_.get(); }
    IMergeEventPops& mergeEvent() const { return mergeEvent_.get(); }
    IBoardGameEventPops& boardGameEvent() const { return boardGameEvent_.get(); }
    ILoopEventEnd& loopEventEnd() const { return loopEventEnd_.get(); }

    NoDailyTaskBoard& neutralDailyTasks() const { return dailyTasks_.neutral(); }
    NoDigEvent& neutralDigEvent() const { return digEvent_.neutral(); }
    NoMergeEvent& neutralMergeEvent() const { return mergeEvent_.neutral(); }
    NoBoardGameEvent& neutralBoardGameEvent() const { return boardGameEvent_.neutral(); }
    NoLoopEventEnd& neutralLoopEventEnd() const { return loopEventEnd_.neutral(); }

    // Test support: every seam unset, every neutral answer fresh.
    void ResetForTests();

private:
    friend class Singleton<HomePopServices>;
    HomePopServices() = default;

    Seam<IDailyTaskBoard, NoDailyTaskBoard> dailyTasks_{"HomePopServices.dailyTasks"};
    Seam<IDigEventPops, NoDigEvent> digEvent_{"HomePopServices.digEvent"};
    Seam<IMergeEventPops, NoMergeEvent> mergeEvent_{"HomePopServices.mergeEvent"};
    Seam<IBoardGameEventPops, NoBoardGameEvent> boardGameEvent_{"HomePopServices.boardGameEvent"};
    Seam<ILoopEventEnd, NoLoopEventEnd> loopEventEnd_{"HomePopServices.loopEventEnd"};
};

}  // namespace tessavel
