#pragma once
// Small drawing helpers for the content generators: an RGBA canvas with anti-aliased shapes, a
// deterministic random source and short vector labels.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/TextureFormat.h"

namespace contentgen {

struct Rgb {
    float r = 0, g = 0, b = 0;
};

Rgb Mix(Rgb a, Rgb b, float t);
Rgb FromHsv(float h, float s, float v);  // h in turns (0..1)

// splitmix64: the same seed gives the same content on every machine.
class Random {
public:
    explicit Random(uint64_t seed) : state_(seed) {}
    uint64_t Next();
    float Uniform(float lo = 0.0f, float hi = 1.0f);
    int Range(int lo, int hiInclusive);

private:
    uint64_t state_;
};

class Canvas {
public:
    Canvas(int width, int height, engine::Color32 fill = engine::Color32(0, 0, 0, 0));
    int width() const { return image_.width; }
    int height() const { return image_.height; }
    engine::PixelImage& image() { return image_; }

    // Blends `c` over a pixel with coverage `a` (0..1).
    void Blend(int x, int y, engine::Color32 c, float a);
    void FillCircle(float cx, float cy, float radius, engine::Color32 c);
    void FillRoundedRect(float x0, float y0, float x1, float y1, float radius, engine::Color32 c);
    void FillPolygon(const std::vector<std::pair<float, float>>& points, engine::Color32 c);
    // Bold sans text centred on (cx, cy), its capitals 5 x `scale` pixels high (drawn with cairo).
    void DrawLabel(const std::string& text, float cx, float cy, int scale, engine::Color32 c);

private:
    engine::PixelImage image_;
};

}  // namespace contentgen
