/*
 * Runs the dice shop dialog: it lays out the pages, wires the taps and keeps the video offer in
 * step with the clock and the ads. Start does the one-time setup. After that the dice events, a
 * one-second countdown and the poll in Update lead back to UpdateWatchADBtnShow, which picks a
 * face by the buydice rules and records it in face_, EndTime and _checkRvLoading. A die for coins
 * is paid for here in a single payment, while a video's die is reported back by an event; both end
 * in the same pop-up.
 */
#include "events/board_game/ChristmasBuyDiceUIPanel.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "base/const/AppConst.h"
#include "engine/assets/Template.h"
#include "engine/text/Shadow.h"
#include "engine/tween/Tween.h"
#include "events/board_game/ChristmasManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/TimeUtility.h"
#include "framework/assets/SpriteAtlasDataManager.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/UIManager.h"
#include "framework/DelayTaskManager.h"
#include "framework/ui/UiServices.h"
#include "framework/widgets/GameToolsUi.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/Payment.h"
#include "gamedata/records/BaseData.h"
#include "gamedata/records/UserData.h"
#include "gamedata/seams/AppServices.h"
#include "gamedata/seams/GameToolsEvents.h"
#include "level/screen/GetPropItem.h"
#include "progression/ActivityManager.h"

namespace tessavel {

namespace {

// Localization key of the next-level caption; its one argument is the level number.
constexpr int kLevelCaptionKey = 2000000;
constexpr const char* kCommonAtlas = "SpriteAtlas/Common";
constexpr const char* kPopUpSound = "SoundCommon/PopUp";
constexpr const char* kGetSound = "SoundCommon/FinishGetCoin";
constexpr float kFadeSeconds = 0.5f;
// In seconds, counted from Start: the shine plays at 0.5, 5.5, 10.5 and so on.
constexpr float kShineFirst = 0.5f, kShineEvery = 5.0f;

ChristmasManager& Board() {
    return ChristmasManager::Instance();
}

// Gives the amount of one item in one pack as label text, so a count of 3 becomes "+3". An unknown
// pack, or a pack without that item, gives an empty string, and the caller's label is then blanked
// rather than left as it was.
std::string PackText(int pack, ItemType item) {
    const auto p = AppConst::ChristmasGiftMap.find(pack);
    if (p == AppConst::ChristmasGiftMap.end()) return {};
    const auto i = p->second.find(item);
    return i == p->second.end() ? std::string() : "+" + std::to_string(i->second);
}

// A price that is absent or empty leaves the label untouched, so text already there stays until
// the store has a price to give. UpdateShow can therefore be called again at any time.
void SetPrice(engine::Text* text, const char* product) {
    if (!text) return;
    const std::optional<std::string> price = AppServices::Instance().purchases().Price(product);
    if (price && !price->empty()) text->SetText(*price);
}

// Skips the first character and reads the rest as hex digits, so it expects "#RRGGBB". Setting bit
// 0x20 folds capitals to small letters: 'C' becomes 'c', which is 12. "#18791C" gives 24, 121 and
// 28, each divided by 255, with alpha 1.
engine::Color Hex(const char* rgb) {
    unsigned v = 0;
    for (const char* c = rgb + 1; *c; ++c) v = v * 16 + unsigned(std::isdigit(*c) ? *c - '0' : (*c | 0x20) - 'a' + 10);
    return {float((v >> 16) & 255) / 255, float((v >> 8) & 255) / 255, float(v & 255) / 255, 1};
}

}  // namespace

// ---- Rules ------------------------------------------------------------------------------------------------

namespace buydice {

// A 1080 wide view gives (1080 - 950) / 2 = 65 of padding and 2 * 65 + 1925 = 2055 of content. The
// padding is cut to a whole number first and the content is computed from that cut value, so the
// two agree for odd widths too: 1081 also gives 65 and 2055. A view narrower than 950 gives
// negative padding.
Layout LayoutFor(float viewWidth) {
    Layout l;
    l.padding = static_cast<int>((viewWidth - ChristmasBuyDiceUIPanel::kPageWidth) * 0.5f);
    l.contentWidth = 2.0f * static_cast<float>(l.padding) + ChristmasBuyDiceUIPanel::kPagesWidth;
    return l;
}

// Difficulty 0 is the g sprite and 1 the p sprite; every other value, negatives included, takes
// the r sprite. The outline strings must keep the form that Hex reads.
LevelButtonLook LookFor(int levelDifficulty) {
    switch (levelDifficulty) {
        case 0: return {"cm_btn_special_g", "#18791C"};
        case 1: return {"cm_btn_special_p", "#6E14D2"};
        default: return {"cm_btn_special_r", "#962300"};
    }
}

// The day's cap is tested first, so a capped offer shows DayCap even while its cool-down is still
// running. With the last video at 1,000,000, a time of 1,600,000 is still CoolDown and 1,600,001
// is the first that looks at `ready`.
VideoFace VideoFaceFor(bool canWatchToday, std::int64_t lastVideoMs, std::int64_t nowMs, bool ready) {
    if (!canWatchToday) return VideoFace::DayCap;
    if (nowMs - lastVideoMs > ChristmasBuyDiceUIPanel::kVideoCoolDownMs)
        return ready ? VideoFace::Ready : VideoFace::Waiting;
    return VideoFace::CoolDown;
}

}  // namespace buydice

// ---- The panel ----------------------------------------------------------------------------------------------

void ChristmasBuyDiceUIPanel::VisitFields(engine::FieldVisitor& v) {
    // The base class visits its own fields first. The keys repeat the member names to the letter,
    // _watchAdNoraml included, so a member and its key have to be renamed together.
    UIPanel::VisitFields(v);
    v.Field("_closeBtn", _closeBtn);
    v.Field("_closeBtnCanvasGroup", _closeBtnCanvasGroup);
    v.Field("_coinBarCanvasGroup", _coinBarCanvasGroup);
    v.Field("_scrollViewRectTransform", _scrollViewRectTransform);
    v.Field("_contentRectTransform", _contentRectTransform);
    v.Field("_gridLayoutGroup", _gridLayoutGroup);
    v.Field("_scrollRectAuto", _scrollRectAuto);
    v.Field("_jumpLevelBtn", _jumpLevelBtn);
    v.Field("_jumpLevelText", _jumpLevelText);
    v.Field("_watchAdBtn", _watchAdBtn);
    v.Field("_watchAdNoraml", _watchAdNoraml);
    v.Field("_watchAdLoading", _watchAdLoading);
    v.Field("_watchAdCDText", _watchAdCDText);
    v.Field("_item2ChristmasDiceIcon", _item2ChristmasDiceIcon);
    v.Field("_costGoldBtn", _costGoldBtn);
    v.Field("_costGoldText", _costGoldText);
    v.Field("_item3ChristmasDiceIcon", _item3ChristmasDiceIcon);
    v.Field("_item1Btn", _item1Btn);
    v.Field("_item1ChristmasDiceText", _item1ChristmasDiceText);
    v.Field("_item1GoldText", _item1GoldText);
    v.Field("_item1CostText", _item1CostText);
    v.Field("_item2Btn", _item2Btn);
    v.Field("_item2ChristmasDiceText", _item2ChristmasDiceText);
    v.Field("_item2GoldText", _item2GoldText);
    v.Field("_item2CostText", _item2CostText);
    v.Field("_item2PreCostText", _item2PreCostText);
    v.Field("_shinyEffectForUgui", _shinyEffectForUgui);
}

void ChristmasBuyDiceUIPanel::Start() {
    UIPanel::Start();
    // The click handlers hold this reference and test it before use, because a handler may run
    // when the panel is no longer there.
    engine::Ref<ChristmasBuyDiceUIPanel> self(this);
    if (_closeBtn) AddButtonClick(_closeBtn.get(), [self] { if (self) self->ClosePanel(); });
    LayOutPages();
    ShowNextLevelButton();
    UpdateWatchADBtnShow();
    if (_watchAdBtn) AddButtonClick(_watchAdBtn.get(), [self] { if (self) self->OnClickWatchAd(); });
    if (_costGoldBtn) AddButtonClick(_costGoldBtn.get(), [self] { if (self) self->OnClickCostGold(); });
    // The pack buttons need nothing from the panel, so their handlers capture nothing. The
    // purchase flow carries on without it.
    if (_item1Btn) AddButtonClick(_item1Btn.get(), [] { AppServices::Instance().Buy(kPack1Product, {}); });
    if (_item2Btn) AddButtonClick(_item2Btn.get(), [] { AppServices::Instance().Buy(kPack2Product, {}); });
    if (_item1ChristmasDiceText) _item1ChristmasDiceText->SetText(PackText(0, ItemType::ChristmasDice));
    if (_item1GoldText) _item1GoldText->SetText(PackText(0, ItemType::Gold));
    if (_item2ChristmasDiceText) _item2ChristmasDiceText->SetText(PackText(1, ItemType::ChristmasDice));
    if (_item2GoldText) _item2GoldText->SetText(PackText(1, ItemType::Gold));
    UpdateShow();
    UiServices::Instance().PlaySound(kPopUpSound);
    // The close button and the coin bar start invisible and fade in over half a second. The tweens
    // are linked to the panel's object, so they are tied to its lifetime.
    for (engine::CanvasGroup* group : {_closeBtnCanvasGroup.get(), _coinBarCanvasGroup.get()}) {
        if (!group) continue;
        group->SetAlpha(0);
        engine::Tween::DOFade(group, 1.0f, kFadeSeconds).SetLink(gameObject());
    }
    if (_scrollRectAuto) {
        // The page count is brought up to date before the page-change handler is attached. The
        // handler only moves the dots; the first state is set by the direct UpdatePointShow call
        // below.
        _scrollRectAuto->UpdateTotalPage();
        _scrollRectAuto->OnValueChanged = [self](int) { if (self) self->UpdatePointShow(); };
    }
    // The page table sized the content for its own page width; the shop's pages are laid out here.
    LayOutPages();
    UpdatePointShow();
    if (_shinyEffectForUgui) {
        _shinyEffectForUgui->SetLocation(1);
        // Cancelling first keeps a single repeating shine under this name.
        CancelInvoke(kShineInvoke);
        InvokeRepeating(kShineInvoke, &ChristmasBuyDiceUIPanel::PlaySaoguangAnim, kShineFirst, kShineEvery);
    }
}

// Sets three things that depend on one another: the view's width, the grid's side padding and the
// content's width. All three come from the same measured width, so they should be changed
// together.
void ChristmasBuyDiceUIPanel::LayOutPages() {
    // The panel is stretched over the canvas: its width is the screen's in canvas units.
    const float own = static_cast<engine::RectTransform*>(transform())->rect().width;
    // A panel that has no width yet is laid out as if it were 1080 wide.
    const float w = own > 0 ? own : 1080.0f;
    const buydice::Layout layout = buydice::LayoutFor(w);
    if (_scrollViewRectTransform) _scrollViewRectTransform->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, w);
    if (_gridLayoutGroup) {
        // The current padding is read back and only left and right are replaced, so top and bottom
        // keep their values.
        engine::RectOffset padding = _gridLayoutGroup->padding();
        padding.left = padding.right = layout.padding;
        _gridLayoutGroup->SetPadding(padding);
    }
    if (_contentRectTransform)
        _contentRectTransform->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, layout.contentWidth);
}

// Sets the button up once, from the level that can be played when Start runs. When there is no
// such level the button is hidden and gets no click handler.
void ChristmasBuyDiceUIPanel::ShowNextLevelButton() {
    if (!_jumpLevelBtn) return;
    ActivityManager& path = ActivityManager::Instance();
    const int index = path.GetCurrentCanPlayIndex();
    const LevelInfoActivityData* info = path.GetLevelInfo(index);
    if (!info) {
        // The path is finished.
        _jumpLevelBtn->gameObject()->SetActive(false);
        return;
    }
    // The index counts from 0 and the caption from 1, so index 4 is shown as level 5.
    if (_jumpLevelText) _jumpLevelText->SetText(GameTools::GetFormatStr(kLevelCaptionKey, index + 1), true);
    const buydice::LevelButtonLook look = buydice::LookFor(info->LevelDifficulty);
    if (_jumpLevelText)
        for (auto* effect : _jumpLevelText->gameObject()->GetComponents<engine::Shadow>()) effect->SetEffectColor(Hex(look.outline));
    // A button whose graphic is not an Image, or a sprite the atlas does not have, leaves the
    // present picture in place.
    if (auto* image = dynamic_cast<engine::Image*>(_jumpLevelBtn->targetGraphic()))
        if (engine::Sprite* sprite = SpriteAtlasDataManager::Instance().GetSprite(kCommonAtlas, look.sprite))
            image->SetSprite(sprite);
    // Whether the level may be entered is asked at the tap and not when the button is set up,
    // since the answer can change while the panel is open.
    AddButtonClick(_jumpLevelBtn.get(), [] {
        if (GameTools::CheckCanEnterNextLevel()) ActivityManager::Instance().EnterNextLevel();
    });
}

// Every registration here has its match in OnDisable with the same event, object and method. An
// event added to one must be added to the other, or the event system would keep calling a panel
// that is disabled.
void ChristmasBuyDiceUIPanel::OnEnable() {
    UIPanel::OnEnable();
    EventManager& events = EventManager::Instance();
    events.RegisterEvent(EventName::RefreshIapData, this, &ChristmasBuyDiceUIPanel::OnRefreshIapData);
    events.RegisterEvent(EventName::RefreshChristmasGetDice, this, &ChristmasBuyDiceUIPanel::OnRefreshChristmasGetDice);
    events.RegisterEvent(EventName::CloseChristmasBuyDiceUIPanel, this, &ChristmasBuyDiceUIPanel::OnCloseEvent);
    events.RegisterEvent(ChristmasManager::kVideoDieGranted, this, &ChristmasBuyDiceUIPanel::OnVideoDieGranted);
}

// Mirrors OnEnable: the events are dropped first and the base class runs last.
void ChristmasBuyDiceUIPanel::OnDisable() {
    EventManager& events = EventManager::Instance();
    events.UnRegisterEvent(EventName::RefreshIapData, this, &ChristmasBuyDiceUIPanel::OnRefreshIapData);
    events.UnRegisterEvent(EventName::RefreshChristmasGetDice, this, &ChristmasBuyDiceUIPanel::OnRefreshChristmasGetDice);
    events.UnRegisterEvent(EventName::CloseChristmasBuyDiceUIPanel, this, &ChristmasBuyDiceUIPanel::OnCloseEvent);
    events.UnRegisterEvent(ChristmasManager::kVideoDieGranted, this, &ChristmasBuyDiceUIPanel::OnVideoDieGranted);
    UIPanel::OnDisable();
}

// Stops both timers by the names they were started under, then lets go of the pop-up template that
// ShowGetItemAnim loaded.
void ChristmasBuyDiceUIPanel::OnDestroy() {
    CancelInvoke(kCountDownInvoke);
    CancelInvoke(kShineInvoke);
    _loaderGetPropAnimHandle.reset();
    UIPanel::OnDestroy();
}

// Polls for a video only while the offer shows Waiting. Once one is ready, UpdateWatchADBtnShow
// clears _checkRvLoading and the polling ends.
void ChristmasBuyDiceUIPanel::Update() {
    if (!_checkRvLoading) return;
    if (AppServices::Instance().rewardedVideos().CheckRvAdReady(false)) UpdateWatchADBtnShow();
}

// Used by the close button and the back key. It differs from OnCloseEvent only in the last
// argument of RemovePanel, true here and false there.
void ChristmasBuyDiceUIPanel::ClosePanel() {
    UIManager::Instance().RemovePanel(kPanelName, {}, true);
}

void ChristmasBuyDiceUIPanel::OnCloseEvent(const EventObject&) {
    UIManager::Instance().RemovePanel(kPanelName, {}, false);
}

void ChristmasBuyDiceUIPanel::OnRefreshIapData(const EventObject&) {
    UpdateShow();
}

void ChristmasBuyDiceUIPanel::OnRefreshChristmasGetDice(const EventObject&) {
    UpdateWatchADBtnShow();
}

void ChristmasBuyDiceUIPanel::UpdateShow() {
    SetPrice(_item1CostText.get(), kPack1Product);
    SetPrice(_item2CostText.get(), kPack2Product);
    SetPrice(_item2PreCostText.get(), kReferenceProduct);
}

// The dot of the current page is opaque and the others are at half alpha. Without a scroll view
// the first page counts as current.
void ChristmasBuyDiceUIPanel::UpdatePointShow() {
    const int page = _scrollRectAuto ? _scrollRectAuto->Index() : 0;
    for (size_t i = 0; i < _pointCanvasGroup.size(); ++i)
        if (_pointCanvasGroup[i]) _pointCanvasGroup[i]->SetAlpha(static_cast<int>(i) == page ? 1.0f : 0.5f);
}

// Greying does two things that must stay together: the button stops taking taps, and its picture
// is drawn with the material's _Grey value at 1.
void ChristmasBuyDiceUIPanel::SetVideoButtonGrey(bool grey) {
    if (!_watchAdBtn) return;
    _watchAdBtn->SetInteractable(!grey);
    if (auto* image = dynamic_cast<engine::Image*>(_watchAdBtn->targetGraphic())) {
        // The material is taken into a local, changed there and handed back; without SetMaterial
        // the picture would not get the new value.
        engine::Material m = image->material();
        m.SetFloat("_Grey", grey ? 1.0f : 0.0f);
        image->SetMaterial(m);
    }
}

void ChristmasBuyDiceUIPanel::UpdateWatchADBtnShow() {
    // Each pass starts from a clean state: no countdown running and no polling. The branches below
    // switch on what their face needs, so repeated refreshes do not stack timers.
    CancelInvoke(kCountDownInvoke);
    _checkRvLoading = false;
    ChristmasManager& board = Board();
    // Without a loaded record there is nothing to judge by, so the offer keeps the look it has.
    if (!board.loaded()) return;
    const std::int64_t now = ChristmasManager::NowMs();
    const bool canWatch = board.CanWatchAdGetDice();
    // Readiness is asked only once the cool-down is over.
    const bool cooling = canWatch && now - board.LastWatchRvGetDiceLastTime() <= kVideoCoolDownMs;
    const bool ready = canWatch && !cooling && AppServices::Instance().rewardedVideos().CheckRvAdReady(false);
    // The same `now` feeds this rule and `cooling` above, so the two cannot disagree about the
    // last millisecond of the cool-down.
    face_ = buydice::VideoFaceFor(canWatch, board.LastWatchRvGetDiceLastTime(), now, ready);
    auto show = [](const engine::Ref<engine::GameObject>& go, bool on) { if (go) go->SetActive(on); };
    switch (face_) {
        case buydice::VideoFace::Ready:
        case buydice::VideoFace::Waiting:
            // A waiting offer stays tappable on purpose: OnClickWatchAd accepts Waiting as well as
            // Ready.
            SetVideoButtonGrey(false);
            show(_watchAdNoraml, face_ == buydice::VideoFace::Ready);
            show(_watchAdLoading, face_ == buydice::VideoFace::Waiting);
            if (_watchAdCDText) _watchAdCDText->gameObject()->SetActive(false);
            // Lets Update watch for the video to arrive, which turns Waiting into Ready without a
            // tap.
            _checkRvLoading = face_ == buydice::VideoFace::Waiting;
            return;
        case buydice::VideoFace::CoolDown:
            // With the last video at 1,000,000 this is 1,600,000, so at 1,300,000 the countdown
            // has 300 seconds left.
            EndTime = board.LastWatchRvGetDiceLastTime() + kVideoCoolDownMs;
            break;
        case buydice::VideoFace::DayCap:
            // The cap lasts until the day that began at TodayStartMs is over, however long ago the
            // last video was.
            EndTime = ChristmasManager::TodayStartMs() + ChristmasManager::kDayMs;
            break;
    }
    // Only CoolDown and DayCap come this far; both show a grey button with a countdown to EndTime.
    SetVideoButtonGrey(true);
    show(_watchAdNoraml, false);
    show(_watchAdLoading, false);
    if (_watchAdCDText) _watchAdCDText->gameObject()->SetActive(true);
    // Called once directly so that the right time is there at once; the timer's first call comes a
    // second later.
    UpdateCDTime();
    InvokeRepeating(kCountDownInvoke, &ChristmasBuyDiceUIPanel::UpdateCDTime, 1.0f, 1.0f);
}

void ChristmasBuyDiceUIPanel::UpdateCDTime() {
    const std::int64_t left = EndTime - ChristmasManager::NowMs();
    // The time is held at zero and cut to whole seconds: 1,999 ms shows 1 second, and 5 ms past
    // the end shows 0.
    if (_watchAdCDText) _watchAdCDText->SetText(TimeUtility::FormatTime1(std::max<std::int64_t>(left, 0) / 1000));
    // Strictly below zero, because the cool-down still holds when exactly 600,000 ms have passed.
    // Refreshing at 0 would find CoolDown again and come straight back here.
    if (left < 0) UpdateWatchADBtnShow();
}

// loaded() is tested besides the face because face_ starts as Ready and is not set until a record
// has been loaded.
void ChristmasBuyDiceUIPanel::OnClickWatchAd() {
    ChristmasManager& board = Board();
    // A cooling or capped offer takes no tap; a waiting one asks, and the ads show their tip.
    if (!board.loaded() || (face_ != buydice::VideoFace::Ready && face_ != buydice::VideoFace::Waiting)) return;
    IRewardedVideos& videos = AppServices::Instance().rewardedVideos();
    // A tap asks with true, while the poll and the refresh ask with false, so looking for a video
    // every frame does not bring up the tip.
    if (videos.CheckRvAdReady(true)) {
        // The die comes for this request only, once: the ticket travels with the video.
        videos.ShowRvAd(board.NewVideoDieTicket(), kVideoTag, kVideoPoint, EventName::ChristmasDiceRVLoadSuccess);
        return;
    }
    // The developer switch grants without a video only in a developer run.
    const BaseData* base = GameDataManager::Instance().BaseData.get();
    // A missing base record counts as the switch being off. The grant posts the same event that
    // the video is given above, with a fresh ticket, so it goes down the same path.
    if (HonourRvJumpOver(base && base->RvJumpOver, AppConst::DebugMode))
        EventManager::Instance().PostObjectEvent(EventName::ChristmasDiceRVLoadSuccess, board.NewVideoDieTicket());
}

// Shows a die that has been granted and does not add to the count itself. The refresh then moves
// the offer to its cool-down or to the day's cap.
void ChristmasBuyDiceUIPanel::OnVideoDieGranted(const int& count) {
    ShowGetItemAnim(_item2ChristmasDiceIcon.get(), static_cast<int>(ItemType::ChristmasDice), count);
    UpdateWatchADBtnShow();
}

void ChristmasBuyDiceUIPanel::OnClickCostGold() {
    ChristmasManager& board = Board();
    UserData* user = GameDataManager::Instance().UserData.get();
    if (!board.loaded() || !user) return;
    // A player with exactly the price can buy; one coin less opens the shop instead.
    if (user->GetItemCount(ItemType::Gold) < AppConst::ChristmasDiceCostGold) {
        // The bonus check is posted one frame after the shop's callback, not from inside it.
        UIManager::Instance().ShowPanelAsync(kShopPanel, {}, true, {}, {}, [](UIPanel*) {
            DelayTaskManager::Instance().DoNextFrame([] { EventManager::Instance().PostNameEvent(EventName::CheckDailyBonus); });
        });
        return;
    }
    // Raised before the payment and removed after the pop-up. A return added between the two would
    // leave it up.
    UIManager::Instance().ShowPanel("IgnoreTouchPanel");
    // The coins and the die in one write.
    Payment payment;
    payment.what = "board die for coins";
    // The amount is negative because the payment takes the coins away.
    payment.items.push_back({static_cast<int>(ItemType::Gold), -AppConst::ChristmasDiceCostGold, 0});
    // The die is added as part of the payment, and the board's snapshot is taken after the count
    // has gone up so that it includes the new die. Listeners are not told from in here;
    // NotifyCount does that once Pay has returned.
    payment.mark = [](PaidRecords& paid) {
        ChristmasManager& b = ChristmasManager::Instance();
        b.UpdateDiceCountWithoutNotify(b.DiceCount() + 1);
        paid.Add(b.Snapshot());
    };
    GameDataManager::Instance().Pay(std::move(payment));
    // The shown count is set before listeners are notified, so they find it already up to date.
    board.SetDiceShowCount(board.DiceCount());
    board.NotifyCount();
    ShowGetItemAnim(_item3ChristmasDiceIcon.get(), static_cast<int>(ItemType::ChristmasDice), 1);
    UIManager::Instance().RemovePanel("IgnoreTouchPanel", {}, false);
    GameTools::LogNameEvent(kCoinAnalytics, false);
}

// Builds one pop-up under the panel and places it over the offer. It changes only what is seen:
// the counts have been dealt with by the callers.
void ChristmasBuyDiceUIPanel::ShowGetItemAnim(engine::RectTransform* parent, int, int count) {
    // Loaded at the first gain and kept until OnDestroy, so later pop-ups reuse it. A failed load
    // leaves the handle empty and is tried again at the next gain.
    if (!_loaderGetPropAnimHandle)
        _loaderGetPropAnimHandle = engine::AssetStore::Instance().Load<engine::Template>(GetPropItem::kTemplateKey);
    UiServices::Instance().PlaySound(kGetSound);
    engine::Template* tpl = _loaderGetPropAnimHandle.get();
    if (!tpl) {
        LogUtility::LogError("board game: the count pop-up's template did not load");
        return;
    }
    engine::GameObject* go = tpl->Instantiate(transform(), false);
    if (!go) return;
    // Counts pop-ups that were really made, not requests for one.
    ++popUps_;
    // Without an offer to sit on, the pop-up appears at the panel's own position.
    go->transform()->SetPosition(parent ? parent->position() : transform()->position());
    engine::Vector3 local = go->transform()->localPosition();
    // The offer's world position may bring a depth with it; zero puts the pop-up back in the
    // panel's plane.
    local.z = 0;
    go->transform()->SetLocalPosition(local);
    if (auto* item = go->GetComponent<GetPropItem>()) item->SetBaseScale(1.2f);
    if (engine::Transform* icon = go->transform()->Find(GetPropItem::kIconName)) {
        if (auto* image = icon->gameObject()->GetComponent<engine::Image>()) {
            if (engine::Sprite* sprite = SpriteAtlasDataManager::Instance().GetSprite(kCommonAtlas, kDieIcon))
                image->SetSprite(sprite);
            // Comes after the sprite is set, so that the size is taken from the new picture; the
            // 0.7 scale then shrinks it.
            image->SetNativeSize();
        }
        icon->SetLocalScale({0.7f, 0.7f, 1});
        if (engine::Transform* unLimit = icon->Find(GetPropItem::kUnLimitName)) unLimit->gameObject()->SetActive(false);
    }
    if (engine::Transform* text = go->transform()->Find(GetPropItem::kCountName))
        if (auto* label = text->gameObject()->GetComponent<engine::Text>()) label->SetText("+ " + std::to_string(count));
}

// Runs from the repeating timer that Start sets up under kShineInvoke.
void ChristmasBuyDiceUIPanel::PlaySaoguangAnim() {
    if (_shinyEffectForUgui) _shinyEffectForUgui->Play();
}

}  // namespace tessavel
