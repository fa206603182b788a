/*
 * Drives the daily bonus panel: hourly coins, video ladder, countdowns, notification offer and
 * holiday skin. Start sets everything up, and RefreshTime then runs each second, working only on
 * the parts whose change flag is set. Collecting coins pays first and animates after; ladder slots
 * pay for themselves and reach the panel through events, which redraw the ladder and set the
 * cycle's flag again. Closing and destroying share one close callback that runs once.
 */
#include "daily/bonus/DailyBonusUIPanel.h"

#include <string>

#include "daily/bonus/DailyBonusRules.h"
#include "daily/bonus/DailyBonusRvItem.h"
#include "engine/tween/Tween.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/NetClock.h"
#include "framework/TimeUtility.h"
#include "framework/assets/SpriteAtlasDataManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"
#include "framework/ui/UiServices.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/Payment.h"
#include "gamedata/records/FragmentData.h"
#include "gamedata/seams/GameToolsEvents.h"
#include "gamedata/services/NotificationManager.h"

namespace tessavel {

namespace {

using engine::Tween;

constexpr engine::Color kSkinTipColour{0xff / 255.0f, 0xf3 / 255.0f, 0xd2 / 255.0f, 1};

// The prefix begins the skin's sprite names, as in "summer_bonus_frame_01", and the ribbon is a
// sprite of the common atlas.
struct Skin {
    ThemeType theme;
    const char* prefix;
    const char* ribbon;
};
constexpr Skin kSkins[] = {
    {ThemeType::Summer2026, "summer", "cm_ribbon_orange"},
    {ThemeType::Father, "father", "cm_ribbon_blue02"},
    {ThemeType::WorldCup, "cup", "cm_ribbon_blue02"},
};

// Returns null for a theme without an entry, and the panel then keeps its default look.
const Skin* SkinFor(ThemeType theme) {
    for (const Skin& s : kSkins)
        if (s.theme == theme) return &s;
    return nullptr;
}

// A missing sprite is logged and returned as null; callers then leave the picture they have.
engine::Sprite* AtlasSprite(const char* atlas, const std::string& name) {
    engine::Sprite* s = SpriteAtlasDataManager::Instance().GetSprite(atlas, name);
    if (!s) LogUtility::LogWarning("daily bonus: no sprite " + name + " in " + atlas);
    return s;
}

void SetSprite(engine::Image* image, const char* atlas, const std::string& name) {
    if (!image) return;
    if (engine::Sprite* s = AtlasSprite(atlas, name)) image->SetSprite(s);
}

void SetShown(engine::GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}

// Alpha drops to 0 at once, so the group stays hidden through the delay. The kill stops an earlier
// fade on the same group from fighting the new one.
void FadeIn(engine::CanvasGroup* group, float seconds, float delay) {
    if (!group) return;
    Tween::Kill(group);
    group->SetAlpha(0);
    Tween::DOFade(group, 1.0f, seconds).SetDelay(delay).SetTarget(group);
}

FragmentData* Flags() {
    return GameDataManager::Instance().FragmentData.get();
}

// Needs both the player's setting and the recorded permission; without the base record it counts
// as off.
bool NotificationsOn() {
    GameDataManager& data = GameDataManager::Instance();
    return data.BaseData && data.BaseData->NotificationOpen && data.KeepGameData.NotificationPermissionOk;
}

}  // namespace

// The theme and the record are read once here; Start, the skin and the ladder updates all use
// these copies.
void DailyBonusUIPanel::Awake() {
    UIPanel::Awake();
    _themeType = GameTools::GetThemeType();
    _fragmentData = Flags();
}

// These three events are how the ladder reports back. OnDisable removes the same three, so a
// disabled panel doesn't answer them.
void DailyBonusUIPanel::OnEnable() {
    UIPanel::OnEnable();
    EventManager& events = EventManager::Instance();
    events.RegisterEvent(EventName::DialyBonusGetCoint, this, &DailyBonusUIPanel::OnGetCoint);
    events.RegisterEvent(EventName::DialyBonusGetProp, this, &DailyBonusUIPanel::OnGetProp);
    events.RegisterEvent(EventName::RefreshDailyRv, this, &DailyBonusUIPanel::OnRefreshDailyRv);
}

void DailyBonusUIPanel::OnDisable() {
    EventManager& events = EventManager::Instance();
    events.UnRegisterEvent(EventName::DialyBonusGetCoint, this, &DailyBonusUIPanel::OnGetCoint);
    events.UnRegisterEvent(EventName::DialyBonusGetProp, this, &DailyBonusUIPanel::OnGetProp);
    events.UnRegisterEvent(EventName::RefreshDailyRv, this, &DailyBonusUIPanel::OnRefreshDailyRv);
    UIPanel::OnDisable();
}

// The order matters around the cycle: it must be started before RefreshTime runs, because an end
// time of 0 counts as past and would hide the countdown and drop its flag.
void DailyBonusUIPanel::Start() {
    UIPanel::Start();
    // 1. Buttons, the top bar's fade, no "+" on the coin bar.
    if (_closeBtn) AddButtonClick(_closeBtn.get(), [this] { ClosePanel(); });
    FadeIn(_topBar.get(), kTopBarFade, 0);
    if (_coinBarScript) _coinBarScript->UpdateAddIconShow(false);
    if (_baseCoinCollectBtn) AddButtonClick(_baseCoinCollectBtn.get(), [this] { OnCollectClick(); });
    if (_openNotificationBtn)
        AddButtonClick(_openNotificationBtn.get(), [this] { OnOpenNotificationClick(); });
    // 2. The holiday skin.
    ApplySkin();
    // 3. The notification offer.
    ShowNotificationOffer();
    // 4. The hourly amount.
    if (_baseCoinText) _baseCoinText->SetText("+" + std::to_string(ConstData::DailyFreeBaseCoinCount));
    // 5. A cycle starts at the first opening after a reset.
    if (_fragmentData && dailybonus::StartCycleIfNone(*_fragmentData, GameTools::DailyBonusNow()))
        GameDataManager::Instance().SaveFragmentData();
    // 6. The ladder as it stands.
    UpdateRvItemProgress(false);
    // 7. The countdowns, now and every second.
    RefreshTime();
    // The call above fills the texts at once; the repeats begin a second later, so the countdowns
    // are never blank at opening.
    InvokeRepeating(kRefreshInvoke, &DailyBonusUIPanel::RefreshTime, 1.0f, 1.0f);
    // 8. Sound, report, the close button's late fade.
    UiServices::Instance().PlaySound(kSound);
    GameTools::LogNameEvent("daily_enter", false);
    // Reported only when notifications are off, the same condition under which
    // ShowNotificationOffer fades the offer in.
    if (!NotificationsOn()) GameTools::LogNameEvent("daily_shownotification", false);
    if (_closeBtnCanvasGroup) FadeIn(_closeBtnCanvasGroup.get(), kCloseFade, kCloseDelay);
}

// Replaces the default pictures one by one. Each part is optional: a missing field is skipped, and
// a missing plate, frame, point or ribbon sprite leaves the picture as it was.
void DailyBonusUIPanel::ApplySkin() {
    const Skin* skin = SkinFor(_themeType);
    if (!skin) return;
    // Remembered for OnDestroy, which unloads the bonus atlas only for a skinned panel.
    _skinned = true;
    const std::string p = skin->prefix;
    // The skin's plates are cut at their corners, drawn at their own size.
    auto plate = [](engine::Image* image, const std::string& name, float cornerScale) {
        if (!image) return;
        SetSprite(image, dailybonus::kAtlas, name);
        image->SetType(engine::Image::Type::Sliced);
        image->SetPixelsPerUnitMultiplier(cornerScale);
    };
    plate(_bgImage.get(), p + "_bonus_frame_01", 1.0f);
    plate(_defaultImage.get(), p + "_bonus_frame_04", 1.0f);
    plate(_bottomBgImage.get(), p + "_bonus_frame_02", 1.0f);
    plate(_progressBgImage.get(), p + "_bonus_progress_01", 1.0f);
    // The frame is looked up once for all slots; without it they keep both their sprite and their
    // corner scale.
    if (engine::Sprite* frame = AtlasSprite(dailybonus::kAtlas, p + "_bonus_frame_03"))
        for (auto& item : _dailyBonusRvItems) {
            if (!item) continue;
            item->SetBgImageSprite(frame);
            if (item->_bgImage) item->_bgImage->SetPixelsPerUnitMultiplier(1.5f);
        }
    if (engine::Sprite* point = AtlasSprite(dailybonus::kAtlas, p + "_bonus_progress_04"))
        for (auto& item : _progressItems) {
            if (!item) continue;
            // The point's picture is found by its child name, so renaming "ImagePoint" in the
            // template would leave the default point in place.
            if (engine::Transform* image = item->Find("ImagePoint"))
                if (auto* img = image->gameObject()->GetComponent<engine::Image>()) img->SetSprite(point);
        }
    SetShown(_titleBgDefault.get(), false);
    if (_titleBgImage) {
        SetSprite(_titleBgImage.get(), dailybonus::kCommonAtlas, skin->ribbon);
        _titleBgImage->gameObject()->SetActive(true);
    }
    if (_titleBgBottomImage) {
        // The title picture is loaded on its own rather than from an atlas. Its handle stays in a
        // field because OnDestroy has to release it.
        _titleBgHandle = GameTools::GetSprite("Assets/Textures/Texture/DailyBonus/" + p + "_bonus_img_title");
        const auto& asset = _titleBgHandle.IsValid() ? _titleBgHandle.Result() : nullptr;
        if (auto* sprite = asset ? dynamic_cast<engine::Sprite*>(asset->object()) : nullptr) {
            _titleBgBottomImage->SetSprite(sprite);
            _titleBgBottomImage->SetNativeSize();
            // Shown only once it has a sprite; on failure it is not switched on and a warning is
            // logged.
            _titleBgBottomImage->gameObject()->SetActive(true);
        } else {
            LogUtility::LogWarning("daily bonus: no title picture for " + p);
        }
    }
    SetShown(_titleBgCenterPatticle.get(), false);
    if (_rvTipText) _rvTipText->SetColor(kSkinTipColour);
}

// Prepares the offer hidden and, when notifications are off, fades it in after a delay. With
// notifications on it stays at alpha 0 and its button takes no taps.
void DailyBonusUIPanel::ShowNotificationOffer() {
    const bool on = NotificationsOn();
    SetShown(_openNotificationCheckState.get(), false);
    if (_openNotificationRoot) _openNotificationRoot->SetAlpha(0);
    if (_openNotificationBtn) _openNotificationBtn->SetInteractable(!on);
    if (!_openNotificationRoot) return;
    engine::Transform* offer = _openNotificationRoot->transform();
    const bool longScreen = UIRoot::IsLongScreen();
    if (longScreen) offer->SetLocalScale(engine::Vector3::one() * kOfferLongScale);
    if (on) return;
    // The delayed call may come after the panel is gone, so it holds a Ref and checks it before
    // touching any member.
    engine::Ref<DailyBonusUIPanel> self(this);
    DelayToDo(kOfferDelay, [self, longScreen] {
        if (!self || !self->_openNotificationRoot) return;
        engine::Transform* t = self->_openNotificationRoot->transform();
        if (longScreen && self->_bgImage && self->_adBanner) {
            // Halfway between the card's bottom and the banner's top.
            const auto card =
                static_cast<engine::RectTransform*>(self->_bgImage->transform())->GetWorldCorners();
            const auto banner = self->_adBanner->GetWorldCorners();
            // Corners 0 and 3 are the bottom pair, 1 and 2 the top pair, and each average is the
            // middle of that edge. A card bottom at y = 4 and a banner top at y = 2 put the offer
            // at y = 3.
            const engine::Vector3 cardBottom = (card[0] + card[3]) * 0.5f;
            const engine::Vector3 bannerTop = (banner[1] + banner[2]) * 0.5f;
            t->SetPosition((cardBottom + bannerTop) * 0.5f);
        }
        Tween::DOFade(self->_openNotificationRoot.get(), 1.0f, kOfferFade)
            .SetTarget(self->_openNotificationRoot.get());
    });
}

// Each half clears its flag, then sets it again only while its countdown still runs. A finished
// half costs nothing on later ticks, and whoever starts a new countdown must set the flag.
void DailyBonusUIPanel::RefreshTime() {
    if (!_fragmentData) return;
    const int64_t now = GameTools::DailyBonusNow();
    if (_baseDataChange) {
        _baseDataChange = false;
        if (now < _fragmentData->DailyNextCollectionTime) {
            // Being interactable also means not greyed yet, so the look changes on the first
            // waiting tick only; later ticks just rewrite the text.
            if (_baseCoinCollectBtn && _baseCoinCollectBtn->interactable()) {
                _baseCoinCollectBtn->SetInteractable(false);
                SetShown(_baseCoinCollectionCDText ? _baseCoinCollectionCDText->gameObject() : nullptr, true);
                SetShown(_baseCoinCollectionNormalText.get(), false);
                if (auto* image = dynamic_cast<engine::Image*>(_baseCoinCollectBtn->targetGraphic()))
                    SetSprite(image, dailybonus::kCommonAtlas, "cm_btn_ash");
            }
            if (_baseCoinCollectionCDText)
                _baseCoinCollectionCDText->SetText(
                    dailybonus::HourlyCountdown(_fragmentData->DailyNextCollectionTime, now));
            _baseDataChange = true;
        } else {
            SetShown(_baseCoinCollectionCDText ? _baseCoinCollectionCDText->gameObject() : nullptr, false);
            SetShown(_baseCoinCollectionNormalText.get(), true);
            if (_baseCoinCollectBtn) {
                if (auto* image = dynamic_cast<engine::Image*>(_baseCoinCollectBtn->targetGraphic()))
                    SetSprite(image, dailybonus::kCommonAtlas, "cm_btn_green");
                _baseCoinCollectBtn->SetInteractable(true);
                // Ends a running pulse before _bubbleAnimData is overwritten, since StopPulse
                // needs the old data to stop it.
                StopPulse();
                _bubbleAnimData = GameTools::PlayBubbleAnim(_baseCoinCollectBtn->transform(), kPulseWait, -1,
                                                            false, kPulseScale);
                _pulsing = true;
            }
        }
    }
    if (_rvDataChange) {
        _rvDataChange = false;
        // At the cycle's end this only hides the text and lets the flag drop. The ladder itself is
        // redrawn when RefreshDailyRv arrives.
        if (now >= _fragmentData->DailyNextRvRefreshTime) {
            SetShown(_rvTipText ? _rvTipText->gameObject() : nullptr, false);
        } else if (_rvTipText) {
            _rvTipText->gameObject()->SetActive(true);
            const std::string pattern =
                LocalizationManager::Instance().GetLocalizationString(dailybonus::kCycleTextKey);
            _rvTipText->SetText(
                dailybonus::CycleCountdown(pattern, _fragmentData->DailyNextRvRefreshTime, now));
            _rvDataChange = true;
        }
    }
}

// Checks, pays, then shows. The same `now` serves the check and the record, so the next wait is
// counted from the moment that passed the check.
void DailyBonusUIPanel::OnCollectClick() {
    if (!_fragmentData) return;
    const int64_t now = GameTools::DailyBonusNow();
    // The button is interactable only when collectable; a tap in the same frame as the refresh
    // that greyed it must still find nothing to collect.
    if (!dailybonus::HourlyCollectable(*_fragmentData, now)) return;
    const int64_t dayStart = TimeUtility::GetTargetStartTimeStamp(NetClock::Instance().Now());
    // The next collection time and the coins go into one payment: a kill at any moment leaves both
    // or neither. The burst below only shows the coins arriving.
    Payment payment;
    payment.what = "daily bonus coins";
    payment.items = {{int(ItemType::Gold), ConstData::DailyFreeBaseCoinCount}};
    FragmentData* flags = _fragmentData;
    payment.mark = [flags, now, dayStart](PaidRecords& paid) {
        dailybonus::RecordHourly(*flags, now, dayStart);
        paid.Flags();
    };
    payment.showItems = false;
    // If the payment doesn't go through, the button and its pulse stay as they are and nothing is
    // reported.
    if (!GameDataManager::Instance().Pay(std::move(payment))) return;

    // The flag went down when the coins became ready, so without this RefreshTime would skip the
    // hourly half. Calling it now greys the button at once instead of at the next tick.
    _baseDataChange = true;
    RefreshTime();
    FlayCoin(_baseCoinImage.get(), ConstData::DailyFreeBaseCoinCount);
    StopPulse();
    // Read from the record after the payment, so this collection is part of the day's count.
    GameTools::LogNameValueEvent("daily_freecoins", {{"count", std::to_string(flags->DailyRewardGetCount)}},
                                 false);
}

// Can be called at any time: without a running pulse it does nothing, so the collect, refresh and
// destroy paths need no checks of their own.
void DailyBonusUIPanel::StopPulse() {
    if (!_pulsing) return;
    _pulsing = false;
    if (_baseCoinCollectBtn)
        GameTools::StopBubbleAnim(_baseCoinCollectBtn->transform(), _bubbleAnimData, kPulseScale);
}

void DailyBonusUIPanel::FlayCoin(engine::RectTransform* startTransform, int addCount) {
    (void)addCount;  // paid with the claim; the burst shows a fixed handful of coins
    // Tells the gold counters to update. It captures nothing, so it doesn't depend on the panel
    // still being there.
    auto landed = [] { EventManager::Instance().FireValueEvent(EventName::UpdateItemCount, ItemType::Gold); };
    // Without the effect the counters are told at once, and the touch blocker, which the effect's
    // end would have to remove, is not shown.
    if (!_coinEffect) {
        landed();
        return;
    }
    // Shown before the burst and removed by the effect's second callback. That callback must run,
    // or the blocker stays up.
    UIManager::Instance().ShowPanel(kTouchBlocker, {}, false);
    if (startTransform) _coinEffect->SetStartTransform(startTransform);
    _coinEffect->CoinEffectShow(
        landed, [] { UIManager::Instance().RemovePanel(kTouchBlocker, {}, false); }, kCoinStartScale,
        kCoinDistanceScale);
}

// Asks for the permission and handles the answer in a callback that may outlive the panel.
void DailyBonusUIPanel::OnOpenNotificationClick() {
    engine::Ref<DailyBonusUIPanel> self(this);
    NotificationManager::Instance().CheckOpen(
        false,
        [self](bool granted) {
            GameDataManager& data = GameDataManager::Instance();
            // The answer is stored and saved before the panel is checked, so it is kept even when
            // the panel was closed meanwhile.
            if (data.BaseData) data.BaseData->NotificationOpen = granted;
            data.SaveCommonData();
            if (!self) return;
            SetShown(self->_openNotificationCheckState.get(), granted);
            // After a refusal the offer stays visible and its button still works, so the player
            // can try again.
            if (!granted) return;
            if (self->_openNotificationBtn) self->_openNotificationBtn->SetInteractable(false);
            GameTools::LogNameEvent("on_notification", false);
            GameTools::LogNameEvent("daily_notificationon", false);
            if (engine::CanvasGroup* group = self->_openNotificationRoot.get()) {
                Tween::Kill(group);
                // Waits one fade length first, which leaves the check mark visible for a moment
                // before the offer disappears.
                Tween::DOFade(group, 0.0f, kOfferFade).SetDelay(kOfferFade).SetTarget(group);
            }
        },
        {});
}

// Redraws the slots, then moves the bar to the claimed count. The slots read the count themselves,
// so the claim must be recorded before this is called.
void DailyBonusUIPanel::UpdateRvItemProgress(bool withAnim) {
    for (auto& item : _dailyBonusRvItems)
        if (item) item->UpdateProgress(withAnim, _themeType);
    const int n = _fragmentData ? _fragmentData->DailyRvItemCount : 0;
    // A count outside the list, negative ones included, shows a full bar.
    const float fill = n >= 0 && n < static_cast<int>(_pregressList.size()) ? _pregressList[size_t(n)] : 1.0f;
    if (!_pregressImage) return;
    engine::Image* bar = _pregressImage.get();
    Tween::Kill(bar);
    // Sets the bar directly when there is nothing to animate. It also ensures that n is at least 1
    // for the point index below.
    if (!withAnim || n < 1) {
        bar->SetFillAmount(fill);
        return;
    }
    // The tween can outlast the image, so both of its functions check the Ref first.
    engine::Ref<engine::Image> ref(bar);
    Tween::To([ref] { return ref ? ref->fillAmount() : 0.0f; },
              [ref](float v) {
                  if (ref) ref->SetFillAmount(v);
              },
              fill, kBarSeconds)
        .SetTarget(bar);
    // The point just reached is n - 1, held to the last one: 2 claimed gives point 1, and 6 with
    // four points gives 3. With no points, -1 turns into a huge size_t and fails the range check
    // below.
    const size_t point = size_t(std::min(n, static_cast<int>(_progressItems.size())) - 1);
    if (_particle && point < _progressItems.size() && _progressItems[point]) {
        _particle->SetLocalPosition(_progressItems[point]->localPosition());
        _particle->gameObject()->SetActive(true);
        GameTools::PlayParticleAnim(_particle.get());
    }
}

void DailyBonusUIPanel::OnGetCoint(const EventObject& data) {
    // The pointer form of any_cast gives null for another payload type instead of throwing, so a
    // wrong event is logged and dropped.
    const auto* coins = std::any_cast<DailyCoinFlayData>(&data);
    if (!coins) {
        LogUtility::LogError("DialyBonusGetCoint without its coins");
        return;
    }
    FlayCoin(coins->StartTransform.get(), coins->Count);
    // The slot sends this event after its payment, so the count already includes the new claim and
    // the bar runs to the next point.
    UpdateRvItemProgress(true);
    _rvDataChange = true;
}

// The slot shows the hint's label itself, so only the ladder and the cycle text need refreshing
// here.
void DailyBonusUIPanel::OnGetProp(const EventObject&) {
    UpdateRvItemProgress(true);
    _rvDataChange = true;
}

// Redraws without animation, as no slot was just claimed. The flag lets the next tick show the
// cycle text again if a cycle is running.
void DailyBonusUIPanel::OnRefreshDailyRv(const EventObject&) {
    UpdateRvItemProgress(false);
    _rvDataChange = true;
}

void DailyBonusUIPanel::RunCloseCallbackOnce() {
    // Close button and destroy both run it; whoever comes first does.
    Action close = std::move(CloseCallback);
    CloseCallback = nullptr;
    if (close) close();
}

void DailyBonusUIPanel::ClosePanel() {
    // A second tap, or a callback that calls back into here, stops at this flag, so the panel's
    // removal is requested once.
    if (_closing) return;
    _closing = true;
    RunCloseCallbackOnce();
    UIManager::Instance().RemovePanel(kPanelName);
}

// Releases what the skin loaded before asking the store to drop unused assets, then announces the
// return to the main screen. The base class comes last because the steps before it still use the
// panel's members.
void DailyBonusUIPanel::OnDestroy() {
    if (_skinned) {
        if (_titleBgHandle.IsValid()) GameTools::ReleaseSprite(_titleBgHandle);
        SpriteAtlasDataManager::Instance().UnLoadSpriteAtlas(dailybonus::kAtlas);
    }
    // Covers a panel destroyed without ClosePanel; after a normal close the callback is already
    // empty.
    RunCloseCallbackOnce();
    StopPulse();
    engine::AssetStore::Instance().UnloadUnusedAssets();
    EventManager::Instance().PostNameEvent(EventName::BackToMain);
    UIPanel::OnDestroy();
}

}  // namespace tessavel
