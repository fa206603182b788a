// The default ad stack's fixed rules: the partners' consent report, the start-up schedule, the
// small devices without a banner, the banner height's attempts, the paid-impression report and
// the ads' sound.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "monetization/ads/DefaultAdStackRules.h"
#include "platform/MediationPartners.h"

namespace tessavel::testing {
namespace {

// Writes each call as one line of text, with the partner's letter first. Comparing the whole list
// checks the order and that no partner is told anything extra.
class RecordingPartners : public platform::IMediationPartners {
public:
    std::vector<std::string> told;
    // Spells the value out, since std::to_string would turn a bool into 1 or 0.
    static std::string B(bool v) { return v ? "true" : "false"; }
    void PartnerASetHasUserConsent(bool c) override { told.push_back("A consent " + B(c)); }
    void PartnerASetDoNotSell(bool v) override { told.push_back("A do_not_sell " + B(v)); }
    void PartnerBSetUserConsent(bool c) override { told.push_back("B consent " + B(c)); }
    void PartnerCSetConsentMetadata(const std::string& key, bool v) override { told.push_back("C " + key + " " + B(v)); }
    void PartnerDSetConsent(bool c) override { told.push_back("D consent " + B(c)); }
    void PartnerDSetMetadata(const std::string& key, const std::string& v) override { told.push_back("D " + key + " " + v); }
    void PartnerESetCcpaStatus(bool v) override { told.push_back("E ccpa " + B(v)); }
    void PartnerFSetGdprConsent(const std::map<std::string, std::string>& m) override {
        std::string s = "F";
        // std::map iterates in key order, so the text is the same on each run, with gdpr ahead of
        // gdpr_consent_available.
        for (const auto& [k, v] : m) s += " " + k + "=" + v;
        told.push_back(s);
    }
};

// Where consent is required each of the six partners gets the answer, and anything but Accepted
// counts as a refusal, Unknown included. Where it is not required the answer is ignored, and just
// D, A and C are told, through other settings.
TEST(DefaultAdStackRulesTest, PartnersHearTheRecordedAnswer) {
    using platform::ConsentAnswer;
    const std::vector<std::string> accepted = {"A consent true", "B consent true", "C gdpr.consent true",
                                               "D consent true", "E ccpa true",
                                               "F gdpr=1 gdpr_consent_available=true"};
    // For partner F the refusal still sends gdpr=1; only the second entry changes. The first says
    // that the rules apply, not what the player chose.
    const std::vector<std::string> refused = {"A consent false", "B consent false", "C gdpr.consent false",
                                              "D consent false", "E ccpa false",
                                              "F gdpr=1 gdpr_consent_available=false"};
    const std::vector<std::string> notRequired = {"D do_not_sell false", "A do_not_sell false",
                                                  "C privacy.consent false"};
    struct Case {
        bool required;
        ConsentAnswer answer;
        // Points at one of the lists above, which outlive the table, so rows with the same outcome
        // share one expectation.
        const std::vector<std::string>* told;
    };
    const Case cases[] = {
        {true, ConsentAnswer::Accepted, &accepted}, {true, ConsentAnswer::Declined, &refused},
        {true, ConsentAnswer::Unknown, &refused},   {false, ConsentAnswer::Accepted, &notRequired},
        {false, ConsentAnswer::Declined, &notRequired},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.required << " " << static_cast<int>(c.answer));
        // New for each row, because the recorded lines add up.
        RecordingPartners partners;
        ReportConsentToPartners(partners, c.required, c.answer);
        EXPECT_EQ(partners.told, *c.told);
    }
}

// Each step carries its delay in seconds and then a second time that is handed on to the format
// object. Ad-free drops the interstitial and banner steps, shortens the rewarded step's second
// time from 4 to 2, and moves the purchase service from 10 s to 4 s.
TEST(DefaultAdStackRulesTest, StartScheduleWithAdsAndAdFree) {
    EXPECT_EQ(AdStartSchedule(true), (std::vector<AdScheduledStep>{{AdStartStep::Rewarded, 0.1f, 4.0f},
                                                                   {AdStartStep::Interstitial, 2.0f, 4.0f},
                                                                   {AdStartStep::Banner, 8.0f, 0.0f},
                                                                   {AdStartStep::PurchaseService, 10.0f, 0.0f}}));
    EXPECT_EQ(AdStartSchedule(false), (std::vector<AdScheduledStep>{{AdStartStep::Rewarded, 0.1f, 2.0f},
                                                                    {AdStartStep::PurchaseService, 4.0f, 0.0f}}));
    // Without ads the purchase service still starts, on the ad-free time.
    EXPECT_EQ(PurchaseStartWithoutAdsSeconds, AdStartSchedule(false).back().delaySeconds);
}

// A banner is refused when both hold: the model text contains a listed name, and memory is below
// 2048. The model may have text around the name, as in the rows with a trailing A or a leading
// brand.
TEST(DefaultAdStackRulesTest, SmallListedDevicesGetNoBanner) {
    // Pins the length of the list, so adding or dropping an entry has to be done here too.
    EXPECT_EQ(ForbidShowBannerDeviceList().size(), 27u);
    struct Case {
        const char* model;
        int memory;
        bool forbidden;
    };
    // The first two rows differ by 1 in memory: 2047 is refused and 2048 is allowed, so the limit
    // itself is not included. The Desktop row shows that little memory alone does not refuse a
    // banner.
    const Case cases[] = {
        {"onn 100011886", 2047, true},    {"onn 100011886", 2048, false},
        {"onn 100011886A", 1024, true},   {"Brand onn 100071483 v2", 1500, true},
        {"ONN 100011886", 1024, false},   // case-sensitive
        {"Redmi merlinnfc", 2047, true},  {"Desktop", 512, false},
        {"xiaomi onc", 2047, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BannerForbiddenOnDevice(c.model, c.memory), c.forbidden) << c.model << " " << c.memory;
    }
}

// Two counters of different life: the attempts start again with each view, the measured height
// lasts for the run.
TEST(DefaultAdStackRulesTest, BannerHeightIsMeasuredThreeTimesPerViewAndOncePerRun) {
    using R = BannerHeightMeter::Result;
    BannerHeightMeter meter;
    EXPECT_EQ(meter.Measure(0, 2), R::RetryLater);
    EXPECT_EQ(meter.Measure(0, 2), R::RetryLater);
    EXPECT_EQ(meter.Measure(0, 2), R::GaveUp);
    EXPECT_EQ(meter.Height(), 0);
    // Without this the next measurement would be a fourth attempt on a spent count instead of a
    // first one that may be retried.
    meter.NewView();
    EXPECT_EQ(meter.Measure(0, 2), R::RetryLater);
    EXPECT_EQ(meter.Measure(60, 2.5f), R::Measured);
    EXPECT_EQ(meter.Height(), 150);
    meter.NewView();
    // With a height already taken the new values are not used: 90 times 2.5 would be 225, but 60
    // times 2.5, which is 150, stays.
    EXPECT_EQ(meter.Measure(90, 2.5f), R::Skipped);
    EXPECT_EQ(meter.Height(), 150);
}

// The same impression goes out under two names. A banner has no type, so the two maps are equal; a
// rewarded video carries one, which appears in the second event alone.
TEST(DefaultAdStackRulesTest, PaidImpressionIsSentTwice) {
    // 1500 millionths give 0.0015. The value is sent as text without trailing zeros.
    PaidImpression banner{"Admob", "house", "banner-unit", "Banner", PaidValueFromMicros(1500), "USD", std::nullopt};
    const std::map<std::string, std::string> bannerMap = {{"ad_platform", "Admob"}, {"ad_source", "house"},
                                                          {"ad_unit_name", "banner-unit"}, {"ad_format", "Banner"},
                                                          {"value", "0.0015"}, {"currency", "USD"}};
    EXPECT_EQ(PaidImpressionEvents(banner),
              (std::vector<PaidImpressionEvent>{{"ad_impression", bannerMap}, {"onPaidEvent", bannerMap}}));

    // A missing source leaves its key out of the map instead of sending it empty, and 0.1 must
    // come out as "0.1", not with the digits of its binary form.
    PaidImpression reward{"Native", std::nullopt, "rv-unit", "Reward", 0.1, "EUR", "get_doublecoins"};
    const auto events = PaidImpressionEvents(reward);
    // Stops the test here on a wrong count, since the lines below index both events.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_FALSE(events[0].second.contains("ad_source"));
    EXPECT_FALSE(events[0].second.contains("type"));
    EXPECT_EQ(events[0].second.at("value"), "0.1");
    EXPECT_EQ(events[1].first, "onPaidEvent");
    EXPECT_EQ(events[1].second.at("type"), "get_doublecoins");
}

// The ads have one sound setting while the game has two switches, so either one being off mutes
// them: full volume needs both on. A muted result also carries volume 0.
TEST(DefaultAdStackRulesTest, MuteTable) {
    struct Case {
        bool musicOff;
        bool soundOff;
        AdSound sound;
    };
    const Case cases[] = {
        {false, false, {false, 1.0f}},
        {false, true, {true, 0.0f}},
        {true, false, {true, 0.0f}},
        {true, true, {true, 0.0f}},
    };
    for (const auto& c : cases) EXPECT_EQ(AdSoundFor(c.musicOff, c.soundOff), c.sound) << c.musicOff << c.soundOff;
}

}  // namespace
}  // namespace tessavel::testing
