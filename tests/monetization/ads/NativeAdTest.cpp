// The native full-screen ads over a recording bridge: the class names, the methods called by name,
// the forwarding of each callback, and the loaded mark.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "monetization/ads/NativeAd.h"
#include "monetization/ads/NativeClient.h"
#include "platform/NativeAdBridge.h"

namespace tessavel {
namespace {

// A device side that records what the game called and lets the test call the listener.
class RecordingBridge final : public platform::INativeAdBridge {
public:
    // Stands for the object on the device. It holds a plain pointer to the bridge and writes to it
    // even in its destructor, so the bridge must outlive the ad; the tests declare the bridge
    // first for that reason.
    struct Object final : platform::INativeObject {
        RecordingBridge* bridge;
        explicit Object(RecordingBridge* b) : bridge(b) {}
        ~Object() override { bridge->released = true; }
        platform::NativeCallResult Call(const std::string& method,
                                        const platform::NativeArgs& args) override {
            // Text arguments are joined to the method name, as in "loadAd unit-1"; arguments of
            // other types are left out.
            std::string line = method;
            for (const auto& a : args)
                if (const auto* s = std::get_if<std::string>(&a)) line += " " + *s;
            bridge->calls.push_back(line);
            if (method == "getAdSourceName") return platform::NativeCallResult::Ok("House · Shop");
            // The one failing answer, used to see what a getter does when the device reports an
            // error.
            if (method == "getAdSourceId") return platform::NativeCallResult::Fail("no source yet");
            return platform::NativeCallResult::Ok();
        }
    };

    // Records the class and interface asked for and keeps the listener, through which the test
    // later plays the device. The error text is left alone because creation succeeds here.
    std::unique_ptr<platform::INativeObject> Create(const std::string& className,
                                                    const std::string& listenerInterface,
                                                    std::shared_ptr<platform::INativeListener> l,
                                                    std::string*) override {
        classes.push_back(className + " / " + listenerInterface);
        listener = std::move(l);
        return std::make_unique<Object>(this);
    }
    // Calls the listener the way the device would, by method name. An ad has to exist first, as
    // the listener is set when its object is created.
    void Callback(const std::string& method, platform::NativeArgs args = {}) {
        listener->Invoke(method, args);
    }

    std::vector<std::string> classes;
    std::vector<std::string> calls;
    std::shared_ptr<platform::INativeListener> listener;
    bool released = false;
};

// What an ad object raised, in order.
struct Heard {
    std::vector<std::string> events;
    std::vector<platform::AdValue> paid;

    // A template, so the handlers are added to the ad's own type. They capture this, so the Heard
    // object must stay where it is while the ad can still raise events. The reward event is not
    // covered here; the test that needs it subscribes itself.
    template <class Ad>
    void Listen(Ad& ad) {
        ad.OnAdLoaded.Add([this] { events.push_back("loaded"); });
        ad.OnAdFailedToLoad.Add(
            [this](const AdErrorEventArgs& e) { events.push_back("failed to load: " + e.GetMessage()); });
        ad.OnPaidEvent.Add([this](const platform::AdValue& v) {
            events.push_back("paid");
            paid.push_back(v);
        });
        ad.OnAdOpened.Add([this] { events.push_back("opened"); });
        ad.OnAdClosed.Add([this] { events.push_back("closed"); });
        ad.OnAdFailedToShow.Add(
            [this](const AdErrorEventArgs& e) { events.push_back("failed to show: " + e.GetMessage()); });
    }
};

// The call list holds "getAdSourceId" although that getter throws: the call reaches the device,
// and its failed result becomes the exception. The inner block ends the ad's life before the
// bridge's, so the release can be checked.
TEST(NativeAdTest, MakesTheInterstitialClassAndCallsItsMethodsByName) {
    RecordingBridge bridge;
    {
        NativeAd ad("unit-1", bridge);
        EXPECT_EQ(bridge.classes, (std::vector<std::string>{std::string(NativeClient::kAdClass) + " / " +
                                                            NativeClient::kListenerInterface}));
        EXPECT_FALSE(ad.IsLoaded());
        ad.LoadAd();
        EXPECT_EQ(ad.GetAdSourceName(), "House · Shop");
        EXPECT_THROW(ad.GetAdSourceId(), std::runtime_error);
        ad.GetMediationValueByKey("k");
        ad.Destroy();
        EXPECT_EQ(bridge.calls, (std::vector<std::string>{"loadAd unit-1", "getAdSourceName", "getAdSourceId",
                                                          "getMediationValueByKey k", "destroy"}));
    }
    EXPECT_TRUE(bridge.released) << "the device's object goes with the ad";
}

// The class name differs from the plain ad's, while the listener interface is the same one.
TEST(NativeAdTest, TheRewardedAdMakesTheRewardedClass) {
    RecordingBridge bridge;
    NativeRVAd ad("unit-2", bridge);
    EXPECT_EQ(bridge.classes, (std::vector<std::string>{std::string(NativeRVClient::kAdClass) + " / " +
                                                        NativeClient::kListenerInterface}));
}

// Plays each device callback once and checks that it raises its own event, in order. The unknown
// name near the end must be ignored, neither throwing nor adding an event.
TEST(NativeAdTest, ForwardsEachCallbackToItsEvent) {
    RecordingBridge bridge;
    NativeRVAd ad("unit", bridge);
    Heard heard;
    heard.Listen(ad);
    int rewards = 0;
    ad.OnUserEarnedReward.Add([&] { ++rewards; });
    bridge.Callback("onAdLoaded");
    EXPECT_TRUE(ad.IsLoaded());
    bridge.Callback("onAdFailedToLoad", {platform::NativeError{3, "No fill.", "house"}});
    bridge.Callback("onAdOpened");
    // The arguments are read by position and type: a 32-bit precision, the amount as 64-bit
    // micros, then the currency code.
    bridge.Callback("onPaidEvent", {std::int32_t(3), std::int64_t(1230000), std::string("USD")});
    bridge.Callback("onUserEarnedReward");
    bridge.Callback("onAdFailedToShow", {platform::NativeError{4, "no surface", "house"}});
    bridge.Callback("onAdClosed");
    bridge.Callback("onSomethingElse");
    EXPECT_EQ(heard.events, (std::vector<std::string>{"loaded", "failed to load: No fill.", "opened", "paid",
                                                      "failed to show: no surface", "closed"}));
    EXPECT_EQ(rewards, 1);
    // Stops the test here when no value came, since the lines below index into the vector.
    ASSERT_EQ(heard.paid.size(), 1u);
    // Micros stay micros: turning them into currency units is the stack's.
    EXPECT_EQ(heard.paid[0].valueMicros, 1230000);
    EXPECT_EQ(heard.paid[0].precision, 3);
    EXPECT_EQ(heard.paid[0].currencyCode, "USD");
}

// Raising an event without handlers must be harmless, with or without arguments. Neither callback
// is a finished load, so the mark stays off.
TEST(NativeAdTest, ACallbackWithNoSubscriberDoesNothing) {
    RecordingBridge bridge;
    NativeAd ad("unit", bridge);
    bridge.Callback("onAdOpened");
    bridge.Callback("onPaidEvent", {std::int32_t(0), std::int64_t(5), std::string("USD")});
    EXPECT_FALSE(ad.IsLoaded());
}

// The mark follows the callback and the show, not LoadAd, which this test never calls: onAdLoaded
// sets it and Show clears it, so one load counts for one show.
TEST(NativeAdTest, ShowClearsTheLoadedMarkAndALaterLoadSetsItAgain) {
    RecordingBridge bridge;
    NativeAd ad("unit", bridge);
    // Before the load ended the show still goes to the device, which answers for itself.
    ad.Show();
    EXPECT_EQ(bridge.calls, (std::vector<std::string>{"show"}));
    EXPECT_FALSE(ad.IsLoaded());
    bridge.Callback("onAdLoaded");
    EXPECT_TRUE(ad.IsLoaded());
    ad.Show();
    EXPECT_FALSE(ad.IsLoaded());
    bridge.Callback("onAdLoaded");
    EXPECT_TRUE(ad.IsLoaded());
}

// Without a bridge, load and show report their failure as events, while a getter, which has no
// event to report through, throws. No clock or callback runs in between, so the events are raised
// inside the calls, and handlers have to be added before LoadAd.
TEST(NativeAdTest, WithoutTheDeviceClassesTheLoadFailsAtOnce) {
    platform::NoNativeAdBridge none;
    NativeAd ad("unit", none);
    Heard heard;
    heard.Listen(ad);
    ad.LoadAd();
    ad.Show();
    EXPECT_EQ(heard.events, (std::vector<std::string>{"failed to load: no native ad bridge installed",
                                                      "failed to show: no native ad bridge installed"}));
    EXPECT_THROW(ad.GetAdSourceName(), std::runtime_error);
}

}  // namespace
}  // namespace tessavel
