/*
 * Drives network M's full-screen and banner ads behind the BaseAds interface. Init creates the SDK
 * object and hangs callbacks on it, Load and Show start its work, and the callbacks turn the
 * network's answers into the isLoad_ and isLoading_ flags and into BaseAdsEvent calls. Init must
 * come first: without an ad or view object, Load and Show return at once. The callbacks hold weak
 * references to their adapter, so an answer that arrives after the adapter is gone does nothing.
 */
#include <exception>
#include "framework/StringFormat.h"

#include "framework/LogUtility.h"
#include "monetization/regional/RegionalAdapters.h"

namespace tessavel {

namespace {
// An id that holds no number is logged as an error and becomes slot 0; the Init methods carry on
// with that value.
std::uint32_t SlotOf(const AdsId& id) {
    if (const auto* slot = std::get_if<std::uint32_t>(&id)) return *slot;
    RegionalLogError("network M needs a slot number, not the unit \"" + std::get<std::string>(id) + "\"");
    return 0;
}
}  // namespace

platform::MyTargetTargeting MyTargetTestTargeting() { return {23, true, "ru-RU"}; }

// ---- Full-screen ads ----------------------------------------------------------------------------

void MyTargetFullScreenAds::Init(const AdsId& id, std::shared_ptr<BaseAdsEvent> adsEvents) {
    // Every Init starts afresh.
    if (ad_) ad_->Dispose();
    ad_.reset();
    isInit_ = true;
    events_ = std::move(adsEvents);
    slot_ = SlotOf(id);
    id_ = std::to_string(slot_);
    LogUtility::Log(tessavel::Format("{0} Init ,adsid:{1}", className_, slot_));
    std::optional<platform::MyTargetTargeting> test;
    // Only this local is swapped for the demo slot. With a configured slot of 1234, id_ stays
    // "1234" and Loaded reports it even while a demo ad is on screen.
    std::uint32_t slot = slot_;
    if (RegionalAdEnv::Get().Switches().myTarget) {
        slot = AdsIdData::MyTargetDemoSlot(adsType_);
        test = MyTargetTestTargeting();
    }
    platform::IMyTargetAds& sdk = platform::RegionalAdNetworks::MyTarget();
    ad_ = adsType_ == AdsType::Reward ? sdk.CreateRewarded(slot, test) : sdk.CreateInterstitial(slot, test);
    // The callbacks live inside ad_, which this adapter owns. A strong reference in them would
    // form a cycle and keep both objects alive.
    auto weak = WeakSelf<MyTargetFullScreenAds>();
    ad_->OnLoaded = [weak] {
        auto self = weak.lock();
        if (!self) return;
        self->isLoad_ = true;
        self->isLoading_ = false;
        if (self->events_) self->events_->Loaded(self->id_);
    };
    ad_->OnNoAd = [weak](const std::string& message) {
        auto self = weak.lock();
        if (!self) return;
        self->isLoad_ = false;
        self->isLoading_ = false;
        if (self->events_) self->events_->FailedToLoad(message);
    };
    ad_->OnDisplay = [weak] {
        auto self = weak.lock();
        if (self && self->events_) self->events_->Opening();
    };
    ad_->OnDismiss = [weak] {
        auto self = weak.lock();
        if (!self || !self->events_) return;
        // The local copy keeps the receiver alive until Closed returns, even if its handler makes
        // the adapter replace events_.
        auto events = self->events_;
        events->Closed();
    };
    // A rewarded video pays only once its network reports it ran to the end.
    ad_->OnReward = [weak] {
        auto self = weak.lock();
        if (self && self->events_ && self->adsType_ == AdsType::Reward)
            self->events_->EarnedReward(std::string(self->className_) + " OnUserEarnedRewardEvent", 1);
    };
}

void MyTargetFullScreenAds::Load() {
    if (!ad_ || isLoad_ || isLoading_) return;
    // Set before the call, so that an answer given inside Load can clear it and is not overwritten
    // afterwards.
    isLoading_ = true;
    // A handler that runs inside the SDK call may destroy this adapter's ad or drop the adapter
    // itself. These two references keep both alive until the call returns.
    auto keep = shared_from_this();
    auto ad = ad_;
    ad->Load();
}

void MyTargetFullScreenAds::Show() {
    if (!ad_) return;
    auto keep = shared_from_this();
    auto ad = ad_;
    // Cleared before the ad is shown, so a Load made from a display or dismissal handler gets past
    // the isLoad_ guard.
    isLoad_ = false;
    ad->Show();
}

// With ad_ gone, Load and Show do nothing until the next Init, which builds a new ad because it
// has no already-initialised guard.
void MyTargetFullScreenAds::Destroy() {
    if (ad_) ad_->Dispose();
    ad_.reset();
    isLoad_ = false;
    isLoading_ = false;
}

// ---- Banner -------------------------------------------------------------------------------------

void BannerAds_MyTarget::Init(const AdsId& id, std::shared_ptr<BaseAdsEvent> adsEvents) {
    // Unlike the full-screen Init, a repeated call is ignored: the first id and event receiver
    // stay.
    if (isInit_) return;
    isInit_ = true;
    adsType_ = AdsType::Banner;
    events_ = std::move(adsEvents);
    slot_ = SlotOf(id);
    id_ = std::to_string(slot_);
    RegionalLog(tessavel::Format("{0} Init ,adsid: {1}", "BannerAds_MyTarget", slot_));
    std::optional<platform::MyTargetTargeting> test;
    std::uint32_t slot = slot_;
    if (RegionalAdEnv::Get().Switches().myTarget) {
        slot = AdsIdData::MyTargetDemoSlot(AdsType::Banner);
        test = MyTargetTestTargeting();
    }
    view_ = platform::RegionalAdNetworks::MyTarget().CreateBanner(slot, true, test);
    auto weak = WeakSelf<BannerAds_MyTarget>();
    view_->OnLoaded = [weak] {
        auto self = weak.lock();
        if (!self || !self->view_) return;
        const RegionalAdEnv& env = RegionalAdEnv::Get();
        // Pixels become dp through dpi / 160. A 1080 x 2340 screen at 480 dpi is 360 x 780 dp, so
        // the banner is centred on 180 dp with its top edge kHeightDp above 780. A missing or zero
        // dpi counts as 160, where one pixel is one dp.
        const float dpi = env.dpi && env.dpi() > 0 ? env.dpi() : 160.0f;
        const float widthDp = (env.screenWidth ? env.screenWidth() : 0) / dpi * 160.0f;
        const float heightDp = (env.screenHeight ? env.screenHeight() : 0) / dpi * 160.0f;
        self->view_->SetPosition((widthDp - platform::IMyTargetBanner::kWidthDp) * 0.5f,
                                 heightDp - platform::IMyTargetBanner::kHeightDp);
        self->isLoad_ = true;
        self->isLoading_ = false;
        if (self->events_) self->events_->Loaded(self->id_);
    };
    view_->OnNoAd = [weak](const std::string& message) {
        auto self = weak.lock();
        if (!self) return;
        // Cleared ahead of the early return below, because the request has ended whether or not an
        // older banner stays.
        self->isLoading_ = false;
        // A refresh that finds no ad keeps the banner already loaded.
        if (self->isLoad_) return;
        self->isLoad_ = false;
        if (self->events_) self->events_->FailedToLoad(message);
    };
}

void BannerAds_MyTarget::Load() {
    if (!view_ || isLoad_ || isLoading_) return;
    isLoading_ = true;
    auto keep = shared_from_this();
    auto view = view_;
    view->Load();
}

void BannerAds_MyTarget::Show() {
    if (!view_ || !isLoad_) return;
    view_->Start();
    isShowing_ = true;
}

// isLoad_ stays set, so a later Show starts the same view again without another Load.
void BannerAds_MyTarget::Hide() {
    if (view_) view_->Stop();
    isLoading_ = false;
    isShowing_ = false;
}

int BannerAds_MyTarget::Height() {
    if (!view_) return 0;
    // Worked out on the first call that finds a view and then reused; a later change of dpi is not
    // picked up.
    if (!height_) height_ = BannerHeightPixels(RegionalAdEnv::Get().dpi ? RegionalAdEnv::Get().dpi() : 0);
    return *height_;
}

void BannerAds_MyTarget::Destroy() {
    if (view_) {
        // A standard exception from the SDK is logged and goes no further, so the flags below are
        // still cleared and the view is still released.
        try {
            view_->Stop();
            view_->Dispose();
        } catch (const std::exception& e) {
            RegionalLogError(std::string("BannerAds_MyTarget.Destroy,") + e.what());
        }
    }
    isLoad_ = false;
    isLoading_ = false;
    isShowing_ = false;
    view_.reset();
}

}  // namespace tessavel
