#pragma once
// Small hand-made pictures and masks, arrays rows from the bottom.
#include <cstdint>
#include <vector>

#include "engine/core/Color.h"

namespace atlastest {

using engine::Color32;
using Pixels = std::vector<Color32>;

// Every pixel names its own place: (x, y, 7) from the bottom left.
inline Pixels CoordinatePicture(int side) {
    Pixels p(static_cast<size_t>(side) * side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            p[static_cast<size_t>(y) * side + x] = Color32(uint8_t(x), uint8_t(y), 7, 99);
    return p;
}

inline Pixels Filled(int side, Color32 c) {
    return Pixels(static_cast<size_t>(side) * side, c);
}

// Reproducible noise: every channel varies, about a third of the pixels are not piece pixels.
inline Pixels Noise(int side, uint32_t seed) {
    Pixels p(static_cast<size_t>(side) * side);
    uint32_t s = seed;
    for (Color32& c : p) {
        s = s * 1664525u + 1013904223u;
        c = Color32(uint8_t(s >> 24), uint8_t(s >> 16), uint8_t(s >> 8), uint8_t(s));
    }
    return p;
}

}  // namespace atlastest
