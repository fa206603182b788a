// Reading the calendar clock, which features do many times a frame; it must not allocate.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "gamedata/services/NetTime.h"
#include "engine/core/FrameStepper.h"
#include "engine/core/GameObject.h"

// GCC inlines the replaced operators below into static initialisers and then warns that malloc'd
// memory is freed after a "new": both sides are ours, so the pair matches.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

class Root final : public engine::Behaviour {};

void BM_NetTimeNow(benchmark::State& state) {
    engine::testing::FrameStepper frames;
    auto* root = engine::GameObject::Create("root")->AddComponent<Root>();
    auto& clock = tessavel::NetTime::Instance();
    clock.ResetForTests();
    clock.Init(root, nullptr);  // no host: no request
    frames.Step();
    const long before = g_allocations.load();
    for (auto _ : state) benchmark::DoNotOptimize(clock.Now());
    state.counters["allocs_per_read"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
    clock.ResetForTests();
}
BENCHMARK(BM_NetTimeNow);

}  // namespace
