/*
 * Loads and keeps up to one ad for each of two sources and replaces it when it fails, goes stale
 * or is never answered. A load passes the gates, waits in StartRoutine, goes through the checks of
 * Run and is sent by Send; the answer subscribes the ad's callbacks or schedules a retry. Nothing
 * pending is cancelled directly: counters for the routine, the request and the native object are
 * raised, and a callback with an old number does nothing. The shared alive_ flag does the same for
 * callbacks that outlast the object. The two sources meet only in Run, where on low quality one
 * waits for the other.
 */
#include "monetization/ads/FullScreenSources.h"

#include <string_view>
#include <utility>

#include "framework/LogUtility.h"
#include "monetization/ads/NativeAd.h"
#include "platform/AdSdk.h"

namespace tessavel {

// The pointer form of any_cast gives null on a type mismatch instead of throwing, so each type is
// tried in turn. The match is exact: an empty any, another type or a null const char* gives an
// empty string.
std::string AdPlaceText(const std::any& data) {
    if (const auto* s = std::any_cast<std::string>(&data)) return *s;
    if (const auto* v = std::any_cast<std::string_view>(&data)) return std::string(*v);
    if (const auto* c = std::any_cast<const char*>(&data)) return *c ? std::string(*c) : std::string();
    return {};
}

FullScreenSources::FullScreenSources(FullScreenAdPorts ports, bool rewarded, Texts texts)
    : ports_(std::move(ports)), rewarded_(rewarded), texts_(texts) {}

// alive_ turns false first, so delayed actions, posted events and load answers still queued find
// it and do nothing. An ad that arrives after this is destroyed by the answer callback made in
// Send.
FullScreenSources::~FullScreenSources() {
    *alive_ = false;
    // The native object first: once it is gone none of its events is raised.
    if (nativeAd_) {
        nativeAd_->Destroy();
        nativeAd_.reset();
    }
    if (normalAd_) {
        // The callbacks are cleared before Destroy, so nothing raised while the ad goes down
        // reaches this object through them.
        normalAd_->OnAdPaid = nullptr;
        normalAd_->OnAdFullScreenContentOpened = nullptr;
        normalAd_->OnAdFullScreenContentClosed = nullptr;
        normalAd_->OnAdFullScreenContentFailed = nullptr;
        normalAd_->Destroy();
        normalAd_.reset();
    }
}

// Runs the action only while this object lives, which is why callers may capture this in it. The
// queued callback holds alive_ weakly and tests it before touching anything else.
void FullScreenSources::Later(float seconds, std::function<void()> action) {
    std::weak_ptr<bool> alive = alive_;
    ports_.delay(seconds, [alive, action = std::move(action)] {
        if (auto live = alive.lock(); live && *live) action();
    });
}

// ---- Starting a load ----------------------------------------------------------------------------

void FullScreenSources::LoadNormal(bool init) {
    // Set ahead of the gates, so it tells that a load was asked for, not that one was sent.
    normal_.initOver = true;
    // Also raises the routine number, which stops a pacing routine still waiting from an earlier
    // call.
    DestroyNormal();
    if (texts_.adFreeNormal && !ports_.canShowAd()) {
        LogUtility::LogWarning(texts_.adFreeNormal);
        return;
    }
    // This latches: nothing in this class sets canLoadNormal_ back to true, so later calls stop
    // here too, even if lowEndDevice changes its answer.
    if (ports_.lowEndDevice()) canLoadNormal_ = false;
    if (!canLoadNormal_) return;
    if (!ports_.memoryOk()) return;
    normal_.loading = true;
    StartRoutine(AdSource::Normal, init ? 0.0f : TierWait());
}

void FullScreenSources::LoadNative(bool init) {
    native_.initOver = true;
    DestroyNative();
    if (texts_.adFreeNative && !ports_.canShowAd()) {
        LogUtility::LogWarning(texts_.adFreeNative);
        return;
    }
    if (!ports_.memoryOk()) return;
    native_.loading = true;
    StartRoutine(AdSource::Native, init ? 0.0f : TierWait());
}

// ---- The load-pacing routine --------------------------------------------------------------------

void FullScreenSources::StartRoutine(AdSource s, float wait) {
    Source& own = Of(s);
    // A delayed step runs only while its number is still the current one, so a new load leaves at
    // most one live pacing chain per source. Resetting lastPause lets the new chain log its first
    // pause again.
    const int routine = ++own.routine;
    own.lastPause = -1;
    Later(wait, [this, s, routine] {
        if (Of(s).routine == routine) Run(s, routine, kCanLoad);
    });
}

// Enters at the given step and falls through the later checks until one pauses or the request is
// sent. A paused routine comes back at the check that stopped it, so the earlier checks are not
// asked again. The three checks apply on low quality only; otherwise the switch is left after the
// gates and the load is sent at once.
void FullScreenSources::Run(AdSource s, int routine, Step step) {
    Source& own = Of(s);
    const Source& other = s == AdSource::Normal ? native_ : normal_;
    switch (step) {
    case kCanLoad:
        // Polls every 2 s for as long as loads are held back, without a limit.
        if (!ports_.canLoadAd()) {
            Later(kPauseSeconds, [this, s, routine] {
                if (Of(s).routine == routine) Run(s, routine, kCanLoad);
            });
            return;
        }
        // Asked again although the load call asked already: the player may have gone ad-free
        // during the tier wait or the polling.
        if (const char* adFree = s == AdSource::Normal ? texts_.adFreeNormal : texts_.adFreeNative;
            adFree && !ports_.canShowAd()) {
            LogUtility::LogWarning(adFree);
            if (s == AdSource::Normal)
                DestroyNormal();
            else
                DestroyNative();
            return;
        }
        if (!ports_.memoryOk()) {
            // No request will follow, so no answer would lower the flag that the load call raised.
            own.loading = false;
            return;
        }
        if (!ports_.lowQuality()) break;
        [[fallthrough]];
    case kCheckA:
        // Keeps the two requests from overlapping on low quality.
        if (other.inFlight) return Pause(s, routine, kCheckA);
        [[fallthrough]];
    case kCheckB: {
        // Waits while the other source has an ad to show, so a low-quality device does not fill
        // both sources. The native ad has no CanShowAd here; its loaded flag stands in for it.
        const bool otherLoaded =
            s == AdSource::Normal ? (nativeAd_ && nativeIdIsLoaded_) : (normalAd_ && normalAd_->CanShowAd());
        if (otherLoaded) return Pause(s, routine, kCheckB);
        [[fallthrough]];
    }
    case kCheckC:
        // Holds back the source that was last paid less. An ecpm of 0 means no paid impression yet
        // or a value cleared by a failed load, and then nobody waits. With own 1,500 and other
        // 4,000 the source pauses; with 4,000 on both sides, or own 0, it sends.
        if (own.ecpm != 0 && other.ecpm != 0 && other.ecpm > own.ecpm) return Pause(s, routine, kCheckC);
        break;
    case kSend:
        break;
    }
    Send(s);
}

void FullScreenSources::Pause(AdSource s, int routine, Step check) {
    Source& own = Of(s);
    // Relies on the three checks being consecutive in Step: kCheckA gives 0, kCheckB 1 and kCheckC
    // 2, the second index of pauses. lastPause keeps a check repeated every 2 s from logging the
    // same line each time.
    const int index = check - kCheckA;
    if (own.lastPause != index) {
        own.lastPause = index;
        LogUtility::Log(texts_.pauses[s == AdSource::Normal ? 0 : 1][index]);
    }
    // After the bid pause the native source loads without asking again; the normal one asks again.
    const Step next = check == kCheckC && s == AdSource::Native ? kSend : check;
    Later(kPauseSeconds, [this, s, routine, next] {
        if (Of(s).routine == routine) Run(s, routine, next);
    });
}

void FullScreenSources::Send(AdSource s) {
    Source& own = Of(s);
    own.inFlight = true;
    // CheckTimeOut measures the unanswered time from here.
    own.requestSentMs = ports_.nowMs();
    // The answer carries this number back, and OnNormalAnswer keeps the ad only if no newer
    // request or give-up has raised it since.
    const int request = ++own.request;
    if (s == AdSource::Normal) {
        LogUtility::Log(std::string("广告 - ") + texts_.normal + " 开始加载");
        std::weak_ptr<bool> alive = alive_;
        // Shared by the rewarded and the interstitial load. If this object is gone when the SDK
        // answers, the ad has no owner left and is destroyed on the spot.
        auto answer = [this, alive, request](std::shared_ptr<platform::IFullScreenAd> ad,
                                             std::optional<platform::AdError> error) {
            if (auto live = alive.lock(); live && *live) {
                OnNormalAnswer(request, std::move(ad), std::move(error));
            } else if (ad) {
                ad->Destroy();
            }
        };
        if (rewarded_)
            ports_.sdk->LoadRewarded(ports_.normalUnit, [answer](std::shared_ptr<platform::IRewardedAd> ad,
                                                                 std::optional<platform::AdError> error) {
                answer(std::move(ad), std::move(error));
            });
        else
            ports_.sdk->LoadInterstitial(ports_.normalUnit, [answer](std::shared_ptr<platform::IInterstitialAd> ad,
                                                                     std::optional<platform::AdError> error) {
                answer(std::move(ad), std::move(error));
            });
        return;
    }
    LogUtility::Log(std::string("广告 - ") + texts_.native + " 开始加载");
    if (nativeAd_) {
        nativeAd_->Destroy();
        nativeAd_.reset();
    }
    // Raised before the new object exists, so events still queued from the previous one no longer
    // match; SubscribeNative then captures the new number.
    ++nativeSerial_;
    nativeIdIsLoaded_ = false;
    nativeAd_ = ports_.makeNative(ports_.nativeUnit, rewarded_);
    // No object counts as a failed load, so the flags are lowered and the usual retry follows.
    if (!nativeAd_) {
        OnNativeFailed();
        return;
    }
    // Subscribing comes before LoadAd, or an early answer could be missed.
    SubscribeNative();
    nativeAd_->LoadAd();
}

// ---- Load answers -------------------------------------------------------------------------------

void FullScreenSources::OnNormalAnswer(int request, std::shared_ptr<platform::IFullScreenAd> ad,
                                       std::optional<platform::AdError> error) {
    if (request != normal_.request) {
        // A load given up or superseded: its ad is not kept.
        if (ad) ad->Destroy();
        return;
    }
    normal_.loading = false;
    normal_.inFlight = false;
    if (error) {
        LogUtility::Log(std::string("广告 - ") + texts_.normal + "加载失败 : " + error->message);
        NormalFailed();
        return;
    }
    if (!ad) {
        LogUtility::Log(std::string("广告 - ") + texts_.normal +
                        "加载失败 : Unexpected error: load event fired with null ad and null error.");
        NormalFailed();
        return;
    }
    // An ad already held wins: the newcomer is destroyed and the held one keeps its callbacks and
    // its load time.
    if (normalAd_) {
        ad->Destroy();
        return;
    }
    normalAd_ = std::move(ad);
    if (auto info = normalAd_->GetResponseInfo())
        LogUtility::Log(std::string("广告 - ") + texts_.normal + "加载成功 " + info->sourceName);
    normal_.lastLoadSuccessMs = ports_.nowMs();
    SubscribeNormal();
}

void FullScreenSources::NormalFailed() {
    // Clearing the bid on low quality stops a source that has just failed from holding the other
    // one back in the bid check.
    if (ports_.lowQuality()) {
        normal_.ecpm = 0;
        LogUtility::Log(std::string("广告 - ") + texts_.normal + "广告加载失败，清空竞价数值");
    }
    // The tier wait comes on top, as init is false: 10 + 2 = 12 s on the high tier and 10 + 20 =
    // 30 s on the low one before the pacing checks start.
    Later(kRetrySeconds, [this] { LoadNormal(false); });
}

void FullScreenSources::OnNativeLoaded() {
    native_.loading = false;
    native_.inFlight = false;
    nativeIdIsLoaded_ = true;
    LogUtility::Log(std::string("广告 - ") + texts_.native + "加载成功");
    native_.lastLoadSuccessMs = ports_.nowMs();
}

void FullScreenSources::OnNativeFailed() {
    native_.loading = false;
    native_.inFlight = false;
    nativeIdIsLoaded_ = false;
    if (ports_.lowQuality()) {
        native_.ecpm = 0;
        LogUtility::Log(std::string("广告 - ") + texts_.native + "广告加载失败，清空竞价数值");
    } else {
        LogUtility::LogWarning(std::string("广告 - ") + texts_.native + "加载失败");
    }
    Later(kRetrySeconds, [this] { LoadNative(false); });
}

void FullScreenSources::SubscribeNormal() {
    std::weak_ptr<bool> alive = alive_;
    platform::IFullScreenAd* ad = normalAd_.get();
    // Each callback reaches this object on a later frame, and only while its ad is the one held.
    auto later = [this, alive, ad](std::function<void()> action) {
        ports_.post([this, alive, ad, action = std::move(action)] {
            if (auto live = alive.lock(); live && *live && normalAd_.get() == ad) action();
        });
    };
    normalAd_->OnAdPaid = [this, later](const platform::AdValue& value) {
        later([this, value] {
            LogUtility::Log(std::string("广告 - ") + texts_.normal + " OnAdPaid");
            // Stored before the hook runs, because ReportPaid reads these fields. For 12,500
            // micros paidValue becomes 0.0125 in currency units, while ecpm keeps 12,500 for the
            // comparisons between the sources.
            normal_.paidValue = PaidValueFromMicros(value.valueMicros);
            normal_.paidCurrency = value.currencyCode;
            normal_.ecpm = static_cast<double>(value.valueMicros);
            OnNormalPaid();
        });
    };
    normalAd_->OnAdFullScreenContentOpened = [this, later] { later([this] { OnNormalOpened(); }); };
    normalAd_->OnAdFullScreenContentClosed = [this, later] {
        later([this] {
            LogUtility::Log("广告- 全屏关闭");
            OnNormalClosed();
        });
    };
    normalAd_->OnAdFullScreenContentFailed = [this, later](const platform::AdError& error) {
        LogUtility::Log("广告- error " + error.message);
        // A show that fails ends through the same hook as a close, so a format's OnNormalClosed
        // must cope with an ad that was never opened.
        later([this] {
            LogUtility::Log("广告- 全屏失败");
            OnNormalClosed();
        });
    };
}

void FullScreenSources::SubscribeNative() {
    // Raised on the device's thread: handed to the main thread with the object's serial, so an
    // event of an object destroyed in between is dropped.
    std::weak_ptr<bool> alive = alive_;
    const int serial = nativeSerial_;
    // Copied into the callbacks, so the device's thread does not reach through this to ports_;
    // this is used only after the alive_ test on the main thread.
    auto post = ports_.post;
    auto later = [this, alive, serial, post](std::function<void()> action) {
        post([this, alive, serial, action = std::move(action)] {
            if (auto live = alive.lock(); live && *live && nativeSerial_ == serial && nativeAd_) action();
        });
    };
    nativeAd_->OnAdLoaded.Add([this, later] { later([this] { OnNativeLoaded(); }); });
    nativeAd_->OnAdFailedToLoad.Add([this, later](const AdErrorEventArgs&) { later([this] { OnNativeFailed(); }); });
    nativeAd_->OnPaidEvent.Add([this, later](const platform::AdValue& value) {
        later([this, value] {
            LogUtility::Log(std::string("广告 - ") + texts_.native + " OnAdPaid");
            native_.paidValue = PaidValueFromMicros(value.valueMicros);
            native_.paidCurrency = value.currencyCode;
            native_.ecpm = static_cast<double>(value.valueMicros);
            OnNativePaid();
        });
    });
    nativeAd_->OnAdOpened.Add([this, later] { later([this] { OnNativeOpened(); }); });
    nativeAd_->OnAdClosed.Add([this, later] { later([this] { OnNativeClosed(); }); });
    // A show that fails ends the show as a close does: the source reloads.
    nativeAd_->OnAdFailedToShow.Add([this, later](const AdErrorEventArgs& e) {
        // The message is taken out now, while the event's arguments are still at hand, and travels
        // by value to the later frame.
        later([this, message = e.GetMessage()] {
            LogUtility::Log(std::string("广告 - ") + texts_.native + " 展示失败 " + message);
            OnNativeClosed();
        });
    });
    // Only the rewarded native object has this event; for any other the cast gives null and
    // OnNativeEarned stays unused.
    if (auto* rv = dynamic_cast<NativeRVAd*>(nativeAd_.get()))
        rv->OnUserEarnedReward.Add([this, later] { later([this] { OnNativeEarned(); }); });
}

// ---- Readiness and choice -----------------------------------------------------------------------

bool FullScreenSources::NormalReady() const {
    return !normal_.loading && normalAd_ && normalAd_->CanShowAd();
}
bool FullScreenSources::NativeReady() const { return !native_.loading && nativeAd_ && nativeIdIsLoaded_; }
// Unlike NormalReady, this does not look at the loading flag.
bool FullScreenSources::NormalHeld() const { return normal_.initOver && normalAd_ && normalAd_->CanShowAd(); }
bool FullScreenSources::NativeHeld() const { return native_.initOver && nativeAd_ && nativeIdIsLoaded_; }

// Meant for the case where both sources are ready, which it does not check. havePlayed is not set
// in this class: the format has to set it on a show, or the choice stays with the normal source.
// After both have played, 3,000 against 5,000 micros picks the native one.
AdSource FullScreenSources::ChooseBetweenReady() const {
    if (!normal_.havePlayed) return AdSource::Normal;
    if (!native_.havePlayed) return AdSource::Native;
    return normal_.ecpm >= native_.ecpm ? AdSource::Normal : AdSource::Native;
}

void FullScreenSources::ReportPaid(AdSource s, const char* format, const std::string& type) {
    const Source& source = Of(s);
    PaidImpression impression;
    impression.format = format;
    impression.value = source.paidValue;
    impression.currency = source.paidCurrency;
    impression.type = type;
    if (s == AdSource::Normal) {
        // Without the ad or its response information neither the report nor the revenue goes out,
        // so this has to run while the shown ad is still held.
        if (!normalAd_) return;
        const auto info = normalAd_->GetResponseInfo();
        if (!info) return;
        impression.platform = "Admob";
        impression.adSource = info->sourceName;
        impression.unitName = ports_.normalUnit;
    } else {
        if (!nativeAd_) return;
        impression.platform = "Native";
        try {
            // If the name cannot be read, the exception's text takes its place and the impression
            // is still reported.
            impression.adSource = nativeAd_->GetAdSourceName();
        } catch (const std::exception& e) {
            impression.adSource = e.what();
        }
        impression.unitName = ports_.nativeUnit;
    }
    ports_.sendPaid(PaidImpressionEvents(impression));
    ports_.recordRevenue(source.paidValue);
}

// ---- Destroying, stale ads and loads that never answer ------------------------------------------

void FullScreenSources::DestroyNormal() {
    if (normalAd_) {
        LogUtility::Log(std::string("广告 - ") + texts_.normal + "准备销毁");
        normalAd_->OnAdPaid = nullptr;
        normalAd_->OnAdFullScreenContentOpened = nullptr;
        normalAd_->OnAdFullScreenContentClosed = nullptr;
        normalAd_->OnAdFullScreenContentFailed = nullptr;
        normalAd_->Destroy();
        normalAd_.reset();
        normal_.loading = false;
        normal_.inFlight = false;
    }
    // Raised even when no ad was held, so a load still in its pacing wait is stopped as well.
    ++normal_.routine;
}

void FullScreenSources::DestroyNative() {
    if (nativeAd_) {
        LogUtility::Log(std::string("广告 - ") + texts_.native + "准备销毁");
        // Clearing the handlers stops new events; raising nativeSerial_ below drops those already
        // handed to the main thread.
        nativeAd_->OnAdLoaded.Clear();
        nativeAd_->OnAdFailedToLoad.Clear();
        nativeAd_->OnPaidEvent.Clear();
        nativeAd_->OnAdOpened.Clear();
        nativeAd_->OnAdClosed.Clear();
        nativeAd_->OnAdFailedToShow.Clear();
        nativeAd_->Destroy();
        nativeAd_.reset();
        ++nativeSerial_;
        native_.loading = false;
        native_.inFlight = false;
        nativeIdIsLoaded_ = false;
    }
    ++native_.routine;
}

void FullScreenSources::Reload(AdSource s) {
    // The load call adds the tier wait: about 4 s in all on the high tier and 22 s on the low one.
    Later(kReloadSeconds, [this, s] {
        if (s == AdSource::Normal)
            LoadNormal(false);
        else
            LoadNative(false);
    });
}

void FullScreenSources::CheckTimeOut(long long nowMs) {
    for (AdSource s : {AdSource::Normal, AdSource::Native}) {
        Source& source = Of(s);
        const char* name = s == AdSource::Normal ? texts_.normal : texts_.native;
        // The limit is exclusive: at exactly 60,000 ms the request is still waited for, at 60,001
        // it is given up.
        if (source.inFlight && nowMs - source.requestSentMs > kLoadGiveUpMs) {
            // A request that never answered would hold the source for the rest of the run.
            LogUtility::LogWarning(std::string("广告 - ") + name + " load unanswered for 60 s: given up");
            // A late answer now carries an old number, and OnNormalAnswer destroys its ad.
            ++source.request;
            source.inFlight = false;
            source.loading = false;
            // Native events are matched by object instead of request number, so the object itself
            // has to go for a late answer to be dropped.
            if (s == AdSource::Native) DestroyNative();
            Reload(s);
            // Skips the stale check, which could otherwise schedule a second reload of the same
            // source.
            continue;
        }
        if (source.lastLoadSuccessMs != 0 && nowMs - source.lastLoadSuccessMs > kMaxKeepMs) {
            // Zero means no load to age, so the next check does not order another reload while
            // this one is waiting. An ad loaded at 1,000,000 ms is replaced by the first check
            // after 4,000,000.
            source.lastLoadSuccessMs = 0;
            Reload(s);
        }
    }
}

}  // namespace tessavel
