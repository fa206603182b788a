/*
 * Wraps the Bigo network's full-screen ads and banners as adapters. The first readiness check
 * starts the network once for the process, and until its ready report arrives each Load ends as a
 * reported failure. After that, Load hangs callbacks on the network's ad object; they update the
 * adapter's flags first and then raise the shared event record, through which the waterfall may
 * drop the adapter. The callbacks hold the adapter weakly, so a late one for a dropped adapter
 * does nothing.
 */
#include "framework/StringFormat.h"

#include "monetization/regional/RegionalAdapters.h"

namespace tessavel {

namespace {
// isInit means the start was requested, isReady that the network reported back; loads wait for the
// second.
struct BigoStart {
    bool isInit = false;
    bool isReady = false;
    int generation = 0;  // a reset for tests drops the ready report of an earlier start
};
BigoStart& Start() {
    static BigoStart start;
    return start;
}
std::string YesNo(bool b) { return b ? "True" : "False"; }
}  // namespace

void InitAds_Bigo::Init() {
    BigoStart& s = Start();
    if (s.isInit) return;
    RegionalLog("bigo.Init Start>>>>>>>>>>>>>>>>>>>");
    // Set before Initialize, so further calls while the report is pending do not start the network
    // again.
    s.isInit = true;
    const RegionalAdEnv& env = RegionalAdEnv::Get();
    const bool debug = env.Switches().bigo;
    platform::BigoConfig config{AdsIdData::BigoAppId(debug), debug, kChannel};
    const platform::BigoConsent consent = env.consent ? env.consent() : platform::BigoConsent{};
    const int generation = s.generation;
    platform::RegionalAdNetworks::Bigo().Initialize(config, consent, [generation] {
        BigoStart& now = Start();
        // A start made under generation 0 carries 0; after a reset the state holds 1, so its late
        // report cannot mark the new state ready.
        if (now.generation != generation) return;
        now.isReady = true;
        RegionalLog("bigo.Init End>>>>>>>>>>>>>>>>>>>");
    });
}

// Asking also starts the network, so the first call returns false unless the report arrives within
// Initialize itself.
bool InitAds_Bigo::IsReady() {
    Init();
    return Start().isReady;
}

bool InitAds_Bigo::isInit() { return Start().isInit; }

void InitAds_Bigo::ResetForTests() {
    // Read before the state is cleared, because the assignment below sets the generation back to
    // 0.
    const int generation = Start().generation + 1;
    Start() = {};
    Start().generation = generation;
}

// ---- Full-screen ads ----------------------------------------------------------------------------

InterstitialAds_Bigo::InterstitialAds_Bigo()
    : BigoFullScreenAds(AdsType::Interstitial,
                        {ClassName, "bigo is no ready!", "{0} Show:{1},interstitial is isshowing :{2}",
                         "InterstitialAds_Bigo OnUserEarnedRewardEvent AdDismissed"}) {}

RewardAds_Bigo::RewardAds_Bigo()
    : BigoFullScreenAds(AdsType::Reward, {ClassName, "Bigo is no ready!", "{0} Show:{1},RewardAds is isshowing:{2}",
                                          "RewardAds_Bigo OnUserEarnedRewardEvent AdDismissed"}) {}

// isInit_ stays set after Destroy, so a destroyed adapter cannot be set up again; the waterfall
// makes a new one instead.
void BigoFullScreenAds::Init(const AdsId& id, std::shared_ptr<BaseAdsEvent> adsEvents) {
    if (isInit_) return;
    isInit_ = true;
    id_ = AdsIdText(id);
    events_ = std::move(adsEvents);
    platform::IBigoAds& sdk = platform::RegionalAdNetworks::Bigo();
    ad_ = adsType_ == AdsType::Reward ? sdk.CreateRewarded(id_) : sdk.CreateInterstitial(id_);
}

void BigoFullScreenAds::Load() {
    if (!InitAds_Bigo::IsReady()) {
        RegionalLog(texts_.notReady);
        // Reported as a failure, so the waterfall moves on after its delay.
        if (events_) events_->FailedToLoad(id_ + texts_.notReady);
        return;
    }
    // A repeated Load, or one after Destroy, returns without raising an event.
    if (isLoad_ || isLoading_ || !ad_) return;
    RegionalLog(tessavel::Format("{0} Load:{1}", texts_.className, id_));
    isLoading_ = true;
    // The adapter owns ad_, which stores these callbacks; a strong pointer here would form a cycle
    // and keep both alive.
    auto weak = WeakSelf<BigoFullScreenAds>();
    ad_->OnLoaded = [weak] {
        auto self = weak.lock();
        if (!self) return;
        RegionalLog(tessavel::Format("{0} AdLoadCompleted:{1}", self->texts_.className, self->id_));
        // The flags change before the event, so a handler that asks IsLoad or calls Show sees the
        // loaded state. self keeps the adapter alive while the handler runs.
        self->isLoad_ = true;
        self->isLoading_ = false;
        if (self->events_) self->events_->Loaded(self->id_);
    };
    ad_->OnLoadFailed = [weak](int code, const std::string& message) {
        auto self = weak.lock();
        if (!self) return;
        RegionalLog(tessavel::Format("{0} AdLoadFailed:{1}, code:{2},message:{3}", self->texts_.className, self->id_, code,
                                message));
        self->isLoad_ = false;
        self->isLoading_ = false;
        if (self->events_) self->events_->FailedToLoad(self->id_ + message);
    };
    ad_->OnDismissed = [weak] {
        auto self = weak.lock();
        if (!self) return;
        RegionalLog(tessavel::Format("{0} AdDismissed:{1}", self->texts_.className, self->id_));
        self->Dismissed();
    };
    ad_->OnRewarded = [weak] {
        auto self = weak.lock();
        if (self && self->events_ && self->adsType_ == AdsType::Reward)
            self->events_->EarnedReward(std::string(self->texts_.className) + " OnUserEarnedRewardEvent", 1);
    };
    ad_->Load();
}

void BigoFullScreenAds::Show() {
    // Passes for a loaded ad, or for one already showing, whose repeated Show is treated below as
    // its close.
    if (!ad_ || (!isLoad_ && !isShowing_)) return;
    RegionalLog(tessavel::Format(texts_.show, texts_.className, id_, YesNo(isShowing_)));
    if (isShowing_) {
        Dismissed();
        return;
    }
    isShowing_ = true;
    // Dismissed can make the waterfall drop this adapter, either from the call below or from a
    // callback during Show; members are still used afterwards.
    auto keep = shared_from_this();
    const bool shown = ad_->Show();
    isLoad_ = false;
    // An ad that could not be shown ends as a normal close, so the waterfall still drops the
    // adapter. For an interstitial this also raises the reward event with amount 0.
    if (!shown) Dismissed();
}

void BigoFullScreenAds::Dismissed() {
    if (!events_) return;
    // The copy keeps the record alive through both events. The reward goes first, because Closed
    // leads the waterfall to drop the adapter.
    auto keep = events_;
    // An interstitial's close always counts; a rewarded video pays only through its network's
    // reward report.
    if (adsType_ == AdsType::Interstitial) keep->EarnedReward(texts_.dismissedReward, 0);
    keep->Closed();
}

// With ad_ gone, later Load and Show calls return early.
void BigoFullScreenAds::Destroy() {
    if (ad_) ad_->Destroy();
    ad_.reset();
    isLoad_ = false;
    isLoading_ = false;
}

// ---- Banner -------------------------------------------------------------------------------------

void BannerAds_Bigo::Init(const AdsId& id, std::shared_ptr<BaseAdsEvent> adsEvents) {
    if (isInit_) return;
    isInit_ = true;
    adsType_ = AdsType::Banner;
    id_ = AdsIdText(id);
    events_ = std::move(adsEvents);
    banner_ = platform::RegionalAdNetworks::Bigo().CreateBanner(id_);
}

// Callbacks belong to the banner object, so this must run for each new banner_ before its Load;
// banner_ must not be null.
void BannerAds_Bigo::Attach() {
    auto weak = WeakSelf<BannerAds_Bigo>();
    banner_->OnLoaded = [weak] {
        auto self = weak.lock();
        if (!self) return;
        self->isLoad_ = true;
        self->isLoading_ = false;
        if (self->events_) self->events_->Loaded(self->id_);
    };
    // Load failures and later ad errors share this path and both reach the waterfall as a failed
    // load; the flag just decides whether a line is logged.
    auto failed = [weak](bool logged, int code, const std::string& message) {
        auto self = weak.lock();
        if (!self) return;
        if (logged)
            RegionalLog(tessavel::Format("{0} AdLoadFailed:{1}, code:{2},message:{3}", ClassName, self->id_, code, message));
        self->isLoad_ = false;
        self->isLoading_ = false;
        if (self->events_) self->events_->FailedToLoad(self->id_ + message);
    };
    banner_->OnLoadFailed = [failed](int code, const std::string& message) { failed(true, code, message); };
    banner_->OnAdError = [failed](int code, const std::string& message) { failed(false, code, message); };
}

void BannerAds_Bigo::Load() {
    if (!InitAds_Bigo::IsReady()) {
        RegionalLogError("BannerAds_Bigo is no ready!");
        if (events_) events_->FailedToLoad(id_ + "BannerAds_Bigo is no ready!");
        return;
    }
    if (isLoad_ || isLoading_ || !banner_) return;
    Attach();
    isLoading_ = true;
    banner_->Load(kWidthDp, kHeightDp);
}

void BannerAds_Bigo::Show() {
    if (!banner_) {
        // Hidden or destroyed: a new banner for the same unit, shown by the relay once it loads.
        banner_ = platform::RegionalAdNetworks::Bigo().CreateBanner(id_);
        Attach();
        isLoad_ = false;
        // Set before Load, so a callback that arrives during the call can clear it and is not
        // overwritten afterwards.
        isLoading_ = true;
        banner_->Load(kWidthDp, kHeightDp);
        return;
    }
    // An expired or still loading banner is left alone and no event is raised.
    if (banner_->IsExpired() || !isLoad_) return;
    isShowing_ = true;
    banner_->Show();
}

void BannerAds_Bigo::Destroy() {
    if (banner_) banner_->Destroy();
    banner_.reset();
    isLoad_ = false;
    isLoading_ = false;
    // Cleared here, unlike in the full-screen adapter, because Show can build a new banner in this
    // same adapter afterwards.
    isShowing_ = false;
}

// Without a dpi function the 0 passed on gives the plain height of 50.
int BannerAds_Bigo::Height() { return BannerHeightPixels(RegionalAdEnv::Get().dpi ? RegionalAdEnv::Get().dpi() : 0); }

}  // namespace tessavel
