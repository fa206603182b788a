/*
 * Plays a rewarded video from whichever source is ready and turns its reward into the caller's
 * success event. ShowRvAd stores the caller's details before it starts a video, and the two
 * sources' reward paths meet in Grant. The stored event name doubles as the mark that a grant is
 * still owed: Grant empties it, so a second reward finds nothing to post. Paid and closed
 * callbacks take no part in granting; they report revenue and reload the source.
 */
#include "monetization/ads/GoogleRvAd.h"

#include "framework/LogUtility.h"
#include "monetization/ads/NativeAd.h"
#include "platform/AdSdk.h"

namespace tessavel {

namespace {
// Applies to the normal source; a native reward goes to Grant without this wait.
constexpr float kGrantSeconds = 0.1f;
constexpr float kPaidReportSeconds = 0.2f;
constexpr float kAfterCloseSeconds = 1.0f;

// Same positional layout as the interstitial's texts, with null in the two slots that hold the
// ads-disabled messages there.
const FullScreenSources::Texts kRvTexts{
    "Normal RewardVideo",
    "Native RewardVideo",
    nullptr,
    nullptr,
    {{"Native RewardVideo正在加载中，暂停Nomal RewardVideo的加载",
      "Native RewardVideo已经加载好了，暂停Nomal RewardVideo的加载",
      "RewardVideo竞价Native 获胜，暂时不加载Normal的RewardVideo"},
     {"Normal RewardVideo正在加载中，暂停Native RewardVideo的加载",
      "Normal RewardVideo已经加载好了，暂停Native RewardVideo的加载",
      "RewardVideo竞价Normal 获胜，暂时不加载Native的RewardVideo"}},
};
}  // namespace

GoogleRvAd::GoogleRvAd(FullScreenAdPorts ports) : FullScreenSources(std::move(ports), true, kRvTexts) {}

void GoogleRvAd::Start(float nativeDelay) {
    LoadNormal(true);
    Later(nativeDelay, [this] { LoadNative(true); });
}

void GoogleRvAd::TryLoadRv() {
    // One held video from either source is enough to skip loading.
    if (CheckRvAdReady()) return;
    LoadNormal(true);
    Later(2.0f, [this] { LoadNative(true); });
}

void GoogleRvAd::ShowRvAd(const std::any& data, std::string_view tag, std::string_view pointEventName,
                          std::string_view successNotifyName) {
    if (!ports_.memoryOk()) {
        ports_.removeBanner();
        ports_.showTip(AdTip::NetworkRetry, AdTipPlace::ScreenCentre);
        return;
    }
    if (!normal_.initOver && !native_.initOver) {
        // The tag decides where the tip appears: FinishGetCoin puts it at the coin award, any
        // other tag at the screen centre.
        ports_.showTip(AdTip::NoNetwork, tag == "FinishGetCoin" ? AdTipPlace::CoinAward : AdTipPlace::ScreenCentre);
        return;
    }
    const bool normalReady = NormalReady();
    const bool nativeReady = NativeReady();
    if (normalReady || nativeReady) {
        // Stored only when a source is ready, so a request turned away above or below leaves an
        // earlier caller's pending grant in place.
        Store(data, tag, pointEventName, successNotifyName);
        AdSource source = normalReady ? AdSource::Normal : AdSource::Native;
        if (normalReady && nativeReady) {
            source = ChooseBetweenReady();
            LogUtility::Log(std::string("广告 => 竞价") + std::to_string(normal_.ecpm) + "," +
                            std::to_string(native_.ecpm) +
                            (source == AdSource::Normal ? "准备展示Normal RewardVideo" : "准备展示Native RewardVideo"));
        } else {
            LogUtility::Log(normalReady ? "广告 => 准备展示Normal RewardVideo" : "广告 => 准备展示Native RewardVideo");
        }
        if (source == AdSource::Normal)
            ShowNormal();
        else
            ShowNative();
        return;
    }
    if (normal_.loading || native_.loading) {
        ports_.showTip(AdTip::NetworkRetry, AdTipPlace::ScreenCentre);
        return;
    }
    LoadNormal(false);
    Later(2.0f, [this] { LoadNative(false); });
}

void GoogleRvAd::Store(const std::any& data, std::string_view tag, std::string_view pointEventName,
                       std::string_view successNotifyName) {
    rvAdData_ = data;
    rvTag_ = std::string(tag);
    rvPointEventName_ = std::string(pointEventName);
    rvAdLoadSuccess_ = std::string(successNotifyName);
}

void GoogleRvAd::ShowNormal() {
    auto ad = std::dynamic_pointer_cast<platform::IRewardedAd>(normalAd_);
    if (!ad || !ad->CanShowAd()) return;
    normal_.havePlayed = true;
    // Without this, a late earned callback from an earlier native video could claim the grant
    // stored for this one.
    nativeRewardPending_ = false;
    std::weak_ptr<bool> alive = alive_;
    // Kept only to compare identity in the callback and never dereferenced there, so it does not
    // prolong the ad's life.
    platform::IRewardedAd* shown = ad.get();
    ad->Show([this, alive, shown](const platform::AdReward&) {
        ports_.post([this, alive, shown] {
            // The alive test comes first because the members may be gone. A reward from an ad that
            // has since been replaced is dropped.
            if (auto live = alive.lock(); !live || !*live || normalAd_.get() != shown) return;
            Later(kGrantSeconds, [this] { Grant(); });
        });
    });
}

void GoogleRvAd::ShowNative() {
    native_.havePlayed = true;
    // Set before Show, so a reward callback finds the mark however early it arrives.
    nativeRewardPending_ = true;
    // The native video is taken for this show: it is not offered again until the next load.
    nativeIdIsLoaded_ = false;
    nativeAd_->Show();
}

void GoogleRvAd::Grant() {
    // An empty name means nothing is owed: no caller has stored one, or the grant has already been
    // posted.
    if (rvAdLoadSuccess_.empty()) return;
    const std::string name = std::move(rvAdLoadSuccess_);
    // A moved-from string has no guaranteed content, so it is emptied explicitly. Doing so before
    // the post lets a handler start another video and store its own name.
    rvAdLoadSuccess_.clear();
    ports_.postEvent(name, rvAdData_);
}

void GoogleRvAd::OnNormalPaid() {
    Later(kPaidReportSeconds, [this] {
        // The load stamp and the event name are handled when the timer fires, 0.2 seconds after
        // the callback, not when the payment arrives.
        normal_.lastLoadSuccessMs = 0;
        ReportPaid(AdSource::Normal, "Reward", rvPointEventName_);
    });
}

void GoogleRvAd::OnNativePaid() {
    // Paid is not earned: the video pays the player only once it has run to its reward.
    Later(kPaidReportSeconds, [this] {
        native_.lastLoadSuccessMs = 0;
        ReportPaid(AdSource::Native, "Reward", rvPointEventName_);
    });
}

void GoogleRvAd::OnNativeEarned() {
    if (!nativeRewardPending_) return;  // once per show
    nativeRewardPending_ = false;
    Grant();
}

void GoogleRvAd::ReloadAfterClose(AdSource source) {
    // Closing ends the chance to earn: an earned callback that arrives after this grants nothing.
    if (source == AdSource::Native) nativeRewardPending_ = false;
    Later(kAfterCloseSeconds, [this, source] {
        if (source == AdSource::Normal)
            LoadNormal(false);
        else
            LoadNative(false);
    });
}

}  // namespace tessavel
