/*
 * Checks that NavMeshTool::CalculatePath answers through its callback before it returns, whether
 * or not a path exists. Each test builds a fresh Floor, and the callbacks write to captured locals
 * that are read right after the call, with no world step in between.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/navigation/NavMesh.h"
#include "platform/physics/Physics.h"
#include "tillora/core/tools/NavMeshTool.h"

namespace Tillora {
namespace {

using platform::Vector3;

// A 20 x 20 floor with its top at y = 0, baked into a navigation mesh.
struct Floor {
    platform::World world;
    Floor() {
        platform::SceneObject& floor = world.CreateObject("Floor");
        // The box is 1 high, so a centre at -0.5 puts its top at -0.5 + 0.5 = 0, the height the
        // queries use.
        floor.transform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<platform::BoxCollider>().size = {20, 1, 20};
        world.CreateObject("Navigation").AddComponent<platform::NavMeshSurface>();
    }
};

TEST(NavMeshToolTest, ThePathIsComputedAndCalledBackWithinTheCall) {
    Floor floor;
    int calls = 0;
    NavMeshToolPath answer;
    NavMeshTool::CalculatePath({-5, 0, -5}, {5, 0, 5}, platform::NavMesh::AllAreas, [&](const NavMeshToolPath& p) {
        ++calls;
        answer = p;
    });
    ASSERT_EQ(calls, 1);
    EXPECT_TRUE(answer.completed);
    EXPECT_TRUE(answer.success);
    EXPECT_EQ(answer.from, Vector3(-5, 0, -5));
    EXPECT_EQ(answer.layerMask, platform::NavMesh::AllAreas);
    ASSERT_GE(answer.path.size(), 2u);
    EXPECT_NEAR((answer.path.back() - Vector3(5, 0, 5)).magnitude(), 0, 0.2f);
}

TEST(NavMeshToolTest, AFailedQueryStillCallsBack) {
    Floor floor;
    int calls = 0;
    // The floor reaches only 10 units from its centre, so a goal at 50 lies off the mesh.
    NavMeshTool::CalculatePath({-5, 0, -5}, {50, 0, 50}, platform::NavMesh::AllAreas, [&](const NavMeshToolPath& p) {
        ++calls;
        EXPECT_TRUE(p.completed);
        EXPECT_FALSE(p.success);
    });
    EXPECT_EQ(calls, 1);
    NavMeshTool::CalculatePath({0, 0, 0}, {1, 0, 1}, 0, [&](const NavMeshToolPath& p) {
        ++calls;
        EXPECT_FALSE(p.success) << "no area allowed";
    });
    // The count carries over from the first query: 2 means one callback for each.
    EXPECT_EQ(calls, 2);
    NavMeshTool::CalculateThread();   // an empty queue is harmless
}

}  // namespace
}  // namespace Tillora
