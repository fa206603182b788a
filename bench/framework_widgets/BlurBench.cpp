// Blurring a level's 512 × 512 little picture as the continue panel's background does: a quarter of
// the size on each side, then radius 4. Goal: 2 ms or less in release.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/assets/Texture2D.h"
#include "engine/core/FrameStepper.h"
#include "framework/widgets/BlurUtility.h"

namespace {

std::unique_ptr<engine::Texture2D> Picture(int size) {
    auto t = std::make_unique<engine::Texture2D>(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            t->SetPixel(x, y, engine::Color32(uint8_t(x * 7 + y), uint8_t(y * 3), uint8_t((x ^ y) * 5), 255));
    t->Apply();
    return t;
}

void BM_BlurLittlePicture(benchmark::State& state) {
    engine::testing::FrameStepper world;
    auto source = Picture(512);
    for (auto _ : state) {
        auto blurred = tessavel::BlurUtility::CreateBlurredTexture(source.get(), 4, 4);
        if (!blurred) state.SkipWithError("no texture");
        benchmark::DoNotOptimize(blurred->pixels());
    }
    state.SetItemsProcessed(state.iterations() * 128 * 128);
}
BENCHMARK(BM_BlurLittlePicture)->Unit(benchmark::kMillisecond);

// The blur alone on the 128 × 128 picture the downscale makes.
void BM_GaussianBlur128(benchmark::State& state) {
    engine::testing::FrameStepper world;
    auto picture = Picture(128);
    for (auto _ : state) {
        tessavel::BlurUtility::ApplyGaussianBlur(*picture, 4);
        benchmark::DoNotOptimize(picture->pixels());
    }
}
BENCHMARK(BM_GaussianBlur128)->Unit(benchmark::kMillisecond);

}  // namespace
