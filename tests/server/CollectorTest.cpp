// The collectors over real HTTP: what a batch must look like, what is stored of it, and that a
// batch is stored once however often and however concurrently it arrives.
#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "server/Batch.h"
#include "support/Backends.h"
#include "support/GameServer.h"

namespace server {
namespace {

using Json = nlohmann::ordered_json;

// Builds batches, posts them over HTTP to a server started inside the test, and then checks both
// the JSON answer and what the server's store holds. Analytics makes a valid batch that a test
// sends as it is or changes first, Post sends it, and Stored counts records straight from the
// store, so a wrong answer and a wrong write show up separately. Each test starts its own server
// for the backend it is given, so its counts start from zero. The tests lean on that, because a
// batch id seen before on the same server is taken as a repeat.
Json Analytics(const std::string& id, size_t events = 1) {
    Json batch{{"batch_id", id}, {"app", "tessavel"}, {"user_id", "u1"}, {"session_id", "s1"}};
    Json list = Json::array();
    // Level and time both follow the index, so the events of one batch can be told apart: event 0
    // has level "0" and time 1000, event 2 has level "2" and time 1002.
    for (size_t i = 0; i < events; ++i)
        list.push_back(
            {{"name", "level_start"}, {"params", {{"level", std::to_string(i)}}}, {"time", 1000 + i}});
    batch["events"] = list;
    return batch;
}

// The result is empty when no answer came at all, so callers must test it before they read status
// or body.
httplib::Result Post(const testing::GameServer& server, const std::string& path, const std::string& body) {
    httplib::Client client("127.0.0.1", server.port());
    client.set_read_timeout(30);
    return client.Post(path.c_str(), body, "application/json");
}

// Only the kind is set, and the query must not cut the result: the largest accepted batch has to
// count as kMaxEvents here.
size_t Stored(testing::GameServer& server, Kind kind) {
    Query query;
    query.kind = kind;
    return server.store().Find(query).size();
}

class CollectorTest : public ::testing::TestWithParam<testing::Backend> {
protected:
    void SetUp() override { TESSAVEL_NEED_BACKEND(GetParam()); }
};

TEST_P(CollectorTest, BatchesAreCheckedBeforeAnythingIsStored) {
    // Applies one change to a fresh valid batch, so a refusal can only come from that change.
    auto with = [](auto change) {
        Json b = Analytics("b1");
        change(b);
        return b.dump();
    };
    const std::string longText(kMaxValueLength + 1, 'x');
    // One character of U+00E9 is two bytes: the cap counts characters.
    std::string accents;
    // The text ends up with 100 characters in 200 bytes, so a cap that counted bytes would refuse
    // it. The 101 plain letters above are over the cap by either count.
    for (size_t i = 0; i < kMaxValueLength; ++i) accents += "\xC3\xA9";
    // For an accepted batch, stored is expected both in the answer and in the store; for a refused
    // one it is 0. The text in reasonHas need only occur somewhere in the answer's error.
    struct Case {
        const char* name;
        const char* path;
        std::string body;
        int status;
        const char* reasonHas;  // for refusals
        size_t stored;
    } cases[] = {
        {"good", "/v1/events", Analytics("b1").dump(), 200, "", 1},
        {"unknown fields are ignored", "/v1/events", with([](Json& b) {
             b["extra"] = {{"deep", {1, 2}}};
             b["events"][0]["colour"] = "blue";
         }),
         200, "", 1},
        {"500 events", "/v1/events", Analytics("b1", kMaxEvents).dump(), 200, "", kMaxEvents},
        {"501 events", "/v1/events", Analytics("b1", kMaxEvents + 1).dump(), 413, "more than 500 events", 0},
        {"body over 1 MiB", "/v1/events", std::string(kMaxBodyBytes + 1, ' '), 413, "larger than", 0},
        {"malformed JSON", "/v1/events", R"({"batch_id": "b1", "events": [)", 400, "not valid JSON", 0},
        {"not an object", "/v1/events", "[1, 2]", 400, "JSON object", 0},
        {"nested too deep", "/v1/events", with([](Json& b) {
             // Wraps a number in kMaxDepth arrays, and the batch object around them makes one
             // level more than the cap. The value sits in a field that is otherwise ignored, so
             // depth has to be checked over the whole body.
             Json deep = 1;
             for (int i = 0; i < kMaxDepth; ++i) deep = Json::array({deep});
             b["extra"] = deep;
         }),
         400, "deeper", 0},
        {"no batch id", "/v1/events", with([](Json& b) { b.erase("batch_id"); }), 400, "batch_id is missing",
         0},
        {"batch id with a quote", "/v1/events", with([](Json& b) { b["batch_id"] = "a'b"; }), 400, "batch_id",
         0},
        {"no events", "/v1/events", with([](Json& b) { b["events"] = Json::array(); }), 400,
         "events is empty", 0},
        {"name of 40", "/v1/events", with([](Json& b) { b["events"][0]["name"] = std::string(40, 'n'); }),
         200, "", 1},
        {"name of 41", "/v1/events", with([](Json& b) { b["events"][0]["name"] = std::string(41, 'n'); }),
         400, "name must be", 0},
        {"name with a space", "/v1/events", with([](Json& b) { b["events"][0]["name"] = "level start"; }),
         400, "name must be", 0},
        {"25 parameters", "/v1/events", with([](Json& b) {
             // The batch already carries the parameter "level", so 24 more make exactly 25.
             for (int i = 0; i < 24; ++i) b["events"][0]["params"]["p" + std::to_string(i)] = i;
         }),
         200, "", 1},
        {"26 parameters", "/v1/events", with([](Json& b) {
             // 25 more on top of "level" make 26, one over the cap.
             for (int i = 0; i < 25; ++i) b["events"][0]["params"]["p" + std::to_string(i)] = i;
         }),
         400, "more than 25 parameters", 0},
        {"parameter name of 41", "/v1/events",
         with([](Json& b) { b["events"][0]["params"][std::string(41, 'p')] = "1"; }), 400, "params: a name",
         0},
        {"value of 100 characters", "/v1/events",
         with([&](Json& b) { b["events"][0]["params"]["v"] = accents; }), 200, "", 1},
        {"value of 101 characters", "/v1/events",
         with([&](Json& b) { b["events"][0]["params"]["v"] = longText; }), 400, "longer than 100", 0},
        {"value that is a list", "/v1/events", with([](Json& b) { b["events"][0]["params"]["v"] = {1}; }),
         400, "text or a number", 0},
        {"time that is text", "/v1/events", with([](Json& b) { b["events"][0]["time"] = "today"; }), 400,
         "time must be", 0},
        {"negative time", "/v1/events", with([](Json& b) { b["events"][0]["time"] = -1; }), 400,
         "time must be", 0},
        {"attribution", "/v1/attribution",
         R"({"batch_id":"a1","app":"tessavel","customer_user_id":"u1","events":[{"name":"level_end","time":5}]})",
         200, "", 1},
        {"attribution without its user", "/v1/attribution",
         R"({"batch_id":"a1","app":"tessavel","events":[{"name":"level_end","time":5}]})", 400,
         "customer_user_id is missing", 0},
        {"crash", "/v1/crashes",
         R"({"batch_id":"c1","app":"tessavel","user_id":"u1","session_id":"s1",)"
         R"("events":[{"name":"uncaught_exception","message":"boom","stack":"at Main","fatal":true,"time":9}]})",
         200, "", 1},
        {"crash with a long message", "/v1/crashes",
         R"({"batch_id":"c1","app":"tessavel","user_id":"u1","session_id":"s1",)"
         R"("events":[{"name":"uncaught_exception","message":")" +
             std::string(kMaxMessageLength + 1, 'm') + R"(","time":9}]})",
         400, "message is longer", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The server is new for each case because most cases share the batch id "b1": on one
        // server the second good batch would count as a repeat and store 0.
        testing::GameServer server(GetParam());
        auto res = Post(server, c.path, c.body);
        ASSERT_TRUE(res) << httplib::to_string(res.error());
        EXPECT_EQ(res->status, c.status) << res->body;
        Json answer = Json::parse(res->body, nullptr, false);
        if (c.status == 200) {
            // The default of -1 matches no expected count, so an answer without "stored" fails.
            EXPECT_EQ(answer.value("stored", -1), static_cast<int>(c.stored)) << res->body;
        } else {
            EXPECT_NE(answer.value("error", std::string()).find(c.reasonHas), std::string::npos) << res->body;
        }
        size_t all = 0;
        // Adding up the three kinds shows that a refused batch left nothing under any of them, not
        // just under the kind its path names.
        for (Kind kind : {Kind::Analytics, Kind::Attribution, Kind::Crashes}) all += Stored(server, kind);
        EXPECT_EQ(all, c.stored);
        // The server's log names requests, never what they carried.
        for (const auto& line : server.log()) EXPECT_EQ(line.find("level_start"), std::string::npos) << line;
    }
}

TEST_P(CollectorTest, TheSameBatchIsStoredOnce) {
    testing::GameServer server(GetParam());
    const std::string batch = Analytics("again", 3).dump();
    auto first = Post(server, "/v1/events", batch);
    auto second = Post(server, "/v1/events", batch);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->status, 200);
    EXPECT_EQ(Json::parse(first->body)["stored"], 3);
    EXPECT_EQ(second->status, 200) << "a client that resends after a lost answer must not be told to retry";
    // A repeat is told by stored 0 and duplicate true while the status stays 200; the store must
    // still hold the 3 events of the first send.
    EXPECT_EQ(Json::parse(second->body)["stored"], 0);
    EXPECT_EQ(Json::parse(second->body)["duplicate"], true);
    EXPECT_EQ(Stored(server, Kind::Analytics), 3u);
    // The id is a kind's own: an attribution batch with the same id is another batch.
    auto other =
        Post(server, "/v1/attribution",
             R"({"batch_id":"again","app":"t","customer_user_id":"u","events":[{"name":"x","time":1}]})");
    ASSERT_TRUE(other);
    EXPECT_EQ(Json::parse(other->body)["stored"], 1);
}

// Eight threads send 10 batches of 20 events, each batch twice: 3200 events go out and 1600 must
// be kept.
TEST_P(CollectorTest, ConcurrentClientsStoreEveryEventOnce) {
    testing::GameServer server(GetParam());
    constexpr int kClients = 8, kBatches = 10, kEvents = 20;
    std::vector<std::thread> clients;
    // Each thread counts in its own element, so the counters need no lock.
    std::vector<int> failures(kClients, 0);
    for (int c = 0; c < kClients; ++c) {
        // The thread number is captured by value because the loop goes on changing it; what is
        // captured by reference outlives the threads, which are joined below.
        clients.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", server.port());
            client.set_read_timeout(60);
            for (int b = 0; b < kBatches; ++b) {
                // Every batch goes twice, the second time from another client's point of view.
                const std::string body =
                    Analytics("c" + std::to_string(c) + "b" + std::to_string(b), kEvents).dump();
                // The second post starts only when the first has been answered, so the overlap in
                // this test comes from the eight threads.
                for (int repeat = 0; repeat < 2; ++repeat) {
                    auto res = client.Post("/v1/events", body, "application/json");
                    if (!res || res->status != 200) ++failures[c];
                }
            }
        });
    }
    // Joining comes before any check, so that no thread is still counting failures or storing
    // events.
    for (auto& t : clients) t.join();
    for (int c = 0; c < kClients; ++c) EXPECT_EQ(failures[c], 0) << "client " << c;
    auto records = server.store().Find(Query{Kind::Analytics, {}, 0});
    EXPECT_EQ(records.size(), size_t{kClients * kBatches * kEvents});
    // The total alone could hide one event lost and another doubled. Batch id and level together
    // name one event, since level runs from "0" to "19" within a batch, so a pair that is already
    // in the set was stored twice.
    std::set<std::pair<std::string, std::string>> seen;
    for (const auto& r : records) {
        const auto& level = std::get<std::string>(r.event.params.at(0).value);
        EXPECT_TRUE(seen.emplace(r.batchId, level).second) << r.batchId << " " << level << " stored twice";
    }
}

TEST_P(CollectorTest, StoredRecordsKeepWhatWasSent) {
    testing::GameServer server(GetParam());
    Json batch = Analytics("keep");
    // Replaces the parameters Analytics made. The ordered JSON type keeps them in the order
    // written here, which is not alphabetical, so sorting on the way to the store would be
    // noticed.
    batch["events"][0]["params"] = {{"level", "3"}, {"value", 1.99}, {"mode", "round"}};
    auto res = Post(server, "/v1/events", batch.dump());
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200) << res->body;
    auto records = server.store().Find({});
    ASSERT_EQ(records.size(), 1u);
    const Record& r = records[0];
    EXPECT_EQ(r.batchId, "keep");
    EXPECT_EQ(r.app, "tessavel");
    EXPECT_EQ(r.userId, "u1");
    EXPECT_EQ(r.sessionId, "s1");
    EXPECT_EQ(r.event.name, "level_start");
    EXPECT_EQ(r.event.time, 1000);
    // Parameters in the order sent, numbers as numbers.
    ASSERT_EQ(r.event.params.size(), 3u);
    // The comparison covers the type too: "3" was sent as text and must not come back as the
    // number 3.
    EXPECT_EQ(r.event.params[0], (Param{"level", std::string("3")}));
    EXPECT_EQ(r.event.params[1], (Param{"value", 1.99}));
    EXPECT_EQ(r.event.params[2], (Param{"mode", std::string("round")}));
}

// TEST_P only defines the tests; without an instantiation that supplies backends, none of them
// would run.
TESSAVEL_BOTH_BACKENDS(CollectorTest);

}  // namespace
}  // namespace server
