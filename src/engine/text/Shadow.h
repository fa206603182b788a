#pragma once
// Mesh effects for the graphic on the same object: Shadow draws one copy of the mesh in the effect
// colour, offset by the effect distance, under the graphic; Outline draws four, one toward each
// diagonal. Colour and distance are in the graphic's units.
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Shadow : public Behaviour, public IMeshModifier {
public:
    Color effectColor() const { return effectColor_; }
    void SetEffectColor(Color c);
    Vector2 effectDistance() const { return effectDistance_; }
    // Clamped to ±600 on each axis.
    void SetEffectDistance(Vector2 d);
    // The copies take the graphic's per-vertex alpha times the effect colour's alpha.
    bool useGraphicAlpha() const { return useGraphicAlpha_; }
    void SetUseGraphicAlpha(bool v);

    void ModifyMesh(VertexHelper& vh) override;
    void VisitFields(FieldVisitor& v) override;

protected:
    void OnEnable() override { Refresh(); }
    void OnDisable() override { Refresh(); }
    // Appends a tinted copy of the vertices, moved by (x, y).
    void AddCopy(std::vector<UIVertex>& out, const std::vector<UIVertex>& source, float x, float y) const;
    // Puts the copies under the original: copies first, then the graphic's own triangles.
    static void Compose(VertexHelper& vh, const std::vector<UIVertex>& copies, size_t copyCount);
    void Refresh();

    Color effectColor_{0, 0, 0, 0.5f};
    Vector2 effectDistance_{1, -1};
    bool useGraphicAlpha_ = true;
};

class Outline : public Shadow {
public:
    void ModifyMesh(VertexHelper& vh) override;
};

}  // namespace engine
