// The ads, rewarded videos, store, sign-in and analytics services: the neutral answers, the
// purchase flow's hand-over to the grant receivers, the event log of debug mode, and what a missing
// service does.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/const/AppConst.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventManager.h"
#include "gamedata/seams/AppServices.h"
#include "gamedata/seams/GameToolsEvents.h"
#include "engine/core/Debug.h"
#include "base/data/CollectionCaches.h"
#include "gamedata/records/KeepGameData.h"

namespace tessavel {
namespace {

using EventLog = std::unordered_map<std::string, std::vector<EventParameters>>;

// Collects error messages so that a test can check both that an error was reported and that none
// was.
class AppServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Messages that are not errors are dropped. The sink captures this fixture, so TearDown
        // must put the previous one back.
        previousSink_ = engine::Debug::SetSink([this](engine::LogType type, std::string_view message) {
            if (type == engine::LogType::Error) errors_.emplace_back(message);
        });
    }
    void TearDown() override {
        // Most tests install services that are their own local variables, already destroyed by
        // now, so the pointers to them are dropped first.
        AppServices::Instance().ResetForTests();
        DelayTaskManager::Instance().Destroy();
        EventManager::Instance().Destroy();
        // A global flag that one test switches on; left set, it would carry over into the next
        // test.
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
    // The map is only lent for the length of the callback and then goes back to its pool, so the
    // analytics must copy the parameters if they are to be read afterwards, as they are below.
    GameTools::PreSendEvent([](EventParameters& parameters, StringBuilder&) {
        parameters["level"] = "12";
        GameTools::LogNameValueEvent("third", parameters, false);
    });
    // The entries are indexed below, so a wrong number of events has to stop the test here.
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
    // Three more than fit, so e0, e1 and e2 are pushed out and e3 becomes the oldest one kept.
    const size_t total = KeptAnalytics::kMaxKept + 3;
    for (size_t i = 0; i < total; ++i) analytics.LogEvent("e" + std::to_string(i), {}, false);
    ASSERT_EQ(analytics.sent().size(), KeptAnalytics::kMaxKept);
    EXPECT_EQ(analytics.sent().front().name, "e3");
    EXPECT_EQ(analytics.sent().back().name, "e" + std::to_string(total - 1));
}

TEST_F(AppServicesTest, PreSendEventLendsAnEmptyPooledMap) {
    auto pooledMaps = [] { return DictionaryCache::PooledCount<std::string, std::string>(); };
    // Emptying the pool first means that the first call has to add a new map, so the count rises
    // by exactly one when that map is returned.
    DictionaryCache::Clear();
    const size_t pooled = pooledMaps();
    GameTools::PreSendEvent([](EventParameters& parameters, StringBuilder& text) {
        // Both lent objects are left dirty on purpose: the second call must get them empty,
        // whether or not they are the same ones.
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
    // The checks inside the callback prove nothing if it never runs, so this makes sure it did.
    EXPECT_TRUE(called);
}

// The developer run's event log is the senders' (tests/monetization); the kept log only keeps.
TEST_F(AppServicesTest, KeptAnalyticsKeepsEveryEventInMemoryAndNothingElse) {
    // Both modes must give the same result, as the kept log does not depend on the debug flag.
    for (bool debug : {true, false}) {
        SCOPED_TRACE(debug ? "debug" : "release");
        AppConst::DebugMode = debug;
        KeptAnalytics analytics;
        AppServices::Instance().SetAnalytics(&analytics);
        GameTools::LogNameEvent("plain", false);
        GameTools::LogNameValueEvent("valued", {{"a", "1"}}, true);
        ASSERT_EQ(analytics.SentNames(), (std::vector<std::string>{"plain", "valued"}));
        EXPECT_FALSE(analytics.sent()[0].analyticsOnly);
        EXPECT_EQ(analytics.sent()[1].parameters, (EventParameters{{"a", "1"}}));
        EXPECT_TRUE(analytics.sent()[1].analyticsOnly);
    }
}

TEST_F(AppServicesTest, TheNeutralServicesAnswerNone) {
    NoAds ads;
    NobodySignedIn nobody;
    AppServices& services = AppServices::Instance();
    services.SetAds(&ads);
    services.SetSignIn(&nobody);
    EXPECT_FALSE(services.ads().CanPlayIntAd());
    // These two calls return nothing to check; the point is that they leave the error list empty.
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
    // Declared outside the table because its install functions refer to them, and they must live
    // as long as any case runs.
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
        // Without this, the services of the previous case would stay installed and Missing() would
        // name too few.
        services.ResetForTests();
        c.install(services);
        // The order of the names is fixed, whichever services are installed, so the lists are
        // compared as they are.
        EXPECT_EQ(services.Missing(), c.missing);
    }

    AppServices::Instance().ResetForTests();
    // Only the errors of the calls below should count, not what the cases above may have logged.
    errors_.clear();
    AppServices& services = AppServices::Instance();
    // With nothing installed, a question still gets the answer no and an event is dropped, but
    // each call logs one error. Three calls therefore give three errors, in the order of the
    // calls.
    EXPECT_FALSE(services.ads().CanPlayIntAd());
    EXPECT_FALSE(services.signIn().InLogin());
    GameTools::LogNameEvent("lost", false);
    ASSERT_EQ(errors_.size(), 3u);
    EXPECT_NE(errors_[0].find("no ads service installed"), std::string::npos) << errors_[0];
    EXPECT_NE(errors_[1].find("no sign-in service installed"), std::string::npos) << errors_[1];
    EXPECT_NE(errors_[2].find("event lost"), std::string::npos) << errors_[2];
}

}  // namespace
}  // namespace tessavel

namespace tessavel {
namespace {

// One frame of the managers the answers go through: posted events, then next-frame tasks.
void NextFrame() {
    EventManager::Instance().Update();
    DelayTaskManager::Instance().Update();
    // The tasks that just ran may have posted events of their own. This second pass delivers them
    // within the same frame; without it, a video's payment would arrive one frame later than the
    // tests expect.
    EventManager::Instance().Update();
}

TEST_F(AppServicesTest, TheTestVideoPaysItsDataOnTheNextFrame) {
    AppServices& services = AppServices::Instance();
    services.InstallNeutralVideosAndStore();
    std::vector<int> paid;
    auto handler = EventManager::Handler::From([&](const EventObject& data) {
        // Payment data is optional, so -1 marks an event that arrived without any.
        paid.push_back(data.has_value() ? std::any_cast<int>(data) : -1);
    });
    EventManager::Instance().RegisterEvent("VideoPaid", handler);
    IRewardedVideos& videos = services.rewardedVideos();
    EXPECT_TRUE(videos.CheckRvAdReady(true));
    EXPECT_TRUE(videos.CheckRvAdReady(false));
    // The last argument names the event that will carry the 7 back, which is why the handler is
    // registered under the same name.
    videos.ShowRvAd(7, "Tag", "point", "VideoPaid");
    EXPECT_TRUE(paid.empty()) << "a video pays on a later frame, never inside the call";
    NextFrame();
    EXPECT_EQ(paid, (std::vector<int>{7}));
    // Empty data is still paid: the event arrives, just with no value, and is recorded as -1.
    videos.ShowRvAd({}, "Other", "other_point", "VideoPaid");
    NextFrame();
    EXPECT_EQ(paid, (std::vector<int>{7, -1}));
    // The count covers both videos, while the tag and point are those of the latest one only.
    EXPECT_EQ(services.testVideos().videos, 2);
    EXPECT_EQ(services.testVideos().lastTag, "Other");
    EXPECT_EQ(services.testVideos().lastPoint, "other_point");
    EventManager::Instance().UnRegisterEvent("VideoPaid", handler);
    EXPECT_TRUE(errors_.empty());
}

TEST_F(AppServicesTest, WithoutAStoreNothingHasAPriceAndEveryBuyIsUnavailable) {
    AppServices& services = AppServices::Instance();
    services.InstallNeutralVideosAndStore();
    int granted = 0;
    // A receiver is registered so that a grant could happen; the zero at the end then shows that
    // an unavailable purchase does not reach it.
    services.purchaseGrants().Add("pack_1", [&](const std::string&) { ++granted; });
    EXPECT_FALSE(services.purchases().Price("pack_1"));
    std::vector<PurchaseAnswer> answers;
    // One purchase goes through AppServices and the other straight to the store, and both must get
    // the same answer.
    services.Buy("pack_1", [&](const PurchaseAnswer& a) { answers.push_back(a); });
    services.purchases().Buy("pack_2", [&](const PurchaseAnswer& a) { answers.push_back(a); });
    EXPECT_TRUE(answers.empty()) << "answered on a later frame";
    std::vector<bool> verified;
    // Verification also ends with a no, so an order cannot count as verified when there is no
    // store.
    services.purchases().Verify("order-1", "pack_1", [&](bool ok) { verified.push_back(ok); });
    services.purchases().Restore();
    NextFrame();
    ASSERT_EQ(answers.size(), 2u);
    for (const PurchaseAnswer& a : answers) {
        EXPECT_EQ(a.result, PurchaseAnswer::Result::Unavailable);
        EXPECT_EQ(a.tipKey, 1000024);
        EXPECT_TRUE(a.orderId.empty());
    }
    EXPECT_EQ(answers[0].productId, "pack_1");
    EXPECT_EQ(answers[1].productId, "pack_2");
    EXPECT_EQ(verified, (std::vector<bool>{false}));
    EXPECT_EQ(granted, 0);
}

// A store that answers what the test tells it, on the next frame.
class ScriptedStore final : public IPurchases {
public:
    // The test sets the result and order id here before buying. The product id is overwritten with
    // the one asked for.
    PurchaseAnswer next;
    void Buy(std::string_view productId, Answer answer) override {
        PurchaseAnswer a = next;
        a.productId = std::string(productId);
        // The task runs after Buy has returned, when the view of the product id may no longer be
        // valid. It therefore holds its own copies of the answer and the callback.
        DelayTaskManager::Instance().DoNextFrame([answer, a] { answer(a); });
    }
    void Restore() override {}
    std::optional<std::string> Price(std::string_view) const override { return "$0.99"; }
    // Unlike Buy, this answers inside the call, and always with yes.
    void Verify(std::string_view, std::string_view, std::function<void(bool)> done) override { done(true); }
};

// The goods come only from the product's grant receiver, with the order id, and only once bought.
TEST_F(AppServicesTest, OnlyABoughtOrderReachesItsGrantReceiver) {
    using R = PurchaseAnswer::Result;
    // A grant needs three things together: the result Bought, an order id and a receiver for the
    // product. If the result is Bought but one of the other two is missing, nothing is granted and
    // an error is logged. Pending, cancelled and failed orders are normal outcomes, so they log
    // nothing; order-8 has an id and still grants nothing while it is pending.
    struct Case {
        const char* name;
        R result;
        const char* orderId;
        const char* product;
        std::vector<std::string> granted;
        bool error;
    } cases[] = {
        {"bought", R::Bought, "order-7", "pack_1", {"order-7"}, false},
        {"pending", R::Pending, "order-8", "pack_1", {}, false},
        {"cancelled", R::Cancelled, "", "pack_1", {}, false},
        {"failed", R::Failed, "", "pack_1", {}, false},
        {"bought without an order id", R::Bought, "", "pack_1", {}, true},
        {"bought, nobody grants it", R::Bought, "order-9", "pack_unknown", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        errors_.clear();
        AppServices& services = AppServices::Instance();
        // The receiver from the previous case refers to that case's own list, which is gone by
        // now, so it has to be cleared before a new one is added.
        services.ResetForTests();
        ScriptedStore store;
        store.next.result = c.result;
        store.next.orderId = c.orderId;
        services.SetPurchases(&store);
        std::vector<std::string> granted;
        services.purchaseGrants().Add("pack_1", [&](const std::string& order) { granted.push_back(order); });
        int answered = 0;
        services.Buy(c.product, [&](const PurchaseAnswer& a) {
            ++answered;
            EXPECT_EQ(a.result, c.result);
            EXPECT_EQ(a.productId, c.product);
        });
        NextFrame();
        // The buyer hears back exactly once in every case, including those where the grant could
        // not be made.
        EXPECT_EQ(answered, 1);
        EXPECT_EQ(granted, c.granted);
        EXPECT_EQ(!errors_.empty(), c.error);
        // The store belongs to this pass of the loop, so the pointer is cleared before it is
        // destroyed.
        services.SetPurchases(nullptr);
    }
}

}  // namespace
}  // namespace tessavel
