#pragma once
// The home screen: the panel the game shows after start-up and returns to after every level. It
// holds the coin bar, the piece counter, the home level button, the decoration entrance and the
// feature buttons, switches between the plain home view and the decoration module with its
// transition, chooses each frame which queued automatic pop-up the player sees next, and plays the
// receive animations of what a level earned (pieces, coins, combo points and event items).
#include <cstdint>
#include <string>

#include "gamedata/game/Payment.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"
#include "framework/ui/PopQueueManager.h"
#include "framework/ui/UIPanel.h"
#include "gameui/FunctionBtnBase.h"
#include "home/HomePanelServices.h"

namespace tessavel {

class CoinBar;
class FragmentData;

class HelpGameUIPanel : public UIPanel {
public:
    static constexpr const char* kPanelName = "HelpGameUIPanel";
    static constexpr const char* kTalkShowLayer = "TalkShowLayer";
    static constexpr const char* kShowTrigger = "Show";
    static constexpr const char* kHideTrigger = "Hide";
    static constexpr float kHideAnimDelay = 0.5f;
    static constexpr float kEnterExitDelay = 0.5f;
    static constexpr float kReturnDelay = 0.4f;
    static constexpr float kMainLogicDelay = 0.5f;
    static constexpr float kBlack5Delay = 0.4f;
    static constexpr float kCongratulateDelay = 0.1f;
    static constexpr float kSceneExitDelay = 2.5f;
    // The cloud curtain has closed over the home view this long after "Show".
    static constexpr float kCoveredDelay = 0.4f;
    static constexpr float kCheckPopPeriod = 1.0f;
    static constexpr int kSoundPoolLimit = 10;
    static constexpr float kPulseScale = 0.4f;
    static constexpr float kPulseRestScale = 0.5f;
    static constexpr float kPulseInSeconds = 0.083333336f;
    static constexpr float kPulseOutSeconds = 0.13333334f;
    // Receive animations.
    static constexpr float kPiecesSettleDelay = 1.0f;
    static constexpr float kGainEndDelay = 0.2f;
    static constexpr float kRankSortDelay = 0.4f;
    // The combined routine gives up on fly panels that never report their end.
    static constexpr float kComboLimitSeconds = 10.0f;
    static constexpr const char* kPiecesPanel = "FinishGetPiecesUIPanel";
    static constexpr const char* kAwardPanel = "FinishGetAwardUIPanel";
    static constexpr const char* kComboPanel = "FinishGetComboUIPanel";
    static constexpr const char* kMagicWandPanel = "FinishGetMagicWandUIPanel";
    static constexpr const char* kMergeBoxPanel = "FinishGetNewMergeBoxUIPanel";
    static constexpr const char* kDicePanel = "FinishGetChristmasDiceUIPanel";

    // Layout, set by the template.
    IHomeSceneScreen* _helpGameSceneUI = nullptr;  // the decoration scene screen; none yet
    engine::Ref<CoinBar> _coinBar;
    engine::Ref<engine::RawImage> _bgImage;
    // The home view's widgets (not the scene screen behind them); hidden in the decoration module.
    engine::Ref<engine::CanvasGroup> _homeView;
    engine::Ref<engine::RectTransform> _helpBtnTransform;
    engine::Ref<engine::Animator> _helpGameChangeAnimator;
    engine::Ref<engine::RectTransform> _pieceIconTransform;
    engine::Ref<engine::RectTransform> _rankIconTransform;
    engine::Ref<engine::RectTransform> _wabaoIconTransform;
    engine::Ref<engine::RectTransform> _newMergeIconTransform;
    engine::Ref<engine::RectTransform> _christmasIconTransform;
    // The feature buttons of subsystems not built yet stay empty and are skipped.
    engine::Ref<FunctionBtnBase> _functionBtnWaBao;
    engine::Ref<FunctionBtnBase> _functionBtnWaBaoGift;
    engine::Ref<FunctionBtnBase> _functionBtnNewMerge;
    engine::Ref<FunctionBtnBase> _functionBtnNewMergeGift;
    engine::Ref<FunctionBtnBase> _functionBtnNewMergeProgressGift;
    engine::Ref<FunctionBtnBase> _functionBtnLevelPromotion;

    int AnimState() const { return _animState; }
    void SetAnimState(int value);

    // Steps of the view switch and of the home animations.
    void DoMainLogic();
    void CheckOtherLogic();
    void HideAnim();
    void PlaySmallBigAnim();
    void WaitShowBlack5Anim();
    void WaitShowLevelBtnAnim() { CheckOtherLogic(); }

    // The pop-up dispatch: the per-frame choice, and the types the panel runs itself.
    void DispatchPopUps();
    void CheckShowNewContent();
    void CheckShowCompAllLevelGamePlay();
    void CheckShowHelpPreThreeGuide();

    // The receive animations.
    void PlayReceivePiecesAnim();
    void PlayReceiveGoldAnim();
    engine::Routine PlayReceiveComboAndOthersAnim();
    // Each starts one animation when there is something to show: `started` at once, `ended` when
    // it is over; neither when there is nothing.
    void PlayReceiveComboAnim(std::function<void()> started, std::function<void()> ended);
    void PlayReceiveMagicWandAnim(std::function<void()> started, std::function<void()> ended);
    void PlayReceiveNewMergeBoxAnim(std::function<void()> started, std::function<void()> ended);
    void PlayReceiveChristmasDiceAnim(std::function<void()> started, std::function<void()> ended);

    // The clean-up after a level.
    engine::Routine UnLoadAssets();

    // State, for tests.
    bool canShowPop() const { return _canShowPop; }
    bool canStopSound() const { return _canStopSound; }
    PopType prePopType() const { return _prePopType; }
    int doAnimCount() const { return _doAnimCount; }
    bool started() const { return _started; }


protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void DoKeyBack(int64_t deltaTime) override;

private:
    // The events.
    void EnterNextDecorateScene(const EventObject&);
    void FlyRewardGiftBox(const EventObject& data);
    void ShowHGSceneCongratulateAlert(const EventObject&);
    void OnHelpGameChangeBgSuccess(const EventObject&);
    void OnChangeHelpModule(const EventObject&);
    void OnBackToHome(const EventObject&);
    void OnResetPrePopType(const EventObject&) { _prePopType = PopType::None; }
    void OnUpdateHelpGameVisibleState(const bool& visible);
    void OnStopWaitShowLevelBtnAnim(const EventObject&) { CancelInvoke("WaitShowLevelBtnAnim"); }
    void OnFireHelpBtnSmallBigAnim(const EventObject&) { PlaySmallBigAnim(); }
    void OnBackToMain(const EventObject&);
    void OnCheckLevelPromotionFunctionBtn(const EventObject&);
    void OnRefreshLoopActivity(const EventObject&);

    void FirstFrame();
    void RunPop(PopType type);
    void ReturnToHome(int oldState);
    void SetHomeViewShown(bool shown);
    // A finished current chapter whose reward was never granted (the game stopped between the
    // chapter's last purchase and the reward) is paid now, before the chapter may advance.
    void PayPendingChapterReward();
    // The one mark of a chapter's reward: granted (`mHadGetFinishBoxSceneId`), written with the
    // reward's payment in the decoration save.
    static std::function<void(PaidRecords&)> ChapterRewardGrant(int chapter);
    bool HelpModule() const;
    // The event items the combined routine flies home.
    enum class HomeGain { Combo, MagicWand, MergeBox, Dice };
    // Its owner's count of a gain.
    static IHomeGain& GainOf(HomeGain gain);
    // One gain of the combined routine; `request` fires the fly panel's request.
    void PlayGainAnim(HomeGain gain, const char* panel, std::string_view requestEvent,
                      engine::RectTransform* target, std::function<void()> started, std::function<void()> ended);

    int _animState = -1;
    engine::RoutineHandle _animShow;
    PopType _prePopType = PopType::None;
    FragmentData* _fragmentData = nullptr;
    bool _canShowPop = false;
    engine::Sequence _smallBigSequence;
    engine::Sequence _catchUpSequence;
    bool _canStopSound = false;
    int _doAnimCount = 0;
    bool _started = false;
};

}  // namespace tessavel
