#pragma once
// "DailyTaskUIPanel": the weekly task board. Seven day tabs, the selected day's five rows, the star
// bar with its five milestone chests (7, 14, 21, 28 and 35 stars), the star counter, a tip line and
// the countdown to the week's end. A claim on a row turns the task into a star that flies to the
// counter (DailyTaskGetStarUIPanel); the bar then grows, and a star count landing on a milestone
// shows its reward: coins through DailyTaskSingleAwardUIPanel, boxes through the gift-box panel.
// The milestone is paid in one payment with the board's record that holds the claim reaching it,
// so a kill at any moment leaves it paid exactly once. Closing with claimable tasks left claims
// them all first, day by day. All rules and data are DailyTaskManager's; this panel only reads
// them, records claims and unlock marks through it, and animates. Main thread only.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "daily/tasks/DailyTaskBoardParts.h"
#include "daily/tasks/DailyTaskItem.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/UIPanel.h"
#include "framework/widgets/GameToolsUi.h"
#include "gameui/rewards/CurrencyBars.h"

namespace tessavel {

class DailyTaskUIPanel : public UIPanel {
public:
    static constexpr const char* kPanelName = "DailyTaskUIPanel";
    static constexpr const char* kAtlas = "SpriteAtlas/DailyTask";
    static constexpr const char* kTouchBlocker = "IgnoreTouchPanel";
    static constexpr const char* kGiftBoxPanel = "FlyRewardGiftBoxAndOpen";
    static constexpr const char* kChestKeyPrefix = "Assets/MergeResources/Prefabs/Animations/MergeBox";
    static constexpr int kDays = 7;
    static constexpr int kRows = 5;
    static constexpr int kMilestones = 5;
    static constexpr int kWeekOverKey = 1000030;
    static constexpr int kDaysHoursKey = 1000031;
    static constexpr int kAllClaimedKey = 1000032;
    static constexpr int kGiftTitleKey = 2000010;
    static constexpr int kTipKey = 4020003;
    static constexpr int kAllOverTipKey = 4020004;
    static constexpr int kMilestoneTipKey = 4020006;
    static constexpr int kBoxTipKey = 4020007;
    static constexpr int kLastBoxTipKey = 4020008;
    static constexpr float kInAnimMinSeconds = 0.6f;
    static constexpr float kTabMinSeconds = 0.2f;

    struct Milestone {
        int threshold;
        float startWidth;
        float endWidth;
    };
    static constexpr std::array<Milestone, kMilestones> kProgress{
        {{7, 48, 170}, {14, 210, 319}, {21, 366, 469}, {28, 532, 625}, {35, 692, 783}}};
    static constexpr std::array<engine::Vector3, kRows> kRowSlots{
        {{0, 373.5f, 0}, {0, 186.5f, 0}, {0, -0.5f, 0}, {0, -187.5f, 0}, {0, -374.5f, 0}}};

    // The bar's width for n stars, and the milestone n lands on exactly (-1 for none).
    static float ProgressWidth(int n);
    static int MilestoneAt(int n);
    // The countdown's text for `leftMs` before the week's end, and whether it shows in red.
    static std::string TimeText(std::int64_t leftMs);
    static bool TimeIsUrgent(std::int64_t leftMs) { return leftMs <= 86'400'000; }

    // ---- Layout ----------------------------------------------------------------------------------
    engine::Ref<CoinBar> _coinBarScript;
    engine::Ref<engine::Button> _closeBtn;
    engine::Ref<engine::CanvasGroup> _closeBtnCanvasGroup;
    engine::Ref<engine::GameObject> _topParticles;
    engine::Ref<engine::Image> _bgImage;
    engine::Ref<engine::Image> _bgFrontImage;
    engine::Ref<engine::RectTransform> _startTargetTransform;
    engine::Ref<engine::Text> _complteTaskCountText;
    engine::Ref<engine::RectTransform> _topProgressBg;
    engine::Ref<engine::RectTransform> _topProgress;
    engine::Ref<engine::CanvasGroup> _topProgressBgCanvasGroup;
    std::vector<engine::Ref<DailyTaskProgressItem>> _dailyTaskProgressItems;
    engine::Ref<engine::Text> _tipText;
    engine::Ref<engine::CanvasGroup> _tipCanvasGroup;
    engine::Ref<engine::RectTransform> _tabBtnsBg;
    std::vector<engine::Ref<DailyTaskDayBtn>> _tabBtns;
    engine::Ref<engine::Text> _cutdownText;
    engine::Ref<engine::RectTransform> _timePointer;
    std::vector<engine::Ref<DailyTaskItem>> _dailyTaskItems;
    std::vector<engine::Ref<engine::RectTransform>> _dailyTaskUnlockTransform;
    engine::Ref<engine::RectTransform> _rewardBoxRoot;

    // ---- Operations ------------------------------------------------------------------------------
    void SelectTab(int index);
    void GotoTabWithIndex(int tabIndex);
    void UpdateTaskList();
    void UpdateProgress(bool withAnim, std::function<void()> callback);
    void UpdateProgresShow(int completeCount, bool withAnim, int equalIndex);
    void OnCompleteTask(const int& id);
    void CheckNextAutoCollectAward();
    void ClosePanel();
    void AutoCollectAward();
    void UpdateTime();
    void PlaySmallBigAnim();

    int selectDayIndex() const { return _selectDayIndex; }
    bool canClose() const { return _canClose; }
    bool autoCollectAward() const { return _autoCollectAward; }
    bool canShowCliamAnim() const { return _canShowCliamAnim; }
    engine::GameObject* chestSkeleton(int i) const { return _rewardBoxSpineAnim[size_t(i)].get(); }
    ThemeType themeType() const { return _themeType; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void DoKeyBack(int64_t) override { ClosePanel(); }

private:
    void ApplySkin();
    void LoadChests();
    void PlayInAnim();
    void PlayChangeTabAnim(float waitTime);
    void PlayUnlockTaskAnim(std::function<void()> callback, float waitTime);
    void InAnimEnd();
    engine::Routine AnimEnd(float waitTime, engine::Ref<DailyTaskItem> row);
    void StarLanded();
    // Pays the milestone the claim just reached, with the board's record, before anything shows.
    void PayReachedMilestone();
    void ShowSingleAward(int index, std::function<void()> callback);
    void ShowGetSingleAward(int boxIndex, std::function<void()> callback);
    void OnRefreshDayTask(const int& day);
    void OnSmallBigAnim(const EventObject&) { PlaySmallBigAnim(); }
    void Block();
    void Unblock();

    int _selectDayIndex = 0;
    bool _canShowCliamAnim = false;
    bool _canClose = false;
    bool _autoCollectAward = false;
    bool _blocking = false;
    bool _skinned = false;
    bool _countdownRunning = false;
    // The milestone paid with the claim in flight, shown when its star lands (-1: none).
    int _paidMilestone = -1;
    // The box milestone whose claim waits for the gift box's payment (-1: none).
    int _boxMilestone = -1;
    ThemeType _themeType = ThemeType::None;
    engine::Sequence _smallBigSequence;
    std::array<engine::Ref<engine::GameObject>, 3> _rewardBoxSpineAnim;
    engine::AssetHandle<engine::Asset> _bgHandle;
};

}  // namespace tessavel
