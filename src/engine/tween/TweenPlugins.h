#pragma once
// Makers of the kinds of value tween (internal to the tween engine).
#include <functional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"
#include "engine/tween/TweenCore.h"

namespace engine {
enum class RotateMode;
enum class ScrambleMode;
}  // namespace engine

namespace engine::detail {

struct PathShape {
    bool punch = false;
    Vector3 strength;
    int vibrato = 10;
    float randomness = 90.0f;
    bool fadeOut = true;
    bool ignoreZ = true;
    bool harmonic = false;
    float elasticity = 1.0f;
};

// axes: a mask of AxisConstraint values, or 1 for "alpha only" on colours; 0 moves everything.
template <class T>
TweenBase* MakeValueTween(std::function<T()> getter, std::function<void(T)> setter, T end, float duration,
                          int axes);
TweenBase* MakeFloatFromTo(std::function<void(float)> setter, float from, float to, float duration);
TweenBase* MakeRotationTween(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter,
                             Vector3 endEuler, float duration, RotateMode mode);
TweenBase* MakeStringTween(std::function<std::string()> getter, std::function<void(std::string)> setter,
                           std::string end, float duration, bool richText, ScrambleMode mode,
                           std::string chars);
TweenBase* MakePathTween(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration,
                         PathShape shape);
TweenBase* MakeCallTween();

}  // namespace engine::detail
