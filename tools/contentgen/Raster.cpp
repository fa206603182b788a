/*
 * Draws soft-edged shapes and text on an RGBA canvas, with colour helpers and a repeatable random
 * generator beside it. The shape methods work out how much of each pixel is covered, from 0 to 1,
 * and hand that to Blend. Blend does the clipping and mixing, so later calls paint over earlier
 * ones.
 */
#include "Raster.h"

#include "Art.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace contentgen {

// `t` is not clamped: 0 gives `a`, 1 gives `b`, and values outside that range extrapolate.
Rgb Mix(Rgb a, Rgb b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Hue is a fraction of a full turn and wraps, so 1.25 equals 0.25. With h = 0.5, s = 1, v = 1 the
// sector is 3 and f is 0, which gives {0, 1, 1}, cyan.
Rgb FromHsv(float h, float s, float v) {
    h = h - std::floor(h);
    float i = std::floor(h * 6.0f), f = h * 6.0f - i;
    float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    // A tiny negative hue can round to exactly 1 after wrapping, giving sector 6; the remainder
    // brings it back to 0.
    switch (static_cast<int>(i) % 6) {
        case 0:
            return {v, t, p};
        case 1:
            return {q, v, p};
        case 2:
            return {p, v, t};
        case 3:
            return {p, q, v};
        case 4:
            return {t, p, v};
        default:
            return {v, p, q};
    }
}

// One SplitMix64 step. The result depends on the state alone, so equal starting states repeat the
// same sequence; the unsigned overflow is intended.
uint64_t Random::Next() {
    uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

float Random::Uniform(float lo, float hi) {
    // The top 24 bits are as many as a float holds exactly, so the fraction stays below 1, though
    // rounding the sum can still reach `hi`.
    return lo + (hi - lo) * static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24);
}

int Random::Range(int lo, int hiInclusive) {
    // Needs hiInclusive >= lo; a value of lo - 1 would make the divisor zero.
    return lo + static_cast<int>(Next() % static_cast<uint64_t>(hiInclusive - lo + 1));
}

Canvas::Canvas(int width, int height, engine::Color32 fill)
    : image_(engine::PixelImage::Blank(width, height, fill)) {}

void Canvas::Blend(int x, int y, engine::Color32 c, float a) {
    if (x < 0 || y < 0 || x >= width() || y >= height() || a <= 0.0f) return;
    a = std::min(a, 1.0f) * (c.a / 255.0f);
    engine::Color32 d = image_.At(x, y);
    float da = d.a / 255.0f;
    float outA = a + da * (1 - a);
    auto ch = [&](uint8_t s, uint8_t t) {
        // Clear paint on a clear pixel leaves no alpha to divide by. Otherwise colours are
        // weighted by alpha: 200 at half strength over an opaque 100 gives 150.
        if (outA <= 0) return uint8_t(0);
        return static_cast<uint8_t>(std::lround((s * a + t * da * (1 - a)) / outA));
    };
    image_.Set(x, y,
               engine::Color32(ch(c.r, d.r), ch(c.g, d.g), ch(c.b, d.b),
                               static_cast<uint8_t>(std::lround(outA * 255))));
}

void Canvas::FillCircle(float cx, float cy, float radius, engine::Color32 c) {
    int x0 = static_cast<int>(std::floor(cx - radius - 1)), x1 = static_cast<int>(std::ceil(cx + radius + 1));
    int y0 = static_cast<int>(std::floor(cy - radius - 1)), y1 = static_cast<int>(std::ceil(cy + radius + 1));
    for (int y = std::max(y0, 0); y <= std::min(y1, height() - 1); ++y)
        for (int x = std::max(x0, 0); x <= std::min(x1, width() - 1); ++x) {
            // Distance from the pixel's centre to the rim, negative inside. A centre right on the
            // rim gets half coverage, and the edge fades over one pixel.
            float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) - radius;
            Blend(x, y, c, std::clamp(0.5f - d, 0.0f, 1.0f));
        }
}

void Canvas::FillRoundedRect(float x0, float y0, float x1, float y1, float radius, engine::Color32 c) {
    float hx = (x1 - x0) / 2, hy = (y1 - y0) / 2, mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
    // Limits the radius to half the shorter side, so the corner arcs can't overlap.
    radius = std::min({radius, hx, hy});
    for (int y = std::max(static_cast<int>(y0) - 1, 0); y <= std::min(static_cast<int>(y1) + 1, height() - 1);
         ++y)
        for (int x = std::max(static_cast<int>(x0) - 1, 0);
             x <= std::min(static_cast<int>(x1) + 1, width() - 1); ++x) {
            // Distances past the inner box whose corners are the arc centres. For a 10x10 box at
            // the origin with radius 2, pixel (9, 5) has qx 1.5 and qy -2.5, so d is -0.5 and the
            // pixel is fully covered.
            float qx = std::abs(x + 0.5f - mx) - (hx - radius), qy = std::abs(y + 0.5f - my) - (hy - radius);
            float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
            float d = outside + std::min(std::max(qx, qy), 0.0f) - radius;
            Blend(x, y, c, std::clamp(0.5f - d, 0.0f, 1.0f));
        }
}

void Canvas::FillPolygon(const std::vector<std::pair<float, float>>& points, engine::Color32 c) {
    if (points.size() < 3) return;
    float minY = points[0].second, maxY = minY, minX = points[0].first, maxX = minX;
    for (auto [x, y] : points)
        minY = std::min(minY, y), maxY = std::max(maxY, y), minX = std::min(minX, x),
        maxX = std::max(maxX, x);
    // 4x4 supersampling of an even-odd fill: good enough for placeholder edges.
    for (int y = std::max(static_cast<int>(minY), 0); y <= std::min(static_cast<int>(maxY), height() - 1);
         ++y)
        for (int x = std::max(static_cast<int>(minX), 0); x <= std::min(static_cast<int>(maxX), width() - 1);
             ++x) {
            int inside = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    float px = x + (sx + 0.5f) / 4, py = y + (sy + 0.5f) / 4;
                    bool in = false;
                    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                        auto [xi, yi] = points[i];
                        auto [xj, yj] = points[j];
                        // Each edge crossed to the right of the sample flips `in`. A level edge
                        // fails the first test, so the division never sees yj equal to yi.
                        if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) in = !in;
                    }
                    inside += in;
                }
            Blend(x, y, c, inside / 16.0f);
        }
}

void Canvas::DrawLabel(const std::string& text, float cx, float cy, int scale, engine::Color32 c) {
    // Vector text in the sans face, its capitals `5 * scale` pixels high, blended over the canvas.
    art::Surface layer(width(), height());
    art::Text(layer.cr(), text, cx, cy, 5.0 * scale / 0.73, {c.r / 255.0, c.g / 255.0, c.b / 255.0, 1});
    const engine::PixelImage drawn = layer.Image();
    for (int y = 0; y < height(); ++y)
        for (int x = 0; x < width(); ++x) {
            // Takes just the layer's alpha as coverage. The text was drawn opaque, so c.a is
            // applied once, in Blend.
            const uint8_t a = drawn.data[(static_cast<size_t>(y) * width() + x) * 4 + 3];
            if (a) Blend(x, y, c, a / 255.0f);
        }
}

}  // namespace contentgen
