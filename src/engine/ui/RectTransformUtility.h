#pragma once
// Conversions between screen pixels (origin bottom left), world space and a RectTransform's own
// space. A null camera means a screen-space overlay canvas, where world units are screen pixels.
#include "engine/core/Rect.h"
#include "engine/core/Vector.h"

namespace engine {

class Camera;
class RectTransform;

struct RectTransformUtility {
    static Vector2 WorldToScreenPoint(const Camera* cam, Vector3 world);
    // The point on the rectangle's plane under a screen point; false when the plane is seen edge-on.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rt, Vector2 screenPoint,
                                                   const Camera* cam, Vector3& world);
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rt, Vector2 screenPoint,
                                                   const Camera* cam, Vector2& local);
    // padding: left, bottom, right, top, shrinking the rectangle (negative grows it).
    static bool RectangleContainsScreenPoint(const RectTransform* rt, Vector2 screenPoint, const Camera* cam,
                                             Vector4 padding = {});
    // The rectangle's screen-space bounding box.
    static Rect ScreenRect(const RectTransform* rt, const Camera* cam);
};

}  // namespace engine
