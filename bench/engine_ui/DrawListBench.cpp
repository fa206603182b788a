// One frame's layout and draw list for 2,000 images whose layout does not change, to the null backend.
#include <benchmark/benchmark.h>

#include "BenchScene.h"

static void BM_DrawList2000Images(benchmark::State& state) {
    bench::Scene2000 scene;
    engine::UISystem& ui = engine::UISystem::Instance();
    ui.Render();  // meshes and draw order built once
    for (auto _ : state) {
        ui.Render();
        benchmark::DoNotOptimize(ui.lastDrawList().indices().data());
    }
    state.counters["indices"] = double(ui.lastDrawList().indices().size());
    state.counters["commands"] = double(ui.lastDrawList().commands().size());
}
BENCHMARK(BM_DrawList2000Images)->Unit(benchmark::kMicrosecond);
