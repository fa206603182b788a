#pragma once
// A graphic's mesh while it is built: vertices (position in the graphic's own space, colour, UV) and
// triangles. Graphics fill it in OnPopulateMesh; mesh modifiers edit it afterwards.
#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector.h"

namespace engine {

struct UIVertex {
    Vector3 position;
    Color32 color{255, 255, 255, 255};
    Vector2 uv0;  // texture coordinates, v = 0 at the bottom of the texture
    // Extra per-vertex data for materials that read it (a custom compositor); copied with the
    // vertex, so mesh modifiers that copy vertices keep it.
    Vector4 uv1;
    Vector4 uv2;
    Vector4 uv3;

    static UIVertex Make(Vector3 p, Color32 c, Vector2 uv) {
        UIVertex v;
        v.position = p, v.color = c, v.uv0 = uv;
        return v;
    }
};

class VertexHelper {
public:
    void Clear() { vertices_.clear(), indices_.clear(); }
    int currentVertCount() const { return static_cast<int>(vertices_.size()); }
    int currentIndexCount() const { return static_cast<int>(indices_.size()); }

    void AddVert(Vector3 position, Color32 color, Vector2 uv) {
        vertices_.push_back(UIVertex::Make(position, color, uv));
    }
    void AddVert(const UIVertex& v) { vertices_.push_back(v); }
    void AddTriangle(int a, int b, int c);
    // Four vertices in order bottom left, top left, top right, bottom right, as two triangles.
    void AddUIVertexQuad(const UIVertex (&quad)[4]);
    // A quad from a rectangle in own space and a UV rectangle.
    void AddRect(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color32 color);

    void PopulateUIVertex(UIVertex& v, int i) const { v = vertices_[static_cast<size_t>(i)]; }
    void SetUIVertex(const UIVertex& v, int i) { vertices_[static_cast<size_t>(i)] = v; }

    // Direct access to the vertex stream, for mesh modifiers.
    std::vector<UIVertex>& vertices() { return vertices_; }
    const std::vector<UIVertex>& vertices() const { return vertices_; }
    std::vector<uint32_t>& indices() { return indices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }

private:
    std::vector<UIVertex> vertices_;
    std::vector<uint32_t> indices_;
};

}  // namespace engine
