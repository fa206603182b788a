/*
 * Carries one interstitial request from its checks to the event the caller waits for. ShowIntAd
 * stores the request in members, then either completes without an ad or picks a source and passes
 * it to Show. From there the base class's callbacks drive the rest: opened leads to Complete, paid
 * to the reports, closed to a reload. These steps run on timers and read the stored members when
 * they fire, so the members must stay valid until then.
 */
#include "monetization/ads/GoogleIntAd.h"

#include "framework/LogUtility.h"
#include "monetization/ads/NativeAd.h"
#include "platform/AdSdk.h"

namespace tessavel {

namespace {
constexpr float kOpenedCompletionSeconds = 0.5f;
constexpr float kPaidReportSeconds = 0.2f;
constexpr float kAfterCloseSeconds = 1.0f;
// Counted from the reload, not from the close: 1.0 + 0.2 puts the music back about 1.2 seconds
// after the ad has gone.
constexpr float kMusicBackSeconds = 0.2f;

// Filled by position: two source names, two ads-disabled messages, then two rows of three. The
// first row holds the reasons for holding back the normal source (native loading, native loaded,
// native won the bidding), the second the same reasons the other way round.
const FullScreenSources::Texts kIntTexts{
    "Normal插屏",
    "Native插屏",
    "广告 - 广告已经禁用，不会加载Normal插屏",
    "广告 - 广告已经禁用，不会加载Native插屏",
    {{"Native 插屏正在加载中，暂停Nomal 插屏的加载", "Native 插屏已经加载好了，暂停Nomal 插屏的加载",
      "插屏竞价Native 获胜，暂时不加载Normal的插屏"},
     {"Normal 插屏正在加载中，暂停Native 插屏的加载", "Normal 插屏已经加载好了，暂停Native 插屏的加载",
      "插屏竞价Normal 获胜，暂时不加载Native的插屏"}},
};
}  // namespace

GoogleIntAd::GoogleIntAd(FullScreenAdPorts ports) : FullScreenSources(std::move(ports), false, kIntTexts) {}

void GoogleIntAd::Start(float nativeDelay) {
    LoadNormal(true);
    Later(nativeDelay, [this] { LoadNative(true); });
}

// A counted show on either source blocks both. With a show stamped at 1,000,000 ms the answer
// turns true at 1,120,000 and is still false at 1,119,999. ShowIntAd does not test the interval,
// so a caller that wants it kept must ask here first.
bool GoogleIntAd::CanPlayIntAd(bool ignoreTime) {
    if (ignoreTime) return true;
    const long long since = ports_.nowMs() - IntAdPlayInterval;
    return since >= normal_.playedAtMs && since >= native_.playedAtMs;
}

bool GoogleIntAd::CheckIntAdReady() {
    if (!ports_.canShowAd()) return false;
    if (!ports_.memoryOk()) {
        LogUtility::Log("可用内存不足，CheckIntAdReady");
        return false;
    }
    return NormalHeld() || NativeHeld();
}

void GoogleIntAd::ShowIntAd(const std::any& data, std::string_view pointEventName,
                            std::optional<std::string> customSuccessNotify, const std::any& customSuccessData) {
    customSuccessNotify_ = std::move(customSuccessNotify);
    // An empty name counts as no custom event: Complete then posts IntAdLoadSuccess, and Show may
    // count the show towards the interval.
    if (customSuccessNotify_ && customSuccessNotify_->empty()) customSuccessNotify_.reset();
    customSuccessData_ = customSuccessNotify_ ? customSuccessData : std::any{};
    // Skipped shows complete with this show's place.
    intAdData_ = data;
    if (!ports_.canShowAd()) {
        DestroySources();
        Complete();
        return;
    }
    ports_.sendEvent("popups_timetoshow", {});
    if (!ports_.memoryOk()) {
        ports_.sendEvent("popups_show", {});
        ports_.removeBanner();
        Complete();
        return;
    }
    // One initialised source is enough to go on.
    if (!ports_.sdkStarted() || (!normal_.initOver && !native_.initOver)) {
        SendFail(true);
        Complete();
        return;
    }
    const bool normalReady = NormalReady();
    const bool nativeReady = NativeReady();
    if (normalReady || nativeReady) {
        // Stored only once an ad is about to show, so a request that finds nothing ready leaves
        // the name for an earlier show's paid report alone.
        intPointEventName_ = std::string(pointEventName);
        AdSource source = normalReady ? AdSource::Normal : AdSource::Native;
        if (normalReady && nativeReady) {
            source = ChooseBetweenReady();
            LogUtility::Log(std::string("广告 => 竞价") + std::to_string(normal_.ecpm) + ", " +
                            std::to_string(native_.ecpm) +
                            (source == AdSource::Normal ? "准备展示Normal插屏" : "准备展示Native插屏"));
        } else {
            LogUtility::Log(normalReady ? "广告 => 准备展示Normal插屏" : "广告 => 准备展示Native插屏");
        }
        Show(source);
        return;
    }
    SendFail(false);
    // A load already under way is left to finish; otherwise both sources start again, the native
    // one two seconds behind.
    if (normal_.loading || native_.loading) return;
    LoadNormal(false);
    Later(2.0f, [this] { LoadNative(false); });
}

void GoogleIntAd::SendFail(bool startUp) {
    // A missing network outranks the start-up reason: SendFail(true) while offline reports
    // internet_error.
    const char* reason = !ports_.haveNetwork() ? "internet_error" : startUp ? "init_not_over" : "no_fill";
    ports_.sendEvent("popups_fail", {{"reason", reason}});
}

void GoogleIntAd::Show(AdSource source) {
    const std::string place = AdPlaceText(intAdData_);
    // Shows with a custom event, and those from these two places, leave the interval untouched.
    if (!customSuccessNotify_ && place != "LoadingUIPanel" && place != "FinishGetAwardUIPanel")
        Of(source).playedAtMs = ports_.nowMs();
    ports_.stopAudio();
    Of(source).havePlayed = true;
    // The native ad is taken for this show: it is not offered again until the next load.
    if (source == AdSource::Native) nativeIdIsLoaded_ = false;
    std::weak_ptr<bool> alive = alive_;
    ports_.delayFrames(2, [this, alive, source] {
        // The object may be gone two frames later, so this test must come before any member is
        // used.
        if (auto live = alive.lock(); !live || !*live) return;
        if (source == AdSource::Normal) {
            if (auto ad = std::dynamic_pointer_cast<platform::IInterstitialAd>(normalAd_)) ad->Show();
        } else if (nativeAd_) {
            nativeAd_->Show();
        }
    });
}

void GoogleIntAd::Complete() {
    if (customSuccessNotify_) {
        // Name and payload are taken out and cleared before the post, so a handler that requests
        // another show does not have its new values wiped.
        const std::string name = *customSuccessNotify_;
        std::any payload = std::move(customSuccessData_);
        customSuccessNotify_.reset();
        customSuccessData_.reset();
        ports_.postEvent(name, std::move(payload));
        return;
    }
    ports_.postEvent(IntAdLoadSuccess, intAdData_);
}

// popups_show hangs on the paid callback, not the opened one: an ad that opens but is never paid
// completes for the caller without it.
void GoogleIntAd::OnNormalPaid() {
    Later(kPaidReportSeconds, [this] {
        ports_.sendEvent("popups_show", {});
        normal_.lastLoadSuccessMs = 0;
        ReportPaid(AdSource::Normal, "Interstitial", intPointEventName_);
    });
}

void GoogleIntAd::OnNormalOpened() { Later(kOpenedCompletionSeconds, [this] { Complete(); }); }

void GoogleIntAd::OnNativePaid() {
    Later(kPaidReportSeconds, [this] {
        ports_.sendEvent("popups_show", {});
        native_.lastLoadSuccessMs = 0;
        ReportPaid(AdSource::Native, "Interstitial", intPointEventName_);
    });
}

// The caller hears of the native ad as of the normal one: half a second after it opened, whether
// or not it is ever paid.
void GoogleIntAd::OnNativeOpened() { Later(kOpenedCompletionSeconds, [this] { Complete(); }); }

void GoogleIntAd::AfterClose(AdSource source) {
    Later(kAfterCloseSeconds, [this, source] {
        Later(kMusicBackSeconds, [this] { ports_.resumeMusic(); });
        if (source == AdSource::Normal)
            LoadNormal(false);
        else
            LoadNative(false);
    });
}

}  // namespace tessavel
