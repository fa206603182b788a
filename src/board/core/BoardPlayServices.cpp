/*
 * Counts down the time during which input is locked and deals waiting blocks into free slots.
 * PlayInputLock and the GameTools functions forward to whichever implementation is installed. The
 * countdown moves only while AddFrameSteps has its step in the frame driver. The level is looked
 * up on each call, so no pointer to it is kept.
 */
#include "board/core/BoardPlayServices.h"

#include <algorithm>

#include "board/core/LevelGameData.h"
#include "engine/core/Time.h"
#include "framework/ManagerFrameDriver.h"

namespace tessavel {

namespace {
const SeamOwner owner([] { BoardPlayServices::Instance(); });
constexpr int kBlockSlots = 3;
}  // namespace

void CountdownInputLock::PlayAnim(float seconds) {
    // Nothing to wait for: setting IsPlayAnim now would hold it for good, since the countdown only
    // runs while time is left.
    if (seconds <= 0) return;
    // The longer time wins and times do not add up: with 0.5 left, a request for 0.3 leaves 0.5.
    left_ = std::max(left_, seconds);
    if (LevelGameData* level = CurrentLevelGameData()) level->IsPlayAnim = true;
}

void CountdownInputLock::Update(float deltaTime) {
    if (left_ <= 0) return;
    left_ -= deltaTime;
    if (left_ <= 0)
        if (LevelGameData* level = CurrentLevelGameData()) level->IsPlayAnim = false;
}

// A missing BlockBoxList counts as no undealt blocks, while a missing BlockShowMap answers false.
bool ModelBlockTools::CheckBlockHaveBlankPosition() {
    LevelGameData* level = CurrentLevelGameData();
    if (!level || !level->BlockShowMap) return false;
    if (level->BlockBoxList && !level->BlockBoxList->empty()) return false;
    for (int slot = 0; slot < kBlockSlots; ++slot)
        if (!level->BlockShowMap->contains(slot)) return true;
    return false;
}

void ModelBlockTools::UpdateBlockSuggestList() {
    LevelGameData* level = CurrentLevelGameData();
    if (!level || !level->BlockShowMap || !level->BlockBoxList) return;
    for (int slot = 0; slot < kBlockSlots && !level->BlockBoxList->empty(); ++slot) {
        if (level->BlockShowMap->contains(slot)) continue;
        auto& next = level->BlockBoxList->front();
        // Moved out first, since the erase destroys the front element that next refers to.
        auto list = std::move(next);
        level->BlockBoxList->erase(level->BlockBoxList->begin());
        (*level->BlockShowMap)[slot] = std::move(list);
    }
}

void BoardPlayServices::AddFrameSteps() {
    ManagerFrameDriver::Instance().SetStep(ManagerSlot::GameManager, [] {
        // Steps the seam's own countdown, whichever lock is installed.
        BoardPlayServices::Instance().countdownLock().Update(engine::Time::deltaTime());
    });
}

void BoardPlayServices::RemoveFrameSteps() {
    ManagerFrameDriver::Instance().SetStep(ManagerSlot::GameManager, nullptr);
}

void PlayInputLock(float seconds) {
    BoardPlayServices::Instance().inputLock().PlayAnim(seconds);
}

namespace GameTools {
bool CheckBlockHaveBlankPosition() {
    return BoardPlayServices::Instance().blockTools().CheckBlockHaveBlankPosition();
}
void UpdateBlockSuggestList() {
    BoardPlayServices::Instance().blockTools().UpdateBlockSuggestList();
}
void UpdateBlockShow() {
    BoardPlayServices::Instance().blockTools().UpdateBlockShow();
}
}  // namespace GameTools

}  // namespace tessavel
