/*
 * Holds a 4x4 float transform as a plain value, with factories to build it, operators to combine
 * it and queries to take it apart. Matrices act on column vectors, so the translation sits in the
 * last column.
 */
#pragma once
// Column-major 4x4 matrix; m[col][row] storage, element(row, col) access.
#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"

namespace engine {

struct Matrix4x4 {
    // A default-constructed matrix is all zeros, not the identity; the factories rely on this and
    // set only the entries they need.
    float m[16] = {0};  // column-major: index = col * 4 + row

    // Indices are not checked and must be 0 to 3: (1, 3) reads m[13], the y translation.
    float operator()(int row, int col) const { return m[col * 4 + row]; }
    float& operator()(int row, int col) { return m[col * 4 + row]; }

    static Matrix4x4 identity() {
        Matrix4x4 r;
        r(0, 0) = r(1, 1) = r(2, 2) = r(3, 3) = 1.0f;
        return r;
    }
    static Matrix4x4 Translate(Vector3 t);
    static Matrix4x4 Rotate(const Quaternion& q);
    static Matrix4x4 Scale(Vector3 s);
    static Matrix4x4 TRS(Vector3 t, const Quaternion& q, Vector3 s);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    bool isIdentity() const;
    Vector4 GetColumn(int c) const { return {m[c * 4], m[c * 4 + 1], m[c * 4 + 2], m[c * 4 + 3]}; }
    Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }
    Vector3 lossyScale() const;
    Quaternion rotation() const;

    Vector3 MultiplyPoint(Vector3 p) const;      // full projective transform
    Vector3 MultiplyPoint3x4(Vector3 p) const;   // affine
    Vector3 MultiplyVector(Vector3 v) const;     // no translation

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    friend Vector4 operator*(const Matrix4x4& a, Vector4 v);
    // Compares with a small tolerance per element, not bit for bit.
    friend bool operator==(const Matrix4x4& a, const Matrix4x4& b);
};

}  // namespace engine
