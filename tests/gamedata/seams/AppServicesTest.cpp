// The ads, sign-in and analytics services: the neutral answers, the event log of debug mode, and
// what a missing service does.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/const/AppConst.h"
#include "gamedata/seams/AppServices.h"
#include "gamedata/seams/GameToolsEvents.h"
#include "engine/core/Debug.h"
#include "base/data/CollectionCaches.h"
#include "gamedata/records/KeepGameData.h"

namespace tessavel {
namespace {

using EventLog = std::unordered_map<std::string, std::vector<EventParameters>>;

class AppServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousSink_ = engine::Debug::SetSink([this](engine::LogType type, std::string_view message) {
            if (type == engine::LogType::Error) errors_.emplace_back(message);
        });
    }
    void TearDown() override {
        AppServices::Instance().ResetForTests();
        AppConst::DebugMode = false;
        engine::Debug::SetSink(previousSink_);
    }

    std::vector<std::string> errors_;
    engine::Debug::Sink previousSink_;
};

TEST_F(AppServicesTest, EventsGoThroughTheInstalledAnalyticsInOrder) {
    KeptAnalytics analytics;
    AppServices::Instance().SetAnalytics(&analytics);
    GameTools::LogNameEvent("first", false);
    GameTools::LogNameValueEvent("second", {{"count", "3"}}, true);
    GameTools::PreSendEvent([](EventParameters& parameters, StringBuilder&) {
        parameters["level"] = "12";
        GameTools::LogNameValueEvent("third", parameters, false);
    });
    ASSERT_EQ(analytics.SentNames(), (std::vector<std::string>{"first", "second", "third"}));
    const auto& sent = analytics.sent();
    EXPECT_TRUE(sent[0].parameters.empty());
    EXPECT_FALSE(sent[0].analyticsOnly);
    EXPECT_EQ(sent[1].parameters, (EventParameters{{"count", "3"}}));
    EXPECT_TRUE(sent[1].analyticsOnly);
    EXPECT_EQ(sent[2].parameters, (EventParameters{{"level", "12"}}))
        << "a copy, kept after the map went back";
    EXPECT_TRUE(errors_.empty());
}

TEST_F(AppServicesTest, KeepsOnlyTheLatestEvents) {
    KeptAnalytics analytics;
    const size_t total = KeptAnalytics::kMaxKept + 3;
    for (size_t i = 0; i < total; ++i) analytics.LogEvent("e" + std::to_string(i), {}, false);
    ASSERT_EQ(analytics.sent().size(), KeptAnalytics::kMaxKept);
    EXPECT_EQ(analytics.sent().front().name, "e3");
    EXPECT_EQ(analytics.sent().back().name, "e" + std::to_string(total - 1));
}

TEST_F(AppServicesTest, PreSendEventLendsAnEmptyPooledMap) {
    auto pooledMaps = [] { return DictionaryCache::PooledCount<std::string, std::string>(); };
    DictionaryCache::Clear();
    const size_t pooled = pooledMaps();
    GameTools::PreSendEvent([](EventParameters& parameters, StringBuilder& text) {
        parameters["left"] = "behind";
        text.Append("left behind");
    });
    EXPECT_EQ(pooledMaps(), pooled + 1) << "the map goes back";
    bool called = false;
    GameTools::PreSendEvent([&](EventParameters& parameters, StringBuilder& text) {
        called = true;
        EXPECT_TRUE(parameters.empty());
        EXPECT_EQ(text.ToString(), "");
    });
    EXPECT_TRUE(called);
}

TEST_F(AppServicesTest, DebugModeEntersEventsInTheRunTimeRecord) {
    struct Case {
        const char* name;
        bool debug;
        bool hasLog;  // the record's event log exists (made by KeepGameData.Init in debug mode)
        std::optional<EventLog> expected;
    };
    const Case cases[] = {
        {"debug", true, true,
         EventLog{{"plain", {}}, {"valued", {EventParameters{{"a", "1"}}, EventParameters{{"a", "2"}}}}}},
        {"release", false, true, EventLog{}},
        {"no log", true, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppConst::DebugMode = c.debug;
        KeepGameData record;
        if (c.hasLog) record.DevelopEventData.emplace();
        KeptAnalytics analytics([&record] { return &record; });
        AppServices::Instance().SetAnalytics(&analytics);
        GameTools::LogNameEvent("plain", false);
        GameTools::LogNameEvent("plain", true);
        GameTools::LogNameValueEvent("valued", {{"a", "1"}}, false);
        GameTools::LogNameValueEvent("valued", {{"a", "2"}}, true);
        EXPECT_EQ(record.DevelopEventData, c.expected);
        EXPECT_EQ(analytics.sent().size(), 4u) << "kept in memory in every mode";
    }
}

TEST_F(AppServicesTest, TheNeutralServicesAnswerNone) {
    NoAds ads;
    NobodySignedIn nobody;
    AppServices& services = AppServices::Instance();
    services.SetAds(&ads);
    services.SetSignIn(&nobody);
    EXPECT_FALSE(services.ads().CheckRvAdReady());
    EXPECT_FALSE(services.ads().CanPlayIntAd());
    services.ads().CheckAdTimeOut();
    services.ads().SetBannerShow(true);
    EXPECT_FALSE(services.signIn().InLogin());
    EXPECT_TRUE(errors_.empty()) << "installed, nothing is reported";
}

TEST_F(AppServicesTest, AMissingServiceIsNamedAndEachCallIsAnError) {
    struct Case {
        const char* name;
        std::function<void(AppServices&)> install;
        std::vector<std::string> missing;
    };
    KeptAnalytics analytics;
    NoAds ads;
    NobodySignedIn nobody;
    const Case cases[] = {
        {"none", [](AppServices&) {}, {"analytics", "ads", "sign-in"}},
        {"ads only", [&](AppServices& s) { s.SetAds(&ads); }, {"analytics", "sign-in"}},
        {"all",
         [&](AppServices& s) {
             s.SetAnalytics(&analytics);
             s.SetAds(&ads);
             s.SetSignIn(&nobody);
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppServices& services = AppServices::Instance();
        services.ResetForTests();
        c.install(services);
        EXPECT_EQ(services.Missing(), c.missing);
    }

    AppServices::Instance().ResetForTests();
    errors_.clear();
    AppServices& services = AppServices::Instance();
    EXPECT_FALSE(services.ads().CheckRvAdReady());
    EXPECT_FALSE(services.signIn().InLogin());
    GameTools::LogNameEvent("lost", false);
    ASSERT_EQ(errors_.size(), 3u);
    EXPECT_NE(errors_[0].find("no ads service installed"), std::string::npos) << errors_[0];
    EXPECT_NE(errors_[1].find("no sign-in service installed"), std::string::npos) << errors_[1];
    EXPECT_NE(errors_[2].find("event lost"), std::string::npos) << errors_[2];
}

}  // namespace
}  // namespace tessavel
