#pragma once
// "ProgressOverUIPanel": pays the coins of a progress milestone (and of an area milestone). The
// opener calls SetProgress once the panel is created: the percent reached, the coins, and where the
// coin flies in from (a screen point and a size; the zero point for none). The claim button bursts
// the coins to the coin bar, adds them to the gold at the first landing (once), closes the panel
// when the burst ends and may then show an interstitial; the back key closes it without paying.
// Main thread only.
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/UIPanel.h"
#include "framework/widgets/GameToolsUi.h"
#include "gameui/rewards/CoinEffect.h"
#include "gameui/rewards/CurrencyBars.h"

namespace tessavel {

class ProgressOverUIPanel : public UIPanel {
public:
    static constexpr const char* kPanelName = "ProgressOverUIPanel";
    static constexpr const char* kSound = "SoundCommon/FinishGetCoin";
    static constexpr const char* kAdTypeEvent = "ProgressOverAdType";
    static constexpr const char* kAdPlacement = "AreaComplete";
    static constexpr const char* kAdEvent = "puzzle_part_pass";
    static constexpr const char* kCoinsEvent = "puzzle_partcoins";
    static constexpr int kContentKey = 2000011;
    static constexpr float kPulseWait = 1.0f;
    static constexpr float kCoinStartScale = 2.4f;
    static constexpr float kFadeDelay = 0.5f, kFadeSeconds = 0.6f;
    static constexpr float kTitleDelay = 0.6f, kTitleSeconds = 0.5f, kTitleDrop = 100.0f;
    static constexpr float kHopSeconds = 0.6f;
    static constexpr float kSettleSeconds = 0.5f;
    static constexpr float kShowSeconds = 0.5f;
    static constexpr float kLeaveDistance = 4000.0f, kLeaveSeconds = 2.0f;
    static constexpr float kAdDelay = 0.1f;

    engine::Ref<engine::CanvasGroup> _fadeBg;
    engine::Ref<engine::RectTransform> _tittleRoot;
    engine::Ref<engine::CanvasGroup> _tittleCanvasGroup;
    engine::Ref<LocalizationText> _getCoins;
    engine::Ref<engine::CanvasGroup> _getCoinsCanvasGroup;
    engine::Ref<engine::CanvasGroup> _btnGroup;
    engine::Ref<engine::Button> _claimBtn;
    engine::Ref<LocalizationText> _content;
    engine::Ref<engine::CanvasGroup> _contentCanvasGroup;
    engine::Ref<CoinBar> _coinBarScript;
    engine::Ref<engine::RectTransform> _coinBar;
    engine::Ref<engine::CanvasGroup> _coinBarCanvasGroup;
    engine::Ref<engine::GameObject> _particles;
    engine::Ref<engine::RectTransform> _rotateLight;
    engine::Ref<engine::RectTransform> _coinIcon;
    engine::Ref<CoinEffect> _coinEffect;
    engine::Ref<engine::RectTransform> _centerTransform;

    // The percent shown, the coins paid on claim, and the coin's start (zero point: none).
    void SetProgress(float progress, int getCoinCount, engine::Vector2 startScreenPosition, float startSize);
    // The claim: the burst, the payment at its first landing, the close at its end.
    void OnClaim();

    int willGetAward() const { return _willGetAward; }
    bool inAnim() const { return _inAnim; }
    bool showAreaIntAd() const { return _showAreaIntAd; }
    bool paid() const { return _paid; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void DoKeyBack(int64_t deltaTime) override;
    void OnDestroy() override;

private:
    void OnProgressOverAdType(const bool& show);
    void PlayGetCoinAnim();
    void PayOnce();
    void OnBurstEnd();
    void ShowShine(bool show);

    int _willGetAward = 0;
    bool _inAnim = false;
    bool _paid = false;
    bool _showAreaIntAd = false;
    BubbleAnimData _bubbleAnimData;
    engine::Vector3 _coinEndLocalPosition;
    std::vector<engine::Sequence> _totalSequenceList;
};

// Registers the panel's code-built template "Main/ProgressOverUIPanel".
void RegisterProgressOverUIPanelTemplate(engine::AssetStore& store);

}  // namespace tessavel
