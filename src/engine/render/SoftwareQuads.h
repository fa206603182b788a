#pragma once
// The offscreen backend's fast path for the UI's most common shape: two triangles that make an
// axis-aligned rectangle of one colour whose texture coordinates are affine over it (upright,
// turned by quarters, mirrored or stretched pictures). It writes the rectangle straight into the
// target's pixels, row by row with fixed-point texel steps, clipped before any pixel is touched, and
// gives what SDL's software renderer gives: corners snapped down to half pixels and a pixel drawn
// when its centre lies inside (left and top edges in), as its triangles do; the nearest texel to the
// pixel centre, as its scaled copy samples (its triangles stop one texel short of the picture's
// last row and column); the vertex colour multiplying the texel and its integer blend formulas
// (its own for plain colours). Anything else stays with the renderer.
#include <cstddef>
#include <cstdint>

#include "engine/render/DrawList.h"

namespace engine {

// RGBA8 pixels in memory order, `pitch` bytes a row.
struct PixelTarget {
    uint8_t* data = nullptr;
    int width = 0, height = 0;
    int pitch = 0;
};

// RGBA8 texels, rows from the top, tightly packed; none for a plain colour.
struct TexelSource {
    const uint8_t* data = nullptr;
    int width = 0, height = 0;
};

struct SoftwareQuad {
    float left = 0, top = 0, right = 0, bottom = 0;  // screen pixels
    // Texture coordinates (0..1) at the top-left corner and their change across the width and
    // down the height.
    float u0 = 0, v0 = 0, uAcrossX = 0, vAcrossX = 0, uDownY = 0, vDownY = 0;
    Color32 color;

    // The quad the six indices draw, when they make one: false for anything the triangle path
    // must take (other shapes, several colours, coordinates outside the texture, not affine).
    static bool Match(const DrawVertex* vertices, size_t vertexCount, const uint32_t* sixIndices,
                      SoftwareQuad* out);
};

// Draws the quad with the texture (or its plain colour) into the target, inside `clip` when it is
// enabled.
void DrawSoftwareQuad(const SoftwareQuad& quad, const TexelSource& texels, const PixelTarget& target,
                      const ClipRect& clip, BlendMode blend);

}  // namespace engine
