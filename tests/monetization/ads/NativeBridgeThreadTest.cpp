// The native ads over the desktop's bridge and the house network: callbacks come from the bridge's
// own thread, the rewarded one earns at its countdown's end, a show before the load is refused.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "monetization/ads/NativeAd.h"
#include "platform/desktop/ads/DesktopNativeAdBridge.h"
#include "platform/desktop/ads/HouseAdsFixture.h"

namespace tessavel {
namespace {

// Pairs every event with the id of the thread that delivered it. The bridge calls back on its own
// thread while the test reads on another, so heard is touched only with mutex held.
class NativeBridgeTest : public houseads::HouseAdsTest {
protected:
    void SetUp() override {
        HouseAdsTest::SetUp();
        Make();
        // Dereferences network, so Make has to run first.
        bridge = std::make_unique<platform::DesktopNativeAdBridge>(*network);
    }
    void TearDown() override {
        // Takes down the bridge while the base fixture's parts still stand, the reverse of the
        // order in SetUp.
        bridge.reset();
        HouseAdsTest::TearDown();
    }

    // A template, so that plain and rewarded ads share the same subscriptions. The reward is left
    // out here and the rewarded test adds it itself.
    template <class Ad>
    void Listen(Ad& ad) {
        ad.OnAdLoaded.Add([this] { Note("loaded"); });
        ad.OnAdFailedToLoad.Add(
            [this](const AdErrorEventArgs& e) { Note("failed to load: " + e.GetMessage()); });
        ad.OnAdOpened.Add([this] { Note("opened"); });
        ad.OnPaidEvent.Add(
            [this](const platform::AdValue& v) { Note("paid " + std::to_string(v.valueMicros)); });
        ad.OnAdClosed.Add([this] { Note("closed"); });
        ad.OnAdFailedToShow.Add(
            [this](const AdErrorEventArgs& e) { Note("failed to show: " + e.GetMessage()); });
    }
    // Runs on whichever thread raises the event, so get_id here names the caller and not the test.
    void Note(std::string event) {
        std::lock_guard lock(mutex);
        heard.emplace_back(std::move(event), std::this_thread::get_id());
    }
    // Returns the whole history since SetUp, so each expectation repeats the earlier events. Drain
    // comes before the lock because a callback still under way needs the same mutex in Note;
    // draining with it held could deadlock.
    std::vector<std::string> Events() {
        bridge->Drain();
        std::lock_guard lock(mutex);
        std::vector<std::string> names;
        for (const auto& [name, thread] : heard) names.push_back(name);
        return names;
    }

    std::unique_ptr<platform::DesktopNativeAdBridge> bridge;
    std::mutex mutex;
    std::vector<std::pair<std::string, std::thread::id>> heard;
};

TEST_F(NativeBridgeTest, TheRewardedAdCallsBackFromTheBridgesThreadAndEarnsAtTheEnd) {
    NativeRVAd ad("native-unit", *bridge);
    Listen(ad);
    ad.OnUserEarnedReward.Add([this] { Note("reward"); });
    ad.LoadAd();
    // Brackets the load time: nothing at 0.9 s, loaded by 1.1 s.
    frames.StepSeconds(0.9f);
    EXPECT_TRUE(Events().empty());
    frames.StepSeconds(0.2f);
    EXPECT_EQ(Events(), (std::vector<std::string>{"loaded"}));
    EXPECT_TRUE(ad.IsLoaded());
    EXPECT_EQ(ad.GetAdSourceName(), "House · Decoration story");
    EXPECT_EQ(ad.GetAdUnitId(), "native-unit");
    ad.Show();
    // The loaded state is used up by Show itself, before a frame has run.
    EXPECT_FALSE(ad.IsLoaded());
    frames.Step();
    EXPECT_TRUE(Active("PlatformOverlay/HouseAd/Card/CallToAction"));
    // Stops just short of the countdown's end: the ad has opened and paid, but the reward is still
    // missing. The next 0.1 s completes it.
    frames.StepSeconds(14.9f);
    EXPECT_EQ(Events(), (std::vector<std::string>{"loaded", "opened", "paid 760000"}));
    frames.StepSeconds(0.1f);
    Press("PlatformOverlay/HouseAd/Close");
    EXPECT_EQ(Events(), (std::vector<std::string>{"loaded", "opened", "paid 760000", "reward", "closed"}));
    // Events has released its own lock by now. The mutex is not recursive, so Events must not be
    // called while this guard lives.
    std::lock_guard lock(mutex);
    for (const auto& [name, thread] : heard) {
        EXPECT_EQ(thread, bridge->threadId()) << name;
        EXPECT_NE(thread, std::this_thread::get_id()) << name;
    }
}

TEST_F(NativeBridgeTest, AShowBeforeTheLoadEndedIsRefusedByTheDevice) {
    NativeAd ad("native-unit", *bridge);
    Listen(ad);
    ad.LoadAd();
    // No frame runs between the load and the show, so the load is certainly still pending.
    ad.Show();
    frames.Step();
    EXPECT_EQ(Events(), (std::vector<std::string>{"failed to show: The ad is not loaded."}));
    EXPECT_FALSE(network->showing());
}

TEST_F(NativeBridgeTest, ADestroyedAdHearsNothingMore) {
    NativeAd ad("native-unit", *bridge);
    Listen(ad);
    ad.LoadAd();
    ad.Destroy();
    // Two seconds is well past the load time of about one, so a load that still reported would be
    // heard.
    frames.StepSeconds(2);
    EXPECT_TRUE(Events().empty());
}

TEST_F(NativeBridgeTest, UnknownClassesAndMethodsAreRefused) {
    std::string error;
    // A refused class yields null and a text in error.
    EXPECT_EQ(bridge->Create("quorvane.skiffora.customads.Interstitial_Admob",
                             platform::DesktopNativeAdBridge::kListenerInterface, nullptr, &error),
              nullptr);
    EXPECT_NE(error.find("no class"), std::string::npos) << error;
    struct Silent : platform::INativeListener {
        void Invoke(const std::string&, const platform::NativeArgs&) override {}
    };
    auto object = bridge->Create(platform::DesktopNativeAdBridge::kInterstitialClass,
                                 platform::DesktopNativeAdBridge::kListenerInterface,
                                 std::make_shared<Silent>(), &error);
    ASSERT_NE(object, nullptr) << error;
    // A refused call reports through its result's ok(), both for an unknown method and for a
    // missing argument.
    EXPECT_FALSE(object->Call("fly", {}).ok());
    EXPECT_FALSE(object->Call("loadAd", {}).ok()) << "loadAd takes the unit";
    EXPECT_TRUE(object->Call("loadAd", {std::string("u")}).ok());
}

}  // namespace
}  // namespace tessavel
