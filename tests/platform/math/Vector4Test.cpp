/*
 * Checks four-component vectors, mainly where w matters: it is 0 when converted from Vector3, is
 * dropped on the way back, and counts towards length, dot products and movement.
 */
#include "platform/math/Vector4.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace platform {
namespace {

TEST(Vector4Test, ConvertsFromVector3WithZeroWAndBack) {
    Vector4 v = Vector3(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(v, Vector4(1.0f, 2.0f, 3.0f, 0.0f));
    // The 7 in w is discarded and x, y, z are not divided by it.
    Vector3 back = Vector4(4.0f, 5.0f, 6.0f, 7.0f);
    EXPECT_EQ(back, Vector3(4.0f, 5.0f, 6.0f));
}

TEST(Vector4Test, NormalisingATinyVectorGivesZero) {
    EXPECT_EQ(Vector4(0.000009f, 0.0f, 0.0f, 0.0f).normalized(), Vector4::zero);
    // The length comes from w alone, so leaving w out would wrongly give zero.
    EXPECT_EQ(Vector4(0.0f, 0.0f, 0.0f, 2.0f).normalized(), Vector4(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_FLOAT_EQ(Vector4(1.0f, 1.0f, 1.0f, 1.0f).magnitude(), 2.0f);
}

TEST(Vector4Test, ArithmeticAndIndexing) {
    Vector4 v{1.0f, 2.0f, 3.0f, 4.0f};
    EXPECT_FLOAT_EQ(Vector4::Dot(v, Vector4::one), 10.0f);
    EXPECT_EQ(Vector4::Lerp(Vector4::zero, v, 0.5f), Vector4(0.5f, 1.0f, 1.5f, 2.0f));
    EXPECT_EQ(Vector4::Lerp(Vector4::zero, v, 2.0f), v);
    EXPECT_EQ(Vector4::MoveTowards(Vector4::zero, Vector4(0.0f, 0.0f, 0.0f, 10.0f), 4.0f),
              Vector4(0.0f, 0.0f, 0.0f, 4.0f));
    EXPECT_FLOAT_EQ(v[3], 4.0f);
    // Valid indices are 0 to 3.
    EXPECT_THROW(v[4], std::out_of_range);
}

}  // namespace
}  // namespace platform
