#pragma once
// The merge event's answers to what the schedule, the reward views and the guides ask of it, all
// from NewMergeManager's record.
#include <cstdint>
#include <functional>
#include <string>

#include "collections/profile/ProfileServices.h"
#include "events/loop_merge/LoopEventServices.h"
#include "gameui/giftbox/RewardViewServices.h"
#include "gameui/guides/GuideServices.h"
#include "home/HomePanelServices.h"
#include "home/HomePopServices.h"
#include "progression/StageBoardServices.h"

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

// The home's pop-ups of the merge event: its end, notice, opening and gift offers ask the record.
class MergeEventPops final : public IMergeEventPops {
public:
    void SetHaveShowEnd(bool shown) override;
    void SetEndCanShowIcon(bool show) override;
    void SetHaveShowNoticePop(bool shown) override;
    void SetAutoShowGiftTime(std::int64_t dayStartMs) override;
    void LoadConfigAndCheckRes(int themeId, std::function<void(bool)> done) override;
    int BoxCount() override;
    int GetSaveCellDataCount() override;
    int GetCanGetProgressAwardCount() override;
    bool OwesEndRewards() override;
    void SetLastShowOpenTime(std::int64_t dayStartMs) override;
    int LevelIndex() override;
    int GetMaxLevel() override;
    int HaveUnlockAreaId() override;
    int LockAreaCount() override;
    int GetMaxUnlockIdWithType(int itemType) override;
    std::string GetMainViewName() override;
};

// The boxes a win paid, shown once they have flown into the home's merge button; the progress
// awards claimed that fly instead while no box is to show.
class MergeBoxGains final : public IHomeMergeGains {
public:
    // A merge event is current and open.
    bool IsOpen() override;
    int Count() override;
    int ShownCount() override;
    void MarkShown() override;
    int ProgressAwardsWaiting() override;
    void MarkProgressAwardsShown() override;
};

// The stage board's view: the merge event is current and open.
class MergeStageBoard final : public IStageBoardLoopMerge {
public:
    bool MergeEventCurrent() const override;
};

// The profile's view of the merge window (start included, end excluded).
class MergeProfileWindow final : public IEventWindow {
public:
    bool CheckInTime() override;
};

}  // namespace tessavel
