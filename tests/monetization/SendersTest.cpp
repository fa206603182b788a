// The analytics senders and the two pumps: what is queued for which service, the numeric "value",
// the developer run's event log, and one event per service every sixth frame.
#include "MonetizationFixture.h"
#include "gamedata/seams/GameToolsEvents.h"
#include "monetization/AnalyticsSenders.h"
#include "persistence/FileConfig.h"

#include <fstream>

namespace tessavel::testing {
namespace {

using Params = std::vector<platform::AnalyticsParameter>;

// Events go in through the GameTools calls and land in two queues, one in GoogleSDKManager for
// analytics and one in AppsFlyerManager for attribution, and the tests read those queues directly.
// Apart from the pump test, no frame is stepped between sending and reading, so what is seen is
// what the senders put there. The pump test installs the desktop platform and lets frames carry
// the events on into the platform's own queues.
class SendersTest : public MoneyTest {};

TEST_F(SendersTest, ValueIsANumberForTheThreeRevenueEventsOnly) {
    struct Case {
        const char* event;
        const char* value;
        std::variant<std::string, double> expected;
    };
    // The two alternatives of the variant never compare equal, so 1.99 as a number and "1.99" as
    // text are told apart. noads_buy has the same text as the first case but keeps it.
    const Case cases[] = {
        {"IAPrevenue", "1.99", 1.99},
        {"ad_impression", "0.002", 0.002},
        {"onPaidEvent", "3", 3.0},
        {"noads_buy", "1.99", std::string("1.99")},
        {"IAPrevenue", "lots", std::string("lots")},  // not a number: kept as text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.event) + " " + c.value);
        const Params params =
            AnalyticsSenders::Parameters(c.event, {{"value", c.value}, {"currency", "USD"}});
        ASSERT_EQ(params.size(), 2u);
        for (const auto& p : params) {
            if (p.name == "value") {
                EXPECT_EQ(p.value, c.expected);
            } else {
                EXPECT_EQ(p.value, (std::variant<std::string, double>(std::string("USD"))));
            }
        }
    }
}

TEST_F(SendersTest, EachEventGoesToAnalyticsAndByNameToAttributionUnlessAnalyticsOnly) {
    // PreSendEvent hands over a parameter set to fill; the callback makes the log call itself
    // while it has the set at hand.
    GameTools::PreSendEvent([](EventParameters& p, StringBuilder&) {
        p["value"] = "1.99";
        GameTools::LogNameValueEvent("IAPrevenue", p, false);
    });
    GameTools::LogNameValueEvent("device_type", {{"ram", "(2, 3]"}}, true);
    GameTools::LogNameEvent("willEnterLevel", false);
    const auto& analytics = sdk().queued();
    ASSERT_EQ(analytics.size(), 3u);
    EXPECT_EQ(analytics[0].EventName, "IAPrevenue");
    EXPECT_EQ(analytics[0].Parameters, (std::optional<Params>(Params{{"value", 1.99}})));
    EXPECT_EQ(analytics[1].EventName, "device_type");
    EXPECT_FALSE(analytics[2].Parameters) << "an event without parameters";
    // The last argument of the log calls decides this queue: true keeps device_type out, so three
    // analytics events leave two here, in the same order.
    const auto& attribution = flyer().queued();
    ASSERT_EQ(attribution.size(), 2u) << "device_type is for analytics only";
    EXPECT_EQ(attribution[0].Name, "IAPrevenue");
    EXPECT_FALSE(attribution[0].Data) << "the name alone";
    EXPECT_EQ(attribution[1].Name, "willEnterLevel");
}

TEST_F(SendersTest, SendEventOffQueuesNothingButADeveloperRunStillLogs) {
    struct Case {
        bool sendEvent, debug;
        size_t queued;
        bool logged;
    };
    // The logged column follows debug alone, and the queued column follows sendEvent alone.
    for (const Case& c : {Case{false, true, 0, true}, Case{false, false, 0, false}, Case{true, true, 2, true},
                          Case{true, false, 2, false}}) {
        SCOPED_TRACE(std::to_string(c.sendEvent) + std::to_string(c.debug));
        sdk().ResetForTests();
        flyer().ResetForTests();
        AppConst::SendEvent = c.sendEvent;
        AppConst::DebugMode = c.debug;
        // A fresh log for each case, or the entries of an earlier developer run would show up in
        // the next comparison.
        keep().DevelopEventData.emplace();
        GameTools::LogNameEvent("plain", false);
        GameTools::LogNameValueEvent("valued", {{"a", "1"}}, false);
        GameTools::LogNameValueEvent("valued", {{"a", "2"}}, true);
        // The queued column counts attribution events. With sending on, analytics takes all three
        // calls, attribution only two, because the second valued call is for analytics only.
        EXPECT_EQ(sdk().queued().size(), c.queued == 0 ? 0u : 3u);
        EXPECT_EQ(flyer().queued().size(), c.queued);
        using Log = std::unordered_map<std::string, std::vector<EventParameters>>;
        // An event without parameters gets a key with an empty list, while valued gathers one
        // entry per call, the analytics-only one too.
        const Log expected = c.logged ? Log{{"plain", {}}, {"valued", {{{"a", "1"}}, {{"a", "2"}}}}} : Log{};
        EXPECT_EQ(*keep().DevelopEventData, expected);
    }
}

TEST_F(SendersTest, ThirtyEventsLeaveEachQueueInOrderOverOneHundredEightyFrames) {
    UsePlatform(true, false);
    Begin();
    ASSERT_TRUE(frames_.StepUntil([] { return sdk().FileBaseDataGetOver(); }));
    flyer().Init(host_);
    StepTo(Since() + 1.0);
    analytics_->events().Flush();
    // These counts are the baseline: the platform's queues may already hold events from the
    // start-up, so the checks below compare the difference with 30.
    const size_t analyticsBefore = analytics_->events().size();
    const size_t attributionBefore = attribution_->queue().size();
    for (int i = 0; i < 30; ++i)
        GameTools::LogNameValueEvent("e" + std::to_string(i), {{"i", std::to_string(i)}}, false);
    ASSERT_EQ(sdk().queued().size(), 30u);
    ASSERT_EQ(flyer().queued().size(), 30u);
    // 174 is 29 times 6, so the count holds wherever in its six-frame cycle a pump stands when the
    // events are queued.
    frames_.StepFrames(174);
    EXPECT_EQ(sdk().queued().size(), 1u) << "29 left in 174 frames";
    EXPECT_EQ(flyer().queued().size(), 1u);
    frames_.StepFrames(6);
    EXPECT_TRUE(sdk().queued().empty()) << "all 30 in 180 frames";
    EXPECT_TRUE(flyer().queued().empty());
    analytics_->events().Flush();
    attribution_->queue().Flush();
    EXPECT_EQ(analytics_->events().size() - analyticsBefore, 30u);
    EXPECT_EQ(attribution_->queue().size() - attributionBefore, 30u);
    // In the order queued: the queue file lists e0 .. e29.
    std::ifstream in(folder_.path() + "/Analytics/queue.jsonl");
    // The search text is nine characters long and ends after the e, so at + 9 is where the number
    // starts: the name e12 adds 12 and a comma.
    std::string line, order;
    while (std::getline(in, line))
        if (auto at = line.find("\"name\":\"e"); at != std::string::npos)
            order += line.substr(at + 9, line.find('"', at + 9) - at - 9) + ",";
    std::string expected;
    for (int i = 0; i < 30; ++i) expected += std::to_string(i) + ",";
    EXPECT_EQ(order, expected);
}

TEST_F(SendersTest, AdRevenueGathersUntilItReachesACentAndAnalyticsCanTakeIt) {
    AppConst::DebugMode = true;
    keep().DevelopEventData.emplace();
    BaseData& base = *gdm().BaseData;
    base.TaichiTroasCache = 0;
    // Not available yet: it keeps gathering, past 0.01 too.
    GameTools::SendTaiChi30Event(0.004);
    GameTools::SendTaiChi30Event(0.007);
    EXPECT_NEAR(base.TaichiTroasCache, 0.011, 1e-6);
    EXPECT_TRUE(sdk().queued().empty());
    // The settings' save waits its quiet second, then goes through the task queue.
    frames_.StepSeconds(1.1f);
    ASSERT_TRUE(Drain());
    {
        auto saved = ReadRecord<BaseData>(FileConfig::GetCommonDataFilePersistentPath(true));
        ASSERT_TRUE(saved);
        EXPECT_NEAR(saved->TaichiTroasCache, 0.011, 1e-6) << "saved, so a restart keeps it";
    }
    // Without this the first part's 0.011 would remain, and the next 0.004 would be sent at once
    // as 0.015.
    base.TaichiTroasCache = 0;
    UsePlatform(true, false);
    Begin();
    ASSERT_TRUE(frames_.StepUntil([] { return sdk().CanLogEvent(); }));
    GameTools::SendTaiChi30Event(0.004);
    EXPECT_TRUE(sdk().queued().empty()) << "0.004 is only kept";
    EXPECT_NEAR(base.TaichiTroasCache, 0.004, 1e-6);
    GameTools::SendTaiChi30Event(0.007);
    ASSERT_EQ(sdk().queued().size(), 1u);
    // The reference points into the live queue, so no frame may be stepped while it is in use: the
    // pump could take the event out.
    const auto& event = sdk().queued()[0];
    EXPECT_EQ(event.EventName, "Total_Ads_Revenue_001");
    ASSERT_TRUE(event.Parameters);
    ASSERT_EQ(event.Parameters->size(), 2u);
    EXPECT_NEAR(std::get<double>((*event.Parameters)[0].value), 0.011, 1e-6);
    EXPECT_EQ((*event.Parameters)[1], (platform::AnalyticsParameter{"currency", std::string("USD")}));
    // The whole 0.011 goes out and the sum restarts at zero; the 0.001 above the threshold is not
    // carried over.
    EXPECT_EQ(base.TaichiTroasCache, 0.0f);
    EXPECT_TRUE(flyer().queued().empty()) << "analytics only";
    // Four calls were made in this test and one entry is logged under this name: gathering alone
    // adds none.
    EXPECT_EQ(keep().DevelopEventData->at("Total_Ads_Revenue_001").size(), 1u);
}

}  // namespace
}  // namespace tessavel::testing
