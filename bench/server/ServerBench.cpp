// The game-services server's throughput. The analytics collector: 10,000 events posted in batches of 100 over
// loopback, one client with a kept-alive connection, each batch stored (on disk, in one transaction) before
// it is answered. Reported as events stored a second ("events_per_s"); the goal is at least 5,000.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <stdlib.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "BenchRuns.h"
#include "server/Batch.h"
#include "server/Server.h"

namespace {

constexpr int kBatchEvents = 100;

server::Batch MakeBatch(int run, int index) {
    server::Batch batch;
    batch.batchId = "r" + std::to_string(run) + "b" + std::to_string(index);
    batch.app = "tessavel";
    batch.userId = "bench-user";
    batch.sessionId = "bench-session";
    for (int i = 0; i < kBatchEvents; ++i) {
        server::Event e;
        e.name = i % 2 ? "level_start" : "level_end";
        e.time = 1767000000000 + index * kBatchEvents + i;
        e.params = {{"level", std::to_string(i)}, {"mode", std::string("normal")}, {"value", 0.25 * i}};
        batch.events.push_back(std::move(e));
    }
    return batch;
}

void BM_ServerStoresEvents(benchmark::State& state) {
    char folder[] = "/tmp/tessavel-server-bench-XXXXXX";
    if (!mkdtemp(folder)) {
        state.SkipWithError("cannot make a temporary folder");
        return;
    }
    {
        server::ServerOptions options;
        options.dataDir = folder;
        options.port = 0;
        options.log = [](const std::string&) {};
        server::Server srv(options);
        std::thread loop([&] { srv.Run(); });
        httplib::Client client("127.0.0.1", srv.port());
        client.set_keep_alive(true);
        client.set_tcp_nodelay(true);
        client.set_read_timeout(60);

        const long total = BenchSize(10000, kBatchEvents);
        const int batches = static_cast<int>(total / kBatchEvents);
        int run = 0;
        long stored = 0;
        for (auto _ : state) {
            // The bodies are made before the clock runs: what is measured is the server.
            state.PauseTiming();
            std::vector<std::string> bodies;
            for (int b = 0; b < batches; ++b) bodies.push_back(server::WriteBatch(MakeBatch(run, b)));
            ++run;
            state.ResumeTiming();
            for (const auto& body : bodies) {
                auto res = client.Post("/v1/events", body, "application/json");
                if (!res || res->status != 200) {
                    state.SkipWithError("a batch was not stored");
                    break;
                }
            }
            stored += total;
        }
        state.counters["events_per_s"] =
            benchmark::Counter(static_cast<double>(stored), benchmark::Counter::kIsRate);
        if (srv.store().Find({}).size() != static_cast<size_t>(stored))
            state.SkipWithError("events went missing");
        client.stop();
        srv.Stop();
        loop.join();
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_ServerStoresEvents)->Unit(benchmark::kMillisecond)->Iterations(BenchRuns(5))->UseRealTime();

}  // namespace

// Cloud saves: 1,000 commits of a 70-key document (the size of the game's whole-progress document)
// over loopback by one signed-in player on a kept-alive connection, each on disk in its own
// transaction before it is answered. Reported as commits a second ("commits_per_s"); the goal is
// at least 500.
namespace {

constexpr int kDocumentKeys = 70;

std::string CommitBody(const std::string& path, int round) {
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    for (int k = 0; k < kDocumentKeys; ++k) {
        const std::string key = "Model" + std::to_string(k % 7) + ".Field" + std::to_string(k);
        if (k % 10 == 0)
            fields[key] = {1, 2, 3, round};
        else if (k % 10 == 1)
            fields[key] = {{{"HeadFrameId", k}, {"EndTime", int64_t{1798700000000} + round}}};
        else if (k % 5 == 2)
            fields[key] = k % 2 == 0;
        else if (k % 5 == 3)
            fields[key] = "text " + std::to_string(round);
        else
            fields[key] = int64_t{1798700000000} + round * k;
    }
    return nlohmann::ordered_json{{"writes", {{{"set", {{"path", path}, {"fields", fields}}}}}}}.dump();
}

void BM_ServerCommitsDocuments(benchmark::State& state) {
    char folder[] = "/tmp/tessavel-server-bench-XXXXXX";
    if (!mkdtemp(folder)) {
        state.SkipWithError("cannot make a temporary folder");
        return;
    }
    {
        server::ServerOptions options;
        options.dataDir = folder;
        options.port = 0;
        options.log = [](const std::string&) {};
        server::Server srv(options);
        std::thread loop([&] { srv.Run(); });
        httplib::Client client("127.0.0.1", srv.port());
        client.set_keep_alive(true);
        client.set_tcp_nodelay(true);
        client.set_read_timeout(60);
        auto json = [](const httplib::Result& res) {
            return res && res->status / 100 == 2 ? nlohmann::json::parse(res->body, nullptr, false)
                                                 : nlohmann::json();
        };
        const std::string account = R"({"name":"bench","password":"bench password"})";
        client.Post("/v1/accounts", account, "application/json");
        const auto token = json(client.Post("/v1/signin", account, "application/json"));
        const auto session =
            json(client.Post("/v1/auth", nlohmann::json{{"id_token", token.value("id_token", "")}}.dump(),
                             "application/json"));
        const std::string user = session.value("user_id", "");
        const httplib::Headers headers{{"Authorization", "Bearer " + session.value("session_token", "")}};
        const std::string path = "AllUsers/" + user + "/Data/AllModel";
        if (user.empty()) state.SkipWithError("cannot sign in");

        const int commits = static_cast<int>(BenchSize(1000, 20));
        int run = 0;
        long done = 0;
        for (auto _ : state) {
            state.PauseTiming();
            std::vector<std::string> bodies;
            for (int c = 0; c < commits; ++c) bodies.push_back(CommitBody(path, run * commits + c));
            ++run;
            state.ResumeTiming();
            for (const auto& body : bodies) {
                auto res = client.Post("/v1/commit", headers, body, "application/json");
                if (!res || res->status != 200) {
                    state.SkipWithError("a commit was not stored");
                    break;
                }
            }
            done += commits;
        }
        state.counters["commits_per_s"] =
            benchmark::Counter(static_cast<double>(done), benchmark::Counter::kIsRate);
        const auto last = srv.store().GetDocument({user, "AllModel"});
        if (!last || nlohmann::json::parse(*last).size() != kDocumentKeys)
            state.SkipWithError("the document is not whole");
        client.stop();
        srv.Stop();
        loop.join();
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_ServerCommitsDocuments)->Unit(benchmark::kMillisecond)->Iterations(BenchRuns(5))->UseRealTime();

}  // namespace
