/*
 * Builds small worlds out of box or mesh colliders, bakes a navigation mesh over them and checks
 * the paths, samples and rays that come back. Adding a NavMeshSurface bakes at once, so colliders
 * and modifiers have to be in the world first, and a setting changed on the surface afterwards
 * takes effect through BuildNavMesh. The queries are static and take no world: they answer from
 * the surfaces that are enabled at that moment, so each case sets up its own world. Expected
 * values come from the box sizes and an agent radius of 0.5, with tolerances for the coarseness of
 * the bake.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/World.h"
#include "platform/geometry/MeshGeometry.h"
#include "platform/navigation/NavMesh.h"
#include "platform/physics/Physics.h"

using namespace platform;

namespace {

// The size is the full extent, so a box of height 1 centred at y = -0.5 has its top at y = 0. The
// collider is returned so that a caller can reach its object and add a modifier before the bake.
BoxCollider& Box(World& w, const char* name, const Vector3& center, const Vector3& size) {
    SceneObject& o = w.CreateObject(name);
    o.transform().SetPosition(center);
    auto& box = o.AddComponent<BoxCollider>();
    box.size = size;
    return box;
}

// A 20 x 20 floor with its top at y = 0 and a wall across it at z = 0 from x = -6 to 6; the
// surface is baked when added, after the geometry.
struct Arena {
    World world;
    // Null until Bake() has run.
    NavMeshSurface* surface = nullptr;

    explicit Arena(bool wall = true) {
        Box(world, "Floor", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
        // Leaves a gap 4 wide at each end, between the wall at |x| = 6 and the floor's edge at |x|
        // = 10.
        if (wall) Box(world, "Wall", Vector3(0, 1, 0), Vector3(12, 2, 0.5f));
    }
    // Kept apart from the constructor so that a test can alter the wall before the mesh is made
    // from it.
    void Bake() { surface = &world.CreateObject("Navigation").AddComponent<NavMeshSurface>(); }
};

// Whether the segment a-b passes within `margin` of the wall's footprint (|x| <= 6, |z| <= 0.25).
bool CrossesWall(const Vector3& a, const Vector3& b, float margin) {
    // Tests 101 points instead of solving for the crossing. A segment of length 10 is sampled
    // every 0.1, far finer than the 1.1 thickness of the footprint at a margin of 0.3, so a path
    // straight through can't slip between samples. Height is ignored.
    for (int i = 0; i <= 100; ++i) {
        Vector3 p = Vector3::Lerp(a, b, static_cast<float>(i) / 100.0f);
        if (std::fabs(p.x) < 6 + margin && std::fabs(p.z) < 0.25f + margin) return true;
    }
    return false;
}

TEST(NavMeshTest, PathAroundAWallIsCompleteAndItsCornersKeepClear) {
    Arena arena;
    arena.Bake();
    ASSERT_FALSE(arena.surface->navMeshData()->empty());
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath(Vector3(0, 0, -5), Vector3(0, 0, 5), NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // The start, a turn at each of the two corners of the wall's end, and the goal make at least
    // four.
    ASSERT_GE(path.corners.size(), 4u);
    EXPECT_NEAR((path.corners.front() - Vector3(0, 0, -5)).magnitude(), 0, 0.2f);
    EXPECT_NEAR((path.corners.back() - Vector3(0, 0, 5)).magnitude(), 0, 0.2f);
    for (size_t i = 0; i + 1 < path.corners.size(); ++i) {
        const Vector3& a = path.corners[i];
        const Vector3& b = path.corners[i + 1];
        // The mesh keeps a radius of 0.5 from the wall, so a margin of 0.3 leaves 0.2 for rounding
        // in the bake.
        EXPECT_FALSE(CrossesWall(a, b, 0.3f)) << a << " to " << b;
        EXPECT_NEAR(a.y, 0, 0.25f);
        // And physics agrees: nothing solid between the corners at knee height.
        EXPECT_FALSE(Physics::Raycast(a + Vector3::up * 0.5f, b - a, (b - a).magnitude())) << a << " to " << b;
    }
    // The way round goes past one end of the wall.
    bool pastEnd = false;
    // The same 0.3 margin past the wall's end at |x| = 6. Either end will do, since both ways
    // round are equally long.
    for (const Vector3& c : path.corners) pastEnd = pastEnd || std::fabs(c.x) > 6.3f;
    EXPECT_TRUE(pastEnd);
}

TEST(NavMeshTest, PathWithoutTheWallIsStraight) {
    Arena arena(false);
    arena.Bake();
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath(Vector3(0, 0, -5), Vector3(0, 0, 5), NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // Only the start and the goal: an open floor must not add corners in between.
    EXPECT_EQ(path.corners.size(), 2u);
}

TEST(NavMeshTest, PathToAnUnreachableIslandIsPartial) {
    World world;
    Box(world, "Mainland", Vector3(0, -0.5f, 0), Vector3(10, 1, 10));
    // Spans x = 10 to 14, which leaves a gap of 5 from the mainland's side at x = 5.
    Box(world, "Island", Vector3(12, -0.5f, 0), Vector3(4, 1, 4));
    world.CreateObject("Navigation").AddComponent<NavMeshSurface>();
    NavMeshPath path;
    // A partial path still returns true, so the status is what tells it from a complete one.
    ASSERT_TRUE(NavMesh::CalculatePath(Vector3(-3, 0, 0), Vector3(12, 0, 0), NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    ASSERT_GE(path.corners.size(), 2u);
    // It ends on the mainland's edge, a radius in from its side at x = 5.
    EXPECT_NEAR(path.corners.back().x, 4.5f, 0.25f);
    // The goal lies at z = 0, so the nearest point of the mainland's edge is straight across from
    // it.
    EXPECT_NEAR(path.corners.back().z, 0.0f, 0.25f);
    // The island itself has a mesh of its own.
    ASSERT_TRUE(NavMesh::CalculatePath(Vector3(11, 0, 0), Vector3(13, 0, 0), NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
}

TEST(NavMeshTest, PointsBeyondTheSnapDistanceGiveAnInvalidPath) {
    Arena arena;
    arena.Bake();
    NavMeshPath path;
    struct Case {
        Vector3 from, to;
    };
    // In turn: a goal far off the floor, a start far off it, and a start 5 above it. Either end
    // alone is enough to make the path invalid.
    for (const Case& c : {Case{Vector3(0, 0, -5), Vector3(40, 0, 0)}, Case{Vector3(40, 0, 0), Vector3(0, 0, -5)},
                          Case{Vector3(0, 5, -5), Vector3(0, 0, 5)}}) {
        // Leaves a stale corner in the reused path, so the check below fails unless the failed
        // query empties it.
        path.corners.push_back(Vector3::one);
        EXPECT_FALSE(NavMesh::CalculatePath(c.from, c.to, NavMesh::AllAreas, path));
        EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
        EXPECT_TRUE(path.corners.empty());
    }
    // Within the snap distance a point off the mesh is taken to the mesh.
    EXPECT_TRUE(NavMesh::CalculatePath(Vector3(0, 1.5f, -5), Vector3(10.5f, 0, 5), NavMesh::AllAreas, path));
    // The start hangs 1.5 above the floor. The goal is 0.5 outside the floor's edge at x = 10,
    // which puts it about 1 from the mesh, as that stops a radius short of the edge.
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    EXPECT_NEAR(path.corners.front().y, 0, 0.25f);
}

TEST(NavMeshTest, SamplePositionFindsTheNearestMeshPoint) {
    Arena arena;
    arena.Bake();
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition(Vector3(2, 1, 3), hit, 2.0f, NavMesh::AllAreas));
    EXPECT_NEAR((hit.position - Vector3(2, 0, 3)).magnitude(), 0, 0.25f);
    // The point is 1 above the floor, so the distance is the height alone.
    EXPECT_NEAR(hit.distance, 1, 0.25f);
    // The mask has the bit of the area that was hit: 1 << 0 for ground without an override.
    EXPECT_EQ(hit.mask, 1);
    // 3 above the floor is out of the range of 2. The hit still holds the earlier success, so its
    // flag has to be reset by the failed call.
    EXPECT_FALSE(NavMesh::SamplePosition(Vector3(2, 3, 3), hit, 2.0f, NavMesh::AllAreas));
    EXPECT_FALSE(hit.hit);
}

TEST(NavMeshTest, RaycastOnTheMeshStopsAtTheWall) {
    Arena arena;
    arena.Bake();
    NavMeshHit hit;
    // True means the ray was blocked before its end, not that the way is free.
    EXPECT_TRUE(NavMesh::Raycast(Vector3(0, 0, -5), Vector3(0, 0, 5), hit, NavMesh::AllAreas));
    // The wall's face at z = -0.25 less the radius of 0.5.
    EXPECT_NEAR(hit.position.z, -0.75f, 0.25f);
    // At x = 8 the ray clears the mesh's hole round the wall, which ends near x = 6.5.
    EXPECT_FALSE(NavMesh::Raycast(Vector3(8, 0, -5), Vector3(8, 0, 5), hit, NavMesh::AllAreas));
}

// A 20 x 20 floor given as a mesh: one quad of two triangles, wound as fronts (clockwise seen from
// above in the left-handed world) or reversed.
std::shared_ptr<MeshGeometry> FloorQuad(bool frontUp) {
    auto mesh = std::make_shared<MeshGeometry>();
    // Listed clockwise seen from above, so 0, 1, 2 faces up: the cross product of its edges (0, 0,
    // 20) and (20, 0, 20) is (0, 400, 0). Swapping the last two indices of a triangle turns it
    // over.
    mesh->vertices = {Vector3(-10, 0, -10), Vector3(-10, 0, 10), Vector3(10, 0, 10), Vector3(10, 0, -10)};
    mesh->triangles =
        frontUp ? std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3} : std::vector<std::uint32_t>{0, 2, 1, 0, 3, 2};
    mesh->RecalculateBounds();
    return mesh;
}

TEST(NavMeshTest, MeshFloorIsWalkedOnOnlyWhenItsFrontFacesUp) {
    for (bool frontUp : {true, false}) {
        World world;
        auto& collider = world.CreateObject("Floor").AddComponent<MeshCollider>();
        // Has to be set before the surface is added below, because that is when the geometry is
        // read.
        collider.sharedMesh = FloorQuad(frontUp);
        auto& surface = world.CreateObject("Navigation").AddComponent<NavMeshSurface>();
        EXPECT_EQ(surface.navMeshData()->empty(), !frontUp) << frontUp;
        // Physics sees the same front: a ray from above hits the floor only when it faces up.
        EXPECT_EQ(Physics::Raycast(Vector3(1, 5, 1), Vector3::down), frontUp);
    }
}

TEST(NavMeshTest, GivenMeshIsBakedInTheSurfaceSpace) {
    World world;
    SceneObject& o = world.CreateObject("Navigation");
    o.transform().SetPosition(Vector3(100, 3, 0));
    auto& surface = o.AddComponent<NavMeshSurface>();
    surface.sourceMesh = FloorQuad(true);
    // The bake on adding ran before sourceMesh was set, so the mesh has to be built again.
    surface.BuildNavMesh();
    NavMeshHit hit;
    // The quad is centred on its own origin. With a range of only 0.5 the sample succeeds just
    // when the surface's offset of (100, 3, 0) has been applied.
    ASSERT_TRUE(NavMesh::SamplePosition(Vector3(100, 3, 0), hit, 0.5f, NavMesh::AllAreas));
    EXPECT_NEAR(hit.position.y, 3, 0.25f);
}

TEST(NavMeshTest, BodiesTriggersAndIgnoredCollidersAreNotBaked) {
    // Each variant takes the wall out of the bake in a different way. The proof is the same for
    // all four: a straight path of two corners through the place where the wall stands.
    for (int variant = 0; variant < 4; ++variant) {
        Arena arena;
        SceneObject& wall = arena.world.Find("Wall")->transform().gameObject();
        switch (variant) {
            case 0: wall.AddComponent<Rigidbody>().isKinematic = true; break;
            case 1: wall.GetComponent<BoxCollider>()->isTrigger = true; break;
            case 2: wall.AddComponent<NavMeshModifier>().ignoreFromBuild = true; break;
            case 3: wall.SetLayer(8); break;
        }
        arena.Bake();
        if (variant == 3) {
            // The mask belongs to the surface, which exists only after Bake(). That first bake
            // includes the wall, and the second has to replace it.
            arena.surface->layerMask = ~(1 << 8);
            arena.surface->BuildNavMesh();
        }
        NavMeshPath path;
        ASSERT_TRUE(NavMesh::CalculatePath(Vector3(0, 0, -5), Vector3(0, 0, 5), NavMesh::AllAreas, path));
        EXPECT_EQ(path.corners.size(), 2u) << variant;
    }
}

// A floor whose middle strip (|z| < 2) is area 3.
struct Strip {
    World world;
    Strip(int area) {
        // South covers z = -10 to -2, the strip -2 to 2 and North 2 to 10. They touch at equal
        // height, so the ground is continuous and only the area differs.
        Box(world, "South", Vector3(0, -0.5f, -6), Vector3(20, 1, 8));
        Box(world, "North", Vector3(0, -0.5f, 6), Vector3(20, 1, 8));
        BoxCollider& strip = Box(world, "Strip", Vector3(0, -0.5f, 0), Vector3(20, 1, 4));
        // Added before the surface, so that the first bake already gives the strip its area.
        auto& modifier = strip.gameObject().AddComponent<NavMeshModifier>();
        modifier.overrideArea = true;
        modifier.area = area;
        world.CreateObject("Navigation").AddComponent<NavMeshSurface>();
    }
};

TEST(NavMeshTest, AreaMaskKeepsPathsOutOfExcludedAreas) {
    // One low and one high area number, so that a mask cut down to a few bits would show up.
    for (int area : {3, 20}) {
        Strip strip(area);
        NavMeshPath path;
        // Bit 0 is the ground on both sides. For area 3 the masks are 1 | 8 = 9 with the strip and
        // ~8 without it.
        int withArea = 1 | (1 << area);
        int withoutArea = ~(1 << area);
        ASSERT_TRUE(NavMesh::CalculatePath(Vector3(0, 0, -6), Vector3(0, 0, 6), withArea, path)) << area;
        EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete) << area;
        ASSERT_TRUE(NavMesh::CalculatePath(Vector3(0, 0, -6), Vector3(0, 0, 6), withoutArea, path)) << area;
        // The strip spans the whole width of the floor, so without it there is no way round and
        // the path ends on the south side.
        EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial) << area;
        // A mask naming a neighbouring high area only still leaves this one out.
        ASSERT_TRUE(NavMesh::CalculatePath(Vector3(0, 0, -6), Vector3(0, 0, 6), 1 | (1 << (area + 1)), path)) << area;
        EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial) << area;
        NavMeshHit hit;
        ASSERT_TRUE(NavMesh::SamplePosition(Vector3(0, 0, 0), hit, 0.5f, NavMesh::AllAreas));
        EXPECT_EQ(hit.mask, 1 << area);
    }
}

TEST(NavMeshTest, AreaCostsSteerPathsAroundExpensiveGround) {
    World world;
    Box(world, "Floor", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
    // Its top is at y = 0.05, just above the floor, so the mud is the upper surface where the two
    // overlap.
    BoxCollider& mud = Box(world, "Mud", Vector3(0, -0.45f, 0), Vector3(4, 1, 4));
    auto& modifier = mud.gameObject().AddComponent<NavMeshModifier>();
    modifier.overrideArea = true;
    modifier.area = 4;
    world.CreateObject("Navigation").AddComponent<NavMeshSurface>();
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath(Vector3(0, 0, -6), Vector3(0, 0, 6), NavMesh::AllAreas, path));
    EXPECT_EQ(path.corners.size(), 2u);
    // Taking cost as a factor on length, the straight way now costs 8 + 4 * 20 = 88, while going
    // round the 4 x 4 patch is about 13 long. There is no new bake: the cost applies when the path
    // is searched.
    NavMesh::SetAreaCost(4, 20);
    EXPECT_EQ(NavMesh::GetAreaCost(4), 20);
    ASSERT_TRUE(NavMesh::CalculatePath(Vector3(0, 0, -6), Vector3(0, 0, 6), NavMesh::AllAreas, path));
    EXPECT_GT(path.corners.size(), 2u);
    EXPECT_EQ(NavMesh::GetAreaFromName("Jump"), 2);
    // An unknown name gives -1, which is not a usable area number.
    EXPECT_EQ(NavMesh::GetAreaFromName("Swamp"), -1);
}

TEST(NavMeshTest, DisabledSurfaceOffersNoMesh) {
    Arena arena;
    arena.Bake();
    NavMeshPath path;
    arena.surface->SetEnabled(false);
    EXPECT_FALSE(NavMesh::CalculatePath(Vector3(0, 0, -5), Vector3(0, 0, 5), NavMesh::AllAreas, path));
    // Enabling is enough to bring the mesh back, without another call to BuildNavMesh.
    arena.surface->SetEnabled(true);
    EXPECT_TRUE(NavMesh::CalculatePath(Vector3(0, 0, -5), Vector3(0, 0, 5), NavMesh::AllAreas, path));
}

}  // namespace
