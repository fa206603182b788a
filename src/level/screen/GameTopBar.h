#pragma once
// The strip at the top of the in-level screen: pause, clear, hint and preview buttons with their
// item badges, the board-background toggle, the level number and title of main-path levels, and a
// coin bar that slides in when coins change. It sells hints (350 coins) and previews (200 coins),
// spends free and owned items first, padlocks both props until the unlock rules open them and
// their unlock has been shown, counts badge rises up, and relays the area-lock and guide requests
// between the board and the guide overlays. Handlers live from enable to disable; the in-level
// screen calls ResetTopBar on entry. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/core/LevelGameData.h"
#include "board/tray/TrayTypes.h"
#include "board/view/GamePreviewWidget.h"
#include "gameui/rewards/CurrencyBars.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Template.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/routine/Routine.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/BaseMonoBehaviour.h"
#include "framework/ui/CustomBtn.h"
#include "framework/ui/ToggleBtn.h"
#include "framework/widgets/AnimWidgets.h"
#include "base/data/ItemType.h"

namespace tessavel {

class UserData;

class GameTopBar : public BaseMonoBehaviour {
public:
    // The title plate's share above the strip.
    static constexpr float kBarOffset = 188.0f;
    static constexpr float kRowSpacing = 40.0f;
    static constexpr float kLockedAlpha = 0.15f;
    static constexpr float kLockScale = 2.8f;
    static constexpr float kHintChainSeconds = 0.45f;
    static constexpr float kCountStepSeconds = 0.2f;
    static constexpr float kCountBump = 2.0f;
    static constexpr float kCoinSlideSeconds = 0.2f;
    static constexpr float kCoinShownY = -94.0f;
    static constexpr float kCoinHiddenY = 100.0f;
    static constexpr float kCoinHideDelay = 1.0f;
    static constexpr float kAreaRelayDelay = 1.0f;
    static constexpr float kAreaRestoreDelay = 0.2f;
    static constexpr float kSlideSeconds = 1.0f;
    static constexpr float kGetItemAddDelay = 0.5f;
    static constexpr int kLevelTextKey = 2000000;
    static constexpr int kLockedTipKey = 1000007;
    static constexpr const char* kUnlockSound = "SoundCommon/UnlockPuzzle";
    static constexpr const char* kShopPanel = "ShopUIPanel";
    static constexpr const char* kPausePanel = "PauseUIPanel";
    static constexpr const char* kHandGuidePanel = "SingleHandGuideUIPanel";
    static constexpr const char* kForceGuidePanel = "GameForceGuideUIPanel";
    static constexpr const char* kItemAtlas = "SpriteAtlas/Common";
    static constexpr const char* kItemIconPrefix = "GamePropIconLittle";

    // The bar's widgets, set by its template.
    engine::Ref<CustomBtn> _pauseBtn, _clearBtn, _hintBtn, _previewBtn;
    engine::Ref<engine::CanvasGroup> _hintIconCanvasGroup, _previewIconCanvasGroup;
    engine::Ref<engine::RectTransform> _hintNormal, _previewNormal;
    engine::Ref<engine::Text> _hintNormalText, _previewNormalText;
    engine::Ref<engine::RectTransform> _hintCharge, _previewCharge;
    engine::Ref<engine::Text> _hintChargeText, _previewChargeText;
    engine::Ref<engine::RectTransform> _hintFree, _previewFree;
    engine::Ref<engine::RectTransform> _hintAd, _previewAd, _hintUnLimit, _previewUnLimit;
    engine::Ref<engine::RectTransform> _hintLockRoot, _previewLockRoot;
    engine::Ref<CustomBtn> _hintManyTimeBtn;
    engine::Ref<engine::Text> _hintManyTimeText;
    engine::Ref<ToggleBtn> _changeBgBtn;
    engine::Ref<engine::RectTransform> _changeBgRedPoint;
    engine::Ref<GamePreviewWidget> _gamePreviewWidget;
    engine::Ref<engine::Image> _titleBgImage;
    engine::Ref<LocalizationText> _levelText, _titleText;
    engine::Ref<engine::HorizontalLayoutGroup> _leftHorizontalLayoutGroup, _rightHorizontalLayoutGroup;
    engine::Ref<CoinBar> _coinBar;
    engine::Ref<engine::RectTransform> coinBarRoot;
    engine::Ref<engine::RectTransform> _titleRoot;
    // The strip with both button rows: what ResetHegiht places and the slides move.
    engine::Ref<engine::RectTransform> _barRoot;

    // Lays the bar out for the level in play: padlocks, badges, texts and colours.
    void ResetTopBar(float height);
    // Stores the combo strip's height, re-reads both counts and places the bar.
    void ResetHegiht(float height);
    void ShowCoinBar(std::function<void()> callback = {});
    void HideCoinBar();
    void ForceHidePreview();
    // After the prop unlock panel: the padlock's unlock, then the hand guide on the button.
    void PlayHintSpineUnlockAnim();
    void PlayPreviewSpineUnlockAnim();

    // The button actions (also what the buttons call).
    void OnClickHint();
    void OnClickPreview();
    void OnClickPause();
    void OnClickClear();
    void OnChangeBg(bool selected);
    void OnClickHintManyTime();
    void CheckTogglePreview();

    // The title key of a main-path level kind; 0 for the others.
    static int TitleKey(ActivityLevelType type);
    // The values a count-up shows on its way from `from` to `to`.
    static std::vector<int> CountUpSteps(int from, int to);

    float fitHeight() const { return _fitHeight; }
    int preHintCount() const { return _preHintCount; }
    int prePreviewCount() const { return _prePreviewCount; }
    bool hintLocked() const { return static_cast<bool>(_hintLockAnim); }
    bool previewLocked() const { return static_cast<bool>(_previewLockAnim); }
    bool touchMasked() const { return _touchMasked; }
    // Where the strip stands and where "HideGameTopBar" takes it (anchored y).
    float shownY() const { return ShownY(); }
    float hiddenY() const { return HiddenY(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnUpdateItemCount(const ItemType& type);
    void OnCostRefreshGold(const int& coins);
    void OnHintOver(const bool& given);
    void OnUpdateBgCardVisible(const bool& visible);
    void OnShowTouchMask(const bool& mask);
    void OnCheckShowPreview(const EventObject&);
    void OnCheckShowAreaSelect(const EventObject&);
    void OnForceLockArea(const EventObject&);
    void OnForceUnLockArea(const EventObject&);
    void OnWaitShowAreaComplete(const EventObject&);
    void OnHideGameTopBar(const EventObject&);
    void OnShowGameTopBar(const EventObject&);
    void OnShowChangeGameBgGuide(const EventObject&);
    void OnUpdateCueTimes(const EventObject&);
    void OnGameGetItemSuccess(const EventObject& data);
    void OnNotifyHintSendSelfPosition(const EventObject&);
    void OnNotifyMonoTypeSendSelfPosition(const EventObject&);
    void OnShowTaskUnForceGuide(const EventObject&);

    void UpdateHintShow();
    void UpdatePreviewShow();
    void SetPropLock(bool canShow, bool unlocked, bool animShown, CustomBtn* button, engine::RectTransform* lockRoot,
                     engine::CanvasGroup* icon, engine::Ref<LockAnim>& lock);
    void PlayUnlock(engine::Ref<LockAnim>& lock, engine::CanvasGroup* icon, CustomBtn* button, bool hint);
    void ShowLockedTip(LockAnim* lock, int function);
    void AddItemCount(ItemType itemType, int preCount, int totalCount, engine::Text* text);
    engine::Routine CountUp(ItemType itemType, int preCount, int totalCount, engine::Ref<engine::Text> text);
    void OpenShop();
    void ReportPreviewUse(bool withCoins);
    void OpenHandGuide(CustomBtn* button);
    void NotifyForceGuide(CustomBtn* button);
    void ShowGetItemAnim(ItemType itemType, int count);
    void UpdateCueTimesText();
    bool InputLocked() const;
    float SafeTop() const;
    float ShownY() const;
    float HiddenY() const;
    // A delay of the bar by name: a new request cancels the one waiting.
    void Named(const std::string& name, float delay, std::function<void()> callback);

    LevelGameData* _levelGameData = nullptr;
    LevelHandle _levelHandle;
    UserData* _userData = nullptr;
    float _fitHeight = 0;
    int _preHintCount = 0;
    int _prePreviewCount = 0;
    bool _touchMasked = false;
    engine::RoutineHandle _hintCountUp, _previewCountUp;
    engine::Sequence _hintBump, _previewBump;
    engine::Ref<LockAnim> _hintLockAnim, _previewLockAnim;
    std::shared_ptr<engine::Template> _loaderGetPropAnimHandle;
    std::map<std::string, engine::RoutineHandle> _named;
};

// Adds the bar's widget tree under `parent` (a rectangle over the whole screen; the bar hangs from
// its top edge) and returns the bar. The preview window goes under `previewParent` (the board view's
// rectangle, whose top-left corner it opens at), or under the bar's root when none is given.
GameTopBar* AddGameTopBar(engine::Transform* parent, engine::RectTransform* previewParent = nullptr);

// Registers the code-built templates of the bar's panels and pop-up: "Main/PropUnlockUIPanel",
// "Main/ProgressOverUIPanel" and "Widgets/GetPropItem".
void RegisterGameTopBarContent(engine::AssetStore& store);

}  // namespace tessavel
