#pragma once
// Hit areas of tiles that are not upright rectangles: the triangle of a triangle tile's touch
// area, and a rectangle graphic turned by its template's code.
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Vector.h"
#include "engine/ui/Graphic.h"

namespace tessavel {

// On a triangle tile's touch area: a touch counts only inside the triangle of the three points
// (in the touch area's local space, measured from its centre).
class TriangleRaycastFilter : public engine::Behaviour, public engine::ICanvasRaycastFilter {
public:
    std::array<engine::Vector3, 3> trianglePoints{};

    bool IsRaycastLocationValid(engine::Vector2 sp, const engine::Camera* eventCamera) const override;
    static bool IsPointInTriangle(engine::Vector2 pt, engine::Vector2 v1, engine::Vector2 v2, engine::Vector2 v3);
    static float Sign(engine::Vector2 p1, engine::Vector2 p2, engine::Vector2 p3);
};

// A graphic that draws nothing and takes touches inside its rectangle turned by TemplateIndex
// (1: 90 degrees, 3: 135, 4: 45, 2: as it stands); any other index takes none.
class SpecialClickArea : public engine::Graphic {
public:
    int TemplateIndex = 0;

    bool IsRaycastLocationValid(engine::Vector2 sp, const engine::Camera* eventCamera) const override;

protected:
    void OnPopulateMesh(engine::VertexHelper& vh) override;
};

}  // namespace tessavel
