#pragma once
// Bezier points in three dimensions.
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector.h"

namespace tessavel {

class BezierU {
public:
    // The three-point (quadratic) form, whatever the name says.
    static engine::Vector3 CalculateCubicBezierPoint(float t, engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2);
    static engine::Vector3 CalculateCubicBezierPoint(float t, engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2,
                                                     engine::Vector3 p3);
    // p1 + (p2 - p1) * t / t1.
    static engine::Vector3 CalculateLinePoint(float t, engine::Vector3 p1, engine::Vector3 p2, float t1);
};

struct BezierPiecesShowData {
    int ShowIndex = 0;
    std::vector<engine::Vector3> ShowPointList;
    engine::Ref<engine::Transform> ShowTarget;
    engine::Ref<engine::Transform> ShowTargetTrail;
    std::function<void()> Callback;
    std::function<void()> FirstCallback;
};

}  // namespace tessavel
