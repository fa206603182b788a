// One tick of the leaderboard with all 99 opponents due: their gains, the rows' update and the
// sort of the 100 rows. Goal: at most 20 µs, and no allocation once warm.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "BenchRun.h"
#include "events/leaderboard/RankManager.h"
#include "framework/DateTime.h"
#include "framework/DelayTaskManager.h"
#include "framework/NetClock.h"
#include "framework/RandomU.h"
#include "framework/TimeUtility.h"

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
// The sorts' temporary buffers come from here.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using tessavel::RankManager;

void BM_RankTickAllDue(benchmark::State& state) {
    RankManager& rank = RankManager::Instance();
    tessavel::RankSaveData& record = benchrun::StartRun(7);
    if (rank.GetRankShowDataList().size() != 100) {
        state.SkipWithError("the board was not built");
        return;
    }
    auto allDue = [&record] {
        for (auto& [type, robots] : record.RankData)
            for (auto& robot : robots) {
                robot.RefreshTime = 0;
                robot.StopRefreshLong = robot.StopRefreshTemp = false;
            }
    };
    // Warm: the pools and the next-frame queue have their room.
    for (int i = 0; i < 3; ++i) {
        allDue();
        rank.RefreshRobotData();
        tessavel::DelayTaskManager::Instance().Update();
    }
    const long before = g_allocations.load();
    for (auto _ : state) {
        allDue();
        rank.RefreshRobotData();
        tessavel::DelayTaskManager::Instance().Update();
    }
    state.counters["allocs_per_tick"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
    rank.ResetForTests();
    tessavel::NetClock::Instance().SetSource({});
}
BENCHMARK(BM_RankTickAllDue);

}  // namespace
