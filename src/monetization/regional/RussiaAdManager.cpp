/*
 * Carries out the game's ad requests: it schedules the start of each format, decides whether an ad
 * may be shown, and hands loads and shows to the AdsEvents relay. The relay answers through
 * callbacks, which end in events posted back to the game. Init must run first, because it creates
 * the relay that loading and showing depend on. Each kind of show keeps its pending event name and
 * payload in single members, so a newer accepted request replaces an older one. Ports are tested
 * before use, and an unset one means a skipped step or a default answer.
 */
#include "monetization/regional/RussiaAdManager.h"

#include "framework/StringFormat.h"

#include "gamedata/game/GameDataServices.h"
#include "gamedata/records/FragmentData.h"
#include "gamedata/records/KeepGameData.h"
#include "monetization/ads/AdRules.h"
#include "monetization/regional/BaseAds.h"

namespace tessavel {

namespace {
// The caller's place names arrive as text; anything else has no name.
std::string PlaceOf(const std::any& data) {
    // any_cast matches the exact stored type, so each text form needs its own attempt. A null
    // character pointer gives an empty name.
    if (const auto* s = std::any_cast<std::string>(&data)) return *s;
    if (const auto* c = std::any_cast<const char*>(&data)) return *c ? *c : "";
    if (const auto* v = std::any_cast<std::string_view>(&data)) return std::string(*v);
    return {};
}
}  // namespace

RussiaAdManager::RussiaAdManager(RussiaAdPorts ports) : ports_(std::move(ports)) {}

RussiaAdManager::~RussiaAdManager() = default;

void RussiaAdManager::Delay(float seconds, std::function<void()> action) {
    // Scheduled actions capture the bare manager pointer. alive_ dies with the manager, so an
    // action that comes due later finds the token expired and is skipped.
    std::weak_ptr<bool> alive = alive_;
    if (ports_.delay)
        ports_.delay(seconds, [alive, action = std::move(action)] {
            if (!alive.expired()) action();
        });
}

void RussiaAdManager::Send(std::string_view name, const EventParameters& parameters) {
    if (ports_.sendEvent) ports_.sendEvent(name, parameters);
}

bool RussiaAdManager::CanLoadAd() { return !ports_.keep || ports_.keep->CanLoadAd; }

void RussiaAdManager::Init(engine::Behaviour* root) {
    // An existing relay marks the start as done; going on would schedule every format a second
    // time.
    if (_adEvents) return;
    _bindGameObject = root;
    if (ports_.keep) ports_.keep->UmpLoadOver = true;  // this stack shows no consent form
    _adEvents = std::make_shared<AdsEvents>(static_cast<IAdsEventsHost&>(*this));
    if (ports_.attachRelay) ports_.attachRelay(root, _adEvents);
    RegionalLog("广告 - RussiaAds 初始化");
    // The inner delays count from the end of this one. With ads on, rewarded starts at 1.1 s,
    // interstitial at 3 s, banner at 9 s and purchases at 11 s. With ads off, only rewarded
    // starts, and purchases are requested at 5 s as well as at 11 s.
    Delay(kStartDelay, [this] {
        if (!ports_.recordShowsAds || ports_.recordShowsAds()) {
            Delay(kBannerStart, [this] { StartFormat(Format::Banner); });
            Delay(kIntStart, [this] { StartFormat(Format::Int); });
            Delay(kRvStart, [this] { StartFormat(Format::Rv); });
        } else {
            Delay(kRvStart, [this] { StartFormat(Format::Rv); });
            Delay(kAdFreePurchaseStart, [this] {
                if (ports_.startPurchase) ports_.startPurchase(_bindGameObject);
            });
        }
        Delay(kPurchaseStart, [this] {
            if (ports_.startPurchase) ports_.startPurchase(_bindGameObject);
        });
    });
}

void RussiaAdManager::StartFormat(Format format) {
    // Pointers to members pick the matching flag in each record, so the steps below are written
    // once for all three formats. Banner is the default choice.
    bool KeepGameData::*keepFlag = &KeepGameData::HaveLoadBanner;
    bool FragmentData::*savedFlag = &FragmentData::HaveLoadBanner;
    FunctionType type = FunctionType::BannerAd;
    if (format == Format::Int) {
        keepFlag = &KeepGameData::HaveLoadInt;
        savedFlag = &FragmentData::HaveLoadInt;
        type = FunctionType::IntAd;
    } else if (format == Format::Rv) {
        keepFlag = &KeepGameData::HaveLoadRv;
        savedFlag = &FragmentData::HaveLoadRv;
        type = FunctionType::RvAd;
    }
    // Set before the unlock check, so a format that is still locked is marked here as well, though
    // neither saved nor loaded.
    if (ports_.keep) ports_.keep->*keepFlag = true;
    if (!ports_.unlocked || !ports_.unlocked(type)) return;
    if (ports_.fragments) {
        FragmentData& fragments = ports_.fragments();
        // The record is saved only when the flag changes, so later starts cost no write.
        if (!(fragments.*savedFlag)) {
            fragments.*savedFlag = true;
            if (ports_.saveFragments) ports_.saveFragments();
        }
    }
    // A banner wish the game made before the stack was up would be lost: it applies now.
    if (format == Format::Banner && ports_.keep && ports_.keep->RecordBannerCount > 0) {
        // The count is cleared even if ads are off, so a stored wish is used up once. This must
        // come before LoadBanner, since the relay asks CanLoadBanner, which reads _bannerIsShow.
        ports_.keep->RecordBannerCount = 0;
        if (ports_.canShowAd && ports_.canShowAd()) _bannerIsShow = ports_.keep->RecordBannerState;
    }
    switch (format) {
    case Format::Banner: LoadBanner(); break;
    case Format::Int: LoadInt(); break;
    case Format::Rv: LoadRv(); break;
    }
}

void RussiaAdManager::LoadBanner() {
    if (_adEvents) _adEvents->LoadBanner();
}
void RussiaAdManager::LoadInt() {
    if (_adEvents) _adEvents->LoadInterstitial();
}
void RussiaAdManager::LoadRv() {
    if (_adEvents) _adEvents->LoadReward();
}

// An unset canShowAd port counts as ads off.
bool RussiaAdManager::CanLoadBanner() { return _bannerIsShow && ports_.canShowAd && ports_.canShowAd(); }

void RussiaAdManager::SetBannerShow(bool show) {
    const bool adsOn = ports_.canShowAd && ports_.canShowAd();
    if (adsOn) {
        if (show == _bannerIsShow) return;
        // Updated before LoadBanner, because CanLoadBanner reads it when the relay asks whether to
        // load.
        _bannerIsShow = show;
        if (show) {
            if (ports_.unlocked && ports_.unlocked(FunctionType::BannerAd)) LoadBanner();
            return;
        }
    } else {
        RegionalLog("广告 - 广告已经禁用，不会显示Banner");
    }
    // Reached when the banner is switched off, and on any call while ads are off, even one asking
    // to show it. In the second case _bannerIsShow keeps its old value.
    if (_adEvents) _adEvents->DestroyBanner();
}

bool RussiaAdManager::CanPlayIntAd(bool ignoreTime) {
    if (ignoreTime) return true;
    const std::int64_t now = ports_.nowMs ? ports_.nowMs() : 0;
    // The bound is inclusive: after a close at 1,000,000 ms, 1,179,999 is refused and 1,180,000 is
    // allowed. The time starts at 0, so with a real clock the first interstitial passes.
    return now - _intPlayerTime >= IntAdPlayInterval;
}

void RussiaAdManager::ShowIntAd(const std::any& data, std::string_view pointEventName) {
    // The empty notify name makes the result go out as IntAdLoadSuccess, with the place name as
    // payload.
    ShowIntAd(PlaceOf(data), pointEventName, {}, {});
}

void RussiaAdManager::ShowIntAd(std::string_view data, std::string_view pointEventName,
                                std::string_view customSuccessNotify, const std::any& customSuccessData) {
    _customSuccessNotify = std::string(customSuccessNotify);
    _customSuccessData = customSuccessNotify.empty() ? std::any() : customSuccessData;
    const std::any payload = std::string(data);
    const bool adsOn = ports_.canShowAd && ports_.canShowAd();
    if (adsOn) {
        Send("popups_timetoshow");
        if (ports_.canDoAdLogic && !ports_.canDoAdLogic(static_cast<int>(MinMemoryType::Int))) {
            Send("popups_show");
        } else {
            _intAdData = payload;
            _intPointEventName = std::string(pointEventName);
            if (CheckIntAdReady()) {
                // CheckIntAdReady is true only when the relay exists, so it needs no null check
                // here.
                _adEvents->ShowInterstitial([this] { IntClosed(); });
                return;
            }
            // Without a haveNetwork port the device counts as online, and the reason sent is
            // no_fill.
            const bool online = !ports_.haveNetwork || ports_.haveNetwork();
            Send("popups_fail", {{"reason", online ? "no_fill" : "internet_error"}});
            return;
        }
    }
    // Ads that are off or refused by the memory gate end here: nothing is shown, yet the caller
    // still gets its result event.
    if (_adEvents) _adEvents->DestroyBanner();
    PostIntResult(payload);
}

void RussiaAdManager::IntClosed() {
    Send("popups_show");
    RegionalLog("插屏显示结束");
    const std::string place = PlaceOf(_intAdData);
    // The interval restarts at the close of the ad. Shows with their own success event, and those
    // from these two places, leave it untouched and so do not put off the next capped one.
    if (_customSuccessNotify.empty() && place != "LoadingUIPanel" && place != "FinishGetAwardUIPanel")
        _intPlayerTime = ports_.nowMs ? ports_.nowMs() : 0;
    PostIntResult(_intAdData);
}

void RussiaAdManager::PostIntResult(const std::any& payload) {
    if (!ports_.postEvent) return;
    if (_customSuccessNotify.empty()) {
        ports_.postEvent(IntAdLoadSuccess, payload);
        return;
    }
    // Name and data are taken out and the members cleared before posting. The custom event thus
    // fires once, and a new request made during the post would not be wiped afterwards.
    const std::string name = std::move(_customSuccessNotify);
    std::any data = std::move(_customSuccessData);
    _customSuccessNotify.clear();
    _customSuccessData.reset();
    ports_.postEvent(name, std::move(data));
}

void RussiaAdManager::ShowRvAd(const std::any& data, std::string_view, std::string_view,
                               std::string_view successNotifyName) {
    // A refusal by the memory gate leaves the stored payload and event name of an earlier request
    // as they were.
    if (ports_.canDoAdLogic && !ports_.canDoAdLogic(static_cast<int>(MinMemoryType::Rv))) {
        if (_adEvents) _adEvents->DestroyBanner();
        if (ports_.showRetryTip) ports_.showRetryTip();
        return;
    }
    _rvAdData = data;
    _rvAdLoadSuccess = std::string(successNotifyName);
    if (CheckRvAdReady()) _adEvents->ShowVideo([this](bool success) { RvResult(success); });
}

void RussiaAdManager::RvResult(bool success) {
    RegionalLog(tessavel::Format("Rv播放结果=>{0}", success));
    // An unsuccessful video posts no event.
    if (!success) return;
    Delay(kRvResultDelay, [this] {
        if (_rvAdLoadSuccess.empty() || !ports_.postEvent) return;
        const std::string name = std::move(_rvAdLoadSuccess);
        // A moved-from string has no guaranteed content. Clearing it makes the emptiness check
        // above reliable, so a second success report for the same request posts nothing.
        _rvAdLoadSuccess.clear();
        ports_.postEvent(name, _rvAdData);
    });
}

// Rewarded ads are left alone, so they stay available when only the other two formats are dropped.
void RussiaAdManager::DestroyBannerAndInt() {
    if (!_adEvents) return;
    _adEvents->DestroyBanner();
    _adEvents->DestroyInterstitial();
}

void RussiaAdManager::Destroy() {
    if (!_adEvents) return;
    _adEvents->DestroyBanner();
    _adEvents->DestroyInterstitial();
    _adEvents->DestoryRV();
}

}  // namespace tessavel
