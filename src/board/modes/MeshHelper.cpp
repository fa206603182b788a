/*
 * Builds a ring sector by walking the arc in equal steps, adding an inner and outer vertex at
 * each, then joining neighbouring pairs with two triangles.
 */
#include "board/modes/MeshHelper.h"

#include <cmath>

#include "engine/core/Mathf.h"

namespace tessavel {

SectorMesh MeshHelper::CreateSectorMesh(float radius, float innerRadius, float angleDegree, int segments) {
    SectorMesh mesh;
    if (segments < 1) return mesh;
    const size_t steps = size_t(segments) + 1;
    mesh.vertices.reserve(steps * 2);
    mesh.uv.reserve(steps * 2);
    mesh.triangles.reserve(size_t(segments) * 6);
    const float step = angleDegree * engine::Mathf::Deg2Rad / float(segments);
    // A zero radius would divide by zero, so the texture centre is used instead.
    auto uvOf = [radius](engine::Vector3 v) {
        return radius == 0 ? engine::Vector2(0.5f, 0.5f)
                           : engine::Vector2(v.x / (2 * radius) + 0.5f, v.y / (2 * radius) + 0.5f);
    };
    for (int i = 0; i <= segments; ++i) {
        const float c = std::cos(step * float(i)), s = std::sin(step * float(i));
        const engine::Vector3 inner(innerRadius * c, innerRadius * s, 0), outer(radius * c, radius * s, 0);
        mesh.vertices.push_back(inner);
        mesh.vertices.push_back(outer);
        mesh.uv.push_back(uvOf(inner));
        mesh.uv.push_back(uvOf(outer));
    }
    // Pairs are never wrapped round, so a full circle keeps separate first and last pairs. Segment
    // 0 gives 0, 1, 3 and 0, 3, 2.
    for (int i = 0; i < segments; ++i) {
        const int a = 2 * i, b = a + 1, c = a + 2, d = a + 3;
        mesh.triangles.insert(mesh.triangles.end(), {a, b, d, a, d, c});
    }
    return mesh;
}

}  // namespace tessavel
