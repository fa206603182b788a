// The interstitial and the rewarded video of the default stack as the game composes them: through
// the facade, on the house network with its plans and the desktop's native ad bridge, under stepped
// time. Which source shows, the interval, the show paths, the load pacing and its retries, stale
// and unanswered loads, and what a rewarded video pays.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/UISystem.h"
#include "framework/DeviceClock.h"
#include "framework/EventManager.h"
#include "framework/Signal.h"
#include "gamedata/game/GameDataManager.h"
#include "monetization/AnalyticsSenders.h"
#include "monetization/GameAds.h"
#include "monetization/ads/AdManager.h"
#include "monetization/ads/DefaultAdStack.h"
#include "monetization/ads/GoogleIntAd.h"
#include "monetization/ads/GoogleRvAd.h"
#include "platform/AdSdk.h"
#include "platform/ConsentPlatform.h"
#include "platform/MediationPartners.h"
#include "platform/NativeAdBridge.h"
#include "platform/desktop/ads/DesktopNativeAdBridge.h"
#include "platform/desktop/ads/HouseAdNetwork.h"
#include "platform/desktop/ads/HouseConsent.h"
#include "platform/desktop/ads/PlatformOverlay.h"
#include "platform/desktop/ads/RecordingMediationPartners.h"
#include "support/LogCapture.h"
#include "MonetizationFixture.h"

namespace tessavel::testing {
namespace {

// Steps a complete ad stack frame by frame and watches it from outside. Compose builds and
// installs the platform objects, Up runs the start-up chain, and a test then alternates waits with
// calls on the facade. Results come from the completion events, the recorded analytics and the
// network's on-screen state. Frames advance engine time and the device clock together, while
// extraMs_ advances the device clock alone. Tests with a case table often call TearDown and SetUp
// themselves for a fresh stack per case, so both must stand being run repeatedly on one object.
constexpr const char* kFullScreenConsentKey = "FullScreenAdsTest.ConsentAnswer";
constexpr std::int64_t kFullScreenClockBase = 1'767'225'600'000;  // 2026-01-01

// What the game heard of one event name: each payload as text.
class HeardPosts {
public:
    explicit HeardPosts(std::string name) : name_(std::move(name)) {
        // Registered under this object's address, so a listener must stay where it was made; the
        // fixture keeps each one behind a unique_ptr. The destructor has to name the same event
        // and method to undo it.
        EventManager::Instance().RegisterEvent(name_, this, &HeardPosts::On);
    }
    ~HeardPosts() { EventManager::Instance().UnRegisterEvent(name_, this, &HeardPosts::On); }
    void On(const EventObject& data) { payloads.push_back(AdPlaceText(data)); }
    std::vector<std::string> payloads;

private:
    std::string name_;
};

// What the full-screen and the native creative are worth. The defaults make the normal source the
// better paid one, 1,000,000 against 800,000.
struct CreativeValues {
    std::int64_t fullScreen = 1'000'000;
    std::int64_t native = 800'000;
};

class FullScreenAdsTest : public MoneyTest {
protected:
    void SetUp() override {
        MoneyTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be
        // tested here before more is built on it.
        if (HasFatalFailure()) return;
        engine::UISystem::Instance().Install();
        engine::PlayerPrefs::DeleteKey(kFullScreenConsentKey);
        AppConst::DebugMode = false;
        gdm().QualityType = QualityType::High;
        // The pacing option is on but the quality is High, so native loads are held back only in
        // the tests that also set Low.
        keep().UseLowQualityAdLoadOptimization = true;
        extraMs_ = 0;
        // The time is computed at each reading. With engine time at 2 s and extraMs_ at 120,000
        // the clock stands 122,000 ms past the base. The function captures this fixture, so
        // TearDown must remove it.
        DeviceClock::Instance().SetForTests(
            [this] {
                return kFullScreenClockBase + static_cast<std::int64_t>(engine::Time::timeAsDouble() * 1000) + extraMs_;
            },
            [](std::int64_t) { return std::int64_t{0}; });
        partners_ = std::make_unique<platform::RecordingMediationPartners>();
        // Needed for the case loops, which run SetUp again on the same fixture and would otherwise
        // see the last case's events.
        analytics_heard_.clear();
        heard_ = AnalyticsHeard().Subscribe([this](const std::string& name, const EventParameters& p, bool) {
            analytics_heard_.push_back({name, std::map<std::string, std::string>(p.begin(), p.end())});
        });
        completions_ = std::make_unique<HeardPosts>("IntADLoadSuccess");
        coins_ = std::make_unique<HeardPosts>("FinishGetCoinRVLoadSuccess");
        bonus_ = std::make_unique<HeardPosts>("DailyBonusRVLoadSuccess");
    }
    // The order matters: listeners go first, then the composed game, then the installed pointers,
    // and last the objects they pointed to. The bridge is destroyed before the network it was
    // built on.
    void TearDown() override {
        heard_ = {};
        completions_.reset();
        coins_.reset();
        bonus_.reset();
        if (composition_) composition_->Decompose();
        composition_.reset();
        // The installs were given raw pointers from the unique_ptrs, so they are cleared before
        // the owners let go.
        platform::AdSdk::Install(nullptr);
        platform::NativeAdBridge::Install(nullptr);
        platform::ConsentPlatform::Install(nullptr);
        platform::MediationPartners::Install(nullptr);
        bridge_.reset();
        consent_.reset();
        network_.reset();
        DeviceClock::Instance().ResetForTests();
        engine::PlayerPrefs::DeleteKey(kFullScreenConsentKey);
        MoneyTest::TearDown();
    }

    // Call it after SetUp and before Up. The plan scripts the answers to ad requests, the values
    // price the creatives, and lowEnd makes the device count as a weak one from the first load on.
    void Compose(platform::AdPlan plan = {}, CreativeValues values = {}, bool lowEnd = false) {
        platform::HouseAdSettings settings;
        settings.plan = std::move(plan);
        settings.dpi = 440;
        settings.creatives = {
            {"promo", platform::HouseCreative::Kind::FullScreen, "Ads/House/FullScreen/daily", "House · Promo",
             values.fullScreen, "A new puzzle every day", ""},
            {"native", platform::HouseCreative::Kind::Native, "Ads/House/Native/daily", "House · Native",
             values.native, "Your daily puzzle is waiting", "Play now"},
            {"strip", platform::HouseCreative::Kind::Banner, "Ads/House/Banner/daily", "House · Strip", 52000,
             "Daily", ""},
        };
        settings.playSound = [](const std::string&, float) {};
        // The bridge takes the network by reference, so the network has to exist first.
        network_ = std::make_unique<platform::HouseAdNetwork>(overlay_, std::move(settings));
        bridge_ = std::make_unique<platform::DesktopNativeAdBridge>(*network_);
        // Consent is not required here, so the start-up chain gets through without a test
        // answering a form.
        consent_ = std::make_unique<platform::HouseConsent>(
            overlay_, platform::HouseConsentSettings{.required = false, .prefsKey = kFullScreenConsentKey});
        platform::AdSdk::Install(network_.get());
        platform::NativeAdBridge::Install(bridge_.get());
        platform::ConsentPlatform::Install(consent_.get());
        platform::MediationPartners::Install(partners_.get());
        RegisterAds(*composition_);
        // Possible only after RegisterAds, when GameAds::Current() is there to be set, and still
        // ahead of the start-up chain that Up begins.
        if (lowEnd) GameAds::Current()->SetLowEndDevice([] { return true; });
    }
    static AdManager& facade() { return GameAds::Current()->facade(); }
    static DefaultAdStack& stack() { return GameAds::Current()->defaultStack(); }
    // Gives null while the stack has no interstitial, since a dynamic_cast of null is null. Up
    // polls for that, and the ad-free test expects it to stay so.
    static GoogleIntAd* Int() { return dynamic_cast<GoogleIntAd*>(stack().IntAd()); }
    static GoogleRvAd* Rv() { return dynamic_cast<GoogleRvAd*>(stack().RvAd()); }

    // The start-up chain, until the interstitial object exists.
    bool Up() {
        Begin();
        // Waits for both ad objects, so it cannot succeed for an ad-free player, who gets no
        // interstitial.
        return Until([] { return keep().UmpLoadOver && Int() && Rv(); }, 10);
    }
    // Each stepped frame waits for the native bridge's thread to hand over what the frame raised,
    // so a native callback arrives in the frame after its cause however busy the machine is.
    void Frame() {
        frames_.Step();
        if (bridge_) bridge_->Drain();
    }
    // Tests the condition before each frame and once more after the last, so one that already
    // holds costs no time. At 60 frames a second, a limit of 3 s allows 181 frames. The result
    // must be checked, since running out of time only returns false.
    bool Until(const std::function<bool()>& done, double seconds) {
        for (int frame = 0; frame <= static_cast<int>(seconds * 60); ++frame) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    void StepFor(double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) Frame();
    }
    // Asks for both ads held and no load in flight, so that the choice of source is a real choice
    // and not forced by one being missing.
    bool BothIntReady(double seconds = 12) {
        return Until([] { return Int()->NormalHeld() && Int()->NativeHeld() && !Int()->NormalLoading() &&
                                 !Int()->NativeLoading(); },
                     seconds);
    }
    bool BothRvReady(double seconds = 12) {
        return Until([] { return Rv()->NormalHeld() && Rv()->NativeHeld() && !Rv()->NormalLoading() &&
                                 !Rv()->NativeLoading(); },
                     seconds);
    }
    // Closes the ad on screen once its close button shows.
    bool CloseAd(double seconds = 7) { return Until([this] { return network_->CloseShowing(); }, seconds); }
    // The serving platform ("Admob", "Native") of each paid impression of a format, in order.
    std::vector<std::string> Served(const std::string& format) const {
        std::vector<std::string> out;
        // The at calls throw on a missing parameter, so an impression without its format or
        // platform fails the test instead of being passed over.
        for (const auto& [name, map] : analytics_heard_)
            if (name == "ad_impression" && map.at("ad_format") == format) out.push_back(map.at("ad_platform"));
        return out;
    }
    std::vector<std::string> Popups() const {
        std::vector<std::string> out;
        for (const auto& [name, map] : analytics_heard_) {
            // Searching backwards from position 0 can match only at the start, which makes this a
            // prefix test.
            if (name.rfind("popups_", 0) != 0) continue;
            auto reason = map.find("reason");
            // A reason is appended after a space, so expecting a bare name also asserts that no
            // reason was reported.
            out.push_back(name + (reason != map.end() ? " " + reason->second : ""));
        }
        return out;
    }
    // The data is what the listener of the success event later receives, which lets a test tell
    // which show paid.
    static void ShowRewarded(const char* data, const char* tag, const char* point, const char* success) {
        facade().ShowRvAd(std::string(data), tag, point, success);
    }

    // Declared ahead of the network and the consent built on it. Members are destroyed in reverse
    // order, so the overlay outlives them.
    platform::PlatformOverlay overlay_;
    std::unique_ptr<platform::HouseAdNetwork> network_;
    std::unique_ptr<platform::DesktopNativeAdBridge> bridge_;
    std::unique_ptr<platform::HouseConsent> consent_;
    std::unique_ptr<platform::RecordingMediationPartners> partners_;
    std::vector<std::pair<std::string, std::map<std::string, std::string>>> analytics_heard_;
    Subscription heard_;
    std::unique_ptr<HeardPosts> completions_, coins_, bonus_;
    // Added to the device clock only: hours can pass for an interval or an ad's age without a
    // single frame being stepped.
    std::int64_t extraMs_ = 0;
};

TEST_F(FullScreenAdsTest, BothReadyEachSourceShowsOnceThenTheBetterPaidOne) {
    struct Case {
        const char* name;
        CreativeValues values;
        const char* third;
    };
    // The first two shows take turns whatever the values; only the third compares them.
    const Case cases[] = {
        {"normal paid more", {1'500'000, 800'000}, "Admob"},
        {"native paid more", {800'000, 1'500'000}, "Native"},
        {"a tie goes to normal", {1'000'000, 1'000'000}, "Admob"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The test framework has already run SetUp, so the first pass takes down a fixture that
        // was never composed. That is why TearDown has to cope with empty pointers.
        TearDown();
        SetUp();
        Compose({}, c.values);
        ASSERT_TRUE(Up());
        for (int show = 1; show <= 3; ++show) {
            SCOPED_TRACE(show);
            // With only one source ready that one would show, and the order would say nothing
            // about preference.
            ASSERT_TRUE(BothRvReady());
            ASSERT_TRUE(facade().CheckRvAdReady(true));
            ShowRewarded("x", "DailyBonus", "get_daliybonus", "DailyBonusRVLoadSuccess");
            // Waits for the paid impression before closing, so each show is counted in Served.
            ASSERT_TRUE(Until([&] { return Served("Reward").size() == static_cast<size_t>(show); }, 3));
            ASSERT_TRUE(CloseAd());
        }
        EXPECT_EQ(Served("Reward"), (std::vector<std::string>{"Admob", "Native", c.third}));
        EXPECT_TRUE(bonus_->payloads.empty()) << "closed before the reward: nothing paid";
    }
}

TEST_F(FullScreenAdsTest, AnInterstitialCompletesHalfASecondAfterItOpensFromEitherSource) {
    Compose();
    ASSERT_TRUE(Up());
    // One composition serves both rounds: the normal source shows first, and the native one has
    // its turn next.
    for (const char* platform : {"Admob", "Native"}) {
        SCOPED_TRACE(platform);
        ASSERT_TRUE(BothIntReady());
        const size_t before = completions_->payloads.size();
        // Passing true leaves the interval out of the answer: the second round comes well within
        // 120 s of the first counted show and must still be allowed.
        ASSERT_TRUE(facade().CanPlayIntAd(true));
        facade().ShowIntAd(std::string("PauseUIPanel"), "puzzle_exit");
        ASSERT_TRUE(Until([this] { return network_->showing(); }, 1));
        const double opened = Since();
        ASSERT_TRUE(Until([&] { return completions_->payloads.size() > before; }, 2));
        // The tolerance of 0.15 s is nine frames, room for the opening and the completion each
        // being noticed at a frame.
        EXPECT_NEAR(Since() - opened, 0.5, 0.15);
        EXPECT_EQ(completions_->payloads.back(), "PauseUIPanel");
        ASSERT_TRUE(CloseAd());
        // Gives a second completion time to arrive before the count is checked.
        StepFor(1);
        EXPECT_EQ(completions_->payloads.size(), before + 1) << "once per show, not again when it is paid";
        EXPECT_EQ(Served("Interstitial").back(), platform);
    }
    EXPECT_EQ(Popups(), (std::vector<std::string>{"popups_timetoshow", "popups_show", "popups_timetoshow",
                                                  "popups_show"}));
}

TEST_F(FullScreenAdsTest, OnlyCountedShowsRestartTheInterval) {
    struct Case {
        const char* data;
        const char* successEvent;  // the rewarded fallback's own event, or none
        bool counted;
    };
    // The counted show comes last. Any earlier, its running interval would refuse the cases that
    // expect to be allowed at once.
    const Case cases[] = {
        {"LoadingUIPanel", nullptr, false},
        {"FinishGetCoin", "FinishGetCoinRVLoadSuccess", false},
        {"FinishGetAwardUIPanel", nullptr, false},
        {"PauseUIPanel", nullptr, true},
    };
    Compose();
    ASSERT_TRUE(Up());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        // Either source will do here, but no load may still be running when the show is asked for.
        ASSERT_TRUE(Until([] { return Int()->CheckIntAdReady() && !Int()->NormalLoading() &&
                                      !Int()->NativeLoading(); }, 12));
        // The case's data goes in as the tag, while "double coins" is the payload that must come
        // back with the success event.
        if (c.successEvent)
            facade().ShowIntAsRvFallback(std::string("double coins"), c.data, "get_doublecoins", c.successEvent);
        else
            facade().ShowIntAd(std::string(c.data), "puzzle_enter");
        // Asked right after the call, before any frame, so the interval has to start with the show
        // request and not with the ad opening.
        if (!c.counted) {
            EXPECT_TRUE(facade().CanPlayIntAd(false));
        } else {
            EXPECT_FALSE(facade().CanPlayIntAd(false));
            // No frame runs between these steps, so engine time adds nothing and the limit is met
            // to the millisecond: 119,999 is refused, and 119,999 + 1 = 120,000 is allowed.
            extraMs_ += 119'999;
            EXPECT_FALSE(facade().CanPlayIntAd(false)) << "119,999 ms after the show";
            extraMs_ += 1;
            EXPECT_TRUE(facade().CanPlayIntAd(false)) << "120,000 ms after the show";
        }
        ASSERT_TRUE(Until([this] { return network_->showing(); }, 1));
        ASSERT_TRUE(CloseAd());
    }
    EXPECT_EQ(coins_->payloads, (std::vector<std::string>{"double coins"}))
        << "the fallback completes with the rewarded caller's event and data";
    // The fallback's tag is absent, so a show that stands in for a rewarded video does not also
    // complete as an interstitial.
    EXPECT_EQ(completions_->payloads,
              (std::vector<std::string>{"LoadingUIPanel", "FinishGetAwardUIPanel", "PauseUIPanel"}));
}

TEST_F(FullScreenAdsTest, ShowPathsWithoutAnAd) {
    enum class Path { AdFree, Memory };
    struct Case {
        const char* name;
        Path path;
        std::vector<std::string> popups;
    };
    // An ad-free player leaves no popup events. The memory refusal reports both of them, although
    // nothing opens.
    const Case cases[] = {
        {"ad-free", Path::AdFree, {}},
        {"memory refusal", Path::Memory, {"popups_timetoshow", "popups_show"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Compose();
        facade().SetBannerShow(true);
        ASSERT_TRUE(Up());
        ASSERT_TRUE(BothIntReady());
        // The banner must have a view first, or its absence later would not show that it was
        // destroyed.
        ASSERT_TRUE(Until([] { return stack().Banner().HasView(); }, 10));
        if (c.path == Path::AdFree) {
            gdm().UserData->ShowAd = false;
        } else {
            keep().ADConfig[0] = 1 << 30;  // no device passes on its size
            keep().ADConfig[1] = 1 << 30;  // nor on its free memory
        }
        facade().ShowIntAd(std::string("AreaComplete"), "puzzle_part_pass");
        // Twelve frames, well short of the half second an opened ad takes to complete, so a
        // completion by now did not come from an opening.
        StepFor(0.2);
        EXPECT_EQ(completions_->payloads, (std::vector<std::string>{"AreaComplete"})) << "completed at once";
        EXPECT_EQ(Popups(), c.popups);
        EXPECT_FALSE(network_->showing());
        if (c.path == Path::AdFree) {
            EXPECT_FALSE(Int()->NormalHeld() || Int()->NativeHeld()) << "both sources destroyed";
        } else {
            EXPECT_FALSE(stack().Banner().HasView()) << "the banner destroyed";
            EXPECT_TRUE(Int()->NormalHeld()) << "the sources stay";
        }
    }
}

TEST_F(FullScreenAdsTest, ALowEndDeviceShowsTheNativeSourceOnly) {
    Compose({}, {}, /*lowEnd=*/true);
    ASSERT_TRUE(Up());
    ASSERT_TRUE(Until([] { return Int()->NativeHeld() && Rv()->NativeHeld(); }, 12));
    EXPECT_FALSE(Int()->NormalHeld() || Int()->NormalLoading());
    EXPECT_FALSE(Rv()->NormalHeld() || Rv()->NormalLoading());
    // The normal source would otherwise take the first show, so a native impression here means it
    // was passed over.
    facade().ShowIntAd(std::string("PauseUIPanel"), "puzzle_exit");
    ASSERT_TRUE(Until([this] { return Served("Interstitial").size() == 1; }, 3));
    EXPECT_EQ(Served("Interstitial"), (std::vector<std::string>{"Native"}));
}

TEST_F(FullScreenAdsTest, LowQualityPacesTheNativeLoadBehindTheNormalOne) {
    struct Case {
        const char* name;
        QualityType quality;
        std::vector<platform::AdOutcome> normalPlan;
        const char* pause;  // the pause logged once; none: both load side by side
    };
    // The two texts say that the normal interstitial has loaded, or is still loading, and that the
    // native load is paused. Hang keeps the normal load in flight for the whole case.
    const Case cases[] = {
        {"the other holds an ad", QualityType::Low, {platform::AdOutcome::Fill()},
         "Normal 插屏已经加载好了，暂停Native 插屏的加载"},
        {"the other is loading", QualityType::Low, {platform::AdOutcome::Hang()},
         "Normal 插屏正在加载中，暂停Native 插屏的加载"},
        {"high quality", QualityType::High, {platform::AdOutcome::Fill()}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // In place before Compose and Up, so a pause at the very first turn is caught too, and
        // made anew for each case.
        engine::testing::LogCapture log;
        // Has to follow SetUp, which puts the quality back to High.
        gdm().QualityType = c.quality;
        platform::AdPlan plan;
        plan.Set("house-interstitial", c.normalPlan);
        Compose(std::move(plan));
        ASSERT_TRUE(Up());
        // Eight seconds remain after the native turn at 4 s, enough for an unpaced load to fill.
        StepFor(12);  // the native source's turn came 4 s after the step
        if (c.pause) {
            EXPECT_FALSE(Int()->NativeHeld());
            // A paused source still counts as loading, so NativeLoading alone does not mean a
            // request is out.
            EXPECT_TRUE(Int()->NativeLoading()) << "waiting, not given up";
            EXPECT_EQ(log.Texts(c.pause).size(), 1u) << "logged once per run of pauses";
        } else {
            EXPECT_TRUE(Int()->NormalHeld() && Int()->NativeHeld());
            // Looks for the tail that both pause texts share, so it rules out either one.
            EXPECT_FALSE(log.Has("暂停Native 插屏的加载"));
        }
    }
}

TEST_F(FullScreenAdsTest, AFailedLoadIsRetriedAfterTenSecondsAndTheTierWait) {
    platform::AdPlan plan;
    // Outcomes are used up in order: the first request fails and the retry fills.
    plan.Set("house-interstitial", {platform::AdOutcome::Error("timed out"), platform::AdOutcome::Fill()});
    Compose(std::move(plan));
    ASSERT_TRUE(Up());
    const double started = Since();  // the request went out with the step
    ASSERT_TRUE(Until([] { return Int()->NormalHeld(); }, 20));
    // 1 s to fail, 10 s, the high tier's 2 s, 1 s to fill.
    EXPECT_NEAR(Since() - started, 14.0, 0.3);
}

TEST_F(FullScreenAdsTest, StaleAdsAndUnansweredLoadsAreReplacedAtTheCheck) {
    struct Case {
        const char* name;
        std::vector<platform::AdOutcome> plan;
        std::int64_t later;
        bool replaced;
    };
    // The limit for a held ad is 3,000,000 ms. The first case stays below it even with the frames
    // stepped around the jump: 2,990,000 + 1,500 = 2,991,500.
    const Case cases[] = {
        {"held under 50 minutes", {platform::AdOutcome::Fill()}, 2'990'000, false},
        {"held 3,000,001 ms", {platform::AdOutcome::Fill()}, 3'000'001, true},
        {"a load unanswered for 60 s", {platform::AdOutcome::Hang(), platform::AdOutcome::Fill()}, 60'001, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        platform::AdPlan plan;
        plan.Set("house-interstitial", c.plan);
        Compose(std::move(plan));
        ASSERT_TRUE(Up());
        // Long enough for the 1 s fill, so the ad is held before the clock jumps; a hung request
        // is still open.
        StepFor(1.5);
        const bool hung = c.plan.front().kind == platform::AdOutcomeKind::Hang;
        ASSERT_EQ(Int()->NormalHeld(), !hung);
        // Only the device clock leaps, so the ad or the load ages without the engine's own timers
        // running on.
        extraMs_ += c.later;
        facade().CheckAdTimeOut();
        // Just past the 2 s wait and short of the further second a fill takes, so the replacement
        // is caught while still loading.
        StepFor(2.1);
        EXPECT_EQ(Int()->NormalLoading(), c.replaced) << "reloading 2 s after the check";
        ASSERT_TRUE(Until([] { return Int()->NormalHeld(); }, 6)) << "a fresh ad";
    }
}

TEST_F(FullScreenAdsTest, AnAdFreePlayerStillWatchesARewardedVideoThatPaysOnce) {
    // Set before Compose, so the whole start-up chain already runs for an ad-free player.
    gdm().UserData->ShowAd = false;
    Compose();
    Begin();
    // Up would wait in vain for an interstitial object, so the test begins the chain and watches
    // the rewarded side alone.
    ASSERT_TRUE(Until([] { return Rv() && Rv()->NormalHeld(); }, 10));
    EXPECT_EQ(Int(), nullptr) << "no interstitial step in ad-free mode";
    ASSERT_TRUE(facade().CheckRvAdReady(true));
    ShowRewarded("coins 40", "FinishGetCoin", "get_doublecoins", "FinishGetCoinRVLoadSuccess");
    // The video is left open for its full length and one second more, so the reward is earned
    // before the close.
    ASSERT_TRUE(Until([this] { return !coins_->payloads.empty(); }, platform::HouseAdNetwork::kRewardedSeconds + 1));
    ASSERT_TRUE(CloseAd());
    // Leaves room for a second payment after the close, which the exact list below would reveal.
    StepFor(2);
    EXPECT_EQ(coins_->payloads, (std::vector<std::string>{"coins 40"}));
}

TEST_F(FullScreenAdsTest, ANativeVideoPaysOnlyWhenItRunsToItsReward) {
    Compose({}, {}, /*lowEnd=*/true);
    ASSERT_TRUE(Up());
    // The early close comes first, so the list is still empty when the watched round waits for its
    // payment.
    for (const bool watched : {false, true}) {
        SCOPED_TRACE(watched ? "watched" : "closed at once");
        ASSERT_TRUE(Until([] { return Rv()->NativeHeld() && !Rv()->NativeLoading(); }, 12));
        // Counted afresh each round because the impressions of both rounds add up in one list.
        const size_t paid = Served("Reward").size();
        ShowRewarded(watched ? "watched" : "closed", "DailyBonus", "get_daliybonus", "DailyBonusRVLoadSuccess");
        ASSERT_TRUE(Until([&] { return Served("Reward").size() == paid + 1; }, 3)) << "paid either way";
        if (watched) {
            ASSERT_TRUE(Until([this] { return !bonus_->payloads.empty(); }, 17));
        }
        ASSERT_TRUE(CloseAd());
        StepFor(2);
    }
    // The payload names the round, so this shows both that one payment was made and that the
    // closed video did not earn it.
    EXPECT_EQ(bonus_->payloads, (std::vector<std::string>{"watched"}));
}

}  // namespace
}  // namespace tessavel::testing
