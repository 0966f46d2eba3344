#pragma once
#include <iosfwd>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

namespace platform {

// A 4x4 float matrix stored column-major (element (row, column) at m[column * 4 + row]); it acts on
// column vectors, so (a * b) applies b first.
struct Matrix4x4 {
    // A default matrix is the identity, not all zeros.
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    constexpr Matrix4x4() = default;
    constexpr Matrix4x4(const Vector4& column0, const Vector4& column1, const Vector4& column2,
                        const Vector4& column3)
        : m{column0.x, column0.y, column0.z, column0.w, column1.x, column1.y, column1.z, column1.w,
            column2.x, column2.y, column2.z, column2.w, column3.x, column3.y, column3.z, column3.w} {}

    static const Matrix4x4 identity;
    static const Matrix4x4 zero;

    float& operator()(int row, int column) { return m[column * 4 + row]; }
    float operator()(int row, int column) const { return m[column * 4 + row]; }
    float& operator[](int index);  // column-major index 0..15
    float operator[](int index) const;

    Vector4 GetColumn(int index) const;
    Vector4 GetRow(int index) const;
    void SetColumn(int index, const Vector4& column);
    void SetRow(int index, const Vector4& row);

    Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }
    // Rotation and per-axis scale of a TRS matrix (not meaningful for skewed or projective ones).
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    Matrix4x4 inverse() const { return Inverse(*this); }
    Matrix4x4 transpose() const { return Transpose(*this); }
    float determinant() const { return Determinant(*this); }
    bool isIdentity() const;
    void SetTRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
        *this = TRS(position, rotation, scale);
    }

    // With the projective divide by w.
    Vector3 MultiplyPoint(const Vector3& point) const;
    // Affine: rotation, scale and translation only, no divide.
    Vector3 MultiplyPoint3x4(const Vector3& point) const;
    // Rotation and scale only, no translation.
    Vector3 MultiplyVector(const Vector3& vector) const;

    // Scales, then rotates, then translates.
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    static Matrix4x4 Translate(const Vector3& vector);
    static Matrix4x4 Rotate(const Quaternion& rotation);
    static Matrix4x4 Scale(const Vector3& vector);
    // The zero matrix when `matrix` is singular.
    static Matrix4x4 Inverse(const Matrix4x4& matrix);
    static Matrix4x4 Transpose(const Matrix4x4& matrix);
    static float Determinant(const Matrix4x4& matrix);
    // Clip-space projections for a camera looking down its -z, depth mapped to [-1, 1]. fov is the
    // vertical field of view in degrees.
    static Matrix4x4 Perspective(float fov, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // The pose of an object at `from` whose +z faces `to` (object to world, not a view matrix).
    static Matrix4x4 LookAt(const Vector3& from, const Vector3& to, const Vector3& up = Vector3::up);
};

inline constexpr Matrix4x4 Matrix4x4::identity{};
inline constexpr Matrix4x4 Matrix4x4::zero{Vector4::zero, Vector4::zero, Vector4::zero, Vector4::zero};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& a, const Vector4& v);
// Approximate, column by column as Vector4.
bool operator==(const Matrix4x4& a, const Matrix4x4& b);
inline bool operator!=(const Matrix4x4& a, const Matrix4x4& b) { return !(a == b); }

std::ostream& operator<<(std::ostream& out, const Matrix4x4& matrix);

}  // namespace platform
