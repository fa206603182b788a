// One raycast among 2,000 graphics, at a point covered by a single image.
#include <benchmark/benchmark.h>

#include <vector>

#include "BenchScene.h"
#include "engine/ui/EventSystem.h"

static void BM_Raycast2000Graphics(benchmark::State& state) {
    bench::Scene2000 scene;
    engine::UISystem::Instance().Render();
    std::vector<engine::RaycastResult> hits;
    engine::Vector2 p(540.0f + 3.0f, 960.0f + 5.0f);
    for (auto _ : state) {
        engine::EventSystem::RaycastAllAt(p, hits);
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["hits"] = double(hits.size());
}
BENCHMARK(BM_Raycast2000Graphics)->Unit(benchmark::kMicrosecond);
