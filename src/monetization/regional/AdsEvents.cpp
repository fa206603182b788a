/*
 * Drives the banner, interstitial and rewarded waterfalls from load to show and back to load. Each
 * load method stops at the pause check, wires its waterfall's callbacks on the first pass and then
 * asks it to load. Pause retries, focus reloads and reloads after a close wait on the host's
 * timer, while failed loads wait in this class's own queue, which the behaviour's frames advance.
 * A show method parks the caller's callback in a member, and the waterfall's callbacks take it out
 * and answer it.
 */
#include "monetization/regional/AdsEvents.h"

#include "framework/StringFormat.h"

#include "engine/core/Time.h"
#include "monetization/regional/RegionalAdapters.h"

namespace tessavel {

AdsEvents::AdsEvents(IAdsEventsHost& host) : host_(host) {}

AdsEvents::~AdsEvents() = default;

// The host may run the action after the relay is gone. The weak pointer expires with alive_, so
// `this` is touched only while the relay exists.
void AdsEvents::Later(float seconds, void (AdsEvents::*method)()) {
    std::weak_ptr<bool> alive = alive_;
    host_.Delay(seconds, [this, alive, method] {
        if (!alive.expired()) (this->*method)();
    });
}

// True tells the caller to stop, with its retry already scheduled. The retry is the calling load
// method itself, so the check repeats every 2 s until the host allows loads.
bool AdsEvents::Paused(const char* log, void (AdsEvents::*retry)()) {
    if (host_.CanLoadAd()) return false;
    RegionalLog(log);
    Later(kPausedRetry, retry);
    return true;
}

void AdsEvents::LoadBanner() {
    if (!host_.CanLoadBanner()) return;
    if (Paused("正在进关过程中，暂停banner加载", &AdsEvents::LoadBanner)) return;
    // A banner that is already loaded is shown instead of requested again; a reload on focus can
    // end here.
    if (bannerAds && bannerAds->IsLoad()) {
        ShowBanner();
        return;
    }
    if (!bannerAds) {
        auto record = std::make_shared<BaseAdsEvent>();
        record->OnLoadEvent = [this](const std::string& unitId) {
            RegionalLog(tessavel::Format("HandleBannerLoadComplete>>>>:{0}", unitId));
            ShowBanner();
        };
        record->OnFailedToLoadEvent = [this](const std::string& error) {
            RegionalLog(tessavel::Format("HandleBannerLoadFail>>>>:{0}", error));
            // A bare `this` is enough for a queued action: the queue is a member, so its entries
            // are destroyed with the relay.
            AddQueue([this] { LoadBanner(); }, kBannerRetry);
        };
        record->OnOpeningEvent = [] {};
        bannerAds = std::make_unique<BannerAds>();
        bannerAds->Init(&AdsIdData::BannerAdsIds(), record);
    }
    bannerAds->Load();
}

void AdsEvents::LoadInterstitial() {
    if (Paused("正在进关过程中，暂停插屏加载", &AdsEvents::LoadInterstitial)) return;
    if (!interstitialAds) {
        auto record = std::make_shared<BaseAdsEvent>();
        record->OnLoadEvent = [](const std::string& unitId) {
            RegionalLog(tessavel::Format("HandleInterstitialLoadedComplete>>>>>>>>>:{0}", unitId));
        };
        record->OnFailedToLoadEvent = [this](const std::string& error) {
            RegionalLog(tessavel::Format("HandleInterstitialLoadFail>>>>:{0}", error));
            AddQueue([this] { LoadInterstitial(); }, host_.TierDelay());
        };
        record->OnOpeningEvent = [] {};
        // Shared by a close and a failed show, so in both cases the caller's flow goes on and the
        // next interstitial is requested.
        auto closed = [this] {
            RegionalLog(tessavel::Format("HandleInterstitialClosed>>>>>>{0}", ""));
            // The callback moves to a local and the member is cleared before the call, because the
            // action may start another show and store a new callback there. The explicit null is
            // needed since a moved-from std::function has no specified content.
            if (auto action = std::move(actionInterstitial)) {
                actionInterstitial = nullptr;
                action();
            }
            Later(host_.TierDelay(), &AdsEvents::LoadInterstitial);
        };
        record->OnClosedEvent = closed;
        record->OnFailedToShowEvent = [closed](const std::string&) { closed(); };
        record->OnPaidEvent = [](const std::string& precision, std::int64_t value, const std::string& currency,
                                 const std::string& unitId, const std::string& adapter) {
            RegionalLog(tessavel::Format("{0},{1},{2},{3},{4}", precision, value, currency, unitId, adapter));
        };
        interstitialAds = std::make_unique<InterstitialAds>();
        interstitialAds->Init(&AdsIdData::InterstitialAdsIds(), record);
    }
    interstitialAds->Load();
}

void AdsEvents::LoadReward() {
    if (Paused("正在进关过程中，暂停rv加载", &AdsEvents::LoadReward)) return;
    if (!rewardAds) {
        auto record = std::make_shared<BaseAdsEvent>();
        record->OnLoadEvent = [](const std::string& unitId) {
            RegionalLog(tessavel::Format("HandleRewardLoadComplete:>>>>>>>{0}", unitId));
        };
        record->OnFailedToLoadEvent = [this](const std::string&) {
            AddQueue([this] { LoadReward(); }, host_.TierDelay());
        };
        record->OnClosedEvent = [this] {
            RegionalLog("HandleRewardedAdClosed>>>");
            if (auto action = std::move(actionRV)) {
                actionRV = nullptr;
                // The answer is given at the close, not when the reward is reported, so the flag
                // must be read here before it is cleared below.
                action(rvEarned_);
            }
            rvEarned_ = false;
            Later(host_.TierDelay(), &AdsEvents::LoadReward);
        };
        record->OnFailedToShowEvent = [this](const std::string&) {
            if (auto action = std::move(actionRV)) {
                actionRV = nullptr;
                action(false);
            }
            rvEarned_ = false;
        };
        // The show's video ran to its end: its close pays.
        record->OnUserEarnedRewardEvent = [this](const std::string&, double) { rvEarned_ = true; };
        record->OnPaidEvent = [](const std::string&, std::int64_t, const std::string&, const std::string&,
                                 const std::string&) {};
        rewardAds = std::make_unique<RewardAds>();
        rewardAds->Init(&AdsIdData::RVAdsIds(), record);
    }
    rewardAds->Load();
}

// Publishes the height only when it changes: 100 pixels at a scale of 1.5 give 150 canvas units,
// and showing the same banner again at that scale announces nothing.
void AdsEvents::ShowBanner() {
    if (!bannerAds) return;
    bannerAds->Show();
    const float height = static_cast<float>(bannerAds->Heigh()) * host_.UiScale();
    if (height == _bannerHeight) return;
    _bannerHeight = height;
    host_.BannerHeightChanged(height);
}

void AdsEvents::HideBanner() {
    if (bannerAds) bannerAds->Hide();
}

// The waterfall object stays, so a later LoadBanner reuses it with the callbacks already wired.
void AdsEvents::DestroyBanner() {
    if (bannerAds) bannerAds->Destroy();
}

void AdsEvents::ShowInterstitial(std::function<void()> action) {
    actionInterstitial = std::move(action);
    if (interstitialAds && interstitialAds->IsLoad()) interstitialAds->Show();
}

void AdsEvents::DestroyInterstitial() {
    if (interstitialAds) interstitialAds->Destroy();
}

void AdsEvents::ShowVideo(std::function<void(bool)> action) {
    if (!rewardAds) return;
    actionRV = std::move(action);
    // Cleared before each show, so a reward reported for an earlier video cannot pay for this one.
    rvEarned_ = false;
    if (rewardAds->IsLoad()) rewardAds->Show();
}

void AdsEvents::DestoryRV() {
    if (rewardAds) rewardAds->Destroy();
}

void AdsEvents::AddQueue(std::function<void()> action, float delayTime) {
    delayAdQueue.push_back({std::move(action), delayTime});
}

void AdsEvents::OnStart() { InitAds_Bigo::Init(); }

// One timer serves the whole queue, so delays add up instead of running side by side: an entry's
// wait begins when the one before it has left. At 60 frames a second, 12 frames of about 0.0167 s
// are counted, 0.2 s per real second, and a banner retry of 10 s takes about 50 s. An empty queue
// counts no time.
void AdsEvents::Step(int frameCount, float deltaTime) {
    // Only every fifth frame's time is counted, so a delay of D lasts about 5 x D.
    if (frameCount % kQueueFrames != 0 || delayAdQueue.empty()) return;
    delayAddAdsTime += deltaTime;
    if (delayAddAdsTime <= delayAdQueue.front().DelayTime) return;
    delayAddAdsTime = 0;
    // The entry leaves the queue before it runs, since its action may lead to AddQueue again; such
    // a new entry goes to the back and waits its own delay.
    DelayAdQueue head = std::move(delayAdQueue.front());
    delayAdQueue.pop_front();
    if (head.Action) head.Action();
}

// Only gaining the focus counts. LoadBanner makes its own checks when the delay ends, so a banner
// no longer wanted by then is not loaded.
void AdsEvents::OnFocus(bool focused) {
    if (focused && host_.AdsShown()) Later(kFocusReload, &AdsEvents::LoadBanner);
}

// The behaviour does not own the relay: once it is gone the engine's callbacks do nothing, and the
// lock keeps it alive through a call in progress.
void AdsEventsBehaviour::Start() {
    if (auto relay = relay_.lock()) relay->OnStart();
}

void AdsEventsBehaviour::Update() {
    if (auto relay = relay_.lock()) relay->Step(engine::Time::frameCount(), engine::Time::deltaTime());
}

void AdsEventsBehaviour::OnApplicationFocus(bool focused) {
    if (auto relay = relay_.lock()) relay->OnFocus(focused);
}

}  // namespace tessavel
