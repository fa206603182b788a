// The start-up chain under stepped time: the analytics platform's availability, the remote
// configuration against a test server, the fallback and the minimum, then attribution and ads.
#include "MonetizationFixture.h"

#include <chrono>
#include <thread>

namespace tessavel::testing {
namespace {

// The tests drive GoogleSDKManager from Init through its availability steps to the remote request,
// and check when the chain is over and which values KeepGameData then holds. Game time moves only
// with the frames stepped, while the HTTP server answers in real time, so where the timing matters
// the wait for the server uses frames of zero length. This text is the fullest answer served. It
// differs from the initial values where a test looks for the difference, such as ShowAdAtGameEnd,
// which starts true and is served false.
const char* const kFullConfig =
    R"({"ShowAdAtGameEnd": false, "ShowMainLevelGuideBtn": true, "ShowMainNextLevel": true,
  "UseNewComboData": true, "IsRussia": true, "UseLowQualityAdLoadOptimization": false,
  "top50Threshold": 0.1, "top40Threshold": 0.2, "top30Threshold": 0.3, "top20Threshold": 0.4, "top10Threshold": 0.5,
  "ADConfig": "1,2,3,4,5,6,7,8,9", "UseUnitPieceTemplateABTest": 2, "UseUnitPieceTemplate": false,
  "SpecialDevices": "moto x"})";

// A test that needs the answer at a chosen moment calls SetHold(true) before Begin, then
// RequestArrived, then StepTo that moment, then Answer. Both helpers return false when the limit
// is reached, so callers wrap them in ASSERT_TRUE.
class StartupChainTest : public MoneyTest {
protected:
    // Until the held remote request has reached the server.
    bool RequestArrived() {
        // The frames last 0.0f, so the request has real time to travel while the game clock, and
        // the chain's timing with it, stands still.
        return frames_.StepUntil([this] { return server_.inFlight() > 0; }, {.frames = 100000, .seconds = 30},
                                 0.0f);
    }
    // Releases the held answer and steps frames that take no game time until it is read.
    bool Answer() {
        server_.SetHold(false);
        if (!frames_.StepUntil(
                [this] { return analytics_->LastFetchStatus() != platform::RemoteFetchStatus::NoFetchYet; },
                {.frames = 100000, .seconds = 30}, 0.0f))
            return false;
        // The activation answers on the next frame, then the keys are read.
        frames_.StepFrames(3, 0.0f);
        return true;
    }
};

TEST_F(StartupChainTest, AnAnswerAtTwoSecondsWritesTheKeysAtOnceAndMovesOnAtFive) {
    UsePlatform(true);
    ServeConfig(kFullConfig);
    server_.SetHold(true);
    std::vector<std::string> devices;
    // devices is declared first and so outlives the subscription whose callback writes to it.
    Subscription heard =
        sdk().SpecialDevicesRead.Subscribe([&](const std::string& d) { devices.push_back(d); });
    Begin();
    ASSERT_TRUE(frames_.StepUntil([] { return sdk().remoteRequested(); }));
    EXPECT_TRUE(sdk().available());
    EXPECT_EQ(signIn_.auths, 1);
    EXPECT_EQ(cloud_.checks, 1);
    // Later times count from here and not from Begin, because the availability steps before the
    // request take frames of their own.
    const double requestedAt = Since();
    ASSERT_TRUE(RequestArrived());
    StepTo(requestedAt + 2.0);
    ASSERT_TRUE(Answer());
    // Shows that Answer spent no game time; 0.02 leaves room for one frame of 1/60 s, about 0.017.
    EXPECT_NEAR(Since() - requestedAt, 2.0, 0.02);
    EXPECT_TRUE(keep().ShowMainLevelGuideBtn) << "the keys are written as soon as the answer is read";
    EXPECT_FALSE(keep().ShowAdAtGameEnd);
    EXPECT_TRUE(keep().CanShowMainNextLevel);
    EXPECT_TRUE(keep().UseNewComboData);
    EXPECT_FALSE(keep().UseLowQualityAdLoadOptimization);
    // The five thresholds are stored from top50 down to top10.
    EXPECT_EQ(keep().TaiChi25Values, (std::vector<double>{0.1, 0.2, 0.3, 0.4, 0.5}));
    EXPECT_EQ(keep().ADConfig, (std::array<int, 9>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(keep().ABTestValue, 2);
    EXPECT_FALSE(keep().UseUnitPieceTemplate) << "test value 2 takes the remote flag";
    EXPECT_EQ(devices, (std::vector<std::string>{"moto x"}));
    EXPECT_FALSE(sdk().FileBaseDataGetOver()) << "not before 5 s after the request";
    StepTo(requestedAt + 4.9);
    EXPECT_FALSE(sdk().FileBaseDataGetOver());
    // 0.05 s past the limit is three frames, enough for the wait to end and the chain to move on.
    StepTo(requestedAt + 5.05);
    EXPECT_TRUE(sdk().FileBaseDataGetOver());
    EXPECT_TRUE(keep().IsRussiaUser) << "the remote regional flag";
    StepTo(requestedAt + 5.2);
    EXPECT_TRUE(flyer().initOver()) << "attribution 0.1 s after the chain moved on";
}

TEST_F(StartupChainTest, AnAnswerAtTwelveSecondsComesAfterTheFallbackButStillWritesTheKeys) {
    UsePlatform(true);
    ServeConfig(kFullConfig);
    server_.SetHold(true);
    Begin();
    ASSERT_TRUE(frames_.StepUntil([] { return sdk().remoteRequested(); }));
    const double requestedAt = Since();
    ASSERT_TRUE(RequestArrived());
    StepTo(requestedAt + 9.9);
    EXPECT_FALSE(sdk().FileBaseDataGetOver());
    StepTo(requestedAt + 10.05);
    EXPECT_TRUE(sdk().FileBaseDataGetOver()) << "the fallback at 10 s";
    // The fallback settles the regional flag without an answer, so it is false although the held
    // body says true.
    EXPECT_FALSE(keep().IsRussiaUser);
    EXPECT_FALSE(keep().ShowMainLevelGuideBtn);
    StepTo(requestedAt + 12.0);
    ASSERT_TRUE(Answer());
    EXPECT_TRUE(keep().ShowMainLevelGuideBtn) << "a late answer still writes its keys";
    // 18 s is more than five seconds after the answer at 12 s, so a minimum wait counted from the
    // late answer would be over by now too.
    StepTo(requestedAt + 18.0);
    EXPECT_FALSE(keep().IsRussiaUser) << "but no longer changes the regional flag";
}

TEST_F(StartupChainTest, WhatEndsTheChainAtOnceKeepsTheInitialValues) {
    struct Case {
        const char* name;
        bool platform;   // the desktop platform installed (else none is available)
        bool reachable;  // the device has a network
        int status;      // the config host's answer, 0 for the served body
        bool requested;  // a remote request reaches the server
    };
    // The full configuration is set on the server in each case, so initial values at the end show
    // that none of its keys was taken.
    const Case cases[] = {
        {"offline", true, false, 0, false},
        {"fetch error", true, true, 500, true},
        {"no configuration set", true, true, 404, true},
        {"platform unavailable", false, true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the managers, the server and the kept values are reset
        // before each of them.
        sdk().ResetForTests();
        flyer().ResetForTests();
        server_.Reset();
        keep().Init(gdm().BaseData.get());
        const int requestsBefore = server_.requestCount();
        UsePlatform(c.platform);
        ServeConfig(kFullConfig);
        if (c.status) server_.SetStatus("v1/config", c.status);
        // The reachable setting that the fixture gives the platform is true throughout, so the
        // offline case rests on this device value alone.
        device_.f.reach = c.reachable ? platform::NetworkReachability::ReachableViaLocalAreaNetwork
                                      : platform::NetworkReachability::NotReachable;
        Begin();
        if (c.requested) {
            ASSERT_TRUE(frames_.StepUntil([] { return sdk().remoteRequested(); }));
            const double requestedAt = Since();
            // Frames that take no game time while the server answers.
            ASSERT_TRUE(frames_.StepUntil([] { return sdk().FileBaseDataGetOver(); },
                                          {.frames = 100000, .seconds = 30}, 0.0f));
            // Exact equality works because the frames since the request had zero length; the
            // ten-second fallback could not come due in them.
            EXPECT_EQ(Since(), requestedAt) << "a failed fetch moves on when it answers, not at the fallback";
        } else {
            // The check and the six availability steps take a few frames; the last moves on in its own frame.
            bool requestedSeen = false;
            // The flag is sampled on each check, so a request noted along the way is remembered
            // even if the flag were cleared before the end.
            ASSERT_TRUE(frames_.StepUntil([&] {
                requestedSeen = requestedSeen || sdk().remoteRequested();
                return sdk().FileBaseDataGetOver();
            }));
            EXPECT_FALSE(requestedSeen);
            EXPECT_LT(Since(), 0.5);
        }
        // Availability follows the platform alone: the offline case is available and still sends
        // no request.
        EXPECT_EQ(sdk().available(), c.platform);
        EXPECT_EQ(server_.requestCount() - requestsBefore, c.requested ? 1 : 0);
        EXPECT_FALSE(keep().IsRussiaUser);
        EXPECT_FALSE(keep().ShowMainLevelGuideBtn);
        EXPECT_TRUE(keep().ShowAdAtGameEnd) << "initial value";
        EXPECT_TRUE(keep().UseUnitPieceTemplate) << "initial value";
        EXPECT_TRUE(keep().TaiChi25Values.empty());
        EXPECT_EQ(keep().ADConfig, KeepGameData::DefaultADConfig);
    }
}

TEST_F(StartupChainTest, TheRemoteKeysAsServed) {
    struct Case {
        const char* name;
        const char* config;
        std::array<int, 9> adConfig;
        int abTest;
        bool unitTemplate;
    };
    const auto d = KeepGameData::DefaultADConfig;
    // Only a list of exactly nine parts is taken: eight or ten leave the whole default, and a part
    // that is not a number keeps the default at its place, here d[2]. The test value picks the
    // template: 1 gives true although the flag is not served, 3 gives false although it is served
    // true, and an absent test value reads 0 and gives false.
    const Case cases[] = {
        {"eight parts", R"({"ADConfig": "1,2,3,4,5,6,7,8", "UseUnitPieceTemplateABTest": 1})", d, 1, true},
        {"nine parts, one not a number",
         R"({"ADConfig": "1,2,x,4,5,6,7,8,9", "UseUnitPieceTemplateABTest": 3,
           "UseUnitPieceTemplate": true})",
         {1, 2, d[2], 4, 5, 6, 7, 8, 9},
         3,
         false},
        {"ten parts", R"({"ADConfig": "1,2,3,4,5,6,7,8,9,10", "UseUnitPieceTemplate": true})", d, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sdk().ResetForTests();
        keep().Init(gdm().BaseData.get());
        UsePlatform(true);
        ServeConfig(c.config);
        Begin();
        ASSERT_TRUE(frames_.StepUntil(
            [this] { return analytics_->LastFetchStatus() != platform::RemoteFetchStatus::NoFetchYet; }));
        frames_.StepFrames(2);
        EXPECT_EQ(keep().ADConfig, c.adConfig);
        EXPECT_EQ(keep().ABTestValue, c.abTest);
        EXPECT_EQ(keep().UseUnitPieceTemplate, c.unitTemplate);
        // It starts true and none of the three bodies names it, so an absent key overwrites the
        // initial value instead of leaving it.
        EXPECT_FALSE(keep().ShowAdAtGameEnd) << "a key the service does not hold reads false";
    }
}

TEST_F(StartupChainTest, TheDeveloperRegionalSwitchCountsOnlyInADeveloperRun) {
    for (bool debug : {false, true}) {
        SCOPED_TRACE(debug ? "developer run" : "release run");
        sdk().ResetForTests();
        keep().Init(gdm().BaseData.get());
        AppConst::DebugMode = debug;
        // The switch is on in both runs and the served flag is false, so a true result can come
        // only from the switch.
        gdm().BaseData->Debug_Russia = true;
        UsePlatform(true);
        ServeConfig(R"({"IsRussia": false})");
        Begin();
        // The frames wait for the served answer in real time, so that the fallback's ten seconds of
        // game time never pass before a loaded machine's server has answered.
        ASSERT_TRUE(frames_.StepUntil(
            [this] {
                // At 1/60 s a frame, ten seconds of game time are 600 frames; with a 20 ms sleep
                // in each they take at least 12 s of real time.
                if (analytics_->LastFetchStatus() == platform::RemoteFetchStatus::NoFetchYet)
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                return sdk().FileBaseDataGetOver();
            },
            {.frames = 100000, .seconds = 60}));
        EXPECT_EQ(keep().IsRussiaUser, debug);
    }
    gdm().BaseData->Debug_Russia = false;
}

TEST_F(StartupChainTest, TheAdsStartAfterTheAttributionByTier) {
    struct Case {
        QualityType tier;
        double delay;
    };
    for (const Case& c : {Case{QualityType::High, 0.1}, Case{QualityType::Low, 1.0}}) {
        SCOPED_TRACE(c.delay);
        flyer().ResetForTests();
        ads_.inits.clear();
        gdm().QualityType = c.tier;
        // Set by hand because Begin would also start the chain in GoogleSDKManager; here the ads
        // are timed from the attribution's own Init.
        start_ = engine::Time::timeAsDouble();
        flyer().Init(host_);
        EXPECT_TRUE(flyer().initOver());
        // If this call counted, it would start a second wait in the same frame, and the size check
        // below would find 2 instead of 1.
        flyer().Init(host_);  // once
        // The ads must start within 0.05 s on either side of the delay: between 0.05 and 0.15 s
        // for High, between 0.95 and 1.05 s for Low.
        StepTo(c.delay - 0.05);
        EXPECT_TRUE(ads_.inits.empty());
        StepTo(c.delay + 0.05);
        ASSERT_EQ(ads_.inits.size(), 1u);
        EXPECT_NEAR(ads_.inits[0] - start_, c.delay, 0.02);
    }
}

}  // namespace
}  // namespace tessavel::testing
