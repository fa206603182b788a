/*
 * Gives points along curves and straight lines; the curves are handed to GlobalFunc, with `t`
 * moved from first argument to last.
 */
#include "framework/BezierU.h"

#include "framework/GlobalFunc.h"

namespace tessavel {

engine::Vector3 BezierU::CalculateCubicBezierPoint(float t, engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2) {
    return GlobalFunc::Bezier2(p0, p1, p2, t);
}

engine::Vector3 BezierU::CalculateCubicBezierPoint(float t, engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2,
                                                   engine::Vector3 p3) {
    return GlobalFunc::Bezier3(p0, p1, p2, p3, t);
}

engine::Vector3 BezierU::CalculateLinePoint(float t, engine::Vector3 p1, engine::Vector3 p2, float t1) {
    // `t` runs from 0 to a non-zero `t1`: 0.5 of 2 gives a quarter of the way. Nothing clamps it,
    // so a larger `t` passes `p2`.
    return p1 + (p2 - p1) * (t / t1);
}

}  // namespace tessavel
