/*
 * Forwards advertising calls to one of two stacks, picked on every call from the saved
 * IsRussiaUser flag, once the shared gates have passed. Showing and readiness checks mostly ask
 * for the format's unlock, while plain loads and loading queries wait for the SDK start-up. A
 * rewarded request can fall back to an interstitial, and three operations exist on the default
 * stack alone. The CheckLoad methods give a format its first load when it unlocks after its
 * start-up step has already passed.
 */
#include "monetization/ads/AdManager.h"

#include "engine/core/Debug.h"
#include "gamedata/game/GameDataServices.h"
#include "gamedata/records/FragmentData.h"
#include "gamedata/records/KeepGameData.h"
#include "gamedata/seams/AppServices.h"

namespace tessavel {

AdManager::AdManager(IAdFacadeHost& host, IDefaultAdStack& defaultStack, IAdStack& regionalStack)
    : host_(host), default_(defaultStack), regional_(regionalStack) {}

bool AdManager::IsDefault() const { return !host_.Keep().IsRussiaUser; }

// The choice is not cached: changing the flag mid-run would send later calls to the other stack,
// while whatever the first one had loaded stays there.
IAdStack& AdManager::Active() const {
    if (IsDefault()) return default_;
    return regional_;
}

void AdManager::Init(engine::Behaviour* root) { Active().Init(root); }

void AdManager::SetBannerShow(bool show) {
    // This comes before the unlock check, so a wish for a still locked banner is kept too. A count
    // of 1 marks the wish as pending and DefaultAdBanner::OnLoaded sets it back to 0. Show
    // followed by hide before the start-up leaves just the hide.
    if (!host_.SdkReady()) {
        // The default stack applies the last wish when its first banner has loaded.
        host_.Keep().RecordBannerCount = 1;
        host_.Keep().RecordBannerState = show;
        return;
    }
    if (!host_.Unlocked(FunctionType::BannerAd)) return;
    Active().SetBannerShow(show);
}

float AdManager::BannerHeight() const {
    if (!host_.Unlocked(FunctionType::BannerAd)) return 0.0f;
    return Active().BannerHeight();
}

bool AdManager::CheckIntAdUnlock() const { return host_.Unlocked(FunctionType::IntAd); }
bool AdManager::CheckRvAdUnlock() const { return host_.Unlocked(FunctionType::RvAd); }

bool AdManager::CanPlayIntAd(bool ignoreTime) { return CheckIntAdUnlock() && Active().CanPlayIntAd(ignoreTime); }

bool AdManager::CheckIntAdReady() { return CheckIntAdUnlock() && Active().CheckIntAdReady(); }

void AdManager::ShowIntAd(const std::any& data, std::string_view pointEventName) {
    if (!CheckIntAdUnlock()) return;
    Active().ShowIntAd(data, pointEventName);
}

bool AdManager::CheckRvAdReady(bool withTip) {
    if (!CheckRvAdUnlock()) return false;
    if (Active().CheckRvAdReady()) return true;
    if (CheckIntAdReady()) return true;  // the interstitial stands in
    // The tip appears only after both formats have failed, and only if the caller asked for it and
    // the jump-over is not honoured.
    if (HonourRvJumpOver(host_.RvJumpOver(), host_.DebugMode()) || !withTip) return false;
    host_.ShowTip(host_.HaveNetwork() ? AdTip::NetworkRetry : AdTip::NoNetwork, AdTipPlace::ScreenCentre);
    return false;
}

bool AdManager::IsRvAdReadyRaw() { return Active().CheckRvAdReady(); }

void AdManager::ShowRvAd(const std::any& data, std::string_view tag, std::string_view pointEventName,
                         std::string_view successNotifyName) {
    // The order decides what the player sees: an unfinished start-up gives the retry tip even when
    // the network is down as well, and a locked format returns silently after both.
    if (!host_.SdkReady()) {
        engine::Debug::Log("AdManager: the SDK start-up has not finished, no rewarded video yet");
        host_.ShowTip(AdTip::NetworkRetry, AdTipPlace::ScreenCentre);
        return;
    }
    if (!host_.HaveNetwork()) {
        host_.ShowTip(AdTip::NoNetwork, tag == "FinishGetCoin" ? AdTipPlace::CoinAward : AdTipPlace::ScreenCentre);
        return;
    }
    if (!CheckRvAdUnlock()) return;
    // With neither format ready the call still goes on to the stack's ShowRvAd, so the stack
    // handles that case.
    if (!Active().CheckRvAdReady() && CheckIntAdReady()) {
        ShowIntAsRvFallback(data, tag, pointEventName, successNotifyName);
        return;
    }
    Active().ShowRvAd(data, tag, pointEventName, successNotifyName);
}

void AdManager::ShowIntAsRvFallback(const std::any& data, std::string_view tag, std::string_view pointEventName,
                                    std::string_view successNotifyName) {
    // This picks the four-argument overload, where `data` moves to the end and becomes the payload
    // of the success notification. The unlock is not tested here; ShowRvAd has done so through
    // CheckIntAdReady.
    Active().ShowIntAd(tag, pointEventName, successNotifyName, data);
}

void AdManager::TryLoadRv() {
    if (CheckRvAdUnlock() && IsDefault()) default_.TryLoadRv();
}

void AdManager::LoadBanner() {
    if (host_.SdkReady()) Active().LoadBanner();
}
void AdManager::LoadInt() {
    if (host_.SdkReady()) Active().LoadInt();
}
void AdManager::LoadRv() {
    if (host_.SdkReady()) Active().LoadRv();
}

void AdManager::CheckLoadBanner() {
    auto& fragments = host_.Fragments();
    // The start-up step sets the Keep flag even when the format is locked, and the Fragments flag
    // only when it goes on to load. Keep true with Fragments false therefore means the step passed
    // while the banner was locked.
    if (!host_.Keep().HaveLoadBanner || !host_.Unlocked(FunctionType::BannerAd) || fragments.HaveLoadBanner) return;
    // Set and saved ahead of the load, so a repeated call stops at the test above.
    fragments.HaveLoadBanner = true;
    host_.SaveFragments();
    LoadBanner();
}

void AdManager::CheckLoadInt() {
    auto& fragments = host_.Fragments();
    if (!host_.Keep().HaveLoadInt || !host_.Unlocked(FunctionType::IntAd) || fragments.HaveLoadInt) return;
    fragments.HaveLoadInt = true;
    host_.SaveFragments();
    LoadInt();
}

void AdManager::CheckLoadRv() {
    auto& fragments = host_.Fragments();
    if (!host_.Keep().HaveLoadRv || !host_.Unlocked(FunctionType::RvAd) || fragments.HaveLoadRv) return;
    fragments.HaveLoadRv = true;
    host_.SaveFragments();
    LoadRv();
}

void AdManager::DestroyBannerAndInt() { Active().DestroyBannerAndInt(); }

void AdManager::UpdateAppMuted() {
    if (host_.SdkReady() && IsDefault()) default_.UpdateAppMuted();
}

void AdManager::Destroy() {
    if (host_.SdkReady()) Active().Destroy();
}

void AdManager::CheckAdTimeOut() {
    if (host_.SdkReady() && IsDefault()) default_.CheckAdTimeOut();
}

bool AdManager::AdIsLoading() {
    if (!host_.SdkReady()) return false;
    // On the default stack either full-screen format counts; on the regional one the interstitial
    // alone does.
    if (IsDefault()) return default_.IntIsLoading() || default_.RvIsLoading();
    return regional_.IntIsLoading();
}

bool AdManager::RvIsLoading() { return host_.SdkReady() && Active().RvIsLoading(); }

}  // namespace tessavel
