/*
 * Checks an axis-aligned box: its corners, point and box tests, growth and ray hits. A box is
 * built from its centre and full size but stores half the size as extents, and min and max follow
 * from those. The fixture's box is rebuilt for each test, so tests that grow it do not affect the
 * others.
 */
#include "platform/math/Bounds.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/platform/math/fixtures/MathAssertions.h"

namespace platform {
namespace {

using testing::Near;

// A box from (0, 0, 0) to (4, 2, 6).
class BoundsTest : public ::testing::Test {
protected:
    // Centre first, then full size.
    Bounds box{{2.0f, 1.0f, 3.0f}, {4.0f, 2.0f, 6.0f}};
};

TEST_F(BoundsTest, CentreAndSizeGiveExtentsAndCorners) {
    EXPECT_EQ(box.extents, Vector3(2.0f, 1.0f, 3.0f));
    EXPECT_EQ(box.size(), Vector3(4.0f, 2.0f, 6.0f));
    EXPECT_EQ(box.min(), Vector3::zero);
    EXPECT_EQ(box.max(), Vector3(4.0f, 2.0f, 6.0f));
    Bounds other;
    other.SetMinMax({-1.0f, -1.0f, -1.0f}, {3.0f, 1.0f, 1.0f});
    EXPECT_EQ(other.center, Vector3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(other.extents, Vector3(2.0f, 1.0f, 1.0f));
    // Setting the maximum keeps the minimum, so the centre has to move: x now runs from -1 to 5,
    // with its middle at 2.
    other.SetMax({5.0f, 1.0f, 1.0f});
    EXPECT_EQ(other.min(), Vector3(-1.0f, -1.0f, -1.0f));
    EXPECT_EQ(other.center, Vector3(2.0f, 0.0f, 0.0f));
}

// For a point inside the box, the closest point is the point itself.
struct PointCase {
    Vector3 point;
    bool inside;
    Vector3 closest;
};

// Each axis is limited on its own: (2, -3, 7) keeps x, raises y to 0 and lowers z to 6.
TEST_F(BoundsTest, ContainsAndClosestPoint) {
    const std::vector<PointCase> cases = {
        {{1.0f, 1.0f, 1.0f}, true, {1.0f, 1.0f, 1.0f}},
        {{4.0f, 2.0f, 6.0f}, true, {4.0f, 2.0f, 6.0f}},  // a corner is inside
        {{0.0f, 0.5f, 3.0f}, true, {0.0f, 0.5f, 3.0f}},
        {{-1.0f, 1.0f, 1.0f}, false, {0.0f, 1.0f, 1.0f}},
        {{9.0f, 9.0f, 9.0f}, false, {4.0f, 2.0f, 6.0f}},
        {{2.0f, -3.0f, 7.0f}, false, {2.0f, 0.0f, 6.0f}},
    };
    for (const PointCase& c : cases) {
        EXPECT_EQ(box.Contains(c.point), c.inside) << c.point;
        EXPECT_EQ(box.ClosestPoint(c.point), c.closest) << c.point;
    }
    // The point lies 3 outside in x and 4 outside in z, so 9 + 16 = 25. The result is the square,
    // not the distance 5.
    EXPECT_FLOAT_EQ(box.SqrDistance({-3.0f, 1.0f, -4.0f}), 25.0f);
    EXPECT_FLOAT_EQ(box.SqrDistance({1.0f, 1.0f, 1.0f}), 0.0f);
}

TEST_F(BoundsTest, EncapsulateGrowsToTakeInPointsAndBoxes) {
    // Only x lies outside, so only that side of the box moves.
    box.Encapsulate(Vector3(-2.0f, 1.0f, 1.0f));
    EXPECT_EQ(box.min(), Vector3(-2.0f, 0.0f, 0.0f));
    EXPECT_EQ(box.max(), Vector3(4.0f, 2.0f, 6.0f));
    box.Encapsulate(Vector3(1.0f, 1.0f, 1.0f));  // already inside: unchanged
    EXPECT_EQ(box.min(), Vector3(-2.0f, 0.0f, 0.0f));
    // This box runs from (-1, 9, -1) to (1, 11, 1). It raises the top to 11 and lowers z to -1,
    // while x keeps its wider -2.
    box.Encapsulate(Bounds({0.0f, 10.0f, 0.0f}, {2.0f, 2.0f, 2.0f}));
    EXPECT_EQ(box.max(), Vector3(4.0f, 11.0f, 6.0f));
    EXPECT_EQ(box.min(), Vector3(-2.0f, 0.0f, -1.0f));
}

TEST_F(BoundsTest, ExpandAddsToTheSize) {
    // The amount is added to the whole size, one unit on each side, which is why the centre stays
    // put.
    box.Expand(2.0f);
    EXPECT_EQ(box.size(), Vector3(6.0f, 4.0f, 8.0f));
    box.Expand(Vector3(0.0f, 2.0f, 0.0f));
    EXPECT_EQ(box.size(), Vector3(6.0f, 6.0f, 8.0f));
    EXPECT_EQ(box.center, Vector3(2.0f, 1.0f, 3.0f));
}

struct OverlapCase {
    Bounds other;
    bool intersects;
};

TEST_F(BoundsTest, IntersectsCountsTouchingBoxes) {
    const std::vector<OverlapCase> cases = {
        {Bounds({1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f}), true},
        {Bounds({5.0f, 1.0f, 3.0f}, {2.0f, 2.0f, 2.0f}), true},  // shares the x = 4 face
        {Bounds({5.1f, 1.0f, 3.0f}, {2.0f, 2.0f, 2.0f}), false},
        {Bounds({2.0f, 1.0f, 3.0f}, {100.0f, 100.0f, 100.0f}), true},
        {Bounds({2.0f, 5.0f, 3.0f}, {1.0f, 1.0f, 1.0f}), false},
    };
    for (const OverlapCase& c : cases) {
        EXPECT_EQ(box.Intersects(c.other), c.intersects) << c.other;
        // The answer must not depend on which box is asked.
        EXPECT_EQ(c.other.Intersects(box), c.intersects) << c.other;
    }
}

// The first ray starts at x = -3 and meets the face at x = 0 after 3 units. A box behind the
// origin is a miss, and so is a ray passing above it at y = 5.
TEST_F(BoundsTest, IntersectRayGivesTheEntryDistance) {
    float distance = 0.0f;
    EXPECT_TRUE(box.IntersectRay(Ray({-3.0f, 1.0f, 3.0f}, Vector3::right), distance));
    EXPECT_FLOAT_EQ(distance, 3.0f);
    EXPECT_FALSE(box.IntersectRay(Ray({-3.0f, 1.0f, 3.0f}, Vector3::left), distance));
    EXPECT_FALSE(box.IntersectRay(Ray({-3.0f, 5.0f, 3.0f}, Vector3::right)));
    EXPECT_TRUE(box.IntersectRay(Ray({2.0f, 1.0f, 3.0f}, Vector3::right), distance));
    // From inside, the entry face lies behind the origin, so a hit can come with a negative
    // distance. Callers that need a point ahead must check the sign.
    EXPECT_FLOAT_EQ(distance, -2.0f);
    EXPECT_TRUE(box.IntersectRay(Ray({-1.0f, -1.0f, 3.0f}, {1.0f, 1.0f, 0.0f}), distance));
    // The direction (1, 1, 0) has length √2, yet the distance is √2 and not 1: it is measured in
    // units of length, not in multiples of the direction given.
    EXPECT_NEAR(distance, 1.41421f, 1e-4f);
}

}  // namespace
}  // namespace platform
