// The event bus: a fire with 10 handlers, and 1,000 posts delivered in one step.
#include <benchmark/benchmark.h>

#include <string>

#include "framework/EventManager.h"

namespace {

using tessavel::EventManager;
using tessavel::EventObject;

// A handler that does almost nothing, so the timings show the cost of the bus and not of its
// listeners.
struct Counter {
    long hits = 0;
    void On(const EventObject&) { ++hits; }
};

void BM_FireTenHandlers(benchmark::State& state) {
    auto& em = EventManager::Instance();
    em.Destroy();
    Counter counters[10];
    for (auto& c : counters) em.RegisterEvent("UpdateItemCount", &c, &Counter::On);
    // Built once outside the loop; only the dispatch is timed.
    EventObject payload = 42;
    for (auto _ : state) em.FireObjectEvent("UpdateItemCount", payload);
    benchmark::DoNotOptimize(counters[9].hits);
    // The handlers were registered by address, so the bus is emptied before the local counters go
    // out of scope.
    em.Destroy();
}
BENCHMARK(BM_FireTenHandlers);

void BM_PostAndDeliverThousand(benchmark::State& state) {
    auto& em = EventManager::Instance();
    em.Destroy();
    Counter c;
    const std::string names[] = {"RefreshDayTask", "UpdateItemCount", "TimeUpdate", "CheckWin"};
    for (auto& n : names) em.RegisterEvent(n, &c, &Counter::On);
    for (auto _ : state) {
        // The mask cycles through the four names, 250 posts each per thousand.
        for (int i = 0; i < 1000; ++i) em.PostObjectEvent(names[i & 3], EventObject(i));
        // Delivers within the same iteration, so posts do not pile up from one iteration to the
        // next.
        em.Update();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    benchmark::DoNotOptimize(c.hits);
    em.Destroy();
}
BENCHMARK(BM_PostAndDeliverThousand);

}  // namespace
