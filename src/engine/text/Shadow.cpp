/*
 * Puts tinted, shifted copies of a graphic's mesh beneath it by rewriting the vertex and index
 * lists during a mesh build. Each ModifyMesh collects its copies with AddCopy and hands them to
 * Compose, which renumbers the triangles. Setters that change a value call Refresh, so the graphic
 * rebuilds its mesh and the effect runs again.
 */
#include "engine/text/Shadow.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

namespace {
constexpr float kMaxDistance = 600.0f;
}

// Without a Graphic on the object there is nothing to redraw, and the call does nothing.
void Shadow::Refresh() {
    if (Graphic* g = gameObject()->GetComponent<Graphic>()) g->SetVerticesDirty();
}

void Shadow::SetEffectColor(Color c) {
    if (c == effectColor_) return;
    effectColor_ = c;
    Refresh();
}

// Clamps before comparing, so asking for 700 when 600 is already stored causes no rebuild.
void Shadow::SetEffectDistance(Vector2 d) {
    d.x = std::clamp(d.x, -kMaxDistance, kMaxDistance);
    d.y = std::clamp(d.y, -kMaxDistance, kMaxDistance);
    if (d == effectDistance_) return;
    effectDistance_ = d;
    Refresh();
}

void Shadow::SetUseGraphicAlpha(bool v) {
    if (v == useGraphicAlpha_) return;
    useGraphicAlpha_ = v;
    Refresh();
}

void Shadow::AddCopy(std::vector<UIVertex>& out, const std::vector<UIVertex>& source, float x,
                     float y) const {
    const Color32 tint(effectColor_);
    for (const UIVertex& v : source) {
        UIVertex c = v;
        c.position.x += x;
        c.position.y += y;
        c.color = tint;
        // Adding 127 rounds the quotient to the nearest value: 128 times 255 gives back 128.
        if (useGraphicAlpha_) c.color.a = static_cast<uint8_t>((tint.a * v.color.a + 127) / 255);
        out.push_back(c);
    }
}

// Needs `copies` to hold exactly copyCount blocks, each with the mesh's vertices in their original
// order. With 4 vertices and one copy, index 2 becomes 2 for the copy and 6 for the original.
// Triangles later in the list draw on top, so the original's come last.
void Shadow::Compose(VertexHelper& vh, const std::vector<UIVertex>& copies, size_t copyCount) {
    std::vector<UIVertex>& verts = vh.vertices();
    std::vector<uint32_t>& indices = vh.indices();
    const auto n = static_cast<uint32_t>(verts.size());
    std::vector<uint32_t> own = indices;
    indices.clear();
    indices.reserve(own.size() * (copyCount + 1));
    for (size_t c = 0; c < copyCount; ++c)
        for (uint32_t i : own) indices.push_back(i + static_cast<uint32_t>(c) * n);
    for (uint32_t i : own) indices.push_back(i + static_cast<uint32_t>(copyCount) * n);
    std::vector<UIVertex> original = std::move(verts);
    verts = copies;
    verts.insert(verts.end(), original.begin(), original.end());
}

void Shadow::ModifyMesh(VertexHelper& vh) {
    if (!isActiveAndEnabled() || vh.vertices().empty()) return;
    std::vector<UIVertex> copies;
    copies.reserve(vh.vertices().size());
    AddCopy(copies, vh.vertices(), effectDistance_.x, effectDistance_.y);
    Compose(vh, copies, 1);
}

void Outline::ModifyMesh(VertexHelper& vh) {
    if (!isActiveAndEnabled() || vh.vertices().empty()) return;
    std::vector<UIVertex> copies;
    copies.reserve(vh.vertices().size() * 4);
    const float x = effectDistance_.x, y = effectDistance_.y;
    AddCopy(copies, vh.vertices(), x, y);
    AddCopy(copies, vh.vertices(), x, -y);
    AddCopy(copies, vh.vertices(), -x, y);
    AddCopy(copies, vh.vertices(), -x, -y);
    Compose(vh, copies, 4);
}

void Shadow::VisitFields(FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("effectColor", effectColor_);
    v.Field("effectDistance", effectDistance_);
    v.Field("useGraphicAlpha", useGraphicAlpha_);
    // A visitor that writes the fields bypasses SetEffectDistance, so the limit is applied again
    // here.
    effectDistance_.x = std::clamp(effectDistance_.x, -kMaxDistance, kMaxDistance);
    effectDistance_.y = std::clamp(effectDistance_.y, -kMaxDistance, kMaxDistance);
}

}  // namespace engine
