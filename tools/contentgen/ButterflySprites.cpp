// The win's butterflies: a butterfly seen from above with its head up (the way it flies), the soft
// glow that flies under it and the star burst where it lands ("Game/<name>").
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "Generators.h"
#include "Raster.h"

namespace contentgen {

namespace {

engine::Color32 Rgb(uint32_t rgb, uint8_t a = 255) {
    return engine::Color32(uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), a);
}

// An ellipse centred on (cx, cy) with half-axes rx, ry, turned by `turn` radians.
std::vector<std::pair<float, float>> Ellipse(float cx, float cy, float rx, float ry, float turn) {
    std::vector<std::pair<float, float>> points;
    constexpr int kSteps = 48;
    const float c = std::cos(turn), s = std::sin(turn);
    for (int i = 0; i < kSteps; ++i) {
        const float a = 2 * std::numbers::pi_v<float> * float(i) / kSteps;
        const float x = rx * std::cos(a), y = ry * std::sin(a);
        points.emplace_back(cx + x * c - y * s, cy + x * s + y * c);
    }
    return points;
}

// The wings of one side (`side` -1 left, 1 right), mirrored about the body's axis x = 48.
void Wings(Canvas& canvas, float side) {
    const float x = 48;
    // Upper wing: rim, colour, and the pale spot near its tip; y grows downwards.
    canvas.FillPolygon(Ellipse(x + side * 24, 30, 24, 18, side * -0.5f), Rgb(0x5a2a82));
    canvas.FillPolygon(Ellipse(x + side * 24, 30, 20, 14, side * -0.5f), Rgb(0xff8a3d));
    canvas.FillCircle(x + side * 33, 22, 5, Rgb(0xfff2c2));
    // Lower wing.
    canvas.FillPolygon(Ellipse(x + side * 18, 58, 17, 16, side * 0.6f), Rgb(0x5a2a82));
    canvas.FillPolygon(Ellipse(x + side * 18, 58, 13, 12, side * 0.6f), Rgb(0xffc23d));
    canvas.FillCircle(x + side * 20, 62, 4, Rgb(0x5a2a82));
}

engine::PixelImage Butterfly() {
    Canvas canvas(96, 84);
    Wings(canvas, -1);
    Wings(canvas, 1);
    // The body and head, then the antennae.
    canvas.FillRoundedRect(45, 14, 51, 74, 3, Rgb(0x3a1f4f));
    canvas.FillCircle(48, 13, 5, Rgb(0x3a1f4f));
    canvas.FillPolygon({{46, 9}, {47, 9}, {38, 0}, {36, 1}}, Rgb(0x3a1f4f));
    canvas.FillPolygon({{49, 9}, {50, 9}, {60, 1}, {58, 0}}, Rgb(0x3a1f4f));
    canvas.FillCircle(37, 1.5f, 2, Rgb(0x3a1f4f));
    canvas.FillCircle(59, 1.5f, 2, Rgb(0x3a1f4f));
    return canvas.image();
}

// A round glow fading out from its middle.
engine::PixelImage Glow() {
    Canvas canvas(150, 150);
    for (int r = 74; r > 0; r -= 2) {
        const float t = float(r) / 74.0f;
        canvas.FillCircle(75, 75, float(r), Rgb(0xfff3b0, uint8_t(18 + (1 - t) * 20)));
    }
    return canvas.image();
}

// Eight rays round a bright core.
engine::PixelImage Burst() {
    Canvas canvas(220, 220);
    constexpr int kRays = 8;
    for (int i = 0; i < kRays; ++i) {
        const float a = 2 * std::numbers::pi_v<float> * float(i) / kRays;
        const float side = a + std::numbers::pi_v<float> / 2;
        const float len = i % 2 == 0 ? 104.0f : 70.0f;
        canvas.FillPolygon({{110 + 10 * std::cos(side), 110 + 10 * std::sin(side)},
                            {110 + len * std::cos(a), 110 + len * std::sin(a)},
                            {110 - 10 * std::cos(side), 110 - 10 * std::sin(side)}},
                           Rgb(0xffd75a, 220));
    }
    canvas.FillCircle(110, 110, 34, Rgb(0xffe98a, 230));
    canvas.FillCircle(110, 110, 18, Rgb(0xffffff));
    return canvas.image();
}

}  // namespace

std::vector<WelcomeSprite> ButterflySprites() {
    return {{"Game/Butterfly", Butterfly()}, {"Game/ButterflyGlow", Glow()}, {"Game/ButterflyBurst", Burst()}};
}

}  // namespace contentgen
