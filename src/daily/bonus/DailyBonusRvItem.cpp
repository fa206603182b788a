/*
 * Runs one ladder slot from tap to reward. A tap only starts a video; its success event reaches
 * the enabled slots, and the one whose index equals the claimed count waits briefly, then pays
 * through DoAddItemCount. The shared flags record is the only ladder position, so slots agree
 * without talking to each other. After paying, the slot posts an event that makes the panel redraw
 * the ladder through UpdateProgress.
 */
#include "daily/bonus/DailyBonusRvItem.h"

#include <string>

#include "base/const/AppConst.h"
#include "daily/bonus/DailyBonusRules.h"
#include "engine/assets/Template.h"
#include "engine/tween/Tween.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/NetClock.h"
#include "framework/TimeUtility.h"
#include "framework/assets/SpriteAtlasDataManager.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/Payment.h"
#include "gamedata/records/FragmentData.h"
#include "gamedata/seams/AppServices.h"
#include "gamedata/seams/GameToolsEvents.h"
#include "gamedata/services/VibrationController.h"
#include "level/screen/GetPropItem.h"

namespace tessavel {

namespace {

// Splits 0xRRGGBB into channels from 0 to 1 with full alpha: 0x993200 gives 0.6, about 0.196, and
// 0.
constexpr engine::Color Rgb(unsigned rgb) {
    return {float((rgb >> 16) & 0xff) / 255.0f, float((rgb >> 8) & 0xff) / 255.0f, float(rgb & 0xff) / 255.0f,
            1};
}

void SetShown(engine::Component* c, bool shown) {
    if (c) c->gameObject()->SetActive(shown);
}
void SetShown(engine::GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}

bool VideoReady() {
    return AppServices::Instance().rewardedVideos().CheckRvAdReady(false);
}

}  // namespace

// The record is fetched once and kept. If there is none, Claimed reads 0 and DoAddItemCount pays
// nothing.
void DailyBonusRvItem::Awake() {
    _fragmentData = GameDataManager::Instance().FragmentData.get();
}

void DailyBonusRvItem::Start() {
    if (_rvCointText) _rvCointText->SetText("+" + std::to_string(dailybonus::SlotAmount(_index)));
    if (_getButton) AddButtonClick(_getButton.get(), [this] { OnGetClick(); });
}

// Registration follows the enabled state and must be undone with the same event, object and method
// in OnDisable.
void DailyBonusRvItem::OnEnable() {
    EventManager::Instance().RegisterEvent(EventName::DailyBonusRVLoadSuccess, this,
                                           &DailyBonusRvItem::OnRvLoadSuccess);
}

void DailyBonusRvItem::OnDisable() {
    EventManager::Instance().UnRegisterEvent(EventName::DailyBonusRVLoadSuccess, this,
                                             &DailyBonusRvItem::OnRvLoadSuccess);
    // A video already paid for this slot: the claim's delay ends with the slot, the claim must not.
    if (_claimPending) {
        // Cleared before the claim. Should the delayed call still run later, DoAddItemCount finds
        // the count already past this slot and returns.
        _claimPending = false;
        DoAddItemCount();
    }
}

void DailyBonusRvItem::OnDestroy() {
    _loaderGetPropAnimHandle.reset();
    BaseMonoBehaviour::OnDestroy();
}

// The count is also the index of the slot that can be claimed next: with 2 claimed, slot 2 is
// next.
int DailyBonusRvItem::Claimed() const {
    return _fragmentData ? _fragmentData->DailyRvItemCount : 0;
}

void DailyBonusRvItem::OnGetClick() {
    IRewardedVideos& videos = AppServices::Instance().rewardedVideos();
    if (videos.CheckRvAdReady(true)) {
        // Nothing is claimed here. The event name goes along with the request, and OnRvLoadSuccess
        // does the rest when that event arrives.
        videos.ShowRvAd({}, dailybonus::kRvTag, dailybonus::kRvPoint, EventName::DailyBonusRVLoadSuccess);
        return;
    }
    // The developer switch pays without a video, in a developer run only.
    const BaseData* base = GameDataManager::Instance().BaseData.get();
    // Posts the same event as a video, so this route passes the same index check, delay and
    // payment.
    if (HonourRvJumpOver(base && base->RvJumpOver, AppConst::DebugMode))
        EventManager::Instance().PostNameEvent(EventName::DailyBonusRVLoadSuccess);
}

// Redraws the whole slot from the current count and video state, so it can be called at any time
// and repeated. Claimed slots lose their button; later ones keep it, greyed and not interactable.
void DailyBonusRvItem::UpdateProgress(bool withAnim, ThemeType themeType) {
    const int n = Claimed();
    const dailybonus::SlotLook look = dailybonus::SlotLookFor(_index, n, VideoReady());
    if (_progressNextPointImage) {
        engine::Transform* marker = _progressNextPointImage->transform();
        // A scale tween from an earlier call would keep writing over the scale set below. Tweens
        // are started with the marker as their target so that this finds them.
        engine::Tween::Kill(marker);
        SetShown(_progressNextPointImage.get(), look.next);
        if (look.next && withAnim) {
            // The marker stays at zero size through the 0.5 s delay, then grows to full size in
            // 0.2 s.
            marker->SetLocalScale(engine::Vector3::zero());
            engine::Tween::DOScale(marker, 1.0f, 0.2f).SetDelay(0.5f).SetTarget(marker);
        } else {
            // A killed tween may have left the marker partly grown, so the scale is put back to
            // full.
            marker->SetLocalScale(engine::Vector3::one());
        }
    }
    SetShown(_pregressComplateImage.get(), look.claimed);
    SetShown(_overText.get(), look.claimed);
    if (_bgCanvasGroup) _bgCanvasGroup->SetAlpha(look.claimed ? 0.5f : 1.0f);
    SetShown(_getButton.get(), !look.claimed);
    SetShown(_adNormal.get(), look.video);
    SetShown(_adLock.get(), look.lock);
    SetShown(_adLoading.get(), look.waiting);
    if (_getButton) {
        _getButton->SetInteractable(look.interactable);
        if (auto* image = dynamic_cast<engine::Image*>(_getButton->targetGraphic()))
            if (engine::Sprite* s =
                    SpriteAtlasDataManager::Instance().GetSprite(dailybonus::kCommonAtlas, look.buttonSprite))
                image->SetSprite(s);
    }
    // Arms the polling in Update, which does nothing for slots that are not waiting for a video.
    _checkRvLoading = look.waiting;
    if (look.claimed && _overText) {
        auto* outline = _overText->gameObject()->GetComponent<CircleOutline>();
        const bool skin = themeType == ThemeType::WorldCup || themeType == ThemeType::Father ||
                          themeType == ThemeType::Summer2026;
        _overText->SetColor(Rgb(skin ? 0xfffee0 : 0xFFFEE0));
        if (outline) {
            outline->SetEnabled(true);
            if (themeType == ThemeType::WorldCup) outline->SetEffectColor(Rgb(0x166087));
            if (themeType == ThemeType::Father) outline->SetEffectColor(Rgb(0x006438));
            if (themeType == ThemeType::Summer2026) outline->SetEffectColor(Rgb(0x128cbf));
        }
    }
    if (_rvCointText) _rvCointText->SetColor(Rgb(0x993200));
}

void DailyBonusRvItem::SetBgImageSprite(engine::Sprite* sprite) {
    if (_bgImage) _bgImage->SetSprite(sprite);
}

// Swaps the waiting icon for the video icon once a video is ready, then stops polling until
// UpdateProgress arms it again.
void DailyBonusRvItem::Update() {
    if (!_checkRvLoading || !VideoReady()) return;
    _checkRvLoading = false;
    SetShown(_adNormal.get(), _index == Claimed());
    SetShown(_adLoading.get(), false);
}

void DailyBonusRvItem::OnRvLoadSuccess(const EventObject&) {
    // The count doesn't move until the delay ends, so a second event within that 0.1 s would match
    // this slot again; the pending flag turns it away.
    if (_index != Claimed() || _claimPending) return;
    _claimPending = true;
    DelayToDo(kClaimDelay, [this] {
        _claimPending = false;
        DoAddItemCount();
    });
}

// Pays the slot, then presents it. The index is checked against the live count again because the
// count may have moved since the event.
void DailyBonusRvItem::DoAddItemCount() {
    // A second success for the same slot (two videos paid in one moment) finds it claimed.
    if (!_fragmentData || _index != Claimed()) return;
    const bool hint = dailybonus::SlotPaysHint(_index);
    const int amount = dailybonus::SlotAmount(_index);
    const ItemType type = hint ? ItemType::Hint : ItemType::Gold;
    const int64_t dayStart = TimeUtility::GetTargetStartTimeStamp(NetClock::Instance().Now());

    // The slot's record and its reward are written as one payment: a kill at any moment leaves the
    // slot either claimed and paid or neither. What the screen shows afterwards only presents it.
    Payment payment;
    payment.what = "daily bonus slot " + std::to_string(_index);
    payment.items = {{int(type), amount}};
    FragmentData* flags = _fragmentData;
    // Captures the record and the day start by value rather than the slot, so the mark needs
    // nothing from this object.
    payment.mark = [flags, dayStart](PaidRecords& paid) {
        dailybonus::RecordRvClaim(*flags, dayStart);
        paid.Flags();
    };
    payment.showItems = false;
    // When the payment doesn't go through, there is no coin flight, no label and no report.
    if (!GameDataManager::Instance().Pay(std::move(payment))) return;

    if (!hint) {
        DailyCoinFlayData data{
            static_cast<engine::RectTransform*>(_bonusImage ? _bonusImage->transform() : transform()),
            amount};
        // The data is copied into the call, which doesn't use the slot. The panel answers this
        // event with the coin flight and the ladder's redraw.
        DoNextFrame(
            [data] { EventManager::Instance().FireObjectEvent(EventName::DialyBonusGetCoint, data); });
    } else {
        ShowGetItemAnim(type, amount);
        // The hint has no coin flight, so this event alone tells the panel to redraw the ladder.
        EventManager::Instance().PostNameEvent(EventName::DialyBonusGetProp);
        VibrationController::Instance().PlayVibration();
    }
    // Read after the payment so that this claim is included: the third of the day reports 3.
    const int count = flags->DailyRvGetCount;
    GameTools::LogNameValueEvent("daily_extrabonus", {{"count", std::to_string(count)}}, false);
}

void DailyBonusRvItem::ShowGetItemAnim(ItemType itemType, int count) {
    // Loaded at the first hint and kept in the field until OnDestroy lets it go.
    if (!_loaderGetPropAnimHandle)
        _loaderGetPropAnimHandle = engine::AssetStore::Instance().Load<engine::Template>(kGetPropKey);
    engine::GameObject* go =
        _loaderGetPropAnimHandle ? _loaderGetPropAnimHandle->Instantiate(transform(), false) : nullptr;
    // A missing template costs only the label. The counter event below is still sent, because the
    // hint is already paid.
    if (!go) {
        LogUtility::LogError("daily bonus: no \"" + std::string(kGetPropKey) + "\"");
    } else {
        if (_bonusImage) go->transform()->SetPosition(_bonusImage->transform()->position());
        if (auto* prop = go->GetComponent<GetPropItem>()) prop->SetBaseScale(kGetPropScale);
        if (engine::Transform* icon = go->transform()->Find(GetPropItem::kIconName)) {
            if (auto* image = icon->gameObject()->GetComponent<engine::Image>()) {
                const std::string name = "GamePropIconLittle" + std::to_string(int(itemType));
                if (engine::Sprite* s =
                        SpriteAtlasDataManager::Instance().GetSprite(dailybonus::kCommonAtlas, name)) {
                    image->SetSprite(s);
                    image->SetNativeSize();
                }
            }
            if (engine::Transform* unlimited = icon->Find(GetPropItem::kUnLimitName))
                unlimited->gameObject()->SetActive(false);
        }
        if (engine::Transform* text = go->transform()->Find(GetPropItem::kCountName))
            if (auto* label = text->gameObject()->GetComponentInChildren<engine::Text>(true))
                label->SetText("+ " + std::to_string(count));
    }
    // The hint was paid with the claim; the counters hear of it as the label floats up.
    DelayToDo(kHintCreditDelay,
              [itemType] { EventManager::Instance().FireValueEvent(EventName::UpdateItemCount, itemType); });
}

}  // namespace tessavel
