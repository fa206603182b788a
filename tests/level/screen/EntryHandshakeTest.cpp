// The entry hand-shake: the entry logic once, after the later of "LoadingOver" and the board's
// load, and the hand-over once, by the 0.3 s delay, the interstitial's open event or its 2 s
// fallback.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/screen/EntryHandshake.h"

namespace tessavel {
namespace {

// The hooks write what they were asked to do into one log.
struct Recorder {
    std::vector<std::string> log;
    bool testLevel = false;
    bool adAllowed = true;

    EntryHandshake Make() {
        EntryHandshake::Hooks h;
        h.progress = [this](int step) { log.push_back("progress " + std::to_string(step)); };
        h.testLevel = [this] { return testLevel; };
        h.adAllowed = [this] { return adAllowed; };
        h.showAd = [this] { log.push_back("showAd"); };
        h.startFallback = [this] { log.push_back("startFallback"); };
        h.stopFallback = [this] { log.push_back("stopFallback"); };
        h.startDelay = [this] { log.push_back("startDelay"); };
        h.handOver = [this] { log.push_back("handOver"); };
        return EntryHandshake(std::move(h));
    }
};

using Log = std::vector<std::string>;

TEST(EntryHandshakeTest, LoadFirstThenLoadingOver) {
    Recorder r;
    EntryHandshake e = r.Make();
    e.OnLoadOver();
    EXPECT_TRUE(r.log.empty());
    e.OnLoadingOver(false);
    EXPECT_EQ(r.log, (Log{"progress 9", "progress 10", "startDelay"}));
    e.OnDelayOver();
    EXPECT_EQ(r.log.back(), "handOver");
    EXPECT_TRUE(e.handedOver());
}

TEST(EntryHandshakeTest, LoadingOverFirstWaitsForTheLoad) {
    Recorder r;
    EntryHandshake e = r.Make();
    e.OnLoadingOver(false);
    EXPECT_EQ(r.log, (Log{"progress 9"}));
    EXPECT_FALSE(e.enterLogicOver());
    e.OnLoadOver();
    EXPECT_EQ(r.log, (Log{"progress 9", "progress 10", "startDelay"}));
    // A second "LoadingOver" repeats the bar's step but not the entry logic.
    e.OnLoadingOver(false);
    EXPECT_EQ(r.log, (Log{"progress 9", "progress 10", "startDelay", "progress 9"}));
}

TEST(EntryHandshakeTest, InterstitialOpenEventHandsOverAtOnceAndTheFallbackIsIgnored) {
    Recorder r;
    EntryHandshake e = r.Make();
    e.OnLoadOver();
    e.OnLoadingOver(true);
    EXPECT_EQ(r.log, (Log{"progress 9", "progress 10", "startFallback", "showAd"}));
    e.OnAdOpened("SomeOtherPanel");  // another request's event
    EXPECT_FALSE(e.handedOver());
    e.OnAdOpened(EntryHandshake::kAdRequest);
    EXPECT_EQ(r.log.back(), "handOver");
    EXPECT_EQ(r.log[r.log.size() - 2], "stopFallback");
    const size_t before = r.log.size();
    e.OnFallbackOver();
    e.OnAdOpened(EntryHandshake::kAdRequest);
    EXPECT_EQ(r.log.size(), before);
}

TEST(EntryHandshakeTest, FallbackHandsOverAndALateOpenEventIsIgnored) {
    Recorder r;
    EntryHandshake e = r.Make();
    e.OnLoadingOver(true);
    e.OnLoadOver();
    e.OnFallbackOver();
    EXPECT_EQ(r.log.back(), "handOver");
    const size_t before = r.log.size();
    e.OnAdOpened(EntryHandshake::kAdRequest);
    EXPECT_EQ(r.log.size(), before);
    // The 0.3 s path was never started, and a stray delay hands nothing over again.
    e.OnDelayOver();
    EXPECT_EQ(r.log.size(), before);
}

TEST(EntryHandshakeTest, NoInterstitialWhenNotWantedNotAllowedOrATestLevel) {
    struct Case {
        const char* what;
        bool wanted, allowed, testLevel;
    };
    for (const Case& c : {Case{"not wanted", false, true, false}, Case{"not allowed", true, false, false},
                          Case{"test level", true, true, true}}) {
        SCOPED_TRACE(c.what);
        Recorder r;
        r.adAllowed = c.allowed;
        r.testLevel = c.testLevel;
        EntryHandshake e = r.Make();
        e.OnLoadOver();
        e.OnLoadingOver(c.wanted);
        EXPECT_EQ(r.log, (Log{"progress 9", "progress 10", "startDelay"}));
        EXPECT_FALSE(e.waitingAd());
        if (c.testLevel) {
            EXPECT_FALSE(e.needShowAd());
        }
        e.OnAdOpened(EntryHandshake::kAdRequest);  // no request: ignored
        EXPECT_FALSE(e.handedOver());
        e.OnDelayOver();
        EXPECT_TRUE(e.handedOver());
    }
}

TEST(EntryHandshakeTest, DelayBeforeTheEntryLogicHandsNothingOver) {
    Recorder r;
    EntryHandshake e = r.Make();
    e.OnDelayOver();
    e.OnFallbackOver();
    EXPECT_FALSE(e.handedOver());
    EXPECT_TRUE(r.log.empty());
}

}  // namespace
}  // namespace tessavel
