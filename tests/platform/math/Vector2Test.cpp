/*
 * Checks two-component vectors: normalising, angles, arithmetic, interpolation and damped motion.
 * Most comparisons use ==, which tolerates small differences, so the checks that need more or less
 * precision compare a component or use Near.
 */
#include "platform/math/Vector2.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/math/Mathf.h"
#include "tests/platform/math/fixtures/MathAssertions.h"

namespace platform {
namespace {

using testing::Near;

TEST(Vector2Test, NormalisingATinyVectorGivesZero) {
    EXPECT_EQ(Vector2(0.000009f, 0.0f).normalized(), Vector2::zero);
    // The unnormalised input would itself pass as == zero, so only the raw component proves that
    // the result is exactly 0.
    EXPECT_EQ(Vector2(0.000009f, 0.0f).normalized().x, 0.0f);
    EXPECT_TRUE(Near(Vector2(3.0f, -4.0f).normalized(), Vector2(0.6f, -0.8f), 1e-6f));
}

TEST(Vector2Test, AngleIsZeroForAZeroVectorAndSignedAngleIsCounterClockwise) {
    EXPECT_FLOAT_EQ(Vector2::Angle(Vector2::zero, Vector2::up), 0.0f);
    EXPECT_NEAR(Vector2::Angle(Vector2::right, Vector2::up), 90.0f, 1e-3f);
    // Swapping the arguments flips the sign. Opposite vectors have no turning side, and the last
    // check settles on +180.
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right, Vector2::up), 90.0f, 1e-3f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::up, Vector2::right), -90.0f, 1e-3f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right, Vector2::left), 180.0f, 1e-3f);
}

TEST(Vector2Test, ArithmeticIncludesComponentWiseProducts) {
    Vector2 v{2.0f, 3.0f};
    EXPECT_EQ(v * Vector2(2.0f, -1.0f), Vector2(4.0f, -3.0f));
    EXPECT_EQ(v / Vector2(2.0f, 3.0f), Vector2::one);
    EXPECT_EQ(-v + v * 2.0f, v);
    EXPECT_FLOAT_EQ(Vector2(3.0f, 4.0f).magnitude(), 5.0f);
    EXPECT_FLOAT_EQ(Vector2::Dot(v, Vector2(1.0f, 1.0f)), 5.0f);
    EXPECT_FLOAT_EQ(v[1], 3.0f);
    // A bad index throws instead of reading past the components.
    EXPECT_THROW(v[2], std::out_of_range);
    EXPECT_TRUE(Vector2(1.0f, 1.0f) == Vector2(1.000001f, 1.0f));
}

TEST(Vector2Test, InterpolationAndMovement) {
    EXPECT_EQ(Vector2::Lerp(Vector2::zero, Vector2(4.0f, 2.0f), 0.5f), Vector2(2.0f, 1.0f));
    EXPECT_EQ(Vector2::Lerp(Vector2::zero, Vector2(4.0f, 2.0f), 5.0f), Vector2(4.0f, 2.0f));
    EXPECT_EQ(Vector2::LerpUnclamped(Vector2::zero, Vector2(4.0f, 2.0f), -1.0f), Vector2(-4.0f, -2.0f));
    // The target is 5 away, so one unit of movement covers a fifth of (3, 4). A step of 9 stops at
    // the target.
    EXPECT_EQ(Vector2::MoveTowards(Vector2::zero, Vector2(3.0f, 4.0f), 1.0f), Vector2(0.6f, 0.8f));
    EXPECT_EQ(Vector2::MoveTowards(Vector2::zero, Vector2(3.0f, 4.0f), 9.0f), Vector2(3.0f, 4.0f));
    EXPECT_EQ(Vector2::ClampMagnitude(Vector2(3.0f, 4.0f), 1.0f), Vector2(0.6f, 0.8f));
    EXPECT_EQ(Vector2::Reflect(Vector2(1.0f, -1.0f), Vector2::up), Vector2(1.0f, 1.0f));
    EXPECT_EQ(Vector2::Perpendicular(Vector2::right), Vector2::up);
    EXPECT_FLOAT_EQ(Vector2::Distance(Vector2(1.0f, 1.0f), Vector2(4.0f, 5.0f)), 5.0f);
}

TEST(Vector2Test, SmoothDampSettlesOnTheTarget) {
    Vector2 position = Vector2::zero;
    Vector2 velocity = Vector2::zero;
    for (int frame = 0; frame < 300; ++frame) {
        // The velocity is updated by the call and passed back in next frame; resetting it would
        // lose the motion built up so far. The 300 frames of 0.02 make 6 seconds, or 30 smoothing
        // times.
        position = Vector2::SmoothDamp(position, Vector2(5.0f, 5.0f), velocity, 0.2f, Mathf::Infinity, 0.02f);
        ASSERT_LE(position.x, 5.0f);
    }
    EXPECT_TRUE(Near(position, Vector2(5.0f, 5.0f), 1e-3f));
}

}  // namespace
}  // namespace platform
