// The house network's plans, countdowns, banner, jingle and back key under stepped time.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "platform/desktop/ads/HouseAdsFixture.h"

namespace houseads {
namespace {

using platform::AdError;
using platform::AdOutcome;
using platform::AdPlan;
using platform::HouseAdNetwork;

constexpr const char* kUnit = "unit-under-test";

enum class Format { Interstitial, Rewarded, Banner };

// What a load and a show of one unit came to.
struct Seen {
    bool answeredBeforeLatency = false;
    bool loaded = false;
    std::optional<AdError> loadError;
    bool opened = false;
    std::optional<AdError> showError;
    bool overlayShown = false;
};

// One planned outcome and what it must lead to. `answers` is false only for a hang, which gives
// neither an ad nor an error. An empty showError means that the show is expected to work.
struct PlanCase {
    const char* name;
    Format format;
    AdOutcome outcome;
    bool loads;
    std::optional<int> loadErrorCode;
    std::string loadErrorMessage;
    bool answers;
    std::optional<std::string> showError;
};

class PlanTest : public HouseAdsTest, public ::testing::WithParamInterface<PlanCase> {
protected:
    // Takes one unit through load, wait and show, and notes what came back. The callbacks refer to
    // locals of this method, so no more frames may be stepped after it returns while a load is
    // still pending.
    Seen Run(const PlanCase& c) {
        AdPlan plan;
        plan.Set(kUnit, {c.outcome});
        Make(std::move(plan));
        Seen seen;
        std::shared_ptr<platform::IFullScreenAd> ad;
        std::shared_ptr<platform::IBannerView> banner;
        bool answered = false;
        // Hooked up as soon as the ad arrives and so before Show, or an early failure would go
        // unseen.
        auto watch = [&](platform::IFullScreenAd& a) {
            a.OnAdFullScreenContentOpened = [&] { seen.opened = true; };
            a.OnAdFullScreenContentFailed = [&](const AdError& e) { seen.showError = e; };
        };
        if (c.format == Format::Interstitial) {
            network->LoadInterstitial(
                kUnit, [&](std::shared_ptr<platform::IInterstitialAd> a, std::optional<AdError> e) {
                    answered = true;
                    seen.loaded = a != nullptr;
                    seen.loadError = e;
                    // The comma keeps both steps under the `if`. Holding `ad` keeps the ad alive
                    // after the callback has returned.
                    if (a) watch(*a), ad = a;
                });
        } else if (c.format == Format::Rewarded) {
            network->LoadRewarded(kUnit,
                                  [&](std::shared_ptr<platform::IRewardedAd> a, std::optional<AdError> e) {
                                      answered = true;
                                      seen.loaded = a != nullptr;
                                      seen.loadError = e;
                                      if (a) watch(*a), ad = a;
                                  });
        } else {
            // A banner reports its load through callbacks on the object itself, so they have to be
            // set before LoadAd.
            banner = network->CreateBanner(kUnit);
            banner->OnBannerAdLoaded = [&] { answered = seen.loaded = true; };
            banner->OnBannerAdLoadFailed = [&](const AdError& e) { answered = true, seen.loadError = e; };
            banner->LoadAd();
        }
        // Nothing may have answered after 0.9 seconds. A load still open at 1.1 gets 30 seconds
        // more, so a hang is judged after about 31 seconds and not just for being slow.
        frames.StepSeconds(0.9f);
        seen.answeredBeforeLatency = answered;
        frames.StepSeconds(0.2f);
        if (!answered) frames.StepSeconds(30);
        // A load that failed leaves `ad` null. The cast of a null pointer is null as well, so both
        // shows are skipped.
        if (auto* interstitial = dynamic_cast<platform::IInterstitialAd*>(ad.get())) interstitial->Show();
        if (auto* rewarded = dynamic_cast<platform::IRewardedAd*>(ad.get()))
            rewarded->Show([](const platform::AdReward&) {});
        if (banner) banner->Show();
        // An ad reports that it opened only once a frame has drawn it, not from inside Show.
        frames.StepFrames(2);
        seen.overlayShown = Active("PlatformOverlay/HouseAd") || Active("PlatformOverlay/HouseBanner");
        return seen;
    }
};

TEST_P(PlanTest, AnswersAfterTheLatencyAsThePlanSays) {
    const PlanCase& c = GetParam();
    const Seen seen = Run(c);
    EXPECT_FALSE(seen.answeredBeforeLatency);
    EXPECT_EQ(seen.loaded, c.loads);
    // The optionals must agree before the code and message below are read, so this has to be an
    // ASSERT.
    ASSERT_EQ(seen.loadError.has_value(), c.loadErrorCode.has_value());
    if (c.loadErrorCode) {
        EXPECT_EQ(seen.loadError->code, *c.loadErrorCode);
        EXPECT_EQ(seen.loadError->message, c.loadErrorMessage);
    }
    if (!c.answers) {
        EXPECT_FALSE(seen.loaded || seen.loadError);
    }
    ASSERT_EQ(seen.showError.has_value(), c.showError.has_value());
    if (c.showError) {
        EXPECT_EQ(seen.showError->message, *c.showError);
    }
    // A planned show failure on a full-screen ad loads but puts nothing on screen. For a banner
    // the same outcome expects no show error, so it counts as shown.
    const bool shows = c.loads && !c.showError;
    EXPECT_EQ(seen.overlayShown, shows);
    // Run sets no opened callback on a banner, so `opened` would stay false even for one that
    // shows.
    if (c.format != Format::Banner) {
        EXPECT_EQ(seen.opened, shows);
    }
}

// Builds the same six outcomes for whichever format is asked for, which makes 18 tests over the
// three suites below. An error without a text of its own falls back to "Internal error."
std::vector<PlanCase> Cases(Format f) {
    const bool banner = f == Format::Banner;
    return {
        {"Fill", f, AdOutcome::Fill(), true, std::nullopt, "", true, std::nullopt},
        {"NoFill", f, AdOutcome::NoFill(), false, HouseAdNetwork::kNoFill, "No fill.", true, std::nullopt},
        {"Error", f, AdOutcome::Error("server busy"), false, HouseAdNetwork::kInternalError, "server busy",
         true, std::nullopt},
        {"ErrorOwnText", f, AdOutcome::Error(), false, HouseAdNetwork::kInternalError, "Internal error.",
         true, std::nullopt},
        {"Hang", f, AdOutcome::Hang(), false, std::nullopt, "", false, std::nullopt},
        // A banner has no show to fail: it shows what it loaded.
        {"ShowFailure", f, AdOutcome::ShowFailure("no surface"), true, std::nullopt, "", true,
         banner ? std::nullopt : std::optional<std::string>("no surface")},
    };
}

// The names repeat from suite to suite; the prefix given to each suite keeps the tests apart.
auto Name = [](const auto& info) { return std::string(info.param.name); };
INSTANTIATE_TEST_SUITE_P(Interstitial, PlanTest, ::testing::ValuesIn(Cases(Format::Interstitial)), Name);
INSTANTIATE_TEST_SUITE_P(Rewarded, PlanTest, ::testing::ValuesIn(Cases(Format::Rewarded)), Name);
INSTANTIATE_TEST_SUITE_P(Banner, PlanTest, ::testing::ValuesIn(Cases(Format::Banner)), Name);

// Five loads on a list of three give no fill, error, fill, fill, fill. A used-up list repeats its
// own last entry and does not fall through to the hang set for any unit, which serves only units
// without a list.
TEST(AdPlanTest, EachLoadTakesTheNextOutcomeAndTheLastRepeats) {
    AdPlan plan;
    plan.Set(kUnit, {AdOutcome::NoFill(), AdOutcome::Error("x"), AdOutcome::Fill()});
    plan.Set(AdPlan::kAnyUnit, {AdOutcome::Hang()});
    std::vector<platform::AdOutcomeKind> kinds;
    for (int i = 0; i < 5; ++i) kinds.push_back(plan.Next(kUnit).kind);
    using K = platform::AdOutcomeKind;
    EXPECT_EQ(kinds, (std::vector<K>{K::NoFill, K::Error, K::Fill, K::Fill, K::Fill}));
    EXPECT_EQ(plan.Next("another-unit").kind, K::Hang);
    // A plan with nothing set fills, which is why the other tests can call Make with no plan.
    EXPECT_EQ(AdPlan().Next("any").kind, K::Fill);
}

// Full-screen ads on screen: countdowns, the close button, opened, paid and closed.
class ShowTest : public HouseAdsTest {
protected:
    // Steps just past the load's latency, so the callback has run by the time this returns. The ad
    // is null if the load failed, hence the ASSERT in the callers that go on to use it.
    std::shared_ptr<platform::IInterstitialAd> LoadInterstitial() {
        std::shared_ptr<platform::IInterstitialAd> ad;
        network->LoadInterstitial(kUnit, [&](auto a, auto) { ad = a; });
        frames.StepSeconds(1.05f);
        return ad;
    }
    std::shared_ptr<platform::IRewardedAd> LoadRewarded() {
        std::shared_ptr<platform::IRewardedAd> ad;
        network->LoadRewarded(kUnit, [&](auto a, auto) { ad = a; });
        frames.StepSeconds(1.05f);
        return ad;
    }
    // The callbacks write here in the order they fire, so a test can compare the whole sequence at
    // once. This vector goes before the base fixture's members do, but TearDown has dropped the
    // network by then.
    std::vector<std::string> events;
    void Watch(platform::IFullScreenAd& ad) {
        ad.OnAdFullScreenContentOpened = [this] { events.push_back("opened"); };
        ad.OnAdPaid = [this](const platform::AdValue& v) {
            events.push_back("paid " + std::to_string(v.valueMicros) + " " + v.currencyCode);
        };
        ad.OnAdFullScreenContentClosed = [this] { events.push_back("closed"); };
        ad.OnAdFullScreenContentFailed = [this](const AdError& e) {
            events.push_back("failed " + e.message);
        };
    }
};

// The countdown is measured from the frame that draws the ad: at 4.9 seconds there is no close
// button yet, and 0.1 later it takes the countdown's place.
TEST_F(ShowTest, AnInterstitialOffersItsCloseAfterFiveSeconds) {
    Make();
    auto ad = LoadInterstitial();
    ASSERT_TRUE(ad);
    Watch(*ad);
    ASSERT_TRUE(ad->CanShowAd());
    ad->Show();
    EXPECT_TRUE(events.empty()) << "opened before it was drawn";
    frames.Step();
    // The amount is that of the first full-screen entry in the fixture's catalogue, so changing
    // the price or the order there breaks this line.
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "paid 1230000 USD"}));
    EXPECT_TRUE(Active("PlatformOverlay/HouseAd/Countdown"));
    EXPECT_TRUE(Active("PlatformOverlay/HouseAd/Badge"));
    frames.StepSeconds(4.9f);
    EXPECT_FALSE(Active("PlatformOverlay/HouseAd/Close"));
    // Closing from code obeys the same rule as the button: until the button shows, it does nothing
    // and returns false.
    EXPECT_FALSE(network->CloseShowing());
    frames.StepSeconds(0.1f);
    EXPECT_TRUE(Active("PlatformOverlay/HouseAd/Close"));
    EXPECT_FALSE(Active("PlatformOverlay/HouseAd/Countdown"));
    Press("PlatformOverlay/HouseAd/Close");
    EXPECT_EQ(events.back(), "closed");
    EXPECT_FALSE(network->showing());
    // An ad is good for one showing. A second Show reports a failure through the callback and puts
    // nothing on screen.
    EXPECT_FALSE(ad->CanShowAd());
    ad->Show();
    EXPECT_EQ(events.back(), "failed The ad has already been shown.");
}

struct RewardCase {
    const char* name;
    float closeAt;
    int rewards;
};

class RewardTest : public ShowTest, public ::testing::WithParamInterface<RewardCase> {};

// The cases sit on both sides of the 15 second mark: 14.9 earns nothing, 15.0 earns the reward.
// The case at 20 shows that waiting longer does not earn it again.
TEST_P(RewardTest, TheRewardComesAtTheEndOfTheCountdownAndClosingEarlierForfeitsIt) {
    Make();
    auto ad = LoadRewarded();
    ASSERT_TRUE(ad);
    Watch(*ad);
    int rewards = 0;
    ad->Show([&](const platform::AdReward&) { ++rewards; });
    frames.Step();
    // The close button shows at once.
    EXPECT_TRUE(Active("PlatformOverlay/HouseAd/Close"));
    frames.StepSeconds(GetParam().closeAt);
    // The label on screen has to agree with the reward, and it is looked at before the press takes
    // the ad away.
    EXPECT_EQ(Active("PlatformOverlay/HouseAd/RewardEarned"), GetParam().rewards > 0);
    Press("PlatformOverlay/HouseAd/Close");
    EXPECT_EQ(rewards, GetParam().rewards);
    EXPECT_EQ(events.back(), "closed");
}

INSTANTIATE_TEST_SUITE_P(Cases, RewardTest,
                         ::testing::Values(RewardCase{"ClosedAt14_9", 14.9f, 0},
                                           RewardCase{"ClosedAt15", 15.0f, 1},
                                           RewardCase{"ClosedLater", 20.0f, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShowTest, OneAdOnScreenAtATime) {
    Make();
    auto first = LoadInterstitial();
    auto second = LoadInterstitial();
    ASSERT_TRUE(first && second);
    // Only the second ad is watched, so opening the first adds nothing to `events`.
    Watch(*second);
    first->Show();
    second->Show();
    EXPECT_EQ(events, (std::vector<std::string>{"failed Another ad is on screen."}));
    EXPECT_TRUE(second->CanShowAd()) << "a refused show leaves the ad to show later";
    // Destroying the ad on screen takes it away without a callback.
    first->Destroy();
    EXPECT_FALSE(network->showing());
}

TEST_F(ShowTest, TheBackKeyClosesOnlyWhereTheCloseButtonShowsAndNeverReachesTheGame) {
    Make();
    int gameSaw = 0;
    // Stands in for the game: it counts the frames in which ordinary update code sees the key go
    // down.
    const auto hook = engine::Application::Instance().AddFrameHook(engine::FramePhase::Update, [&] {
        if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) ++gameSaw;
    });
    // One frame down and one frame up, so that the next press is a fresh key-down again.
    auto press = [this] {
        engine::Input::Device::SetKey(engine::KeyCode::Escape, true);
        frames.Step();
        engine::Input::Device::SetKey(engine::KeyCode::Escape, false);
        frames.Step();
    };
    auto ad = LoadInterstitial();
    ASSERT_TRUE(ad);
    Watch(*ad);
    ad->Show();
    // One second is well inside the countdown, so the key must do nothing. The five seconds after
    // the press carry the ad past the point where its close button shows.
    frames.StepSeconds(1);
    press();
    EXPECT_TRUE(network->showing());
    frames.StepSeconds(5);
    press();
    EXPECT_FALSE(network->showing());
    EXPECT_EQ(events.back(), "closed");
    // Covers both presses: the one that closed the ad, and the earlier one that had no effect but
    // was still kept from the game.
    EXPECT_EQ(gameSaw, 0);
    // With no ad on screen the key is the game's again.
    press();
    EXPECT_EQ(gameSaw, 1);
    // The Application is shared by the tests in this process and the hook refers to a local
    // counter, so it must not stay behind.
    engine::Application::Instance().RemoveFrameHook(hook);
}

// `played` is the volume the sound must be asked for with; empty means that no sound may be asked
// for at all.
struct JingleCase {
    const char* name;
    bool muted;
    float volume;
    std::optional<float> played;
};

class JingleTest : public ShowTest, public ::testing::WithParamInterface<JingleCase> {};

// Muting wins over a full volume, and a volume of zero asks for no sound instead of a silent one.
// Otherwise the app's volume is passed on as it is, so 0.5 arrives as 0.5.
TEST_P(JingleTest, PlaysAtOpenUnlessMutedOrSilent) {
    Make();
    network->SetAppMuted(GetParam().muted);
    network->SetAppVolume(GetParam().volume);
    auto ad = LoadInterstitial();
    ASSERT_TRUE(ad);
    ad->Show();
    frames.Step();
    if (!GetParam().played) {
        EXPECT_TRUE(sounds.empty());
        return;
    }
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].first, HouseAdNetwork::kJingleKey);
    EXPECT_FLOAT_EQ(sounds[0].second, *GetParam().played);
}

INSTANTIATE_TEST_SUITE_P(Cases, JingleTest,
                         ::testing::Values(JingleCase{"Loud", false, 1.0f, 1.0f},
                                           JingleCase{"Half", false, 0.5f, 0.5f},
                                           JingleCase{"Muted", true, 1.0f, std::nullopt},
                                           JingleCase{"VolumeZero", false, 0.0f, std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

// The height is 50 dp, and one dp is one pixel at 160 dpi: 480 dpi gives 50 * 480 / 160 = 150
// pixels. An unknown dpi of 0 is treated as 160.
struct BannerCase {
    const char* name;
    float dpi;
    float pixels;
};

class BannerTest : public HouseAdsTest, public ::testing::WithParamInterface<BannerCase> {};

// The height counts only while the banner is both loaded and shown, so code that makes room for it
// can rely on 0 in every other state tested here: before the load, loaded but hidden, hidden
// again, and destroyed.
TEST_P(BannerTest, FiftyDpHighOnceLoadedAndShown) {
    Make({}, GetParam().dpi);
    auto banner = network->CreateBanner(kUnit);
    int paid = 0;
    banner->OnAdPaid = [&](const platform::AdValue& v) {
        ++paid;
        EXPECT_EQ(v.valueMicros, 52000);
    };
    EXPECT_FLOAT_EQ(banner->GetHeightInPixels(), 0);
    banner->LoadAd();
    frames.StepSeconds(1.05f);
    EXPECT_FLOAT_EQ(banner->GetHeightInPixels(), 0) << "loaded but hidden";
    EXPECT_FALSE(Active("PlatformOverlay/HouseBanner"));
    // Takes effect at once: height and overlay are right without another frame.
    banner->Show();
    EXPECT_FLOAT_EQ(banner->GetHeightInPixels(), GetParam().pixels);
    EXPECT_TRUE(Active("PlatformOverlay/HouseBanner"));
    EXPECT_EQ(banner->GetResponseInfo()->sourceName, "House · Daily puzzle");
    banner->Hide();
    EXPECT_FLOAT_EQ(banner->GetHeightInPixels(), 0);
    banner->Show();
    EXPECT_EQ(paid, 1) << "paid once per load, at its first show";
    // The banner is still shown, so the new load pays as soon as it is answered, with no call to
    // Show.
    banner->LoadAd();
    frames.StepSeconds(1.05f);
    EXPECT_EQ(paid, 2) << "a new load on a shown banner pays again";
    banner->Destroy();
    EXPECT_FLOAT_EQ(banner->GetHeightInPixels(), 0);
    // The banner's object is looked up only after a frame has passed; the height above is already
    // 0 before it.
    frames.Step();
    EXPECT_EQ(Find("PlatformOverlay/HouseBanner"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, BannerTest,
                         ::testing::Values(BannerCase{"Dpi160", 160, 50}, BannerCase{"Dpi480", 480, 150},
                                           BannerCase{"DpiUnknown", 0, 50}),
                         [](const auto& info) { return std::string(info.param.name); });

// The load is destroyed while its answer is still due. Two seconds are well past the latency, so a
// late callback would have been caught.
TEST_F(HouseAdsTest, ADestroyedBannerAnswersNoPendingLoad) {
    Make();
    auto banner = network->CreateBanner(kUnit);
    bool answered = false;
    banner->OnBannerAdLoaded = [&] { answered = true; };
    banner->LoadAd();
    banner->Destroy();
    frames.StepSeconds(2);
    EXPECT_FALSE(answered);
}

// The callback must not run from inside Initialize, so a caller can finish its own setup first.
TEST_F(HouseAdsTest, InitialisesWithAStatusOnTheNextFrame) {
    Make();
    std::optional<platform::AdInitStatus> status;
    bool called = false;
    network->Initialize([&](std::optional<platform::AdInitStatus> s) {
        called = true;
        status = s;
    });
    EXPECT_FALSE(called);
    frames.Step();
    EXPECT_TRUE(called);
    EXPECT_TRUE(status.has_value());
}

}  // namespace
}  // namespace houseads
