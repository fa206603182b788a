/*
 * Computes the synthetic inputs of the media benchmarks pixel by pixel and measures memory growth
 * around a callback. Both pictures depend on their arguments alone, with no clock or random
 * device, so repeated runs work on identical pixels. The measurement leans on kernel counters: it
 * resets the peak, reads the base, runs the callback and reads the peak again, with a small
 * status-file parser behind each reading.
 */
#include "BenchPictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace bench {

engine::PixelImage DetailedPicture(int size) {
    engine::PixelImage image = engine::PixelImage::Blank(size, size);
    // The fixed seed makes the noise repeatable. The state advances once per pixel, so the picture
    // also depends on the row-by-row loop order.
    uint32_t state = 12345;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            state = state * 1664525u + 1013904223u;
            // Keeps the top five bits, a value from 0 to 31; the low bits of such a generator
            // repeat with short periods and would show as patterns.
            int noise = static_cast<int>(state >> 27);
            float u = static_cast<float>(x) / size, v = static_cast<float>(y) / size;
            // With f from 0 to 1 the sum reaches at most 220 + 31 = 251; the clamp keeps the cast
            // to a byte defined if a formula ever leaves that range.
            auto ch = [&](float f) {
                return static_cast<uint8_t>(std::clamp(f * 220.0f + noise, 0.0f, 255.0f));
            };
            image.Set(x, y, engine::Color32(ch(u), ch(0.5f + 0.5f * std::sin(v * 20)), ch(1 - u * v), 255));
        }
    return image;
}

engine::PixelImage PieceMask(int size, int seed) {
    engine::PixelImage mask = engine::PixelImage::Blank(size, size);
    float c = size / 2.0f, half = size / 3.0f, tab = size / 9.0f;
    // A side gets a tab (+1) when the seed is not divisible by its prime, else a notch (-1). Seed
    // 6 gives notches for 2 and 3 and tabs for 5 and 7; seed 0 gives four notches.
    float sign[4] = {seed % 2 ? 1.0f : -1.0f, seed % 3 ? 1.0f : -1.0f, seed % 5 ? 1.0f : -1.0f,
                     seed % 7 ? 1.0f : -1.0f};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Half a pixel is added to measure from pixel centres, which keeps the shape symmetric
            // about the middle.
            float px = x + 0.5f - c, py = y + 0.5f - c;
            float box = std::max(std::abs(px), std::abs(py)) - half;
            float d = box;
            // Side midpoints in the order of the signs: -y, +x, +y, -x. The factor below moves the
            // circle's centre out to 1.3 of the half width for a tab, or in to 0.7 for a notch.
            const float tx[4] = {0, half, 0, -half}, ty[4] = {-half, 0, half, 0};
            for (int k = 0; k < 4; ++k) {
                float dist =
                    std::hypot(px - tx[k] * (1 + sign[k] * 0.3f), py - ty[k] * (1 + sign[k] * 0.3f)) - tab;
                // Distances are negative inside a shape, so min joins the circle to the cell and
                // max with the negated distance cuts it out.
                d = sign[k] > 0 ? std::min(d, dist) : std::max(d, -dist);
            }
            // The edge fades over one pixel: d of -0.5 or less gives 255, 0 gives 127, and 0.5 or
            // more gives 0.
            uint8_t a = static_cast<uint8_t>(std::clamp(0.5f - d, 0.0f, 1.0f) * 255);
            mask.Set(x, y, engine::Color32(255, 255, 255, a));
        }
    return mask;
}

namespace {
// A field of /proc/self/status in KiB, or -1.
long StatusKiB(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    size_t n = std::strlen(field);
    // The number is read from just past the field name and its colon; atol skips the blanks and
    // stops at the unit. An unreadable file ends the loop at once and yields -1.
    while (std::getline(status, line))
        if (line.compare(0, n, field) == 0) return std::atol(line.c_str() + n + 1);
    return -1;
}
}  // namespace

double PeakRssRiseMiB(void (*fn)(void*), void* context) {
    // The temporary stream closes at the end of this statement, so the reset reaches the kernel
    // before the counters are read.
    std::ofstream("/proc/self/clear_refs") << "5";
    long base = StatusKiB("VmRSS");
    long resetPeak = StatusKiB("VmHWM");
    fn(context);
    long peak = StatusKiB("VmHWM");
    // A fresh peak should lie close to the resident size, so up to 1 MiB of difference is
    // accepted. With a base of 50000 KiB, a peak of 80000 before the callback is an old one, and
    // the result would be meaningless.
    if (base < 0 || peak < 0 || resetPeak > base + 1024) return -1;  // the reset did not take
    return (peak - base) / 1024.0;
}

}  // namespace bench
