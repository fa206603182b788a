/*
 * Paints a square landscape from an id: sky, sun with its halo, sine-wave ridges, scattered discs
 * and a grain over it all. Every random choice is drawn before the pixel loop, from one generator
 * seeded by the id, so the order of those draws is part of the picture and an extra draw changes
 * what follows it. Positions and sizes are fractions of the side, so one id gives the same layout
 * at any size; multiplying a distance by size turns it into pixels for the soft edges.
 */
#include <algorithm>
#include <cmath>

#include "Generators.h"
#include "Raster.h"

namespace contentgen {
namespace {

constexpr float kPi = 3.14159265f;

struct Ridge {
    float base;
    float amp[4], freq[4], phase[4];
    Rgb color;
    // The result is a distance down from the top edge, so a larger value puts the crest lower in
    // the picture.
    float height(float u) const {
        float h = base;
        for (int k = 0; k < 4; ++k) h += amp[k] * std::sin(freq[k] * u + phase[k]);
        return h;
    }
};

struct Disc {
    float x, y, r;
    Rgb color;
};

// Value noise on a lattice, smoothly interpolated: texture that keeps pieces distinguishable.
float Noise(float x, float y, uint32_t seed) {
    auto hash = [seed](int ix, int iy) {
        uint32_t h = static_cast<uint32_t>(ix) * 374761393u + static_cast<uint32_t>(iy) * 668265263u +
                     seed * 2246822519u;
        // Unsigned arithmetic wraps, which keeps negative cells and large products well defined;
        // the low 16 bits then give a value from 0 to 1.
        h = (h ^ (h >> 13)) * 1274126177u;
        return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
    };
    int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    float fx = x - ix, fy = y - iy;
    // This easing is flat at both ends, so neighbouring cells meet without a crease: 0.25 becomes
    // 0.0625 * 2.5 = 0.156.
    fx = fx * fx * (3 - 2 * fx), fy = fy * fy * (3 - 2 * fy);
    float a = hash(ix, iy), b = hash(ix + 1, iy), c = hash(ix, iy + 1), d = hash(ix + 1, iy + 1);
    return a + (b - a) * fx + (c - a) * fy + (a - b - c + d) * fx * fy;
}

}  // namespace

engine::PixelImage RenderScene(int id, int size) {
    Random rnd(0x7e55a7e1ull * 31 + static_cast<uint64_t>(id));
    float hue = rnd.Uniform();
    bool night = rnd.Uniform() < 0.25f;
    Rgb skyTop = FromHsv(hue + 0.55f, night ? 0.7f : 0.55f, night ? 0.18f : 0.85f);
    Rgb skyLow = FromHsv(hue + 0.08f, night ? 0.5f : 0.45f, night ? 0.35f : 1.0f);
    Disc sun{rnd.Uniform(0.15f, 0.85f), rnd.Uniform(0.12f, 0.35f), rnd.Uniform(0.05f, 0.1f),
             night ? Rgb{0.92f, 0.92f, 0.85f} : FromHsv(hue + 0.1f, 0.6f, 1.0f)};

    std::vector<Ridge> ridges;
    int ridgeCount = rnd.Range(3, 5);
    for (int i = 0; i < ridgeCount; ++i) {
        Ridge r;
        // Runs from 0 for the farthest ridge to 1 for the nearest; three ridges get bases 0.45,
        // 0.65 and 0.85. The division needs at least two ridges.
        float depth = static_cast<float>(i) / (ridgeCount - 1);
        r.base = 0.45f + 0.4f * depth;
        for (int k = 0; k < 4; ++k) {
            r.amp[k] = rnd.Uniform(0.01f, 0.07f) / (k + 1) * (1.2f - depth * 0.5f);
            r.freq[k] = rnd.Uniform(1.0f, 5.0f) * (k + 1) * kPi;
            r.phase[k] = rnd.Uniform(0, 2 * kPi);
        }
        r.color = Mix(FromHsv(hue + 0.3f + rnd.Uniform(-0.08f, 0.08f), 0.5f, 0.75f - 0.45f * depth), skyLow,
                      0.5f * (1 - depth));
        ridges.push_back(r);
    }
    std::vector<Disc> discs;
    int discCount = rnd.Range(6, 14);
    for (int i = 0; i < discCount; ++i)
        discs.push_back({rnd.Uniform(), rnd.Uniform(0.05f, 0.95f), rnd.Uniform(0.015f, 0.06f),
                         FromHsv(rnd.Uniform(), rnd.Uniform(0.5f, 0.9f), rnd.Uniform(0.6f, 1.0f))});
    uint32_t noiseSeed = static_cast<uint32_t>(rnd.Next());

    engine::PixelImage image = engine::PixelImage::Blank(size, size, engine::Color32(0, 0, 0, 255));
    const float inv = 1.0f / size;
    // One row of size entries per ridge: a crest depends on the column alone, so its sines are not
    // worked out again for each pixel.
    std::vector<float> heights(static_cast<size_t>(size) * ridges.size());
    for (int x = 0; x < size; ++x)
        for (size_t i = 0; i < ridges.size(); ++i) heights[i * size + x] = ridges[i].height((x + 0.5f) * inv);

    for (int y = 0; y < size; ++y) {
        float v = (y + 0.5f) * inv;
        for (int x = 0; x < size; ++x) {
            float u = (x + 0.5f) * inv;
            Rgb c = Mix(skyTop, skyLow, std::min(v / 0.7f, 1.0f));
            float sd = std::sqrt((u - sun.x) * (u - sun.x) + (v - sun.y) * (v - sun.y));
            // The halo is full up to the radius, gone at 2.2 radii, and at most 35 percent strong.
            c = Mix(c, sun.color, std::clamp((sun.r * 2.2f - sd) / (sun.r * 1.2f), 0.0f, 1.0f) * 0.35f);
            c = Mix(c, sun.color, std::clamp((sun.r - sd) * size + 0.5f, 0.0f, 1.0f));
            // Ridges are drawn back to front; start at the nearest one that covers the pixel fully.
            size_t first = 0;
            // The test comes before the decrement takes effect in the body, so the unsigned index
            // reaches 0 and stops without wrapping. If no ridge covers the pixel, first stays 0.
            for (size_t i = ridges.size(); i-- > 0;) {
                if ((v - heights[i * size + x]) * size >= 0.5f) {
                    first = i;
                    break;
                }
            }
            for (size_t i = first; i < ridges.size(); ++i) {
                float h = heights[i * size + x];
                float cover = std::clamp((v - h) * size + 0.5f, 0.0f, 1.0f);
                if (cover > 0) {
                    float shade = 0.85f + 0.15f * std::sin((u * 40 + v * 25) + static_cast<float>(i));
                    Rgb rc{ridges[i].color.r * shade, ridges[i].color.g * shade, ridges[i].color.b * shade};
                    c = Mix(c, rc, cover);
                }
            }
            for (const Disc& d : discs) {
                float dx = u - d.x, dy = v - d.y, reach = d.r + 2 * inv;
                // Compares squares to skip the root for discs more than two pixels away.
                if (dx * dx + dy * dy > reach * reach) continue;
                float dd = std::sqrt(dx * dx + dy * dy) - d.r;
                if (dd < 2 * inv) c = Mix(c, d.color, std::clamp(0.5f - dd * size, 0.0f, 1.0f) * 0.9f);
            }
            // The weights add up to 1, so n stays within 0 to 1 and the brightness factor within
            // 0.88 to 1.12.
            float n = Noise(u * 24, v * 24, noiseSeed) * 0.6f + Noise(u * 96, v * 96, noiseSeed + 1) * 0.4f;
            float k = 0.88f + 0.24f * n;
            image.Set(x, y,
                      engine::Color32(engine::Color32::ToByte(c.r * k), engine::Color32::ToByte(c.g * k),
                                      engine::Color32::ToByte(c.b * k), 255));
        }
    }
    return image;
}

}  // namespace contentgen
