#pragma once
// Flat meshes built in code.
#include <vector>

#include "engine/core/Vector.h"

namespace tessavel {

struct SectorMesh {
    std::vector<engine::Vector3> vertices;
    std::vector<int> triangles;  // three vertex indices each
    std::vector<engine::Vector2> uv;
};

namespace MeshHelper {
// A ring sector from angle 0 over `angleDegree` degrees between `innerRadius` and `radius`:
// for each of segments + 1 steps an inner and an outer vertex (inner first), two triangles per
// segment, texture coordinates mapping the square of side 2 x radius round the centre onto the
// unit square. Fewer than one segment gives an empty mesh.
SectorMesh CreateSectorMesh(float radius, float innerRadius, float angleDegree, int segments);
}  // namespace MeshHelper

}  // namespace tessavel
