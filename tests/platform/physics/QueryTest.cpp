/*
 * Tests ray casts, sphere casts and overlap queries by placing a few colliders at known
 * coordinates and comparing the hits with distances worked out by hand. The Physics calls take no
 * world argument, so a test builds its World first and keeps it alive while it asks. Nearly all
 * the tests ask without stepping the world, which means a collider has to be found from the moment
 * it is added, moved, disabled or destroyed. The ray shape and filter tests are tables: a row
 * supplies the query and the answer, and one test body runs them all.
 */
#include <gtest/gtest.h>

#include "fixtures/PhysicsFixture.h"

using namespace platform;
using namespace physics_test;

namespace {

// One row of the shape table. The direction may have any length, and distance and normal are
// compared only when hits is true, so rows for a miss leave them empty.
struct RayCase {
    const char* name;
    ColliderShape::Kind kind;
    Vector3 origin;
    Vector3 direction;
    bool hits;
    float distance;
    Vector3 normal;

    friend void PrintTo(const RayCase& c, std::ostream* out) { *out << c.name; }
};

// One collider of each kind at (0, 0, 5): a unit box, a sphere of radius 0.5, a capsule of
// height 2 along y and a cube mesh of side 1, each turned 90 degrees about y (which a cube,
// sphere and capsule do not show) and scaled by 2 on the ray's axis only for the box.
Collider& Place(World& world, ColliderShape::Kind kind) {
    SceneObject& o = Object(world, "Target", Vector3(0, 0, 5));
    switch (kind) {
        case ColliderShape::Kind::Box: {
            // The turn carries local x onto world z, so the scale of 2 makes the box span z 4 to 6
            // while it stays 1 wide in x and y. If scale and rotation were applied in the wrong
            // order, or the scale were dropped, the front face would not be at the 4.0 that
            // BoxFront expects.
            o.transform().SetLocalScale(Vector3(2, 1, 1));  // x of the object is world z after the turn
            o.transform().SetRotation(Quaternion::Euler(0, 90, 0));
            return AddBox(o, Vector3::one);
        }
        case ColliderShape::Kind::Sphere: return AddSphere(o, 0.5f);
        // No size is set, so the rows rest on the component's defaults: a ray down from y 5 meets
        // the tip after 4.0, at y 1, and a ray along z meets the side after 4.5, at radius 0.5.
        case ColliderShape::Kind::Capsule: return o.AddComponent<CapsuleCollider>();
        case ColliderShape::Kind::Mesh: {
            auto& m = o.AddComponent<MeshCollider>();
            // The mesh is assigned after the component was added and no step follows, so the query
            // itself has to pick up the new geometry.
            m.sharedMesh = CubeGeometry();
            return m;
        }
    }
    // Reached only for a kind the switch does not handle. Throwing fails the test at once, where
    // running off the end of a function that returns a reference would be undefined behaviour.
    throw std::logic_error("kind");
}

class RayShapeTest : public ::testing::TestWithParam<RayCase> {};

TEST_P(RayShapeTest, HitsWhereTheRayEntersAndNeverFromInside) {
    const RayCase& c = GetParam();
    World world;
    Place(world, c.kind);
    RaycastHit hit;
    bool got = Physics::Raycast(c.origin, c.direction, hit, 100.0f);
    // An assertion that ends the test, so that a wrong miss does not go on to read a hit that was
    // never filled in.
    ASSERT_EQ(got, c.hits);
    if (!c.hits) return;
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    // The distance is in world units along the normalised direction. For the row whose direction
    // is only 0.001 long, 4.5 still means the point at z 4.5; multiplying by the raw direction
    // would give z 0.0045.
    EXPECT_NEAR((hit.point - (c.origin + c.direction.normalized() * c.distance)).magnitude(), 0, 1e-3f);
    EXPECT_NEAR((hit.normal - c.normal).magnitude(), 0, 1e-3f) << hit.normal;
    EXPECT_EQ(hit.transform()->gameObject().name, "Target");
}

using K = ColliderShape::Kind;
// The inside rows start within the solid: z 5.5 lies in the box's 4 to 6, z 5.2 is 0.2 from the
// sphere's centre, and y 0.9 is 0.4 from the centre of the capsule's upper cap at y 0.5.
// BoxMissedBeside runs at x 0.6, just past the half width of 0.5. The row name becomes part of the
// test name, so it must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Shapes, RayShapeTest,
    ::testing::Values(RayCase{"BoxFront", K::Box, Vector3::zero, Vector3::forward, true, 4.0f, Vector3::back},
                      RayCase{"BoxFromAbove", K::Box, Vector3(0, 3, 5.5f), Vector3::down, true, 2.5f, Vector3::up},
                      RayCase{"BoxFromInside", K::Box, Vector3(0, 0, 5.5f), Vector3::forward, false, 0, {}},
                      RayCase{"BoxMissedBeside", K::Box, Vector3(0.6f, 0, 0), Vector3::forward, false, 0, {}},
                      RayCase{"SphereFront", K::Sphere, Vector3::zero, Vector3::forward, true, 4.5f, Vector3::back},
                      RayCase{"SphereFromInside", K::Sphere, Vector3(0, 0, 5.2f), Vector3::back, false, 0, {}},
                      RayCase{"CapsuleSide", K::Capsule, Vector3(0, 0.5f, 0), Vector3::forward, true, 4.5f,
                              Vector3::back},
                      RayCase{"CapsuleTip", K::Capsule, Vector3(0, 5, 5), Vector3::down, true, 4.0f, Vector3::up},
                      RayCase{"CapsuleFromInside", K::Capsule, Vector3(0, 0.9f, 5), Vector3::up, false, 0, {}},
                      RayCase{"MeshFront", K::Mesh, Vector3::zero, Vector3::forward, true, 4.5f, Vector3::back},
                      RayCase{"MeshFromInside", K::Mesh, Vector3(0, 0, 5), Vector3::forward, false, 0, {}},
                      RayCase{"TinyDirectionIsNormalised", K::Sphere, Vector3::zero, Vector3::forward * 0.001f, true,
                              4.5f, Vector3::back}),
    [](const auto& info) { return std::string(info.param.name); });

// The first box spans z -1 to 1 around the ray's origin, so the ray crosses its far face at 1.
// That exit does not count as a hit: the answer is the front of the second box at 5 - 0.5 = 4.5.
// RaycastAll keeps the same rule and returns one hit, not two.
TEST(QueryTest, RayFromInsideABoxHitsTheNextColliderNotTheBox) {
    World world;
    AddBox(Object(world, "Around", Vector3::zero), Vector3(2, 2, 2));
    AddBox(Object(world, "Ahead", Vector3(0, 0, 5)), Vector3(1, 1, 1));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "Ahead");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    auto all = Physics::RaycastAll(Vector3::zero, Vector3::forward);
    ASSERT_EQ(all.size(), 1u);
}

// One row of the filter table. The mask holds one bit per layer, and globalHitsTriggers matters
// only where the row's trigger choice is UseGlobal.
struct FilterCase {
    const char* name;
    int mask;
    QueryTriggerInteraction triggers;
    bool globalHitsTriggers;
    const char* expected;  // nearest object hit, "" for none

    friend void PrintTo(const FilterCase& c, std::ostream* out) { *out << c.name; }
};

class RayFilterTest : public ::testing::TestWithParam<FilterCase> {};

// Along +z: a trigger on layer 0 at z 2, "Ignore Raycast" at z 4, layer 8 at z 6, layer 9 at z 8.
TEST_P(RayFilterTest, LayerMaskAndTriggerChoice) {
    const FilterCase& c = GetParam();
    World world;
    AddBox(Object(world, "Trigger", Vector3(0, 0, 2)), Vector3::one, true);
    SceneObject& ignored = Object(world, "Ignored", Vector3(0, 0, 4));
    // Layer 2 is the built-in "Ignore Raycast" layer, which DefaultRaycastLayers leaves out and
    // AllLayers includes.
    ignored.SetLayer(2);
    AddBox(ignored, Vector3::one);
    SceneObject& eight = Object(world, "Eight", Vector3(0, 0, 6));
    eight.SetLayer(8);
    AddBox(eight, Vector3::one);
    SceneObject& nine = Object(world, "Nine", Vector3(0, 0, 8));
    nine.SetLayer(9);
    AddBox(nine, Vector3::one);
    // Set by every row, so that no row depends on the value an earlier one left behind.
    Physics::SetQueriesHitTriggers(c.globalHitsTriggers);

    RaycastHit hit;
    bool got = Physics::Raycast(Vector3::zero, Vector3::forward, hit, Physics::Infinity, c.mask, c.triggers);
    EXPECT_EQ(got ? hit.collider->gameObject().name : std::string(), c.expected);
}

using Q = QueryTriggerInteraction;
// The nearest object that passes both filters wins. With triggers ignored and the default layers,
// the ray passes the trigger at z 2 and layer 2 at z 4 and stops at "Eight"; with AllLayers it
// already stops at "Ignored". Layer 31 uses the sign bit of the mask, so the shift is done
// unsigned and the int comes out negative; that must still mean one layer, which is empty here,
// and not all of them.
INSTANTIATE_TEST_SUITE_P(
    Filters, RayFilterTest,
    ::testing::Values(FilterCase{"DefaultLayersHitTrigger", Physics::DefaultRaycastLayers, Q::UseGlobal, true,
                                 "Trigger"},
                      FilterCase{"GlobalIgnoresTriggers", Physics::DefaultRaycastLayers, Q::UseGlobal, false, "Eight"},
                      FilterCase{"IgnoreTriggers", Physics::DefaultRaycastLayers, Q::Ignore, true, "Eight"},
                      FilterCase{"CollideOverridesGlobal", Physics::DefaultRaycastLayers, Q::Collide, false, "Trigger"},
                      FilterCase{"AllLayersSeeIgnoreRaycast", Physics::AllLayers, Q::Ignore, true, "Ignored"},
                      FilterCase{"OnlyLayerNine", 1 << 9, Q::Collide, true, "Nine"},
                      FilterCase{"Layer31Only", static_cast<int>(1u << 31), Q::Collide, true, ""},
                      FilterCase{"NoLayers", 0, Q::Collide, true, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The objects are created out of order, far before near, so the expected order can only come from
// sorting by distance: fronts at 2.5, 4.5 and 7.5. The ray passes through both the front and the
// back of the mesh, yet the mesh counts once. The box at x 3 is never touched.
TEST(QueryTest, RaycastAllGivesEveryColliderOnceNearestFirst) {
    World world;
    AddBox(Object(world, "Far", Vector3(0, 0, 8)), Vector3::one);
    AddSphere(Object(world, "Near", Vector3(0, 0, 3)), 0.5f);
    auto& mesh = Object(world, "Mesh", Vector3(0, 0, 5)).AddComponent<MeshCollider>();
    mesh.sharedMesh = CubeGeometry();
    AddBox(Object(world, "Aside", Vector3(3, 0, 5)), Vector3::one);
    auto hits = Physics::RaycastAll(Vector3::zero, Vector3::forward, 20.0f);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider->gameObject().name, "Near");
    EXPECT_EQ(hits[1].collider->gameObject().name, "Mesh");
    EXPECT_EQ(hits[2].collider->gameObject().name, "Far");
    EXPECT_NEAR(hits[1].distance, 4.5f, 1e-3f);
    // A limit of 2.0 ends the ray before the nearest front at 2.5.
    EXPECT_TRUE(Physics::RaycastAll(Vector3::zero, Vector3::forward, 2.0f).empty());
}

TEST(QueryTest, QueriesSeeTransformsMovedEarlierInTheFrame) {
    World world;
    SceneObject& box = Object(world, "Box", Vector3(0, 0, 5));
    AddBox(box, Vector3::one);
    world.Step(kStep);
    EXPECT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward));
    // No step follows this move, so the query has to bring the collider up to date itself. Both
    // the old place, now empty, and the new one are asked, since a stale copy could show up as
    // either error.
    box.transform().SetPosition(Vector3(10, 0, 5));
    EXPECT_FALSE(Physics::Raycast(Vector3::zero, Vector3::forward));
    EXPECT_TRUE(Physics::Raycast(Vector3(10, 0, 0), Vector3::forward));

    // A parent's move carries its children's colliders along.
    SceneObject& holder = Object(world, "Holder", Vector3::zero);
    // The holder is still at the origin here, so the box stays at x 10 on joining it. Moving the
    // holder to -20 then puts the box at x -10, though its own transform was never set again.
    box.transform().SetParent(&holder.transform());
    holder.transform().SetPosition(Vector3(-20, 0, 0));
    EXPECT_TRUE(Physics::Raycast(Vector3(-10, 0, 0), Vector3::forward));
}

TEST(QueryTest, ScaleAndCentreOfTheObjectShapeTheCollider) {
    World world;
    SceneObject& o = Object(world, "Box", Vector3(0, 0, 5));
    o.transform().SetLocalScale(Vector3(1, 1, 4));
    auto& box = AddBox(o, Vector3::one);
    // The centre is given in the object's local space and scaled with it: 0.5 * 4 = 2, which puts
    // the middle of the box at z 7. Its length of 4 then spans z 5 to 9, so the ray hits at 5.0.
    box.center = Vector3(0, 0, 0.5f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, hit));
    EXPECT_NEAR(hit.distance, 5.0f, 1e-4f);
    Bounds b = box.bounds();
    EXPECT_NEAR((b.center - Vector3(0, 0, 7)).magnitude(), 0, 1e-4f);
    EXPECT_NEAR((b.size() - Vector3(1, 1, 4)).magnitude(), 0, 1e-4f);
    // A disabled collider reports bounds of zero size and is skipped by queries, without a step in
    // between.
    box.SetEnabled(false);
    EXPECT_EQ(box.bounds().size(), Vector3::zero);
    EXPECT_FALSE(Physics::Raycast(Vector3::zero, Vector3::forward));
}

TEST(QueryTest, DestroyedColliderIsNotHitEvenBeforeItsRemoval) {
    World world;
    SceneObject& o = Object(world, "Box", Vector3(0, 0, 5));
    AddBox(o, Vector3::one);
    EXPECT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward));
    // No step runs after this call, so the query must leave out a collider whose object is marked
    // for destruction, even while its removal is pending.
    world.Destroy(o);
    EXPECT_FALSE(Physics::Raycast(Vector3::zero, Vector3::forward));
}

// The hit distance is how far the sphere's centre travels, not how far away the touched point is.
// The wall's face is at z 4.5, so a sphere of radius 0.5 stops with its centre at 4.0 while the
// point lies at 4.5. A limit of 3.9 therefore falls just short. A collider overlapped at the start
// is not reported in either direction, which is why the cast backwards finds nothing.
TEST(QueryTest, SphereCastStopsWhereTheSphereTouches) {
    World world;
    AddBox(Object(world, "Wall", Vector3(0, 0, 5)), Vector3(4, 4, 1));
    AddBox(Object(world, "Start", Vector3::zero), Vector3(0.2f, 0.2f, 0.2f));  // overlapped at the start
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast(Vector3::zero, 0.5f, Vector3::forward, hit, 10.0f));
    EXPECT_EQ(hit.collider->gameObject().name, "Wall");
    EXPECT_NEAR(hit.distance, 4.0f, 0.02f);
    EXPECT_NEAR(hit.point.z, 4.5f, 0.02f);
    EXPECT_NEAR((hit.normal - Vector3::back).magnitude(), 0, 0.02f);
    EXPECT_FALSE(Physics::SphereCast(Vector3::zero, 0.5f, Vector3::forward, hit, 3.9f));
    EXPECT_FALSE(Physics::SphereCast(Vector3::zero, 0.5f, Vector3::back, hit, 10.0f));
}

// The near sphere, the trigger and the box on layer 8 each come within 0.5 of the origin, so a
// radius of 1 finds all three and a radius of 0.4 none. The names are compared as ordered lists,
// and the expected order is that of creation.
TEST(QueryTest, OverlapsFindTouchingCollidersByLayerAndTriggerChoice) {
    World world;
    AddSphere(Object(world, "Near", Vector3(1, 0, 0)), 0.5f);
    AddBox(Object(world, "Far", Vector3(5, 0, 0)), Vector3::one);
    AddBox(Object(world, "Trigger", Vector3(-1, 0, 0)), Vector3::one, true);
    SceneObject& other = Object(world, "OtherLayer", Vector3(0, 1, 0));
    other.SetLayer(8);
    AddBox(other, Vector3::one);

    auto names = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (Collider* c : cs) out.push_back(c->gameObject().name);
        return out;
    };
    EXPECT_EQ(names(Physics::OverlapSphere(Vector3::zero, 1.0f)),
              (std::vector<std::string>{"Near", "Trigger", "OtherLayer"}));
    // Mask 1 is layer 0 alone, which drops the box on layer 8; ignoring triggers drops the
    // trigger.
    EXPECT_EQ(names(Physics::OverlapSphere(Vector3::zero, 1.0f, 1, QueryTriggerInteraction::Ignore)),
              std::vector<std::string>{"Near"});
    EXPECT_TRUE(Physics::OverlapSphere(Vector3::zero, 0.4f).empty());
    // The second argument holds half extents: the box reaches x 4.6 and meets the far box, which
    // begins at 4.5. Read as a full size it would end at 4.3 and miss.
    EXPECT_EQ(names(Physics::OverlapBox(Vector3(4, 0, 0), Vector3(0.6f, 0.1f, 0.1f))), std::vector<std::string>{"Far"});
    // Turned by 45 degrees the box reaches further along x.
    EXPECT_TRUE(Physics::OverlapBox(Vector3(3.5f, 0, 0), Vector3(0.9f, 0.9f, 0.1f), Quaternion::identity).empty());
    // Unturned, the box ends at 3.5 + 0.9 = 4.4. Turned about z, its corner points along x and
    // reaches 3.5 + 0.9 * 1.414, about 4.77.
    EXPECT_EQ(names(Physics::OverlapBox(Vector3(3.5f, 0, 0), Vector3(0.9f, 0.9f, 0.1f), Quaternion::Euler(0, 0, 45))),
              std::vector<std::string>{"Far"});
    EXPECT_TRUE(Physics::CheckSphere(Vector3(5, 0, 0), 0.1f));
}

TEST(QueryTest, LayerMaskHelpersNameTheBuiltInLayers) {
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    LayerMask::SetLayerName(9, "Floor");
    // Bits 0, 4 and 9 give 1, 16 and 512. A name that is not known adds no bit, although
    // NameToLayer returns -1 for it.
    EXPECT_EQ(LayerMask::GetMask({"Default", "Water", "Floor", "Nope"}), 1 | 16 | 512);
    EXPECT_EQ(LayerMask::LayerToName(9), "Floor");
    // An index past the last layer, 31, is answered and does not throw.
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    // Layer names belong to no World, so the name given above would otherwise outlast this test.
    LayerMask::SetLayerName(9, "");
}

}  // namespace
