#pragma once
// What the board's states ask of level play and of the block mode, built on top of the core: the
// input lock of level play's game manager and the block slots' tools. Each is a small interface
// with a neutral answer beside it; the composition root installs the neutral ones until level play
// and the block box land. Main thread only.
#include "framework/Seam.h"
#include "framework/Singleton.h"

namespace tessavel {

class LevelGameData;

// The input lock: while it runs the level's IsPlayAnim is set and pieces ignore drag begins, taps
// and turns. A countdown, not a mutex: each request raises what is left to at least its time.
class IInputLock {
public:
    virtual ~IInputLock() = default;
    virtual void PlayAnim(float seconds) = 0;
};

// The lock counted down once a frame in the game manager's slot of the frame driver.
class CountdownInputLock final : public IInputLock {
public:
    void PlayAnim(float seconds) override;
    // One frame: only while time is left, counts it down and clears IsPlayAnim once it runs out.
    // What is left below zero stays, so any later positive request raises it again.
    void Update(float deltaTime);
    float leftTime() const { return left_; }
    void Reset() { left_ = 0; }

private:
    float left_ = 0;
};

// The block slots of a block level (keys 0 to 2 of LevelGameData::BlockShowMap).
class IBlockTools {
public:
    virtual ~IBlockTools() = default;
    // No undealt blocks remain and one of the three slots is free.
    virtual bool CheckBlockHaveBlankPosition() = 0;
    // Fills every free slot with the next undealt block.
    virtual void UpdateBlockSuggestList() = 0;
    // Redraws the slots' previews.
    virtual void UpdateBlockShow() = 0;
};

// The slots as the level model holds them; there is no block box on screen, so nothing to redraw.
class ModelBlockTools final : public IBlockTools {
public:
    bool CheckBlockHaveBlankPosition() override;
    void UpdateBlockSuggestList() override;
    void UpdateBlockShow() override {}
};

class BoardPlayServices : public Singleton<BoardPlayServices> {
public:
    void SetInputLock(IInputLock* lock) { inputLock_.Install(lock); }
    void SetBlockTools(IBlockTools* tools) { blockTools_.Install(tools); }
    // The neutral answers, chosen on purpose (the composition root until level play and the block
    // box land).
    void InstallNeutral() {
        inputLock_.InstallNeutral();
        blockTools_.InstallNeutral();
    }
    IInputLock& inputLock() const { return inputLock_.get(); }
    IBlockTools& blockTools() const { return blockTools_.get(); }
    CountdownInputLock& countdownLock() const { return inputLock_.neutral(); }

    // The countdown in ManagerSlot::GameManager, until level play's game manager takes the slot.
    static void AddFrameSteps();
    static void RemoveFrameSteps();

    // Test support: both seams unset, the countdown at rest.
    void ResetForTests() {
        inputLock_.Install(nullptr);
        blockTools_.Install(nullptr);
        inputLock_.neutral().Reset();
    }

private:
    friend class Singleton<BoardPlayServices>;
    BoardPlayServices() = default;

    Seam<IInputLock, CountdownInputLock> inputLock_{"BoardPlayServices.inputLock"};
    Seam<IBlockTools, ModelBlockTools> blockTools_{"BoardPlayServices.blockTools"};
};

// The input lock of the level in play (the game manager's PlayAnim).
void PlayInputLock(float seconds);

namespace GameTools {
bool CheckBlockHaveBlankPosition();
void UpdateBlockSuggestList();
void UpdateBlockShow();
}  // namespace GameTools

}  // namespace tessavel
