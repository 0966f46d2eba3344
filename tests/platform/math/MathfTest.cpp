/*
 * Pins down scalar helpers for rounding, interpolation, wrapping, angles and smoothing. Most
 * checks call one function with fixed numbers, often from a table whose rows hold input and
 * expected result. The damping tests differ: they feed the value and the velocity of one call into
 * the next, as a frame loop would. Edge cases such as ties, signed zero, empty ranges and zero
 * elapsed time are given their own rows or tests.
 */
#include "platform/math/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace platform {
namespace {

struct RoundCase {
    float value;
    int rounded;
};

// Ties go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. This differs from std::round,
// which takes ties away from zero.
TEST(MathfTest, RoundingGoesHalfToEven) {
    const std::vector<RoundCase> cases = {
        {2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {0.5f, 0}, {1.5f, 2}, {-1.5f, -2},
        {-0.5f, 0}, {2.4f, 2}, {2.6f, 3}, {-2.6f, -3}, {1000000.5f, 1000000},
    };
    for (const RoundCase& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.value), c.rounded) << c.value;
        EXPECT_EQ(Mathf::Round(c.value), static_cast<float>(c.rounded)) << c.value;
    }
}

// Negative input shows the difference from truncation: -1.5 floors to -2, where a cast to int
// would give -1.
TEST(MathfTest, FloorAndCeilGoTowardTheirInfinities) {
    EXPECT_EQ(Mathf::FloorToInt(-1.5f), -2);
    EXPECT_EQ(Mathf::CeilToInt(-1.5f), -1);
    EXPECT_EQ(Mathf::FloorToInt(1.999f), 1);
    EXPECT_EQ(Mathf::CeilToInt(1.001f), 2);
}

TEST(MathfTest, SignOfZeroIsOne) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    // Negative zero compares equal to zero, so it counts as non-negative here.
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
    EXPECT_EQ(Mathf::Sign(0.001f), 1.0f);
}

TEST(MathfTest, LerpClampsTButLerpUnclampedExtrapolates) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, 0.5f), 3.0f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, 2.0f), 4.0f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, -1.0f), 2.0f);
    // Twice the way from 2 to 4: 2 + 2 * 2 = 6.
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 2.0f), 6.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, -1.0f), 0.0f);
}

TEST(MathfTest, InverseLerpIsClampedAndZeroForAnEmptyRange) {
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 15.0f), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 30.0f), 1.0f);
    // A descending range works as well: (12 - 20) / (10 - 20) = 0.8.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(20.0f, 10.0f, 12.0f), 0.8f);
    // An empty range would divide zero by zero; the answer is 0 instead.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(5.0f, 5.0f, 5.0f), 0.0f);
}

TEST(MathfTest, ClampHandlesFloatsAndInts) {
    EXPECT_FLOAT_EQ(Mathf::Clamp(5.0f, 0.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(Mathf::Clamp(-5.0f, 0.0f, 3.0f), 0.0f);
    EXPECT_EQ(Mathf::Clamp(7, 1, 4), 4);
    EXPECT_EQ(Mathf::Clamp(-7, 1, 4), 1);
    EXPECT_FLOAT_EQ(Mathf::Clamp01(1.5f), 1.0f);
}

// The same time and length serve both functions, so one row shows where they differ.
struct PeriodicCase {
    float t;
    float length;
    float repeat;
    float pingPong;
};

// Repeat starts over at the length, while PingPong turns back there and needs twice the length for
// a full cycle. At 4 with length 3 they give 1 and 2; at exactly 3 they give 0 and 3. A negative
// time still lands in range: -1 repeats to 2.
TEST(MathfTest, RepeatAndPingPongWrapAlsoNegativeTimes) {
    const std::vector<PeriodicCase> cases = {
        {1.0f, 3.0f, 1.0f, 1.0f}, {4.0f, 3.0f, 1.0f, 2.0f}, {7.0f, 3.0f, 1.0f, 1.0f},
        {-1.0f, 3.0f, 2.0f, 1.0f}, {6.0f, 3.0f, 0.0f, 0.0f}, {3.0f, 3.0f, 0.0f, 3.0f},
    };
    for (const PeriodicCase& c : cases) {
        EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.repeat, 1e-5f) << c.t;
        EXPECT_NEAR(Mathf::PingPong(c.t, c.length), c.pingPong, 1e-5f) << c.t;
    }
}

struct AngleCase {
    float current;
    float target;
    float delta;
};

// The result lies above -180 and up to 180. From 10 to 350 is 340, which becomes -20. An exact
// half turn comes out as +180, even for a target of -180.
TEST(MathfTest, DeltaAngleTakesTheShorterWayRound) {
    const std::vector<AngleCase> cases = {
        {10.0f, 350.0f, -20.0f}, {350.0f, 10.0f, 20.0f}, {0.0f, 180.0f, 180.0f},  {0.0f, -180.0f, 180.0f},
        {0.0f, 540.0f, 180.0f},  {720.0f, 45.0f, 45.0f}, {-90.0f, 90.0f, 180.0f}, {30.0f, 30.0f, 0.0f},
    };
    for (const AngleCase& c : cases) {
        EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.delta, 1e-4f) << c.current << " → " << c.target;
    }
}

// The result is not wrapped back into a single turn: halfway from 350 to 10 is 350 + 10 = 360, and
// the full way from 10 to 350 ends at -10. The fraction 3 is limited to 1.
TEST(MathfTest, LerpAngleCrossesZeroDegrees) {
    EXPECT_NEAR(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f, 1e-4f);
    EXPECT_NEAR(Mathf::LerpAngle(10.0f, 350.0f, 0.5f), 0.0f, 1e-4f);
    EXPECT_NEAR(Mathf::LerpAngle(10.0f, 350.0f, 3.0f), -10.0f, 1e-4f);
}

TEST(MathfTest, MoveTowardsStopsAtTheTargetAndMovesAwayForNegativeSteps) {
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    // The remaining distance 1 is less than the step 3, so the target itself is returned.
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(10.0f, 0.0f, 3.0f), 7.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 10.0f, -1.0f), -1.0f);
}

TEST(MathfTest, MoveTowardsAngleGoesTheShorterWay) {
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f, 1e-4f);
    // The way is 20 degrees and the step 30, so the answer is the target as given, 10, and not
    // 370.
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f, 1e-4f);
    EXPECT_NEAR(Mathf::MoveTowardsAngle(10.0f, 350.0f, 5.0f), 5.0f, 1e-4f);
}

// The tolerance grows with the values: 0.5 apart passes at a million, while 0.00001 apart fails at
// one. Near zero it is tiny, so even 1e-30 differs from 0.
TEST(MathfTest, ApproximatelyScalesWithMagnitude) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    EXPECT_TRUE(Mathf::Approximately(1000000.0f, 1000000.5f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, Mathf::Epsilon));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
}

TEST(MathfTest, SmoothStepEasesInAndOut) {
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
    // 3 * 0.0625 - 2 * 0.015625 = 0.15625, scaled by the range of 10.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 2.0f), 10.0f);
}

// The velocity is passed by reference and must be kept between calls, one variable for each damped
// value. The loop covers 200 * 0.02 = 4 seconds, many times the smoothing time of 0.3, so the
// value should have settled.
TEST(MathfTest, SmoothDampApproachesWithoutOvershootAndRespectsMaxSpeed) {
    float value = 0.0f;
    float velocity = 0.0f;
    float previous = value;
    for (int frame = 0; frame < 200; ++frame) {
        value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, Mathf::Infinity, 0.02f);
        // Neither stepping back nor passing the target is allowed in a single frame.
        ASSERT_GE(value, previous) << "frame " << frame;
        ASSERT_LE(value, 10.0f) << "frame " << frame;
        previous = value;
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);

    float limited = 0.0f;
    float limitedVelocity = 0.0f;
    // 50 * 0.02 is one second at a top speed of 1, so about one unit can be covered. The lower
    // bound shows that the value does move.
    for (int frame = 0; frame < 50; ++frame) {
        limited = Mathf::SmoothDamp(limited, 10.0f, limitedVelocity, 0.3f, 1.0f, 0.02f);
    }
    EXPECT_LE(limited, 1.05f);
    EXPECT_GT(limited, 0.5f);
}

// At speed 100 a step of 0.1 would cover about 10 units, far past the target at 1. The value lands
// on the target and the velocity is cleared, so the next call does not start by running away from
// it.
TEST(MathfTest, SmoothDampStopsAtTheTargetWhenTheVelocityWouldCarryPastIt) {
    float velocity = 100.0f;
    float value = Mathf::SmoothDamp(0.0f, 1.0f, velocity, 0.3f, Mathf::Infinity, 0.1f);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_FLOAT_EQ(velocity, 0.0f);
}

TEST(MathfTest, SmoothDampWithoutElapsedTimeKeepsTheValue) {
    float velocity = 2.0f;
    float value = Mathf::SmoothDamp(1.0f, 10.0f, velocity, 0.3f, Mathf::Infinity, 0.0f);
    EXPECT_FLOAT_EQ(value, 1.0f);
    // The caller passes this velocity on to the next frame, where a NaN would spoil every later
    // value.
    EXPECT_FALSE(std::isnan(velocity));
}

// Damping the plain numbers would fall from 350 towards 10; the shorter way rises through 360.
TEST(MathfTest, SmoothDampAngleTurnsTheShorterWay) {
    float velocity = 0.0f;
    float angle = Mathf::SmoothDampAngle(350.0f, 10.0f, velocity, 0.3f, Mathf::Infinity, 0.02f);
    EXPECT_GT(angle, 350.0f);
    EXPECT_GT(velocity, 0.0f);
}

// Zero is not a power of two, and the next one from zero is 1. A number that is already a power is
// returned unchanged.
TEST(MathfTest, PowersOfTwo) {
    EXPECT_TRUE(Mathf::IsPowerOfTwo(1));
    EXPECT_TRUE(Mathf::IsPowerOfTwo(64));
    EXPECT_FALSE(Mathf::IsPowerOfTwo(0));
    EXPECT_FALSE(Mathf::IsPowerOfTwo(96));
    EXPECT_EQ(Mathf::NextPowerOfTwo(0), 1);
    EXPECT_EQ(Mathf::NextPowerOfTwo(64), 64);
    EXPECT_EQ(Mathf::NextPowerOfTwo(65), 128);
}

TEST(MathfTest, AngleConstantsConvertBothWays) {
    EXPECT_NEAR(180.0f * Mathf::Deg2Rad, Mathf::PI, 1e-6f);
    EXPECT_NEAR(Mathf::PI * Mathf::Rad2Deg, 180.0f, 1e-4f);
    EXPECT_GT(Mathf::Epsilon, 0.0f);
}

}  // namespace
}  // namespace platform
