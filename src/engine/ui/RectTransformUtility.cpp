/*
 * Casts a screen point along world forward onto a rectangle's plane, then carries the hit into the
 * rectangle's own space, where containment is a plain comparison with rect(). The three functions
 * that take a screen point build on each other and pass a false result on, so the output is
 * written only on success. ScreenRect goes the opposite way, from world corners to pixels.
 */
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* cam, Vector3 world) {
    if (!cam) return {world.x, world.y};
    Vector3 s = cam->WorldToScreenPoint(world);
    return {s.x, s.y};
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rt, Vector2 sp,
                                                              const Camera* cam, Vector3& world) {
    if (!rt) return false;
    Vector3 origin = cam ? cam->ScreenToWorldPoint({sp.x, sp.y, 0}) : Vector3(sp.x, sp.y, -100000.0f);
    Vector3 dir = Vector3::forward();
    Vector3 normal = rt->rotation() * Vector3::forward();
    float denom = Vector3::Dot(normal, dir);
    // Near zero the ray runs along the plane, as with a rectangle turned 90 degrees about y, and
    // the division below would blow up.
    if (std::fabs(denom) < 1e-6f) return false;
    // t may be negative, so a plane behind the origin is hit as well.
    float t = Vector3::Dot(normal, rt->position() - origin) / denom;
    world = origin + dir * t;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rt, Vector2 sp,
                                                              const Camera* cam, Vector2& local) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rt, sp, cam, world)) return false;
    Vector3 l = rt->InverseTransformPoint(world);
    local = {l.x, l.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rt, Vector2 sp,
                                                        const Camera* cam, Vector4 padding) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rt, sp, cam, local)) return false;
    Rect r = rt->rect();
    // Edges count as inside. A rect from x -50 to 50 with padding.x 10 starts at -40.
    return local.x >= r.xMin() + padding.x && local.x <= r.xMax() - padding.z &&
           local.y >= r.yMin() + padding.y && local.y <= r.yMax() - padding.w;
}

Rect RectTransformUtility::ScreenRect(const RectTransform* rt, const Camera* cam) {
    auto corners = rt->GetWorldCorners();
    // Inverted limits let the first corner replace both.
    Vector2 mn(1e30f, 1e30f), mx(-1e30f, -1e30f);
    for (auto& c : corners) {
        Vector2 s = WorldToScreenPoint(cam, c);
        mn = Vector2::Min(mn, s);
        mx = Vector2::Max(mx, s);
    }
    return Rect::MinMaxRect(mn.x, mn.y, mx.x, mx.y);
}

}  // namespace engine
