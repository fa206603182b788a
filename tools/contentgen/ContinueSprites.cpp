// The level-complete screen's pictures ("Finish/<name>"): the rays turning behind the title, the
// soft glow of its light and the round stamp pressed on the picture frame, with the stamp's
// skeleton ("Spines/LevelIconCompleteBgSkeleton", its two presses).
#include <cmath>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

#include "Art.h"
#include "Generators.h"
#include "Raster.h"

namespace contentgen {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

engine::Color32 Rgb(uint32_t rgb, uint8_t a = 255) {
    return engine::Color32(uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), a);
}

// Sixteen soft rays from the middle, fading outwards in rings.
engine::PixelImage LightRays() {
    constexpr int kSide = 256, kRays = 16;
    Canvas canvas(kSide, kSide);
    const float c = kSide / 2.0f;
    for (int ring = 0; ring < 6; ++ring) {
        const float len = c * (1.0f - ring * 0.14f);
        const uint8_t alpha = uint8_t(26 + ring * 14);
        for (int i = 0; i < kRays; ++i) {
            const float a = 2 * kPi * float(i) / kRays;
            const float half = kPi / kRays * 0.45f;
            canvas.FillPolygon({{c, c},
                                {c + len * std::cos(a - half), c + len * std::sin(a - half)},
                                {c + len * std::cos(a + half), c + len * std::sin(a + half)}},
                               Rgb(0xfff1b8, alpha));
        }
    }
    return canvas.image();
}

// A round glow, brightest in the middle, drawn at the 720 x 360 of its widest showing (it is
// stretched round or flat).
engine::PixelImage Glow() {
    art::Surface s(720, 360);
    cairo_save(s.cr());
    cairo_scale(s.cr(), 720.0 / 128.0, 360.0 / 128.0);
    cairo_pattern_t* g = cairo_pattern_create_radial(64, 64, 0, 64, 64, 64);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.984, 0.878, 0.95);
    cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 0.984, 0.878, 0.45);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.984, 0.878, 0);
    cairo_set_source(s.cr(), g);
    cairo_paint(s.cr());
    cairo_pattern_destroy(g);
    cairo_restore(s.cr());
    return s.Image();
}

// The stamp: a ring with a notched rim and a star in its middle, in stamp red.
engine::PixelImage Stamp() {
    constexpr int kSide = 240;
    Canvas canvas(kSide, kSide);
    const float c = kSide / 2.0f;
    std::vector<std::pair<float, float>> rim;
    for (int i = 0; i < 48; ++i) {
        const float a = 2 * kPi * float(i) / 48;
        const float r = i % 2 == 0 ? 118.0f : 110.0f;
        rim.emplace_back(c + r * std::cos(a), c + r * std::sin(a));
    }
    canvas.FillPolygon(rim, Rgb(0xd8453c));
    canvas.FillCircle(c, c, 98, Rgb(0xfff4e6));
    canvas.FillCircle(c, c, 90, Rgb(0xd8453c));
    canvas.FillCircle(c, c, 80, Rgb(0xfff4e6));
    std::vector<std::pair<float, float>> star;
    for (int i = 0; i < 10; ++i) {
        const float r = i % 2 == 0 ? 40.0f : 17.0f;
        const float a = -kPi / 2 + float(i) * kPi / 5;
        star.emplace_back(c + r * std::cos(a), c - 28 + r * std::sin(a));
    }
    canvas.FillPolygon(star, Rgb(0xf2b632));
    return canvas.image();
}

// The all-combos crown star: gold with a darker rim.
engine::PixelImage Star() {
    constexpr int kSide = 96;
    Canvas canvas(kSide, kSide);
    for (auto [r0, r1, colour] : {std::tuple{46.0f, 20.0f, 0xa8741au}, std::tuple{40.0f, 17.0f, 0xf6c945u}}) {
        std::vector<std::pair<float, float>> star;
        for (int i = 0; i < 10; ++i) {
            const float r = i % 2 == 0 ? r0 : r1;
            const float a = -kPi / 2 + float(i) * kPi / 5;
            star.emplace_back(48 + r * std::cos(a), 50 + r * std::sin(a));
        }
        canvas.FillPolygon(star, Rgb(colour));
    }
    return canvas.image();
}

}  // namespace

TextFile StampSkeletonFile() {
    return {"Spines/LevelIconCompleteBgSkeleton.json",
            R"({"name": "stamp", "animations": [)"
            R"({"name": "stamp", "duration": 0.383, "loop": false, "image": "Finish/Stamp"}, )"
            R"({"name": "stampCombo", "duration": 0.383, "loop": false, "image": "Finish/Stamp"}]})"
            "\n"};
}

std::vector<WelcomeSprite> ContinueSprites() {
    return {{"Finish/LightRays", LightRays()}, {"Finish/Glow", Glow()}, {"Finish/Stamp", Stamp()}, {"Finish/Star", Star()}};
}

}  // namespace contentgen
