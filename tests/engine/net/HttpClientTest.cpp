/*
 * Exercises HttpClient from end to end against a local test server and against file links. A
 * request is queued by Get, Download, Post, Put or Delete, moves on while Poll or WaitAll runs,
 * and ends as Succeeded, Failed or Cancelled with its completion callback run once. The request
 * handle is shared with the test, which reads status, body and error from it afterwards. The
 * server's switches (delay, hold, trickle, cut-off, forced status) create the failures, and its
 * counters confirm from the other side what the client reports.
 */
#include "engine/net/HttpClient.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "engine/io/File.h"
#include "support/HttpTestServer.h"
#include "support/TempDir.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

// Gives each test its own content folder, download folder and running server, so files and server
// switches do not leak between tests.
class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        picture_.resize(300000);
        // The value is cut to a byte. The i / 7 term keeps the pattern from repeating every 256
        // bytes: offset 0 holds 0 while offset 256 holds 36 (3328 + 36 = 3364, modulo 256). A
        // block saved at the wrong offset therefore shows up in the comparison.
        for (size_t i = 0; i < picture_.size(); ++i) picture_[i] = static_cast<uint8_t>(i * 13 + i / 7);
        ASSERT_TRUE(File::WriteAtomic(content_ / "Image/pic.jpg", picture_));
        ASSERT_TRUE(File::WriteAtomic(content_ / "Config/root.txt", std::string_view("{\"v\":1}")));
    }

    // Polls like the frame loop does, until `done` or a bounded time passes.
    template <class Pred>
    bool PumpUntil(HttpClient& client, Pred done, std::chrono::milliseconds limit = 10s) {
        // The condition is tested before the deadline and before each Poll, so a condition that
        // already holds returns true without touching the client. The steady clock keeps the limit
        // independent of changes to the system time.
        auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            client.Poll();
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }

    // The order of these members matters: the server is built from content_.path(), so content_
    // must come first. Destruction runs in reverse, which stops the server before its folder is
    // removed.
    testing::TempDir content_;
    testing::TempDir saves_;
    testing::HttpTestServer server_{content_.path()};
    std::vector<uint8_t> picture_;
};

TEST_F(HttpClientTest, GetToMemory) {
    HttpClient client;
    int completions = 0;
    auto request = client.Get(server_.Url("Config/root.txt"), {}, [&](HttpRequest& r) {
        ++completions;
        EXPECT_TRUE(r.isDone());
    });
    // Get only queues. Nothing is transferred until the client is polled, so the state is known
    // here and the callback cannot have run yet.
    EXPECT_EQ(request->state(), HttpState::Queued);
    ASSERT_TRUE(client.WaitAll(10s));
    EXPECT_TRUE(request->succeeded()) << request->error();
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(request->text(), "{\"v\":1}");
    EXPECT_TRUE(request->error().empty());
    EXPECT_EQ(completions, 1);
}

TEST_F(HttpClientTest, RangesAnswerWithTheirStatusAndHeaders) {
    HttpClient client;
    HttpOptions options;
    // Both ends of an HTTP byte range are included, so 100-199 asks for 100 bytes. The iterator
    // pair below excludes its end and therefore runs from 100 to 200.
    options.headers.emplace_back("Range", "bytes=100-199");
    auto request = client.Download(server_.Url("Image/pic.jpg"), saves_ / "part.bin", options);
    ASSERT_TRUE(client.WaitAll(10s));
    ASSERT_TRUE(request->succeeded()) << request->error();
    EXPECT_EQ(request->responseCode(), 206);
    EXPECT_EQ(request->header("Content-Range"), "bytes 100-199/300000");
    EXPECT_EQ(request->header("content-range"), "bytes 100-199/300000") << "names match in any case";
    // A header that was not received reads as an empty string, not as an error.
    EXPECT_EQ(request->header("X-Not-Sent"), "");
    auto saved = File::ReadAllBytes(saves_ / "part.bin");
    ASSERT_TRUE(saved);
    EXPECT_EQ(*saved, std::vector<uint8_t>(picture_.begin() + 100, picture_.begin() + 200));

    // The status is known while the body arrives, before completion.
    long seen = 0;
    // Declared before the call because the progress callback reads it by reference. If progress
    // were reported before the assignment, the handle would still be null and the callback would
    // record -1.
    HttpRequestPtr whole;
    whole = client.Download(server_.Url("Image/pic.jpg"), saves_ / "whole.bin", {}, {},
                            [&](uint64_t, int64_t) { seen = whole ? whole->responseCode() : -1; });
    ASSERT_TRUE(client.WaitAll(10s));
    EXPECT_EQ(seen, 200);
}

TEST_F(HttpClientTest, CannedBodiesAnswerServiceCalls) {
    server_.SetBody("api/Time/current/zone", R"({"dateTime":"2026-12-27T12:00:00"})");
    HttpClient client;
    auto request = client.Get(server_.Url("api/Time/current/zone?timeZone=UTC"));
    ASSERT_TRUE(client.WaitAll(5s));
    ASSERT_TRUE(request->succeeded()) << request->error();
    EXPECT_EQ(request->text(), R"({"dateTime":"2026-12-27T12:00:00"})");
}

TEST_F(HttpClientTest, WritesSendTheirBodyAndContentType) {
    // Bytes a text-only path would mangle: a NUL, a high byte, a CR LF.
    const std::string binary("a\0b\xff\r\nc", 7);
    // One row per write. The rows cover an empty body with and without a content type, and a
    // DELETE that carries a body.
    struct Case {
        const char* method;
        std::string body;
        std::string contentType;
    } cases[] = {
        {"POST", R"({"batch_id":"b1","events":[]})", "application/json"},
        {"POST", binary, "application/octet-stream"},
        {"POST", "", "application/json"},
        {"PUT", binary, "text/plain; charset=utf-8"},
        {"DELETE", "", ""},
        {"DELETE", "why=old", "application/x-www-form-urlencoded"},
    };
    HttpClient client;
    // The server's record keeps growing over the loop, since it is not reset between cases.
    // Comparing its size with the running count proves that each call sent exactly one request and
    // that the last entry belongs to this case.
    size_t sent = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " of " + std::to_string(c.body.size()) + " bytes");
        // The query is part of the URL but not of the recorded path, which is why the check below
        // expects only /v1/things.
        const std::string url = server_.Url("v1/things?id=7");
        std::string method = c.method;
        HttpRequestPtr request = method == "POST"  ? client.Post(url, c.body, c.contentType)
                                 : method == "PUT" ? client.Put(url, c.body, c.contentType)
                                                   : client.Delete(url, c.body, c.contentType);
        EXPECT_EQ(request->method(), method);
        ASSERT_TRUE(client.WaitAll(10s));
        ASSERT_TRUE(request->succeeded()) << request->error();
        EXPECT_EQ(request->responseCode(), 200);
        EXPECT_EQ(request->text(), "{\"received\":" + std::to_string(c.body.size()) + "}");
        auto recorded = server_.recorded();
        ASSERT_EQ(recorded.size(), ++sent);
        const auto& r = recorded.back();
        EXPECT_EQ(r.method, method);
        EXPECT_EQ(r.path, "/v1/things");
        // Both sides are std::string, so the comparison covers the full length and does not stop
        // at the NUL inside the binary body.
        EXPECT_EQ(r.body, c.body) << "byte for byte";
        // For the DELETE without a content type this expects an empty value, so the client must
        // not fill in a default type of its own.
        EXPECT_EQ(r.header("Content-Type"), c.contentType);
        EXPECT_EQ(r.header("Expect"), "") << "no wait for a 100 Continue";
    }
}

// A write that fails keeps the server's answer readable, and completes once, whatever ended it.
TEST_F(HttpClientTest, WriteFailuresKeepTheAnswer) {
    // An empty body means the answer's text is not compared, and an empty errorHas matches any
    // error text. An empty whileHeld means the request runs to its end without the test stepping
    // in.
    struct Case {
        const char* name;
        std::function<void(testing::HttpTestServer&)> setup;
        std::chrono::milliseconds timeout;
        // Runs once the server holds the request; may change how it ends.
        std::function<void(testing::HttpTestServer&, HttpRequest&)> whileHeld;
        HttpState state;
        long code;
        std::string body;
        std::string errorHas;
    } cases[] = {
        {"client error",
         [](auto& s) { s.SetStatus("v1/events", 400); },
         10s,
         {},
         HttpState::Failed,
         400,
         "forced status",
         "HTTP 400"},
        {"server error",
         [](auto& s) { s.SetStatus("*", 503); },
         10s,
         {},
         HttpState::Failed,
         503,
         "forced status",
         "HTTP 503"},
        {"cut-off answer", [](auto& s) { s.SetCutOff(0.5); }, 10s, {}, HttpState::Failed, 200, "", ""},
        {"cancelled while held", [](auto& s) { s.SetHold(true); }, 10s,
         [](auto&, HttpRequest& r) { r.Cancel(); }, HttpState::Cancelled, 0, "", "Cancelled"},
        {"held, then answered", [](auto& s) { s.SetHold(true); }, 10s,
         [](auto& s, HttpRequest&) { s.SetHold(false); }, HttpState::Succeeded, 200, "{\"received\":2}", ""},
        // Last: the server answers it only at its shutdown, so it stays in flight. Only the
        // client's own time-out ends the request sooner.
        {"time-out", [](auto& s) { s.SetDelay(60s); }, 300ms, {}, HttpState::Failed, 0, "", "timed out"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the switches of the previous case first; the forced status or cut-off of one row
        // would otherwise decide the result of the next.
        server_.Reset();
        c.setup(server_);
        HttpClient client;
        int completions = 0;
        HttpOptions options;
        options.timeout = c.timeout;
        auto request = client.Post(server_.Url("v1/events"), "{}", "application/json", options,
                                   [&](HttpRequest&) { ++completions; });
        if (c.whileHeld) {
            // Waits until the request has really reached the server. Without this, the cancel case
            // could hit a request that is still queued and would not test a transfer in progress.
            ASSERT_TRUE(PumpUntil(client, [&] { return server_.inFlight() == 1; }));
            c.whileHeld(server_, *request);
        }
        ASSERT_TRUE(client.WaitAll(30s));
        EXPECT_EQ(request->state(), c.state);
        EXPECT_EQ(request->responseCode(), c.code);
        if (!c.body.empty()) {
            EXPECT_EQ(request->text(), c.body);
        }
        // Searching for an empty string finds it at position 0, so rows without an expected text
        // pass here. The next check still requires an error text for every state but Succeeded.
        EXPECT_NE(request->error().find(c.errorHas), std::string::npos) << request->error();
        EXPECT_EQ(request->error().empty(), c.state == HttpState::Succeeded) << request->error();
        EXPECT_EQ(completions, 1);
        // The cancelled case leaves its hold switched on, so the server has to be reset before the
        // wait below can see the count drop to 0. A request left over here would make the next
        // held case count 2 and never meet its wait for exactly 1.
        server_.Reset();
        // A held request is answered (to nobody, once cancelled) before the next case counts them.
        if (c.whileHeld) {
            ASSERT_TRUE(PumpUntil(client, [&] { return server_.inFlight() == 0; }));
        }
    }
}

TEST_F(HttpClientTest, DownloadToFileWithProgress) {
    HttpClient client;
    // The picture is six times 50000 bytes long, so the body arrives in several steps and the
    // progress callback has more than one value to report.
    server_.SetTrickle(50000, 5ms);
    std::vector<uint64_t> seen;
    std::string path = saves_ / "DownLoad/NormalImage/1.jpg";
    auto request =
        client.Download(server_.Url("Image/pic.jpg"), path, {}, {}, [&](uint64_t received, int64_t total) {
            seen.push_back(received);
            // The full size is expected in every call, including the first, so a progress bar can
            // be drawn from the start.
            EXPECT_EQ(total, static_cast<int64_t>(picture_.size()));
        });
    ASSERT_TRUE(client.WaitAll(10s));
    ASSERT_TRUE(request->succeeded()) << request->error();
    EXPECT_EQ(File::ReadAllBytes(path).value_or(Bytes{}), picture_);
    // The data is collected under the .part name, which must be gone once the finished file is in
    // place.
    EXPECT_FALSE(File::Exists(path + ".part"));
    EXPECT_TRUE(request->body().empty()) << "a download keeps nothing in memory";
    EXPECT_FLOAT_EQ(request->progress(), 1.0f);
    ASSERT_GE(seen.size(), 2u) << "trickled body reports progress in steps";
    // Looks for a neighbouring pair in which the first value is not smaller than the second.
    // Reaching the end means strict growth: 50000, 100000 passes, while 50000, 50000 would fail.
    EXPECT_TRUE(std::adjacent_find(seen.begin(), seen.end(), std::greater_equal<>()) == seen.end())
        << "progress only reports growth";
    EXPECT_EQ(seen.back(), picture_.size());
}

// Every failure gives a clear error, runs the completion once and leaves the previous file alone.
TEST_F(HttpClientTest, FailuresKeepPreviousFile) {
    // The code column shows how far each request got. A cut-off body still reports 200 because the
    // status arrived before the break, while a time-out reports 0 because no status arrived at
    // all.
    struct Case {
        const char* name;
        std::function<void(testing::HttpTestServer&)> setup;
        std::string file;
        std::chrono::milliseconds timeout;
        std::string errorHas;
        long code;
    } cases[] = {
        {"missing", [](auto&) {}, "Image/nope.jpg", 10s, "HTTP 404", 404},
        {"server error", [](auto& s) { s.SetStatus("*", 500); }, "Image/pic.jpg", 10s, "HTTP 500", 500},
        {"cut-off body", [](auto& s) { s.SetCutOff(0.5); }, "Image/pic.jpg", 10s, "", 200},
        // The server would answer after a minute (or at its shutdown): only the client's own
        // time-out ends the request sooner.
        {"time-out", [](auto& s) { s.SetDelay(60s); }, "Image/pic.jpg", 300ms, "timed out", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server_.Reset();
        c.setup(server_);
        std::string path = saves_ / "pic.jpg";
        // Written anew for each case, so a row that damaged the file cannot affect the rows after
        // it.
        ASSERT_TRUE(File::WriteAtomic(path, std::string_view("previous")));
        HttpClient client;
        int completions = 0;
        HttpOptions options;
        options.timeout = c.timeout;
        auto start = std::chrono::steady_clock::now();
        auto request =
            client.Download(server_.Url(c.file), path, options, [&](HttpRequest&) { ++completions; });
        ASSERT_TRUE(client.WaitAll(30s));
        EXPECT_LT(std::chrono::steady_clock::now() - start, 30s);
        EXPECT_EQ(request->state(), HttpState::Failed);
        EXPECT_FALSE(request->error().empty());
        EXPECT_NE(request->error().find(c.errorHas), std::string::npos) << request->error();
        EXPECT_EQ(request->responseCode(), c.code);
        EXPECT_EQ(completions, 1);
        // The target must be untouched even when the server did send bytes, as in the cut-off
        // case. An error page such as the 404 answer must not end up in it either.
        EXPECT_EQ(File::ReadAllText(path).value_or(""), "previous");
        EXPECT_FALSE(File::Exists(path + ".part"));
    }
}

TEST_F(HttpClientTest, CancelStopsTransferAndCompletesOnce) {
    HttpClient client;
    // At 10000 bytes per step the picture needs 30 steps, which leaves ample time to cancel in the
    // middle of the transfer.
    server_.SetTrickle(10000, 50ms);
    int completions = 0;
    std::string path = saves_ / "pic.jpg";
    auto request =
        client.Download(server_.Url("Image/pic.jpg"), path, {}, [&](HttpRequest&) { ++completions; });
    // Some bytes must have arrived first, so that Cancel has a running transfer and a partial file
    // to clean up.
    ASSERT_TRUE(PumpUntil(client, [&] { return request->bytesReceived() > 0; }));
    request->Cancel();
    // No Poll lies between Cancel and these checks: the state, the error text and the client's
    // running count must change within the call itself.
    EXPECT_EQ(request->state(), HttpState::Cancelled);
    EXPECT_EQ(request->error(), "Cancelled");
    EXPECT_EQ(client.runningCount(), 0);
    ASSERT_TRUE(client.WaitAll(10s));
    // Cancelling a finished request must do nothing, so the completion count stays at 1.
    request->Cancel();
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(File::Exists(path));
    EXPECT_FALSE(File::Exists(path + ".part"));

    // Cancelling from the progress callback, inside the transfer, works as well.
    HttpRequestPtr second;
    // The callback uses the handle by reference and needs it to be set. That holds because
    // Download only queues, and progress is first reported inside WaitAll, after the assignment.
    second = client.Download(server_.Url("Image/pic.jpg"), path, {}, {},
                             [&](uint64_t, int64_t) { second->Cancel(); });
    ASSERT_TRUE(client.WaitAll(5s));
    EXPECT_EQ(second->state(), HttpState::Cancelled);
    EXPECT_FALSE(File::Exists(path + ".part"));
    second.reset();
}

TEST_F(HttpClientTest, ConcurrentLimitHolds) {
    // With a limit of 3 and 8 requests, 3 run and the remaining 5 wait in the queue.
    HttpClient client(3);
    server_.SetHold(true);
    std::vector<HttpRequestPtr> requests;
    for (int i = 0; i < 8; ++i) requests.push_back(client.Get(server_.Url("Config/root.txt")));
    // With every answer held, the server sees exactly the client's limit at once.
    ASSERT_TRUE(PumpUntil(client, [&] { return server_.inFlight() == 3; }));
    EXPECT_EQ(client.runningCount(), 3);
    EXPECT_EQ(client.queuedCount(), 5);
    server_.SetHold(false);
    int peak = 0;
    // The condition runs before each Poll, so the running count is sampled once per round. Its
    // first sample still sees the 3 held requests, which is why the peak must be exactly 3 and not
    // merely at most 3.
    ASSERT_TRUE(PumpUntil(client, [&] {
        peak = std::max(peak, client.runningCount());
        return client.runningCount() == 0 && client.queuedCount() == 0;
    }));
    EXPECT_EQ(peak, 3);
    // The server's own maximum also catches a brief excess that falls between two samples on the
    // client side.
    EXPECT_EQ(server_.maxInFlight(), 3);
    for (auto& r : requests) EXPECT_TRUE(r->succeeded()) << r->error();
    EXPECT_EQ(server_.requestCount(), 8);
}

TEST_F(HttpClientTest, CompletionMayCancelOtherRequests) {
    HttpClient client;
    std::vector<HttpRequestPtr> requests;
    int completions = 0;
    for (int i = 0; i < 6; ++i) {
        // The first request to finish cancels the other five, and their completions run this same
        // callback and call Cancel on requests that have already ended. Such calls must have no
        // effect, or the count would pass 6. The vector is complete before any callback walks it,
        // because nothing is delivered until WaitAll.
        requests.push_back(client.Get(server_.Url("Config/root.txt"), {}, [&](HttpRequest& done) {
            ++completions;
            for (auto& other : requests)
                if (other.get() != &done) other->Cancel();
        }));
    }
    ASSERT_TRUE(client.WaitAll(5s));
    EXPECT_EQ(completions, 6) << "every request completes exactly once";
    int succeeded = 0;
    for (auto& r : requests) succeeded += r->succeeded();
    // One success and five cancellations add up to the six completions counted above.
    EXPECT_EQ(succeeded, 1);
    EXPECT_EQ(client.runningCount(), 0);
}

TEST_F(HttpClientTest, FileLinksServeTheLocalFolder) {
    HttpClient client;
    auto good = client.Get("file://" + (content_ / "Config/root.txt"));
    // A missing local file has to fail like a failed transfer, with a state and an error text, and
    // not succeed with an empty body.
    auto missing = client.Get("file://" + (content_ / "Config/none.txt"));
    std::string path = saves_ / "copy.jpg";
    auto download = client.Download("file://" + (content_ / "Image/pic.jpg"), path);
    ASSERT_TRUE(client.WaitAll(5s));
    EXPECT_TRUE(good->succeeded()) << good->error();
    EXPECT_EQ(good->text(), "{\"v\":1}");
    EXPECT_EQ(missing->state(), HttpState::Failed);
    EXPECT_FALSE(missing->error().empty());
    ASSERT_TRUE(download->succeeded()) << download->error();
    EXPECT_EQ(File::ReadAllBytes(path).value_or(Bytes{}), picture_);
}

TEST_F(HttpClientTest, FileUrlNamesTheVeryFileWhateverItsPathHolds) {
    HttpClient client;
    struct Case {
        const char* folder;
        const char* url;  // the link's tail after the content folder
    };
    // Read as a link without escaping, "#" and "?" would end the path, "%41" would name "A", a
    // blank would be refused, and "+" or a byte above 127 may be taken apart.
    const Case cases[] = {
        {"plain-name_1.0~", "/plain-name_1.0~/f.txt"},
        {"with blank", "/with%20blank/f.txt"},
        {"hash#2", "/hash%232/f.txt"},
        {"query?x=1", "/query%3Fx%3D1/f.txt"},
        {"escape%41", "/escape%2541/f.txt"},
        {"plus+\xC3\xBC", "/plus%2B%C3%BC/f.txt"},
    };
    std::vector<HttpRequestPtr> reads;
    for (const auto& c : cases) {
        const std::string path = content_ / (std::string(c.folder) + "/f.txt");
        // Each file contains the name of its own folder, so the text that comes back shows which
        // file the link really opened.
        ASSERT_TRUE(File::WriteAtomic(path, std::string_view(c.folder)));
        // The percent sign itself becomes %25, so the folder escape%41 is written as escape%2541.
        // Decoding that once gives escape%41 again and not escapeA. Slashes and the characters - _
        // . ~ stay as they are, and each byte of a UTF-8 character is escaped separately.
        EXPECT_EQ(FileUrl(path), "file://" + content_.path() + c.url);
        reads.push_back(client.Get(FileUrl(path)));
    }
    // A folder "A" beside "escape%41" must not be what the escaped link reads.
    ASSERT_TRUE(File::WriteAtomic(content_ / "escapeA/f.txt", std::string_view("wrong file")));
    ASSERT_TRUE(client.WaitAll(5s));
    for (size_t i = 0; i < reads.size(); ++i) {
        SCOPED_TRACE(cases[i].folder);
        EXPECT_TRUE(reads[i]->succeeded()) << reads[i]->error();
        EXPECT_EQ(reads[i]->text(), cases[i].folder);
    }
}

TEST_F(HttpClientTest, RefusesOtherSchemesAndOversizedBodies) {
    HttpClient client;
    auto ftp = client.Get("ftp://127.0.0.1/x");
    HttpOptions small;
    // The picture has 300000 bytes, so it passes this limit of 1000 early on. The request must
    // then fail, and what it keeps in memory must not exceed the limit.
    small.maxBodyBytes = 1000;
    auto big = client.Get(server_.Url("Image/pic.jpg"), small);
    ASSERT_TRUE(client.WaitAll(5s));
    EXPECT_EQ(ftp->state(), HttpState::Failed);
    EXPECT_EQ(big->state(), HttpState::Failed);
    EXPECT_NE(big->error().find("larger"), std::string::npos) << big->error();
    EXPECT_LE(big->body().size(), 1000u);
}

TEST_F(HttpClientTest, DestroyingClientAbandonsRequestsSafely) {
    // The delay outlasts the inner block, so the request is still unanswered when the client is
    // destroyed.
    server_.SetDelay(2s);
    // The handle and the flag are declared outside the block because both are used after the
    // client is gone.
    HttpRequestPtr request;
    bool called = false;
    {
        HttpClient client;
        request = client.Get(server_.Url("Config/root.txt"), {}, [&](HttpRequest&) { called = true; });
        // One Poll takes the request out of the queue, so the destructor meets a started transfer
        // and not just a waiting entry.
        client.Poll();
    }
    EXPECT_EQ(request->state(), HttpState::Cancelled);
    // Destroying the client marks its requests as cancelled but does not run their callbacks,
    // unlike an explicit Cancel. Code that waits for a completion must not rely on one arriving
    // after the client has gone.
    EXPECT_FALSE(called);
    // The request outlives its client here, so Cancel must not reach back into the destroyed
    // object.
    request->Cancel();
}

// Verification is always on: a server whose certificate no trusted authority signed is refused.
TEST_F(HttpClientTest, UntrustedCertificateIsRefused) {
    std::string cert = saves_ / "cert.pem", key = saves_ / "key.pem";
    // The -x509 option makes the certificate sign itself, so no authority stands behind it. The
    // -nodes option leaves the key without a passphrase, so it can be loaded without a prompt.
    std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -keyout " +
                          key + " -out " + cert + " >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) GTEST_SKIP() << "openssl is not available";
    testing::HttpTestServer tls(content_.path(), cert, key);
    HttpClient client;
    auto request = client.Get(tls.Url("Config/root.txt"));
    ASSERT_TRUE(client.WaitAll(10s));
    EXPECT_EQ(request->state(), HttpState::Failed);
    EXPECT_NE(request->error().find("certificate"), std::string::npos) << request->error();
    // Nothing from the refused server may reach the caller, not even a partial body.
    EXPECT_TRUE(request->body().empty());

    // A write is refused before a byte of its body leaves.
    auto post = client.Post(tls.Url("v1/events"), R"({"batch_id":"b1"})", "application/json");
    ASSERT_TRUE(client.WaitAll(10s));
    EXPECT_EQ(post->state(), HttpState::Failed);
    EXPECT_NE(post->error().find("certificate"), std::string::npos) << post->error();
    // The server recorded neither the earlier GET nor this POST, which shows that both connections
    // ended before a request was sent.
    EXPECT_TRUE(tls.recorded().empty());
}

}  // namespace
}  // namespace engine
