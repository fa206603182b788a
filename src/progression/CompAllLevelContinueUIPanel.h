#pragma once
// "CompAllLevelContinueUIPanel": the screen after a won stage level, the path screen's twin with
// the same entrance and timings. It pays nothing and opens no award panel: 1.9 s after the title
// lands it may show an interstitial (0.1 s later, when the ads allow one without the time rule) and
// moves on to the combo result by itself. The way on is always the home button and the
// next-level button, which enters the stage's first unfinished level or, with the stage done,
// goes home to reopen the stage board. Icons of the running events' items show under the title;
// the stage level's downloaded files stay when the panel goes.
#include "board/core/LevelFlowServices.h"
#include "engine/ui/Image.h"
#include "progression/ActivityContinueUIPanel.h"

namespace tessavel {

// The stage screen's own scene references beside the path screen's.
struct CompAllLevelContinueViews {
    template <class T>
    using R = engine::Ref<T>;
    R<engine::RectTransform> rewardRoot;
    R<engine::Image> wabaoRewardImage;
    R<engine::Image> newMergeRewardImage;
    R<engine::Image> christmasRewardImage;
    R<engine::ShineSweep> compAllLevelGamePlayShinyEffectForUgui;
};

namespace comp_continue {

// Which event item icons a stage screen shows.
struct EventIcons {
    bool wabao = false;
    bool newMerge = false;
    bool christmas = false;
    bool any() const { return wabao || newMerge || christmas; }
};
// The dig icon needs the dig event open and running as the repeating event; the merge icon
// likewise; the board-game icon its event open.
EventIcons IconsFor(LoopActvityId loop, bool wabaoOpen, bool newMergeOpen, bool christmasOpen);
// The winter, spring and summer themes draw the magic wand larger: it shows at 0.27.
bool SmallWandTheme(int themeId);

}  // namespace comp_continue

class CompAllLevelContinueUIPanel : public ActivityContinueUIPanel {
public:
    static constexpr const char* kPanelName = "CompAllLevelContinueUIPanel";
    static constexpr const char* kIntAdPlace = "FinishGetAwardUIPanel";
    static constexpr const char* kIntAdPoint = "puzzle_pass";
    static constexpr float kIntAdDelay = 0.1f;
    static constexpr float kShineRepeat = 5.0f;
    static constexpr float kSmallWandScale = 0.27f;

    void AssignStage(const CompAllLevelContinueViews& views) { _stage = views; }
    const CompAllLevelContinueViews& stageViews() const { return _stage; }

    // Plays the stage shine when it is shown.
    void PlaySaoguangAnim();
    void OnNextLevelClick();
    bool NeedShowFunctionUnlockGuide() const override { return false; }

    // What the panel has done, for tests.
    int stageShines() const { return _stageShines; }
    bool intAdPlanned() const { return _intAdPlanned; }

protected:
    const char* PanelName() const override { return kPanelName; }
    int LevelCoinAward() const override { return 0; }
    void StartLayout() override;
    void PrepareButtons() override;
    void AfterPrepare() override;
    bool ShowsCoinBar() const override { return false; }
    void ShowGetAward() override;
    void MainNextLayoutArrived(bool guide) override;
    void RemoveLevelFiles() override {}
    void OnDestroy() override;

private:
    void ShowEventIcons();
    void LoopStageShine();
    void SetButtonsInteractable(bool on);

    CompAllLevelContinueViews _stage;
    int _stageShines = 0;
    bool _intAdPlanned = false;
};

// Registers "Main/CompAllLevelContinueUIPanel", the path screen's scene with the next-level button
// of the stage and the event item icons.
void RegisterCompAllLevelContinueTemplate();

}  // namespace tessavel
