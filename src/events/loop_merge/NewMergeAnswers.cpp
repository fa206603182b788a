#include "events/loop_merge/NewMergeAnswers.h"

#include "events/loop_merge/LoopActivityManager.h"
#include "events/loop_merge/NewMergeManager.h"
#include "events/loop_merge/ScheduleAnswers.h"

namespace tessavel {

namespace {
NewMergeManager& Merge() {
    return NewMergeManager::Instance();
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

void MergeEventOwner::FlushPendingSave() {
    Merge().FlushPendingSave();
}

int MergeRewardBoxes::BoxCount() const {
    return Merge().BoxCount();
}

void MergeRewardBoxes::SetBoxCountSilently(int count) {
    Merge().UpdateBoxCountWithoutNotify(count);
}

std::string MergeRewardBoxes::MergeItemSpriteKey() const {
    return ScheduleLoopMergeLooks().MergeItemSpriteKey();
}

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

}  // namespace tessavel
