/*
 * Samples animation curves at chosen times and checks how edits to their keys behave. Most tests
 * build a curve from a factory or a list of keyframes and pass a table of times and expected
 * values to ExpectSamples. Together they fix the rules at the edges: clamping outside the keys, no
 * keys, one key, duplicate times, infinite tangents and a time that is not a number.
 */
#include "platform/math/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

namespace platform {
namespace {

struct SampleCase {
    float time;
    float value;
};

// Allows a small rounding error and names the sampled time, so a failure in a table points to its
// row.
void ExpectSamples(const AnimationCurve& curve, const std::vector<SampleCase>& cases) {
    for (const SampleCase& c : cases) {
        EXPECT_NEAR(curve.Evaluate(c.time), c.value, 1e-5f) << "at " << c.time;
    }
}

TEST(AnimationCurveTest, LinearCurveIsStraightAndClampedOutsideItsKeys) {
    // The slope is 10 / 2 = 5 per unit of time, so 1.5 gives 0.5 * 5 = 2.5 and 2.9 gives 9.5.
    // Times before 1 or after 3 take the end values.
    AnimationCurve curve = AnimationCurve::Linear(1.0f, 0.0f, 3.0f, 10.0f);
    ASSERT_EQ(curve.length(), 2u);
    ExpectSamples(curve, {{-5.0f, 0.0f}, {1.0f, 0.0f}, {1.5f, 2.5f}, {2.0f, 5.0f}, {2.9f, 9.5f}, {3.0f, 10.0f},
                          {100.0f, 10.0f}});
}

TEST(AnimationCurveTest, ConstantCurveHoldsItsValue) {
    ExpectSamples(AnimationCurve::Constant(0.0f, 1.0f, 3.0f), {{-1.0f, 3.0f}, {0.5f, 3.0f}, {2.0f, 3.0f}});
}

TEST(AnimationCurveTest, EmptyAndSingleKeyCurves) {
    // A curve without keys answers zero; a single key answers its value at the sampled times on
    // either side.
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
    ExpectSamples(AnimationCurve({Keyframe(2.0f, 7.0f)}), {{0.0f, 7.0f}, {2.0f, 7.0f}, {9.0f, 7.0f}});
    // Both ends share time 1, so a single key remains, and it keeps the start value 4.
    AnimationCurve degenerate = AnimationCurve::Linear(1.0f, 4.0f, 1.0f, 8.0f);
    EXPECT_EQ(degenerate.length(), 1u);
    EXPECT_FLOAT_EQ(degenerate.Evaluate(5.0f), 4.0f);
}

// A keyframe lists time, value, in-tangent and out-tangent. For the eased curve, a quarter of the
// way gives 3 * 0.0625 - 2 * 0.015625 = 0.15625.
TEST(AnimationCurveTest, TangentsShapeTheHermiteSegment) {
    // Flat tangents ease in and out like smoothstep.
    ExpectSamples(AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f),
                  {{0.25f, 0.15625f}, {0.5f, 0.5f}, {0.75f, 0.84375f}});
    // A rising out-tangent bulges the segment between two equal values.
    AnimationCurve bump({Keyframe(0.0f, 0.0f, 0.0f, 2.0f), Keyframe(1.0f, 0.0f, 0.0f, 0.0f)});
    // Halfway, the out-tangent has weight 0.125, so 0.125 * 2 * length 1 = 0.25.
    EXPECT_NEAR(bump.Evaluate(0.5f), 0.25f, 1e-5f);
    // Tangents are per unit of time, so a longer segment scales their effect.
    AnimationCurve wide({Keyframe(0.0f, 0.0f, 0.0f, 2.0f), Keyframe(2.0f, 0.0f, 0.0f, 0.0f)});
    // The same tangent over length 2 gives 0.125 * 2 * 2 = 0.5.
    EXPECT_NEAR(wide.Evaluate(1.0f), 0.5f, 1e-5f);
}

TEST(AnimationCurveTest, EvaluatesTheSegmentThatHoldsTheTime) {
    // The key at time 1 has different in- and out-tangents, which makes a sharp peak. In the last
    // segment, time 3 gives 2 from the values, -0.25 from the out-tangent and -0.5 from the
    // in-tangent: 1.25.
    AnimationCurve tent({Keyframe(0.0f, 0.0f, 1.0f, 1.0f), Keyframe(1.0f, 1.0f, 1.0f, -1.0f),
                         Keyframe(2.0f, 0.0f, -1.0f, -1.0f), Keyframe(4.0f, 4.0f, 2.0f, 2.0f)});
    ExpectSamples(tent, {{0.5f, 0.5f}, {1.0f, 1.0f}, {1.5f, 0.5f}, {2.0f, 0.0f}, {3.0f, 1.25f}, {4.0f, 4.0f}});
}

TEST(AnimationCurveTest, KeysAreSortedByTime) {
    AnimationCurve curve({Keyframe(2.0f, 20.0f, 10.0f, 10.0f), Keyframe(0.0f, 0.0f, 10.0f, 10.0f),
                          Keyframe(1.0f, 10.0f, 10.0f, 10.0f)});
    EXPECT_FLOAT_EQ(curve[0].time, 0.0f);
    EXPECT_FLOAT_EQ(curve[2].time, 2.0f);
    ExpectSamples(curve, {{0.5f, 5.0f}, {1.5f, 15.0f}});
}

TEST(AnimationCurveTest, InfiniteTangentMakesAStep) {
    const float inf = std::numeric_limits<float>::infinity();
    AnimationCurve step({Keyframe(0.0f, 1.0f, 0.0f, inf), Keyframe(1.0f, 5.0f, inf, 0.0f)});
    // The left value holds right up to the next key, whose own value applies from exactly its
    // time.
    ExpectSamples(step, {{0.0f, 1.0f}, {0.5f, 1.0f}, {0.999f, 1.0f}, {1.0f, 5.0f}});
}

TEST(AnimationCurveTest, AddMoveAndRemoveKeysKeepTheOrder) {
    AnimationCurve curve = AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 2.0f);
    // AddKey answers the index of the new key, or -1 when its time is taken; the existing value 5
    // then stays.
    EXPECT_EQ(curve.AddKey(1.0f, 5.0f), 1);
    EXPECT_EQ(curve.AddKey(1.0f, 6.0f), -1);
    EXPECT_EQ(curve.length(), 3u);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 5.0f);
    // Moving the key from time 0 to 3 leaves times 1, 2, 3, so its new index is 2. Indices held
    // from before a move may no longer fit.
    EXPECT_EQ(curve.MoveKey(0, Keyframe(3.0f, 9.0f)), 2);
    EXPECT_FLOAT_EQ(curve.keys().front().time, 1.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(10.0f), 9.0f);
    curve.RemoveKey(0);
    EXPECT_EQ(curve.length(), 2u);
    EXPECT_THROW(curve.RemoveKey(5), std::out_of_range);
    EXPECT_THROW(curve[5], std::out_of_range);
}

TEST(AnimationCurveTest, NotANumberTimeAnswersTheFirstKey) {
    AnimationCurve curve = AnimationCurve::Linear(0.0f, 3.0f, 1.0f, 4.0f);
    // NaN compares false with everything, so ordinary range checks do not catch it; the answer
    // must still be a key's value.
    EXPECT_FLOAT_EQ(curve.Evaluate(std::nanf("")), 3.0f);
}

}  // namespace
}  // namespace platform
