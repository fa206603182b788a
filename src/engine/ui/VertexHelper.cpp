/*
 * Appends triangles and quads to a mesh under construction; vertices are shared through indices,
 * so a quad costs four vertices and six indices.
 */
#include "engine/ui/VertexHelper.h"

namespace engine {

void VertexHelper::AddTriangle(int a, int b, int c) {
    indices_.push_back(static_cast<uint32_t>(a));
    indices_.push_back(static_cast<uint32_t>(b));
    indices_.push_back(static_cast<uint32_t>(c));
}

void VertexHelper::AddUIVertexQuad(const UIVertex (&quad)[4]) {
    // Taken before the vertices are pushed, so the indices point at the new ones. With 4 vertices
    // present, the quad gets 4, 5, 6 and 6, 7, 4, both sharing the diagonal.
    int start = currentVertCount();
    for (const UIVertex& v : quad) vertices_.push_back(v);
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
}

void VertexHelper::AddRect(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color32 color) {
    int start = currentVertCount();
    // The corners follow the order AddUIVertexQuad expects, so both quads wind the same way.
    vertices_.push_back(UIVertex::Make({min.x, min.y, 0}, color, {uvMin.x, uvMin.y}));
    vertices_.push_back(UIVertex::Make({min.x, max.y, 0}, color, {uvMin.x, uvMax.y}));
    vertices_.push_back(UIVertex::Make({max.x, max.y, 0}, color, {uvMax.x, uvMax.y}));
    vertices_.push_back(UIVertex::Make({max.x, min.y, 0}, color, {uvMax.x, uvMin.y}));
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
}

}  // namespace engine
