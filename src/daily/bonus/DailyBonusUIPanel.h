#pragma once
// "DailyBonusUIPanel": the hourly coins (5 gold, then an hour's wait less a millisecond) and the
// video ladder of four slots (DailyBonusRvItem) whose cycle runs 12 hours from the opening that
// found none running. A collection records the next collection time and pays the coins in one
// payment; the coin burst only shows them arriving. The panel refreshes its two countdowns once a
// second, only while something changes. Opened by the home button, the home's pop-up 25 and the
// shop. Main thread only.
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Object.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/UIPanel.h"
#include "framework/widgets/GameToolsUi.h"
#include "gameui/rewards/CoinEffect.h"
#include "gameui/rewards/CurrencyBars.h"

namespace tessavel {

class DailyBonusRvItem;
class FragmentData;

class DailyBonusUIPanel : public UIPanel {
public:
    static constexpr const char* kPanelName = "DailyBonusUIPanel";
    static constexpr const char* kSound = "SoundCommon/PopUp";
    static constexpr const char* kRefreshInvoke = "RefreshTime";
    static constexpr const char* kTouchBlocker = "IgnoreTouchPanel";
    static constexpr float kTopBarFade = 0.2f;
    static constexpr float kOfferDelay = 0.5f, kOfferFade = 0.2f, kOfferLongScale = 1.2f;
    static constexpr float kCloseDelay = 0.7f, kCloseFade = 0.5f;
    static constexpr float kPulseWait = 1.0f, kPulseScale = 0.8f;
    static constexpr float kBarSeconds = 0.5f;
    static constexpr float kCoinStartScale = 1.2f, kCoinDistanceScale = 1.6f;

    engine::Ref<engine::CanvasGroup> _topBar;
    engine::Ref<CoinBar> _coinBarScript;
    engine::Ref<engine::Button> _closeBtn;
    engine::Ref<engine::CanvasGroup> _closeBtnCanvasGroup;
    engine::Ref<CoinEffect> _coinEffect;
    engine::Ref<engine::GameObject> _titleBgCenterPatticle;
    engine::Ref<engine::Image> _titleBgBottomImage;
    engine::Ref<engine::Image> _titleBgImage;
    engine::Ref<engine::GameObject> _titleBgDefault;
    engine::Ref<engine::Image> _bgImage;
    engine::Ref<engine::Image> _defaultImage;
    engine::Ref<engine::Image> _bottomBgImage;
    engine::Ref<engine::Image> _progressBgImage;
    engine::Ref<engine::Text> _baseCoinText;
    engine::Ref<engine::RectTransform> _baseCoinImage;
    engine::Ref<engine::Button> _baseCoinCollectBtn;
    engine::Ref<engine::GameObject> _baseCoinCollectionNormalText;
    engine::Ref<engine::Text> _baseCoinCollectionCDText;
    engine::Ref<engine::Image> _pregressImage;
    std::vector<engine::Ref<engine::RectTransform>> _progressItems;
    std::vector<engine::Ref<DailyBonusRvItem>> _dailyBonusRvItems;
    engine::Ref<engine::Text> _rvTipText;
    engine::Ref<engine::RectTransform> _particle;
    engine::Ref<engine::Button> _openNotificationBtn;
    engine::Ref<engine::GameObject> _openNotificationCheckState;
    engine::Ref<engine::CanvasGroup> _openNotificationRoot;
    engine::Ref<engine::RectTransform> _adBanner;

    // The two countdowns, written only while their flags are set.
    void RefreshTime();
    // The collect button: pays and records the hourly coins.
    void OnCollectClick();
    void FlayCoin(engine::RectTransform* startTransform, int addCount);
    void OnOpenNotificationClick();
    void UpdateRvItemProgress(bool withAnim);
    void ClosePanel();

    bool baseDataChange() const { return _baseDataChange; }
    bool rvDataChange() const { return _rvDataChange; }
    ThemeType themeType() const { return _themeType; }
    bool pulsing() const { return _pulsing; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void DoKeyBack(int64_t) override { ClosePanel(); }

private:
    void ApplySkin();
    void ShowNotificationOffer();
    void StopPulse();
    void RunCloseCallbackOnce();
    void OnGetCoint(const EventObject& data);
    void OnGetProp(const EventObject&);
    void OnRefreshDailyRv(const EventObject&);

    std::vector<float> _pregressList{0.0f, 0.299f, 0.595f, 0.89f};
    bool _baseDataChange = true;
    bool _rvDataChange = true;
    FragmentData* _fragmentData = nullptr;
    BubbleAnimData _bubbleAnimData;
    bool _pulsing = false;
    ThemeType _themeType = ThemeType::None;
    engine::AssetHandle<engine::Asset> _titleBgHandle;
    bool _skinned = false;
    bool _closing = false;
};

}  // namespace tessavel
