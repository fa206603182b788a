#pragma once
// One chapter card of the story map, recycled by the map's RingList. By the card list entry at its
// index it shows the coming-soon card (-1), the empty end card (0) or a chapter: its covers before
// and after decoration (loaded synchronously by key; a cover not on the device leaves its image
// clear), title, level range, description and state - locked, waiting (next chapter, open), in
// progress, unlocked or done. It plays the chapter-done animation and the next card's unlock, and
// its buttons decorate the current or next chapter, view a finished one, or shake the padlock.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/DrawList.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "framework/EventManager.h"
#include "framework/localization/LocalizationText.h"
#include "framework/widgets/AnimWidgets.h"
#include "framework/widgets/GameToolsUi.h"
#include "gamedata/home/DecorationConfig.h"
#include "home/scene/SceneWidgets.h"
#include "home/storymap/RingCell.h"

namespace tessavel {

// A picture callback handed to the cards; nothing raises it.
using LoadSprite = std::function<void(const std::string&, std::function<void(const std::string&, engine::Sprite*)>)>;

class StoryScrollMapCell : public RingCell {
public:
    static constexpr const char* kOldCoverPrefix = "Assets/Res/Textures/NotAtlas/StoryScrollMap/SceneOld_";
    static constexpr const char* kNewCoverPrefix = "Assets/Res/Textures/NotAtlas/StoryScrollMap/SceneNew_";
    static constexpr const char* kScenePrefix = "Assets/Res/Prefabs/UI/HelpScene/Scenes/HelpScene_";
    static constexpr const char* kIgnoreTouchPanel = "IgnoreTouchPanel";
    // The padlock template (StoryMapContent).
    static constexpr const char* kLockPrefabKey = "Prefabs/StoryScrollMap/Lock";
    static constexpr const char* kBadgeSkeletonKey = "StoryScrollMap/FinishBadgeSkeleton";
    static constexpr const char* kFingerSkeletonKey = "Guide/HandSkeleton";
    static constexpr const char* kParticleSound = "MainScene/Story_Particle";
    static constexpr const char* kUnlockSound = "MainScene/Story_Unlock";
    static constexpr const char* kShakeTrigger = "PlayCellShake";
    static constexpr const char* kBadgeAnimation = "active";
    static constexpr const char* kBadgeRest = "idle";
    static constexpr const char* kFingerAnimation = "03";
    static constexpr const char* kLockHead = "ani_unlock/ani_lock/Lock_Head";
    static constexpr const char* kLockBody = "ani_unlock/ani_lock/Lock_Body";
    static constexpr int kTitleKey = 3000007;
    static constexpr int kComingSoonKey = 3000008;
    static constexpr int kLockedTipKey = 3000012;
    static constexpr int kLevelRangeKey = 3000045;
    static constexpr float kDoneDelayFirstUnlock = 0.2f;
    static constexpr float kFingerStart = 0.7f;
    static constexpr float kFingerRepeat = 2.05f;
    static constexpr float kUnlockWait = 0.9f;
    static constexpr float kUnlockBlocker = 1.0f;
    static constexpr float kCoverFade = 0.75f;
    static constexpr float kGreyFade = 0.25f;
    static constexpr float kFailTipDelay = 0.05f;

    // Scene references.
    engine::Ref<engine::GameObject> bgParticle, topParticle;
    engine::Ref<engine::Animator> cellShakeAnimator;
    engine::Ref<engine::Button> imageBgBtn;
    engine::Ref<engine::Image> oldSceneImg_Grey, oldSceneImg_Normal, newSceneImg;
    engine::Ref<engine::Image> lockMaskImg, doneImg;
    engine::Ref<engine::RectTransform> lockImg;
    engine::Ref<LocalizationText> destText, destText_Grey;
    engine::Ref<LocalizationText> chapterText, comingSoonText, levelText;
    engine::Ref<engine::GameObject> bottomBg;
    engine::Ref<engine::SkeletonGraphic> finishIcon;
    engine::Ref<engine::Button> helpBtn, viewBtn;
    engine::Ref<engine::GameObject> newSceneMaskImg;
    engine::Ref<engine::GameObject> greyBox;
    engine::Ref<engine::CanvasGroup> greyCanvasGroup;
    engine::Ref<engine::Button> greyHelpBtn;
    engine::Ref<engine::SkeletonGraphic> guideFingerSke;
    engine::Ref<engine::Animator> refreshanimator;
    engine::Ref<engine::GameObject> refreshParticle;
    engine::Ref<engine::Animator> sealAnimator;
    engine::Ref<engine::GameObject> goldLockBox;
    engine::Ref<engine::GameObject> comingSoon;
    engine::Ref<HGProgressUI> progress;
    engine::Ref<engine::GameObject> loadingObj;
    std::shared_ptr<engine::Template> _lockPrefab;

    std::function<void()> closeEventFunc;
    std::function<void(int)> unLockCallback;
    LoadSprite loadSprite;

    // The card list (-1 coming soon, 0 the empty card, else a chapter), the panel's first-unlock
    // mode (the view button ignores taps) and its grey material.
    void SetDataList(const std::vector<int>* list, bool isFirstLock, const engine::Material* greyMaterial);
    void SetUnLockCallback(std::function<void(int)> callback) { unLockCallback = std::move(callback); }

    void InitComponent() override;
    void Refresh() override;
    void InitView();

    // Button handlers.
    void HelpBtnCallback();
    void OnViewBtnCallback();
    void OnGreyHelpBtnCallback();
    void OnimageBgBtnCallback();

    // Event handlers.
    void UnlockNextSceneCell(const EventObject& data);
    void OnHelpGameScrollMapImageDownloadOver(const int& chapter);
    void OnChangeLanguage(const EventObject& data);

    void PlayDecorateDoneAnimation();
    void PlayUnlockAnimation();

    // Operations kept for the scene's callers; the map itself does not use them.
    void SetNewImage(engine::Sprite* sprite);
    void SetOldImage(engine::Sprite* sprite);
    void ShowLoading(bool show);
    void SetSceneId(int id) { sceneId = id; }
    int GetSceneId() const { return sceneId; }

    // What the card shows.
    enum class Look { None, ComingSoon, Empty, Locked, Waiting, InProgress, Unlocked, Done };
    Look look() const { return _look; }
    bool unlocking() const { return _unlocking; }
    bool pulsing() const { return static_cast<bool>(_bubbleAnimData.TotalSequence); }
    LockAnim* lockAnim() const { return _lockAnim.get(); }
    bool isLock() const { return _isLock; }
    const DecorationChapterVo* rewardConfigVo() const { return _rewardConfigVo; }
    engine::Sprite* newImg() const { return _newImg; }
    engine::Sprite* oldImg() const { return _oldImg; }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void InitEvent();
    void HideAllContents();
    void ShowLockUI();
    // The open card's look: help button, progress and the colour before-cover.
    void ShowOpenLook(Look look, float coverAlpha);
    void WaitingOpenNextSceneUI();
    void WaitSetAsLastSibing();
    void ShowNotDoneUI();
    void ShowUnLockedUI();
    void ShowHadDoneUI(bool withAnim);
    void PlayBubbleAnim();
    void StopBubbleAnim();
    void PlayStartAnim();
    void LoadCovers();
    void ReleaseCovers();
    void UnloadAssets();
    bool BothCovers() const { return _oldImg && _newImg; }
    void HideLoadingWhenCovers();
    void ShowNetworkTip();
    void DownloadScene(int chapter, std::function<void(bool)> callback);
    int DeveloperId(int chapter) const;
    void EnterNextChapter();
    engine::Routine DecorateDoneRoutine();
    engine::Routine UnlockRoutine();

    const std::vector<int>* _dataList = nullptr;
    bool _isLock = false;
    const engine::Material* _greyMaterial = nullptr;
    int sceneId = 0;
    const DecorationChapterVo* _rewardConfigVo = nullptr;
    std::string newImgPath, oldImgPath;
    engine::Sprite* _newImg = nullptr;
    engine::Sprite* _oldImg = nullptr;
    engine::AssetHandle<engine::Asset> _oldSpriteHandle, _newSpriteHandle;
    engine::Ref<LockAnim> _lockAnim;
    BubbleAnimData _bubbleAnimData;
    Look _look = Look::None;
    bool _unlocking = false;
    bool _doneRunning = false;
    bool _eventsInited = false;
    float _lockMaskAlpha = 1.0f;
};

}  // namespace tessavel
