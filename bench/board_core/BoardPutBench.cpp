// A joined group of 500 dropped on a 45 x 45 board (2,025 pieces), from the drop through the
// finish step, with the delay queue stepped frame by frame without waiting:
//   (a) home beside the locked rest: it joins, locks, and its 500 pieces enter Complete;
//   (b) beside a loose group of 500: it joins and lines up, and all 1,000 enter Normal.
// The board is built afresh before each drop, outside the timing. Each case runs twice: with whole
// frames (layout and the draw list of the whole board each frame), and with frames that skip only
// their layout and render phases (engine::SetFrameDrawing), so that time, updates, the delay queue,
// routines, tweens and late updates, that is everything the move does, still run in the span.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "BenchRuns.h"
#include "board/put/PutFixture.h"
#include "engine/core/FrameDrawing.h"

namespace {

using engine::Vector2;
using tessavel::testing::PieceSpec;

constexpr int kSide = 45;
constexpr int kGroup = 500;

class PutBench : public tessavel::testing::PutFixture {
public:
    void Start() { SetUp(); }
    void Stop() { TearDown(); }
    void TestBody() override {}

    // The first kGroup cells in row order form the dropped group (row 0 holds frame pieces); in
    // (b) the next kGroup cells form the loose group beside it and the rest wait in the tray.
    tessavel::Piece* Board(bool besideLoose) {
        std::vector<std::pair<Vector2, PieceSpec>> pieces;
        const float cell = kBoardSide / kSide;
        // (b): two cells off home, not over its home cell and beyond the snap radius; the dropped
        // group a fifth of a cell below the other, so that only the drop's join test joins them.
        const Vector2 shift = besideLoose ? Vector2(2 * cell, 0) : Vector2();
        // The group of each cell: the dropped one, the loose one of (b), the locked rest of (a).
        auto groupOf = [&](int i) { return i < kGroup ? 0 : (besideLoose ? (i < 2 * kGroup ? 1 : 2) : 1); };
        for (int i = 0; i < kSide * kSide; ++i) {
            const int x = i % kSide, y = i / kSide, g = groupOf(i);
            if (g == 2) continue;  // in the tray
            const Vector2 home(x * cell - (kBoardSide - cell) / 2, y * cell - (kBoardSide - cell) / 2);
            PieceSpec spec;
            const bool locked = !besideLoose && g == 1;
            spec.state = int(locked ? tessavel::PieceStateID::Complete : tessavel::PieceStateID::Normal);
            spec.position =
                locked ? home : home + shift - Vector2(0, g == 0 && besideLoose ? 0.2f * cell : 0);
            spec.left = x > 0 && groupOf(i - 1) == g;
            spec.right = x + 1 < kSide && groupOf(i + 1) == g;
            spec.down = y > 0 && groupOf(i - kSide) == g;
            spec.up = y + 1 < kSide && groupOf(i + kSide) == g;
            pieces.push_back({Vector2(float(x), float(y)), spec});
        }
        if (!BuildBoard(kFortyFive, pieces)) return nullptr;
        // The dropped group's last cell, beside the other group.
        return PieceAt({float((kGroup - 1) % kSide), float((kGroup - 1) / kSide)});
    }
    // The drop and every frame up to the finish step.
    // Also notes the put call's own time and the span's longest frame, in milliseconds.
    void Drop(tessavel::Piece* owner, bool draw) {
        using Clock = std::chrono::steady_clock;
        auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
        const auto start = Clock::now();
        tessavel::GameTools::CheckPut(owner, *tessavel::CurrentLevelGameData());
        putMs = std::max(putMs, ms(Clock::now() - start));
        engine::SetFrameDrawing(draw);
        const double end = frames_.clock().Now() + 0.35 - 1e-9;
        while (frames_.clock().Now() < end) {
            const auto frameStart = Clock::now();
            frames_.Step();
            longestFrameMs = std::max(longestFrameMs, ms(Clock::now() - frameStart));
        }
        engine::SetFrameDrawing(true);
    }
    double putMs = 0, longestFrameMs = 0;
    void Idle() {
        engine::SetFrameDrawing(false);
        frames_.StepSeconds(0.35f);
        engine::SetFrameDrawing(true);
    }
    void Reset() {
        fired.clear();
        Leave();
        frames_.Step();
    }
    int State(Vector2 cell) const { return StateOf(PieceAt(cell)); }
};

void Run(benchmark::State& state, bool besideLoose, bool draw) {
    PutBench bench;
    bench.Start();
    const int want =
        besideLoose ? int(tessavel::PieceStateID::Normal) : int(tessavel::PieceStateID::Complete);
    for (auto _ : state) {
        state.PauseTiming();
        tessavel::Piece* owner = bench.Board(besideLoose);
        if (!owner) {
            state.SkipWithError("the board was not built");
            break;
        }
        state.ResumeTiming();
        bench.Drop(owner, draw);
        state.PauseTiming();
        if (bench.State({0, 0}) != want ||
            bench.State({float(kGroup % kSide), float(kGroup / kSide)}) != want ||
            owner->JointPieces().size() < size_t(besideLoose ? 2 * kGroup : kSide * kSide)) {
            state.SkipWithError("the drop did not end as expected");
            break;
        }
        bench.Reset();
        state.ResumeTiming();
    }
    state.counters["put_ms"] = bench.putMs;
    state.counters["longest_frame_ms"] = bench.longestFrameMs;
    bench.Stop();
}

// The same span of frames on the board of (a) with nothing dropped: what the frames cost by
// themselves, to set against the drop's figures.
void BM_IdleSpanUndrawn(benchmark::State& state) {
    PutBench bench;
    bench.Start();
    for (auto _ : state) {
        state.PauseTiming();
        if (!bench.Board(false)) {
            state.SkipWithError("the board was not built");
            break;
        }
        state.ResumeTiming();
        bench.Idle();
        state.PauseTiming();
        bench.Reset();
        state.ResumeTiming();
    }
    bench.Stop();
}

void BM_DropHomeBesideTheLockedRest(benchmark::State& state) {
    Run(state, false, true);
}
void BM_DropBesideALooseGroup(benchmark::State& state) {
    Run(state, true, true);
}
void BM_DropHomeBesideTheLockedRestUndrawn(benchmark::State& state) {
    Run(state, false, false);
}
void BM_DropBesideALooseGroupUndrawn(benchmark::State& state) {
    Run(state, true, false);
}
BENCHMARK(BM_DropHomeBesideTheLockedRest)->Unit(benchmark::kMillisecond)->Iterations(BenchRuns(10));
BENCHMARK(BM_DropBesideALooseGroup)->Unit(benchmark::kMillisecond)->Iterations(BenchRuns(10));
BENCHMARK(BM_DropHomeBesideTheLockedRestUndrawn)->Unit(benchmark::kMillisecond)->Iterations(BenchRuns(10));
BENCHMARK(BM_DropBesideALooseGroupUndrawn)->Unit(benchmark::kMillisecond)->Iterations(BenchRuns(10));
BENCHMARK(BM_IdleSpanUndrawn)->Unit(benchmark::kMillisecond)->Iterations(BenchRuns(10));

}  // namespace
