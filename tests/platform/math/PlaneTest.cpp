/*
 * Checks rays and planes against hand-worked numbers, with up as +y and forward as +z. The first
 * test covers Ray alone, because the raycast cases measure distance along its unit direction. The
 * other tests share a horizontal plane at y = 5, which GoogleTest builds afresh for each test, so
 * flipping it in one does not affect the next.
 */
#include "platform/math/Plane.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/math/Ray.h"
#include "tests/platform/math/fixtures/MathAssertions.h"

namespace platform {
namespace {

using testing::Near;

TEST(RayTest, DirectionIsNormalised) {
    Ray ray({1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 10.0f});
    EXPECT_EQ(ray.direction(), Vector3::forward);
    EXPECT_EQ(ray.GetPoint(2.5f), Vector3(1.0f, 0.0f, 2.5f));
    ray.SetDirection({0.0f, -3.0f, 0.0f});
    EXPECT_EQ(ray.direction(), Vector3::down);
}

// The floor of a room five units up.
class PlaneTest : public ::testing::Test {
protected:
    Plane floor{Vector3::up, Vector3(0.0f, 5.0f, 0.0f)};
};

TEST_F(PlaneTest, NormalAndPointGiveTheSignedDistance) {
    EXPECT_EQ(floor.normal, Vector3::up);
    // The distance is minus the dot of normal and point, here -(1 * 5). A point's signed distance
    // is then dot(normal, point) + distance, so y = 7 gives 7 - 5 = 2.
    EXPECT_FLOAT_EQ(floor.distance, -5.0f);
    EXPECT_FLOAT_EQ(floor.GetDistanceToPoint({1.0f, 7.0f, 1.0f}), 2.0f);
    EXPECT_FLOAT_EQ(floor.GetDistanceToPoint({1.0f, 3.0f, 1.0f}), -2.0f);
    EXPECT_TRUE(floor.GetSide({0.0f, 6.0f, 0.0f}));
    EXPECT_FALSE(floor.GetSide({0.0f, 4.0f, 0.0f}));
    EXPECT_TRUE(floor.SameSide({0.0f, 6.0f, 0.0f}, {9.0f, 60.0f, -3.0f}));
    EXPECT_FALSE(floor.SameSide({0.0f, 6.0f, 0.0f}, {0.0f, 4.0f, 0.0f}));
    EXPECT_EQ(floor.ClosestPointOnPlane({1.0f, 7.0f, -1.0f}), Vector3(1.0f, 5.0f, -1.0f));
}

TEST_F(PlaneTest, NormalIsNormalisedAndFlipSwapsTheSides) {
    Plane scaled({0.0f, 4.0f, 0.0f}, Vector3(0.0f, 5.0f, 0.0f));
    EXPECT_EQ(scaled.normal, Vector3::up);
    EXPECT_FLOAT_EQ(scaled.distance, -5.0f);
    Plane flipped = floor.flipped();
    EXPECT_EQ(flipped.normal, Vector3::down);
    EXPECT_FLOAT_EQ(flipped.GetDistanceToPoint({0.0f, 7.0f, 0.0f}), -2.0f);
    floor.Flip();
    EXPECT_FLOAT_EQ(floor.distance, 5.0f);
}

TEST_F(PlaneTest, ThreePointsWindTheNormal) {
    // The edges from the first point are forward and right, and forward x right is up. Swapping
    // the last two points reverses the product and so the normal.
    Plane ground({0.0f, 5.0f, 0.0f}, {0.0f, 5.0f, 1.0f}, {1.0f, 5.0f, 0.0f});
    EXPECT_EQ(ground.normal, Vector3::up);
    EXPECT_FLOAT_EQ(ground.distance, -5.0f);
    Plane reversed({0.0f, 5.0f, 0.0f}, {1.0f, 5.0f, 0.0f}, {0.0f, 5.0f, 1.0f});
    EXPECT_EQ(reversed.normal, Vector3::down);
}

struct RaycastCase {
    const char* name;
    Ray ray;
    bool hit;
    float enter;
};

TEST_F(PlaneTest, RaycastAnswersHitAndDistanceAlongTheRay) {
    const std::vector<RaycastCase> cases = {
        {"straight down", Ray({0.0f, 10.0f, 0.0f}, Vector3::down), true, 5.0f},
        {"slanted", Ray({0.0f, 10.0f, 0.0f}, {1.0f, -1.0f, 0.0f}), true, 7.0710678f},
        {"from below", Ray({0.0f, 0.0f, 0.0f}, Vector3::up), true, 5.0f},
        {"pointing away", Ray({0.0f, 10.0f, 0.0f}, Vector3::up), false, -5.0f},
        {"parallel", Ray({0.0f, 10.0f, 0.0f}, Vector3::right), false, 0.0f},
        {"in the plane", Ray({0.0f, 5.0f, 0.0f}, Vector3::forward), false, 0.0f},
        {"starting on it", Ray({0.0f, 5.0f, 0.0f}, Vector3::down), false, 0.0f},
    };
    for (const RaycastCase& c : cases) {
        // Starts at a value that no case expects, so a miss that left enter unwritten would fail
        // too.
        float enter = 123.0f;
        EXPECT_EQ(floor.Raycast(c.ray, enter), c.hit) << c.name;
        EXPECT_NEAR(enter, c.enter, 1e-4f) << c.name;
    }
    float enter = 0.0f;
    // The direction is not unit length. Falling 5 units takes 2.5 times (1, -2, 0.5), which lands
    // on (4.5, 5, 0.25), while enter is about 5.73 because the ray normalises.
    Ray ray({2.0f, 10.0f, -1.0f}, {1.0f, -2.0f, 0.5f});
    ASSERT_TRUE(floor.Raycast(ray, enter));
    EXPECT_TRUE(Near(ray.GetPoint(enter), Vector3(4.5f, 5.0f, 0.25f)));
}

}  // namespace
}  // namespace platform
