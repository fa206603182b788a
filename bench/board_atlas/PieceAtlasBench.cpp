// The piece atlas of a 32 x 32 level: a 2048 picture composed with a 3072 mask atlas. The compose
// pass alone at the pool's width and on one thread, and the whole build (read, compose on the
// worker, texture) with its peak heap use.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <thread>
#include <vector>

#include "BenchRuns.h"
#include "board/atlas/PieceAtlas.h"
#include "board/atlas/ProcessNormalBigTextureTask.h"
#include "engine/core/ParallelFor.h"
#include "persistence/TaskManager.h"

// Both operators are replaced together here, so GCC's mismatch warning does not apply.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<size_t> g_live{0};
std::atomic<size_t> g_peak{0};
}  // namespace

void* operator new(std::size_t n) {
    void* p = std::malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    const size_t live =
        g_live.fetch_add(malloc_usable_size(p), std::memory_order_relaxed) + malloc_usable_size(p);
    size_t peak = g_peak.load(std::memory_order_relaxed);
    while (live > peak && !g_peak.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {
    }
    return p;
}
void operator delete(void* p) noexcept {
    if (!p) return;
    g_live.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}

namespace {

constexpr int kGrid = 32;
constexpr int kMask = 3072;
constexpr int kPicture = 2048;
constexpr int kMaskCell = kMask / kGrid;        // 96
constexpr int kPictureCell = kPicture / kGrid;  // 64

// A piece per cell: its own square with round tabs out of its right and top sides, a highlight
// along the upper-left rim and a shade along the lower-right rim. Rows from the top.
engine::PixelImage SyntheticMaskAtlas() {
    engine::PixelImage mask = engine::PixelImage::Blank(kMask, kMask);
    const int margin = (kMaskCell - kPictureCell) / 2;  // a quarter picture cell
    const int tab = kPictureCell / 6;
    for (int y = 0; y < kMask; ++y)
        for (int x = 0; x < kMask; ++x) {
            const int lx = x % kMaskCell - margin, ly = y % kMaskCell - margin;  // in the own cell
            const bool body = lx >= 0 && lx < kPictureCell && ly >= 0 && ly < kPictureCell;
            const int rx = lx - kPictureCell, ry = ly - kPictureCell / 2;
            const int tx = lx - kPictureCell / 2, ty = ly;
            const bool right = rx * rx + ry * ry <= tab * tab;
            const bool top = tx * tx + ty * ty <= tab * tab;
            if (!body && !right && !top) continue;
            const bool upperLeft = lx < 4 || ly < 4;
            const bool lowerRight = lx >= kPictureCell - 4 || ly >= kPictureCell - 4;
            mask.Set(x, y, engine::Color32(255, upperLeft ? 80 : 0, lowerRight ? 60 : 0, 255));
        }
    return mask;
}

engine::PixelImage SyntheticPicture() {
    engine::PixelImage p = engine::PixelImage::Blank(kPicture, kPicture);
    for (int y = 0; y < kPicture; ++y)
        for (int x = 0; x < kPicture; ++x)
            p.Set(x, y, engine::Color32(uint8_t(x / 8), uint8_t(y / 8), uint8_t((x ^ y) & 255), 255));
    return p;
}

struct Inputs {
    std::vector<engine::Color32> mask = tessavel::PieceAtlas::ReadBottomUp(SyntheticMaskAtlas());
    std::vector<engine::Color32> picture = tessavel::PieceAtlas::ReadBottomUp(SyntheticPicture());
};

const Inputs& SharedInputs() {
    static const Inputs inputs;
    return inputs;
}

// The compose pass alone; the argument is the thread count.
void BM_ComposePieceAtlas(benchmark::State& state) {
    const Inputs& in = SharedInputs();
    const int width = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto atlas = tessavel::ComposePieceAtlas(kGrid, kGrid, kPicture, kMask, in.mask, in.picture, width);
        benchmark::DoNotOptimize(atlas.data());
    }
    state.counters["threads"] = width;
    state.SetItemsProcessed(state.iterations() * kGrid * kGrid);
}
BENCHMARK(BM_ComposePieceAtlas)
    ->Arg(engine::ParallelWidth())
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The whole build as level play runs it: textures read into arrays, the mask dropped, the atlas
// composed on the task queue's worker and made a texture on the main thread.
void BM_BuildPieceAtlas(benchmark::State& state) {
    tessavel::TaskManager& tm = tessavel::TaskManager::Instance();
    tm.Init();
    const auto picture = engine::Texture2D::FromImage(SyntheticPicture());
    const double pictureBytes = double(picture->image().data.size());
    double peakMb = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The peak counts from here: the loaded mask atlas, plus the picture the level holds anyway.
        const size_t before = g_live.load();
        g_peak.store(before);
        std::shared_ptr<engine::Texture2D> mask = engine::Texture2D::FromImage(SyntheticMaskAtlas());
        state.ResumeTiming();
        std::shared_ptr<engine::Texture2D> atlas;
        bool done = false;
        tessavel::PieceAtlas::Build(*picture, std::move(mask), kGrid, kGrid,
                                    [&](std::shared_ptr<engine::Texture2D> t) {
                                        atlas = std::move(t);
                                        done = true;
                                    });
        while (!done) {
            tm.Update();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        benchmark::DoNotOptimize(atlas.get());
        state.PauseTiming();
        peakMb = std::max(peakMb, (double(g_peak.load() - before) + pictureBytes) / (1 << 20));
        atlas.reset();
        state.ResumeTiming();
    }
    state.counters["peak_MiB"] = peakMb;
}
BENCHMARK(BM_BuildPieceAtlas)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(BenchRuns(5));

}  // namespace
