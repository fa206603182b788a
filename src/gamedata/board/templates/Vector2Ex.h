#pragma once
// Cell queries of the piece templates: (-1, -1) is the null cell, a missing neighbour.
#include "engine/core/Vector.h"

namespace tessavel {

struct Vector2Ex {
    static bool IsNull(engine::Vector2 v) {
        const float dx = v.x + 1.0f;
        const float dy = v.y + 1.0f;
        return dx * dx + dy * dy < 1e-10f;
    }
    // Inside the grid [0, max) on both axes.
    static bool IsValid(engine::Vector2 v, engine::Vector2 max) {
        return v.x >= 0 && v.x < max.x && v.y >= 0 && v.y < max.y && !IsNull(v);
    }
};

}  // namespace tessavel
