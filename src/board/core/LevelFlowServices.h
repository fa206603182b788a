#pragma once
// What the level's entry, win and exit hooks ask of the subsystems that come later: the open
// states and counters of the level pass and the timed events, and the in-level screens. Each
// question is a small interface; the later subsystems' questions have a neutral answer beside them
// until their class implements it. The composition root installs them. Main thread only.
#include <cstdint>

#include "framework/Seam.h"
#include "framework/Singleton.h"
#include "persistence/base/LoopActvityId.h"

namespace tessavel {

// The level pass and the events a won level pays into.
class ILevelEvents {
public:
    virtual ~ILevelEvents() = default;
    // The level pass counts one more level won.
    virtual void AddCompleteLevelCount() = 0;
    virtual LoopActvityId GetLoopActvityId() const = 0;
    // The dig-and-sticker event: open, and its magic wands.
    virtual bool WaBaoIsOpen() const = 0;
    virtual void AddMagicWandCount(int count) = 0;
    // The merge event: open, and its boxes.
    virtual bool NewMergeIsOpen() const = 0;
    virtual void AddBoxCount(int count) = 0;
    // The board-game event: open, and its dice.
    virtual bool ChristmasIsOpen() const = 0;
    virtual void AddDiceCount(int count) = 0;
    // The day start (ms) on which each event's gift offer was last shown automatically.
    virtual int64_t AutoShowWaBaoGiftTime() const = 0;
    virtual int64_t AutoShowNewMergeGiftTime() const = 0;
    virtual int64_t AutoShowChristmasGiftTime() const = 0;
    // The event's base and theme resources are on the device.
    virtual bool WaBaoIsReady(int themeId) const = 0;
    virtual bool NewMergeIsReady(int themeId) const = 0;
};

// No event subsystem: every event is closed and no loop event runs unless set; what is paid is
// only counted, so a build without the events still shows what a win would pay. No event's
// resources are on the device and no gift offer was shown.
class ClosedLevelEvents final : public ILevelEvents {
public:
    LoopActvityId loopId = LoopActvityId::None;
    bool waBaoOpen = false;
    bool newMergeOpen = false;
    bool christmasOpen = false;
    int completeLevelCount = 0;
    int magicWandCount = 0;
    int boxCount = 0;
    int diceCount = 0;
    int64_t waBaoGiftShownDay = 0;
    int64_t newMergeGiftShownDay = 0;
    int64_t christmasGiftShownDay = 0;
    bool waBaoReady = false;
    bool newMergeReady = false;

    void AddCompleteLevelCount() override { ++completeLevelCount; }
    LoopActvityId GetLoopActvityId() const override { return loopId; }
    bool WaBaoIsOpen() const override { return waBaoOpen; }
    void AddMagicWandCount(int count) override { magicWandCount += count; }
    bool NewMergeIsOpen() const override { return newMergeOpen; }
    void AddBoxCount(int count) override { boxCount += count; }
    bool ChristmasIsOpen() const override { return christmasOpen; }
    void AddDiceCount(int count) override { diceCount += count; }
    int64_t AutoShowWaBaoGiftTime() const override { return waBaoGiftShownDay; }
    int64_t AutoShowNewMergeGiftTime() const override { return newMergeGiftShownDay; }
    int64_t AutoShowChristmasGiftTime() const override { return christmasGiftShownDay; }
    bool WaBaoIsReady(int) const override { return waBaoReady; }
    bool NewMergeIsReady(int) const override { return newMergeReady; }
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
    void SetEvents(ILevelEvents* events) { events_.Install(events); }
    void SetScreens(IInLevelScreens* screens) { screens_.Install(screens); }
    // The neutral answers, chosen on purpose (the composition root until those subsystems land).
    void InstallNeutral() { events_.InstallNeutral(); }

    ILevelEvents& events() const { return events_.get(); }
    IInLevelScreens& screens() const { return screens_.get(); }

    // Test support: every seam back to unset.
    void ResetForTests() {
        events_.Install(nullptr);
        screens_.Install(nullptr);
    }

private:
    friend class Singleton<LevelFlowServices>;
    LevelFlowServices() = default;

    Seam<ILevelEvents, ClosedLevelEvents> events_{"LevelFlowServices.events"};
    // Answered by the in-level screens themselves (level/screen), installed by the composition.
    Seam<IInLevelScreens> screens_{"LevelFlowServices.screens"};
};

}  // namespace tessavel
