// Encoding a 1024x1024 picture as JPEG, as saving a player's picture does.
#include <benchmark/benchmark.h>

#include "BenchPictures.h"
#include "engine/assets/ImageCodec.h"

namespace {

void BM_EncodeJpeg1024(benchmark::State& state) {
    engine::PixelImage picture = bench::DetailedPicture(1024);
    int quality = static_cast<int>(state.range(0));
    // Lives outside the loop so that the size of the last encoding is still there for the counter.
    size_t bytes = 0;
    for (auto _ : state) {
        auto result = engine::ImageCodec::EncodeJpeg(picture, quality);
        if (!result.ok()) state.SkipWithError(result.error.c_str());
        bytes = result.bytes.size();
        benchmark::DoNotOptimize(result.bytes.data());
    }
    state.counters["jpeg_KiB"] = static_cast<double>(bytes) / 1024.0;
}
// Runs the benchmark twice, at quality 75 and 100; the jpeg_KiB counter shows what the higher
// setting costs in size next to its time.
BENCHMARK(BM_EncodeJpeg1024)->Arg(75)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
