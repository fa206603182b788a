#pragma once
// SDL's software renderer blits a textured triangle with 32-bit products of a texel coordinate and
// the triangle's (fixed-point) area. For a large triangle of a big texture the product overflows
// and the blit reads far outside the texture: a stretched picture can crash a headless run. It
// draws a rectangle whose two triangles share the top-left to bottom-right diagonal with a scaled
// copy instead, which has no such limit.
//
// Its copy has a fault of its own: it takes the picture's corners from the top-left and bottom-right
// vertices only, so a rectangle whose texture is turned or mirrored is drawn wrong or not at all.
//
// SoftwareTriangles rewrites a command's triangles before they go to that renderer, in runs drawn
// one call each: triangles that fit the blit pass unchanged; a rectangle pair that does not fit is
// reordered so that the renderer copies it when the copy shows it right; a pair the renderer would
// copy wrong is drawn one triangle per run, where no copy is tried; any other triangle that does
// not fit is cut into congruent quarters until the parts fit, each part a run of its own, parts
// wholly outside the target dropped. Both triangles of a pair are cut alike so that their shared
// edge gains the same points.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

class SoftwareTriangles {
public:
    // Whether the renderer blits a triangle whose bounding box is `width` × `height` pixels with
    // texel coordinates up to `maxTexel` without overflow (with a margin for its rounding).
    static bool FitsBlit(float width, float height, float maxTexel);

    // Starts a frame on the draw list's vertices; split points are added after them.
    void Begin(const std::vector<DrawVertex>& vertices);

    struct Run {
        size_t first, count;
    };
    // Prepares `count` indices of one command, whose texture is `texWidth` × `texHeight` (0 × 0
    // untextured: nothing changes). `target` is the area drawn into (the output, or the clip rect).
    void Prepare(const uint32_t* indices, size_t count, int texWidth, int texHeight, const ClipRect& target);
    // The prepared indices and the runs they are drawn in.
    const std::vector<uint32_t>& indices() const { return out_; }
    const std::vector<Run>& runs() const { return runs_; }

    // The frame's vertices with the split points; valid until the next Prepare or Begin.
    const std::vector<DrawVertex>& vertices() const { return vertices_; }

private:
    struct Tri {
        uint32_t a, b, c;
    };
    int DepthNeeded(const Tri& t, int texWidth, int texHeight) const;
    // For two triangles that together make an axis-aligned rectangle of one colour: its corners
    // (top left, top right, bottom right, bottom left), whether they share the top-left to
    // bottom-right diagonal (the renderer copies them then), and whether a copy shows the texture
    // right. False for anything else.
    bool RectPair(const Tri& t, const Tri& u, uint32_t corner[4], bool* mainDiagonal, bool* copyable) const;
    void Emit(std::initializer_list<uint32_t> ids, bool alone);
    void Split(const Tri& t, int depth, const ClipRect& target);
    uint32_t Midpoint(uint32_t a, uint32_t b);

    std::vector<DrawVertex> vertices_;
    std::vector<uint32_t> out_;
    std::vector<Run> runs_;
    bool lastAlone_ = false;
};

}  // namespace engine
