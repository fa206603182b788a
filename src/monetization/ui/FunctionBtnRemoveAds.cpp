/*
 * Runs the limited ad-free offer from the home button. CheckCanShow is more than a query: the
 * first call that passes the unlock and ads checks stores the offer's end time in the fragment
 * data, and the countdown and visibility then follow that stored time. StartShow starts the
 * countdown only while the offer lasts, UpdateTime stops it at the end and calls UpdateShow, and a
 * purchase reaches UpdateShow through the IapRemoveAds event.
 */
#include "monetization/ui/FunctionBtnRemoveAds.h"

#include "engine/text/Text.h"
#include "framework/EventName.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/UIManager.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/seams/GameToolsEvents.h"
#include "gameui/HomeFeatureButtons.h"
#include "monetization/ui/ShopRules.h"
#include "monetization/ui/ShopStore.h"

namespace tessavel {

namespace {

// With no user data the answer is no, which keeps the offer hidden.
bool ShowsAds() {
    const auto& user = GameDataManager::Instance().UserData;
    return user && user->ShowAd;
}

// 0 stands both for missing data and for an offer not yet started.
std::int64_t OfferEnd() {
    const auto& flags = GameDataManager::Instance().FragmentData;
    return flags ? flags->LimitRemoveAdEndTime : 0;
}

bool OfferRuns() {
    const std::int64_t end = OfferEnd();
    // The end is exclusive: with an end of 10000 the offer runs at 9999 and is over at 10000, the
    // same millisecond at which UpdateTime finds less than 1 remaining.
    return end > 0 && shop::NowMs() < end;
}

}  // namespace

void FunctionBtnRemoveAds::RegisterEvent() {
    EventManager::Instance().RegisterEvent(EventName::IapRemoveAds, this, &FunctionBtnRemoveAds::OnIapRemoveAds);
}

void FunctionBtnRemoveAds::UnRegisterEvent() {
    EventManager::Instance().UnRegisterEvent(EventName::IapRemoveAds, this,
                                             &FunctionBtnRemoveAds::OnIapRemoveAds);
}

bool FunctionBtnRemoveAds::CheckCanShow() {
    // These checks come first so the offer's clock cannot start for a locked button or for a
    // player who sees no ads.
    if (!CheckUnlcok() || !ShowsAds()) return false;
    GameDataManager& data = GameDataManager::Instance();
    // Only 0 starts the offer. A time already stored is kept even when it has passed, so an
    // expired offer is not begun again.
    if (data.FragmentData && data.FragmentData->LimitRemoveAdEndTime == 0) {
        data.FragmentData->SetLimitRemoveAdEndTime(shop::NowMs() + shop::kLimitRemoveAdLengthMs, true);
        // Written now, not with the armed save: a start killed before it would begin the offer again.
        data.SaveFragmentDataInSubThread();
        GameTools::LogNameEvent("noads_unlock", false);
    }
    return OfferRuns();
}

void FunctionBtnRemoveAds::StartShow() {
    // Clears a countdown left from an earlier call, so timers do not pile up and none goes on for
    // an offer that has ended.
    CancelInvoke(kCountdownInvoke);
    if (ShowsAds() && OfferRuns()) InvokeRepeating(kCountdownInvoke, &FunctionBtnRemoveAds::UpdateTime, 0.0f, 1.0f);
    OnCheckFunctionBtnPlayUnlockAnim();
}

void FunctionBtnRemoveAds::UpdateTime() {
    if (!_nameText) return;
    // Offline the end is not checked, but the timer goes on and the first online tick catches up.
    if (!shop::Online()) {
        _nameText->SetText(LocalizationManager::Instance().GetLocalizationString(shop::kOfflineKey), true);
        _nameText->SetColor(kNetworkNameColor);
        return;
    }
    _nameKey = 0;
    _nameText->SetKey("");
    const std::int64_t remaining = OfferEnd() - shop::NowMs();
    if (remaining < 1) {
        CancelInvoke(kCountdownInvoke);
        UpdateShow();
        return;
    }
    const shop::LeftTime shown = shop::LeftTimeText(remaining);
    _nameText->SetText(shown.text, true);
    _nameText->SetColor(shown.dayScale ? shop::kButtonBlue : shop::kButtonRed);
}

void FunctionBtnRemoveAds::ButtonClick() {
    if (shop::Online()) {
        UIManager::Instance().ShowPanelAsync(kPanel);
        return;
    }
    shop::NetworkTip();
}

void FunctionBtnRemoveAds::UpdateRedPoint() {
    if (_redpoint) _redpoint->SetActive(false);
}

void FunctionBtnNewPlayerGift::UpdateRedPoint() {
    if (_redpoint) _redpoint->SetActive(false);
}

namespace {

// A frame with a name plate wide enough for the countdown.
engine::RectTransform* WidePlateFrame(engine::Transform* parent, const char* name, const char* icon) {
    engine::RectTransform* root = BuildFunctionBtnFrame(parent, name);
    DressFunctionBtnFrame(root, icon);
    if (engine::Transform* plate = root->Find("Image")) {
        static_cast<engine::RectTransform*>(plate)->SetSizeDelta({208, 44});
        if (engine::Transform* caption = plate->Find("Text")) {
            static_cast<engine::RectTransform*>(caption)->SetSizeDelta({204, 40});
            if (auto* text = caption->gameObject()->GetComponent<engine::Text>()) text->SetFontSize(24);
        }
    }
    return root;
}

}  // namespace

engine::GameObject* BuildFunctionBtnRemoveAds(engine::Transform* parent) {
    engine::RectTransform* root = WidePlateFrame(parent, "FunctionBtnRemoveAds", "Sprites/Shop/RemoveAdsIcon");
    root->gameObject()->AddComponent<FunctionBtnRemoveAds>();
    return root->gameObject();
}

engine::GameObject* BuildFunctionBtnNewPlayerGift(engine::Transform* parent) {
    engine::RectTransform* root = BuildFunctionBtnFrame(parent, "FunctionBtnNewPlayerGift");
    root->gameObject()->AddComponent<FunctionBtnNewPlayerGift>();
    return root->gameObject();
}

}  // namespace tessavel
