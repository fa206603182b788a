/*
 * Connects the merge event to the interfaces through which the schedule, home screen, reward
 * views, guides, stage board and profile ask about it. The classes hold no state: nearly every
 * method passes straight to the one NewMergeManager, so all askers see the same record. Where an
 * answer makes sense only while a merge event is current, the schedule's event kind is checked
 * too. Callers of the other methods get the manager's values whatever event runs.
 */
#include "events/loop_merge/NewMergeAnswers.h"

#include <utility>

#include "events/loop_merge/LoopActivityManager.h"
#include "events/loop_merge/NewMergeManager.h"
#include "events/loop_merge/ScheduleAnswers.h"

namespace tessavel {

namespace {
// Fetched at each call, so none of the answer objects keeps a reference to the manager.
NewMergeManager& Merge() {
    return NewMergeManager::Instance();
}

// The kind is tested first, so during a dig event the answer is false without asking the merge
// manager.
bool MergeRunsAndIsOpen() {
    return LoopActivityManager::Instance().GetLoopActvityId() == LoopActvityId::Merge && Merge().CheckIsOpen();
}
}  // namespace

void MergeEventOwner::ClearLoopData() {
    Merge().ClearLoopData();
}

bool MergeEventOwner::EndCanShowIcon() {
    return Merge().EndCanShowIcon();
}

void MergeEventOwner::CheckRemoveOldAndDownloadNewWithThemeId(int themeId) {
    Merge().CheckRemoveOldAndDownloadNewWithThemeId(themeId);
}

// Replaces the interface's empty default, so progress still waiting for its save is written when
// the schedule ends the event.
void MergeEventOwner::FlushPendingSave() {
    Merge().FlushPendingSave();
}

int MergeRewardBoxes::BoxCount() const {
    return Merge().BoxCount();
}

void MergeRewardBoxes::SetBoxCountSilently(int count) {
    Merge().UpdateBoxCountWithoutNotify(count);
}

// The one answer here that comes from the schedule's looks instead of the merge manager.
std::string MergeRewardBoxes::MergeItemSpriteKey() const {
    return ScheduleLoopMergeLooks().MergeItemSpriteKey();
}

// The schedule's theme may belong to a dig event, so the kind decides: with dig theme 10002
// running, the answer is 0, not 10002.
int MergeRewardBoxes::ThemeId() const {
    const LoopActivityManager& schedule = LoopActivityManager::Instance();
    return schedule.GetLoopActvityId() == LoopActvityId::Merge ? schedule.GetThemeId() : 0;
}

bool MergeTutorialFlags::JumpOverGuide() const {
    return Merge().JumpOverGuide();
}

void MergeTutorialFlags::SetJumpOverGuide(bool value) {
    Merge().SetJumpOverGuide(value);
}

int MergeTutorialFlags::GuideStep() const {
    return Merge().GuideStep();
}

void MergeTutorialFlags::SetGuideStep(int step) {
    Merge().SetGuideStep(step);
}

// ---- Home pop-ups ------------------------------------------------------------------------------------

void MergeEventPops::SetHaveShowEnd(bool shown) {
    Merge().SetHaveShowEnd(shown);
}

void MergeEventPops::SetEndCanShowIcon(bool show) {
    Merge().SetEndCanShowIcon(show);
}

void MergeEventPops::SetHaveShowNoticePop(bool shown) {
    Merge().SetHaveShowNoticePop(shown);
}

void MergeEventPops::SetAutoShowGiftTime(std::int64_t dayStartMs) {
    Merge().SetAutoShowNewMergeGiftTime(dayStartMs);
}

void MergeEventPops::LoadConfigAndCheckRes(int themeId, std::function<void(bool)> done) {
    Merge().LoadConfigAndCheckRes(themeId, std::move(done));
}

int MergeEventPops::BoxCount() {
    return Merge().BoxCount();
}

int MergeEventPops::GetSaveCellDataCount() {
    return Merge().GetSaveCellDataCount();
}

int MergeEventPops::GetCanGetProgressAwardCount() {
    return Merge().GetCanGetProgressAwardCount();
}

// The list comes from ListCache and must go back to it. Whether it holds anything is read before
// the move, because the list may not be used after it has been handed over.
bool MergeEventPops::OwesEndRewards() {
    ListCache::List<ItemData> owed = Merge().GetWaitGetRewardList();
    const bool any = !owed->empty();
    ListCache::RecycleList(std::move(owed));
    return any;
}

void MergeEventPops::SetLastShowOpenTime(std::int64_t dayStartMs) {
    Merge().SetLastShowOpenTime(dayStartMs);
}

int MergeEventPops::LevelIndex() {
    return Merge().LevelIndex();
}

int MergeEventPops::GetMaxLevel() {
    return Merge().GetMaxLevel();
}

int MergeEventPops::HaveUnlockAreaId() {
    return Merge().HaveUnlockAreaId();
}

int MergeEventPops::LockAreaCount() {
    return Merge().LockAreaCount();
}

int MergeEventPops::GetMaxUnlockIdWithType(int itemType) {
    return Merge().GetMaxUnlockIdWithType(itemType);
}

std::string MergeEventPops::GetMainViewName() {
    return Merge().GetMainViewName();
}

// ---- Home gains, stage board, profile ----------------------------------------------------------------

bool MergeBoxGains::IsOpen() {
    return MergeRunsAndIsOpen();
}

int MergeBoxGains::Count() {
    return Merge().BoxCount();
}

int MergeBoxGains::ShownCount() {
    return Merge().BoxShowCount();
}

// Raises the shown count to the current one: with 7 boxes and 4 shown, 3 are still to show, and
// after this call none are.
void MergeBoxGains::MarkShown() {
    Merge().SetBoxShowCount(Merge().BoxCount());
}

// A different counter from GetCanGetProgressAwardCount, which MergeEventPops uses; the two must
// not be swapped.
int MergeBoxGains::ProgressAwardsWaiting() {
    return Merge().ProgressAwardCount();
}

// Without this reset the same awards would be reported as waiting again.
void MergeBoxGains::MarkProgressAwardsShown() {
    Merge().SetProgressAwardCount(0);
}

// Shares its test with MergeBoxGains::IsOpen, so the stage board and the home agree on whether the
// event is on.
bool MergeStageBoard::MergeEventCurrent() const {
    return MergeRunsAndIsOpen();
}

// Asks CheckInTime, not CheckIsOpen as the home and stage board do, and is false whenever another
// kind of event is current.
bool MergeProfileWindow::CheckInTime() {
    return LoopActivityManager::Instance().GetLoopActvityId() == LoopActvityId::Merge && Merge().CheckInTime();
}

}  // namespace tessavel
