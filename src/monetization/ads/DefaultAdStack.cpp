/*
 * Joins the start-up schedule, the banner and the two full-screen objects into one stack. Init
 * starts the schedule, which calls back into RunStep; each ad step there sets its run flag, tests
 * the unlock, saves the first-load flag and then loads or makes its format. Until int_ and rv_
 * exist, calls for them do nothing.
 */
#include "monetization/ads/DefaultAdStack.h"

#include "engine/core/Debug.h"
#include "gamedata/game/GameDataServices.h"
#include "gamedata/records/FragmentData.h"
#include "gamedata/records/KeepGameData.h"
#include "platform/AdSdk.h"

namespace tessavel {

// ports_ has to stay declared before startup_ and banner_, because both are built from it.
DefaultAdStack::DefaultAdStack(DefaultAdStackPorts ports)
    : ports_(std::move(ports)), startup_(StartupPorts()), banner_(ports_.banner) {}

DefaultAdStartupPorts DefaultAdStack::StartupPorts() {
    auto startup = ports_.startup;
    // These callbacks replace whatever the caller put in the two fields. They capture `this`, so
    // the stack must stay at one address while the start-up can still call them.
    startup.sdkReady = [this] {
        ports_.setUmpLoadOver();
        UpdateAppMuted();
    };
    startup.runStep = [this](const AdScheduledStep& step) { RunStep(step); };
    return startup;
}

void DefaultAdStack::Init(engine::Behaviour* root) {
    root_ = root;
    startup_.Start();
}

void DefaultAdStack::RunStep(const AdScheduledStep& step) {
    if (step.step == AdStartStep::PurchaseService) {
        if (ports_.startPurchaseService) ports_.startPurchaseService(root_);
        return;
    }
    auto& keep = *ports_.banner.keep;
    auto& fragments = ports_.fragments();
    bool KeepGameData::*keepFlag = nullptr;
    bool FragmentData::*savedFlag = nullptr;
    FunctionType format = FunctionType::None;
    switch (step.step) {
    case AdStartStep::Rewarded:
        keepFlag = &KeepGameData::HaveLoadRv;
        savedFlag = &FragmentData::HaveLoadRv;
        format = FunctionType::RvAd;
        break;
    case AdStartStep::Interstitial:
        keepFlag = &KeepGameData::HaveLoadInt;
        savedFlag = &FragmentData::HaveLoadInt;
        format = FunctionType::IntAd;
        break;
    default:
        keepFlag = &KeepGameData::HaveLoadBanner;
        savedFlag = &FragmentData::HaveLoadBanner;
        format = FunctionType::BannerAd;
        break;
    }
    // Set before the unlock test on purpose of order: AdManager's CheckLoad methods need it to
    // load a format that unlocks later.
    keep.*keepFlag = true;
    if (!ports_.unlocked(format)) return;
    // Marking the first load here keeps the CheckLoad methods from loading the same format a
    // second time.
    if (!(fragments.*savedFlag)) {
        fragments.*savedFlag = true;
        ports_.saveFragments();
    }
    switch (step.step) {
    case AdStartStep::Rewarded: MakeRv(step.nativeDelaySeconds); break;
    case AdStartStep::Interstitial: MakeInt(step.nativeDelaySeconds); break;
    default: banner_.Load(true); break;
    }
}

void DefaultAdStack::MakeInt(float nativeDelay) {
    // The new object is made before the old one is released, so both exist briefly on a reload.
    // Without a maker the current object stays.
    if (ports_.makeIntAd) int_ = ports_.makeIntAd(root_, [this] { banner_.Destroy(); }, nativeDelay);
}

void DefaultAdStack::MakeRv(float nativeDelay) {
    if (ports_.makeRvAd) rv_ = ports_.makeRvAd(root_, [this] { banner_.Destroy(); }, nativeDelay);
}

void DefaultAdStack::LoadInt() { MakeInt(4.0f); }
void DefaultAdStack::LoadRv() { MakeRv(2.0f); }

void DefaultAdStack::ShowIntAd(const std::any& data, std::string_view pointEventName) {
    if (int_) int_->ShowIntAd(data, pointEventName, std::nullopt, {});
}

void DefaultAdStack::ShowIntAd(std::string_view tag, std::string_view pointEventName,
                               std::string_view successNotifyName, const std::any& successData) {
    // The tag travels as a std::string inside the std::any, so a reader must cast to std::string,
    // not string_view.
    if (int_) int_->ShowIntAd(std::string(tag), pointEventName, std::string(successNotifyName), successData);
}

void DefaultAdStack::ShowRvAd(const std::any& data, std::string_view tag, std::string_view pointEventName,
                              std::string_view successNotifyName) {
    if (rv_) rv_->ShowRvAd(data, tag, pointEventName, successNotifyName);
}

void DefaultAdStack::DestroyBannerAndInt() {
    // Destroy comes first because SetBannerShow(false) returns early when the banner is already
    // marked hidden and would leave a preloaded view. The second call clears isShow_, so a later
    // load stays hidden.
    banner_.Destroy();
    SetBannerShow(false);
    if (int_) int_->DestroySources();
}

void DefaultAdStack::Destroy() {
    if (ports_.unlocked(FunctionType::BannerAd)) banner_.Destroy();
    // Only the sources go; int_ and rv_ themselves remain and keep receiving calls.
    if (int_) int_->DestroySources();
    if (rv_) rv_->DestroySources();
}

void DefaultAdStack::UpdateAppMuted() {
    // A change made before the SDK is initialised is not stored here; the settings are read afresh
    // on the next call.
    if (!startup_.MobileAdsInitOver()) return;
    const auto sound = AdSoundFor(ports_.musicOff(), ports_.soundOff());
    ports_.startup.sdk->SetAppMuted(sound.muted);
    ports_.startup.sdk->SetAppVolume(sound.volume);
}

void DefaultAdStack::CheckAdTimeOut() {
    // Without a clock port both objects receive 0 as the current time.
    const long long now = ports_.nowMs ? ports_.nowMs() : 0;
    if (int_) int_->CheckAdTimeOut(now);
    if (rv_) rv_->CheckAdTimeOut(now);
}

}  // namespace tessavel
