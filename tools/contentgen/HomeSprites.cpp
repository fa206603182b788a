// The home screen's pictures: its backdrop (a warm sky over rolling hills, a cottage with a garden
// path, a few trees) and the cloud its transition draws ("Sprites/Home/<name>").
#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "Generators.h"
#include "Raster.h"

namespace contentgen {

namespace {

engine::Color32 MixColour(engine::Color32 a, engine::Color32 b, float t) {
    auto m = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(std::lround(x + (y - x) * t)); };
    return engine::Color32(m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), 255);
}

// A hill: everything below a sine-shaped ridge at `base` (canvas rows run downwards).
void Hill(Canvas& c, float base, float amplitude, float period, float phase, engine::Color32 colour) {
    for (int x = 0; x < c.width(); ++x) {
        const float ridge = base - amplitude * std::sin(x / period + phase);
        for (int y = std::max(0, static_cast<int>(ridge)); y < c.height(); ++y)
            c.Blend(x, y, colour, std::clamp(y + 1.0f - ridge, 0.0f, 1.0f));
    }
}

void Tree(Canvas& c, float x, float ground, float size) {
    c.FillRoundedRect(x - size * 0.08f, ground - size * 0.5f, x + size * 0.08f, ground, 3, engine::Color32(120, 80, 50, 255));
    c.FillCircle(x, ground - size * 0.7f, size * 0.38f, engine::Color32(76, 150, 84, 255));
    c.FillCircle(x - size * 0.2f, ground - size * 0.55f, size * 0.26f, engine::Color32(88, 166, 92, 255));
    c.FillCircle(x + size * 0.22f, ground - size * 0.58f, size * 0.24f, engine::Color32(70, 140, 78, 255));
}

engine::PixelImage DrawBackdrop() {
    constexpr int kW = 540, kH = 960;
    Canvas c(kW, kH);
    const engine::Color32 top(120, 196, 236, 255), horizon(255, 226, 190, 255);
    for (int y = 0; y < kH; ++y) {
        const engine::Color32 row = MixColour(top, horizon, std::clamp(y / 560.0f, 0.0f, 1.0f));
        for (int x = 0; x < kW; ++x) c.Blend(x, y, row, 1);
    }
    // The sun and its halo.
    for (int r = 110; r > 60; r -= 10) c.FillCircle(410, 200, static_cast<float>(r), engine::Color32(255, 244, 200, 40));
    c.FillCircle(410, 200, 56, engine::Color32(255, 236, 160, 255));
    // Soft clouds.
    for (auto [cx, cy, s] : std::vector<std::tuple<float, float, float>>{{110, 150, 1.0f}, {300, 300, 0.7f}, {80, 390, 0.6f}}) {
        const engine::Color32 w(255, 255, 255, 210);
        c.FillCircle(cx, cy, 34 * s, w);
        c.FillCircle(cx + 36 * s, cy - 12 * s, 40 * s, w);
        c.FillCircle(cx + 76 * s, cy, 30 * s, w);
        c.FillRoundedRect(cx - 30 * s, cy, cx + 104 * s, cy + 26 * s, 13 * s, w);
    }
    // Hills, far to near.
    Hill(c, 560, 26, 70, 0.5f, engine::Color32(150, 206, 140, 255));
    Hill(c, 620, 34, 95, 2.0f, engine::Color32(118, 188, 110, 255));
    // The cottage on the middle hill.
    const float hx = 300, ground = 640;
    c.FillRoundedRect(hx - 70, ground - 110, hx + 70, ground, 6, engine::Color32(250, 236, 210, 255));
    c.FillPolygon({{hx - 92, ground - 104}, {hx, ground - 190}, {hx + 92, ground - 104}}, engine::Color32(214, 92, 74, 255));
    c.FillRoundedRect(hx + 36, ground - 200, hx + 58, ground - 150, 3, engine::Color32(150, 84, 66, 255));
    c.FillRoundedRect(hx - 20, ground - 62, hx + 20, ground, 8, engine::Color32(140, 90, 60, 255));
    for (float wx : {hx - 52, hx + 30})
        c.FillRoundedRect(wx, ground - 92, wx + 24, ground - 66, 3, engine::Color32(120, 190, 230, 255));
    Tree(c, 130, 650, 120);
    Tree(c, 460, 660, 100);
    Hill(c, 720, 30, 120, 4.0f, engine::Color32(96, 170, 92, 255));
    // The garden path winding down from the door.
    for (int y = static_cast<int>(ground); y < kH; ++y) {
        const float t = (y - ground) / (kH - ground);
        const float centre = hx + 60 * std::sin(t * 3.0f);
        const float half = 14 + t * 90;
        for (int x = static_cast<int>(centre - half); x <= static_cast<int>(centre + half); ++x)
            if (x >= 0 && x < kW) c.Blend(x, y, engine::Color32(236, 206, 150, 255), 1);
    }
    // Flowers on the near hill.
    Random rng(67);
    const engine::Color32 petals[] = {engine::Color32(250, 120, 150, 255), engine::Color32(255, 214, 90, 255),
                                      engine::Color32(255, 255, 255, 255)};
    for (int i = 0; i < 60; ++i) {
        const float x = static_cast<float>(rng.Range(0, kW - 1)), y = static_cast<float>(rng.Range(760, kH - 10));
        c.FillCircle(x, y, 5, petals[i % 3]);
    }
    return c.image();
}

engine::PixelImage DrawCloud() {
    Canvas c(256, 160);
    const engine::Color32 w(255, 255, 255, 255);
    c.FillCircle(70, 96, 52, w);
    c.FillCircle(128, 70, 64, w);
    c.FillCircle(190, 96, 50, w);
    c.FillRoundedRect(20, 90, 236, 150, 30, w);
    return c.image();
}

}  // namespace

std::vector<WelcomeSprite> HomeSprites() {
    return {{"Sprites/Home/Backdrop", DrawBackdrop()}, {"Sprites/Home/Cloud", DrawCloud()}};
}

}  // namespace contentgen
