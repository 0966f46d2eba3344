/*
 * Checks 4x4 transforms: storage order, inverses, composition and the projection and look-at
 * builders. Matrices multiply column vectors, so in a product the right-hand factor acts first,
 * and translation sits in the last column. Most checks transform a point or a direction and
 * compare the result within a tolerance, since rotations and inverses carry rounding error.
 * SampleTRS supplies the general case shared by several tests.
 */
#include "platform/math/Matrix4x4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "tests/platform/math/fixtures/MathAssertions.h"

namespace platform {
namespace {

using testing::Near;
using testing::SameRotation;

// Uses a different scale on each axis and turns about all three, so that a wrong order of scaling
// and rotation would change the result.
Matrix4x4 SampleTRS() {
    return Matrix4x4::TRS({1.0f, 2.0f, 3.0f}, Quaternion::Euler(10.0f, 20.0f, 30.0f), {2.0f, 3.0f, 4.0f});
}

// An element's flat index is column * 4 + row: row 0 of column 3 is index 12, the x translation.
// The call operator takes the row first, then the column.
TEST(Matrix4x4Test, DefaultIsIdentityAndStorageIsColumnMajor) {
    Matrix4x4 m;
    EXPECT_TRUE(m.isIdentity());
    Matrix4x4 t = Matrix4x4::Translate({5.0f, 6.0f, 7.0f});
    EXPECT_FLOAT_EQ(t.m[12], 5.0f);
    EXPECT_FLOAT_EQ(t.m[13], 6.0f);
    EXPECT_FLOAT_EQ(t.m[14], 7.0f);
    EXPECT_FLOAT_EQ(t(0, 3), 5.0f);
    EXPECT_EQ(t.GetColumn(3), Vector4(5.0f, 6.0f, 7.0f, 1.0f));
    EXPECT_EQ(t.GetRow(0), Vector4(1.0f, 0.0f, 0.0f, 5.0f));
    EXPECT_EQ(t.GetPosition(), Vector3(5.0f, 6.0f, 7.0f));
    EXPECT_THROW(t.GetColumn(4), std::out_of_range);
    EXPECT_THROW(t[16], std::out_of_range);
}

TEST(Matrix4x4Test, RowsAndColumnsCanBeSet) {
    Matrix4x4 m = Matrix4x4::zero;
    m.SetRow(1, {1.0f, 2.0f, 3.0f, 4.0f});
    // Row 1 and column 3 cross at (1, 3). The later write wins, so the 4 from the row becomes 8.
    m.SetColumn(3, {9.0f, 8.0f, 7.0f, 6.0f});
    EXPECT_FLOAT_EQ(m(1, 0), 1.0f);
    EXPECT_FLOAT_EQ(m(1, 2), 3.0f);
    EXPECT_FLOAT_EQ(m(1, 3), 8.0f);
    EXPECT_FLOAT_EQ(m(3, 3), 6.0f);
}

// Multiplies by the inverse on both sides, over rigid, scaled, mirrored and projective matrices.
TEST(Matrix4x4Test, InverseRoundTripsToIdentity) {
    const std::vector<Matrix4x4> matrices = {
        SampleTRS(),
        Matrix4x4::TRS({-40.0f, 0.5f, 100.0f}, Quaternion::Euler(-80.0f, 190.0f, 5.0f), {0.1f, 0.1f, 0.1f}),
        Matrix4x4::Perspective(60.0f, 16.0f / 9.0f, 0.3f, 1000.0f),
        Matrix4x4::Ortho(-8.0f, 8.0f, -4.5f, 4.5f, 0.1f, 50.0f),
        Matrix4x4::LookAt({3.0f, 4.0f, 5.0f}, {0.0f, 1.0f, 0.0f}),
        Matrix4x4::Scale({-1.0f, 2.0f, 1.0f}),
        // Dense, with a bottom row that is not (0, 0, 0, 1): every cofactor counts.
        Matrix4x4::Perspective(50.0f, 1.5f, 0.1f, 30.0f) * SampleTRS(),
        Matrix4x4({2.0f, 1.0f, -1.0f, 0.5f}, {0.0f, 3.0f, 1.0f, -2.0f}, {1.0f, 0.5f, 2.0f, 1.0f},
                  {-1.0f, 1.0f, 1.0f, 4.0f}),
    };
    for (const Matrix4x4& m : matrices) {
        EXPECT_TRUE(Near(m * m.inverse(), Matrix4x4::identity, 1e-4f)) << m;
        EXPECT_TRUE(Near(Matrix4x4::Inverse(m) * m, Matrix4x4::identity, 1e-4f)) << m;
        // Inverting twice adds up the rounding error, hence the looser tolerance.
        EXPECT_TRUE(Near(m.inverse().inverse(), m, 1e-2f)) << m;
    }
    Vector3 p{0.3f, -1.0f, 2.0f};
    EXPECT_TRUE(Near(SampleTRS().inverse().MultiplyPoint3x4(SampleTRS().MultiplyPoint3x4(p)), p));
}

// A flat scale has determinant 0 and no inverse. The answer is the zero matrix rather than an
// exception, so a caller can compare against it.
TEST(Matrix4x4Test, SingularMatrixInvertsToZero) {
    EXPECT_EQ(Matrix4x4::Scale({1.0f, 0.0f, 1.0f}).inverse(), Matrix4x4::zero);
    EXPECT_FLOAT_EQ(Matrix4x4::Scale({2.0f, 3.0f, 4.0f}).determinant(), 24.0f);
    // Rotation and translation leave the determinant alone, so it is still 2 * 3 * 4 = 24.
    EXPECT_NEAR(SampleTRS().determinant(), 24.0f, 1e-3f);
}

TEST(Matrix4x4Test, TRSScalesThenRotatesThenTranslates) {
    Vector3 position{1.0f, 2.0f, 3.0f};
    Quaternion rotation = Quaternion::Euler(10.0f, 20.0f, 30.0f);
    Vector3 scale{2.0f, 3.0f, 4.0f};
    Matrix4x4 m = SampleTRS();
    Vector3 p{0.5f, -1.0f, 2.0f};
    // Worked out without a matrix, to give an independent value to compare with.
    Vector3 expected = position + rotation * Vector3::Scale(scale, p);
    EXPECT_TRUE(Near(m.MultiplyPoint3x4(p), expected));
    EXPECT_TRUE(Near(m.MultiplyPoint(p), expected));
    // A direction is scaled and rotated but not translated.
    EXPECT_TRUE(Near(m.MultiplyVector(p), rotation * Vector3::Scale(scale, p)));
    EXPECT_TRUE(Near(m, Matrix4x4::Translate(position) * Matrix4x4::Rotate(rotation) * Matrix4x4::Scale(scale)));
    // Rotation and scale can be read back out of the combined matrix.
    EXPECT_TRUE(SameRotation(m.rotation(), rotation));
    EXPECT_TRUE(Near(m.lossyScale(), scale));
}

TEST(Matrix4x4Test, ProductAppliesTheRightOperandFirst) {
    Matrix4x4 a = Matrix4x4::TRS({0.0f, 1.0f, 0.0f}, Quaternion::Euler(0.0f, 90.0f, 0.0f), Vector3::one);
    Matrix4x4 b = Matrix4x4::Translate({0.0f, 0.0f, 5.0f});
    // b moves the origin to (0, 0, 5), then a turns it a quarter about y to (5, 0, 0) and lifts it
    // by 1. In the other order the origin is lifted first and then pushed along z without being
    // turned.
    EXPECT_TRUE(Near((a * b).MultiplyPoint(Vector3::zero), Vector3(5.0f, 1.0f, 0.0f)));
    EXPECT_TRUE(Near((b * a).MultiplyPoint(Vector3::zero), Vector3(0.0f, 1.0f, 5.0f)));
    // With w = 0 the translation of a has no effect, so only the turn from z to x remains.
    Vector4 v = a * Vector4(0.0f, 0.0f, 1.0f, 0.0f);
    EXPECT_EQ(v, Vector4(1.0f, 0.0f, 0.0f, 0.0f));
}

TEST(Matrix4x4Test, PerspectiveMapsTheFrustumOntoTheUnitCube) {
    float nearPlane = 0.5f;
    float farPlane = 100.0f;
    Matrix4x4 p = Matrix4x4::Perspective(90.0f, 2.0f, nearPlane, farPlane);
    // The view looks along negative z, while the plane distances are given as positive numbers.
    // After the division by w, the near plane lies at -1 and the far plane at 1.
    EXPECT_TRUE(Near(p.MultiplyPoint({0.0f, 0.0f, -nearPlane}), Vector3(0.0f, 0.0f, -1.0f)));
    EXPECT_TRUE(Near(p.MultiplyPoint({0.0f, 0.0f, -farPlane}), Vector3(0.0f, 0.0f, 1.0f), 1e-3f));
    // With a 90° vertical field the top edge at depth d is at height d; the aspect widens x.
    EXPECT_TRUE(Near(p.MultiplyPoint({20.0f, 10.0f, -10.0f}), Vector3(1.0f, 1.0f, p.MultiplyPoint({0, 0, -10.0f}).z)));
}

TEST(Matrix4x4Test, OrthoMapsTheBoxOntoTheUnitCube) {
    Matrix4x4 o = Matrix4x4::Ortho(-4.0f, 4.0f, -2.0f, 2.0f, 1.0f, 11.0f);
    EXPECT_TRUE(Near(o.MultiplyPoint({-4.0f, -2.0f, -1.0f}), Vector3(-1.0f, -1.0f, -1.0f)));
    EXPECT_TRUE(Near(o.MultiplyPoint({4.0f, 2.0f, -11.0f}), Vector3(1.0f, 1.0f, 1.0f)));
    // Depth is linear here: 6 is midway between the planes at 1 and 11, so it maps to 0.
    EXPECT_TRUE(Near(o.MultiplyPoint({0.0f, 0.0f, -6.0f}), Vector3::zero));
}

TEST(Matrix4x4Test, LookAtPlacesTheObjectFacingTheTarget) {
    Vector3 from{1.0f, 2.0f, 3.0f};
    Vector3 to{4.0f, 2.0f, 7.0f};
    Matrix4x4 m = Matrix4x4::LookAt(from, to);
    EXPECT_TRUE(Near(m.MultiplyPoint(Vector3::zero), from));
    // The offset between the two points is (3, 0, 4), of length 5, so five units forward end
    // exactly at the target.
    EXPECT_TRUE(Near(m.MultiplyPoint(Vector3::forward * 5.0f), to));
    // Both points have the same height, so the view is level and up stays up.
    EXPECT_TRUE(Near(m.MultiplyVector(Vector3::up), Vector3::up));
}

}  // namespace
}  // namespace platform
