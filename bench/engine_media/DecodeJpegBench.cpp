// Decoding a 2048x2048 level picture, as the picture cache does for every normal image.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include "BenchPictures.h"
#include "engine/assets/ImageCodec.h"

namespace {

void BM_DecodeJpeg2048(benchmark::State& state) {
    auto encoded = engine::ImageCodec::EncodeJpeg(bench::DetailedPicture(2048), 90).bytes;
    malloc_trim(0);
    // The first decode of the process, alone, gives the memory peak (pixels plus the decoder's own).
    double peak = bench::PeakRssRiseMiB(
        [](void* bytes) {
            auto result = engine::ImageCodec::Decode(*static_cast<std::vector<uint8_t>*>(bytes));
            benchmark::DoNotOptimize(result.image.data.data());
        },
        &encoded);
    for (auto _ : state) {
        auto result = engine::ImageCodec::Decode(encoded);
        if (!result.ok()) state.SkipWithError(result.error.c_str());
        benchmark::DoNotOptimize(result.image.data.data());
    }
    state.counters["decode_peak_MiB"] = peak;
    state.counters["jpeg_KiB"] = static_cast<double>(encoded.size()) / 1024.0;
    state.SetItemsProcessed(state.iterations() * 2048 * 2048);
}
BENCHMARK(BM_DecodeJpeg2048)->Unit(benchmark::kMillisecond);

}  // namespace
