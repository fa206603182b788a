// The default ad stack's banner on a recording SDK and a stepped clock: the refusals, the wish made
// before the start-up, showing once, hiding destroys, the height's attempts and the paid report.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gamedata/records/KeepGameData.h"
#include "monetization/ads/DefaultAdBanner.h"
#include "platform/AdSdk.h"
#include "SteppedClock.h"

namespace tessavel::testing {
namespace {

// Counts what the banner object does to its view. The events are raised by the tests through the
// inherited callbacks, so a view stays unanswered until a test says otherwise.
class FakeView : public platform::IBannerView {
public:
    int loads = 0, shows = 0, hides = 0, destroys = 0, heightReads = 0;
    float pixels = 50;
    // When false the view has no response info, as for a paid event whose source can't be told.
    bool answered = true;
    void LoadAd() override { ++loads; }
    void Show() override { ++shows; }
    void Hide() override { ++hides; }
    void Destroy() override { ++destroys; }
    float GetHeightInPixels() const override {
        // The interface method is const, hence the cast to count the read; the views are created
        // as non-const objects, so changing them this way is well defined.
        ++const_cast<FakeView*>(this)->heightReads;
        return pixels;
    }
    std::optional<platform::AdResponseInfo> GetResponseInfo() const override {
        if (!answered) return std::nullopt;
        return platform::AdResponseInfo{"r1", "HouseAdapter", "house", "h1", "c1"};
    }
};

// Keeps a shared reference to each view it made, so a test can still read the counters of one the
// banner has destroyed and dropped.
class BannerSdk : public platform::IAdSdk {
public:
    std::vector<std::shared_ptr<FakeView>> views;
    float nextPixels = 50;
    void SetRaiseAdEventsOnMainThread(bool) override {}
    void Initialize(InitDone) override {}
    void SetAppMuted(bool) override {}
    void SetAppVolume(float) override {}
    std::shared_ptr<platform::IBannerView> CreateBanner(const std::string&) override {
        views.push_back(std::make_shared<FakeView>());
        // The size is copied when the view is created. Changing `nextPixels` affects later views
        // and leaves the current one as it was.
        views.back()->pixels = nextPixels;
        return views.back();
    }
    void LoadInterstitial(const std::string&, InterstitialDone) override {}
    void LoadRewarded(const std::string&, RewardedDone) override {}
};

// The banner comes last because its ports point at the members above and its lambdas read them.
// The conditions are read through those lambdas at the moment the banner asks, so a test can flip
// one between a request and its answer. Posted work is queued on the clock with delay 0 and does
// not run until the clock does.
class DefaultAdBannerTest : public ::testing::Test {
protected:
    SteppedClock clock;
    BannerSdk sdk;
    KeepGameData keep;
    bool canShowAd = true;
    bool memoryOk = true;
    bool forbidden = false;
    bool lowEnd = false;
    std::vector<float> heights;
    std::vector<bool> states;
    std::vector<PaidImpressionEvent> paid;
    std::vector<double> revenue;
    // The fixed 2.0 is the factor from pixels to reported height: the default view of 50 pixels is
    // reported as 100.
    DefaultAdBanner banner{{&sdk, &keep, "banner-unit", [this](auto fn) { clock.At(0, std::move(fn)); },
                            [this](float s, auto fn) { clock.At(s, std::move(fn)); }, [this] { return canShowAd; },
                            [this] { return memoryOk; }, [this] { return forbidden; }, [this] { return lowEnd; },
                            [] { return 2.0f; }, [this](float h) { heights.push_back(h); },
                            [this](bool s) { states.push_back(s); },
                            [this](const std::vector<PaidImpressionEvent>& e) { paid.insert(paid.end(), e.begin(), e.end()); },
                            [this](double v) { revenue.push_back(v); }}};

    // The newest view. At least one must exist, as back() on an empty vector is undefined.
    FakeView& View() { return *sdk.views.back(); }
    // The SDK answers the request.
    void Loaded() {
        // The event alone is not enough: the follow-up work is queued, and running the clock also
        // carries out the repeated height measurements.
        View().OnBannerAdLoaded();
        clock.RunAll();
    }
};

// Each row closes one gate and leaves the other three open. The last two columns are reversed in
// sense: true there means refused. Running the clock after Load matters, since a view created late
// would otherwise go unnoticed.
TEST_F(DefaultAdBannerTest, RefusalsCreateNoView) {
    struct Case {
        const char* name;
        bool canShow, memory, device, lowEnd;
    };
    const Case cases[] = {{"ad-free", false, true, false, false},
                          {"low memory", true, false, false, false},
                          {"listed small device", true, true, true, false},
                          {"low-end device", true, true, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        canShowAd = c.canShow;
        memoryOk = c.memory;
        forbidden = c.device;
        lowEnd = c.lowEnd;
        banner.Load(true);
        clock.RunAll();
        EXPECT_FALSE(banner.HasView());
        EXPECT_TRUE(sdk.views.empty());
    }
}

// The device refusal stops a new request but does not take away the view already there; the old
// one must not be discarded before the refusal is decided.
TEST_F(DefaultAdBannerTest, AListedDeviceKeepsTheBannerItHas) {
    banner.Load(true);
    clock.RunAll();
    forbidden = true;
    banner.Load(true);
    EXPECT_TRUE(banner.HasView());
    EXPECT_EQ(View().destroys, 0);
}

// A recorded wish waits for the load event: the view is hidden on creation and shown once loaded,
// after which the count is back at 0 so the wish is not applied again. The height reported is 50
// pixels times 2.
TEST_F(DefaultAdBannerTest, AWishBeforeTheStartUpIsAppliedAtTheFirstLoad) {
    keep.RecordBannerCount = 1;
    keep.RecordBannerState = true;
    banner.Load(true);
    clock.RunAll();
    EXPECT_EQ(View().loads, 1);
    EXPECT_EQ(View().hides, 1);  // created hidden
    EXPECT_EQ(View().shows, 0);
    Loaded();
    EXPECT_EQ(keep.RecordBannerCount, 0);
    EXPECT_TRUE(banner.IsShow());
    EXPECT_EQ(View().shows, 1);
    EXPECT_EQ(heights, (std::vector<float>{100.0f}));
}

TEST_F(DefaultAdBannerTest, ShowTwiceShowsOnceAndHidingDestroys) {
    banner.Load(false);
    clock.RunAll();
    EXPECT_NEAR(clock.now, 2.0, 1e-9);  // a later load waits 2 s
    Loaded();
    banner.SetShow(true);
    banner.SetShow(true);
    EXPECT_EQ(View().shows, 1);
    // Hiding gives the view up for good and reports state false. The counter is then read through
    // the SDK's own list, because the banner no longer has the view.
    banner.SetShow(false);
    EXPECT_FALSE(banner.HasView());
    EXPECT_EQ(sdk.views[0]->destroys, 1);
    EXPECT_EQ(states, (std::vector<bool>{false}));
    // The next show needs a new load.
    banner.SetShow(true);
    // Still one view: asking to show does not by itself request a banner.
    EXPECT_EQ(sdk.views.size(), 1u);
}

// Three loads in one run. A view of 0 pixels is read three times and then given up without a
// report, so the next view gets its chance and 60 pixels become 120. From then on the height is
// fixed: the 80-pixel view is not read at all, and the height stays 120 instead of 160.
TEST_F(DefaultAdBannerTest, AZeroPixelBannerIsMeasuredThreeTimesAndTheHeightOncePerRun) {
    sdk.nextPixels = 0;
    banner.SetShow(true);
    banner.Load(true);
    clock.RunAll();
    Loaded();
    EXPECT_EQ(View().heightReads, 3);
    EXPECT_TRUE(heights.empty());
    EXPECT_EQ(banner.Height(), 0);

    sdk.nextPixels = 60;
    banner.Load(true);
    clock.RunAll();
    Loaded();
    EXPECT_EQ(heights, (std::vector<float>{120.0f}));
    sdk.nextPixels = 80;
    banner.Load(true);
    clock.RunAll();
    Loaded();
    EXPECT_EQ(View().heightReads, 0);
    EXPECT_EQ(banner.Height(), 120.0f);
}

// The value arrives in millionths, so 2500 becomes 0.0025. One paid event yields two reports with
// the same content under different names, plus the revenue as a number.
TEST_F(DefaultAdBannerTest, APaidBannerSetsTheStateAndReportsItsValue) {
    banner.SetShow(true);
    banner.Load(true);
    clock.RunAll();
    Loaded();
    View().OnAdPaid(platform::AdValue{platform::AdValue::Precise, 2500, "USD"});
    // The paid callback only queues its work; nothing would be reported before the clock runs.
    clock.RunAll();
    EXPECT_EQ(states, (std::vector<bool>{true}));
    ASSERT_EQ(paid.size(), 2u);
    EXPECT_EQ(paid[0].first, "ad_impression");
    EXPECT_EQ(paid[1].first, "onPaidEvent");
    const std::map<std::string, std::string> expected = {{"ad_platform", "Admob"}, {"ad_source", "house"},
                                                         {"ad_unit_name", "banner-unit"}, {"ad_format", "Banner"},
                                                         {"value", "0.0025"}, {"currency", "USD"}};
    EXPECT_EQ(paid[0].second, expected);
    EXPECT_EQ(paid[1].second, expected);
    EXPECT_EQ(revenue, (std::vector<double>{0.0025}));

    // A paid callback whose banner has gone by the time it is handled reports nothing.
    View().OnAdPaid(platform::AdValue{platform::AdValue::Precise, 1000, "USD"});
    // The destroy comes between the event and its handling. It adds the false state; the queued
    // handler then finds no banner and adds neither a state nor revenue.
    banner.Destroy();
    clock.RunAll();
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
    EXPECT_EQ(revenue.size(), 1u);
}

// The shown state does not depend on the response info, whereas both reports and the revenue do.
TEST_F(DefaultAdBannerTest, APaidBannerWithoutResponseInfoOnlySetsTheState) {
    banner.Load(true);
    clock.RunAll();
    Loaded();
    View().answered = false;
    View().OnAdPaid(platform::AdValue{platform::AdValue::Precise, 1000, "USD"});
    clock.RunAll();
    EXPECT_EQ(states, (std::vector<bool>{true}));
    EXPECT_TRUE(paid.empty());
    EXPECT_TRUE(revenue.empty());
}

// The permission is checked again when the load is answered, not just at the request. Unlike the
// recorded wish, a SetShow made on the banner itself is applied with the request, which explains
// the one show.
TEST_F(DefaultAdBannerTest, AdFreeAfterTheRequestDestroysTheBanner) {
    banner.SetShow(true);
    banner.Load(true);
    clock.RunAll();
    canShowAd = false;
    Loaded();
    EXPECT_FALSE(banner.HasView());
    EXPECT_EQ(sdk.views[0]->shows, 1);  // shown with the request, destroyed on load
    EXPECT_EQ(sdk.views[0]->destroys, 1);
}

}  // namespace
}  // namespace tessavel::testing
