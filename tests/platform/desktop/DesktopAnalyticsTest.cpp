// The desktop analytics platform: the remote configuration from the game-services server with its
// typed reads, values cut to the collector's limits, crash reports of logged errors, the
// attribution service's settings kept from the collector, and the review prompt's store page.
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/net/HttpClient.h"
#include "platform/LinkOpener.h"
#include "platform/desktop/DesktopAnalytics.h"
#include "support/GameServer.h"
#include "support/TempDir.h"

namespace platform {
namespace {

using Json = nlohmann::json;

// Supplies settings that use a temporary folder, a fixed clock and the fixture's own HTTP client.
// The settings hold a plain pointer to that client, so whatever a test builds from them must not
// outlive the fixture; objects local to a test body meet this.
class DesktopAnalyticsTest : public ::testing::Test {
protected:
    DesktopServicesSettings Settings(std::string base) {
        DesktopServicesSettings s;
        s.saveFolder = dir_.path();
        // The base is a function with its own copy of the text, so it stays valid after Settings
        // returns.
        s.base = [base] { return base; };
        s.reachable = [] { return true; };
        s.http = &http_;
        s.nowMilliseconds = [] { return int64_t{1767225600000}; };
        return s;
    }
    // Drives the work from the test's thread: each round lets the object under test take a step,
    // polls the client and then checks for the result. At least one step runs even if the
    // condition already holds. With a pause of 1 ms in each of 30000 rounds, it gives up after 30
    // seconds or more, and callers assert the result so that a timeout ends the test.
    bool Until(const std::function<bool()>& done, const std::function<void()>& step) {
        for (int i = 0; i < 30000; ++i) {
            step();
            http_.Poll();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    engine::testing::TempDir dir_{"tessavel-desktop-analytics"};
    engine::HttpClient http_;
};

TEST_F(DesktopAnalyticsTest, TheRemoteConfigurationIsReadAsTyped) {
    server::testing::GameServer game(
        R"({"flag": true, "count": 42, "ratio": 0.25, "text": "a,b", "numberText": "7"})");
    DesktopAnalytics analytics(Settings(game.Url()));
    bool fetched = false, activated = false;
    analytics.FetchConfig([&](bool completed) { fetched = completed; });
    ASSERT_TRUE(Until([&] { return fetched; }, [&] { analytics.Update(); }));
    EXPECT_EQ(analytics.LastFetchStatus(), RemoteFetchStatus::Success);
    EXPECT_FALSE(analytics.GetBool("flag")) << "nothing is read before activation";
    // Fetching and activating are separate: fetched values stay hidden until activation, whose
    // callback waits for the next Update.
    analytics.ActivateConfig([&] { activated = true; });
    EXPECT_FALSE(activated) << "activation answers on a later frame";
    analytics.Update();
    ASSERT_TRUE(activated);
    EXPECT_TRUE(analytics.GetBool("flag"));
    EXPECT_EQ(analytics.GetInt("count"), 42);
    EXPECT_DOUBLE_EQ(analytics.GetDouble("ratio"), 0.25);
    EXPECT_EQ(analytics.GetString("text"), "a,b");
    // The value is the text "7" in the configuration, so an integer read also converts text that
    // holds a number.
    EXPECT_EQ(analytics.GetInt("numberText"), 7);
    // A key it does not hold.
    EXPECT_FALSE(analytics.GetBool("missing"));
    // A missing key gives the type's zero value instead of an error.
    EXPECT_EQ(analytics.GetInt("missing"), 0);
    EXPECT_EQ(analytics.GetDouble("missing"), 0);
    EXPECT_EQ(analytics.GetString("missing"), "");
}

TEST_F(DesktopAnalyticsTest, AFetchFailsWithoutAServerOrAConfiguration) {
    server::testing::GameServer none;  // no configuration set: 404
    struct Case {
        const char* name;
        std::string base;
        bool atOnce;
    };
    // The last field says whether the callback must have run by the time FetchConfig returns.
    // Without a base there is nothing to wait for; the other two cases need the client to be
    // polled first.
    for (const Case& c : {Case{"no services base", "", true}, Case{"no configuration", none.Url(), false},
                          Case{"nobody listening", "http://127.0.0.1:9", false}}) {
        SCOPED_TRACE(c.name);
        DesktopAnalytics analytics(Settings(c.base));
        bool answered = false;
        analytics.FetchConfig([&](bool) { answered = true; });
        // Checked before any Update or Poll, so it tells an immediate failure from one that came
        // over the network.
        EXPECT_EQ(answered, c.atOnce);
        ASSERT_TRUE(Until([&] { return answered; }, [&] { analytics.Update(); }));
        EXPECT_EQ(analytics.LastFetchStatus(), RemoteFetchStatus::Failure);
    }
}

TEST_F(DesktopAnalyticsTest, EventsAreCutToTheCollectorsLimitsAndStored) {
    server::testing::GameServer game;
    DesktopAnalytics analytics(Settings(game.Url()));
    analytics.SetUserId("player-7");
    std::vector<AnalyticsParameter> params;
    // Both figures exceed the limits on purpose: 30 parameters against 25 kept, and 150 characters
    // against 100 kept.
    for (int i = 0; i < 30; ++i) params.push_back({"p" + std::to_string(i), std::string(150, 'x')});
    // The first parameter gets a name with characters that must be replaced and a number as its
    // value, to show that numbers are not turned into text.
    params[0] = {"bad key!", 1.5};
    analytics.LogEvent("an event name that is far longer than forty characters", params);
    // An empty queue shows only that the event has left the client, so the server's store is
    // checked next.
    ASSERT_TRUE(Until([&] { return analytics.events().size() == 0; }, [&] { analytics.Update(); }));
    const auto records = game.store().Find({});
    ASSERT_EQ(records.size(), 1u) << "the collector took it";
    const auto& e = records[0].event;
    // Spaces become underscores and the name stops after 40 characters, in the middle of "forty".
    EXPECT_EQ(e.name, "an_event_name_that_is_far_longer_than_fo");
    EXPECT_EQ(e.params.size(), 25u);
    EXPECT_EQ(e.params[0].name, "bad_key_");
    EXPECT_EQ(e.params[0].value, (std::variant<std::string, double>(1.5)));
    EXPECT_EQ(std::get<std::string>(e.params[1].value).size(), 100u);
    EXPECT_EQ(records[0].userId, "player-7");
    EXPECT_EQ(records[0].sessionId, analytics.sessionId());
}

TEST_F(DesktopAnalyticsTest, LoggedErrorsBecomeNonFatalCrashReports) {
    DesktopServicesSettings s = Settings("");
    // With this set, the LogError call below reaches the crash reports without the test passing it
    // to the analytics object.
    s.reportLoggedErrors = true;
    DesktopAnalytics analytics(s);
    analytics.SetCrashUserId("player-7");
    engine::Debug::LogError("the board lost a piece");
    engine::Debug::LogWarning("only a warning");
    // The reports must be flushed before the file is opened, as the test reads it directly from
    // the save folder.
    analytics.crashes().Flush();
    std::ifstream in(dir_.path() + "/Analytics/crashes.jsonl");
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    const Json item = Json::parse(line);
    EXPECT_EQ(item["user"], "player-7");
    EXPECT_EQ(item["event"]["message"], "the board lost a piece");
    EXPECT_EQ(item["event"]["fatal"], false);
    // The file has one report per line, so a second line would mean that the warning was reported
    // too.
    EXPECT_FALSE(std::getline(in, line)) << "warnings are not reported";
}

TEST_F(DesktopAnalyticsTest, TheAttributionKeysNeverReachTheCollector) {
    server::testing::GameServer game;
    DesktopAttribution attribution(Settings(game.Url()));
    attribution.Initialize("Abcdefghij0123456789XY", "id000000001");
    attribution.SetCustomerUserId("player-7");
    attribution.Start();
    attribution.SendEvent("willEnterLevel", {{"level", "3"}});
    // Waits for the queue to empty, so that the store is searched after the event has arrived.
    ASSERT_TRUE(Until([&] { return attribution.queue().size() == 0; }, [&] { attribution.Update(); }));
    const auto records = game.store().Find({});
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].kind, server::Kind::Attribution);
    EXPECT_EQ(records[0].userId, "player-7");
    EXPECT_EQ(records[0].event.name, "willEnterLevel");
    // The whole record is turned into text, so the search covers each field that is printed and
    // not just those compared above.
    const std::string line = server::RecordLine(records[0]);
    EXPECT_EQ(line.find("Abcdefghij0123456789XY"), std::string::npos);
    EXPECT_EQ(line.find("id000000001"), std::string::npos);
}

// Stands in for the link opener and notes each address instead of opening it. Its empty answer is
// taken as success: the test expects no error when there is a page.
class RecordingLinks final : public ILinkOpener {
public:
    std::vector<std::string> opened;
    std::string Open(const std::string& url) override {
        opened.push_back(url);
        return {};
    }
};

TEST_F(DesktopAnalyticsTest, TheReviewOpensTheStorePageOrAnswersNoStorePage) {
    RecordingLinks links;
    // The opener is a local object installed by address, so it is removed at the end. The checks
    // in the loop don't stop the test on failure, so that removal is still reached.
    LinkOpener::Install(&links);
    for (const std::string& page : {std::string("https://store.example/app/tessavel"), std::string()}) {
        SCOPED_TRACE(page);
        links.opened.clear();
        DesktopReviewClient review([page] { return page; });
        // Both start with an error that neither case expects, so a callback that never runs makes
        // the test fail.
        ReviewError requested = ReviewError::OpenFailed, launched = ReviewError::OpenFailed;
        ReviewInfo info;
        review.RequestReview([&](ReviewError e, ReviewInfo i) {
            requested = e;
            info = i;
        });
        // Launching is tried even after a refused request, and it must give the same error. Both
        // callbacks have to run before their calls return, as nothing here waits or updates.
        review.LaunchReview(info, [&](ReviewError e) { launched = e; });
        const ReviewError expected = page.empty() ? ReviewError::NoStorePage : ReviewError::None;
        EXPECT_EQ(requested, expected);
        EXPECT_EQ(launched, expected);
        // Across the request and the launch, the page is opened exactly once, or not at all when
        // there is none.
        EXPECT_EQ(links.opened, page.empty() ? std::vector<std::string>{} : std::vector<std::string>{page});
    }
    LinkOpener::Install(nullptr);
}

}  // namespace
}  // namespace platform
