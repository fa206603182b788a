/*
 * Holds colours as floats or as bytes and converts implicitly between the two. Float arithmetic is
 * not clamped, so values may leave 0 to 1 until ToByte brings them back into range on conversion
 * to bytes.
 */
#pragma once
// Colours in float (Color) and bytes (Color32).
#include <cstdint>
#include <ostream>

#include "engine/core/Mathf.h"

namespace engine {

struct Color32;

struct Color {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    // Only declared here, because Color32 is still incomplete; the body follows its definition.
    constexpr Color(const Color32& c);

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    // Green and blue are 235/255 and 4/255, so the conversion to bytes gives exactly 235 and 4.
    static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }

    static Color Lerp(Color x, Color y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
    // A t outside 0 to 1 extrapolates: from 0 to 1 at t = 1.5 a channel becomes 1.5.
    static Color LerpUnclamped(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    // The weights add up to 1, so a grey keeps its value, while pure red gives 0.299. Alpha is
    // ignored.
    float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    friend constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
    // Scales alpha along with the colour channels; use WithAlpha on the result to keep the old
    // opacity.
    friend constexpr Color operator*(Color x, float s) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
    friend constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
    friend constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
    // Equal within a tolerance on the summed squared differences: 0.00001 off in one channel gives
    // 1e-10 and is equal, 0.0001 gives 1e-8 and is not. One byte step, about 0.004, always
    // differs.
    friend bool operator==(Color x, Color y) {
        Color d = x - y;
        return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 1e-9f;
    }
};

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr Color32(const Color& c)
        : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

    // Clamps, then rounds to nearest by adding 0.5 before the cast truncates: 0.5 gives 128, and 1
    // gives 255.5, hence 255.
    static constexpr uint8_t ToByte(float v) {
        float c = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
        return static_cast<uint8_t>(c * 255.0f + 0.5f);
    }
    static Color32 Lerp(Color32 x, Color32 y, float t) {
        t = Mathf::Clamp01(t);
        // The difference is taken as int, so falling channels work. The cast truncates: 0 to 255
        // at t = 0.5 gives 127, where ToByte(0.5) gives 128.
        auto l = [t](uint8_t p, uint8_t q) { return static_cast<uint8_t>(p + (q - p) * t); };
        return {l(x.r, y.r), l(x.g, y.g), l(x.b, y.b), l(x.a, y.a)};
    }
    friend constexpr bool operator==(Color32 x, Color32 y) = default;
};

constexpr Color::Color(const Color32& c) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

inline std::ostream& operator<<(std::ostream& os, Color c) {
    return os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
inline std::ostream& operator<<(std::ostream& os, Color32 c) {
    // Cast to int, as a uint8_t would print as a character.
    return os << "RGBA(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}

}  // namespace engine
