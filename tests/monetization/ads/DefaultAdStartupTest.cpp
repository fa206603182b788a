// The default ad stack's start-up on a stepped clock: the consent answers and failures, the
// partners' report, the SDK's start with and without a status, and the times of each step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "monetization/ads/DefaultAdStartup.h"
#include "platform/AdSdk.h"
#include "platform/ConsentPlatform.h"
#include "platform/MediationPartners.h"
#include "SteppedClock.h"

namespace tessavel::testing {
namespace {

// Answers each consent question inside the call itself, so the steps after an answer follow
// without the clock moving. The defaults describe a player who falls under the privacy rules and
// accepted, with no failure; a test changes the one field it is about.
class FakeConsent : public platform::IConsentPlatform {
public:
    std::optional<platform::ConsentError> infoError;
    std::optional<platform::ConsentError> formError;
    bool canRequestAds = true;
    bool privacyRequired = true;
    platform::ConsentAnswer answer = platform::ConsentAnswer::Accepted;
    // Starts as true, the opposite of what the first test expects, so that check passes only when
    // start-up really sent a request with the tag off.
    bool tagUnderAge = true;
    bool formShown = false;
    void RequestConsentInfoUpdate(const platform::ConsentRequestParameters& p, Done done) override {
        tagUnderAge = p.tagForUnderAgeOfConsent;
        done(infoError);
    }
    void LoadAndShowConsentFormIfRequired(Done done) override {
        formShown = true;
        done(formError);
    }
    bool CanRequestAds() const override { return canRequestAds; }
    bool PrivacyOptionsRequired() const override { return privacyRequired; }
    platform::ConsentAnswer Answer() const override { return answer; }
};

// Writes each partner call as a short text in call order, so one vector comparison covers which
// partners heard something, in which order, and the yes or no. The do-not-sell calls and the C and
// D metadata calls record no value, so a test cannot tell from them what was sent.
class FakePartners : public platform::IMediationPartners {
public:
    std::vector<std::string> told;
    void PartnerASetHasUserConsent(bool c) override { told.push_back(c ? "A yes" : "A no"); }
    void PartnerASetDoNotSell(bool) override { told.push_back("A do_not_sell"); }
    void PartnerBSetUserConsent(bool c) override { told.push_back(c ? "B yes" : "B no"); }
    void PartnerCSetConsentMetadata(const std::string& k, bool) override { told.push_back("C " + k); }
    void PartnerDSetConsent(bool c) override { told.push_back(c ? "D yes" : "D no"); }
    void PartnerDSetMetadata(const std::string& k, const std::string&) override { told.push_back("D " + k); }
    void PartnerESetCcpaStatus(bool c) override { told.push_back(c ? "E yes" : "E no"); }
    void PartnerFSetGdprConsent(const std::map<std::string, std::string>& m) override {
        // at() throws when the key is absent, so a report without this entry fails the test
        // instead of adding an empty text.
        told.push_back("F " + m.at("gdpr_consent_available"));
    }
};

// Answers Initialize at once and counts the calls. With started false the callback still comes,
// but with nullopt, which stands for an SDK that reported no status.
class FakeSdk : public platform::IAdSdk {
public:
    bool started = true;
    bool onMainThread = false;
    int initialised = 0;
    void SetRaiseAdEventsOnMainThread(bool v) override { onMainThread = v; }
    void Initialize(InitDone done) override {
        ++initialised;
        done(started ? std::optional<platform::AdInitStatus>(platform::AdInitStatus{{"house"}}) : std::nullopt);
    }
    void SetAppMuted(bool) override {}
    void SetAppVolume(float) override {}
    std::shared_ptr<platform::IBannerView> CreateBanner(const std::string&) override { return nullptr; }
    void LoadInterstitial(const std::string&, InterstitialDone) override {}
    void LoadRewarded(const std::string&, RewardedDone) override {}
};

const char* StepName(AdStartStep s) {
    switch (s) {
    case AdStartStep::Rewarded: return "rewarded";
    case AdStartStep::Interstitial: return "interstitial";
    case AdStartStep::Banner: return "banner";
    case AdStartStep::PurchaseService: return "purchase";
    }
    return "?";
}

class DefaultAdStartupTest : public ::testing::Test {
protected:
    SteppedClock clock;
    FakeConsent consent;
    FakePartners partners;
    FakeSdk sdk;
    bool adsShown = true;
    std::vector<std::string> events;
    std::vector<std::string> steps;  // "name@time"
    // Stays at -1 when the ready callback never comes, which no clock time can be mistaken for.
    double readyAt = -1;

    // Runs one whole start-up. The object is local, so the clock has to be run before the method
    // returns: the scheduled functions belong to a start-up that is gone afterwards. The init mark
    // is copied out last, once the scheduled work has run.
    void Run() {
        // Both the post and the delay port go through the stepped clock, a post with a delay of 0,
        // so scheduled work waits for RunAll and the recorded times are clock times.
        DefaultAdStartup startup({&consent, &partners, &sdk, [this](auto fn) { clock.At(0, std::move(fn)); },
                                  [this](float s, auto fn) { clock.At(s, std::move(fn)); },
                                  [this](std::string_view e) { events.emplace_back(e); }, [this] { return adsShown; },
                                  [this] { readyAt = clock.now; },
                                  [this](const AdScheduledStep& step) {
                                      char at[32];
                                      // One decimal hides the rounding left by adding float
                                      // delays, so the steps can be compared as exact text.
                                      std::snprintf(at, sizeof at, "@%.1f", clock.now);
                                      steps.push_back(std::string(StepName(step.step)) + at);
                                  }});
        startup.Start();
        clock.RunAll();
        mobileAdsInitOver = startup.MobileAdsInitOver();
    }
    bool mobileAdsInitOver = false;
};

// The ready callback comes at 0.3. The rewarded step follows 0.1 s later at 0.4, and the others
// lie 2, 8 and 10 s after ready: 2.3, 8.3 and 10.3.
TEST_F(DefaultAdStartupTest, AcceptedConsentStartsEverythingOnTheSchedule) {
    Run();
    EXPECT_TRUE(sdk.onMainThread);
    EXPECT_FALSE(consent.tagUnderAge);
    EXPECT_TRUE(consent.formShown);
    EXPECT_EQ(partners.told, (std::vector<std::string>{"A yes", "B yes", "C gdpr.consent", "D yes", "E yes", "F true"}));
    EXPECT_EQ(events, (std::vector<std::string>{"show_GDPRnotification"}));
    EXPECT_TRUE(mobileAdsInitOver);
    EXPECT_NEAR(readyAt, 0.3, 1e-6);
    EXPECT_EQ(steps, (std::vector<std::string>{"rewarded@0.4", "interstitial@2.3", "banner@8.3", "purchase@10.3"}));
}

// Without ads the interstitial and banner steps drop out and the purchase service moves forward
// from 10.3 to 4.3; the rewarded step keeps its time.
TEST_F(DefaultAdStartupTest, AdFreeRunsOnlyTheRewardedStepAndThePurchaseService) {
    adsShown = false;
    Run();
    EXPECT_EQ(steps, (std::vector<std::string>{"rewarded@0.4", "purchase@4.3"}));
}

// Declining changes the values the partners get, not the schedule: all four steps still run. The C
// entry reads the same as for an accepted answer because the fake leaves its value out.
TEST_F(DefaultAdStartupTest, DeclinedConsentIsWhatThePartnersHear) {
    consent.answer = platform::ConsentAnswer::Declined;
    Run();
    EXPECT_EQ(partners.told, (std::vector<std::string>{"A no", "B no", "C gdpr.consent", "D no", "E no", "F false"}));
    EXPECT_EQ(steps.size(), 4u);
}

// The answer is still Accepted here, yet no partner gets a consent value: when privacy options are
// not required, the do-not-sell calls take the place of the consent calls.
TEST_F(DefaultAdStartupTest, ConsentNotRequiredSendsTheDoNotSellValues) {
    consent.privacyRequired = false;
    Run();
    EXPECT_EQ(partners.told, (std::vector<std::string>{"D do_not_sell", "A do_not_sell", "C privacy.consent"}));
}

TEST_F(DefaultAdStartupTest, FailuresOnTheWay) {
    // The cases below fill these fields by position, so a new field needs a value in the same
    // place in each row.
    struct Case {
        const char* name;
        bool infoError;
        bool formError;
        bool canRequest;
        bool sdkStarts;
        std::vector<std::string> steps;
        bool partnersTold;
        int initialised;
    };
    const std::vector<std::string> all = {"rewarded@0.4", "interstitial@2.3", "banner@8.3", "purchase@10.3"};
    const Case cases[] = {
        // Without consent information the ads start anyway, unreported.
        {"consent information error", true, false, true, true, all, false, 1},
        {"consent form error", false, true, true, true, all, true, 1},
        // Ads may not be requested: only the store opens, on the ad-free time.
        {"ads may not be requested", false, false, false, true, {"purchase@4.0"}, false, 0},
        {"the SDK gives no status", false, false, true, false, {"purchase@0.4"}, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is shared by all the cases, so its state is set back by hand. A clock that
        // kept its time would shift every "name@time" text, and a leftover error or count would
        // leak into the next case. Run overwrites the init mark itself.
        clock = {};
        consent = {};
        partners = {};
        sdk = {};
        events.clear();
        steps.clear();
        if (c.infoError) consent.infoError = platform::ConsentError{3, "offline"};
        if (c.formError) consent.formError = platform::ConsentError{4, "form"};
        consent.canRequestAds = c.canRequest;
        sdk.started = c.sdkStarts;
        Run();
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(!partners.told.empty(), c.partnersTold);
        // The notification event goes with the partners' report: it is sent in exactly the cases
        // where they are told.
        EXPECT_EQ(events.empty(), !c.partnersTold);
        EXPECT_EQ(sdk.initialised, c.initialised);
        // The mark needs both an Initialize call and a status. In the third case the SDK could
        // start but is never asked, so the mark stays false.
        EXPECT_EQ(mobileAdsInitOver, c.sdkStarts && c.initialised == 1);
        // An information error skips the form. A refusal to request ads does not, as that is
        // looked at after the form.
        EXPECT_EQ(consent.formShown, !c.infoError);
    }
}

}  // namespace
}  // namespace tessavel::testing
