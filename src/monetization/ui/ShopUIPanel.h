#pragma once
// "ShopUIPanel": the full-screen shop. Four coin packs in two rows (during the seasonal sale each
// buys its sale twin, 20 % more coins for the same price) and, while the player still sees ads and
// the ad-free feature is unlocked, one ad-free offer: the limited-time card while its five days
// run, the plain card otherwise; a player who bought ad-free sees a thank-you note instead. Every
// card buys through the game's purchase seam with its catalogue product. Closed without a change
// of coins, it may lead on to the daily bonus.
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/EventManager.h"
#include "framework/ui/BaseMonoBehaviour.h"
#include "framework/ui/UIPanel.h"
#include "monetization/iap/IapTypes.h"

namespace tessavel {

class CoinBar;

// One coin pack card.
class ShopGoldItem : public BaseMonoBehaviour {
public:
    static constexpr const char* kShineInvoke = "PlayShine";
    static constexpr float kShineEvery = 5.0f;

    int _index = 0;
    engine::Ref<engine::Text> _getGoldText;
    engine::Ref<engine::Text> _getGoldNewText;
    engine::Ref<engine::Text> _getGoldPreText;
    engine::Ref<engine::Text> _priceText;
    engine::Ref<engine::Button> _buyButton;
    // The shine over the card ("ImageSpecial"), or none.
    engine::Ref<engine::RectTransform> _shine;

    void RefreshTexts();
    void OnBuy();
    // The product a tap buys now.
    std::string ProductToBuy() const;
    int shines() const { return _shines; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnRefreshIapData(const EventObject&) { RefreshTexts(); }
    void PlayShine();
    int _shines = 0;
};

// One ad-free card: the limited-time variant with its countdown and clock hand, or the plain one.
class ShopRemoveAdItem : public BaseMonoBehaviour {
public:
    static constexpr const char* kCountdownInvoke = "UpdateLeftTime";

    bool _limitTime = false;
    engine::Ref<engine::Text> _limitTimePrePriceText;
    engine::Ref<engine::Text> _limitTimeNowPriceText;
    engine::Ref<engine::Text> _limitTimeLeftTimeText;
    engine::Ref<engine::Text> _limitTimeGoldText;
    engine::Ref<engine::Button> _limitTimeHelpButton;
    engine::Ref<engine::Button> _limitTimeBuyButton;
    engine::Ref<engine::RectTransform> _timePointer;
    engine::Ref<engine::Text> _unLimitTimePriceText;
    engine::Ref<engine::Button> _unLimitTimeBuyButton;
    engine::Ref<engine::Button> _unLimitTimeHelpButton;

    void RefreshTexts();
    void StartCountdown();
    void UpdateLeftTime();
    void OnBuy();
    // The help button of this variant.
    engine::Button* helpButton() const {
        return _limitTime ? _limitTimeHelpButton.get() : _unLimitTimeHelpButton.get();
    }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnRefreshIapData(const EventObject&) { RefreshTexts(); }
    void OnHelp(engine::Button* button);
    bool _wired = false;
};

class ShopUIPanel : public UIPanel {
public:
    static constexpr const char* kPanelName = "ShopUIPanel";
    static constexpr float kSaleBadgeDelay = 0.4f;
    static constexpr float kGoldLineMinHeight = 640.0f;
    static constexpr float kTipOffset = 60.0f;
    static constexpr const char* kBadgeInvoke = "ShowBlack5Badge";
    static constexpr const char* kCloseBadgeInvoke = "CloseBlack5Badge";
    static constexpr const char* kHideTipInvoke = "HideTip";

    engine::Ref<engine::CanvasGroup> _topBar;
    engine::Ref<CoinBar> _coinBarScript;
    engine::Ref<engine::Button> _closeBtn;
    engine::Ref<engine::RectTransform> _tipTransform;
    engine::Ref<engine::ScrollRect> _scrollRect;
    engine::Ref<engine::RectMask2D> _scrollRectMask;
    engine::Ref<engine::LayoutElement> _scrollContentLayoutElement;
    engine::Ref<ShopRemoveAdItem> _limitTimeRemoveAdItem;
    engine::Ref<ShopRemoveAdItem> _unLimitTimeRemoveAdItem;
    engine::Ref<engine::GameObject> _payTip;
    std::array<engine::Ref<ShopGoldItem>, 4> _shopGoldItems;
    engine::Ref<engine::LayoutElement> _firstGoldLineLayoutElement;
    engine::Ref<engine::LayoutElement> _secondGoldLineLayoutElement;

    void ClosePanel();
    void RefreshRemoveAdShow();
    void EnableClip();
    // Toggles the help bubble below a world position.
    void ToggleTip(engine::Vector3 worldPosition);

    bool checkDailyBonus() const { return _checkDailyBonus; }
    int startCoins() const { return _startCoins; }
    bool checkTouch() const { return _checkTouch; }

protected:
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void DoKeyBack(int64_t) override { ClosePanel(); }

private:
    void OnRefresh(const EventObject&) { RefreshRemoveAdShow(); }
    void OnShowTip(const engine::Vector3& worldPosition) { ToggleTip(worldPosition); }
    void OnCheckDailyBonus(const EventObject&) { _checkDailyBonus = true; }
    void OnBuyRemoveAdSuccess(const IapAwardType& type);
    void HideTip();
    void ShowBlack5Badge();
    void CloseBlack5Badge();

    bool _checkDailyBonus = false;
    std::int32_t _startCoins = 0;
    bool _checkTouch = false;
    bool _closing = false;
    engine::Tween _topFade;
};

}  // namespace tessavel
