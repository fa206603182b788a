#pragma once
// What the level's entry, win and exit hooks ask of the subsystems that come later: the repeating
// events' scheduler with the merge event, the board-game event, the dig event, and the in-level
// screens (a won level is announced as LevelSignals::LevelWon). Each owner answers its own small interface;
// the later subsystems' have a neutral answer beside them until their class implements it. The composition
// root installs them. Main thread only.
#include <cstdint>

#include "framework/Seam.h"
#include "framework/Singleton.h"
#include "base/data/LoopActvityId.h"

namespace tessavel {

// What level play asks of each subsystem a won level counts or pays into, one interface per owner.

// The repeating events' scheduler and the merge event: which repeating event runs, and the merge
// event's state, its boxes, the day (start, ms) its gift offer last showed by itself and whether
// a theme's resources are on the device.
class ILoopMergeLevels {
public:
    virtual ~ILoopMergeLevels() = default;
    virtual LoopActvityId GetLoopActvityId() const = 0;
    virtual bool NewMergeIsOpen() const = 0;
    virtual void AddBoxCount(int count) = 0;
    virtual int64_t AutoShowNewMergeGiftTime() const = 0;
    virtual bool NewMergeIsReady(int themeId) const = 0;
};

// The board-game event: open, its dice, and the day its gift offer last showed by itself.
class IBoardGameLevels {
public:
    virtual ~IBoardGameLevels() = default;
    virtual bool ChristmasIsOpen() const = 0;
    virtual void AddDiceCount(int count) = 0;
    virtual int64_t AutoShowChristmasGiftTime() const = 0;
};

// The dig-and-sticker event: open, its magic wands, the day its gift offer last showed by itself,
// and whether a theme's resources are on the device.
class IDigLevels {
public:
    virtual ~IDigLevels() = default;
    virtual bool WaBaoIsOpen() const = 0;
    virtual void AddMagicWandCount(int count) = 0;
    virtual int64_t AutoShowWaBaoGiftTime() const = 0;
    virtual bool WaBaoIsReady(int themeId) const = 0;
};

// The neutral answers while a subsystem is still to come: every event closed and no repeating event
// running unless set; what is paid is only counted, so a build without the events still shows
// what a win would pay. No theme's resources are on the device and no gift offer was shown.
class ClosedLoopMerge final : public ILoopMergeLevels {
public:
    LoopActvityId loopId = LoopActvityId::None;
    bool newMergeOpen = false;
    int boxCount = 0;
    int64_t newMergeGiftShownDay = 0;
    bool newMergeReady = false;

    LoopActvityId GetLoopActvityId() const override { return loopId; }
    bool NewMergeIsOpen() const override { return newMergeOpen; }
    void AddBoxCount(int count) override { boxCount += count; }
    int64_t AutoShowNewMergeGiftTime() const override { return newMergeGiftShownDay; }
    bool NewMergeIsReady(int) const override { return newMergeReady; }
};

class ClosedBoardGame final : public IBoardGameLevels {
public:
    bool christmasOpen = false;
    int diceCount = 0;
    int64_t christmasGiftShownDay = 0;

    bool ChristmasIsOpen() const override { return christmasOpen; }
    void AddDiceCount(int count) override { diceCount += count; }
    int64_t AutoShowChristmasGiftTime() const override { return christmasGiftShownDay; }
};

class ClosedDig final : public IDigLevels {
public:
    bool waBaoOpen = false;
    int magicWandCount = 0;
    int64_t waBaoGiftShownDay = 0;
    bool waBaoReady = false;

    bool WaBaoIsOpen() const override { return waBaoOpen; }
    void AddMagicWandCount(int count) override { magicWandCount += count; }
    int64_t AutoShowWaBaoGiftTime() const override { return waBaoGiftShownDay; }
    bool WaBaoIsReady(int) const override { return waBaoReady; }
};

// The in-level screen on show.
class IInLevelScreens {
public:
    virtual ~IInLevelScreens() = default;
    // Whether the shown in-level screen (grid or shaped) may show an area's completion now.
    virtual bool CanShowAreaComplete() const = 0;
};

class LevelFlowServices : public Singleton<LevelFlowServices> {
public:
    void SetLoopMerge(ILoopMergeLevels* loopMerge) { loopMerge_.Install(loopMerge); }
    void SetBoardGame(IBoardGameLevels* boardGame) { boardGame_.Install(boardGame); }
    void SetDig(IDigLevels* dig) { dig_.Install(dig); }
    void SetScreens(IInLevelScreens* screens) { screens_.Install(screens); }
    // The neutral answers, chosen on purpose (the composition root until those subsystems land).
    void InstallNeutral() {
        loopMerge_.InstallNeutral();
        boardGame_.InstallNeutral();
        dig_.InstallNeutral();
    }

    ILoopMergeLevels& loopMerge() const { return loopMerge_.get(); }
    IBoardGameLevels& boardGame() const { return boardGame_.get(); }
    IDigLevels& dig() const { return dig_.get(); }
    IInLevelScreens& screens() const { return screens_.get(); }

    // Test support: every seam back to unset.
    void ResetForTests() {
        loopMerge_.Install(nullptr);
        boardGame_.Install(nullptr);
        dig_.Install(nullptr);
        screens_.Install(nullptr);
    }

private:
    friend class Singleton<LevelFlowServices>;
    LevelFlowServices() = default;

    Seam<ILoopMergeLevels, ClosedLoopMerge> loopMerge_{"LevelFlowServices.loopMerge"};
    Seam<IBoardGameLevels, ClosedBoardGame> boardGame_{"LevelFlowServices.boardGame"};
    Seam<IDigLevels, ClosedDig> dig_{"LevelFlowServices.dig"};
    // Answered by the in-level screens themselves (level/screen), installed by the composition.
    Seam<IInLevelScreens> screens_{"LevelFlowServices.screens"};
};

}  // namespace tessavel
