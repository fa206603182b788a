// The game's ads as composed, on the house network and its consent form under stepped time: the
// start-up chain reaches the facade, the consent answers, the schedule with and without ads, the
// small devices without a banner, and a banner wished for before the start-up that shows at the
// bottom, is paid and reaches the revenue record.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/UISystem.h"
#include "framework/Signal.h"
#include "gamedata/game/GameDataManager.h"
#include "monetization/AdsPriceRecord.h"
#include "monetization/AnalyticsSenders.h"
#include "monetization/GameAds.h"
#include "monetization/ads/AdManager.h"
#include "monetization/ads/DefaultAdStack.h"
#include "platform/AdSdk.h"
#include "platform/ConsentPlatform.h"
#include "platform/MediationPartners.h"
#include "platform/desktop/ads/HouseAdNetwork.h"
#include "platform/desktop/ads/HouseConsent.h"
#include "platform/desktop/ads/PlatformOverlay.h"
#include "platform/desktop/ads/RecordingMediationPartners.h"
#include "MonetizationFixture.h"

namespace tessavel::testing {
namespace {

// A key of these tests' own. `Compose` hands it to the house consent, and `SetUp` and `TearDown`
// both delete it, so an answer kept by one case can't spare the next its form.
constexpr const char* kConsentKey = "GameAdsTest.ConsentAnswer";

// Stands where the real purchase start would and only notes when it was called. The clock is
// injected by the fixture, so `now` must be set before the first `Init`. A second `Init` leaves
// the first time in place, and an empty `at` means the schedule has not got that far.
class TimedPurchaseStart final : public IPurchaseStart {
public:
    std::optional<double> at;
    std::function<double()> now;
    void Init(engine::Behaviour*) override {
        if (!at) at = now();
    }
};

class GameAdsTest : public MoneyTest {
protected:
    void SetUp() override {
        MoneyTest::SetUp();
        // An ASSERT in the base `SetUp` returns from that function alone, so the failure has to be
        // asked for here before anything is built on a half-made fixture.
        if (HasFatalFailure()) return;
        engine::UISystem::Instance().Install();
        engine::PlayerPrefs::DeleteKey(kConsentKey);
        engine::PlayerPrefs::DeleteKey(AdsPriceRecord::RecordAdsDataKey);
        // A case of a table starts afresh.
        purchase_.at.reset();
        purchase_.now = [this] { return Since(); };
        partners_ = std::make_unique<platform::RecordingMediationPartners>();
        events_.clear();
        // The parameters are copied into a map so a case can look them up by key after the event
        // is over. The listener captures `this`, which is why `TearDown` drops the subscription
        // before all else.
        heard_ = AnalyticsHeard().Subscribe([this](const std::string& name, const EventParameters& p, bool) {
            events_.push_back({name, std::map<std::string, std::string>(p.begin(), p.end())});
        });
    }
    void TearDown() override {
        // The order matters. Listening ends first, so nothing raised by the teardown is recorded.
        // Then the composition comes apart while the network and consent it was built over still
        // exist.
        heard_ = {};
        if (composition_) composition_->Decompose();
        composition_.reset();
        // The three install points were given raw pointers by `Compose`. They are cleared before
        // `consent_` and `network_` are destroyed, or they would point at dead objects.
        platform::AdSdk::Install(nullptr);
        platform::ConsentPlatform::Install(nullptr);
        platform::MediationPartners::Install(nullptr);
        consent_.reset();
        network_.reset();
        engine::PlayerPrefs::DeleteKey(kConsentKey);
        engine::PlayerPrefs::DeleteKey(AdsPriceRecord::RecordAdsDataKey);
        MoneyTest::TearDown();
    }

    // The house network and consent installed, then the ads composed over them.
    void Compose(bool consentRequired, platform::AdPlan plan = {}) {
        platform::HouseAdSettings settings;
        settings.plan = std::move(plan);
        settings.dpi = 440;
        // The one creative is worth 52000 a show, which the revenue record later reads as 0.052,
        // so the figure is in millionths of the currency unit. The dpi of 440 above is the same
        // value the banner height is checked against.
        settings.creatives = {{"banner-daily", platform::HouseCreative::Kind::Banner, "Ads/House/Banner/daily",
                               "House · Daily puzzle", 52000, "Daily", ""}};
        settings.playSound = [](const std::string&, float) {};
        network_ = std::make_unique<platform::HouseAdNetwork>(overlay_, std::move(settings));
        consent_ = std::make_unique<platform::HouseConsent>(
            overlay_, platform::HouseConsentSettings{.required = consentRequired, .prefsKey = kConsentKey});
        platform::AdSdk::Install(network_.get());
        platform::ConsentPlatform::Install(consent_.get());
        platform::MediationPartners::Install(partners_.get());
        // The ads are composed only once all three platform pieces are installed. The purchase
        // probe is set after that, so it is the one in place when the schedule runs, whatever
        // composing put there.
        RegisterAds(*composition_);
        AdStackServices::Instance().SetPurchaseStart(&purchase_);
    }
    // Valid only after `Compose`: `Current()` is dereferenced without a check.
    AdManager& ads() { return GameAds::Current()->facade(); }
    // The chain from the analytics start to the ads, until the SDK is up (or `limit` passes).
    bool StartUntilAdsUp(double limit = 5) {
        Begin();
        return Within([] { return keep().UmpLoadOver; }, limit);
    }
    // The banner is looked up by its path under the overlay. No object there counts as not on
    // screen, and so does one that exists but is inactive itself or under an inactive parent.
    static bool BannerOnScreen() {
        engine::GameObject* banner = engine::GameObject::Find(std::string("PlatformOverlay/") +
                                                              platform::HouseAdNetwork::kBannerName);
        return banner && banner->activeInHierarchy();
    }
    // Steps frames until `done` holds, at most `seconds` of game time.
    bool Within(const std::function<bool()>& done, double seconds) {
        // Counts 60 frames to the second and asks before each step, so a condition that already
        // holds costs no frame. A limit of 5 s gives at most 301 steps, and the last one is still
        // judged by the return below.
        for (int frame = 0; frame <= static_cast<int>(seconds * 60); ++frame) {
            if (done()) return true;
            frames_.Step();
        }
        return done();
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& e : events_) n += e.first == name;
        return n;
    }

    // Declared ahead of the network and consent that are built on it. Members are destroyed in
    // reverse order, so the overlay outlives both.
    platform::PlatformOverlay overlay_;
    std::unique_ptr<platform::HouseAdNetwork> network_;
    std::unique_ptr<platform::HouseConsent> consent_;
    std::unique_ptr<platform::RecordingMediationPartners> partners_;
    TimedPurchaseStart purchase_;
    std::vector<std::pair<std::string, std::map<std::string, std::string>>> events_;
    Subscription heard_;
};

TEST_F(GameAdsTest, ConsentAnswersDecideWhatStartsAndWhatThePartnersHear) {
    struct Case {
        const char* name;
        bool required;
        std::optional<platform::ConsentAnswer> answer;  // none: the form closed without one
        bool adsStart;
        const char* firstTold;  // what partner A hears first; null: nothing
    };
    // In the first row the answer is never used, since `Choose` is called only where consent is
    // required. The last row has no answer at all, which is the form closed, and it is the only
    // one where the ads must stay down.
    const Case cases[] = {
        {"not required", false, platform::ConsentAnswer::Unknown, true, "D metadata do_not_sell=false"},
        {"accepted", true, platform::ConsentAnswer::Accepted, true, "A has-user-consent true"},
        {"declined", true, platform::ConsentAnswer::Declined, true, "A has-user-consent false"},
        {"closed", true, std::nullopt, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs a fresh fixture. The framework has already run `SetUp` once, so the pair
        // is called in this order, and the framework's own `TearDown` then closes the last row.
        TearDown();
        SetUp();
        Compose(c.required);
        Begin();
        if (c.required) {
            ASSERT_TRUE(Within([this] { return consent_->formShowing(); }, 5));
            consent_->Choose(c.answer);
        }
        // Not asserted on the spot, because for the closed form the expected result is false.
        // There the wait runs its whole 3 s, which shows that the ads do not come up late either.
        const bool up = Within([] { return keep().UmpLoadOver; }, 3);
        EXPECT_EQ(up, c.adsStart);
        if (c.firstTold) {
            ASSERT_FALSE(partners_->told().empty());
            EXPECT_EQ(partners_->told().front(), c.firstTold);
        } else {
            EXPECT_TRUE(partners_->told().empty());
        }
        EXPECT_EQ(Count("show_GDPRnotification"), c.adsStart ? 1 : 0);
        // Whatever the answer, the store opens so the ad-free mode can be bought.
        ASSERT_TRUE(Within([this] { return purchase_.at.has_value(); }, 12));
    }
}

TEST_F(GameAdsTest, ThePurchaseServiceStartsOnTheScheduleWithAndWithoutAds) {
    for (const bool showAd : {true, false}) {
        SCOPED_TRACE(showAd ? "ads shown" : "ad-free");
        TearDown();
        SetUp();
        // Set before composing and starting, so the whole chain sees the flag. `SetUp` has just
        // rebuilt the game data, so the value can't leak from the row before.
        gdm().UserData->ShowAd = showAd;
        Compose(false);
        ASSERT_TRUE(StartUntilAdsUp());
        // The schedule runs 0.3 s after the SDK's answer; the flag is set at that moment.
        const double scheduled = Since();
        ASSERT_TRUE(Within([this] { return purchase_.at.has_value(); }, 12));
        // Both delays are measured from the moment the flag was seen, not from the start of the
        // test: 10 s with ads, 4 s without. The margin of 0.05 s is three frames at 60 a second,
        // and the 12 s limit above leaves room beyond the longer delay.
        EXPECT_NEAR(*purchase_.at - scheduled, showAd ? 10.0 : 4.0, 0.05);
        EXPECT_EQ(keep().HaveLoadBanner, showAd) << "ad-free has no banner step";
        EXPECT_TRUE(keep().HaveLoadRv);
    }
}

TEST_F(GameAdsTest, AWishedBannerShowsAtTheBottomIsPaidAndCounted) {
    Compose(false);
    ads().SetBannerShow(true);  // before the start-up: only recorded
    EXPECT_EQ(keep().RecordBannerCount, 1);
    ASSERT_TRUE(StartUntilAdsUp());
    // The SDK being up is not yet the banner step. The wish is still waiting here, and the banner
    // follows within the 10 s allowed below.
    EXPECT_FALSE(BannerOnScreen());
    ASSERT_TRUE(Within([] { return BannerOnScreen(); }, 10));
    ASSERT_TRUE(Within([] { return gdm().BannerState(); }, 2)) << "paid at its first show";
    EXPECT_EQ(keep().RecordBannerCount, 0) << "the wish was taken";
    EXPECT_FLOAT_EQ(ads().BannerHeight(), platform::HouseAdNetwork::BannerHeightPixels(440));
    EXPECT_FLOAT_EQ(gdm().BaseData->AdBannerHeight, ads().BannerHeight());
    ASSERT_EQ(Count("ad_impression"), 1);
    ASSERT_EQ(Count("onPaidEvent"), 1);
    for (const auto& [name, map] : events_) {
        // Both events must carry the same facts about the impression, so they share the checks.
        // Other events heard on the way are passed over, and the counts above already proved that
        // one of each exists.
        if (name != "ad_impression" && name != "onPaidEvent") continue;
        SCOPED_TRACE(name);
        EXPECT_EQ(map.at("ad_platform"), "Admob");
        EXPECT_EQ(map.at("ad_source"), "House · Daily puzzle");
        EXPECT_EQ(map.at("ad_unit_name"), GameAds::BannerUnitId());
        EXPECT_EQ(map.at("ad_format"), "Banner");
        EXPECT_EQ(map.at("currency"), "USD");
        EXPECT_EQ(map.count("type"), 0u) << "the banner has no point name";
    }
    // One paid show of 52000 millionths gives 0.052. The total starts from nothing because `SetUp`
    // deleted the stored record.
    EXPECT_NEAR(AdsPriceRecord::Instance().AdsData().TotalAdsValue, 0.052, 1e-9);
    // Hidden, the banner goes, and its state with it.
    ads().SetBannerShow(false);
    frames_.Step();
    EXPECT_FALSE(BannerOnScreen());
    EXPECT_FALSE(gdm().BannerState());
}

TEST_F(GameAdsTest, ASmallListedDeviceGetsNoBanner) {
    // The two sizes sit on either side of the limit: for the model set below, 2047 gets no banner
    // and 2048 does.
    for (const int memory : {2047, 2048}) {
        SCOPED_TRACE(memory);
        TearDown();
        SetUp();
        device_.f.model = "onn 100011886";
        device_.f.memory = memory;
        Compose(false);
        ads().SetBannerShow(true);
        ASSERT_TRUE(StartUntilAdsUp());
        // The result is dropped on purpose. With 2047 the wait runs out its 10 s, so the check
        // below means the banner stayed away for that long, not merely that it was not there yet.
        Within([] { return BannerOnScreen(); }, 10);
        EXPECT_EQ(BannerOnScreen(), memory == 2048);
        EXPECT_TRUE(keep().HaveLoadBanner) << "the step ran either way";
    }
}

}  // namespace
}  // namespace tessavel::testing
