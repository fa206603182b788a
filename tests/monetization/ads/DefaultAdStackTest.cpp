// The default ad stack put together on a stepped clock: each start-up step's flags, the format
// objects' makers with their native delays, forwarding without the objects, and the ads' sound.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "gamedata/game/GameDataServices.h"
#include "gamedata/records/FragmentData.h"
#include "gamedata/records/KeepGameData.h"
#include "monetization/ads/DefaultAdStack.h"
#include "platform/AdSdk.h"
#include "platform/ConsentPlatform.h"
#include "platform/MediationPartners.h"
#include "SteppedClock.h"

namespace tessavel::testing {
namespace {

// Consent that answers at once and without error, from inside the call. The start-up gets past
// this step with no clock time spent in the fake, and requests are allowed.
class StackConsent : public platform::IConsentPlatform {
public:
    void RequestConsentInfoUpdate(const platform::ConsentRequestParameters&, Done done) override { done(std::nullopt); }
    void LoadAndShowConsentFormIfRequired(Done done) override { done(std::nullopt); }
    bool CanRequestAds() const override { return true; }
    bool PrivacyOptionsRequired() const override { return false; }
    platform::ConsentAnswer Answer() const override { return platform::ConsentAnswer::Unknown; }
};

// A view of fixed size that reports no ad source; these tests only need it to exist.
class StackView : public platform::IBannerView {
public:
    int loads = 0;
    void LoadAd() override { ++loads; }
    void Show() override {}
    void Hide() override {}
    void Destroy() override {}
    float GetHeightInPixels() const override { return 50; }
    std::optional<platform::AdResponseInfo> GetResponseInfo() const override { return std::nullopt; }
};

// Initialize reports completion from inside the call, so the SDK counts as up as soon as the
// start-up reaches it. Interstitial and rewarded requests are swallowed: their callbacks are not
// called, so no ad of those kinds arrives.
class StackSdk : public platform::IAdSdk {
public:
    std::vector<std::pair<bool, float>> sound;
    int banners = 0;
    void SetRaiseAdEventsOnMainThread(bool) override {}
    void Initialize(InitDone done) override { done(platform::AdInitStatus{}); }
    void SetAppMuted(bool muted) override { sound.push_back({muted, -1}); }
    // Fills in the entry begun by SetAppMuted, so one update is one pair and muting has to come
    // first; on an empty list back() would be undefined. A volume left at -1 would mean that the
    // second call was missed.
    void SetAppVolume(float volume) override { sound.back().second = volume; }
    std::shared_ptr<platform::IBannerView> CreateBanner(const std::string&) override {
        ++banners;
        return std::make_shared<StackView>();
    }
    void LoadInterstitial(const std::string&, InterstitialDone) override {}
    void LoadRewarded(const std::string&, RewardedDone) override {}
};

// Writes to the fixture's log through a pointer, so its lines stand in one sequence with the
// purchase service's and survive the object itself.
class FakeInt : public IDefaultIntAd {
public:
    std::vector<std::string>* log;
    explicit FakeInt(std::vector<std::string>* l) : log(l) {}
    bool CanPlayIntAd(bool) override { return true; }
    bool CheckIntAdReady() override { return true; }
    void ShowIntAd(const std::any&, std::string_view point, std::optional<std::string> success, const std::any&) override {
        // Writes "-" when there is no success event, which tells the two ways of showing an
        // interstitial apart.
        log->push_back("int " + std::string(point) + " " + success.value_or("-"));
    }
    bool BothSourcesLoading() override { return false; }
    void CheckAdTimeOut(long long) override { log->push_back("int timeout"); }
    void DestroySources() override { log->push_back("int destroyed"); }
};

// The stack is not a member but is built by Make(), so a test can choose its settings first. Since
// the ports refer back to the fixture, the clock, records and log outlive the stack a test holds.
class DefaultAdStackTest : public ::testing::Test {
protected:
    SteppedClock clock;
    StackConsent consent;
    platform::NoMediationPartners partners;
    StackSdk sdk;
    KeepGameData keep;
    FragmentData fragments;
    std::set<FunctionType> locked;
    bool adsShown = true;
    bool musicOff = false;
    bool soundOff = false;
    int saves = 0;
    bool umpOver = false;
    std::vector<std::string> log;
    bool withMakers = false;

    // The switches behind lambdas are read whenever the stack asks and may change later.
    // `withMakers` is read once, here, so it must be set before the call.
    std::unique_ptr<DefaultAdStack> Make() {
        DefaultAdStackPorts p;
        // Immediate and delayed work share the one clock, and the same two functions serve the
        // start-up and the banner, so their steps run in one common order.
        auto post = [this](std::function<void()> fn) { clock.At(0, std::move(fn)); };
        auto delay = [this](float s, std::function<void()> fn) { clock.At(s, std::move(fn)); };
        p.startup = {&consent, &partners, &sdk, post, delay, [](std::string_view) {}, [this] { return adsShown; }, {}, {}};
        p.banner = {&sdk, &keep, "banner-unit", post, delay, [this] { return adsShown; }, [] { return true; },
                    [] { return false; }, [] { return false; }, [] { return 1.0f; }, [](float) {}, [](bool) {},
                    [](const std::vector<PaidImpressionEvent>&) {}, [](double) {}};
        p.unlocked = [this](FunctionType f) { return !locked.contains(f); };
        // The written-out return type matters: without it the lambda would return a copy, and the
        // flags set by the stack would not reach `fragments`.
        p.fragments = [this]() -> FragmentData& { return fragments; };
        p.saveFragments = [this] { ++saves; };
        p.setUmpLoadOver = [this] { umpOver = true; };
        p.musicOff = [this] { return musicOff; };
        p.soundOff = [this] { return soundOff; };
        p.nowMs = [] { return 1000LL; };
        // Logs the time in tenths of a second, cut to a whole number: 10.3 s is written as 103.
        p.startPurchaseService = [this](engine::Behaviour*) { log.push_back("purchase@" + std::to_string(int(clock.now * 10))); };
        // Otherwise the maker stays empty and the stack runs with no interstitial object. No
        // rewarded maker is set in either case.
        if (withMakers) {
            p.makeIntAd = [this](engine::Behaviour*, std::function<void()>, float native) {
                log.push_back("int made native " + std::to_string(int(native)));
                return std::make_unique<FakeInt>(&log);
            };
        }
        return std::make_unique<DefaultAdStack>(std::move(p));
    }
};

// The keep flags say that a step has run, the fragments flags that its format was really loaded.
// The locked interstitial gets the first but not the second, leaving two saves: one for the
// rewarded video and one for the banner.
TEST_F(DefaultAdStackTest, StepsSetTheirFlagsAndLockedFormatsStopThere) {
    locked = {FunctionType::IntAd};
    auto stack = Make();
    stack->Init(nullptr);
    clock.RunAll();
    EXPECT_TRUE(umpOver);
    EXPECT_TRUE(keep.HaveLoadRv && keep.HaveLoadInt && keep.HaveLoadBanner);
    EXPECT_TRUE(fragments.HaveLoadRv);
    EXPECT_FALSE(fragments.HaveLoadInt);
    EXPECT_TRUE(fragments.HaveLoadBanner);
    EXPECT_EQ(saves, 2);
    EXPECT_EQ(sdk.banners, 1);
    // The purchase step is due 10 s into the schedule; the other 0.3 s pass before the schedule
    // begins.
    EXPECT_EQ(log, (std::vector<std::string>{"purchase@103"}));
    // Without the format objects the forwarding answers false and does nothing.
    EXPECT_FALSE(stack->CheckIntAdReady());
    EXPECT_FALSE(stack->CanPlayIntAd(true));
    EXPECT_FALSE(stack->CheckRvAdReady());
    EXPECT_FALSE(stack->IntIsLoading());
    EXPECT_FALSE(stack->RvIsLoading());
    stack->ShowIntAd(std::any{}, "puzzle_enter");
    stack->ShowRvAd(std::any{}, "DailyBonus", "get_daliybonus", "DailyBonusRVLoadSuccess");
    stack->CheckAdTimeOut();
    EXPECT_EQ(log.size(), 1u);
}

// The interstitial object is made by its own step and so is logged before the purchase service.
// The 4 is the step's second time from the schedule, passed to the maker.
TEST_F(DefaultAdStackTest, FormatObjectsAreMadeByTheirStepAndLaterLoads) {
    withMakers = true;
    auto stack = Make();
    stack->Init(nullptr);
    clock.RunAll();
    EXPECT_EQ(log, (std::vector<std::string>{"int made native 4", "purchase@103"}));
    EXPECT_TRUE(stack->CheckIntAdReady());
    stack->ShowIntAd(std::any{}, "puzzle_enter");
    stack->ShowIntAd("FinishGetCoin", "get_doublecoins", "FinishGetCoinRVLoadSuccess", std::any{});
    stack->CheckAdTimeOut();
    stack->DestroyBannerAndInt();
    // Skips the two start-up lines already checked. The first show has no success event and is
    // logged with "-"; the second passes its own on. Its tag does not reach the log.
    EXPECT_EQ(std::vector<std::string>(log.begin() + 2, log.end()),
              (std::vector<std::string>{"int puzzle_enter -", "int get_doublecoins FinishGetCoinRVLoadSuccess",
                                        "int timeout", "int destroyed"}));
    EXPECT_FALSE(stack->Banner().HasView());
}

// The rewarded step still runs and sets its flag, since rewarded videos stay on offer without ads.
// The purchase service comes at 4.3 s: 4 s of schedule after the same 0.3 s as with ads.
TEST_F(DefaultAdStackTest, AdFreeSchedulesOnlyTheRewardedStepAndThePurchaseService) {
    adsShown = false;
    auto stack = Make();
    stack->Init(nullptr);
    clock.RunAll();
    EXPECT_TRUE(keep.HaveLoadRv);
    EXPECT_FALSE(keep.HaveLoadInt);
    EXPECT_FALSE(keep.HaveLoadBanner);
    EXPECT_EQ(sdk.banners, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"purchase@43"}));
}

// An update before Init is dropped, not queued: after the start-up there is one entry, the one the
// stack applies by itself from the switches as they are then.
TEST_F(DefaultAdStackTest, SoundFollowsTheSwitchesOnceTheSdkIsUp) {
    auto stack = Make();
    stack->UpdateAppMuted();
    EXPECT_TRUE(sdk.sound.empty());  // not before the SDK is up
    stack->Init(nullptr);
    clock.RunAll();
    ASSERT_EQ(sdk.sound.size(), 1u);  // applied as the SDK came up
    EXPECT_EQ(sdk.sound[0], (std::pair<bool, float>{false, 1.0f}));
    musicOff = true;
    stack->UpdateAppMuted();
    // Music is switched back on before sound goes off, so the third entry comes from the sound
    // switch alone. Each switch by itself gives muted and volume 0.
    musicOff = false;
    soundOff = true;
    stack->UpdateAppMuted();
    EXPECT_EQ(sdk.sound[1], (std::pair<bool, float>{true, 0.0f}));
    EXPECT_EQ(sdk.sound[2], (std::pair<bool, float>{true, 0.0f}));
}

}  // namespace
}  // namespace tessavel::testing
