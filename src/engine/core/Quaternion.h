/*
 * Represents a rotation as four floats, with conversions to and from Euler angles, interpolation,
 * and operators that chain rotations or turn a vector. The operators expect unit quaternions and
 * do not normalise, whereas the factories return unit results up to rounding.
 */
#pragma once
// Rotations. Euler angles are in degrees and applied about Z, then X, then Y (the order the game's
// engine uses), and read back in 0..360.
#include <cmath>
#include <ostream>

#include "engine/core/Vector.h"

namespace engine {

struct Quaternion {
    // The default is the identity, not zero.
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;

    constexpr Quaternion() = default;
    // Stores the components as given; the caller answers for unit length.
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
    static Quaternion AngleAxis(float angleDeg, Vector3 axis);
    static Quaternion Inverse(const Quaternion& q);
    static Quaternion Normalize(const Quaternion& q);
    // For unit quaternions this is the cosine of half the angle between them, up to sign.
    static float Dot(const Quaternion& a, const Quaternion& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Angle(const Quaternion& a, const Quaternion& b);
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);

    Vector3 eulerAngles() const;
    void SetEulerAngles(Vector3 e) { *this = Euler(e); }
    Quaternion normalized() const { return Normalize(*this); }

    // Hamilton product: a * b applies b first, then a, so order matters. Rounding drift builds up
    // over long chains; normalized() removes it.
    friend Quaternion operator*(const Quaternion& a, const Quaternion& b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    friend Vector3 operator*(const Quaternion& q, Vector3 v);
    // Same rotation (q and -q included), within float tolerance.
    friend bool operator==(const Quaternion& a, const Quaternion& b) {
        // Meant for unit quaternions and uses the same limit as Angle, so equal ones are those
        // whose Angle is 0.
        return std::fabs(Dot(a, b)) > 1.0f - 1e-6f;
    }
};

inline std::ostream& operator<<(std::ostream& os, const Quaternion& q) {
    return os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}

}  // namespace engine
