/*
 * Runs the shop screen: the cards fill their own texts and start their own purchases, while the
 * panel decides which ad-free card is visible and looks after the help bubble, the opening and the
 * closing. Cards reach the panel through EventManager rather than by pointer: an expired countdown
 * fires UpdateLimitRemoveAdShow, and a help button fires ShowRemoveAdsTip with its position.
 * RefreshIapData makes the enabled cards reread store prices and the panel choose its card again.
 * Listeners are held from OnEnable to OnDisable. The coin count taken in Start decides at closing
 * whether the daily bonus may follow.
 */
#include "monetization/ui/ShopUIPanel.h"

#include <optional>

#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventName.h"
#include "framework/ui/UIManager.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/GameDataServices.h"
#include "gamedata/seams/AppServices.h"
#include "gamedata/seams/GameToolsEvents.h"
#include "gameui/TipsManager.h"
#include "gameui/rewards/CurrencyBars.h"
#include "monetization/iap/IapManager.h"
#include "monetization/ui/ShopRules.h"
#include "monetization/ui/ShopStore.h"
#include "progression/ActivityManager.h"

namespace tessavel {

namespace {

using engine::Tween;
using shop::NetworkTip;
using shop::Online;
using shop::ProductOfRow;
using shop::StorePrice;
using shop::TurnPointer;

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

int Gold() {
    const auto& user = GameDataManager::Instance().UserData;
    // Missing user data counts as 0 coins, so Start and ClosePanel can still compare their
    // readings.
    return user ? user->GetItemCount(ItemType::Gold) : 0;
}

}  // namespace

// ---- Coin packs -------------------------------------------------------------------------------

void ShopGoldItem::OnEnable() {
    BaseMonoBehaviour::OnEnable();
    EventManager::Instance().RegisterEvent(EventName::RefreshIapData, this, &ShopGoldItem::OnRefreshIapData);
    // Prices may have changed while the card was disabled and not listening, so the texts are read
    // anew on each enable.
    RefreshTexts();
}

void ShopGoldItem::OnDisable() {
    EventManager::Instance().UnRegisterEvent(EventName::RefreshIapData, this,
                                             &ShopGoldItem::OnRefreshIapData);
    BaseMonoBehaviour::OnDisable();
}

void ShopGoldItem::Start() {
    BaseMonoBehaviour::Start();
    if (_buyButton) AddButtonClick(_buyButton.get(), [this] { OnBuy(); });
    if (_shine) {
        _shine->SetSiblingIndex(1);
        // The first sweep comes without delay, then one every 5 s; a sweep takes 0.8 s, so it has
        // ended before the next begins.
        InvokeRepeating(kShineInvoke, &ShopGoldItem::PlayShine, 0.0f, kShineEvery);
    }
}

void ShopGoldItem::RefreshTexts() {
    // An index outside the pack table leaves the texts as they are.
    if (_index < 0 || _index >= static_cast<int>(shop::kGoldPacks.size())) return;
    const shop::GoldPack& pack = shop::kGoldPacks[static_cast<size_t>(_index)];
    SetText(_getGoldText, pack.gold);
    SetText(_getGoldNewText, pack.goldNew);
    SetText(_getGoldPreText, pack.goldPre);
    // The normal pack's price, also during the sale: the twin costs the same.
    SetText(_priceText, StorePrice(pack.normalRow).value_or(pack.price));
}

// Answers an empty string for an index outside the pack table. The choice between sale and normal
// row repeats the one in OnBuy; change both together, or this names another product than the tap
// buys.
std::string ShopGoldItem::ProductToBuy() const {
    if (_index < 0 || _index >= static_cast<int>(shop::kGoldPacks.size())) return {};
    const shop::GoldPack& pack = shop::kGoldPacks[static_cast<size_t>(_index)];
    return ProductOfRow(GameTools::CheckBlack5Open() ? pack.saleRow : pack.normalRow);
}

void ShopGoldItem::OnBuy() {
    if (!Online()) {
        NetworkTip();
        return;
    }
    if (_index < 0 || _index >= static_cast<int>(shop::kGoldPacks.size())) return;
    const shop::GoldPack& pack = shop::kGoldPacks[static_cast<size_t>(_index)];
    // The sale is tested at the moment of the tap, so a sale that starts or ends while the card is
    // open still selects the right row.
    shop::BuyRow(GameTools::CheckBlack5Open() ? pack.saleRow : pack.normalRow);
}

void ShopGoldItem::PlayShine() {
    if (!_shine) return;
    ++_shines;
    engine::Transform* t = _shine.get();
    Tween::Kill(t);
    _shine->gameObject()->SetActive(true);
    const float width =
        _shine->parent() ? static_cast<engine::RectTransform*>(_shine->parent())->rect().width : 400;
    // The sweep runs from 60 % of the parent's width left of the anchor to 60 % right of it. For a
    // width of 400 that is -240 to 240, which is 40 past each half width of 200.
    _shine->SetAnchoredPosition({-width * 0.6f, 0});
    Tween::DOAnchorPosX(_shine.get(), width * 0.6f, 0.8f)
        .SetEase(engine::Ease::InOutSine)
        .SetTarget(t)
        .OnComplete([shine = _shine] {
            // The callback holds the shine itself and not the card, and tests it because it may be
            // gone before the sweep ends.
            if (shine) shine->gameObject()->SetActive(false);
        });
}

// ---- Ad-free offers ---------------------------------------------------------------------------

void ShopRemoveAdItem::OnEnable() {
    BaseMonoBehaviour::OnEnable();
    EventManager::Instance().RegisterEvent(EventName::RefreshIapData, this,
                                           &ShopRemoveAdItem::OnRefreshIapData);
    RefreshTexts();
}

void ShopRemoveAdItem::OnDisable() {
    EventManager::Instance().UnRegisterEvent(EventName::RefreshIapData, this,
                                             &ShopRemoveAdItem::OnRefreshIapData);
    // Enabling the card again does not restart the countdown; the panel's RefreshRemoveAdShow does
    // that through StartCountdown.
    CancelInvoke(kCountdownInvoke);
    BaseMonoBehaviour::OnDisable();
}

void ShopRemoveAdItem::Start() {
    BaseMonoBehaviour::Start();
    // Keeps a second run of Start from adding the click handlers again.
    if (_wired) return;
    _wired = true;
    if (_limitTimeBuyButton) AddButtonClick(_limitTimeBuyButton.get(), [this] { OnBuy(); });
    if (_unLimitTimeBuyButton) AddButtonClick(_unLimitTimeBuyButton.get(), [this] { OnBuy(); });
    if (engine::Button* help = _limitTimeHelpButton.get())
        AddButtonClick(help, [this, help = engine::Ref<engine::Button>(help)] { OnHelp(help.get()); });
    if (engine::Button* help = _unLimitTimeHelpButton.get())
        AddButtonClick(help, [this, help = engine::Ref<engine::Button>(help)] { OnHelp(help.get()); });
}

void ShopRemoveAdItem::RefreshTexts() {
    if (_limitTime) {
        // The earlier price on the limited card is that of the plain offer's product, which is why
        // both variants read kRemoveNormalRow.
        SetText(_limitTimePrePriceText, StorePrice(shop::kRemoveNormalRow).value_or(shop::kRemoveAdPrePrice));
        SetText(_limitTimeNowPriceText,
                StorePrice(shop::kRemoveLimitRow).value_or(shop::kRemoveAdLimitPrice));
        SetText(_limitTimeGoldText, shop::kRemoveAdLimitGold);
    } else {
        SetText(_unLimitTimePriceText, StorePrice(shop::kRemoveNormalRow).value_or(shop::kRemoveAdPrePrice));
    }
}

void ShopRemoveAdItem::StartCountdown() {
    // The panel calls this on every refresh that shows the limited card. Cancelling first keeps
    // one ticker alive; a second would turn the clock hand twice a second.
    CancelInvoke(kCountdownInvoke);
    InvokeRepeating(kCountdownInvoke, &ShopRemoveAdItem::UpdateLeftTime, 0.0f, 1.0f);
}

void ShopRemoveAdItem::UpdateLeftTime() {
    const auto& flags = GameDataManager::Instance().FragmentData;
    // Without fragment data the end is 0, so the first tick already counts as expired.
    const std::int64_t end = flags ? flags->LimitRemoveAdEndTime : 0;
    const std::int64_t remaining = end - shop::NowMs();
    // The offer is over once now reaches end: with end 10000, a now of 9999 leaves 1 and still
    // counts, while 10000 leaves 0 and stops. RefreshRemoveAdShow tests now < end, the same
    // border, so the refresh fired below picks the plain card and does not start this countdown
    // again.
    if (remaining < 1) {
        CancelInvoke(kCountdownInvoke);
        EventManager::Instance().FireNameEvent(EventName::UpdateLimitRemoveAdShow);
        return;
    }
    SetText(_limitTimeLeftTimeText, shop::LeftTimeText(remaining).text);
    TurnPointer(_timePointer);
}

void ShopRemoveAdItem::OnBuy() {
    if (!Online()) {
        NetworkTip();
        return;
    }
    shop::BuyRow(_limitTime ? shop::kRemoveLimitRow : shop::kRemoveNormalRow);
}

void ShopRemoveAdItem::OnHelp(engine::Button* button) {
    if (!button) return;
    // Sends the button's world position; the panel converts it to the bubble's own space in
    // ToggleTip.
    EventManager::Instance().FireValueEvent(EventName::ShowRemoveAdsTip, button->transform()->position());
}

// ---- The panel --------------------------------------------------------------------------------

void ShopUIPanel::OnEnable() {
    UIPanel::OnEnable();
    EventManager& e = EventManager::Instance();
    // Three events share OnRefresh, which ignores what they carry and works out the offer from the
    // stored data. Each registration here needs its counterpart in OnDisable.
    e.RegisterEvent(EventName::IapRemoveAds, this, &ShopUIPanel::OnRefresh);
    e.RegisterEvent(EventName::RefreshIapData, this, &ShopUIPanel::OnRefresh);
    e.RegisterEvent(EventName::UpdateLimitRemoveAdShow, this, &ShopUIPanel::OnRefresh);
    e.RegisterEvent(EventName::ShowRemoveAdsTip, this, &ShopUIPanel::OnShowTip);
    e.RegisterEvent(EventName::CheckDailyBonus, this, &ShopUIPanel::OnCheckDailyBonus);
    e.RegisterEvent(EventName::BuyRemoveAdSuccess, this, &ShopUIPanel::OnBuyRemoveAdSuccess);
}

void ShopUIPanel::OnDisable() {
    EventManager& e = EventManager::Instance();
    e.UnRegisterEvent(EventName::IapRemoveAds, this, &ShopUIPanel::OnRefresh);
    e.UnRegisterEvent(EventName::RefreshIapData, this, &ShopUIPanel::OnRefresh);
    e.UnRegisterEvent(EventName::UpdateLimitRemoveAdShow, this, &ShopUIPanel::OnRefresh);
    e.UnRegisterEvent(EventName::ShowRemoveAdsTip, this, &ShopUIPanel::OnShowTip);
    e.UnRegisterEvent(EventName::CheckDailyBonus, this, &ShopUIPanel::OnCheckDailyBonus);
    e.UnRegisterEvent(EventName::BuyRemoveAdSuccess, this, &ShopUIPanel::OnBuyRemoveAdSuccess);
    UIPanel::OnDisable();
}

void ShopUIPanel::Start() {
    UIPanel::Start();
    if (_coinBarScript) {
        _coinBarScript->UpdateAddIconShow(false);
        _coinBarScript->SetCanShowBlack5Anim(true);
    }
    if (_closeBtn) AddButtonClick(_closeBtn.get(), [this] { ClosePanel(); });
    if (_topBar) {
        _topBar->SetAlpha(0);
        // The fade is kept in _topFade so that ClosePanel and OnDestroy can stop it.
        _topFade = Tween::DOFade(_topBar.get(), 1.0f, 0.5f).SetTarget(_topBar->transform());
    }
    // The baseline for ClosePanel, which offers the daily bonus only if the count is the same
    // again.
    _startCoins = Gold();
    if (!GameTools::CheckBlack5Open()) {
        if (_firstGoldLineLayoutElement) _firstGoldLineLayoutElement->SetMinHeight(kGoldLineMinHeight);
        if (_secondGoldLineLayoutElement) _secondGoldLineLayoutElement->SetMinHeight(kGoldLineMinHeight);
    }
    RefreshRemoveAdShow();
    if (auto& flags = GameDataManager::Instance().FragmentData) {
        const std::int64_t today = shop::TodayStartMs();
        // Stores the start of the day, not the moment, so opening the shop again on the same day
        // finds an equal value and skips the save.
        if (flags->LastShowShopBlack5AnimTime != today) {
            flags->LastShowShopBlack5AnimTime = today;
            GameDataManager::Instance().SaveFragmentData();
        }
    }
    engine::Ref<ShopUIPanel> self(this);
    // The view's height is read on the next frame, which gives layout a frame to size it. The
    // content then becomes at least as tall as the view. The panel or its parts may be gone by
    // that time, hence the tests.
    DelayTaskManager::Instance().DoNextFrame(
        [self] {
            if (!self || !self->_scrollRect || !self->_scrollContentLayoutElement) return;
            const auto* view = static_cast<const engine::RectTransform*>(self->_scrollRect->transform());
            self->_scrollContentLayoutElement->SetMinHeight(view->rect().height);
        },
        this);
    Invoke(kBadgeInvoke, &ShopUIPanel::ShowBlack5Badge, kSaleBadgeDelay);
}

void ShopUIPanel::ShowBlack5Badge() {
    EventManager& e = EventManager::Instance();
    e.PostNameEvent(EventName::ShowBlack5Anim);
    e.PostNameEvent(EventName::ForceHideBlack5Anim);
}

void ShopUIPanel::RefreshRemoveAdShow() {
    IFeatureUnlocks& unlocks = GameDataServices::Instance().featureUnlocks();
    GameDataManager& gdm = GameDataManager::Instance();
    // Missing user data counts as no ads, which hides both offers.
    const bool showAd = gdm.UserData && gdm.UserData->ShowAd;
    const bool possible = unlocks.CheckCanShow(FunctionType::RemoveAd) &&
                          unlocks.CheckCanUnlock(FunctionType::RemoveAd) && showAd;
    auto show = [](const auto& ref, bool shown) {
        if (ref) ref->gameObject()->SetActive(shown);
    };
    if (!possible) {
        show(_limitTimeRemoveAdItem, false);
        show(_unLimitTimeRemoveAdItem, false);
        // The note asks for user data with ads really off. A player who still sees ads but has not
        // unlocked the feature gets neither an offer nor the note.
        if (_payTip) _payTip->SetActive(gdm.UserData && !gdm.UserData->ShowAd);
        if (_scrollRect) {
            // Without an offer the content is held at its edges and filled up to the view's
            // height; with one, the last line of this method lets it spring past them.
            _scrollRect->SetMovementType(engine::ScrollRect::MovementType::Clamped);
            if (_scrollContentLayoutElement)
                _scrollContentLayoutElement->SetMinHeight(
                    static_cast<const engine::RectTransform*>(_scrollRect->transform())->rect().height);
        }
        return;
    }
    const std::int64_t end = gdm.FragmentData ? gdm.FragmentData->LimitRemoveAdEndTime : 0;
    // An end of 0 means that no limited offer was started. Otherwise the limited card shows while
    // now is before end, and the plain card takes its place from end on, so the two are not shown
    // together.
    const bool limited = end > 0 && shop::NowMs() < end;
    show(_limitTimeRemoveAdItem, limited);
    show(_unLimitTimeRemoveAdItem, !limited);
    // The card has been activated just above; its OnDisable cancels the countdown, so one that
    // comes back needs this start.
    if (limited && _limitTimeRemoveAdItem) _limitTimeRemoveAdItem->StartCountdown();
    if (_payTip) _payTip->SetActive(false);
    if (_scrollRect) _scrollRect->SetMovementType(engine::ScrollRect::MovementType::Elastic);
}

void ShopUIPanel::EnableClip() {
    if (_scrollRectMask) _scrollRectMask->SetEnabled(true);
}

void ShopUIPanel::ToggleTip(engine::Vector3 worldPosition) {
    _checkTouch = false;
    // A hide still pending from an earlier touch would otherwise close the bubble that is about to
    // open.
    CancelInvoke(kHideTipInvoke);
    if (!_tipTransform) return;
    engine::GameObject* tip = _tipTransform->gameObject();
    if (tip->activeSelf()) {
        tip->SetActive(false);
        return;
    }
    engine::Transform* parent = _tipTransform->parent();
    // SetLocalPosition works in the parent's space, so the world position is converted first. A
    // button at local (100, 300) puts the bubble at (100, 240), 60 below it.
    const engine::Vector3 local = parent ? parent->InverseTransformPoint(worldPosition) : worldPosition;
    tip->SetActive(true);
    _tipTransform->SetLocalPosition({local.x, local.y - kTipOffset, 0});
    engine::Ref<ShopUIPanel> self(this);
    shop::PopInTip(_tipTransform.get(), [self] {
        // Touches are watched only once the bubble has grown in, so one during those 0.2 s does
        // not close it.
        if (self) self->_checkTouch = true;
    });
}

void ShopUIPanel::HideTip() {
    _checkTouch = false;
    if (_tipTransform) _tipTransform->gameObject()->SetActive(false);
}

// Closes the open bubble on a touch elsewhere. It polls for a finger that is down, so a held touch
// is seen on many frames in a row.
void ShopUIPanel::Update() {
    UIPanel::Update();
    if (!_checkTouch) return;
    engine::Vector2 point;
    if (!shop::TouchDown(point)) return;
    // The card on screen supplies the help button: the limited one while it is active, else the
    // plain one.
    const ShopRemoveAdItem* item =
        _limitTimeRemoveAdItem && _limitTimeRemoveAdItem->gameObject()->activeInHierarchy()
            ? _limitTimeRemoveAdItem.get()
            : _unLimitTimeRemoveAdItem.get();
    const engine::Button* help = item ? item->helpButton() : nullptr;
    // A touch on the help button is left to its click, which runs ToggleTip and closes the bubble.
    // Hiding it here as well could let that click find it closed and open it again.
    const bool onHelp =
        help && engine::RectTransformUtility::RectangleContainsScreenPoint(
                    static_cast<const engine::RectTransform*>(help->transform()), point, nullptr);
    // The IsInvoking test lets a held finger schedule a single hide instead of one per frame.
    if (!onHelp && _tipTransform && _tipTransform->gameObject()->activeSelf() && !IsInvoking(kHideTipInvoke))
        Invoke(kHideTipInvoke, &ShopUIPanel::HideTip, 0.1f);
}

void ShopUIPanel::OnBuyRemoveAdSuccess(const IapAwardType&) {
    // Logs the level after the completed ones: with 12 completed, level_num is 13.
    const int level = ActivityManager::Instance().GetCurrentMaxCompleteLevelCount() + 1;
    GameTools::LogNameValueEvent("noads_buy", {{"type", "4"}, {"level_num", std::to_string(level)}}, false);
}

// Reached from the close button and from the back key; _closing lets only the first call through.
// The delayed badge event captures nothing of the panel, so it can run after the panel has gone.
void ShopUIPanel::ClosePanel() {
    if (_closing) return;
    _closing = true;
    // The coin bar's sale badge under the shop comes back once the shop has gone.
    DelayTaskManager::Instance().DelayToDo(
        kSaleBadgeDelay, [] { EventManager::Instance().FireNameEvent(EventName::ShowBlack5Anim); });
    if (_closeBtn) _closeBtn->SetInteractable(false);
    if (_topBar) {
        // Closing during the opening fade would leave two tweens pulling the alpha in opposite
        // directions.
        _topFade.Kill();
        _topFade = Tween::DOFade(_topBar.get(), 0.0f, 0.2f).SetTarget(_topBar->transform());
    }
    UIManager::Instance().RemovePanel(kPanelName);
    // Goes on only if CheckDailyBonus came while the panel listened and the coins are unchanged.
    // Opened with 500 and closed with 1500, the shop leads nowhere further.
    if (!_checkDailyBonus || Gold() != _startCoins) return;
    GameDataManager& gdm = GameDataManager::Instance();
    if (!gdm.FragmentData) return;
    const bool collectable = shop::NowMs() >= gdm.FragmentData->DailyNextCollectionTime;
    // Counts up to 2 leave a video to watch, provided one is ready; from 3 on, only a due
    // collection opens the bonus panel.
    const bool video = gdm.FragmentData->DailyRvItemCount <= 2 &&
                       AppServices::Instance().rewardedVideos().CheckRvAdReady(false);
    if (collectable || video) UIManager::Instance().ShowPanelAsync(shop::kDailyBonusPanel);
}

void ShopUIPanel::OnDestroy() {
    // Stops the fade before the top bar it writes to goes away.
    _topFade.Kill();
    engine::AssetStore::Instance().UnloadUnusedAssets();
    // The callback is moved into a local first, so it stays alive during its own call even if that
    // call touches CloseCallback. BackToMain is posted after it has returned.
    if (auto close = std::move(CloseCallback)) close();
    EventManager::Instance().PostNameEvent(EventName::BackToMain);
    UIPanel::OnDestroy();
}

}  // namespace tessavel
