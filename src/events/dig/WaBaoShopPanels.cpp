/*
 * Runs a themed wand shop panel whose offers are a rewarded video, a gold payment, a jump to the
 * next level and swipeable store packs. Start checks the running theme, applies its art and fills
 * `source`, the pack list from which the recycling list asks for pages through GetCellView. Each
 * page looks up its prices by pack type and buys through the wabao functions. Update polls video
 * readiness and the scroll position, and `_curNearest` links the scroll to the dots. Sprites and
 * templates are held in members until OnDestroy releases them.
 */
#include "events/dig/WaBaoShopPanels.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/const/AppConst.h"
#include "base/data/ItemType.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/text/Shadow.h"
#include "engine/text/Text.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "events/dig/DigLoopEvent.h"
#include "events/dig/WaBaoManager.h"
#include "events/dig/WaBaoScreenRules.h"
#include "events/dig/WaBaoShopRules.h"
#include "events/dig/WaBaoVideoWands.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/assets/SpriteAtlasDataManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"
#include "framework/ui/UiServices.h"
#include "framework/widgets/GameToolsUi.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/GameDataServices.h"
#include "gamedata/game/Payment.h"
#include "gamedata/records/BaseData.h"
#include "gamedata/seams/AppServices.h"
#include "gamedata/seams/GameToolsEvents.h"
#include "gameui/PageDot.h"
#include "level/screen/GetPropItem.h"
#include "progression/ActivityManager.h"
#include "progression/CompAllLevelGamePlayManager.h"

namespace tessavel {

namespace {

// Raised before the gold payment and the stage loading, and taken down again on each way out of
// them. A new exit path has to remove it too, or the panel stays up.
constexpr const char* kIgnoreTouchPanel = "IgnoreTouchPanel";
constexpr const char* kShopPanel = "ShopUIPanel";
constexpr const char* kDigScreen = "WaBaoUIPanel";
constexpr const char* kStagePanel = "CompAllLevelGamePlayUIPanel";
constexpr const char* kPopUpSound = "SoundCommon/PopUp";

IDigLoopEvent& Loop() {
    return DigServices::Instance().loopEvent();
}

// Read from the loop event at each call rather than cached, so the pages, the panel and the pop-up
// each look up the theme at the moment they need it.
int Theme() {
    return Loop().GetThemeId();
}

// Gives null both for a handle without a result and for an asset that is not a sprite. Callers
// then skip SetSprite, so the image keeps the picture it already has.
engine::Sprite* SpriteOf(const engine::AssetHandle<engine::Asset>& handle) {
    const auto& asset = handle.Result();
    return asset ? dynamic_cast<engine::Sprite*>(asset->object()) : nullptr;
}

// For theme 10002 and the name "bg" this gives the prefix followed by "10002/bg", so art names in
// the rules are relative to their theme's folder.
std::string PanelArt(int theme, const std::string& name) {
    return std::string(WaBaoManager::kPanelArtPrefix) + std::to_string(theme) + "/" + name;
}

// "#RRGGBB", opaque; white for anything else.
engine::Color HexColour(std::string_view hex) {
    unsigned v = 0;
    if (hex.size() != 7 || hex[0] != '#') return {1, 1, 1, 1};
    for (char c : hex.substr(1)) {
        // Each digit shifts the earlier ones up four bits, so six digits fill exactly 24 bits with
        // red on top.
        v <<= 4;
        if (c >= '0' && c <= '9') v |= unsigned(c - '0');
        else if (c >= 'a' && c <= 'f') v |= unsigned(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F') v |= unsigned(c - 'A' + 10);
        else return {1, 1, 1, 1};
    }
    // "#FF8000" arrives here as 0xFF8000: red 255/255 = 1, green 128/255 = about 0.5, blue 0.
    return {float((v >> 16) & 0xff) / 255.0f, float((v >> 8) & 0xff) / 255.0f, float(v & 0xff) / 255.0f, 1};
}

void SetShown(const engine::Ref<engine::RectTransform>& rt, bool shown) {
    if (rt) rt->gameObject()->SetActive(shown);
}

// Relative to the current position, so a second call adds to the first. Layout code that uses it
// must run once per object.
void MoveBy(engine::RectTransform* rt, engine::Vector2 by) {
    if (rt) rt->SetAnchoredPosition(rt->anchoredPosition() + by);
}

// A missing or empty price leaves the label's present text alone instead of blanking it. A later
// refresh can then fill it in.
void SetPrice(const engine::Ref<LocalizationText>& label, const std::optional<std::string>& price) {
    if (label && price && !price->empty()) label->SetText(*price, false);
}

}  // namespace

namespace wabao {

std::string WandProduct(WandTier tier) {
    return IapServices::Instance().themes().WandProduct(tier);
}

// The store is not asked when the theme has no product for the tier, so "no product" and "no price
// yet" both reach the caller as an empty optional.
std::optional<std::string> WandPrice(WandTier tier) {
    const std::string product = WandProduct(tier);
    if (product.empty()) return std::nullopt;
    return AppServices::Instance().purchases().Price(product);
}

std::optional<std::string> WandDecimalPrice(WandTier tier) {
    const std::string product = WandProduct(tier);
    if (product.empty()) return std::nullopt;
    return AppServices::Instance().purchases().DecimalPrice(product);
}

// Reports the outcome through tips and returns nothing, so a caller can't tell here whether the
// purchase succeeded.
void BuyWandPack(WandTier tier) {
    const std::string product = WandProduct(tier);
    if (product.empty()) {
        // The theme sells no such pack: the store's "not available" tip.
        LogUtility::LogWarning("dig shop: no wand product for the running theme");
        GameDataServices::Instance().tips().ShowTip(1000024, TipShowTime::Middle);
        return;
    }
    // The answer handler captures nothing, so it doesn't depend on the page or the shop still
    // being open when the store answers. A tipKey of 0 means there is nothing to show.
    AppServices::Instance().Buy(product, [](const PurchaseAnswer& answer) {
        if (answer.tipKey != 0) GameDataServices::Instance().tips().ShowTip(answer.tipKey, TipShowTime::Middle);
    });
}

}  // namespace wabao

// ---- The pack pages' scroll view -------------------------------------------------------------------

void WaBaoPackScroll::OnEndDrag(engine::PointerEventData& e) {
    // The base class finishes the drag first, because the owner's callback reads the scroll
    // velocity and may stop the movement to start its own snap.
    engine::ScrollRect::OnEndDrag(e);
    if (onEndDrag) onEndDrag();
}

// ---- A pack page ------------------------------------------------------------------------------------

void WaBaoBuyChild::StartChild(const std::string& type) {
    packType = type;
    const int theme = Theme();
    const std::optional<wabao::PackPageArt> art = wabao::FindPackPageArt(theme, type);
    const wabao::PackKind* kind = wabao::FindPack(type);
    if (art) {
        // A cell can be set up again for another type, so the handles of its previous art are let
        // go before they are overwritten.
        GameTools::ReleaseSprite(_itemBuyItemBgHandle);
        GameTools::ReleaseSprite(_itemBuyItemMagicWandHandle);
        _itemBuyItemBgHandle = GameTools::GetSprite(PanelArt(theme, art->background));
        _itemBuyItemMagicWandHandle = GameTools::GetSprite(PanelArt(theme, art->picture));
        if (_itemBuyItemBgImage) {
            auto* bg = static_cast<engine::RectTransform*>(_itemBuyItemBgImage->transform());
            // The offset belongs to the new size: art without a size of its own keeps both the
            // size and the position of the template.
            if (art->size) {
                bg->SetSizeDelta(*art->size);
                MoveBy(bg, art->move);
            }
        }
        // These two themes shift the tip, the button and the discount badge on top of whatever the
        // background did.
        if (theme == 10002 || theme == 10003) {
            if (_itemTipText) MoveBy(static_cast<engine::RectTransform*>(_itemTipText->transform()), {0, 18});
            if (_itemBtn) MoveBy(static_cast<engine::RectTransform*>(_itemBtn->transform()), {0, 18});
            if (_discountItem) MoveBy(_discountItem.get(), {25, 20});
        }
        if (_itemBuyItemBgImage)
            if (engine::Sprite* s = SpriteOf(_itemBuyItemBgHandle)) _itemBuyItemBgImage->SetSprite(s);
        if (_itemBuyItemBoxImage)
            if (engine::Sprite* s = SpriteOf(_itemBuyItemMagicWandHandle)) _itemBuyItemBoxImage->SetSprite(s);
    }
    if (const wabao::ShopLook* look = wabao::FindShopLook(theme); look && _itemTipText)
        _itemTipText->SetOutLineColor(HexColour(look->tipOutline));
    if (kind) {
        if (_itemMagicWandText)
            _itemMagicWandText->SetText(wabao::PackCountText(kind->contentsTier, int(ItemType::MagicWand)), false);
        if (_itemGoldText) _itemGoldText->SetText(wabao::PackCountText(kind->contentsTier, int(ItemType::Gold)), false);
    }
    if (_itemBtn) {
        // Clears the handler of an earlier setup, so that one tap starts one purchase.
        _itemBtn->onClick().RemoveAllListeners();
        AddButtonClick(_itemBtn.get(), [this] { OnBuy(); });
    }
    if (_shinyEffectForUgui) {
        _shinyEffectForUgui->SetLocation(1);
        // Cancelled before it is scheduled, so a repeated setup doesn't leave two timers running.
        // The first sweep comes after 0.5 s, then one every 5 s.
        CancelInvoke(kShineInvoke);
        InvokeRepeating(kShineInvoke, &WaBaoBuyChild::PlaySaoguangAnim, 0.5f, 5.0f);
    }
    UpdateShow();
}

// The timer isn't stopped when the page is hidden, so the sweep itself checks that the object is
// active in the hierarchy.
void WaBaoBuyChild::PlaySaoguangAnim() {
    if (_shinyEffectForUgui && _shinyEffectForUgui->gameObject()->activeInHierarchy()) _shinyEffectForUgui->Play();
}

// Can be called as often as needed, since it sets texts and moves nothing. An unknown or still
// empty packType changes nothing.
void WaBaoBuyChild::UpdateShow() {
    const wabao::PackKind* kind = wabao::FindPack(packType);
    if (!kind) return;
    SetPrice(_itemCostText, wabao::WandPrice(kind->product));
    // A pack without a fullPrice has no comparison price, so that label is left as it is.
    if (kind->fullPrice) SetPrice(_itemPreCostText, wabao::WandPrice(*kind->fullPrice));
    if (_discountText) {
        // Works on the decimal prices rather than the store's display text, which is meant for
        // reading. The pack's fallback percentage goes along because either price may be absent,
        // and no result leaves the badge text untouched.
        const std::optional<int> p = wabao::PackDiscount(
            kind->fullPrice ? wabao::WandDecimalPrice(*kind->fullPrice) : std::nullopt, wabao::WandDecimalPrice(kind->product),
            kind->fallbackDiscount);
        if (p)
            _discountText->SetText(
                LocalizationManager::FormatLocalized(
                    LocalizationManager::Instance().GetLocalizationString(4070048), std::to_string(*p)),
                false);
    }
}

void WaBaoBuyChild::OnBuy() {
    const wabao::PackKind* kind = wabao::FindPack(packType);
    if (!kind) return;
    wabao::BuyWandPack(kind->product);
}

void WaBaoBuyChild::OnDestroy() {
    CancelInvoke(kShineInvoke);
    GameTools::ReleaseSprite(_itemBuyItemBgHandle);
    GameTools::ReleaseSprite(_itemBuyItemMagicWandHandle);
    RecyclingListCell::OnDestroy();
}

// ---- The shop ---------------------------------------------------------------------------------------

void WaBaoBuyMagicWandUIPanel::Awake() {
    UIPanel::Awake();
    // On screens that are not long the panel's target scale is reduced to nine tenths.
    if (!UIRoot::IsLongScreen()) _targetScale = 0.9f;
    source.reserve(3);
}

// Runs before `source` is filled, so the list has no cells to ask for until Start reloads it.
void WaBaoBuyMagicWandUIPanel::BindList() {
    if (loopListView) {
        loopListView->direction = RecyclingList::Direction::Horizontal;
        loopListView->SetDataSource(this);
        if (auto* scroll = dynamic_cast<WaBaoPackScroll*>(loopListView->scrollRect())) {
            // The callback tests this reference before using it, so a drag that ends after the
            // panel is gone does nothing.
            engine::Ref<WaBaoBuyMagicWandUIPanel> self = this;
            scroll->onEndDrag = [self] {
                if (self) self->OnEndDrag();
            };
        }
    }
}

void WaBaoBuyMagicWandUIPanel::OnEnable() {
    UIPanel::OnEnable();
    EventManager& e = EventManager::Instance();
    e.RegisterEvent(EventName::RefreshIapData, this, &WaBaoBuyMagicWandUIPanel::OnRefreshIapData);
    e.RegisterEvent(EventName::RefreshWaBaoGetMagicWand, this, &WaBaoBuyMagicWandUIPanel::OnRefreshGetMagicWand);
    e.RegisterEvent(EventName::CloseWaBaoBuyMagicWandUIPanel, this, &WaBaoBuyMagicWandUIPanel::OnCloseEvent);
    engine::Ref<WaBaoBuyMagicWandUIPanel> self = this;
    // onPaid is a single slot that is assigned, not a list of listeners. Whoever sets it last
    // receives the call, and OnDisable empties it.
    WaBaoVideoWands::Instance().onPaid = [self] {
        if (self) self->OnVideoPaid();
    };
}

// Mirrors OnEnable: an event registered there has to be unregistered here, or a disabled panel
// would go on receiving it.
void WaBaoBuyMagicWandUIPanel::OnDisable() {
    EventManager& e = EventManager::Instance();
    e.UnRegisterEvent(EventName::RefreshIapData, this, &WaBaoBuyMagicWandUIPanel::OnRefreshIapData);
    e.UnRegisterEvent(EventName::RefreshWaBaoGetMagicWand, this, &WaBaoBuyMagicWandUIPanel::OnRefreshGetMagicWand);
    e.UnRegisterEvent(EventName::CloseWaBaoBuyMagicWandUIPanel, this, &WaBaoBuyMagicWandUIPanel::OnCloseEvent);
    WaBaoVideoWands::Instance().onPaid = {};
    UIPanel::OnDisable();
}

void WaBaoBuyMagicWandUIPanel::Start() {
    UIPanel::Start();
    BindList();
    if (_closeBtn) AddButtonClick(_closeBtn.get(), [this] { ClosePanel(); });

    // The next level of the main path, or the stage mode's stage once the path is done.
    ActivityManager& path = ActivityManager::Instance();
    const int index = path.GetCurrentCanPlayIndex();
    // A negative index means there is no level to look up. The offer then gets no difficulty and
    // can be chosen from the stage number instead.
    const LevelInfoActivityData* level = index >= 0 ? path.GetLevelInfo(index) : nullptr;
    const wabao::NextLevelLook look = wabao::NextLevelOffer(
        level ? std::optional<int>(level->LevelDifficulty) : std::nullopt, index,
        CompAllLevelGamePlayManager::Instance().CurrStage());
    if (_jumpLevelText) {
        _jumpLevelText->SetText(GameTools::GetFormatStr(look.textKey, look.number), false);
        for (engine::Shadow* shadow : _jumpLevelText->gameObject()->GetComponents<engine::Shadow>())
            shadow->SetEffectColor(HexColour(look.shadow));
    }
    if (_jumpLevelBtn) {
        if (auto* image = _jumpLevelBtn->gameObject()->GetComponent<engine::Image>())
            if (engine::Sprite* s = SpriteAtlasDataManager::Instance().GetSprite(wabao::kCommonAtlas, look.sprite))
                image->SetSprite(s);
        AddButtonClick(_jumpLevelBtn.get(), [this] { OnJumpLevelBtn(); });
    }

    UpdateWatchADBtnShow();
    if (_watchAdBtn) AddButtonClick(_watchAdBtn.get(), [this] { OnWatchAdBtn(); });
    if (_costGoldBtn) AddButtonClick(_costGoldBtn.get(), [this] { OnCostGoldBtn(); });
    UiServices::Instance().PlaySound(kPopUpSound);

    source.clear();
    const int theme = Theme();
    // ApplyTheme dereferences the look without a check, so an unknown theme has to leave here. The
    // close button and the other handlers are already attached by then, but no pack is loaded.
    if (!wabao::FindShopLook(theme)) {
        LogUtility::LogWarning("dig shop: no look for theme " + std::to_string(theme));
        ClosePanel();
        return;
    }
    ApplyTheme(theme);

    if (_coinBarCanvasGroup) {
        _coinBarCanvasGroup->SetAlpha(0);
        engine::Tween::DOFade(_coinBarCanvasGroup.get(), 1.0f, 0.5f).SetLink(gameObject());
    }
    GameTools::LogNameEvent("halloween_magicwand_notenough", false);
    // Reloaded after ApplyTheme, since the list takes its cell count from `source`, and then put
    // back on the first page.
    if (loopListView) {
        loopListView->ReloadData(0);
        loopListView->SetScrollPosition(0);
    }
    // No page has this index, so the next Update sees a change and draws the dots for the first
    // time.
    _curNearest = -1;
    DelayToDo(0.5f, [] { EventManager::Instance().PostNameEvent(EventName::ShowBlack5Anim); });
}

// Needs a theme that FindShopLook knows, and must run once per panel because its layout moves are
// relative. Start meets both conditions.
void WaBaoBuyMagicWandUIPanel::ApplyTheme(int theme) {
    const wabao::ShopLook& look = *wabao::FindShopLook(theme);
    source = wabao::ShopPacks(theme);
    SetShown(_titleText_10000, look.titleIndex == 0);
    SetShown(_titleText_10001, look.titleIndex == 1);
    SetShown(_titleText_10002, look.titleIndex == 2);
    // If the atlas has no such sprite, both wand images keep the template's picture.
    engine::Sprite* wand = SpriteAtlasDataManager::Instance().GetSprite(wabao::kAtlas, look.wand);
    for (const auto& image : {_item2MagicWandImage, _item3MagicWandImage})
        if (image && wand) image->SetSprite(wand);
    if (look.moveLayout) {
        MoveBy(_scrollViewRectTransform.get(), {0, -35});
        if (dotManager) MoveBy(static_cast<engine::RectTransform*>(dotManager->transform()), {0, -130});
        MoveBy(_root.get(), {0, 80});
        // The close button follows the raised layout only on long screens; on others it stays
        // where the template puts it.
        if (UIRoot::IsLongScreen() && _closeBtn)
            MoveBy(static_cast<engine::RectTransform*>(_closeBtn->transform()), {0, 80});
    }
    _titleBgHandle = GameTools::GetSprite(PanelArt(theme, look.ribbon));
    _topBgImageHandle = GameTools::GetSprite(PanelArt(theme, look.topFrame));
    if (_titleBgImage)
        if (engine::Sprite* s = SpriteOf(_titleBgHandle)) _titleBgImage->SetSprite(s);
    if (_topBgImage)
        if (engine::Sprite* s = SpriteOf(_topBgImageHandle)) _topBgImage->SetSprite(s);
}

void WaBaoBuyMagicWandUIPanel::Update() {
    UIPanel::Update();
    // Polls only while the loading state is shown. UpdateWatchADBtnShow clears the flag once a
    // video is ready, which ends the polling.
    if (_checkRvLoading && AppServices::Instance().rewardedVideos().CheckRvAdReady(false)) UpdateWatchADBtnShow();
    if (!loopListView || source.empty()) return;
    const int nearest = NearestIndex();
    // The dots are redrawn when the nearest page changes, not every frame. Dragging from page 0 to
    // page 1 redraws them once, as the scroll passes the halfway point.
    if (nearest != _curNearest) {
        _curNearest = nearest;
        UpdateAllDots();
    }
}

void WaBaoBuyMagicWandUIPanel::ClosePanel() {
    // The close button and the back key both end up here, so the flag keeps a second press from
    // removing the panel twice.
    if (_closing) return;
    _closing = true;
    UIManager::Instance().RemovePanel(kPanelName);
}

// Sets the same flag, so a ClosePanel that follows this event does nothing.
void WaBaoBuyMagicWandUIPanel::OnCloseEvent(const EventObject&) {
    _closing = true;
    UIManager::Instance().RemovePanel(kPanelName, {}, false);
}

void WaBaoBuyMagicWandUIPanel::OnRefreshIapData(const EventObject&) {
    if (!loopListView) return;
    // Visiting the active cells is enough: any other page gets its prices when GetCellView hands
    // it out.
    for (const engine::Ref<RecyclingListCell>& cell : loopListView->activeCells())
        if (auto* page = dynamic_cast<WaBaoBuyChild*>(cell.get())) page->UpdateShow();
}

// ---- The video and gold offers ----------------------------------------------------------------------

void WaBaoBuyMagicWandUIPanel::UpdateWatchADBtnShow() {
    _checkRvLoading = false;
    if (_watchAdBtn) _watchAdBtn->SetInteractable(true);
    const bool ready = AppServices::Instance().rewardedVideos().CheckRvAdReady(false);
    SetShown(_watchAdNoraml, ready);
    SetShown(_watchAdLoading, !ready);
    SetShown(_watchAdCDText, false);
    if (!ready) _checkRvLoading = true;
}

void WaBaoBuyMagicWandUIPanel::OnWatchAdBtn() {
    if (AppServices::Instance().rewardedVideos().CheckRvAdReady(true)) {
        WaBaoVideoWands::Instance().ShowVideo();
        return;
    }
    // The developer switch pays without a video, in a developer run only; it goes through the
    // same token as a watched video.
    const BaseData* base = GameDataManager::Instance().BaseData.get();
    if (HonourRvJumpOver(base && base->RvJumpOver, AppConst::DebugMode))
        EventManager::Instance().PostObjectEvent(EventName::MagicWandRVLoadSuccess,
                                                 std::any(WaBaoVideoWands::Instance().NewToken()));
}

// Display only: the wand has been credited by the time this is called, so nothing is added to the
// count here.
void WaBaoBuyMagicWandUIPanel::OnVideoPaid() {
    ShowGetItemAnim(_item2MagicWandIcon.get(), 1);
    UpdateWatchADBtnShow();
}

void WaBaoBuyMagicWandUIPanel::OnCostGoldBtn() {
    GameDataManager& game = GameDataManager::Instance();
    UserData* user = game.UserData.get();
    WaBaoManager& dig = WaBaoManager::Instance();
    if (!user || !dig.loaded()) return;
    // A balance equal to the cost is enough. At a cost of 100, 99 gold opens the coin shop and 100
    // gold goes on to the payment.
    if (user->GetItemCount(ItemType::Gold) < AppConst::MagicWandCostGold) {
        UIManager::Instance().ShowPanelAsync(kShopPanel, {}, true, {}, {}, [](UIPanel*) {
            EventManager::Instance().PostNameEvent(EventName::CheckDailyBonus);
        });
        return;
    }
    // Blocks touches for the length of the payment, and is removed below whether or not it went
    // through.
    UIManager::Instance().ShowPanel(kIgnoreTouchPanel, {}, false);
    // The gold and the wand in one write.
    Payment payment;
    payment.what = "dig wand for gold";
    payment.items = {{int(ItemType::Gold), -AppConst::MagicWandCostGold}};
    payment.tellCoinTasks = false;
    // Runs as part of the payment and adds the dig record to the same set of records, so the gold
    // and the wand can't be stored separately. The shown count is read back after the increase:
    // with 4 wands, both counts become 5.
    payment.mark = [](PaidRecords& records) {
        WaBaoManager& d = WaBaoManager::Instance();
        d.SetMagicWandCount(d.MagicWandCount() + 1);
        d.SetMagicWandShowCount(d.MagicWandCount());
        records.Add(d.RecordForPayment());
    };
    const bool paid = game.Pay(std::move(payment));
    // The pop and the events below are tied to a successful payment, so a refused one leaves no
    // sign of a wand.
    if (paid) ShowGetItemAnim(_item3MagicWandIcon.get(), 1);
    UIManager::Instance().RemovePanel(kIgnoreTouchPanel);
    if (!paid) return;
    GameTools::LogNameValueEvent("halloween_magicwand_get", {{"way", "2"}}, false);
    GameTools::LogNameEvent("get_eventitem", false);
}

// The main path comes first and the stage mode is tried only when no next level can be entered. If
// neither applies, the panel stays open.
void WaBaoBuyMagicWandUIPanel::OnJumpLevelBtn() {
    if (GameTools::CheckCanEnterNextLevel()) {
        ActivityManager::Instance().EnterNextLevel();
    } else if (CompAllLevelGamePlayManager::Instance().InGamePlay()) {
        UIManager::Instance().ShowPanel(kIgnoreTouchPanel, {}, false);
        // Loading finishes later, so the callbacks capture nothing and reach the panels by name.
        // The touch blocker stays up until loading fails or the stage panel has opened.
        CompAllLevelGamePlayManager::Instance().LoadConfigAndCheckRes([](bool ok) {
            UIManager& ui = UIManager::Instance();
            if (!ok) {
                ui.RemovePanel(kIgnoreTouchPanel);
                return;
            }
            ui.ShowPanelAsync(kStagePanel, {}, true, {}, {}, [](UIPanel*) {
                UIManager& u = UIManager::Instance();
                u.RemovePanel(kIgnoreTouchPanel);
                // The shop and the dig screen are removed only after the stage panel is there, so
                // the player isn't left without a screen in between.
                u.RemovePanel(kPanelName, {}, false);
                u.RemovePanel(kDigScreen, {}, false);
            });
        });
    }
    // Logged when the button is pressed, without waiting for the stage mode's loading result.
    GameTools::LogNameValueEvent("halloween_magicwand_get", {{"way", "0"}}, false);
}

void WaBaoBuyMagicWandUIPanel::ShowGetItemAnim(engine::RectTransform* parent, int count) {
    // Counted before any check, so `_pops` tells how many pops were asked for, including those
    // that could not be shown.
    ++_pops;
    if (!parent) return;
    // Loaded on first use and kept until OnDestroy. After a failed load the handle is still empty,
    // so the next pop tries again.
    if (!_loaderGetPropAnimHandle)
        _loaderGetPropAnimHandle = engine::AssetStore::Instance().Load<engine::Template>(GetPropItem::kTemplateKey);
    engine::Template* tpl = _loaderGetPropAnimHandle.get();
    if (!tpl) {
        LogUtility::LogError("dig shop: the get-item pop-up template did not load");
        return;
    }
    engine::GameObject* go = tpl->Instantiate(transform(), false);
    if (!go) return;
    if (auto* rt = dynamic_cast<engine::RectTransform*>(go->transform())) {
        // The clone is a child of the panel while the anchor may sit deeper in the layout, so the
        // anchor's world position is converted to the panel's local space. Depth is set to 0 to
        // keep the clone in the panel's plane.
        const engine::Vector3 local = transform()->InverseTransformPoint(parent->position());
        rt->SetLocalPosition({local.x, local.y, 0});
    }
    if (auto* item = go->GetComponent<GetPropItem>()) item->SetBaseScale(1.2f);
    if (engine::Transform* icon = go->transform()->Find(GetPropItem::kIconName)) {
        const wabao::ShopLook* look = wabao::FindShopLook(Theme());
        auto* image = icon->gameObject()->GetComponent<engine::Image>();
        if (image && look) {
            if (engine::Sprite* s = SpriteAtlasDataManager::Instance().GetSprite(wabao::kCommonAtlas, look->wand))
                image->SetSprite(s);
            const float scale = look->theme == 10000 ? 0.6f : 0.5f;
            icon->SetLocalScale({scale, scale, 1});
        }
        // Comes after the sprite change, since the native size is taken from the sprite now in the
        // image.
        if (image) image->SetNativeSize();
        if (engine::Transform* unLimit = icon->Find(GetPropItem::kUnLimitName)) unLimit->gameObject()->SetActive(false);
    }
    if (engine::Transform* text = go->transform()->Find(GetPropItem::kCountName))
        if (auto* label = text->gameObject()->GetComponent<engine::Text>()) label->SetText("+ " + std::to_string(count));
}

// ---- The pack list ----------------------------------------------------------------------------------

RecyclingListCell* WaBaoBuyMagicWandUIPanel::GetCellView(RecyclingList& list, int dataIndex, int) {
    if (dataIndex < 0 || dataIndex >= int(source.size())) return nullptr;
    const std::string& type = source[std::size_t(dataIndex)];
    std::shared_ptr<engine::Template> tpl;
    for (auto& [name, held] : _pageTemplates)
        if (name == type) tpl = held;
    if (!tpl) {
        tpl = engine::AssetStore::Instance().Load<engine::Template>(kPageTemplatePrefix + type);
        if (!tpl) {
            LogUtility::LogError("dig shop: no page template for " + type);
            return nullptr;
        }
        _pageTemplates.emplace_back(type, tpl);
    }
    auto* page = list.GetCellView<WaBaoBuyChild>(tpl);
    if (!page) return nullptr;
    // A recycled page that already shows this type skips the setup and its relative moves. Prices
    // are refreshed either way, because they may have arrived while the page was out of view.
    if (page->packType != type) page->StartChild(type);
    page->UpdateShow();
    return page;
}

// Gives -1 when there are no pages; otherwise the result is always a valid index.
int WaBaoBuyMagicWandUIPanel::NearestIndex() const {
    if (!loopListView || source.empty()) return -1;
    const float stride = kPageWidth + loopListView->spacing;
    // With no spacing or padding, position 1500 gives 1500/1080 = 1.39, so page 1, and 1700 gives
    // 1.57, so page 2. Scrolling past either end is caught by the clamp: 3000 rounds to 3 but
    // becomes 2 when there are three packs.
    const int n = int(std::lround((loopListView->ScrollPosition() - loopListView->padding.before) / stride));
    return std::clamp(n, 0, int(source.size()) - 1);
}

void WaBaoBuyMagicWandUIPanel::OnEndDrag() {
    if (!loopListView) return;
    const int n = NearestIndex();
    engine::ScrollRect* scroll = loopListView->scrollRect();
    const float v = scroll ? scroll->velocity().x : 0.0f;
    // Signed distance from the present position to the nearest page. If page 1 lies at 1080 and
    // the scroll is at 1500, this is -420, which means the page is behind.
    const float x = loopListView->GetCellPosition(n) - loopListView->ScrollPosition();
    const std::optional<int> target = wabao::PackSnapTarget(v, n, x, loopListView->GetCellViewAtDataIndex(n) != nullptr);
    if (!target) {
        _snap.Kill();
        return;
    }
    SnapTo(*target);
}

void WaBaoBuyMagicWandUIPanel::SnapTo(int index) {
    if (!loopListView || source.empty()) return;
    index = std::clamp(index, 0, int(source.size()) - 1);
    // The old tween and the scroll's own inertia both have to stop first, or they would keep
    // writing the position against the new tween.
    _snap.Kill();
    if (engine::ScrollRect* scroll = loopListView->scrollRect()) scroll->StopMovement();
    // The last page may start beyond the furthest position the list can scroll to. With a page at
    // 2160 and a scroll size of 2100, the tween ends at 2100.
    const float target = std::min(loopListView->GetCellPosition(index), loopListView->ScrollSize());
    // The tween holds its own reference to the list and tests it at each step, so it doesn't reach
    // through the panel.
    engine::Ref<RecyclingList> list = loopListView;
    _snap = engine::Tween::To([list] { return list ? list->ScrollPosition() : 0.0f; },
                              [list](float p) {
                                  if (list) list->SetScrollPosition(p);
                              },
                              target, kSnapSeconds)
                .SetEase(engine::Ease::OutCubic)
                .SetLink(gameObject());
}

void WaBaoBuyMagicWandUIPanel::UpdateAllDots() {
    if (dotManager && _curNearest >= 0 && _curNearest < int(source.size()))
        dotManager->RefreshAllDots(source, _curNearest, [this](int i) { OnDotClicked(i); });
}

void WaBaoBuyMagicWandUIPanel::OnDotClicked(int index) {
    // A tap on the dot of the current page is ignored, as is any tap before the first nearest page
    // is known.
    if (_curNearest >= 0 && _curNearest < int(source.size()) && _curNearest != index) SnapTo(index);
}

void WaBaoBuyMagicWandUIPanel::OnDestroy() {
    // Stopped first, so that no tween step moves the list while its templates are being released.
    _snap.Kill();
    if (_loaderGetPropAnimHandle) engine::AssetStore::Instance().Release(_loaderGetPropAnimHandle);
    _loaderGetPropAnimHandle.reset();
    for (auto& [name, tpl] : _pageTemplates) engine::AssetStore::Instance().Release(tpl);
    _pageTemplates.clear();
    GameTools::ReleaseSprite(_titleBgHandle);
    GameTools::ReleaseSprite(_topBgImageHandle);
    // Moved into a local before the call, so the callable outlives any change that its own code
    // makes to CloseCallback.
    if (auto close = std::move(CloseCallback)) close();
    if (loopListView) {
        // This panel is the list's data source, so the list has to forget it before the panel goes
        // away. The drag callback is dropped for the same reason, and the base class comes last.
        loopListView->SetDataSource(nullptr);
        if (auto* scroll = dynamic_cast<WaBaoPackScroll*>(loopListView->scrollRect())) scroll->onEndDrag = {};
    }
    UIPanel::OnDestroy();
}

}  // namespace tessavel
