// The default stack's full-screen formats on a hand-driven SDK and native client under a stepped
// clock, for the paths the house network cannot reach: shows before the sources started, the
// rewarded video's grant against repeated callbacks, the bid pause, and a show with nothing ready.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "monetization/ads/GoogleIntAd.h"
#include "monetization/ads/GoogleRvAd.h"
#include "monetization/ads/NativeAd.h"
#include "platform/AdSdk.h"
#include "support/LogCapture.h"
#include "SteppedClock.h"

namespace tessavel::testing {
namespace {

// A rewarded ad that grants nothing by itself: Show keeps the reward callback, and the test calls
// it when the reward should arrive, even after another show has begun. Setting showable to false
// plays an ad that has been used up.
class HandRewarded : public platform::IRewardedAd {
public:
    std::function<void(const platform::AdReward&)> reward;
    int shows = 0;
    bool showable = true;
    bool CanShowAd() const override { return showable; }
    void Destroy() override {}
    std::optional<platform::AdResponseInfo> GetResponseInfo() const override {
        return platform::AdResponseInfo{"r", "adapter", "Hand source", "1", "i"};
    }
    void Show(std::function<void(const platform::AdReward&)> r) override {
        ++shows;
        reward = std::move(r);
    }
};

// Can be shown at any time and gives no response info, so the interstitial path also runs without
// a source name. Nothing closes it but the test.
class HandInterstitial : public platform::IInterstitialAd {
public:
    bool CanShowAd() const override { return true; }
    void Destroy() override {}
    std::optional<platform::AdResponseInfo> GetResponseInfo() const override { return std::nullopt; }
    void Show() override {}
};

// Loads wait for the test's answer.
class HandSdk : public platform::IAdSdk {
public:
    // Callbacks of loads not yet answered. The size counts requests since the test last took
    // entries out, so a test that looks for a reload first empties the list.
    std::vector<InterstitialDone> intLoads;
    std::vector<RewardedDone> rvLoads;
    void SetRaiseAdEventsOnMainThread(bool) override {}
    void Initialize(InitDone done) override { done(platform::AdInitStatus{}); }
    void SetAppMuted(bool) override {}
    void SetAppVolume(float) override {}
    std::shared_ptr<platform::IBannerView> CreateBanner(const std::string&) override { return nullptr; }
    void LoadInterstitial(const std::string&, InterstitialDone done) override { intLoads.push_back(std::move(done)); }
    void LoadRewarded(const std::string&, RewardedDone done) override { rvLoads.push_back(std::move(done)); }
};

// The native client the test raises events on, as the device would.
class HandClient : public INativeAdsClient {
public:
    // The counters belong to the fixture, not to the client, because each client goes away with
    // its native ad while the counts must run on over several ads.
    int* loads;
    int* shows;
    HandClient(int* l, int* s) : loads(l), shows(s) {}
    void LoadAd(const std::string&) override { ++*loads; }
    void Show() override { ++*shows; }
    void Destroy() override {}
    std::string GetAdUnitId() override { return "native"; }
    std::string GetMediationAdapterClassName() override { return {}; }
    std::string GetAdSourceName() override { return "Hand native"; }
    std::string GetAdSourceId() override { return {}; }
    std::string GetAdSourceInstanceName() override { return {}; }
    std::string GetAdSourceInstanceId() override { return {}; }
    std::string GetMediationValueByKey(const std::string&) override { return {}; }
};

// Holds the hand-driven SDK, the clock and the records the ports write to. Each test makes its ad
// object as a local, so it is destroyed before the members its ports point into.
class FullScreenSourcesTest : public ::testing::Test {
protected:
    SteppedClock clock;
    HandSdk sdk;
    // Not owned: the native ad holds the client, so this pointer is valid only while that ad
    // lives. It is null until a source first makes a native object, so tests run the clock past
    // the 2 s given to Start before they use it.
    HandClient* client = nullptr;  // of the latest native object
    int nativeLoads = 0;
    int nativeShows = 0;
    bool sdkStarted = true;
    bool network = true;
    bool lowQuality = false;
    std::vector<std::pair<std::string, std::string>> posted;  // event, payload text
    std::vector<std::string> sent;                            // analytics, with a reason when given
    std::vector<std::string> tips;
    std::string audio;

    // Builds the ports over the fixture. The SDK, network and quality answers read the fields at
    // each call, so a test can change them between steps; the other conditions are fixed to let
    // ads load and show.
    FullScreenAdPorts Ports() {
        FullScreenAdPorts p;
        p.sdk = &sdk;
        p.makeNative = [this](const std::string& unit, bool rewarded) -> std::unique_ptr<NativeAd> {
            auto c = std::make_unique<HandClient>(&nativeLoads, &nativeShows);
            // Taken before the move below, after which c is empty.
            client = c.get();
            if (rewarded) return std::make_unique<NativeRVAd>(unit, std::move(c));
            return std::make_unique<NativeAd>(unit, std::move(c));
        };
        p.normalUnit = "normal";
        p.nativeUnit = "native";
        p.post = [this](std::function<void()> fn) { clock.At(0, std::move(fn)); };
        p.delay = [this](float s, std::function<void()> fn) { clock.At(s, std::move(fn)); };
        // The frame count is dropped: the stepped clock has no frames, so the work is due at the
        // current time and runs with the next clock step.
        p.delayFrames = [this](int, std::function<void()> fn) { clock.At(0, std::move(fn)); };
        p.canShowAd = [] { return true; };
        p.memoryOk = [] { return true; };
        p.lowEndDevice = [] { return false; };
        p.sdkStarted = [this] { return sdkStarted; };
        p.haveNetwork = [this] { return network; };
        p.canLoadAd = [] { return true; };
        p.lowQuality = [this] { return lowQuality; };
        p.highTier = [] { return true; };
        p.nowMs = [this] { return static_cast<long long>(clock.now * 1000); };
        p.sendEvent = [this](std::string_view name, const std::map<std::string, std::string>& params) {
            // Only the reason is kept of the parameters, put behind the name, as in "popups_fail
            // internet_error"; an event without one is its bare name.
            auto reason = params.find("reason");
            sent.push_back(std::string(name) + (reason != params.end() ? " " + reason->second : ""));
        };
        p.sendPaid = [this](const std::vector<PaidImpressionEvent>& events) {
            // A paid report leaves only its event names in the list, so the tests can count
            // reports but not check their amounts.
            for (const auto& e : events) sent.push_back(e.first);
        };
        p.recordRevenue = [](double) {};
        p.postEvent = [this](std::string_view name, std::any payload) {
            // The payload is a std::any, which cannot be compared, so its text is kept.
            posted.push_back({std::string(name), AdPlaceText(payload)});
        };
        // Both audio ports append to one string, so the order and any repeat show up in the text.
        p.stopAudio = [this] { audio += "stopped"; };
        p.resumeMusic = [this] { audio += " resumed"; };
        p.showTip = [this](AdTip tip, AdTipPlace place) {
            tips.push_back(std::string(tip == AdTip::NoNetwork ? "no network" : "retry") +
                           (place == AdTipPlace::CoinAward ? " at the coin award" : " at the centre"));
        };
        p.removeBanner = [] {};
        return p;
    }
    // Answers the latest rewarded load: with the given ad, or with a no-fill error for null. The
    // zero-length run first lets a posted load reach the SDK. A failed ASSERT here leaves this
    // helper but not the calling test.
    void AnswerRv(std::shared_ptr<platform::IRewardedAd> ad) {
        clock.RunFor(0);
        ASSERT_FALSE(sdk.rvLoads.empty());
        // The callback is moved out and its entry removed before the call, so a load that starts
        // from inside the callback can add to the list without touching the function being run.
        auto done = std::move(sdk.rvLoads.back());
        sdk.rvLoads.pop_back();
        if (ad)
            done(std::move(ad), std::nullopt);
        else
            done(nullptr, platform::AdError{3, "no fill"});
    }
};

// The completion event is posted even though no ad was shown, so a caller that waits for it is not
// left hanging. A lost network gives its own reason even while start-up is unfinished; with the
// network up, an unfinished start-up and a missing Start call give the same reason. The clock is
// never run, so all of this happens inside the show call.
TEST_F(FullScreenSourcesTest, AnInterstitialBeforeItsSourcesStartedFailsAndCompletesAtOnce) {
    struct Case {
        const char* name;
        bool sdkStarted;
        bool network;
        const char* fail;
    };
    const Case cases[] = {
        {"start-up unfinished", false, true, "popups_fail init_not_over"},
        {"offline", false, false, "popups_fail internet_error"},
        {"no source started", true, true, "popups_fail init_not_over"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sent.clear();
        posted.clear();
        sdkStarted = c.sdkStarted;
        network = c.network;
        GoogleIntAd ad(Ports());
        ad.ShowIntAd(std::string("PauseUIPanel"), "puzzle_exit", std::nullopt, {});
        EXPECT_EQ(sent, (std::vector<std::string>{"popups_timetoshow", c.fail}));
        EXPECT_EQ(posted, (std::vector<std::pair<std::string, std::string>>{{"IntADLoadSuccess", "PauseUIPanel"}}));
    }
}

// Unlike an interstitial, a rewarded show that cannot run posts nothing, since its event is the
// grant. The caller gets a tip instead, at the coin award for FinishGetCoin and at the centre for
// DailyBonus. The tip says "no network" although the network port answers true: no source has
// started.
TEST_F(FullScreenSourcesTest, ARewardedShowBeforeAnySourceStartedTipsWhereTheCallerIs) {
    GoogleRvAd ad(Ports());
    ad.ShowRvAd(std::string("x"), "FinishGetCoin", "get_doublecoins", "FinishGetCoinRVLoadSuccess");
    ad.ShowRvAd(std::string("x"), "DailyBonus", "get_daliybonus", "DailyBonusRVLoadSuccess");
    EXPECT_EQ(tips, (std::vector<std::string>{"no network at the coin award", "no network at the centre"}));
    EXPECT_TRUE(sdk.rvLoads.empty()) << "no load is started";
    // Gives a delayed grant the time to appear before the check that none was posted.
    clock.RunFor(5);
    EXPECT_TRUE(posted.empty());
}

// The grant hangs on the earned reward. The two paid events, 1,230,000 micros or 1.23 USD each,
// yield two impression reports and no grant; the two reward callbacks after them yield one grant,
// with the payload and event name given to the show.
TEST_F(FullScreenSourcesTest, ANativeVideoGrantsOnceOnItsEarnedRewardNotOnItsPaidImpression) {
    GoogleRvAd ad(Ports());
    ad.Start(2.0f);
    AnswerRv(nullptr);  // the normal source fails and retries after 10 s
    clock.RunFor(3);
    ASSERT_NE(client, nullptr);
    client->OnAdLoaded.Raise();
    clock.RunFor(0.1);
    ASSERT_TRUE(ad.CheckRvAdReady());
    ad.ShowRvAd(std::string("day 3"), "MergeView", "unlock_calendar", "UnlockDailyRVLoadSuccess");
    EXPECT_EQ(nativeShows, 1);
    // Paid twice before the reward: the report is sent each time, nothing is granted.
    client->OnPaidEvent.Raise(platform::AdValue{1, 1'230'000, "USD"});
    client->OnPaidEvent.Raise(platform::AdValue{1, 1'230'000, "USD"});
    clock.RunFor(1);
    EXPECT_TRUE(posted.empty());
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "ad_impression"), 2);
    client->OnUserEarnedReward.Raise();
    client->OnUserEarnedReward.Raise();
    clock.RunFor(0.5);
    EXPECT_EQ(posted, (std::vector<std::pair<std::string, std::string>>{{"UnlockDailyRVLoadSuccess", "day 3"}}));
}

// One caller is remembered at a time. The second show replaces the first, so the reward of the
// normal ad, which the first caller opened, goes to "second". That uses up the pending grant, and
// the native reward that follows posts nothing.
TEST_F(FullScreenSourcesTest, ANewShowReplacesTheCallerTheNextRewardGoesTo) {
    GoogleRvAd ad(Ports());
    ad.Start(2.0f);
    auto normal = std::make_shared<HandRewarded>();
    AnswerRv(normal);
    clock.RunFor(3);
    client->OnAdLoaded.Raise();
    clock.RunFor(0.1);
    ad.ShowRvAd(std::string("first"), "DailyBonus", "get_daliybonus", "DailyBonusRVLoadSuccess");
    ASSERT_EQ(normal->shows, 1) << "the normal source first";
    ad.ShowRvAd(std::string("second"), "SaveImageUIPanel", "remove_logo", "SaveImageRVLoadSuccess");
    EXPECT_EQ(nativeShows, 1) << "then the native one";
    normal->reward(platform::AdReward{"coins", 1});
    clock.RunFor(0.5);
    client->OnUserEarnedReward.Raise();
    clock.RunFor(0.5);
    EXPECT_EQ(posted, (std::vector<std::pair<std::string, std::string>>{{"SaveImageRVLoadSuccess", "second"}}));
}

// The normal source fails at 0 s and the native one at 2.5 s, so the show at 2.6 s finds both idle
// and starts the reloads: the normal one at about 4.6 s, the native one at 6.6 s. The normal
// source's own retry, 10 s after its failure, is not reached, so the load seen here comes from the
// show.
TEST_F(FullScreenSourcesTest, NothingReadyAndNothingLoadingReloadsWithoutATip) {
    GoogleRvAd ad(Ports());
    ad.Start(2.0f);
    AnswerRv(nullptr);
    clock.RunFor(2.5);
    client->OnAdFailedToLoad.Raise(platform::NativeError{3, "no fill", "test"});
    clock.RunFor(0.1);
    ASSERT_EQ(nativeLoads, 1);
    // The precondition of the quiet path: with either source loading, the show would tip a retry,
    // as it does at the end.
    ASSERT_FALSE(ad.NormalLoading() || ad.NativeLoading());
    ad.ShowRvAd(std::string("x"), "DailyBonus", "get_daliybonus", "DailyBonusRVLoadSuccess");
    EXPECT_TRUE(tips.empty());
    clock.RunFor(2.0 + 0.01);  // the normal source's tier wait
    // AnswerRv took the first request out, so one entry means one new load.
    EXPECT_EQ(sdk.rvLoads.size(), 1u) << "the normal source loads now";
    EXPECT_EQ(nativeLoads, 1) << "the native one waits 2 s more";
    clock.RunFor(2.0);
    EXPECT_EQ(nativeLoads, 2);
    // While something loads, a show tips the retry instead.
    ad.ShowRvAd(std::string("x"), "DailyBonus", "get_daliybonus", "DailyBonusRVLoadSuccess");
    EXPECT_EQ(tips, (std::vector<std::string>{"retry at the centre"}));
}

// Follows low quality mode through its two brakes on the native source: the normal source holding
// an ad, and the normal source having paid more. Paid values arrive in micros, so 2,000,000
// against 1,000,000 is 2.00 against 1.00.
TEST_F(FullScreenSourcesTest, InLowQualityTheNativeSourceWaitsWhileTheNormalOneBidsHigher) {
    engine::testing::LogCapture log;
    lowQuality = true;
    GoogleRvAd ad(Ports());
    ad.Start(2.0f);
    auto normal = std::make_shared<HandRewarded>();
    AnswerRv(normal);
    clock.RunFor(2.1);
    EXPECT_EQ(nativeLoads, 0) << "paused: the normal source holds an ad";
    // The normal ad shown and paid 2.00: once it can no longer be shown the native source loads.
    ad.ShowRvAd(std::string("x"), "DailyBonus", "get_daliybonus", "DailyBonusRVLoadSuccess");
    ASSERT_EQ(normal->shows, 1);
    normal->OnAdPaid(platform::AdValue{1, 2'000'000, "USD"});
    // From here the normal source no longer holds a showable ad, which ends the first kind of
    // pause.
    normal->showable = false;
    clock.RunFor(6);
    EXPECT_EQ(nativeLoads, 1);
    EXPECT_EQ(log.Texts("Normal RewardVideo已经加载好了，暂停Native RewardVideo的加载").size(), 1u)
        << "logged once per run of pauses";
    client->OnAdLoaded.Raise();
    clock.RunFor(0.1);
    ad.ShowRvAd(std::string("x"), "DailyBonus", "get_daliybonus", "DailyBonusRVLoadSuccess");
    client->OnPaidEvent.Raise(platform::AdValue{1, 1'000'000, "USD"});
    client->OnAdDidDismissFullScreenContent.Raise();
    // The checks below look at the difference from this count, so they do not depend on how many
    // loads came before.
    const int before = nativeLoads;
    // 1 s for the close and 2 s for the tier wait make 3.0 s, so at 3.2 s a load would have
    // started if the bids had not been compared.
    clock.RunFor(3.2);  // closed: 1 s, then the tier wait
    EXPECT_EQ(nativeLoads, before) << "the normal source's 2.00 beats the native 1.00";
    EXPECT_TRUE(log.Has("RewardVideo竞价Normal 获胜，暂时不加载Native的RewardVideo"));
    clock.RunFor(2.0);
    EXPECT_EQ(nativeLoads, before + 1) << "after the bid pause the native source loads without asking again";
}

TEST_F(FullScreenSourcesTest, ANativeInterstitialCompletesOnceHalfASecondAfterItOpensPaidOrNot) {
    GoogleIntAd ad(Ports());
    ad.Start(2.0f);
    // Lets the posted load reach the SDK; before this the list may still be empty.
    clock.RunFor(0);
    ASSERT_EQ(sdk.intLoads.size(), 1u);
    sdk.intLoads.back()(nullptr, platform::AdError{3, "no fill"});
    clock.RunFor(2.1);
    ASSERT_NE(client, nullptr);
    client->OnAdLoaded.Raise();
    clock.RunFor(0.1);
    ad.ShowIntAd(std::string("AreaComplete"), "puzzle_part_pass", std::nullopt, {});
    clock.RunFor(0.1);
    ASSERT_EQ(nativeShows, 1);
    client->OnAdDidPresentFullScreenContrnt.Raise();
    clock.RunFor(0.4);
    EXPECT_TRUE(posted.empty());
    clock.RunFor(0.2);
    EXPECT_EQ(posted, (std::vector<std::pair<std::string, std::string>>{{"IntADLoadSuccess", "AreaComplete"}}))
        << "no paid impression came";
    client->OnPaidEvent.Raise(platform::AdValue{1, 800'000, "USD"});
    clock.RunFor(1);
    EXPECT_EQ(posted.size(), 1u) << "not again after the paid event";
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "popups_show"), 1);
}

// The sound stops inside the show call. After the close the music returns at 1 + 0.2 = 1.2 s, so
// it is still off at 1.1 s and back at 1.3 s. The reload is due at 1 + 2 = 3 s and is checked at
// 3.3 s.
TEST_F(FullScreenSourcesTest, AnInterstitialStopsTheSoundAndBringsTheMusicBackAfterItCloses) {
    GoogleIntAd ad(Ports());
    ad.Start(2.0f);
    clock.RunFor(0);
    ASSERT_EQ(sdk.intLoads.size(), 1u);
    auto normal = std::make_shared<HandInterstitial>();
    sdk.intLoads.back()(normal, std::nullopt);
    // Drops the answered request, so the count at the end is of the reload alone.
    sdk.intLoads.clear();
    ad.ShowIntAd(std::string("PauseUIPanel"), "puzzle_exit", std::nullopt, {});
    EXPECT_EQ(audio, "stopped");
    normal->OnAdFullScreenContentClosed();
    clock.RunFor(1.1);
    EXPECT_EQ(audio, "stopped");
    clock.RunFor(0.2);
    EXPECT_EQ(audio, "stopped resumed") << "0.2 s after the 1 s close step";
    clock.RunFor(2.0);
    EXPECT_EQ(sdk.intLoads.size(), 1u) << "reloaded after the close step and the tier wait";
}

// Same bids as in the bid pause test, 2.00 normal against 1.00 native, but the normal source fails
// a load before the native ad closes. The native source then loads after 1 + 2 = 3 s, where the
// other test still sees it held back at 3.2 s.
TEST_F(FullScreenSourcesTest, AFailedLoadInLowQualityClearsItsBid) {
    lowQuality = true;
    GoogleRvAd ad(Ports());
    ad.Start(2.0f);
    auto normal = std::make_shared<HandRewarded>();
    AnswerRv(normal);
    ad.ShowRvAd(std::string("x"), "DailyBonus", "get_daliybonus", "DailyBonusRVLoadSuccess");
    normal->OnAdPaid(platform::AdValue{1, 2'000'000, "USD"});
    normal->showable = false;
    clock.RunFor(4.1);
    ASSERT_NE(client, nullptr);
    client->OnAdLoaded.Raise();
    clock.RunFor(0.1);
    ad.ShowRvAd(std::string("x"), "DailyBonus", "get_daliybonus", "DailyBonusRVLoadSuccess");
    client->OnPaidEvent.Raise(platform::AdValue{1, 1'000'000, "USD"});
    // The normal source closes and fails its next load: its 2.00 no longer holds the native back.
    normal->OnAdFullScreenContentClosed();
    // Covers the close step of 1 s and the tier wait of 2 s, so the normal source has asked for
    // its next ad and AnswerRv has a request to fail.
    clock.RunFor(3.1);
    AnswerRv(nullptr);
    // Comes after the failed load on purpose: the bids are compared once the native source wants
    // to reload, and by then the normal bid has to be gone.
    client->OnAdDidDismissFullScreenContent.Raise();
    const int before = nativeLoads;
    clock.RunFor(3.1);
    EXPECT_EQ(nativeLoads, before + 1) << "loaded after the tier wait, without a bid pause";
}

}  // namespace
}  // namespace tessavel::testing
