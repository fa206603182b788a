// The offline event queue: delivery, back-off and retry, refusal, the caps, a damaged file, and a
// batch resent after the sender was killed mid-send.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/net/HttpClient.h"
#include "platform/desktop/EventQueue.h"
#include "support/GameServer.h"
#include "support/HttpTestServer.h"
#include "support/TempDir.h"

namespace platform {
namespace {

using Json = nlohmann::json;

// Puts `i` into both the params and the time, so events of one name can still be told apart in the
// file and at the server. Event("e", 3) has params.i 3 and the time 1767225600003.
std::string Event(const std::string& name, int i = 0) {
    return Json{{"name", name}, {"params", {{"i", i}}}, {"time", 1767225600000 + i}}.dump();
}

class EventQueueTest : public ::testing::Test {
protected:
    // Each queue gets its file, clock, client and log from the fixture through pointers and
    // lambdas holding `this`, so a queue must be gone before the fixture is. Queues local to a
    // test body are.
    EventQueueSettings Settings(std::string base) {
        EventQueueSettings s;
        s.file = dir_.path() + "/Analytics/queue.jsonl";
        s.endpoint = "/v1/events";
        // Holds its own copy of `base`, since the parameter is gone once Settings returns. An
        // empty base keeps the queue from sending.
        s.base = [base] { return base; };
        // Reads now_ at the moment of the call, so a test moves the queue's time simply by
        // changing now_.
        s.clock = [this] { return now_; };
        s.http = &http_;
        s.log = [this](const std::string& line) { log_.push_back(line); };
        return s;
    }
    // Updates and polls until `done` (real time bounded: the server answers from its threads).
    bool Pump(EventQueue& q, const std::function<bool()>& done) {
        // At one millisecond of sleep a round this waits 30 seconds or a little more before giving
        // up. Only real time passes here: now_ stands still, so a back-off cannot run out during a
        // Pump unless `done` moves the clock. `done` is asked after both calls, and so sees the
        // state an answer handled in this round has left.
        for (int i = 0; i < 30000; ++i) {
            q.Update();
            http_.Poll();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    static std::string Base(int port) { return "http://127.0.0.1:" + std::to_string(port); }
    // Reads what is on disk, not what the queue holds, so tests flush first. A missing file gives
    // no lines, because the first getline fails.
    std::vector<std::string> Lines() const {
        std::ifstream in(dir_.path() + "/Analytics/queue.jsonl");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    engine::testing::TempDir dir_{"tessavel-queue"};
    engine::HttpClient http_;
    // Starts above zero so that a retry time, such as 105 after the first failure, is easy to tell
    // from the 0 that retryAt() gives when there is nothing to wait for.
    double now_ = 100;
    std::vector<std::string> log_;
};

TEST_F(EventQueueTest, BatchesArePostedToTheCollectorAndLeaveTheFile) {
    server::testing::GameServer game;
    EventQueueSettings s = Settings(game.Url());
    s.batchSize = 2;
    EventQueue q(s);
    for (int i = 0; i < 3; ++i) q.Add(Event("willEnterLevel", i), "player-1", "session-1");
    q.Flush();
    // Nothing has called Update yet, so no event can have been sent and all three must be in the
    // file.
    EXPECT_EQ(Lines().size(), 3u) << "queued to the file first";
    ASSERT_TRUE(Pump(q, [&] { return q.size() == 0; }));
    q.Flush();
    EXPECT_TRUE(Lines().empty());
    const auto records = game.store().Find({});
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].userId, "player-1");
    EXPECT_EQ(records[0].sessionId, "session-1");
    EXPECT_EQ(records[0].event.name, "willEnterLevel");
    // With a batch size of 2, events 0 and 1 share a batch and event 2 goes alone in the next one.
    EXPECT_EQ(records[0].batchId, records[1].batchId) << "two to a batch";
    EXPECT_NE(records[1].batchId, records[2].batchId);
}

TEST_F(EventQueueTest, NothingLeavesWithoutABaseOrReachability) {
    engine::testing::HttpTestServer server(dir_.path());
    struct Case {
        const char* name;
        std::string base;
        bool reachable;
    };
    // Each case closes one gate and leaves the other open, so either condition has to be enough by
    // itself to hold the queue back.
    for (const Case& c : {Case{"no base", "", true}, Case{"unreachable", Base(server.port()), false}}) {
        SCOPED_TRACE(c.name);
        EventQueueSettings s = Settings(c.base);
        s.reachable = [&c] { return c.reachable; };
        EventQueue q(s);
        q.Add(Event("e"), "u", "s");
        for (int i = 0; i < 20; ++i) {
            q.Update();
            http_.Poll();
        }
        EXPECT_FALSE(q.sending());
        EXPECT_EQ(server.recorded().size(), 0u);
    }
}

// The clock runs 100, 105, 115: the first failure sets the retry to 105, the second to 115, and
// the send at 115 succeeds and clears it.
TEST_F(EventQueueTest, AServerErrorKeepsTheBatchAndItIsResentWithItsIdAfterTheBackOff) {
    engine::testing::HttpTestServer server(dir_.path());
    server.SetStatus("v1/events", 500);
    EventQueue q(Settings(Base(server.port())));
    q.Add(Event("e", 1), "u", "s");
    // Both halves are needed. The server has recorded the request before the queue has handled its
    // answer, and `sending` is also false before the first send has begun.
    ASSERT_TRUE(Pump(q, [&] { return server.recorded().size() == 1 && !q.sending(); }));
    EXPECT_EQ(q.size(), 1u) << "kept";
    EXPECT_DOUBLE_EQ(q.retryAt(), now_ + 5);
    // Not before the back-off: the clock stands still.
    for (int i = 0; i < 20; ++i) q.Update();
    EXPECT_FALSE(q.sending());
    // Lands exactly on retryAt(), so this also pins that the queue may send at that moment and not
    // only after it.
    now_ += 5;
    ASSERT_TRUE(Pump(q, [&] { return server.recorded().size() == 2 && !q.sending(); }));
    EXPECT_DOUBLE_EQ(q.retryAt(), now_ + 10) << "the back-off doubles";
    // Copied before the Reset below, so the two bodies can be compared whatever the server keeps
    // afterwards.
    const auto sent = server.recorded();
    EXPECT_EQ(Json::parse(sent[0].body)["batch_id"], Json::parse(sent[1].body)["batch_id"]);
    server.Reset();
    now_ += 10;
    ASSERT_TRUE(Pump(q, [&] { return q.size() == 0; }));
    EXPECT_EQ(q.retryAt(), 0);
    EXPECT_EQ(q.dropped(), 0u);
}

// The waits double from 5 seconds: 5, 10, 20, 40, 80, 160, and the seventh would be 320 but is
// held at 300. Nine failures go past that point, so the last wait also shows that the cap stays in
// force.
TEST_F(EventQueueTest, TheBackOffStopsAtFiveMinutes) {
    engine::testing::HttpTestServer server(dir_.path());
    server.SetStatus("v1/events", 503);
    EventQueue q(Settings(Base(server.port())));
    q.Add(Event("e"), "u", "s");
    double wait = 0;
    for (int attempt = 0; attempt < 9; ++attempt) {
        // The server keeps recording over all the attempts, so each round waits for one request
        // more than it started with.
        const size_t before = server.recorded().size();
        ASSERT_TRUE(Pump(q, [&] { return server.recorded().size() == before + 1 && !q.sending(); }));
        wait = q.retryAt() - now_;
        // Jumps straight to the retry time, so the next Pump can send without any real waiting.
        now_ = q.retryAt();
    }
    EXPECT_DOUBLE_EQ(wait, 300);
}

TEST_F(EventQueueTest, ARefusedBatchIsDroppedSoTheNextOneCanGo) {
    struct Case {
        int status;
        bool dropped;
    };
    // 400 and 413 mean that the same batch would be refused again, so it is given up. 408 and 429
    // are passing conditions and are treated like a server error: the batch stays and the back-off
    // starts.
    for (const Case& c : {Case{400, true}, Case{413, true}, Case{408, false}, Case{429, false}}) {
        SCOPED_TRACE(c.status);
        engine::testing::HttpTestServer server(dir_.path());
        server.SetStatus("v1/events", c.status);
        // A new queue reads back what the file holds, so events left by the case before would
        // upset the counts below. Removing a file that does not exist is no error, which covers
        // the first case.
        std::filesystem::remove(dir_.path() + "/Analytics/queue.jsonl");
        log_.clear();
        EventQueueSettings s = Settings(Base(server.port()));
        // One event to a batch, so that a refusal costs only "bad" and leaves "good" in the queue.
        s.batchSize = 1;
        EventQueue q(s);
        q.Add(Event("bad"), "u", "s");
        q.Add(Event("good"), "u", "s");
        // Stops in the round that handled the first answer, before another Update can send "good".
        // That is why one event is still queued after a drop.
        ASSERT_TRUE(Pump(q, [&] { return server.recorded().size() == 1 && !q.sending(); }));
        EXPECT_EQ(q.size(), c.dropped ? 1u : 2u);
        EXPECT_EQ(q.dropped(), c.dropped ? 1u : 0u);
        EXPECT_EQ(q.retryAt() > 0, !c.dropped) << "a refusal waits for nothing";
        ASSERT_FALSE(log_.empty()) << "logged";
        // The search is for the bare word, so a log text that used "bad" in its own wording would
        // fail here too.
        EXPECT_EQ(log_.back().find("bad"), std::string::npos) << "never an event's content";
    }
}

// Eight events under a cap of five lose 0, 1 and 2, leaving 3 to 7. The empty base keeps them from
// being sent, so only the cap can shrink the queue.
TEST_F(EventQueueTest, BeyondTheCapsTheOldestAreDroppedAndCounted) {
    EventQueueSettings s = Settings("");
    s.maxEvents = 5;
    {
        EventQueue q(s);
        for (int i = 0; i < 8; ++i) q.Add(Event("e", i), "u", "s");
        EXPECT_EQ(q.size(), 5u);
        EXPECT_EQ(q.dropped(), 3u);
        q.Flush();
    }
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(Json::parse(lines[0])["event"]["params"]["i"], 3) << "the oldest went";
    s.maxEvents = 100;
    // Counts the newline with each line. The events left differ only in single digits, so their
    // texts are equally long and exactly three fit. maxEvents is raised first so that the byte cap
    // alone decides.
    s.maxBytes = 3 * (lines[0].size() + 1);
    EventQueue bytes(s);
    EXPECT_EQ(bytes.size(), 3u) << "the byte cap holds for what is read back too";
}

TEST_F(EventQueueTest, DamagedLinesAreSkippedAndLogged) {
    // An ofstream does not create directories, and no queue has run yet that could have made this
    // one.
    std::filesystem::create_directories(dir_.path() + "/Analytics");
    {
        std::ofstream out(dir_.path() + "/Analytics/queue.jsonl");
        // The event's text is spliced in as a nested object, not as a quoted string. The four bad
        // lines are one that is not JSON, one with no event, one whose user is a number, and one
        // cut short with no newline.
        out << R"({"user":"u","session":"s","event":)" << Event("first") << "}\n"
            << "{not json\n"
            << R"({"user":"u","session":"s"})"
            << "\n"
            << R"({"user":7,"session":"s","event":{"name":"x"}})"
            << "\n"
            << R"({"user":"u","session":"s","event":)" << Event("second") << "}\n"
            << R"({"user":"u","ses)";  // cut off by a kill
    }
    EventQueue q(Settings(""));
    EXPECT_EQ(q.size(), 2u);
    EXPECT_EQ(q.damagedLines(), 4u);
    ASSERT_FALSE(log_.empty());
    // The damage is summed up in the first log line rather than told line by line.
    EXPECT_NE(log_[0].find("4 damaged"), std::string::npos);
    q.Flush();
    EXPECT_EQ(Lines().size(), 2u) << "the file is written again without them";
}

// The sender is killed after its batch reached the collector but before the answer came back: the
// next start resends the batch under the same id, and the collector stores it once.
TEST_F(EventQueueTest, ABatchResentAfterAKillMidSendIsStoredOnce) {
    const std::string file = dir_.path() + "/Analytics/queue.jsonl";
    // The sender is forked before the holding server's thread starts (a fork copies a lock that
    // another thread holds as held forever); the server's port reaches it through a pipe.
    int portPipe[2];
    ASSERT_EQ(pipe(portPipe), 0);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // With its own copy of the write end closed, the child's read ends if the parent goes away
        // instead of waiting forever.
        close(portPipe[1]);
        int port = 0;
        // _exit leaves at once, without running the test framework's exit code or writing out
        // buffers copied from the parent.
        if (read(portPipe[0], &port, sizeof port) != ssize_t(sizeof port)) _exit(1);
        engine::HttpClient http;
        EventQueueSettings s;
        s.file = file;
        s.endpoint = "/v1/events";
        const std::string base = Base(port);
        s.base = [base] { return base; };
        s.http = &http;
        EventQueue q(s);
        for (int i = 0; i < 3; ++i) q.Add(Event("level_win", i), "u", "s");
        // Only the SIGKILL ends this loop, so no destructor and no explicit Flush runs in the
        // child. The events found in the file later must have been written by the queue's own
        // work.
        for (;;) {
            q.Update();
            http.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    close(portPipe[0]);
    engine::testing::HttpTestServer holding(dir_.path() + "/served");
    // The request is recorded but its answer is held back, which keeps the child in the middle of
    // its send until it is killed.
    holding.SetHold(true);
    const int port = holding.port();
    // Kept as a flag and not asserted, because an early return here would leave the child running.
    // The same goes for `arrived`, which is asserted only after the child has been killed and
    // reaped.
    const bool told = write(portPipe[1], &port, sizeof port) == ssize_t(sizeof port);
    close(portPipe[1]);
    bool arrived = false;
    for (int i = 0; told && i < 30000 && !arrived; ++i) {
        arrived = holding.recorded().size() == 1;
        if (!arrived) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is really gone, so it can no longer touch the queue file when the
    // second queue opens it.
    waitpid(child, &status, 0);
    ASSERT_TRUE(arrived);
    const std::string delivered = holding.recorded()[0].body;
    holding.SetHold(false);

    // The collector had stored what reached it.
    server::testing::GameServer game;
    engine::HttpClient direct;
    // The holding server only records, so the body it received is posted to the real collector by
    // hand. This is the first of the two deliveries.
    auto first = direct.Post(game.Url("/v1/events"), delivered, "application/json");
    ASSERT_TRUE(direct.WaitAll(std::chrono::seconds(30)));
    ASSERT_TRUE(first->succeeded());
    ASSERT_EQ(game.store().Find({}).size(), 3u);

    // Opens the same file the child wrote, since both paths are built from dir_.
    EventQueue again(Settings(game.Url()));
    ASSERT_EQ(again.size(), 3u) << "the killed run's events are still in the file";
    ASSERT_TRUE(Pump(again, [&] { return again.size() == 0; }));
    const auto stored = game.store().Find({});
    // The queue emptied, so the collector accepted the repeat, yet the count is still the three of
    // the first delivery.
    EXPECT_EQ(stored.size(), 3u) << "stored once";
    EXPECT_EQ(stored[0].batchId, Json::parse(delivered)["batch_id"]);
}

}  // namespace
}  // namespace platform
