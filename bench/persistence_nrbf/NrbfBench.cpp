// Writing and reading a 2,000-piece board save, a player record and a ring of 24 linked slots with
// its references.
#include <benchmark/benchmark.h>

#include "base/nrbf/FixtureRecords.h"

namespace {

using namespace tessavel::fixtures;
namespace nrbf = tessavel::nrbf;

// Times nrbf::Write and nrbf::Read in memory on three fixture records. The two templates hold the
// timed loops, and a thin function for each pair of record and direction binds them, since
// BENCHMARK registers a function that takes only the state. The records are function-local statics
// passed in as arguments, so they are built once, before a loop starts.
template <class T>
void BM_Write(benchmark::State& state, const T& record) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto out = nrbf::Write(record);
        bytes = out->size();
        // Keeps the compiler from dropping a result that nothing else uses.
        benchmark::DoNotOptimize(out);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

template <class T>
void BM_Read(benchmark::State& state, const T& record) {
    // Written once outside the loop, so that only reading is timed.
    auto stream = nrbf::Write(record);
    for (auto _ : state) {
        auto back = nrbf::Read<T>(*stream);
        if (!back.ok()) state.SkipWithError(back.error.ToString().c_str());
        benchmark::DoNotOptimize(back);
    }
    state.counters["bytes"] = static_cast<double>(stream->size());
}

// Built on the first call and then shared, unchanged, by the write and the read case.
const FxBoard& Board() {
    static const FxBoard board = MakeBoard(2000);
    return board;
}

const FxPlayer& Player() {
    static const FxPlayer player = MakePlayer();
    return player;
}

const FxRing& Ring() {
    static const FxRing ring = MakeRing(24);
    return ring;
}

void BM_WriteBoard2000(benchmark::State& state) { BM_Write(state, Board()); }
void BM_ReadBoard2000(benchmark::State& state) { BM_Read(state, Board()); }
void BM_WritePlayer(benchmark::State& state) { BM_Write(state, Player()); }
void BM_ReadPlayer(benchmark::State& state) { BM_Read(state, Player()); }
void BM_WriteRing24(benchmark::State& state) { BM_Write(state, Ring()); }
void BM_ReadRing24(benchmark::State& state) { BM_Read(state, Ring()); }

BENCHMARK(BM_WriteBoard2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadBoard2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WritePlayer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadPlayer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteRing24)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadRing24)->Unit(benchmark::kMicrosecond);

}  // namespace
