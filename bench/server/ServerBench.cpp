// The game-services server's throughput. The analytics collector: 10,000 events posted in batches of 100 over
// loopback, one client with a kept-alive connection, each batch stored (on disk, in one transaction) before
// it is answered. Reported as events stored a second ("events_per_s"); the goal is at least 5,000.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <stdlib.h>

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "BenchRuns.h"
#include "server/Batch.h"
#include "server/PgStore.h"
#include "server/Server.h"
#include "support/PgCluster.h"

namespace {

// Runs the server inside the benchmark process, on a thread of its own, and drives it with HTTP
// clients over loopback. One case posts event batches, one commits documents, and one commits
// documents to PostgreSQL through one or two servers. Each prepares its request bodies with the
// clock paused, then times only the sending. CommitBody serves both commit cases. Teardown keeps
// one order: stop the client, stop the server, join its thread, and delete the folder last.
constexpr int kBatchEvents = 100;

server::Batch MakeBatch(int run, int index) {
    server::Batch batch;
    // Run and index together keep the ids distinct for as long as one server lives: run 2, index 7
    // gives "r2b7".
    batch.batchId = "r" + std::to_string(run) + "b" + std::to_string(index);
    batch.app = "tessavel";
    batch.userId = "bench-user";
    batch.sessionId = "bench-session";
    for (int i = 0; i < kBatchEvents; ++i) {
        server::Event e;
        e.name = i % 2 ? "level_start" : "level_end";
        // Times within a run are consecutive and do not overlap between batches: index 3, i = 5
        // adds 305. Another run repeats the same times, so the batch id is what tells the runs
        // apart.
        e.time = 1767000000000 + index * kBatchEvents + i;
        e.params = {{"level", std::to_string(i)}, {"mode", std::string("normal")}, {"value", 0.25 * i}};
        batch.events.push_back(std::move(e));
    }
    return batch;
}

void BM_ServerStoresEvents(benchmark::State& state) {
    // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char folder[] = "/tmp/tessavel-server-bench-XXXXXX";
    if (!mkdtemp(folder)) {
        state.SkipWithError("cannot make a temporary folder");
        return;
    }
    {
        // The inner block ends before remove_all, so the server and client are destroyed before
        // their folder is deleted.
        server::ServerOptions options;
        options.dataDir = folder;
        // Port 0 lets the system pick a free port; the client asks srv.port() for the real one.
        options.port = 0;
        options.log = [](const std::string&) {};
        server::Server srv(options);
        // The thread uses srv by reference, so it has to be joined before srv goes out of scope.
        std::thread loop([&] { srv.Run(); });
        httplib::Client client("127.0.0.1", srv.port());
        client.set_keep_alive(true);
        // Without this, small writes could be held back waiting for an acknowledgement, and that
        // delay would be measured as server time.
        client.set_tcp_nodelay(true);
        client.set_read_timeout(60);

        // 10,000 events make 100 batches, the smoke run's 100 make one. The total has to stay a
        // multiple of kBatchEvents, because `stored` grows by the total and not by what the
        // batches hold.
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
        // kIsRate divides by the measured time, which is wall time here and leaves out the paused
        // stretches.
        state.counters["events_per_s"] =
            benchmark::Counter(static_cast<double>(stored), benchmark::Counter::kIsRate);
        // Compares the store with the sum over all iterations, 50,000 after five full ones, so a
        // batch answered with 200 but not kept shows up. It runs after the timed loop and before
        // the server stops.
        if (srv.store().Find({}).size() != static_cast<size_t>(stored))
            state.SkipWithError("events went missing");
        // The client closes its kept-alive connection first. Stop has to precede join, which waits
        // until Run returns.
        client.stop();
        srv.Stop();
        loop.join();
    }
    // With an error code, a failed clean-up does not throw.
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

// The last digit of k picks the kind of value: 0 a list, 1 a nested value, 2 and 7 a boolean, 3
// and 8 a text, the rest an integer. All but the booleans change with `round`, so successive
// commits do not carry the same document.
std::string CommitBody(const std::string& path, int round) {
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    for (int k = 0; k < kDocumentKeys; ++k) {
        // k = 23 gives "Model2.Field23". The field number alone makes all 70 keys distinct, which
        // the size check after the commits relies on.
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
        // Any 2xx answer is parsed. Exceptions are off, so a malformed body gives a discarded
        // value; a failed request or another status gives null.
        auto json = [](const httplib::Result& res) {
            return res && res->status / 100 == 2 ? nlohmann::json::parse(res->body, nullptr, false)
                                                 : nlohmann::json();
        };
        const std::string account = R"({"name":"bench","password":"bench password"})";
        client.Post("/v1/accounts", account, "application/json");
        // Signing in yields an id token, which /v1/auth exchanges for the session token that each
        // commit carries in its header.
        const auto token = json(client.Post("/v1/signin", account, "application/json"));
        const auto session =
            json(client.Post("/v1/auth", nlohmann::json{{"id_token", token.value("id_token", "")}}.dump(),
                             "application/json"));
        const std::string user = session.value("user_id", "");
        const httplib::Headers headers{{"Authorization", "Bearer " + session.value("session_token", "")}};
        // All commits write this one document, the same one that is read back from the store at
        // the end.
        const std::string path = "AllUsers/" + user + "/Data/AllModel";
        if (user.empty()) state.SkipWithError("cannot sign in");

        const int commits = static_cast<int>(BenchSize(1000, 20));
        int run = 0;
        long done = 0;
        for (auto _ : state) {
            state.PauseTiming();
            std::vector<std::string> bodies;
            // The round keeps counting across iterations: run 2 with 1,000 commits and c = 5 gives
            // 2005.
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
        // Every commit sets the same 70 keys, so the document must still have exactly that many
        // however many commits ran.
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

// The same commits on PostgreSQL: one server, and two servers (each with its own connection pool,
// as two processes would have) sharing one database, each with its own player committing at once.
// Reported per server ("commits_per_s"); the goal is at least 300 on each. The database is the test
// run's cluster when TESSAVEL_PG_CLUSTER names one (the suite's smoke run), else a cluster of its
// own for the program's run, every commit flushed to disk before it is answered as SQLite's are.
namespace {

// Makes sure TESSAVEL_PG_CLUSTER names a cluster file. If the variable is already set, file_ stays
// empty, which tells the destructor that the cluster belongs to someone else and must not be
// stopped. Otherwise a cluster is started and the variable is set for the code that looks it up.
class BenchCluster {
public:
    BenchCluster() {
        if (const char* file = std::getenv("TESSAVEL_PG_CLUSTER"); file && *file) return;
        // The process id keeps programs running at the same time from sharing a cluster file.
        file_ = std::filesystem::temp_directory_path() / ("tessavel-bench-pg-" + std::to_string(::getpid()));
        // A failed start is recorded in the file with its reason instead of leaving the
        // constructor, so the benchmark can show that reason as its label.
        try {
            if (std::string(TESSAVEL_PG_BIN_DIR).empty())
                server::testing::WriteNoPgCluster(file_, "CMake found no PostgreSQL server binaries");
            else
                server::testing::StartPgCluster(TESSAVEL_PG_BIN_DIR, file_, /*durable=*/true);
        } catch (const std::exception& e) {
            server::testing::WriteNoPgCluster(file_, e.what());
        }
        ::setenv("TESSAVEL_PG_CLUSTER", file_.c_str(), 1);
    }
    ~BenchCluster() {
        if (!file_.empty()) server::testing::StopPgCluster(file_);
    }

private:
    std::string file_;
};

void BM_PgServersCommitDocuments(benchmark::State& state) {
    // Static, so the runs with one and with two servers share a cluster, which lives until the
    // program exits.
    static BenchCluster cluster;
    std::string why;
    if (!server::testing::TestPgCluster(&why)) {
        // Without the server binaries the run says so, and fails only under CI.
        if (std::getenv("CI")) state.SkipWithError(why.c_str());
        // The library expects the loop to be run to its end even when there is nothing to time.
        for (auto _ : state) {
        }
        state.SetLabel(why);
        return;
    }
    const int instances = static_cast<int>(state.range(0));
    char folder[] = "/tmp/tessavel-server-bench-XXXXXX";
    if (!mkdtemp(folder)) {
        state.SkipWithError("cannot make a temporary folder");
        return;
    }
    {
        // Declared before `servers`, so it is destroyed after the stores that connect to it.
        server::testing::PgDatabase db;
        struct Instance {
            std::unique_ptr<server::Server> srv;
            std::thread loop;
            std::unique_ptr<httplib::Client> client;
            httplib::Headers headers;
            std::string path;
        };
        // Sized once and never grown: the server threads hold references to the elements, which a
        // reallocation would leave dangling.
        std::vector<Instance> servers(static_cast<size_t>(instances));
        for (int i = 0; i < instances; ++i) {
            Instance& in = servers[static_cast<size_t>(i)];
            server::ServerOptions options;
            // Each server has its own data folder; what they share is the database.
            options.dataDir = std::string(folder) + "/" + std::to_string(i);
            options.port = 0;
            options.log = [](const std::string&) {};
            in.srv = std::make_unique<server::Server>(
                options, std::make_unique<server::PgStore>(server::PgOptions{db.conninfo(), db.password()},
                                                           server::PgStore::Mode::Serve));
            in.loop = std::thread([&in] { in.srv->Run(); });
            in.client = std::make_unique<httplib::Client>("127.0.0.1", in.srv->port());
            in.client->set_keep_alive(true);
            in.client->set_tcp_nodelay(true);
            in.client->set_read_timeout(60);
            auto json = [](const httplib::Result& res) {
                return res && res->status / 100 == 2 ? nlohmann::json::parse(res->body, nullptr, false)
                                                     : nlohmann::json();
            };
            // The names differ (bench0, bench1) because both servers work on one database.
            const std::string account =
                R"({"name":"bench)" + std::to_string(i) + R"(","password":"bench password"})";
            in.client->Post("/v1/accounts", account, "application/json");
            const auto token = json(in.client->Post("/v1/signin", account, "application/json"));
            const auto session = json(
                in.client->Post("/v1/auth", nlohmann::json{{"id_token", token.value("id_token", "")}}.dump(),
                                "application/json"));
            const std::string user = session.value("user_id", "");
            if (user.empty()) state.SkipWithError("cannot sign in");
            in.headers = {{"Authorization", "Bearer " + session.value("session_token", "")}};
            in.path = "AllUsers/" + user + "/Data/AllModel";
        }
        const int commits = static_cast<int>(BenchSize(1000, 20));
        int run = 0;
        long done = 0;
        // Set by the client threads and read after the join, so only the benchmark's own thread
        // touches `state`.
        std::atomic<bool> failed{false};
        for (auto _ : state) {
            state.PauseTiming();
            std::vector<std::vector<std::string>> bodies(servers.size());
            for (size_t i = 0; i < servers.size(); ++i)
                for (int c = 0; c < commits; ++c)
                    bodies[i].push_back(CommitBody(servers[i].path, run * commits + c));
            ++run;
            state.ResumeTiming();
            std::vector<std::thread> clients;
            // One thread per server, so the iteration lasts as long as the slowest client. The
            // index is captured by value, since the loop moves on while the thread runs.
            for (size_t i = 0; i < servers.size(); ++i)
                clients.emplace_back([&, i] {
                    for (const auto& body : bodies[i]) {
                        auto res = servers[i].client->Post("/v1/commit", servers[i].headers, body,
                                                           "application/json");
                        if (!res || res->status != 200) {
                            failed = true;
                            return;
                        }
                    }
                });
            for (auto& t : clients) t.join();
            // Leaves before `done` is raised, so a round with a failed commit is not counted.
            if (failed) {
                state.SkipWithError("a commit was not stored");
                break;
            }
            // Adds one server's share: two servers committing 1,000 each add 1,000, not 2,000.
            done += commits;
        }
        // Commits a second on each server.
        state.counters["commits_per_s"] =
            benchmark::Counter(static_cast<double>(done), benchmark::Counter::kIsRate);
        for (Instance& in : servers) {
            in.client->stop();
            in.srv->Stop();
            in.loop.join();
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_PgServersCommitDocuments)
    ->ArgName("servers")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(BenchRuns(5))
    ->UseRealTime();

}  // namespace
