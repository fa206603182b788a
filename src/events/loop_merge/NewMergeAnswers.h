#pragma once
// The merge event's answers to what the schedule, the reward views and the guides ask of it, all
// from NewMergeManager's record.
#include <string>

#include "events/loop_merge/LoopEventServices.h"
#include "gameui/giftbox/RewardViewServices.h"
#include "gameui/guides/GuideServices.h"

namespace tessavel {

// The merge event as the schedule drives it.
class MergeEventOwner final : public ILoopEventOwner {
public:
    void ClearLoopData() override;
    bool EndCanShowIcon() override;
    void CheckRemoveOldAndDownloadNewWithThemeId(int themeId) override;
    void FlushPendingSave() override;
};

// The boxes, the merge item's sprite and the running merge theme for the reward views.
class MergeRewardBoxes final : public IRewardLoopMerge {
public:
    int BoxCount() const override;
    void SetBoxCountSilently(int count) override;
    std::string MergeItemSpriteKey() const override;
    // The schedule's theme while a merge event is current; 0 otherwise.
    int ThemeId() const override;
};

class MergeTutorialFlags final : public IMergeTutorialFlags {
public:
    bool JumpOverGuide() const override;
    void SetJumpOverGuide(bool value) override;
    int GuideStep() const override;
    void SetGuideStep(int step) override;
};

}  // namespace tessavel
