#pragma once
// The two ad-free offer panels besides the shop.
//
// "LimitRemoveAdUIPanel": the limited five-day offer, ad-free with 500 coins (catalogue row 10) at
// its reduced price beside the plain price struck out, its countdown with a ticking clock hand, a
// help bubble, and a haptic pulse now and then while it is open. It closes itself when the offer
// ends and when any ad-free product is bought.
//
// "RemoveAdUIPanel": the returning player's offer once the limited one has ended: two blocks
// (`RemoveAdItem`), plain ad-free (row 9) and ad-free with 200 coins (row 11), sliding in, and a
// toggle that stops the automatic offer for the rest of the day.
#include <functional>

#include "engine/core/Object.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShineSweep.h"
#include "engine/ui/Toggle.h"
#include "framework/EventManager.h"
#include "framework/ui/BaseMonoBehaviour.h"
#include "framework/ui/UIPanel.h"
#include "monetization/iap/IapTypes.h"

namespace tessavel {

class LimitRemoveAdUIPanel : public UIPanel {
public:
    static constexpr const char* kPanelName = "LimitRemoveAdUIPanel";
    static constexpr const char* kCountdownInvoke = "UpdateLeftTime";
    static constexpr const char* kVibrateInvoke = "Vibrate";
    static constexpr const char* kHideTipInvoke = "HideTip";
    static constexpr float kFirstPulse = 0.65f;
    static constexpr float kPulseEvery = 4.167f;

    engine::Ref<engine::Button> _closeBtn;
    engine::Ref<engine::Text> _leftTimeText;
    engine::Ref<engine::Button> _helpBtn;
    engine::Ref<engine::Button> _buyBtn;
    engine::Ref<engine::Text> _prePriceText;
    engine::Ref<engine::Text> _nowPriceText;
    engine::Ref<engine::RectTransform> _helpTip;
    engine::Ref<engine::RectTransform> _timePointer;

    void ClosePanel();
    void RefreshPrices();
    void UpdateLeftTime();
    void ToggleTip();
    bool checkTouch() const { return _checkTouch; }

protected:
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void DoKeyBack(int64_t) override { ClosePanel(); }

private:
    void OnRefreshIapData(const EventObject&) { RefreshPrices(); }
    void OnIapRemoveAds(const EventObject&) { ClosePanel(); }
    void OnBuyRemoveAdSuccess(const IapAwardType& type);
    void Vibrate();
    void HideTip();
    void RunCloseCallback();

    bool _checkTouch = false;
    bool _closing = false;
};

// One offer block of the returning player's panel.
class RemoveAdItem : public BaseMonoBehaviour {
public:
    static constexpr const char* kShineInvoke = "PlayShine";
    static constexpr float kFirstShine = 0.5f;
    static constexpr float kShineEvery = 5.0f;

    // 0: plain ad-free (row 9), 1: ad-free with 200 coins (row 11).
    int _index = 0;
    engine::Ref<engine::Text> _priceText;
    engine::Ref<engine::Button> _buyButton;
    engine::Ref<engine::ShineSweep> _shine;

    void RefreshPrice();
    void OnBuy();
    int shines() const { return _shines; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnRefreshIapData(const EventObject&) { RefreshPrice(); }
    void PlayShine();
    int _shines = 0;
};

class RemoveAdUIPanel : public UIPanel {
public:
    static constexpr const char* kPanelName = "RemoveAdUIPanel";
    static constexpr float kSlide = 0.5f;
    static constexpr float kSecondDelay = 0.2f;

    engine::Ref<engine::Button> _closeBtn;
    engine::Ref<engine::RectTransform> _titleRootTransform;
    engine::Ref<engine::CanvasGroup> _titleCanvasGroup;
    engine::Ref<engine::Toggle> _toggle;
    engine::Ref<engine::CanvasGroup> _toggleCanvasGroup;
    engine::Ref<engine::RectTransform> _firstTransform;
    engine::Ref<engine::RectTransform> _secondTransform;

    void ClosePanel();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void DoKeyBack(int64_t) override { ClosePanel(); }

private:
    void OnIapRemoveAds(const EventObject&) { ClosePanel(); }
    void OnBuyRemoveAdSuccess(const IapAwardType& type);
    void OnToggle(bool on);
    void SlideIn(const engine::Ref<engine::RectTransform>& block, float delay);

    bool _closing = false;
};

}  // namespace tessavel
