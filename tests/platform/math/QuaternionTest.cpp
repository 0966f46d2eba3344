/*
 * Checks rotations mostly by what they do to vectors, since q and -q are the same rotation with
 * opposite components. The first test fixes the sign and order of Euler angles, and many later
 * tests use Euler to build their expected values, so a failure there can spread to the others. The
 * remaining tests cover reading angles back, building rotations from directions, stepping and
 * blending between rotations, composition, inverse and normalising. Degenerate input such as zero
 * vectors, opposite directions and vertical pitch gets its own cases.
 */
#include "platform/math/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/platform/math/fixtures/MathAssertions.h"

namespace platform {
namespace {

using testing::Near;
using testing::SameRotation;

struct TurnCase {
    Quaternion rotation;
    Vector3 input;
    Vector3 expected;
};

TEST(QuaternionTest, PositiveAnglesTurnTheWayTheAxesSay) {
    // In Euler(90, 90, 0) the pitch takes forward to down, which yaw leaves alone. With yaw first,
    // forward would become right, which pitch leaves alone, so the wrong order gives a different
    // answer.
    const std::vector<TurnCase> cases = {
        {Quaternion::Euler(0.0f, 90.0f, 0.0f), Vector3::forward, Vector3::right},  // yaw: clockwise from above
        {Quaternion::AngleAxis(90.0f, Vector3::up), Vector3::forward, Vector3::right},
        {Quaternion::Euler(0.0f, -90.0f, 0.0f), Vector3::forward, Vector3::left},
        {Quaternion::Euler(90.0f, 0.0f, 0.0f), Vector3::forward, Vector3::down},  // pitch: nose down
        {Quaternion::Euler(0.0f, 0.0f, 90.0f), Vector3::right, Vector3::up},      // roll
        {Quaternion::Euler(0.0f, 180.0f, 0.0f), Vector3(1.0f, 2.0f, 3.0f), Vector3(-1.0f, 2.0f, -3.0f)},
        // z, then x, then y: these two tell the order apart.
        {Quaternion::Euler(90.0f, 90.0f, 0.0f), Vector3::forward, Vector3::down},
        {Quaternion::Euler(0.0f, 90.0f, 90.0f), Vector3::up, Vector3::forward},
        {Quaternion::Euler(Vector3(90.0f, 0.0f, 90.0f)), Vector3::right, Vector3::forward},
    };
    for (const TurnCase& c : cases) {
        EXPECT_TRUE(Near(c.rotation * c.input, c.expected)) << c.rotation << " on " << c.input;
    }
}

TEST(QuaternionTest, DefaultIsIdentity) {
    Quaternion q;
    EXPECT_EQ(q, Quaternion::identity);
    EXPECT_TRUE(Near(q * Vector3(1.0f, 2.0f, 3.0f), Vector3(1.0f, 2.0f, 3.0f)));
}

TEST(QuaternionTest, EulerAnglesRoundTripIntoTheZeroTo360Range) {
    // Negative angles come back with 360 added: -30 as 330 and -35 as 325. Angles over a full turn
    // lose it, so 450 below reads as 90.
    EXPECT_TRUE(Near(Quaternion::Euler(-30.0f, 55.0f, -35.0f).eulerAngles(), Vector3(330.0f, 55.0f, 325.0f), 1e-3f));
    EXPECT_TRUE(Near(Quaternion::identity.eulerAngles(), Vector3::zero));
    EXPECT_TRUE(Near(Quaternion::Euler(10.0f, 20.0f, 30.0f).eulerAngles(), Vector3(10.0f, 20.0f, 30.0f), 1e-3f));
    EXPECT_TRUE(Near(Quaternion::Euler(0.0f, -90.0f, 0.0f).eulerAngles(), Vector3(0.0f, 270.0f, 0.0f), 1e-3f));
    EXPECT_TRUE(Near(Quaternion::Euler(0.0f, 450.0f, 0.0f).eulerAngles(), Vector3(0.0f, 90.0f, 0.0f), 1e-3f));
    // Past ±90 of pitch the same rotation is told with yaw and roll turned half round.
    EXPECT_TRUE(Near(Quaternion::Euler(120.0f, 0.0f, 0.0f).eulerAngles(), Vector3(60.0f, 180.0f, 180.0f), 1e-3f));
}

TEST(QuaternionTest, EulerAnglesStayBelow360ForTinyNegativeAngles) {
    // Floats just below 360 are about 3e-5 apart, so -1e-5 + 360 rounds to exactly 360, and so
    // does the literal 359.99999f. Adding 360 to negatives is therefore not enough to stay under
    // the upper bound.
    for (float angle : {-1e-5f, -1e-7f, -0.0f, 359.99999f}) {
        Vector3 euler = Quaternion::Euler(angle, angle, angle).eulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(euler[i], 0.0f) << angle;
            EXPECT_LT(euler[i], 360.0f) << angle;
        }
    }
}

// With pitch at 90 or -90, yaw and roll turn about the same line, so many pairs describe one
// rotation. The loop therefore compares rotations instead of angles; the cases at 89.99 approach
// the same spot without reaching it.
TEST(QuaternionTest, EulerAnglesAtGimbalLockStillDescribeTheRotation) {
    const std::vector<Vector3> cases = {
        {90.0f, 30.0f, 20.0f}, {-90.0f, 30.0f, 20.0f}, {90.0f, 0.0f, 0.0f}, {270.0f, 200.0f, -45.0f},
        {89.99f, 10.0f, 5.0f}, {-89.99f, 10.0f, 5.0f},
    };
    for (const Vector3& input : cases) {
        Quaternion q = Quaternion::Euler(input);
        Vector3 euler = q.eulerAngles();
        EXPECT_TRUE(SameRotation(Quaternion::Euler(euler), q, 0.1f)) << input << " gave " << euler;
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(euler[i], 0.0f);
            EXPECT_LT(euler[i], 360.0f);
        }
    }
    // Fixes which of the equal answers is given: roll becomes 0 and yaw takes up the difference,
    // 30 - 20 = 10.
    EXPECT_TRUE(Near(Quaternion::Euler(90.0f, 30.0f, 20.0f).eulerAngles(), Vector3(90.0f, 10.0f, 0.0f), 1e-2f));
}

TEST(QuaternionTest, LookRotationOfAZeroVectorIsIdentity) {
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero), Quaternion::identity);
    // A length of 1e-6 is too short to give a direction and is treated like zero.
    EXPECT_EQ(Quaternion::LookRotation(Vector3(0.000001f, 0.0f, 0.0f)), Quaternion::identity);
}

TEST(QuaternionTest, LookRotationPointsForwardAndKeepsUpInItsPlane) {
    const std::vector<Vector3> forwards = {
        Vector3::forward, Vector3::right, Vector3::back, {1.0f, 0.0f, 1.0f}, {1.0f, 2.0f, -3.0f}, {-0.2f, -5.0f, 0.1f},
    };
    for (const Vector3& forward : forwards) {
        // The up argument is left out here, and the checks below show that world up is what it
        // stands for.
        Quaternion q = Quaternion::LookRotation(forward);
        EXPECT_TRUE(Near(q * Vector3::forward, forward.normalized())) << forward;
        // A level right axis means no roll. That alone would also accept a pose turned over about
        // its forward axis, so the next check asks that up still has a positive y.
        EXPECT_NEAR((q * Vector3::right).y, 0.0f, 1e-5f) << "rolled: " << forward;
        EXPECT_GT((q * Vector3::up).y, 0.0f) << "upside down: " << forward;
    }
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::right), Quaternion::Euler(0.0f, 90.0f, 0.0f)));
    // The up hint is already perpendicular to forward, so the rotated up axis must match it
    // exactly, not just lie in its plane.
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::forward, Vector3::right) * Vector3::up, Vector3::right));
}

TEST(QuaternionTest, LookRotationAlongTheUpVectorStillFacesForward) {
    // Forward and up are parallel here, so their cross product is zero and gives no right axis.
    // Normalising it carelessly would produce NaN or a quaternion that is not unit length, which
    // is why both are checked before the direction.
    for (const Vector3& forward : {Vector3::up, Vector3::down, Vector3(0.0f, 3.0f, 0.0f)}) {
        Quaternion q = Quaternion::LookRotation(forward, Vector3::up);
        EXPECT_FALSE(std::isnan(q.x) || std::isnan(q.y) || std::isnan(q.z) || std::isnan(q.w)) << forward;
        EXPECT_NEAR(std::sqrt(Quaternion::Dot(q, q)), 1.0f, 1e-5f);
        EXPECT_TRUE(Near(q * Vector3::forward, forward.normalized())) << forward;
    }
    // Positive pitch is nose down, so looking up is -90, read back as 270. Yaw and roll are
    // expected to be 0 although a vertical view direction leaves them open.
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::up).eulerAngles(), Vector3(270.0f, 0.0f, 0.0f), 1e-3f));
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::down).eulerAngles(), Vector3(90.0f, 0.0f, 0.0f), 1e-3f));
}

struct FromToCase {
    Vector3 from;
    Vector3 to;
};

TEST(QuaternionTest, FromToRotationTurnsOneDirectionOntoTheOther) {
    // Opposite directions have a zero cross product, and any axis perpendicular to them gives a
    // correct half turn. The checks accept whichever is chosen, since they look only at where from
    // lands and how large the turn is.
    const std::vector<FromToCase> cases = {
        {Vector3::forward, Vector3::right},
        {Vector3::up, {1.0f, 1.0f, 0.0f}},
        {{0.0f, 0.0f, 5.0f}, {0.0f, -2.0f, 0.0f}},
        {Vector3::forward, Vector3::back},
        {Vector3::right, Vector3::left},
        {Vector3::up, Vector3::down},
        {{1.0f, 2.0f, 3.0f}, {-1.0f, -2.0f, -3.0f}},
        {{1.0f, 2.0f, 3.0f}, {3.0f, -1.0f, 0.5f}},
    };
    for (const FromToCase& c : cases) {
        Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_TRUE(Near(q * c.from.normalized(), c.to.normalized())) << c.from << " → " << c.to;
        // Many rotations carry from onto to, because a twist about to can be added freely. The
        // smallest one turns by exactly the angle between the two vectors, so comparing the angles
        // rules out extra twist.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, q), Vector3::Angle(c.from, c.to), 0.01f)
            << "not the shortest turn: " << c.from << " → " << c.to;
    }
    // Only directions count, so a vector and four times itself need no turn. A zero vector on
    // either side has no direction and also gives identity.
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::up, Vector3::up * 4.0f), Quaternion::identity);
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::zero, Vector3::up), Quaternion::identity);
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::up, Vector3::zero), Quaternion::identity);
}

TEST(QuaternionTest, RotateTowardsStepsByAtMostTheGivenAngle) {
    Quaternion target = Quaternion::Euler(0.0f, 90.0f, 0.0f);
    // The target is 90 degrees away, so a step of 30 leaves 60. Checking both angles and the
    // rotation itself shows that the step stays on the direct arc.
    Quaternion step = Quaternion::RotateTowards(Quaternion::identity, target, 30.0f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, step), 30.0f, 0.01f);
    EXPECT_NEAR(Quaternion::Angle(step, target), 60.0f, 0.01f);
    EXPECT_TRUE(SameRotation(step, Quaternion::Euler(0.0f, 30.0f, 0.0f)));

    // A limit of 100 exceeds the 90 that remain, so the result is the target and not 10 degrees
    // past it.
    EXPECT_EQ(Quaternion::RotateTowards(Quaternion::identity, target, 100.0f), target);
    EXPECT_EQ(Quaternion::RotateTowards(target, target, 5.0f), target);
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(Quaternion::identity, target, 0.0f), Quaternion::identity));
    // A negative limit moves away from the target: 30 degrees backwards from identity is a yaw of
    // -30.
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(Quaternion::identity, target, -30.0f),
                             Quaternion::Euler(0.0f, -30.0f, 0.0f)));
}

TEST(QuaternionTest, AngleBetweenRotationsIgnoresTheSign) {
    Quaternion q = Quaternion::Euler(0.0f, 90.0f, 0.0f);
    // Negating the four components leaves the rotation unchanged, so the angle between the two
    // must be 0. Without ignoring the sign of the dot product it would come out as a full turn.
    Quaternion negated{-q.x, -q.y, -q.z, -q.w};
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, q), 90.0f, 0.01f);
    EXPECT_FLOAT_EQ(Quaternion::Angle(q, negated), 0.0f);
    // A yaw of 270 is the same as -90, and the angle reported is the short way round, at most 180.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::Euler(0.0f, 270.0f, 0.0f)), 90.0f, 0.01f);
}

TEST(QuaternionTest, EqualityComparesByDotLikeTheEngine) {
    Quaternion q = Quaternion::Euler(10.0f, 20.0f, 30.0f);
    // A roll change of 0.0001 degrees is within the tolerance and a whole degree is not.
    EXPECT_TRUE(q == Quaternion::Euler(10.0f, 20.0f, 30.0001f));
    EXPECT_TRUE(q != Quaternion::Euler(10.0f, 20.0f, 31.0f));
    // Equality keeps the sign that Angle ignores: the dot of q and -q is -1, so they are unequal
    // although they rotate alike. Use a rotation comparison where either sign may come back.
    EXPECT_TRUE(q != Quaternion(-q.x, -q.y, -q.z, -q.w));
}

TEST(QuaternionTest, InterpolationTakesTheShorterArc) {
    Quaternion a = Quaternion::identity;
    Quaternion b = Quaternion::Euler(0.0f, 90.0f, 0.0f);
    // The same rotation as b, but its dot with a is negative. Blending towards it without flipping
    // the sign would go the long way round and be at yaw -135 halfway, not 45.
    Quaternion bNegated{-b.x, -b.y, -b.z, -b.w};
    Quaternion halfway = Quaternion::Euler(0.0f, 45.0f, 0.0f);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), halfway));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, bNegated, 0.5f), halfway));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 0.5f), halfway));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, bNegated, 0.5f), halfway));
    // The plain forms clamp t to 0..1, so 4 ends at b and -1 at a. The unclamped form carries on,
    // and t = 2 doubles the 90 degree turn to 180.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 4.0f), b));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, -1.0f), a));
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0.0f, 180.0f, 0.0f)));
    // Blending components cuts across the arc: at 0.3 between these two the raw length is about
    // 0.94. The result must be normalised again to remain a pure rotation.
    Quaternion lerped = Quaternion::Lerp(a, b, 0.3f);
    EXPECT_NEAR(Quaternion::Dot(lerped, lerped), 1.0f, 1e-5f);
    // Slerp moves at an even angular rate; the normalised lerp does not.
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, Quaternion::Euler(0.0f, 160.0f, 0.0f), 0.25f)), 40.0f, 0.01f);
}

TEST(QuaternionTest, CompositionAppliesTheRightOperandFirst) {
    Quaternion yaw = Quaternion::Euler(0.0f, 90.0f, 0.0f);
    Quaternion pitch = Quaternion::Euler(90.0f, 0.0f, 0.0f);
    // Read the product from right to left. Pitch takes forward to down and yaw leaves that alone;
    // in the swapped product yaw takes forward to right, which pitch leaves alone.
    EXPECT_TRUE(Near((yaw * pitch) * Vector3::forward, Vector3::down));
    EXPECT_TRUE(Near((pitch * yaw) * Vector3::forward, Vector3::right));
    Vector3 v{1.0f, -2.0f, 0.5f};
    Quaternion a = Quaternion::Euler(13.0f, 71.0f, -40.0f);
    Quaternion b = Quaternion::Euler(-60.0f, 5.0f, 120.0f);
    // Uneven angles on every axis make an error in a single term of the product show up, where
    // right angles could hide it.
    EXPECT_TRUE(Near((a * b) * v, a * (b * v)));
    Quaternion composed = a;
    composed *= b;
    EXPECT_TRUE(SameRotation(composed, a * b));
}

TEST(QuaternionTest, InverseUndoesTheRotation) {
    Quaternion q = Quaternion::Euler(25.0f, -70.0f, 110.0f);
    Vector3 v{3.0f, 1.0f, -2.0f};
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * v), v));
    EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::identity));
}

TEST(QuaternionTest, AngleAxisAndBack) {
    // The axis has length 1.414, so it must be normalised first. Otherwise the quaternion would
    // not be unit length and the angle read back would not be 30.
    Quaternion q = Quaternion::AngleAxis(30.0f, Vector3(1.0f, 1.0f, 0.0f));
    float angle = 0.0f;
    Vector3 axis;
    q.ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 30.0f, 1e-3f);
    EXPECT_TRUE(Near(axis, Vector3(1.0f, 1.0f, 0.0f).normalized()));

    // No turn means no definite axis, so right is the agreed answer, not a zero vector or NaN. The
    // outputs still hold the previous result, so this also shows that both are overwritten.
    Quaternion::identity.ToAngleAxis(angle, axis);
    EXPECT_FLOAT_EQ(angle, 0.0f);
    EXPECT_EQ(axis, Vector3::right);

    EXPECT_EQ(Quaternion::AngleAxis(45.0f, Vector3::zero), Quaternion::identity);
}

TEST(QuaternionTest, NormaliseRescalesAndFallsBackToIdentity) {
    // The length is about 2.83, and dividing by it gives (0, 0.707, 0, 0.707), a 90 degree yaw. A
    // quaternion of length 0 cannot be rescaled and becomes identity.
    Quaternion scaled{0.0f, 2.0f, 0.0f, 2.0f};
    EXPECT_TRUE(SameRotation(scaled.normalized(), Quaternion::Euler(0.0f, 90.0f, 0.0f)));
    EXPECT_NEAR(Quaternion::Dot(scaled.normalized(), scaled.normalized()), 1.0f, 1e-6f);
    EXPECT_EQ(Quaternion(0.0f, 0.0f, 0.0f, 0.0f).normalized(), Quaternion::identity);
}

}  // namespace
}  // namespace platform
