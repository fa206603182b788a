#pragma once
// The decoration scene screen: it lives inside the home panel and shows the current chapter's scene
// behind the home screen. With decoration mode off the scene is the home's backdrop; with it on the
// player is inside the scene, with the star counter, the chapter progress bar, the reward box, the
// story-map and exit buttons, and buys decorations with stars.
//
// The screen loads a chapter's scene object (downloading its bundle first when needed), binds its
// decoration manager and waits for the preloads; runs the waiters queued for the scene asked for last;
// enters and leaves decoration mode with its show and back animations, the tutorial hands and the
// chapter's opening dialogue; plays each purchase as one timed sequence (stars to the button, the
// reveal, the light to the progress bar, the bubble comment, the next buttons, and at a chapter's end
// the reward box handed to the home panel); runs the chapter dialogues and the chapter-end photograph;
// opens the story map, shows earlier chapters for review, keeps the bottom bar clear of the banner
// and answers the back key.
//
// The operations are spread over HelpGameSceneUI.cpp (loading, modes, layouts, back key),
// HelpGameScenePurchase.cpp (the purchase sequence), HelpGameSceneTalk.cpp (the dialogues) and
// HelpGameScenePhotograph.cpp (the photograph).
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/BaseMonoBehaviour.h"
#include "home/HomePanelServices.h"

namespace tessavel {

class HGDecorateManager;
class HGProgressUI;
class RewardBoxContentTip;
class StarBar;
class StoryScrollMapAlert;

class HelpGameSceneUI : public BaseMonoBehaviour, public IHomeSceneScreen {
public:
    // Asset keys.
    static constexpr const char* kSceneKeyFormat = "Assets/Res/Prefabs/UI/HelpScene/Scenes/HelpScene_{0}";
    static constexpr const char* kRewardBoxKey = "Assets/Res/Effects/Spine/UI/MainScene/GiftBoxSpine4";
    static constexpr const char* kStarLightKey = "Assets/5Effects/Prefabs/ani_usepieces/ani_usepieceslight";
    static constexpr const char* kStarTrailKey = "Assets/Res/Effects/Particle/UI/HelpScene/ani_usepieces";
    static constexpr const char* kEnergyKey = "Assets/5Effects/Prefabs/ani_usepieces/ani_flypieces";
    static constexpr const char* kRoleImageFolder = "Assets/Res/Textures/NotAtlas/HelpGameRoles/";
    // Panels opened or removed by name.
    static constexpr const char* kIgnoreTouchPanel = "IgnoreTouchPanel";
    static constexpr const char* kForceGuidePanel = "HelpGameForceGuideUIPanel";
    static constexpr const char* kHandGuidePanel = "SingleHandGuideUIPanel";
    static constexpr const char* kStoryMapPanel = "StoryScrollMapAlert";
    static constexpr const char* kExitPanel = "ExitUIPanel";
    static constexpr const char* kHomePanel = "HelpGameUIPanel";
    // Sounds.
    static constexpr const char* kPurchaseSound = "SoundGame/GameFinish";
    static constexpr const char* kStarHitSound = "MainScene/SFX_StarHit";
    static constexpr const char* kLightFlySound = "MainScene/SFX_LightFly";
    static constexpr const char* kCameraSound = "MainScene/SFX_HelpGameCamera";
    // Animator triggers and skeleton animations.
    static constexpr const char* kShowTrigger = "show";
    static constexpr const char* kBackTrigger = "back";
    static constexpr const char* kPhotoStartTrigger = "Start";
    static constexpr const char* kPhotoPlayTrigger = "Play";
    static constexpr const char* kRewardBoxJump = "jump";
    static constexpr const char* kFingerChild = "GuideFinger";
    static constexpr const char* kFingerAnim = "03";
    static constexpr const char* kBlurSizeProperty = "_Size";

    // The screen's show animation and mode switch.
    static constexpr float kShowTriggerDelay = 0.4f;
    static constexpr float kHideAnimDelay = 0.5f;
    static constexpr float kDecorationsDelay = 0.38333333f;
    static constexpr float kDecorationsDelayWithShow = 0.78333333f;
    static constexpr float kGuideAfterDecorations = 0.5f;
    static constexpr float kGuideUnblockDelay = 0.5f;
    static constexpr float kGiftTipDelay = 0.14f;
    static constexpr int kExitFrames = 5;
    static constexpr float kQuickCloseDelay = 0.25f;
    static constexpr float kCloseDelay = 0.5f;
    static constexpr float kReviewTalkDelay = 0.2f;
    static constexpr float kNetworkTipDelay = 0.05f;
    static constexpr float kRewardBoxScale = 0.45f;
    static constexpr float kBannerOffsetNoBanner = 172.0f;
    static constexpr float kBannerGap = 4.0f;
    static constexpr float kSkipBtnDesignHalfWidth = 540.0f;
    // Every chapter is finished once the highest finished one is above this.
    static constexpr int kAllChaptersFinishedAbove = 58;

    // The purchase sequence.
    static constexpr float kStarLaunchGap = 0.1f;
    static constexpr float kStarFlightSeconds = 0.5f;
    static constexpr float kStarHitExtra = 0.2f;
    static constexpr float kStarMinHitFew = 0.5f;
    static constexpr float kStarMinHitFloor = 0.3f;
    static constexpr float kStarMinHitStep = 0.04f;
    static constexpr float kFlightSpeed = 20.0f;
    // One unit of the flights' speed is this many canvas units.
    static constexpr float kCanvasUnitsPerWorldUnit = 100.0f;
    static constexpr float kFramesPerSecond = 60.0f;
    static constexpr float kStarScale = 0.5f;
    static constexpr float kStarEndScale = 0.1f;
    static constexpr float kStarShrinkDelay = 0.2f;
    static constexpr float kStarShrinkSeconds = 0.3f;
    static constexpr float kStarFadeSeconds = 0.05f;
    static constexpr float kStarSpinSeconds = 1.0f;
    static constexpr int kAfterHitFrames = 15;
    static constexpr float kChapterEndWait = 0.6f;
    static constexpr float kLightLead = 0.1f;
    static constexpr float kLightLife = 2.0f;
    static constexpr float kTrailLinger = 0.5f;
    static constexpr float kEnergyMinSeconds = 0.5f;
    static constexpr float kEnergyLinger = 0.5f;

    // The dialogues.
    static constexpr float kTalkOpenDelay = 0.7f;
    static constexpr float kTalkTypeDelay = 0.3f;
    static constexpr float kTalkLinePause = 0.5f;
    static constexpr float kTalkTypeSeconds = 1.4f;
    static constexpr float kTalkZoomScale = 1.2f;
    static constexpr float kTalkZoomSeconds = 0.6f;
    static constexpr float kTalkCloseSeconds = 0.75f;
    static constexpr float kTalkResumeShowDelay = 0.6f;
    static constexpr float kPhotoAfterEndTalk = 0.6f;
    static constexpr float kRoleFadeSeconds = 0.1f;
    static constexpr int kOriginFontSize = 55;
    static constexpr int kRandomTalkCapacity = 512;

    // The photograph.
    static constexpr float kPhotoBarSeconds = 0.5f;
    static constexpr float kPhotoTopRaise = 200.0f;
    static constexpr float kPhotoBottomDrop = 534.0f;
    static constexpr int kFingerAfterFrames = 15;
    static constexpr float kFingerRepeat = 1.83333f;
    static constexpr float kShutterSoundDelay = 0.8333333f;
    static constexpr float kFlashDelay = 0.05f;
    static constexpr float kFlashSeconds = 0.4f;
    static constexpr float kFlashEnd = 24.0f;
    static constexpr float kFlashPeak = 2.4f;
    static constexpr float kPhotoDoneDelay = 1.4f;

    // Set in the screen asset, in declaration order.
    engine::Ref<engine::GameObject> rootObj;
    engine::Ref<engine::RectTransform> topHub;
    engine::Vector2 topHubPhotoAnchorPosition{0, 0};
    engine::Ref<engine::RectTransform> topHubRoot;
    engine::Ref<engine::RectTransform> bottomHub;
    engine::Vector2 bottomHubPhotoAnchorPosition{0, 0};
    engine::Ref<engine::Button> storyMapBtn;
    engine::Ref<engine::Button> giftBoxBtn;
    engine::Ref<StarBar> starBar;
    engine::Ref<HGProgressUI> progress;
    engine::Ref<engine::GameObject> starFlyPosNode;
    engine::Ref<engine::Transform> rewardBoxRoot;
    engine::Ref<engine::SkeletonGraphic> rewardBoxSpineAni;
    engine::Ref<engine::GameObject> forbidTouchObj;
    engine::Ref<engine::Button> exitBtn;
    engine::Ref<engine::Transform> fullScreenEffectRoot;
    engine::Ref<engine::UIParticleSystem> fullScreenParticle;
    engine::Ref<engine::Transform> topLayer;
    engine::Ref<RewardBoxContentTip> rewardBoxContentTip;
    engine::Ref<engine::Button> exitReviewOldBtn;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::RectTransform> sceneRoot;
    engine::Ref<engine::Button> bgBtn;
    engine::Ref<engine::Animator> photographAnim;
    engine::Ref<engine::GameObject> photographObj;
    engine::Ref<engine::GameObject> photographFocusObj;
    engine::Ref<engine::Image> photographBlur;
    engine::Ref<engine::Button> photographBgBtn;
    engine::Ref<engine::Button> photographBtn;
    // The dialogue panel.
    engine::Ref<engine::RectTransform> talkRoot;
    engine::Ref<engine::Animator> talkAnim;
    engine::Ref<engine::GameObject> talkObj;
    engine::Ref<engine::Button> skipTalkBtn;
    engine::Ref<engine::Button> nextTalkBtn;
    engine::Ref<engine::GameObject> nextTalkObj;
    engine::Ref<engine::Image> roleImg;
    engine::Ref<LocalizationText> roleNameTxt;
    engine::Ref<LocalizationText> talkContent;
    engine::Ref<LocalizationText> talkContentTemp;
    engine::Ref<LocalizationText> skipTxt;

    // Runtime state.
    HGDecorateManager* decorateManager = nullptr;  // none while nothing is bound
    engine::Ref<engine::GameObject> background;
    std::string backgroundPath;
    engine::Tween animShow;  // the pending hide of the animator's object
    bool isFirst = true;
    engine::Ref<engine::SkeletonGraphic> fingerSkeletonGraphic;
    engine::Vector3 bottomPos{0, 0, 0};
    bool isOpenStroyMapByPhoto = false;
    std::array<int, 3> firstScenes{0, 0, 0};
    int curLoadedSceneId = -1;
    engine::Vector3 bottomHubPreLocalPosition{0, 0, 0};
    engine::Vector3 exitReviewOldBtnPreLocalPosition{0, 0, 0};
    engine::Vector3 talkRootPreLocalPosition{0, 0, 0};
    std::function<void()> waitStoryMap;  // never set
    int currentShowSceneId = 0;
    bool isGroudLoading = false;
    int loadingSceneId = 0;
    std::vector<std::function<void()>> waitBagroudLoadingAct;
    std::vector<std::string> uiRewardsTalks;
    std::vector<std::string> tipsRewardsTalks;

    // Dialogue state.
    int _curTalkIdx = -1;
    std::vector<std::string> _curTalks;
    engine::Tween _textTween;
    int _curTalkId = -1;
    bool _isFinished = false;
    engine::RoutineHandle _showTalkCoroutine;
    int _originFontSize = kOriginFontSize;
    int _talkAnimState = 0;
    int _talkType = 0;
    // Declared beside the state above and unused.
    int curTalkIdx = -1;
    std::vector<std::string> curTalks;
    engine::Tween textTween;
    int curTalkId = -1;
    bool isFinished = false;
    engine::RoutineHandle showTalkCoroutine;
    int originFontSize = 0;

    HelpGameSceneUI();

    // 0 hidden, 1 shown, 2 leaving.
    int animState() const { return _animState; }
    void SetAnimState(int value);
    void HideAnim();

    // Loading.
    void UpdateBackground(int sceneId, bool isViewOld);
    void OnUpdateScene(const bool& isModuleChange);
    void OnUpdateSceneOnly(bool registEvent);
    void AddWaiter(std::function<void()> waiter);
    void RunWaiters();
    void BackToCurrentMap();

    // Decoration mode.
    void OnChangeHelpModule(const EventObject&);
    void OnChangeHelpSceneModule();
    void ShowDecorations();
    void ShowGuideFinger();
    void ExitButtonCallback();
    void OnExitButton(bool quickClose);
    void OnExit() override;
    void OnExitHelpGameUIPanel(const EventObject&);
    void OnExitHelpMode(const EventObject&);

    // Review of an earlier chapter and the layouts.
    void RefreshToOldScene(int chapter);
    void OnShowOldScene(const EventObject& data);
    void ExitReviewOldBtnCallback();
    void SetGameObjectActive_IsReviewOldScene(bool isReview);
    // An earlier chapter is being reviewed; the module's exit was shown before it began.
    bool _reviewing = false;
    bool _exitShownBeforeReview = false;
    void CloseRoot(bool close);

    // Story map.
    void StoryMapBtnCallback();
    void LoadStoryMapAssets();
    void AutoShowMap();
    void OnHelpGameAutoShowMap(const EventObject&);
    void OnTryHelpCurrentScene(const EventObject&);
    // The close action every opener adds to the map's onCloseCall.
    void AddStoryMapCloseAction(StoryScrollMapAlert& map);

    // Buttons and the remaining events.
    void GiftBoxBtnCallback();
    void OnBgBtnClick();
    void StopAllDecorationSound(const EventObject&);
    void OnSystemEscape(const EventObject&);
    void OnAdBannerHeightUpdate(const EventObject&);
    void OnStarChange();
    void BindButtons();
    void UnbindButtons();

    // The purchase sequence.
    void FlyStarToDecorateBtnPosition(const EventObject& payload);
    engine::Routine FlyStar(EventObject payload);
    float FlyOneStarAction(engine::GameObject* starNode, float duration, engine::Vector3 startPos, engine::Vector3 endPos,
                           float endScale, int index, engine::Vector3 startLocalPos, engine::Vector3 control1,
                           engine::Vector3 control2, engine::Vector3 endLocaPos);
    float FlyEnergyToProgressBar(engine::Vector3 startPos, std::function<void()> callback);
    void ShowGetRewardLayer();
    // Stars sent for a price, and the shortest time from a launch to its hit.
    static int StarCountForPrice(int price);
    static float MinHitTime(int starCount);

    // The dialogues.
    bool ShowTalk(int sceneId);
    // What the opening and end dialogues share: the panel opened with its speaker and first line.
    void OpenTalk(int talkType, const std::string& roleImage, const std::string& roleName, const std::string& firstLine);
    void ShowEndTalk() override;
    engine::Routine ShowTalkContent(float delay);
    void OnNextTalkBtnClick();
    void OnSkipTalkBtnClick();
    void FinishStartTalk();
    void FinishEndTalk();
    void ResetTalks();
    void ShowBubbleTalk(int decorationid);
    void RandomClickTalk();

    // The photograph.
    void ShowPhotograph();
    engine::Routine ShowFingerOnFirstShowPhotograph();
    void ShowFingerAnimi();
    void OnPhotographBtnClick();
    // The blur's "_Size" at step x (0 … 24) of the flash.
    static float PhotoFlashSize(float x);

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    // The listeners of the enabled screen.
    void RegisterEvents();
    void RemoveEvents();
    // A requested scene instance is in place (or could not be made): it becomes the shown scene.
    void OnSceneArrived(const std::string& path, engine::GameObject* instance, int sceneId, bool isViewOld);

    int _animState = 0;
};

// Registers the screen for prefabs (once; later calls do nothing).
void RegisterHelpGameSceneUIComponent();

}  // namespace tessavel
