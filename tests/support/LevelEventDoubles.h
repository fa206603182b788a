#pragma once
// One test double for what level play asks of the timed events and tells the level pass: answers
// set by the test, payments and won levels counted. Install() puts it in each of the three seams
// and subscribes it to the won levels.
#include <cstdint>

#include "board/core/LevelFlowServices.h"
#include "board/core/LevelSignals.h"

namespace tessavel {

class TestLevelEvents final : public ILoopMergeLevels, public IBoardGameLevels, public IDigLevels {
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

    void Install() {
        LevelFlowServices& flow = LevelFlowServices::Instance();
        flow.SetLoopMerge(this);
        flow.SetBoardGame(this);
        flow.SetDig(this);
        won_ =
            LevelSignals::Instance().LevelWon.Subscribe([this](const LevelResult&) { ++completeLevelCount; });
    }

    LoopActvityId GetLoopActvityId() const override { return loopId; }
    bool NewMergeIsOpen() const override { return newMergeOpen; }
    void AddBoxCount(int count) override { boxCount += count; }
    int64_t AutoShowNewMergeGiftTime() const override { return newMergeGiftShownDay; }
    bool NewMergeIsReady(int) const override { return newMergeReady; }
    bool ChristmasIsOpen() const override { return christmasOpen; }
    void AddDiceCount(int count) override { diceCount += count; }
    int64_t AutoShowChristmasGiftTime() const override { return christmasGiftShownDay; }
    bool WaBaoIsOpen() const override { return waBaoOpen; }
    void AddMagicWandCount(int count) override { magicWandCount += count; }
    int64_t AutoShowWaBaoGiftTime() const override { return waBaoGiftShownDay; }
    bool WaBaoIsReady(int) const override { return waBaoReady; }

private:
    Subscription won_;
};

}  // namespace tessavel
