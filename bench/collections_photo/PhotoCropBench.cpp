// The photo puzzle's picture work: both sizes cut and encoded from a 2048-pixel source (the budget
// is 400 ms in a release build), and the watermark blended into a 2048-pixel picture (20 ms).
#include <benchmark/benchmark.h>

#include "collections/photo/CropRules.h"
#include "collections/photo/PhotoCreation.h"

namespace {

using namespace tessavel;

// Red follows x and green follows y across the whole picture, while blue steps by one per pixel
// and wraps at 256, so neighbouring pixels always differ. Integer division keeps red below 255:
// with w = 2048 the last column gets 2047 * 255 / 2048 = 254.
engine::PixelImage Gradient(int w, int h) {
    engine::PixelImage img = engine::PixelImage::Blank(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.Set(x, y, engine::Color32{static_cast<uint8_t>(x * 255 / w), static_cast<uint8_t>(y * 255 / h),
                                          static_cast<uint8_t>((x + y) & 255), 255});
    return img;
}

void BM_CutAndEncodeBothSizes(benchmark::State& state) {
    const engine::PixelImage source = Gradient(2048, 1536);
    // The size is worked out for the same 2048 x 1536 as the source, so the two must change
    // together. All of this is set once, outside the timed loop.
    photo::CropPlacement placement;
    placement.size = photo::PlacePicture(2048, 1536)->size;
    placement.turn.FlipLeftRight();
    placement.turn.TurnClockwise();
    for (auto _ : state) {
        photo::PhotoPictures pictures = photo::EncodePhotoPictures(source, placement);
        if (!pictures.ok()) {
            state.SkipWithError(pictures.error.c_str());
            return;
        }
        benchmark::DoNotOptimize(pictures.normal.data());
    }
}
BENCHMARK(BM_CutAndEncodeBothSizes)->Unit(benchmark::kMillisecond);

void BM_WaterMarkBlend(benchmark::State& state) {
    // One picture serves every iteration and is not refilled between them, so the fill stays out
    // of the timing. The mark's alpha of 160 is about 63% opacity.
    engine::PixelImage picture = Gradient(2048, 2048);
    engine::PixelImage mark = engine::PixelImage::Blank(400, 100, engine::Color32{255, 255, 255, 160});
    for (auto _ : state) {
        if (!photo::AddWaterMark(picture, mark)) {
            state.SkipWithError("the watermark was refused");
            return;
        }
        benchmark::DoNotOptimize(picture.data.data());
    }
}
BENCHMARK(BM_WaterMarkBlend)->Unit(benchmark::kMillisecond);

}  // namespace
