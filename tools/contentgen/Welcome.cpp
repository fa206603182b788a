// The welcome panel's pictures: the top and bottom pictures, the logo, the progress bar's frame and
// fill, and the language button (the paper between them is the panel's plain colour). Sizes are those the
// panel shows them at on the 1080x1920 reference screen, halved where the picture is a soft gradient that
// scales well.
#include <algorithm>
#include <cmath>

#include "Generators.h"
#include "Raster.h"

namespace contentgen {

namespace {

constexpr float kPi = 3.14159265f;

engine::Color32 C(uint32_t rgb, float alpha = 1.0f) {
    return engine::Color32(static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                           static_cast<uint8_t>(rgb),
                           static_cast<uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255)));
}

Rgb ToRgb(uint32_t rgb) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f};
}

engine::Color32 C(Rgb c, float alpha = 1.0f) {
    auto ch = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return engine::Color32(ch(c.r), ch(c.g), ch(c.b), ch(alpha));
}

// A jigsaw piece: a rounded square with a tab on its right and one on its top. The shape is
// covered once, so a see-through colour does not show darker where the tabs overlap it.
void Piece(Canvas& canvas, float x, float y, float size, engine::Color32 c) {
    const int pad = static_cast<int>(size * 0.4f) + 2;
    const int left = static_cast<int>(std::floor(x)) - pad, top = static_cast<int>(std::floor(y)) - pad;
    const int extent = static_cast<int>(size) + 2 * pad + 1;
    Canvas mask(extent, extent);
    const engine::Color32 solid(255, 255, 255, 255);
    const float mx = x - left, my = y - top;
    mask.FillRoundedRect(mx, my, mx + size, my + size, size * 0.18f, solid);
    mask.FillCircle(mx + size + size * 0.12f, my + size / 2, size * 0.2f, solid);
    mask.FillCircle(mx + size / 2, my - size * 0.12f, size * 0.2f, solid);
    for (int py = 0; py < extent; ++py)
        for (int px = 0; px < extent; ++px)
            if (const uint8_t a = mask.image().At(px, py).a) canvas.Blend(left + px, top + py, c, a / 255.0f);
}

engine::PixelImage Top() {
    Canvas canvas(540, 320);
    const Rgb sky = ToRgb(0x9ED8F0);
    for (int y = 0; y < canvas.height(); ++y) {
        const float t = static_cast<float>(y) / (canvas.height() - 1);
        for (int x = 0; x < canvas.width(); ++x) canvas.Blend(x, y, C(sky, 1.0f - t * t), 1.0f);
    }
    // Clouds: clusters of discs.
    Random rnd(0x5eed0002);
    for (float cx : {70.0f, 300.0f, 470.0f}) {
        const float cy = rnd.Uniform(70, 150);
        for (int k = 0; k < 5; ++k)
            canvas.FillCircle(cx + (k - 2) * 24 + rnd.Uniform(-6, 6), cy + rnd.Uniform(-14, 8),
                              rnd.Uniform(22, 36), C(0xFFFFFF, 0.85f));
    }
    return canvas.image();
}

engine::PixelImage Bottom() {
    Canvas canvas(540, 210);
    const float w = static_cast<float>(canvas.width()), h = static_cast<float>(canvas.height());
    struct Hill {
        float base, amp, freq, phase;
        uint32_t rgb;
    };
    for (const Hill& hill : {Hill{90, 26, 1.6f, 0.4f, 0x8CCFA8}, Hill{135, 22, 2.3f, 2.1f, 0x5AAE83}}) {
        for (int x = 0; x < canvas.width(); ++x) {
            const float u = (x + 0.5f) / w;
            const float crest = hill.base - hill.amp * std::sin(hill.freq * kPi * u + hill.phase);
            for (int y = std::max(0, static_cast<int>(crest) - 1); y < canvas.height(); ++y)
                canvas.Blend(x, y, C(hill.rgb), std::clamp(y + 0.5f - crest, 0.0f, 1.0f));
        }
    }
    // A few flowers on the front hill.
    Random rnd(0x5eed0003);
    for (int i = 0; i < 14; ++i) {
        const float x = rnd.Uniform(10, w - 10), y = rnd.Uniform(170, h - 8);
        canvas.FillCircle(x, y, 5, C(i % 2 ? 0xFFF3B0 : 0xFFB6C8));
        canvas.FillCircle(x, y, 2, C(0xF29E4C));
    }
    return canvas.image();
}

engine::PixelImage Logo() {
    Canvas canvas(520, 520);
    // Four pieces locked together, on a white plate.
    canvas.FillCircle(260, 205, 178, C(0xFFFFFF, 0.9f));
    const float size = 118, gap = 8, left = 260 - size - gap / 2, top = 205 - size - gap / 2;
    const uint32_t colours[4] = {0xF26B5B, 0xF7B731, 0x2BB3A3, 0x4A90E2};
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 2; ++col)
            Piece(canvas, left + col * (size + gap), top + row * (size + gap), size,
                  C(colours[row * 2 + col]));
    // The name, with a soft shadow.
    canvas.DrawLabel("TESSAVEL", 263, 443, 13, C(0x8A5A44, 0.45f));
    canvas.DrawLabel("TESSAVEL", 260, 440, 13, C(0x5A3A2E));
    return canvas.image();
}

engine::PixelImage BarFrame() {
    Canvas canvas(800, 56);
    canvas.FillRoundedRect(0, 0, 800, 56, 28, C(0x6B4A3A, 0.75f));
    canvas.FillRoundedRect(4, 4, 796, 52, 24, C(0xFFF6E8, 0.9f));
    return canvas.image();
}

// Drawn nine-sliced: the 23-pixel ends keep their round shape at any width.
engine::PixelImage BarFill() {
    Canvas canvas(64, 46);
    Canvas shape(64, 46);
    shape.FillRoundedRect(0, 0, 64, 46, 23, C(0xFFFFFF));
    const Rgb light = ToRgb(0x8EE06A), dark = ToRgb(0x3FAE49);
    for (int y = 0; y < 46; ++y) {
        const Rgb row = Mix(light, dark, y / 45.0f);
        for (int x = 0; x < 64; ++x) {
            const float coverage = shape.image().At(x, y).a / 255.0f;
            canvas.Blend(x, y, C(row), coverage);
            if (y >= 6 && y < 16) canvas.Blend(x, y, C(0xFFFFFF, 0.3f), coverage);
        }
    }
    return canvas.image();
}

engine::PixelImage LanguageButton() {
    Canvas canvas(160, 160);
    canvas.FillCircle(80, 80, 78, C(0x2E6DB4));
    canvas.FillCircle(80, 80, 72, C(0x4A90E2));
    // A globe: the equator, two parallels and three meridians.
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 160; ++x) {
            const float dx = x + 0.5f - 80, dy = y + 0.5f - 80, r = 54;
            if (dx * dx + dy * dy > r * r) continue;
            const float half = std::sqrt(r * r - dy * dy);
            bool line = std::abs(dy) < 2.5f || std::abs(std::abs(dy) - 28) < 2.5f;
            for (float k : {0.0f, 0.55f})
                if (half > 0 && std::abs(std::abs(dx) - half * k) < 2.5f) line = true;
            if (std::abs(dx * dx + dy * dy - r * r) < 2 * r * 2.5f) line = true;
            if (line) canvas.Blend(x, y, C(0xFFFFFF), 1.0f);
        }
    return canvas.image();
}

}  // namespace

std::vector<WelcomeSprite> WelcomeSprites() {
    return {{"Sprites/Welcome/ImageTop", Top()},
            {"Sprites/Welcome/ImageBottom", Bottom()},
            {"Sprites/Welcome/Logo", Logo()},
            {"Sprites/Welcome/LoadingBarFrame", BarFrame()},
            {"Sprites/Welcome/LoadingBarFill", BarFill()},
            {"Sprites/Welcome/ChangeLanguage", LanguageButton()}};
}

}  // namespace contentgen
