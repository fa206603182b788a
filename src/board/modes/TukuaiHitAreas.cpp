/*
 * Tests touches against shapes that an upright rectangle cannot describe. The triangle filter maps
 * the point into the touch area, measures it from the centre and compares the side it lies on for
 * all three edges; the click area turns its own rectangle first and then asks for plain
 * containment.
 */
#include "board/modes/TukuaiHitAreas.h"

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace tessavel {

using engine::Vector2;

// Twice the signed area of the triangle p1, p2, p3, positive when they run counter-clockwise:
// (0,0), (1,0), (0,1) gives 1.
float TriangleRaycastFilter::Sign(Vector2 p1, Vector2 p2, Vector2 p3) {
    return (p1.x - p3.x) * (p2.y - p3.y) - (p2.x - p3.x) * (p1.y - p3.y);
}

// Equal signs on all edges mean inside, whichever way the corners run. A point on an edge gives 0,
// which counts as not negative.
bool TriangleRaycastFilter::IsPointInTriangle(Vector2 pt, Vector2 v1, Vector2 v2, Vector2 v3) {
    const bool b1 = Sign(pt, v1, v2) < 0.0f;
    const bool b2 = Sign(pt, v2, v3) < 0.0f;
    const bool b3 = Sign(pt, v3, v1) < 0.0f;
    return b1 == b2 && b2 == b3;
}

bool TriangleRaycastFilter::IsRaycastLocationValid(Vector2 sp, const engine::Camera* eventCamera) const {
    const auto* rect = dynamic_cast<const engine::RectTransform*>(transform());
    if (!rect) return false;
    Vector2 local;
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, sp, eventCamera, local))
        return false;
    const engine::Rect r = rect->rect();
    // Local points start at the pivot, the triangle's corners at the centre: with r.x = 0 and
    // width 100, local x 50 becomes 0.
    const Vector2 pt(local.x - (r.x + r.width / 2), local.y - (r.y + r.height / 2));
    auto v = [this](int i) { return Vector2(trianglePoints[size_t(i)].x, trianglePoints[size_t(i)].y); };
    return IsPointInTriangle(pt, v(0), v(1), v(2));
}

bool SpecialClickArea::IsRaycastLocationValid(Vector2 sp, const engine::Camera* eventCamera) const {
    engine::RectTransform* rect = rectTransform();
    if (!rect) return false;
    // The angles are absolute, so repeated tests do not add up.
    switch (TemplateIndex) {
        case 1: rect->SetLocalEulerAngles({0, 0, 90}); break;
        case 3: rect->SetLocalEulerAngles({0, 0, 135}); break;
        case 4: rect->SetLocalEulerAngles({0, 0, 45}); break;
        case 2: break;
        default: return false;
    }
    return engine::RectTransformUtility::RectangleContainsScreenPoint(rect, sp, eventCamera);
}

void SpecialClickArea::OnPopulateMesh(engine::VertexHelper& vh) {
    vh.Clear();
}

}  // namespace tessavel
