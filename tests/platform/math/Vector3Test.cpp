/*
 * Checks three-component vectors, with tables of cases for normalising, angles and limited turns.
 * Equality between vectors is approximate, so EXPECT_EQ on them allows small rounding, and tests
 * that need exactness compare single components. Much of the rest concerns input with no clear
 * answer: zero vectors, opposite directions, and steps that would pass their target. The damping
 * tests run in frames and carry position and velocity from one call to the next.
 */
#include "platform/math/Vector3.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/math/Mathf.h"
#include "tests/platform/math/fixtures/MathAssertions.h"

namespace platform {
namespace {

using testing::Near;

struct NormaliseCase {
    Vector3 input;
    Vector3 expected;
};

TEST(Vector3Test, NormalisingATinyVectorGivesZero) {
    // The cut-off is a length of 0.00001, and that value itself still gives zero. At 0.00002 the
    // direction is kept and scaled to full length.
    const std::vector<NormaliseCase> cases = {
        {{0.000009f, 0.0f, 0.0f}, Vector3::zero},
        {{0.00001f, 0.0f, 0.0f}, Vector3::zero},
        {{0.0f, 0.0f, 0.0f}, Vector3::zero},
        {{0.00002f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
        {{3.0f, 4.0f, 0.0f}, {0.6f, 0.8f, 0.0f}},
        {{0.0f, -7.0f, 0.0f}, Vector3::down},
    };
    for (const NormaliseCase& c : cases) {
        EXPECT_TRUE(Near(c.input.normalized(), c.expected, 1e-6f)) << c.input;
        // Normalize changes the vector itself while normalized returns a result, and both must
        // agree on where the cut-off lies.
        Vector3 inPlace = c.input;
        inPlace.Normalize();
        EXPECT_TRUE(Near(inPlace, c.expected, 1e-6f)) << c.input;
    }
    // Exactly zero, not merely near it: game code tests `== zero` and divides by magnitude.
    EXPECT_EQ(Vector3(0.000009f, 0.0f, 0.0f).normalized().x, 0.0f);
}

TEST(Vector3Test, EqualityIsApproximate) {
    // A difference of 0.000001 counts as equal, while 0.00002 and 0.0001 do not.
    EXPECT_TRUE(Vector3(1.0f, 2.0f, 3.0f) == Vector3(1.000001f, 2.0f, 3.0f));
    EXPECT_TRUE(Vector3(1.0f, 2.0f, 3.0f) != Vector3(1.0001f, 2.0f, 3.0f));
    EXPECT_FALSE(Vector3(1.0f, 2.0f, 3.0f) == Vector3(1.0f, 2.0f, 3.00002f));
}

TEST(Vector3Test, AxesAreLeftHanded) {
    // With forward as +z, the products follow the cycle right, up, forward. Swapping two operands
    // negates the result, which is how a handedness mistake would show.
    EXPECT_EQ(Vector3::Cross(Vector3::right, Vector3::up), Vector3::forward);
    EXPECT_EQ(Vector3::Cross(Vector3::up, Vector3::forward), Vector3::right);
    EXPECT_EQ(Vector3::Cross(Vector3::forward, Vector3::right), Vector3::up);
    EXPECT_EQ(-Vector3::forward, Vector3::back);
    EXPECT_EQ(-Vector3::right, Vector3::left);
}

TEST(Vector3Test, ArithmeticAndIndexing) {
    Vector3 v{1.0f, 2.0f, 3.0f};
    EXPECT_EQ(v + Vector3(1.0f, 1.0f, 1.0f), Vector3(2.0f, 3.0f, 4.0f));
    EXPECT_EQ(v - Vector3::one, Vector3(0.0f, 1.0f, 2.0f));
    EXPECT_EQ(2.0f * v, Vector3(2.0f, 4.0f, 6.0f));
    EXPECT_EQ(v / 2.0f, Vector3(0.5f, 1.0f, 1.5f));
    // The sum comes before the product: (1 + 1) * 2 = 4, and likewise 6 and 8.
    v += Vector3::one;
    v *= 2.0f;
    EXPECT_EQ(v, Vector3(4.0f, 6.0f, 8.0f));
    v[2] = -1.0f;
    EXPECT_FLOAT_EQ(v[0], 4.0f);
    EXPECT_FLOAT_EQ(v[2], -1.0f);
    EXPECT_THROW(v[3], std::out_of_range);
    // The cast picks the const overload, so the range check is tested in both, here with an index
    // below the range.
    EXPECT_THROW(static_cast<const Vector3&>(v)[-1], std::out_of_range);
    EXPECT_FLOAT_EQ(Vector3(2.0f, 3.0f, 6.0f).magnitude(), 7.0f);
    EXPECT_FLOAT_EQ(Vector3(2.0f, 3.0f, 6.0f).sqrMagnitude(), 49.0f);
    EXPECT_FLOAT_EQ(Vector3::Distance(Vector3::zero, Vector3(0.0f, 3.0f, 4.0f)), 5.0f);
    // 1 * 4 - 2 * 5 + 3 * 6 = 12.
    EXPECT_FLOAT_EQ(Vector3::Dot(Vector3(1.0f, 2.0f, 3.0f), Vector3(4.0f, -5.0f, 6.0f)), 12.0f);
}

struct AngleCase {
    Vector3 from;
    Vector3 to;
    float degrees;
};

TEST(Vector3Test, AngleIsZeroWhenEitherVectorIsZero) {
    // A zero vector has no direction, and dividing by its length would give NaN, so 0 is expected
    // instead. Lengths otherwise do not matter: 5 along x and 0.1 along z are still 90 degrees
    // apart.
    const std::vector<AngleCase> cases = {
        {Vector3::zero, Vector3::forward, 0.0f},
        {Vector3::forward, Vector3::zero, 0.0f},
        {Vector3::zero, Vector3::zero, 0.0f},
        {Vector3::forward, Vector3::right, 90.0f},
        {Vector3::forward, Vector3::back, 180.0f},
        {Vector3::right, {1.0f, 1.0f, 0.0f}, 45.0f},
        {{5.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.1f}, 90.0f},
        {{0.001f, 0.0f, 0.0f}, {0.001f, 0.0f, 0.0f}, 0.0f},
    };
    for (const AngleCase& c : cases) {
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.degrees, 0.01f) << c.from << " → " << c.to;
    }
}

TEST(Vector3Test, SignedAngleIsPositiveForAYawTowardRight) {
    // The axis says from which side the turn is seen. Yawing from forward to right is positive
    // about up and negative about down, although the vectors are the same.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::up), 90.0f, 1e-3f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::left, Vector3::up), -90.0f, 1e-3f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::down), -90.0f, 1e-3f);
}

TEST(Vector3Test, LerpClampsTAndLerpUnclampedExtrapolates) {
    Vector3 a{0.0f, 0.0f, 0.0f};
    Vector3 b{2.0f, 4.0f, -2.0f};
    EXPECT_EQ(Vector3::Lerp(a, b, 0.25f), Vector3(0.5f, 1.0f, -0.5f));
    // Outside 0..1 the clamped form returns an end point, while LerpUnclamped at 2 goes as far
    // again past b.
    EXPECT_EQ(Vector3::Lerp(a, b, 3.0f), b);
    EXPECT_EQ(Vector3::Lerp(a, b, -3.0f), a);
    EXPECT_EQ(Vector3::LerpUnclamped(a, b, 2.0f), Vector3(4.0f, 8.0f, -4.0f));
}

TEST(Vector3Test, MoveTowardsStepsByTheDistanceAndStopsAtTheTarget) {
    Vector3 target{10.0f, 0.0f, 0.0f};
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero, target, 3.0f), Vector3(3.0f, 0.0f, 0.0f));
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero, target, 20.0f), target);
    EXPECT_EQ(Vector3::MoveTowards(target, target, 1.0f), target);
    // A negative step moves directly away from the target, so this can also be used to back off.
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero, target, -1.0f), Vector3(-1.0f, 0.0f, 0.0f));
    // The distance is 5, so a step of 2.5 covers half of each component.
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero, Vector3(0.0f, 3.0f, 4.0f), 2.5f), Vector3(0.0f, 1.5f, 2.0f));
}

TEST(Vector3Test, ProjectionsAndTheirZeroNormals) {
    Vector3 v{1.0f, 2.0f, 3.0f};
    // The normal need not be unit length: the dot is 10, divided by the squared length 25 and
    // multiplied by 5 gives 2.
    EXPECT_EQ(Vector3::Project(v, Vector3(0.0f, 5.0f, 0.0f)), Vector3(0.0f, 2.0f, 0.0f));
    EXPECT_EQ(Vector3::Project(v, Vector3::zero), Vector3::zero);
    EXPECT_EQ(Vector3::ProjectOnPlane(v, Vector3(0.0f, 5.0f, 0.0f)), Vector3(1.0f, 0.0f, 3.0f));
    // A zero normal removes nothing, and Project gives zero for it, so the two parts still add up
    // to v.
    EXPECT_EQ(Vector3::ProjectOnPlane(v, Vector3::zero), v);
}

TEST(Vector3Test, ClampMagnitudeShortensOnlyLongVectors) {
    // The length is 5, so a limit of 2.5 halves the vector. A limit of 6 leaves it alone and does
    // not stretch it.
    EXPECT_EQ(Vector3::ClampMagnitude(Vector3(3.0f, 4.0f, 0.0f), 2.5f), Vector3(1.5f, 2.0f, 0.0f));
    EXPECT_EQ(Vector3::ClampMagnitude(Vector3(3.0f, 4.0f, 0.0f), 6.0f), Vector3(3.0f, 4.0f, 0.0f));
}

TEST(Vector3Test, ComponentWiseHelpers) {
    Vector3 a{1.0f, -2.0f, 3.0f};
    Vector3 b{-1.0f, 5.0f, 2.0f};
    EXPECT_EQ(Vector3::Scale(a, b), Vector3(-1.0f, -10.0f, 6.0f));
    EXPECT_EQ(Vector3::Min(a, b), Vector3(-1.0f, -2.0f, 2.0f));
    EXPECT_EQ(Vector3::Max(a, b), Vector3(1.0f, 5.0f, 3.0f));
    // Only the part along the normal is reversed: the dot is -1, so 2 * up is added to (1, -1, 0).
    EXPECT_EQ(Vector3::Reflect(Vector3(1.0f, -1.0f, 0.0f), Vector3::up), Vector3(1.0f, 1.0f, 0.0f));
}

TEST(Vector3Test, SlerpTurnsTheDirectionAndLerpsTheLength) {
    // Direction and length are blended separately: 45 degrees between the two, and a length of (1
    // + 3) / 2 = 2, so each component is 2 * 0.7071. A straight lerp would give (1.5, 0, 0.5).
    Vector3 halfway = Vector3::Slerp(Vector3::forward, Vector3::right * 3.0f, 0.5f);
    EXPECT_TRUE(Near(halfway, Vector3(1.41421f, 0.0f, 1.41421f)));
    EXPECT_TRUE(Near(Vector3::Slerp(Vector3::forward, Vector3::right, 2.0f), Vector3::right));
    EXPECT_TRUE(Near(Vector3::SlerpUnclamped(Vector3::forward, Vector3::right, 2.0f), Vector3::back));
    // With parallel vectors the angle is 0 and so is its sine, which a plain slerp divides by.
    // Only the length should change here.
    EXPECT_TRUE(Near(Vector3::Slerp(Vector3::forward, Vector3::forward * 3.0f, 0.5f), Vector3::forward * 2.0f));

    // Opposite vectors do not define a plane to turn in, so any perpendicular direction is
    // accepted. A straight lerp would shrink to zero at this point.
    Vector3 acrossOpposite = Vector3::Slerp(Vector3::forward, Vector3::back, 0.5f);
    EXPECT_NEAR(acrossOpposite.magnitude(), 1.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Dot(acrossOpposite, Vector3::forward), 0.0f, 1e-4f);

    // Zero has no direction to turn from, so the result simply grows along the other vector: half
    // of 2 is 1.
    EXPECT_TRUE(Near(Vector3::Slerp(Vector3::zero, Vector3::right * 2.0f, 0.5f), Vector3::right));
}

// The two limits are independent: a turn limit of 0 lets only the length change, and a magnitude
// limit of 0 lets only the direction change.
struct RotateTowardsCase {
    Vector3 current;
    Vector3 target;
    float maxRadians;
    float maxMagnitude;
    Vector3 expected;
};

TEST(Vector3Test, RotateTowardsLimitsTheTurnAndTheLengthChange) {
    // A quarter of pi, which is 45 degrees and not a quarter turn. The limit of 10 radians in the
    // table is more than a half turn, so those cases must stop at the target or its opposite.
    const float quarter = Mathf::PI / 4.0f;
    const std::vector<RotateTowardsCase> cases = {
        {Vector3::forward, Vector3::right, quarter, 0.0f, {0.70711f, 0.0f, 0.70711f}},
        {Vector3::forward, Vector3::right, 10.0f, 0.0f, Vector3::right},
        {Vector3::forward, Vector3::right * 3.0f, 0.0f, 1.0f, Vector3::forward * 2.0f},
        {Vector3::forward, Vector3::right * 3.0f, 10.0f, 10.0f, Vector3::right * 3.0f},
        // Negative angles turn away, and stop once opposite.
        {Vector3::forward, Vector3::right, -quarter, 0.0f, {-0.70711f, 0.0f, 0.70711f}},
        {Vector3::forward, Vector3::right, -10.0f, 0.0f, Vector3::left},
        {Vector3::zero, Vector3::right, 1.0f, 0.5f, Vector3::right * 0.5f},
    };
    for (const RotateTowardsCase& c : cases) {
        EXPECT_TRUE(Near(Vector3::RotateTowards(c.current, c.target, c.maxRadians, c.maxMagnitude), c.expected))
            << c.current << " → " << c.target << " by " << c.maxRadians;
    }
    // Turning from one direction to its opposite can go through any plane, so only the size of the
    // turn is checked.
    Vector3 fromOpposite = Vector3::RotateTowards(Vector3::forward, Vector3::back, quarter, 0.0f);
    EXPECT_NEAR(Vector3::Angle(fromOpposite, Vector3::forward), 45.0f, 1e-2f);
}

TEST(Vector3Test, SmoothDampReachesTheTargetWithoutOvershoot) {
    Vector3 target{4.0f, 0.0f, -3.0f};
    Vector3 position = Vector3::zero;
    Vector3 velocity = Vector3::zero;
    float previousDistance = Vector3::Distance(position, target);
    for (int frame = 0; frame < 300; ++frame) {
        position = Vector3::SmoothDamp(position, target, velocity, 0.25f, Mathf::Infinity, 0.02f);
        float distance = Vector3::Distance(position, target);
        // Each frame must end no farther away than the last, apart from a little rounding. ASSERT
        // ends the test at the first bad frame instead of reporting hundreds.
        ASSERT_LE(distance, previousDistance + 1e-6f) << "frame " << frame;
        // The start is the origin, so this dot product turns negative once the position passes the
        // target along the line of travel. Distance alone could miss a small overshoot that ends
        // closer than before.
        ASSERT_GE(Vector3::Dot(target - position, target), -1e-4f) << "overshot at frame " << frame;
        previousDistance = distance;
    }
    EXPECT_TRUE(Near(position, target, 1e-3f));
}

TEST(Vector3Test, SmoothDampStopsAtTheTargetWhenTheVelocityWouldCarryPastIt) {
    // At 100 units per second a step of 0.1 would cover far more than the 1 unit left. The
    // position must stop on the target and the velocity drop to zero, or the next call would carry
    // on past it.
    Vector3 velocity{0.0f, 0.0f, 100.0f};
    Vector3 position = Vector3::SmoothDamp(Vector3::zero, Vector3::forward, velocity, 0.3f, Mathf::Infinity, 0.1f);
    EXPECT_EQ(position, Vector3::forward);
    EXPECT_EQ(velocity, Vector3::zero);
}

TEST(Vector3Test, ConvertsToAndFromVector2) {
    // Both conversions are implicit: going up fills z with 0, and going down silently drops it.
    Vector3 lifted = Vector2(1.0f, 2.0f);
    EXPECT_EQ(lifted, Vector3(1.0f, 2.0f, 0.0f));
    Vector2 flattened = Vector3(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(flattened, Vector2(1.0f, 2.0f));
}

TEST(Vector3Test, ToStringUsesTwoDecimals) {
    // 0.125 is exact in binary and so a true tie at two decimals; it is expected to round to the
    // even digit, 0.12.
    EXPECT_EQ(Vector3(1.0f, -2.5f, 0.125f).ToString(), "(1.00, -2.50, 0.12)");
}

}  // namespace
}  // namespace platform
