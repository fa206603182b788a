/*
 * Runs the two ad-free offer panels and the offer blocks of the second. Both panels listen for
 * purchase events only while enabled and fill themselves in Start. A buy button only calls
 * shop::BuyRow and takes no result from it; the outcome comes back as an event. The limited offer
 * also counts down to the end time kept in the fragment data and closes itself there. The _closing
 * flag lets each panel close once, and OnDestroy stops the tweens on its nodes and runs a
 * CloseCallback that is still waiting.
 */
#include "monetization/ui/RemoveAdPanels.h"

#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/EventName.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/seams/GameToolsEvents.h"
#include "gamedata/services/VibrationController.h"
#include "monetization/ui/ShopRules.h"
#include "monetization/ui/ShopStore.h"
#include "progression/ActivityManager.h"

namespace tessavel {

namespace {

using engine::Tween;

// Skips a null text, so callers need not check that the template has wired it.
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

// The type tells the sources apart. For "noads_enter", 0 is the limited offer and 1 the returning
// player's; for "noads_buy", 1 is the limited offer and 2 or 3 the returning player's.
void LogOfferEvent(const char* name, const char* type, bool withLevel) {
    EventParameters parameters{{"type", type}};
    // The count is of completed levels, so one is added for the level that follows: 41 completed
    // sends 42.
    if (withLevel)
        parameters["level_num"] = std::to_string(ActivityManager::Instance().GetCurrentMaxCompleteLevelCount() + 1);
    GameTools::LogNameValueEvent(name, parameters, false);
}

// Falls back to 1920 when there is no root or its height is not positive, so SlideIn still starts
// the blocks well away from their places.
float ScreenHeightInCanvas() {
    UIRoot* root = UIRoot::Instance();
    const float h = root ? root->CanvasHeight() : 0.0f;
    return h > 0 ? h : 1920.0f;
}

}  // namespace

// ---- The limited offer --------------------------------------------------------------------------

void LimitRemoveAdUIPanel::OnEnable() {
    // Each registration has its twin in OnDisable with the same event and handler. Change them in
    // pairs, or a disabled panel would go on receiving events.
    UIPanel::OnEnable();
    EventManager& e = EventManager::Instance();
    e.RegisterEvent(EventName::RefreshIapData, this, &LimitRemoveAdUIPanel::OnRefreshIapData);
    e.RegisterEvent(EventName::IapRemoveAds, this, &LimitRemoveAdUIPanel::OnIapRemoveAds);
    e.RegisterEvent(EventName::BuyRemoveAdSuccess, this, &LimitRemoveAdUIPanel::OnBuyRemoveAdSuccess);
}

void LimitRemoveAdUIPanel::OnDisable() {
    EventManager& e = EventManager::Instance();
    e.UnRegisterEvent(EventName::RefreshIapData, this, &LimitRemoveAdUIPanel::OnRefreshIapData);
    e.UnRegisterEvent(EventName::IapRemoveAds, this, &LimitRemoveAdUIPanel::OnIapRemoveAds);
    e.UnRegisterEvent(EventName::BuyRemoveAdSuccess, this, &LimitRemoveAdUIPanel::OnBuyRemoveAdSuccess);
    UIPanel::OnDisable();
}

void LimitRemoveAdUIPanel::Start() {
    UIPanel::Start();
    if (_closeBtn) AddButtonClick(_closeBtn.get(), [this] { ClosePanel(); });
    if (_buyBtn) AddButtonClick(_buyBtn.get(), [] { shop::BuyRow(shop::kRemoveLimitRow); });
    if (_helpBtn) AddButtonClick(_helpBtn.get(), [this] { ToggleTip(); });
    if (_helpTip) _helpTip->gameObject()->SetActive(false);
    InvokeRepeating(kCountdownInvoke, &LimitRemoveAdUIPanel::UpdateLeftTime, 0.0f, 1.0f);
    RefreshPrices();
    LogOfferEvent("noads_enter", "0", false);
    InvokeRepeating(kVibrateInvoke, &LimitRemoveAdUIPanel::Vibrate, kFirstPulse, kPulseEvery);
}

void LimitRemoveAdUIPanel::RefreshPrices() {
    // The struck-out price is that of the normal product, the other that of the limited one, and
    // each falls back to its own constant separately.
    SetText(_prePriceText, shop::StorePrice(shop::kRemoveNormalRow).value_or(shop::kRemoveAdPrePrice));
    SetText(_nowPriceText, shop::StorePrice(shop::kRemoveLimitRow).value_or(shop::kRemoveAdLimitPrice));
}

void LimitRemoveAdUIPanel::UpdateLeftTime() {
    const auto& flags = GameDataManager::Instance().FragmentData;
    // Missing data gives an end of 0, so remaining is far below 1 and the panel closes as if the
    // offer were over.
    const std::int64_t remaining = (flags ? flags->LimitRemoveAdEndTime : 0) - shop::NowMs();
    if (remaining < 1) {
        CancelInvoke(kCountdownInvoke);
        ClosePanel();
        return;
    }
    const shop::LeftTime shown = shop::LeftTimeText(remaining);
    if (_leftTimeText) {
        _leftTimeText->SetText(shown.text);
        _leftTimeText->SetColor(shown.dayScale ? engine::Color::white() : shop::kLimitPanelRed);
    }
    shop::TurnPointer(_timePointer);
}

void LimitRemoveAdUIPanel::Vibrate() {
    VibrationController::Instance().PlayVibrationComplete();
}

// Shows the tip if it is hidden and hides it if it is shown. Touch watching stays off until the
// pop-in is done, so the press that opens the tip cannot also close it, and a pending hide is
// cancelled so that it cannot strike a tip just reopened.
void LimitRemoveAdUIPanel::ToggleTip() {
    _checkTouch = false;
    CancelInvoke(kHideTipInvoke);
    if (!_helpTip) return;
    engine::GameObject* tip = _helpTip->gameObject();
    if (tip->activeSelf()) {
        tip->SetActive(false);
        return;
    }
    tip->SetActive(true);
    engine::Ref<LimitRemoveAdUIPanel> self(this);
    // The callback checks its reference because the panel may be gone by then. If only the tip was
    // closed meanwhile, the active check in Update keeps the late flag from having any effect.
    shop::PopInTip(_helpTip.get(), [self] {
        if (self) self->_checkTouch = true;
    });
}

void LimitRemoveAdUIPanel::HideTip() {
    _checkTouch = false;
    if (_helpTip) _helpTip->gameObject()->SetActive(false);
}

void LimitRemoveAdUIPanel::Update() {
    UIPanel::Update();
    if (!_checkTouch) return;
    engine::Vector2 point;
    if (!shop::TouchDown(point)) return;
    // A press on the help button is left to ToggleTip. Hiding the tip here as well could let the
    // click find it hidden and open it again.
    const bool onHelp =
        _helpBtn && engine::RectTransformUtility::RectangleContainsScreenPoint(
                        static_cast<const engine::RectTransform*>(_helpBtn->transform()), point, nullptr);
    // IsInvoking keeps quick repeated touches from queuing another hide in the 0.1 s before the
    // first one runs.
    if (!onHelp && _helpTip && _helpTip->gameObject()->activeSelf() && !IsInvoking(kHideTipInvoke))
        Invoke(kHideTipInvoke, &LimitRemoveAdUIPanel::HideTip, 0.1f);
}

void LimitRemoveAdUIPanel::OnBuyRemoveAdSuccess(const IapAwardType&) {
    LogOfferEvent("noads_buy", "1", true);
}

void LimitRemoveAdUIPanel::ClosePanel() {
    if (_closing) return;
    // Set before the removal and the callback, so a call that comes back here from either returns
    // at once.
    _closing = true;
    CancelInvoke(kCountdownInvoke);
    CancelInvoke(kVibrateInvoke);
    UIManager::Instance().RemovePanel(kPanelName);
    RunCloseCallback();
}

void LimitRemoveAdUIPanel::RunCloseCallback() {
    // The local owns the callback while it runs, so the callback outlives the panel if the call
    // leads to the panel's destruction.
    if (auto close = std::move(CloseCallback)) close();
}

void LimitRemoveAdUIPanel::OnDestroy() {
    // A panel removed by the purchase flow still tells its opener it has gone.
    RunCloseCallback();
    if (_timePointer) Tween::Kill(_timePointer.get());
    if (_helpTip) Tween::Kill(_helpTip.get());
    engine::AssetStore::Instance().UnloadUnusedAssets();
    EventManager::Instance().PostNameEvent(EventName::BackToMain);
    UIPanel::OnDestroy();
}

// ---- The returning player's offer ---------------------------------------------------------------

void RemoveAdItem::OnEnable() {
    BaseMonoBehaviour::OnEnable();
    EventManager::Instance().RegisterEvent(EventName::RefreshIapData, this, &RemoveAdItem::OnRefreshIapData);
    // A refresh event sent while the block was disabled has been missed, so the price is read
    // again on each enable.
    RefreshPrice();
}

void RemoveAdItem::OnDisable() {
    EventManager::Instance().UnRegisterEvent(EventName::RefreshIapData, this, &RemoveAdItem::OnRefreshIapData);
    BaseMonoBehaviour::OnDisable();
}

void RemoveAdItem::Start() {
    BaseMonoBehaviour::Start();
    if (_buyButton) AddButtonClick(_buyButton.get(), [this] { OnBuy(); });
    if (_shine) {
        _shine->SetLocation(1.0f);
        InvokeRepeating(kShineInvoke, &RemoveAdItem::PlayShine, kFirstShine, kShineEvery);
    }
}

void RemoveAdItem::RefreshPrice() {
    // Each block shows the price of the product it buys.
    const int row = _index == 1 ? shop::kRemoveOldPlayerRow : shop::kRemoveNormalRow;
    SetText(_priceText, shop::StorePrice(row).value_or(shop::kRemoveAdPrePrice));
}

// An index other than 0 or 1 buys nothing.
void RemoveAdItem::OnBuy() {
    if (_index == 1)
        shop::BuyRow(shop::kRemoveOldPlayerRow);
    else if (_index == 0)
        shop::BuyRow(shop::kRemoveNormalRow);
}

void RemoveAdItem::PlayShine() {
    if (!_shine) return;
    ++_shines;
    _shine->Play(1.0f);
}

void RemoveAdUIPanel::OnEnable() {
    UIPanel::OnEnable();
    EventManager& e = EventManager::Instance();
    e.RegisterEvent(EventName::IapRemoveAds, this, &RemoveAdUIPanel::OnIapRemoveAds);
    e.RegisterEvent(EventName::BuyRemoveAdSuccess, this, &RemoveAdUIPanel::OnBuyRemoveAdSuccess);
}

void RemoveAdUIPanel::OnDisable() {
    EventManager& e = EventManager::Instance();
    e.UnRegisterEvent(EventName::IapRemoveAds, this, &RemoveAdUIPanel::OnIapRemoveAds);
    e.UnRegisterEvent(EventName::BuyRemoveAdSuccess, this, &RemoveAdUIPanel::OnBuyRemoveAdSuccess);
    UIPanel::OnDisable();
}

void RemoveAdUIPanel::Start() {
    UIPanel::Start();
    if (_closeBtn) AddButtonClick(_closeBtn.get(), [this] { ClosePanel(); });
    if (_toggle) {
        const auto& flags = GameDataManager::Instance().FragmentData;
        // Set without notice and before the listener is added, so showing the stored choice does
        // not save it again. Without data the box starts unchecked.
        _toggle->SetIsOnWithoutNotify(flags && flags->AutoShowOldPlayerRemoveAdDisable);
        _toggle->onValueChanged().AddListener([this](bool on) { OnToggle(on); });
    }
    if (_titleCanvasGroup) {
        _titleCanvasGroup->SetAlpha(0);
        // The tween's target is the transform, not the canvas group, and OnDestroy has to kill it
        // by that same transform.
        Tween::DOFade(_titleCanvasGroup.get(), 1.0f, 0.5f).SetTarget(_titleCanvasGroup->transform());
    }
    if (_toggleCanvasGroup) {
        _toggleCanvasGroup->SetAlpha(0);
        // Follows the title: a delay of 0.5 and a fade of 0.5 end one second after it began.
        Tween::DOFade(_toggleCanvasGroup.get(), 1.0f, 0.5f)
            .SetDelay(0.5f)
            .SetTarget(_toggleCanvasGroup->transform());
    }
    SlideIn(_firstTransform, 0.0f);
    SlideIn(_secondTransform, kSecondDelay);
    LogOfferEvent("noads_enter", "1", false);
}

// Takes the block's present position as the goal, drops it by one canvas height and lets it rise.
// With y at 200 and a height of 1920 it starts at -1720 and ends at 200, going slightly past
// before it settles. A second call during the slide would mistake the half-way point for the goal.
void RemoveAdUIPanel::SlideIn(const engine::Ref<engine::RectTransform>& block, float delay) {
    if (!block) return;
    engine::RectTransform* rt = block.get();
    const engine::Vector2 place = rt->anchoredPosition();
    rt->SetAnchoredPosition({place.x, place.y - ScreenHeightInCanvas()});
    Tween::DOAnchorPosY(rt, place.y, kSlide).SetEase(engine::Ease::OutBack).SetDelay(delay).SetTarget(rt);
}

void RemoveAdUIPanel::OnToggle(bool on) {
    GameDataManager& data = GameDataManager::Instance();
    if (!data.FragmentData) return;
    // Saved at each change rather than on closing, so the choice does not depend on how the panel
    // goes away.
    data.FragmentData->AutoShowOldPlayerRemoveAdDisable = on;
    data.SaveFragmentData();
}

void RemoveAdUIPanel::OnBuyRemoveAdSuccess(const IapAwardType& type) {
    LogOfferEvent("noads_buy", type == IapAwardType::GoldAd ? "2" : "3", true);
}

// Unlike the limited offer's panel, this one leaves CloseCallback to OnDestroy, so the opener is
// told only when the panel is destroyed.
void RemoveAdUIPanel::ClosePanel() {
    if (_closing) return;
    _closing = true;
    UIManager::Instance().RemovePanel(kPanelName);
}

void RemoveAdUIPanel::OnDestroy() {
    for (const auto* block : {&_firstTransform, &_secondTransform})
        if (*block) Tween::Kill(block->get());
    if (_titleCanvasGroup) Tween::Kill(_titleCanvasGroup->transform());
    if (_toggleCanvasGroup) Tween::Kill(_toggleCanvasGroup->transform());
    engine::AssetStore::Instance().UnloadUnusedAssets();
    if (auto close = std::move(CloseCallback)) close();
    UIPanel::OnDestroy();
}

}  // namespace tessavel
