// The ring sector mesh: its vertex pairs, its triangles and its texture coordinates.
#include "board/modes/MeshHelper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace tessavel {
namespace {

using engine::Vector2;
using engine::Vector3;

TEST(SectorMesh, PairsAnInnerAndAnOuterVertexAtEachStepOfTheSweep) {
    struct Case {
        float radius, inner, sweep;
        int segments;
    };
    // A full turn from a zero inner radius, a single segment and a negative sweep are the edge
    // cases here.
    for (const Case& c :
         std::vector<Case>{{100, 40, 90, 3}, {512, 0, 360, 8}, {60, 30, 45, 1}, {200, 150, -60, 2}}) {
        SCOPED_TRACE(c.segments);
        const SectorMesh m = MeshHelper::CreateSectorMesh(c.radius, c.inner, c.sweep, c.segments);
        // One more pair than segments, as both ends of the sweep have one: 3 segments give 8
        // vertices and 18 indices. A full turn repeats its first pair at the end. These sizes are
        // asserted because the loops below index by them.
        ASSERT_EQ(m.vertices.size(), size_t(2 * (c.segments + 1)));
        ASSERT_EQ(m.uv.size(), m.vertices.size());
        ASSERT_EQ(m.triangles.size(), size_t(6 * c.segments));
        for (int i = 0; i <= c.segments; ++i) {
            // For a sweep of 90 in 3 segments, step 1 is at 30 degrees, so its inner vertex at
            // radius 40 is near (34.64, 20).
            const float angle = c.sweep * float(i) / float(c.segments) * 3.14159265f / 180;
            const Vector3 in = m.vertices[size_t(2 * i)], out = m.vertices[size_t(2 * i + 1)];
            EXPECT_NEAR(in.x, c.inner * std::cos(angle), 1e-3f);
            EXPECT_NEAR(in.y, c.inner * std::sin(angle), 1e-3f);
            EXPECT_NEAR(out.x, c.radius * std::cos(angle), 1e-3f);
            EXPECT_NEAR(out.y, c.radius * std::sin(angle), 1e-3f);
            EXPECT_EQ(in.z, 0);
            // The outer radius maps onto the unit square round its centre.
            for (size_t v : {size_t(2 * i), size_t(2 * i + 1)}) {
                EXPECT_NEAR(m.uv[v].x, m.vertices[v].x / (2 * c.radius) + 0.5f, 1e-5f);
                EXPECT_NEAR(m.uv[v].y, m.vertices[v].y / (2 * c.radius) + 0.5f, 1e-5f);
            }
        }
        // Each segment: two triangles over its four vertices, all turning the same way as the sweep.
        for (int s = 0; s < c.segments; ++s) {
            std::vector<int> used(m.triangles.begin() + 6 * s, m.triangles.begin() + 6 * s + 6);
            // Neighbouring segments share a pair: segment 0 uses vertices 0 to 3, segment 1 uses 2
            // to 5.
            for (int v : used) {
                EXPECT_GE(v, 2 * s);
                EXPECT_LE(v, 2 * s + 3);
            }
            for (int t = 0; t < 2; ++t) {
                const Vector3 a = m.vertices[size_t(used[size_t(3 * t)])],
                              b = m.vertices[size_t(used[size_t(3 * t + 1)])],
                              d = m.vertices[size_t(used[size_t(3 * t + 2)])];
                const float cross = (b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x);
                // With a zero inner radius the inner vertices coincide at the centre, so a
                // triangle using two of them has no area and its cross product no meaningful sign.
                if (c.inner > 0) {
                    EXPECT_EQ(cross > 0, c.sweep > 0) << "segment " << s << " triangle " << t;
                }
            }
        }
    }
}

// The size formula would still give one vertex pair for 0 segments and a negative count for -3, so
// these counts need their own case.
TEST(SectorMesh, NoSegmentsGiveAnEmptyMesh) {
    for (int segments : {0, -3}) {
        const SectorMesh m = MeshHelper::CreateSectorMesh(100, 50, 90, segments);
        EXPECT_TRUE(m.vertices.empty());
        EXPECT_TRUE(m.triangles.empty());
        EXPECT_TRUE(m.uv.empty());
    }
}

}  // namespace
}  // namespace tessavel
