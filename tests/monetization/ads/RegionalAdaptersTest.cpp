// The nine regional adapters over the house channels: one load at a time, a second show without
// a close, network B before its start-up has finished, the banners after Hide, and rewarded
// videos paid only when their network reports them watched through.
#include <gtest/gtest.h>

#include "RegionalAdsFixture.h"
#include "monetization/regional/AdsWaterfall.h"

namespace regionaltests {
namespace {

using platform::AdOutcome;
using tessavel::AdsId;
using tessavel::IBaseAds;

// The name is the adapter's key in the registry. The unit is text for networks Y and B and a
// number for network M.
struct AdapterCase {
    const char* name;
    AdsId unit;
};

// Returns a value, so a fatal ASSERT cannot be used here; an unregistered name is recorded as a
// failure and names the adapter.
std::shared_ptr<IBaseAds> Adapter(const std::string& name) {
    auto ads = tessavel::AdapterRegistry::Instance().Create(name);
    EXPECT_NE(ads, nullptr) << name;
    return ads;
}

class AdapterTest : public RegionalAdsTest {
protected:
    // The adapter's reports go into log through handlers that point at it. Resetting with log = {}
    // between cases empties the same object, so those handlers stay bound.
    std::shared_ptr<IBaseAds> Ready(const AdapterCase& c) {
        auto ads = Adapter(c.name);
        ads->Init(c.unit, log.Record());
        return ads;
    }
    EventLog log;
};

TEST_F(AdapterTest, ASecondLoadWhileLoadingOrLoadedDoesNothing) {
    const AdapterCase cases[] = {
        {"InterstitialAds_Yandex", std::string("u")}, {"RewardAds_Bigo", std::string("u")},
        {"InterstitialAds_MyTarget", std::uint32_t{77}}, {"BannerAds_Yandex", std::string("u")},
        {"BannerAds_Bigo", std::string("u")},         {"BannerAds_MyTarget", std::uint32_t{77}},
    };
    Make();
    // One start-up serves the whole loop. The readiness is kept by InitAds_Bigo, so it outlasts
    // the Make in each case that replaces the networks.
    StartBigo();
    for (const AdapterCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A second request of the unit would take the plan's failure.
        Make(Plan({{"u", {AdOutcome::Fill(), AdOutcome::NoFill()}}, {"77", {AdOutcome::Fill(), AdOutcome::NoFill()}}}));
        log = {};
        auto ads = Ready(c);
        ads->Load();
        // Comes while the first request is under way; the load further down comes once the ad is
        // there. Both must be ignored.
        ads->Load();
        EXPECT_TRUE(ads->IsLoading());
        frames.StepSeconds(1.5f);
        EXPECT_TRUE(ads->IsLoad());
        ads->Load();
        // Gives a wrongly started second request the time to answer. Without this wait its failure
        // would arrive after the checks.
        frames.StepSeconds(1.5f);
        EXPECT_EQ(log.loads, 1);
        EXPECT_EQ(log.failures, 0);
        ads->Destroy();
        EXPECT_FALSE(ads->IsLoad());
    }
}

TEST_F(AdapterTest, ASecondShowWithoutACloseReportsADismissal) {
    Make();
    StartBigo();
    for (const char* name : {"InterstitialAds_Bigo", "InterstitialAds_Yandex"}) {
        SCOPED_TRACE(name);
        log = {};
        auto ads = Ready({name, std::string("u")});
        ads->Load();
        frames.StepSeconds(1.5f);
        ASSERT_TRUE(ads->IsLoad());
        ads->Show();
        // Show uses up the loaded ad, so the second Show below has nothing to present and answers
        // with a close instead.
        EXPECT_FALSE(ads->IsLoad());
        // The first ad is still open: no close has been reported until the second Show.
        EXPECT_EQ(log.closes, 0);
        ads->Show();
        EXPECT_EQ(log.closes, 1);
        EXPECT_EQ(log.rewards, 1);  // an interstitial's dismissal carries the reward text
        ads->Destroy();
        // The step lets the overlay drop the ad before the next adapter shows its own under the
        // same path.
        frames.Step();
        EXPECT_FALSE(Active("PlatformOverlay/HouseAd"));
    }
}

// StartBigo is left out on purpose. The failure arrives inside Load, with no frame stepped, and
// clears the loading state.
TEST_F(AdapterTest, NetworkBBeforeItsStartUpHasFinishedReportsALoadFailure) {
    Make();
    for (const char* name : {"InterstitialAds_Bigo", "RewardAds_Bigo", "BannerAds_Bigo"}) {
        SCOPED_TRACE(name);
        log = {};
        auto ads = Ready({name, std::string("b-unit")});
        ads->Load();
        EXPECT_EQ(log.failures, 1);
        EXPECT_NE(log.lastFailure.find("is no ready!"), std::string::npos) << log.lastFailure;
        EXPECT_FALSE(ads->IsLoading());
    }
    EXPECT_TRUE(tessavel::InitAds_Bigo::isInit());  // the first load asked for the start-up
}

TEST_F(AdapterTest, BannersAfterHide) {
    Make();
    StartBigo();
    // Network M's and network Y's banners show again at once.
    for (const AdapterCase& c : {AdapterCase{"BannerAds_MyTarget", std::uint32_t{4104}},
                                 AdapterCase{"BannerAds_Yandex", std::string("y")}}) {
        SCOPED_TRACE(c.name);
        auto ads = Ready(c);
        ads->Load();
        frames.StepSeconds(1.5f);
        ads->Show();
        EXPECT_TRUE(ads->IsShowing());
        // The height is 50 × 440 / 160 = 137.5, cut down to 137.
        EXPECT_EQ(ads->Height(), 137);  // 50 dp at 440 dpi
        ads->Hide();
        EXPECT_FALSE(ads->IsShowing());
        // IsShowing changes at once, while the scene object is looked at after a frame.
        frames.Step();
        EXPECT_FALSE(Active("PlatformOverlay/HouseBanner"));
        ads->Show();
        EXPECT_TRUE(ads->IsShowing());
        frames.Step();
        EXPECT_TRUE(Active("PlatformOverlay/HouseBanner"));
        ads->Destroy();
        frames.Step();
    }
    // Network B's is gone after Hide: the next Show makes a new one and loads it.
    auto bigo = Ready({"BannerAds_Bigo", std::string("b")});
    bigo->Load();
    frames.StepSeconds(1.5f);
    bigo->Show();
    EXPECT_TRUE(bigo->IsShowing());
    // The badge names the network that filled the banner.
    EXPECT_EQ(TextOf("PlatformOverlay/HouseBanner/Badge/Source"), "B");
    bigo->Hide();
    frames.Step();
    EXPECT_EQ(Find("PlatformOverlay/HouseBanner"), nullptr);
    bigo->Show();
    // Show cannot present anything here. It starts a load and returns, and the caller has to show
    // again once that load has ended.
    EXPECT_FALSE(bigo->IsShowing());
    EXPECT_TRUE(bigo->IsLoading());
    // log is not cleared in this test and still counts the earlier banners, so the new load is
    // checked as a difference.
    const int loads = log.loads;
    frames.StepSeconds(1.5f);
    EXPECT_EQ(log.loads, loads + 1);
    bigo->Show();
    EXPECT_TRUE(bigo->IsShowing());
}

TEST_F(AdapterTest, ARewardedVideoPaysOnlyWhenItsNetworkReportsItWatchedThrough) {
    struct Case {
        const char* name;
        AdsId unit;
        const char* badge;
        // True lets the video run to its end before closing, false closes it early.
        bool watch;
    };
    const Case cases[] = {
        {"RewardAds_Bigo", std::string("r"), "B", false},         {"RewardAds_Bigo", std::string("r"), "B", true},
        {"RewardAds_Yandex", std::string("r"), "Network Y", false}, {"RewardAds_Yandex", std::string("r"), "Network Y", true},
        {"RewardAds_MyTarget", std::uint32_t{5}, "M", false},     {"RewardAds_MyTarget", std::uint32_t{5}, "M", true},
    };
    Make();
    StartBigo();
    // Each network is tried closed early and then watched, with the log cleared and a new adapter
    // each time.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.watch ? " watched" : " closed early"));
        log = {};
        auto ads = Ready({c.name, c.unit});
        ads->Load();
        frames.StepSeconds(1.5f);
        ASSERT_TRUE(ads->IsLoad());
        ads->Show();
        frames.Step();
        EXPECT_EQ(TextOf("PlatformOverlay/HouseAd/Badge/Source"), c.badge);
        // 15.5 s is enough for the network to report the video watched through, 3 s is not.
        // CloseAd then waits for the close button if it is not there yet.
        frames.StepSeconds(c.watch ? 15.5f : 3.0f);
        CloseAd();
        EXPECT_EQ(log.closes, 1);
        // The close is reported in both cases, so only the reward tells a paid view from an unpaid
        // one.
        EXPECT_EQ(log.rewards, c.watch ? 1 : 0);
        if (c.watch) {
            // Keeps back() off an empty list. A watched video leaves load, reward and closed, so
            // with closed last the single reward must have come earlier.
            ASSERT_GE(log.lines.size(), 2u);
            EXPECT_EQ(log.lines.back(), "closed");  // the reward comes before the close
        }
        ads->Destroy();
    }
}

TEST_F(AdapterTest, AFailedShowOfARewardedVideoClosesUnpaid) {
    // The failure strikes at the show, so the load still succeeds. The star covers both units used
    // below, "r" and 5.
    Make(Plan({{"*", {AdOutcome::ShowFailure()}}}));
    StartBigo();
    for (const AdapterCase& c : {AdapterCase{"RewardAds_Bigo", std::string("r")},
                                 AdapterCase{"RewardAds_Yandex", std::string("r")},
                                 AdapterCase{"RewardAds_MyTarget", std::uint32_t{5}}}) {
        SCOPED_TRACE(c.name);
        log = {};
        auto ads = Ready(c);
        ads->Load();
        frames.StepSeconds(1.5f);
        ASSERT_TRUE(ads->IsLoad());
        ads->Show();
        // The close is reported within Show itself, without a frame. Whoever waits for the end of
        // the show is therefore released even if the ad could not open.
        EXPECT_EQ(log.closes, 1);
        EXPECT_EQ(log.rewards, 0);
        ads->Destroy();
    }
}

TEST_F(AdapterTest, TheDebugSwitchSendsNetworkMToItsDemoSlot) {
    // Set before the adapter is made. The environment reads this member at each call, so no
    // further hand-over is needed.
    switches.myTarget = true;
    Make(Plan({{"4104", {AdOutcome::NoFill()}}}));  // the list's slot would fail
    auto ads = Ready({"BannerAds_MyTarget", std::uint32_t{4104}});
    ads->Load();
    frames.StepSeconds(1.5f);
    // The slot 4104 is planned to fail, so a successful load shows that a different slot was
    // requested.
    EXPECT_TRUE(ads->IsLoad());
    EXPECT_EQ(log.lines.front(), "load 4104");  // reported under the list's slot
}

}  // namespace
}  // namespace regionaltests
