#pragma once
// "UnLockCollectionsUIPanel", where a collection group is bought for 3000 gold and its purchase
// celebrated. Opened by the common level start for a locked paid collection level (the picture,
// the title and the price; the player pays here and the button then leads to the level's
// difficulty choice), or by the detail panel after it has paid (the bought state at once, the
// button closes). Filled by "UnlockCollectionSingleLevelInfo".
#include <memory>

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/UIPanel.h"
#include "framework/widgets/GameToolsUi.h"
#include "gamedata/game/LevelInfoData.h"
#include "level/finish/LevelPictureSlot.h"

namespace tessavel {

class CoinBar;

namespace collections {
inline constexpr int kUnlockButtonKey = 2020002;
inline constexpr int kPlayKey = 1000016;
inline constexpr int kOkKey = 1000017;
inline constexpr int kUnlockTipKey = 4100004;
inline constexpr const char* kSweepKey = "Spines/SkeletonGraphicSaoguang";
inline constexpr const char* kSweepAnimation = "animation";
inline constexpr const char* kFinishSound = "SoundGame/FinishSuccess";
inline constexpr float kSweepScale = 1.42f;
// The bought state's delays: none after a purchase made in the panel, else 0.1, 0.2 and 0.3 s.
struct BuyDelays {
    float d1, d2, d3;
};
BuyDelays BuyOverDelays(bool recentBuy);
// The button's text in the bought state.
int BoughtButtonKey(bool recentBuy);
}  // namespace collections

// The light that sweeps once across the picture after a purchase ("Spines/SkeletonGraphicSaoguang"):
// tells `onComplete` when its pass is over.
class CollectionSweepLight : public BaseMonoBehaviour {
public:
    static constexpr float kDuration = 0.8f;
    engine::Ref<engine::RectTransform> _light;
    std::function<void()> onComplete;

protected:
    void Start() override;
    void OnDestroy() override;
};

class UnLockCollectionsUIPanel : public UIPanel {
public:
    engine::Ref<engine::CanvasGroup> _bgCanvasGroup, _tipCanvasGroup, _coinBarCanvasGroup,
        _closeBtnCanvasGroup, _iconRootCanvasGroup, _confirmBtnCanvasGroup, _particlesCanvasGroup,
        _rotateLightCanvasGroup, _bgDarkCanvasGroup;
    engine::Ref<engine::Button> _closeBtn, _confirmBtn;
    engine::Ref<LocalizationText> _titleText;
    engine::Ref<engine::RectTransform> _titleRoot, _iconRoot, _maskBg, _loadingState, _tip;
    engine::Ref<engine::RawImage> _icon;
    engine::Ref<engine::GameObject> _unLockSkeletonGraphic;
    engine::Ref<engine::Text> _unLockCostText, _costText;
    // The picture's price badge around `_unLockCostText`.
    engine::Ref<engine::GameObject> _unLockCostRoot;
    engine::Ref<engine::Image> _goldIcon;
    engine::Ref<LocalizationText> _unLockText;
    engine::Ref<CoinBar> _coinBar;
    engine::Ref<engine::GameObject> _particles;
    engine::Ref<engine::RectTransform> _rotateLight;

    bool preBuyOver() const { return _preBuyOver; }
    bool buyOver() const { return _buyOver; }
    bool inAnim() const { return _inAnim; }
    const LevelInfoCollectionsData& level() const { return _levelInfoBaseData; }
    bool sweeping() const { return static_cast<bool>(_sweep); }

    void OnConfirm();
    void StartCloseAnim();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void DoKeyBack(int64_t) override { StartCloseAnim(); }

private:
    void OnShow(const EventObject& data);
    void OnTextureLoadSuccess(const EventObject& data);
    void BuyOver(bool recentBuy);
    void PlaySweep();
    void ShowPicture(bool withFade);
    LevelPictureSlot::Views PictureViews() const;

    LevelInfoCollectionsData _levelInfoBaseData;
    bool _preBuyOver = false;
    bool _buyOver = false;
    bool _inAnim = false;
    bool _shown = false;
    LevelPictureSlot _picture;
    BubbleAnimData _bubbleAnimData;
    bool _bubbling = false;
    std::shared_ptr<engine::Template> _loaderUnlockHande;
    engine::Ref<engine::GameObject> _sweep;
};

}  // namespace tessavel
