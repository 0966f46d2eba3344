/*
 * Exercises PhysicsTool's ray queries against small box scenes, then its layer and mask arithmetic
 * without any scene. The fixture gives each ray test an empty world, which the test fills through
 * Box or MakeBody so that it is known which rays can hit what. Several checks read the output
 * arguments after a false result as well, because callers get defined values there too.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "tillora/core/tools/PhysicsTool.h"

namespace Tillora {
namespace {

using platform::Vector3;

// `size` is the full edge length, not the half extent: a box 1 deep centred at z 5 begins at 4.5.
// Distances expected below are worked out from this.
platform::SceneObject& Box(platform::World& world, const char* name, const Vector3& center, const Vector3& size,
                           int layer = 0, platform::SceneObject* parent = nullptr) {
    platform::SceneObject& o = world.CreateObject(name, parent);
    o.transform().SetPosition(center);
    o.SetLayer(layer);
    o.AddComponent<platform::BoxCollider>().size = size;
    return o;
}

// A body of one unit standing with its root at `root_y`, its collider a box whose bottom is at
// the root, and a child foot box under it.
struct Body {
    platform::SceneObject* root;
    platform::SceneObject* foot;
};

Body MakeBody(platform::World& world, float root_y) {
    platform::SceneObject& root = world.CreateObject("Body");
    root.transform().SetPosition({0, root_y, 0});
    // The foot is 0.5 high and centred 0.25 below `root_y`, so its top is level with the root: for
    // a root at 0.2 it spans -0.3 to 0.2. Passing the root as parent is what makes it part of the
    // body.
    platform::SceneObject& foot = Box(world, "Foot", {0, root_y - 0.25f, 0}, {2, 0.5f, 2}, 0, &root);
    return {&root, &foot};
}

class PhysicsToolTest : public ::testing::Test {
protected:
    platform::World world;
    // Start values that no expected result matches, so a check for 0 and up proves that
    // DetectGround wrote both outputs, even when it returned false.
    float distance = 99;
    Vector3 normal{9, 9, 9};
};

TEST_F(PhysicsToolTest, GroundUnderTheBodyItselfDoesNotCount) {
    // Only the body's own foot lies under the rays: even the long centre ray, which hits the
    // foot, does not make ground of it.
    Body body = MakeBody(world, 0.2f);
    // Rays from y 0.6 with a reach of 0.5 get down to 0.1, past the foot's top at 0.2, so the foot
    // is hit and has to be rejected as the body's own.
    EXPECT_FALSE(PhysicsTool::DetectGround(body.root->transform(), {0, 0.6f, 0}, 0.5f, 0.5f, ~0, distance, normal));
    EXPECT_FLOAT_EQ(distance, 0);
    EXPECT_EQ(normal, Vector3::up);
}

TEST_F(PhysicsToolTest, OnlyTheLongCentreRayReachingTheGroundIsNoGround) {
    platform::SceneObject& root = world.CreateObject("Body");
    root.transform().SetPosition({0, 1.6f, 0});
    Box(world, "Floor", {0, -0.5f, 0}, {20, 1, 20});
    // From y 1.6 a reach of 1.0 ends at 0.6, above the floor's top at 0. The longer centre ray
    // does get there, but is not enough by itself.
    EXPECT_FALSE(PhysicsTool::DetectGround(root.transform(), {0, 1.6f, 0}, 1.0f, 0.3f, ~0, distance, normal));
    EXPECT_FLOAT_EQ(distance, 0);
    EXPECT_EQ(normal, Vector3::up);
}

TEST_F(PhysicsToolTest, GroundDistanceIsTheMeanHitHeightBelowTheRoot) {
    // Ground only under the centre, left and forward rays: three of five, plus the centre's long one.
    platform::SceneObject& root = world.CreateObject("Body");
    root.transform().SetPosition({0, 0.1f, 0});
    // The box spans x -2.2 to 0.2 and z -0.2 to 2.2. With a radius of 0.5 the right ray (x 0.5)
    // and the back ray (z -0.5) miss it, and the other three hit.
    Box(world, "Ground", {-1, -0.5f, 1}, {2.4f, 1, 2.4f});
    EXPECT_TRUE(PhysicsTool::DetectGround(root.transform(), {0, 0.5f, 0}, 1.0f, 0.5f, ~0, distance, normal));
    // The hits lie at y 0 and the root at 0.1, giving 0 - 0.1 = -0.1: the distance is negative
    // when the ground is below the root.
    EXPECT_NEAR(distance, -0.1f, 1e-5f);
    EXPECT_NEAR((normal - Vector3::up).magnitude(), 0, 1e-5f);

    // The same ground on a layer outside the mask is not seen.
    EXPECT_FALSE(PhysicsTool::DetectGround(root.transform(), {0, 0.5f, 0}, 1.0f, 0.5f, 1 << 8, distance, normal));
}

TEST_F(PhysicsToolTest, TheFirstThingHitDecidesWhetherThereIsGround) {
    constexpr int kGround = 8;
    constexpr int kTrees = 9;
    Box(world, "Floor", {0, -0.5f, 0}, {20, 1, 20}, kGround);
    Box(world, "Tree", {3, 2, 0}, {1, 4, 1}, kTrees);
    Vector3 ground;
    EXPECT_TRUE(PhysicsTool::FindGroundPosition({0, 1, 0}, 10, 1 << kGround, ground));
    EXPECT_NEAR((ground - Vector3(0, 0, 0)).magnitude(), 0, 1e-4f);

    // The point at y 1 is inside the tree, which spans y 0 to 4, yet its top is found, so the
    // search starts above the given point. The result is false because the tree's layer is not in
    // the mask, but the position is still written.
    EXPECT_FALSE(PhysicsTool::FindGroundPosition({3, 1, 0}, 10, 1 << kGround, ground));
    EXPECT_NEAR((ground - Vector3(3, 4, 0)).magnitude(), 0, 1e-4f) << "the tree's top is reported";
    EXPECT_TRUE(PhysicsTool::FindGroundPosition({3, 1, 0}, 10, ground)) << "every layer is ground";

    // The floor ends at x 10, so nothing is hit at 50; the output is reset to zero and does not
    // keep the tree's top.
    EXPECT_FALSE(PhysicsTool::FindGroundPosition({50, 1, 0}, 10, ~0, ground));
    EXPECT_EQ(ground, Vector3::zero);

    // The tree, met at y 4, is listed before the floor at y 0.
    EXPECT_EQ(PhysicsTool::DetectGroundLayers({3, 10, 0}, 20), (std::vector<int>{kTrees, kGround}));
}

TEST_F(PhysicsToolTest, RaysAreAsLongAsTheirDirectionAndIgnoreTriggers) {
    Box(world, "Wall", {0, 0, 5}, {4, 4, 1});
    platform::SceneObject& zone = Box(world, "Zone", {0, 0, 2}, {4, 4, 1});
    // The zone fills z 1.5 to 2.5, in front of the wall. If triggers counted, the hit distance
    // below would be 1.5 instead of 4.5.
    zone.GetComponent<platform::BoxCollider>()->isTrigger = true;
    platform::RaycastHit hit;
    EXPECT_FALSE(PhysicsTool::RaycastCollision({0, 0, 0}, {0, 0, 4}, hit)) << "the wall begins at 4.5";
    ASSERT_TRUE(PhysicsTool::RaycastCollision({0, 0, 0}, {0, 0, 5}, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_FALSE(PhysicsTool::RaycastCollisionLayer({0, 0, 0}, {0, 0, 5}, 1 << 3, hit));
    EXPECT_FALSE(PhysicsTool::RaycastCollision({0, 0, 0}, Vector3::zero, hit));
}

TEST(PhysicsToolLayers, LayersAndMasksConvertBothWays) {
    // INT_MIN has bit 31 alone set, so layer 31 must be found in a negative mask.
    EXPECT_TRUE(PhysicsTool::IsLayerInLayerMask(31, INT_MIN));
    EXPECT_FALSE(PhysicsTool::IsLayerInLayerMask(30, INT_MIN));
    // 17 is 16 + 1, bits 4 and 0; the highest layer comes first.
    EXPECT_EQ(PhysicsTool::LayerMaskToLayers(17), (std::vector<int>{4, 0}));
    EXPECT_TRUE(PhysicsTool::LayerMaskToLayers(0).empty());
    EXPECT_EQ(PhysicsTool::LayerMaskToLayers(-1).size(), 32u);
    EXPECT_TRUE(PhysicsTool::IsAnyLayerInLayerMask({3, 4}, 17));
    EXPECT_FALSE(PhysicsTool::IsAnyLayerInLayerMask({3, 5}, 17));
    EXPECT_FALSE(PhysicsTool::IsAnyLayerInLayerMask({}, -1));
    // A normal with negative y is negated as a whole, not just in y. One with y 0 stays as it is.
    EXPECT_EQ(PhysicsTool::FlipNormalUp({0, -1, 0.5f}), Vector3(0, 1, -0.5f));
    EXPECT_EQ(PhysicsTool::FlipNormalUp({0, 0, 1}), Vector3(0, 0, 1));
}

// Shifting an int by a negative count or by 32 and more is undefined in C++, so the layer has to
// be reduced first: 33 becomes 1 (mask 2), -1 becomes 31 and -32 becomes 0.
TEST(PhysicsToolLayers, LayerNumbersOutsideTheRangeWrapModulo32) {
    EXPECT_EQ(PhysicsTool::LayerToLayerMask(0), 1);
    EXPECT_EQ(PhysicsTool::LayerToLayerMask(31), INT_MIN);
    EXPECT_EQ(PhysicsTool::LayerToLayerMask(33), 2);
    EXPECT_EQ(PhysicsTool::LayerToLayerMask(-1), INT_MIN);
    EXPECT_EQ(PhysicsTool::LayerToLayerMask(-32), 1);
    EXPECT_TRUE(PhysicsTool::IsLayerInLayerMask(36, 1 << 4));
}

}  // namespace
}  // namespace Tillora
