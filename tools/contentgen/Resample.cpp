/*
 * Scales an RGBA32 region in two passes, first across and then down, using per-axis tables of
 * source indices and weights. ResizeRegion checks its arguments, gets one table per axis from
 * Taps, filters the region's rows into a float buffer, then sums those rows into output bytes.
 * Values are rounded just once, at the end of the second pass. SquareFit runs the same path on the
 * rectangle from CentredSquare.
 */
#include "Resample.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace contentgen {
namespace {

// The index counts from the start of the region, not of the picture; ResizeRegion adds the x and y
// offsets.
struct Tap {
    int index;
    float weight;
};
// Per output index, the source indices it reads and their weights (summing to 1).
using TapTable = std::vector<std::vector<Tap>>;

// Box filter over the exact source interval each output pixel covers; `out <= in`.
TapTable AreaTaps(int in, int out) {
    TapTable table(static_cast<size_t>(out));
    const double scale = static_cast<double>(in) / out;
    for (int i = 0; i < out; ++i) {
        const double lo = i * scale, hi = (i + 1) * scale;
        // With in 5 and out 2 the scale is 2.5: output 0 covers 0 to 2.5, overlaps pixels 0, 1 and
        // 2 by 1, 1 and 0.5, and ends with weights 0.4, 0.4 and 0.2.
        const int first = static_cast<int>(std::floor(lo));
        const int last = std::min(in - 1, static_cast<int>(std::ceil(hi)) - 1);
        double sum = 0;
        for (int j = first; j <= last; ++j) {
            const double w = std::min(hi, j + 1.0) - std::max(lo, static_cast<double>(j));
            // Rounding in the interval's ends can leave a sliver of a neighbouring pixel, which is
            // dropped before it counts in the sum.
            if (w <= 1e-9) continue;
            table[i].push_back({j, static_cast<float>(w)});
            sum += w;
        }
        for (Tap& tap : table[i]) tap.weight = static_cast<float>(tap.weight / sum);
    }
    return table;
}

// Keys' cubic convolution (a = -0.5): sharp without the ringing of larger |a|.
double Cubic(double x) {
    constexpr double a = -0.5;
    x = std::abs(x);
    // The curve is 1 at 0 and 0 at 1 and 2, so a point exactly on a source centre keeps that
    // pixel's value.
    if (x <= 1) return ((a + 2) * x - (a + 3)) * x * x + 1;
    if (x < 2) return ((a * x - 5 * a) * x + 8 * a) * x - 4 * a;
    return 0;
}

// Bicubic interpolation at each output pixel's centre; edge pixels repeat outwards; `out > in`.
TapTable BicubicTaps(int in, int out) {
    TapTable table(static_cast<size_t>(out));
    const double scale = static_cast<double>(in) / out;
    for (int i = 0; i < out; ++i) {
        const double centre = (i + 0.5) * scale - 0.5;
        const int base = static_cast<int>(std::floor(centre));
        for (int k = -1; k <= 2; ++k) {
            const int j = std::clamp(base + k, 0, in - 1);
            // The weight uses the unclamped position, so the four still sum to 1 at an edge. For
            // in 2 and out 4, output 0 has centre -0.25; pixel 0 collects about 1.07 and pixel 1
            // gets -0.07.
            const float w = static_cast<float>(Cubic(centre - (base + k)));
            auto same =
                std::find_if(table[i].begin(), table[i].end(), [j](const Tap& t) { return t.index == j; });
            if (same != table[i].end())
                same->weight += w;
            else
                table[i].push_back({j, w});
        }
    }
    return table;
}

TapTable Taps(int in, int out) {
    // Equal sizes take the area filter, where each pixel reads itself with weight 1.
    return out <= in ? AreaTaps(in, out) : BicubicTaps(in, out);
}

}  // namespace

SquareRect CentredSquare(int width, int height) {
    SquareRect r;
    r.side = std::max(0, std::min(width, height));
    r.x = (width - r.side) / 2;
    r.y = (height - r.side) / 2;
    return r;
}

engine::PixelImage ResizeRegion(const engine::PixelImage& source, int x, int y, int width, int height,
                                int outWidth, int outHeight) {
    if (source.format != engine::TextureFormat::RGBA32 || width <= 0 || height <= 0 || outWidth <= 0 ||
        outHeight <= 0 || x < 0 || y < 0 || x + width > source.width || y + height > source.height ||
        source.data.size() < static_cast<size_t>(source.width) * source.height * 4)
        throw std::invalid_argument("ResizeRegion: region outside the picture or not RGBA32");

    const TapTable columns = Taps(width, outWidth);
    const TapTable rows = Taps(height, outHeight);
    const size_t stride = static_cast<size_t>(source.width) * 4;

    // Horizontal pass into floats, one row of the region at a time.
    std::vector<float> wide(static_cast<size_t>(outWidth) * height * 4);
    for (int r = 0; r < height; ++r) {
        const uint8_t* in = source.data.data() + (y + r) * stride + static_cast<size_t>(x) * 4;
        float* out = wide.data() + static_cast<size_t>(r) * outWidth * 4;
        for (int c = 0; c < outWidth; ++c) {
            float acc[4] = {0, 0, 0, 0};
            for (const Tap& tap : columns[c]) {
                const uint8_t* p = in + static_cast<size_t>(tap.index) * 4;
                for (int ch = 0; ch < 4; ++ch) acc[ch] += tap.weight * p[ch];
            }
            for (int ch = 0; ch < 4; ++ch) out[c * 4 + ch] = acc[ch];
        }
    }

    // Vertical pass, whole rows at a time so the float buffer is read in order.
    engine::PixelImage result;
    result.width = outWidth;
    result.height = outHeight;
    result.format = engine::TextureFormat::RGBA32;
    result.data.resize(static_cast<size_t>(outWidth) * outHeight * 4);
    std::vector<float> acc(static_cast<size_t>(outWidth) * 4);
    for (int r = 0; r < outHeight; ++r) {
        std::fill(acc.begin(), acc.end(), 0.0f);
        for (const Tap& tap : rows[r]) {
            const float* in = wide.data() + static_cast<size_t>(tap.index) * outWidth * 4;
            for (size_t i = 0; i < acc.size(); ++i) acc[i] += tap.weight * in[i];
        }
        uint8_t* out = result.data.data() + static_cast<size_t>(r) * outWidth * 4;
        // Bicubic weights can overshoot: 255 beside 0 may reach about 273 or -18, so clamp before
        // narrowing to a byte.
        for (size_t i = 0; i < acc.size(); ++i)
            out[i] = static_cast<uint8_t>(std::clamp(std::lround(acc[i]), 0L, 255L));
    }
    return result;
}

// An empty picture gives side 0, which ResizeRegion rejects by throwing.
engine::PixelImage SquareFit(const engine::PixelImage& source, int size) {
    const SquareRect square = CentredSquare(source.width, source.height);
    return ResizeRegion(source, square.x, square.y, square.side, square.side, size, size);
}

}  // namespace contentgen
