/*
 * Runs network Y's full-screen and banner ads behind the BaseAds interface, on top of one start-up
 * flag for the whole process. A full-screen adapter makes its loader once in Init; each successful
 * load hands over a new ad object, and Show attaches the closing callbacks to it just before
 * display. The banner is one object that loads, shows and hides itself. The order is Init, Load,
 * then Show after the loaded report. Callbacks hold weak references, so late answers to a vanished
 * adapter are dropped.
 */
#include "framework/StringFormat.h"

#include "monetization/regional/RegionalAdapters.h"

namespace tessavel {

namespace {
// The function-local static is created on first use, so it does not depend on the initialisation
// order of other source files.
bool& YandexInit() {
    static bool isInit = false;
    return isInit;
}
std::string YesNo(bool b) { return b ? "True" : "False"; }
}  // namespace

void InitAds_Yandex::Init() {
    if (YandexInit()) return;
    YandexInit() = true;
    platform::RegionalAdNetworks::Yandex().SetAgeRestrictedUser(true);
}

// This network's start-up waits for no answer: Init sets the flag itself, so it is already true
// when read here.
bool InitAds_Yandex::IsReady() {
    Init();
    return YandexInit();
}

void InitAds_Yandex::ResetForTests() { YandexInit() = false; }

// ---- Full-screen ads ----------------------------------------------------------------------------

void YandexFullScreenAds::Init(const AdsId& id, std::shared_ptr<BaseAdsEvent> adsEvents) {
    // Later calls are ignored, so the loader and its callbacks are created once and serve every
    // load of this adapter.
    if (isInit_) return;
    isInit_ = true;
    id_ = AdsIdText(id);
    events_ = std::move(adsEvents);
    const bool rewarded = adsType_ == AdsType::Reward;
    if (!rewarded) RegionalLog(tessavel::Format("{0} Init ,adsid:{1}", className_, id_));
    platform::IYandexAds& sdk = platform::RegionalAdNetworks::Yandex();
    loader_ = rewarded ? sdk.CreateRewardedLoader() : sdk.CreateInterstitialLoader();
    // The adapter owns the loader and the loader owns these callbacks; a strong reference here
    // would keep both alive for good.
    auto weak = WeakSelf<YandexFullScreenAds>();
    loader_->OnAdLoaded = [weak](std::shared_ptr<platform::IYandexFullScreenAd> ad) {
        auto self = weak.lock();
        if (!self) return;
        if (self->adsType_ == AdsType::Reward) RegionalLog("HandleAdLoaded event received>>>>>>>>>>>>>>>>>>>>>>");
        // The adapter now holds the ad. It stays here after being shown, until the next Load or a
        // Destroy releases it.
        self->ad_ = std::move(ad);
        self->isLoad_ = true;
        self->isLoading_ = false;
        if (self->events_) self->events_->Loaded(self->id_);
    };
    loader_->OnAdFailedToLoad = [weak](const std::string& message) {
        auto self = weak.lock();
        if (!self) return;
        self->isLoad_ = false;
        self->isLoading_ = false;
        if (self->adsType_ == AdsType::Reward)
            RegionalLog(tessavel::Format(
                "HandleAdFailedToLoad>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>> event received with message: {0}", message));
        else
            RegionalLog(tessavel::Format("InterstitialAds_Yandex AdLoadFailed: {0}", message));
        if (self->events_) self->events_->FailedToLoad(self->id_);
    };
}

void YandexFullScreenAds::Load() {
    if (!InitAds_Yandex::IsReady()) {
        RegionalLog(std::string(className_) + " is no ready!");
        return;
    }
    if (isLoad_ || isLoading_ || !loader_) return;
    // Reached only when nothing is loaded or loading, so what is left in ad_ is an ad already
    // used. It is destroyed before the request for its successor goes out.
    if (ad_) ad_->Destroy();
    ad_.reset();
    // Set before the request, so an answer given inside Load can clear it and that result stands.
    isLoading_ = true;
    // Keeps the adapter, and with it the loader, alive if a handler drops the last outside
    // reference during the call.
    auto keep = shared_from_this();
    loader_->Load(id_);
}

void YandexFullScreenAds::Show() {
    if (!ad_ || (!isLoad_ && !isShowing_)) return;
    const bool rewarded = adsType_ == AdsType::Reward;
    if (rewarded)
        RegionalLog(tessavel::Format("RewardAds_Yandex Show:{0},RewardAds is isshowing:{1}", id_, YesNo(isShowing_)));
    else
        RegionalLog(tessavel::Format("InterstitialAds_Yandex Show:{0},interstitial is isshowing :{1}", id_, YesNo(isShowing_)));
    if (isShowing_) {
        Dismissed();
        return;
    }
    isShowing_ = true;
    auto weak = WeakSelf<YandexFullScreenAds>();
    auto log = [weak] {
        if (auto self = weak.lock()) RegionalLog(tessavel::Format("{0} AdDismissed:{1}", self->className_, self->id_));
    };
    if (rewarded) {
        // Only the network's reward report pays, and it closes nothing: the close comes with the
        // dismissal (or a failed show, unpaid).
        ad_->OnRewarded = [weak, log] {
            log();
            auto self = weak.lock();
            if (self && self->events_)
                self->events_->EarnedReward("RewardAds_Yandex OnUserEarnedRewardEvent AdDismissed", 1);
        };
        ad_->OnDismissed = [weak, log] {
            log();
            if (auto self = weak.lock()) self->Dismissed();
        };
        ad_->OnFailedToShow = [weak](const std::string&) {
            if (auto self = weak.lock()) self->Dismissed();
        };
    } else {
        ad_->OnDismissed = [weak] {
            if (auto self = weak.lock()) RegionalLog(tessavel::Format("InterstitialAds_Yandex AdDismissed: {0}", self->id_));
            if (auto self = weak.lock()) self->Dismissed();
        };
        // A failed show takes the same path as a dismissal, so the receiver gets its close either
        // way and is not left waiting.
        ad_->OnFailedToShow = [weak](const std::string&) {
            if (auto self = weak.lock()) RegionalLog(tessavel::Format("InterstitialAds_Yandex AdDismissed:{0}", self->id_));
            if (auto self = weak.lock()) self->Dismissed();
        };
    }
    // Cleared before display, so a Load made from the close handler is not turned away as already
    // loaded.
    isLoad_ = false;
    auto keep = shared_from_this();
    // A handler running inside Show may call Load or Destroy, and both reset ad_. The local
    // reference keeps the ad object alive until its own Show returns.
    auto ad = ad_;
    ad->Show();
}

void YandexFullScreenAds::Dismissed() {
    if (!events_) return;
    // The copy keeps the receiver alive across both calls, even if the first one makes the adapter
    // let go of it.
    auto keep = events_;
    // An interstitial reports a reward of 0 ahead of its close. A rewarded ad sends only the close
    // here, because its reward of 1 comes separately from OnRewarded.
    if (adsType_ == AdsType::Interstitial)
        keep->EarnedReward("InterstitialAds_Yandex OnUserEarnedRewardEvent AdDismissed", 0);
    keep->Closed();
}

// The loader survives, so Load can fetch a new ad afterwards without another Init.
void YandexFullScreenAds::Destroy() {
    if (ad_) ad_->Destroy();
    ad_.reset();
    isLoad_ = false;
    isLoading_ = false;
}

// ---- Banner -------------------------------------------------------------------------------------

void BannerAds_Yandex::Init(const AdsId& id, std::shared_ptr<BaseAdsEvent> adsEvents) {
    if (isInit_) return;
    isInit_ = true;
    adsType_ = AdsType::Banner;
    id_ = AdsIdText(id);
    events_ = std::move(adsEvents);
    RegionalLog(tessavel::Format("BannerAds_Yandex Init ,adsid:{0}", id_));
    if (banner_) banner_->Destroy();
    const RegionalAdEnv& env = RegionalAdEnv::Get();
    // A missing or zero dpi counts as 160, where one pixel is one dp.
    const float dpi = env.dpi && env.dpi() > 0 ? env.dpi() : 160.0f;
    const float safeWidth = env.safeAreaWidth ? env.safeAreaWidth() : 0;
    // The cast drops the fraction: a safe width of 1080 px at 420 dpi gives 411.4, so 411 dp is
    // requested. Without a width port the result is 0.
    const int widthDp = static_cast<int>(safeWidth / dpi * 160.0f);
    banner_ = platform::RegionalAdNetworks::Yandex().CreateBanner(id_, widthDp, kMaxHeightDp);
    auto weak = WeakSelf<BannerAds_Yandex>();
    banner_->OnLoaded = [weak] {
        auto self = weak.lock();
        if (!self) return;
        if (RegionalAdEnv::Get().LogOpen()) RegionalLogError("Banner.OnAdLoaded received>>>>>>>>>>>>>");
        self->isLoad_ = true;
        self->isLoading_ = false;
        if (self->events_) self->events_->Loaded(self->id_);
    };
    banner_->OnFailedToLoad = [weak](const std::string& message) {
        auto self = weak.lock();
        if (!self) return;
        RegionalLog("Banner.HandleAdFailedToLoad >>>>>>event received with message: " + message);
        // A failure also withdraws an earlier loaded state, so Show refuses until a load succeeds.
        // Network M's banner differs: it keeps its loaded state when a refresh finds nothing.
        self->isLoad_ = false;
        self->isLoading_ = false;
        if (self->events_) self->events_->FailedToLoad(self->id_);
    };
}

void BannerAds_Yandex::Load() {
    if (!InitAds_Yandex::IsReady()) {
        RegionalLog("BannerAds_Yandex is no ready!");
        return;
    }
    // A banner that is loaded stays so through Show and Hide, and further Load calls do nothing in
    // the meantime.
    if (!banner_ || isLoad_ || isLoading_) return;
    isLoading_ = true;
    auto keep = shared_from_this();
    banner_->LoadAd();
}

void BannerAds_Yandex::Show() {
    if (!banner_ || !isLoad_) return;
    banner_->Show();
    isShowing_ = true;
}

// The banner object and isLoad_ are kept, so Show can bring it back without a new request.
void BannerAds_Yandex::Hide() {
    isShowing_ = false;
    if (banner_) banner_->Hide();
}

void BannerAds_Yandex::Destroy() {
    if (banner_) {
        banner_->Hide();
        banner_->Destroy();
    }
    // With the banner released, Load and Show return early and Height gives 0.
    banner_.reset();
    isLoad_ = false;
    isLoading_ = false;
    isShowing_ = false;
}

}  // namespace tessavel
