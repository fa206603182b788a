// A full offscreen render of a 1080x1920 frame with 2,000 images (draw list and software raster).
#include <benchmark/benchmark.h>

#include "BenchScene.h"
#include "engine/render/RenderBackend.h"

static void BM_Offscreen2000Images(benchmark::State& state) {
    bench::Scene2000 scene;
    engine::UISystem& ui = engine::UISystem::Instance();
    ui.SetBackend(std::make_unique<engine::OffscreenBackend>(1080, 1920));
    ui.Render();
    for (auto _ : state) ui.Render();
}
BENCHMARK(BM_Offscreen2000Images)->Unit(benchmark::kMillisecond);
