#pragma once
// "ActivityContinueUIPanel": the screen after a won path level, on the level-complete screen's
// presentation (ContinueUIPanel): the coin bar starts below the path row's coin award, the award
// panel opens 1.9 s after the title lands, and the way on is either the continue button (home) or,
// far enough along the path, a home button and the next-level button, with the home-button guide
// at the path indices that unlock a feature. A path just finished prepares the stage mode;
// destroying the panel deletes the won level's picture, configuration and board save.
//
// The steps a stage level's panel changes are virtual.
#include <cstdint>

#include "framework/EventManager.h"
#include "level/finish/ContinueUIPanel.h"
#include "progression/ActivityNextLevelBtn.h"

namespace tessavel {

// The buttons the path panel adds to the level-complete scene.
struct ActivityContinueViews {
    template <class T>
    using R = engine::Ref<T>;
    R<engine::RectTransform> continueParent;
    R<LocalizationText> continueText;
    R<engine::RectTransform> homeParent;
    R<engine::Button> homeBtn;
    R<engine::CanvasGroup> homeCanvasGroup;
    R<engine::Button> nextLevelBtn;
    R<ActivityNextLevelBtn> nextLevel;
    R<engine::CanvasGroup> nextCanvasGroup;
};

namespace activity_continue {

// The path indices whose next level unlocks a feature shown by the home-button guide; 34 only
// while a repeating event or the board-game dates run.
bool NeedShowFunctionUnlockGuide(int canPlayIndex, bool eventRunsNow);
// Whether `nowMs` lies in the board-game event's dates.
bool InChristmasWindow(std::int64_t nowMs);

// The home and next-level buttons' row: each button this far left and right of its middle.
inline constexpr float kButtonRowX = 240.0f;
inline constexpr engine::Vector2 kNextButtonSize{440, 180};

}  // namespace activity_continue

class ActivityContinueUIPanel : public ContinueUIPanel {
public:
    static constexpr const char* kPanelName = "ActivityContinueUIPanel";
    static constexpr int kFinishedPathKey = 1000034;
    static constexpr float kAwardAfterTitle = 1.9f;
    static constexpr float kTabletButtonX = 280.0f;

    void AssignPath(const ActivityContinueViews& views) { _path = views; }
    const ActivityContinueViews& pathViews() const { return _path; }

    void DoNext() override;
    virtual bool NeedShowFunctionUnlockGuide() const;
    void OnFunctionUnlcokGuideAnimSync(const EventObject&);

    // What the panel has done, for tests.
    bool mainNextLayout() const { return _mainNextLayout; }
    bool guideShown() const { return _guideShown; }
    bool stagePrepared() const { return _stagePrepared; }

protected:
    const char* PanelName() const override { return kPanelName; }
    int LevelCoinAward() const override;
    void StartLayout() override;
    void PrepareButtons() override;
    void AfterPrepare() override;
    float AwardAfterTitle() const override { return kAwardAfterTitle; }
    bool AllCombosCrown() const override { return false; }
    // The level-end offers of a path level: the ad loads, the rating and remove-ads marks, the
    // old-player offer and the events' gift offers.
    void StartChecks() override;
    // The layouts' closing steps, for panels built on this one.
    virtual void ContinueLayoutArrived();
    virtual void MainNextLayoutArrived(bool guide);
    // Destroying the panel deletes the won level's downloaded files.
    virtual void RemoveLevelFiles();
    // The home and next-level buttons hidden a quarter of the screen below their row, on tablets
    // at x -280 and +280.
    void LowerHomeAndNext();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    ActivityContinueViews _path;
    bool _mainNextLayout = false;
    bool _guideShown = false;
    bool _stagePrepared = false;

private:
    void OnHomeClick();
    void ShowUnlockGuide();
};

// Registers "Main/ActivityContinueUIPanel", built on the level-complete scene.
void RegisterActivityContinueTemplate();

// The level-complete scene of a path screen named `name` under `parent`, without its panel
// component: no date and time rows, the save button above the button row's right end, and the
// home button's row (`p.homeParent`, `p.homeBtn`, `p.homeCanvasGroup`) beside the continue button's.
engine::RectTransform* BuildPathContinueScene(engine::Transform* parent, const char* name, ContinueViews& v,
                                              ActivityContinueViews& p);

}  // namespace tessavel
