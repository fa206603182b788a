// The analytics collector's throughput: 10,000 events posted in batches of 100 over loopback, one
// client with a kept-alive connection, each batch stored (on disk, in one transaction) before it
// is answered. Reported as events stored a second ("events_per_s"); the goal is at least 5,000.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <stdlib.h>

#include <filesystem>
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
