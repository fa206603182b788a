// The regional event relay over the house channels: loads held back while a level is entered,
// the banner shown on load with its height announced once, the delay queue under stepped frames,
// and the end of each show handed back once.
#include <gtest/gtest.h>

#include "RegionalAdsFixture.h"
#include "monetization/regional/AdsEvents.h"
#include "platform/ConsentPlatform.h"

namespace regionaltests {
namespace {

using platform::AdOutcome;
using tessavel::AdsEvents;
using tessavel::AdsIdData;

// Plays the game's side of the relay. Its answers are open fields a test flips midway, and
// postponed work waits in clock until the test runs it.
class RelayHost : public tessavel::IAdsEventsHost {
public:
    bool canLoadBanner = true;
    bool canLoadAd = true;
    bool adsShown = true;
    std::vector<float> heights;
    DelayClock clock;

    bool CanLoadBanner() override { return canLoadBanner; }
    bool CanLoadAd() override { return canLoadAd; }
    // The source of the 2.0 s found in the clock throughout these tests.
    float TierDelay() override { return 2.0f; }
    // Turns pixels into canvas units: a 137 px banner is announced as 68.5.
    float UiScale() override { return 0.5f; }
    void BannerHeightChanged(float height) override { heights.push_back(height); }
    bool AdsShown() override { return adsShown; }
    void Delay(float seconds, std::function<void()> action) override { clock.At(seconds, std::move(action)); }
};

class RelayTest : public RegionalAdsTest {
protected:
    // Declared before relay, which refers to it and is therefore destroyed first.
    RelayHost host;
    AdsEvents relay{host};
};

TEST_F(RelayTest, ALoadWhileALevelIsEnteredRetriesEveryTwoSecondsThenLoadsOnce) {
    Make();
    host.canLoadAd = false;
    relay.LoadInterstitial();
    for (double t : {2.0, 4.0, 6.0}) {
        // Just one retry is pending at a time. Running it meets the same refusal and queues the
        // next 2 s on, so 2 leads to 4 and 4 to 6.
        EXPECT_EQ(host.clock.Times(), std::vector<double>{t});
        host.clock.RunUntil(t);
        EXPECT_EQ(relay.interstitial(), nullptr);
    }
    // The retry queued at 6 s is still waiting; it comes due at 8 s and now finds loading allowed.
    host.canLoadAd = true;
    host.clock.RunUntil(8.0);
    ASSERT_NE(relay.interstitial(), nullptr);
    EXPECT_TRUE(relay.IntAdIsLoading());
    EXPECT_EQ(host.clock.size(), 0u);  // no retry after the load
    frames.StepSeconds(1.5f);
    EXPECT_TRUE(relay.CheckIntAdReady());
}

TEST_F(RelayTest, ABannerIsShownWhenItLoadsAndItsHeightAnnouncedOnlyWhenItChanges) {
    Make();
    host.canLoadBanner = false;
    relay.LoadBanner();
    EXPECT_EQ(relay.banner(), nullptr);  // not wanted: nothing at all
    host.canLoadBanner = true;
    relay.LoadBanner();
    ASSERT_TRUE(frames.StepUntil([this] { return relay.banner()->IsLoad(); }));
    EXPECT_TRUE(relay.banner()->IsShowing());
    EXPECT_TRUE(Active("PlatformOverlay/HouseBanner"));
    EXPECT_EQ(TextOf("PlatformOverlay/HouseBanner/Badge/Source"), "Network Y");
    // 50 dp at 440 dpi is 137 px, at half a canvas unit per pixel.
    ASSERT_EQ(host.heights, std::vector<float>{68.5f});
    // Both calls below present the same banner at the same height, so heights must stay at one
    // entry.
    relay.ShowBanner();
    relay.LoadBanner();  // loaded: shown again, not loaded again
    EXPECT_EQ(host.heights.size(), 1u);
    EXPECT_FLOAT_EQ(relay.BannerHeight(), 68.5f);
    relay.DestroyBanner();
    EXPECT_FALSE(Active("PlatformOverlay/HouseBanner"));
}

TEST_F(RelayTest, QueuedRetriesRunOneAfterAnotherAboutFiveTimesTheirDelayApart) {
    std::vector<int> ranAt;
    int frame = 0;
    // frame is captured by reference, so each entry records the frame on which it ran.
    relay.AddQueue([&] { ranAt.push_back(frame); }, 1.0f);
    relay.AddQueue([&] { ranAt.push_back(frame); }, 1.0f);
    // Stops when both have run, or after 1000 frames if they do not.
    for (frame = 1; frame <= 1000 && ranAt.size() < 2; ++frame) relay.Step(frame, 1.0f / 60.0f);
    ASSERT_EQ(ranAt.size(), 2u);
    // Only every fifth frame's 1/60 s counts: a delay of 1 s takes about 300 frames (5 s).
    EXPECT_NEAR(ranAt[0], 305, 6);
    // The second delay starts only after the first entry has run. Counted side by side, both would
    // come due at about the same frame.
    EXPECT_NEAR(ranAt[1] - ranAt[0], 305, 6);
    EXPECT_EQ(relay.queued(), 0u);
}

TEST_F(RelayTest, AFailedBannerLoadIsRetriedByTheQueueAtTheNextPosition) {
    const auto& list = AdsIdData::BannerAdsIds();
    // Only the first position fails.
    Make(Plan({{tessavel::AdsIdText(list[0].AdsId), {AdOutcome::NoFill()}}}));
    relay.LoadBanner();
    frames.StepSeconds(1.5f);
    // The failure leaves one retry in the queue and has already moved the index on, so the retry
    // will ask for the second entry.
    EXPECT_EQ(relay.queued(), 1u);
    EXPECT_EQ(relay.banner()->index(), 1);
    // Steps frames for 2.1 s, but the relay's queue does not move with them: it advances only
    // through relay.Step.
    StartBigo();  // position 2 is network B's
    int frame = 0;
    while (relay.queued() && frame < 4000) relay.Step(++frame, 1.0f / 60.0f);
    // 10 s are 600 counted frames of 1/60 s, and with one frame in five counted that makes 3000.
    EXPECT_NEAR(frame, 3005, 10);  // a banner retry of 10 comes about 50 s later
    ASSERT_TRUE(frames.StepUntil([this] { return relay.banner()->IsLoad(); }));
    EXPECT_EQ(TextOf("PlatformOverlay/HouseBanner/Badge/Source"), "B");
}

TEST_F(RelayTest, OnlyAWatchedRewardedVideoAnswersTrueAndEachShowReloads) {
    Make();
    relay.LoadReward();
    ASSERT_TRUE(frames.StepUntil([this] { return relay.CheckRvAdReady(); }));
    std::vector<bool> results;
    relay.ShowVideo([&](bool ok) { results.push_back(ok); });
    frames.StepSeconds(16);  // watched through: the network reports the reward
    EXPECT_TRUE(results.empty());  // paid at the close, not before
    CloseAd();
    EXPECT_EQ(results, std::vector<bool>{true});
    // The close has also scheduled the next load, one tier delay ahead.
    EXPECT_EQ(host.clock.Times(), std::vector<double>{2.0});

    host.clock.RunUntil(2.0);
    ASSERT_TRUE(frames.StepUntil([this] { return relay.CheckRvAdReady(); }));
    relay.ShowVideo([&](bool ok) { results.push_back(ok); });
    frames.StepSeconds(3);
    // The first result stays in the vector, so the unpaid view appears as a second entry.
    CloseAd();  // closed early: not paid
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
}

// An adapter whose reports the test makes.
class ScriptedAds final : public tessavel::BaseAds {
public:
    // Static because the relay creates the adapter through the registry and the test does not get
    // hold of it. Each Init overwrites it, so it belongs to the newest adapter.
    static inline std::shared_ptr<tessavel::BaseAdsEvent> record;
    void Init(const tessavel::AdsId&, std::shared_ptr<tessavel::BaseAdsEvent> events) override { record = events; }
    // Reports the load before returning, so the relay is ready straight after LoadReward, with no
    // frames or networks.
    void Load() override {
        loaded_ = true;
        record->Loaded("scripted");
    }
    bool IsLoad() override { return loaded_; }
    // Reports nothing; the test itself plays the reward, the close or the failure.
    void Show() override { loaded_ = false; }

private:
    bool loaded_ = false;
};

TEST_F(RelayTest, ASecondCloseOfOneShowFindsNoCallbackAndOnlySchedulesALoad) {
    // Put in before the load that creates the adapter. Network Y is first in the rewarded list, so
    // its name is the one asked for.
    tessavel::AdapterRegistry::Instance().SetForTests("RewardAds_Yandex",
                                                     [] { return std::make_shared<ScriptedAds>(); });
    relay.LoadReward();
    ASSERT_TRUE(relay.CheckRvAdReady());
    std::vector<bool> results;
    relay.ShowVideo([&](bool ok) { results.push_back(ok); });
    // A copy of its own, which keeps this show's record alive if a later Init replaces the static
    // one.
    auto record = ScriptedAds::record;
    record->EarnedReward("watched", 1);
    record->Closed();
    // The callback was used up by the first close, so no second result appears. Each close still
    // schedules a load, hence two entries in the clock.
    record->Closed();
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(host.clock.size(), 2u);
    // A failure to show answers false.
    host.clock.RunUntil(2.0);
    ASSERT_TRUE(relay.CheckRvAdReady());
    relay.ShowVideo([&](bool ok) { results.push_back(ok); });
    // Fetched again, because the reload may have set up a new adapter with a new record.
    record = ScriptedAds::record;
    record->OnFailedToShowEvent("could not show");
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
    // The static would otherwise carry the record past the end of this test and its relay.
    ScriptedAds::record.reset();
}

TEST_F(RelayTest, AnInterstitialCloseCallsItsCallbackOnceAndReloadsAfterTheTierDelay) {
    Make();
    relay.LoadInterstitial();
    ASSERT_TRUE(frames.StepUntil([this] { return relay.CheckIntAdReady(); }));
    int closed = 0;
    relay.ShowInterstitial([&] { ++closed; });
    EXPECT_EQ(TextOf("PlatformOverlay/HouseAd/Badge/Source"), "Network Y");
    CloseAd();
    EXPECT_EQ(closed, 1);
    // The close schedules exactly one load, which starts when the clock reaches that time.
    EXPECT_EQ(host.clock.Times(), std::vector<double>{2.0});
    host.clock.RunUntil(2.0);
    EXPECT_TRUE(relay.IntAdIsLoading());
}

TEST_F(RelayTest, RegainingTheFocusReloadsTheBannerWhileAdsAreShown) {
    Make();
    relay.OnFocus(true);
    ASSERT_EQ(host.clock.Times().size(), 1u);
    // Compared with a tolerance because the delay passes through a float, where 0.6 becomes about
    // 0.60000002.
    EXPECT_NEAR(host.clock.Times()[0], 0.6, 1e-6);
    // Runs slightly past the due time, then the banner must exist.
    host.clock.RunUntil(0.7);
    EXPECT_NE(relay.banner(), nullptr);
    host.adsShown = false;
    // With ads not shown, neither gaining nor losing the focus may schedule anything.
    relay.OnFocus(true);
    relay.OnFocus(false);
    EXPECT_EQ(host.clock.size(), 0u);
}

TEST_F(RelayTest, StartingTheRelayStartsNetworkBWithTheRecordedConsent) {
    Make();
    consent = {};  // the player gave nothing
    relay.OnStart();
    // Fatal, because the next lines dereference it.
    ASSERT_NE(networks->bigoConsent(), nullptr);
    EXPECT_FALSE(networks->bigoConsent()->gdpr);
    EXPECT_FALSE(networks->bigoConsent()->coppa);
    // The consent is handed over at the start, while readiness comes only after the network's 2 s.
    EXPECT_FALSE(tessavel::InitAds_Bigo::IsReady());
    frames.StepSeconds(2.1f);
    EXPECT_TRUE(tessavel::InitAds_Bigo::IsReady());
}

}  // namespace
}  // namespace regionaltests

namespace regionaltests {
namespace {

// Completes both requests at once without an error, so the answer field is the only thing that
// varies.
class AnsweredConsent final : public platform::IConsentPlatform {
public:
    platform::ConsentAnswer answer = platform::ConsentAnswer::Unknown;
    void RequestConsentInfoUpdate(const platform::ConsentRequestParameters&, Done done) override { done(std::nullopt); }
    void LoadAndShowConsentFormIfRequired(Done done) override { done(std::nullopt); }
    bool CanRequestAds() const override { return true; }
    bool PrivacyOptionsRequired() const override { return false; }
    platform::ConsentAnswer Answer() const override { return answer; }
};

TEST(RegionalConsent, NetworkBIsToldOnlyWhatThePlayerAgreedTo) {
    struct Case {
        platform::ConsentAnswer answer;
        bool given;
    };
    // No answer yet counts as a refusal; only an explicit yes is passed on.
    const Case cases[] = {
        {platform::ConsentAnswer::Unknown, false},
        {platform::ConsentAnswer::Declined, false},
        {platform::ConsentAnswer::Accepted, true},
    };
    AnsweredConsent consent;
    platform::ConsentPlatform::Install(&consent);
    // Puts back the environment's own consent function, the one under test here; the other tests
    // replace it with a member of their fixture.
    tessavel::RegionalAdEnv::Get().Reset();
    for (const Case& c : cases) {
        consent.answer = c.answer;
        const platform::BigoConsent told = tessavel::RegionalAdEnv::Get().consent();
        // One answer decides all four flags together.
        EXPECT_EQ(told.gdpr, c.given);
        EXPECT_EQ(told.ccpa, c.given);
        EXPECT_EQ(told.lgpd, c.given);
        EXPECT_EQ(told.coppa, c.given);
    }
    // consent is a local object, so the installed pointer has to be withdrawn before it goes out
    // of scope.
    platform::ConsentPlatform::Install(nullptr);
}

}  // namespace
}  // namespace regionaltests
