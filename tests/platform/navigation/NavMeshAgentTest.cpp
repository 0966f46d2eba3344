/*
 * Drives a navigation agent through a small simulated world and checks where it ends up. Most
 * tests build the same yard, set a destination on the agent, step the world at a fixed rate and
 * then compare positions. The movement happens while the world steps, so setting a destination
 * only prepares the path. The last test starts without any mesh and adds one later.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/core/World.h"
#include "platform/navigation/NavMesh.h"
#include "platform/physics/Physics.h"

using namespace platform;

namespace {

// Thirty steps make one simulated second, so counts such as 30 * 15 read as 15 seconds.
constexpr float kFrame = 1.0f / 30.0f;

// Distance on the ground. Height is left out because the agent may stand a little off y = 0, for
// which the tests allow 0.25.
float Flat(const Vector3& a, const Vector3& b) { return Vector3::Distance(Vector3(a.x, 0, a.z), Vector3(b.x, 0, b.z)); }

// Lets a test run its own code inside the world's update; an empty fn does nothing.
class EachFrame : public Behaviour {
public:
    std::function<void()> fn;
    void Update() override {
        if (fn) fn();
    }
};

// The arena of the path tests: a 20 x 20 floor, a wall across z = 0 from x = -6 to 6, and an
// agent at (0, 0, -5) on the south side.
struct Yard {
    World world;
    SceneObject* walker = nullptr;
    NavMeshAgent* agent = nullptr;

    // The colliders are in place before the surface is added, and the tests set destinations
    // without building the mesh themselves. The floor is 1 thick and centred at -0.5, so its top
    // is at y = 0.
    Yard() {
        SceneObject& floor = world.CreateObject("Floor");
        floor.transform().SetPosition(Vector3(0, -0.5f, 0));
        floor.AddComponent<BoxCollider>().size = Vector3(20, 1, 20);
        SceneObject& wall = world.CreateObject("Wall");
        wall.transform().SetPosition(Vector3(0, 1, 0));
        wall.AddComponent<BoxCollider>().size = Vector3(12, 2, 0.5f);
        world.CreateObject("Navigation").AddComponent<NavMeshSurface>();
        walker = &world.CreateObject("Walker");
        walker->transform().SetPosition(Vector3(0, 0, -5));
        agent = &walker->AddComponent<NavMeshAgent>();
    }
    Vector3 position() const { return walker->transform().position(); }
};

TEST(NavMeshAgentTest, ReachesItsDestinationAroundTheWallAndStopsWithinStoppingDistance) {
    Yard yard;
    yard.agent->stoppingDistance = 0.5f;
    Vector3 goal(0, 0, 5);
    ASSERT_TRUE(yard.agent->SetDestination(goal));
    EXPECT_FALSE(yard.agent->pathPending());
    EXPECT_TRUE(yard.agent->hasPath());
    EXPECT_EQ(yard.agent->pathStatus(), NavMeshPathStatus::PathComplete);
    // The straight line is 10 long. Passing the wall's end at x = 6 takes at least 2 * sqrt(36 +
    // 25), about 15.6.
    EXPECT_GT(yard.agent->remainingDistance(), 12.0f);  // round the wall's end, not through it

    float longest = 0;
    bool hitWall = false;
    Vector3 last = yard.position();
    for (int frame = 0; frame < 30 * 15; ++frame) {
        yard.world.Step(kFrame);
        Vector3 p = yard.position();
        longest = std::max(longest, Flat(p, last));
        // The wall is 0.25 thick on either side of z = 0 and ends at x = 6, so this also catches
        // the agent's centre coming within 0.2 of it. Checking every frame matters, because the
        // end position would not reveal a shortcut.
        hitWall = hitWall || (std::fabs(p.x) < 6.2f && std::fabs(p.z) < 0.45f);
        last = p;
    }
    EXPECT_FALSE(hitWall);
    EXPECT_LE(longest, 3.5f * kFrame + 1e-3f);  // never faster than its speed
    float distance = Flat(yard.position(), goal);
    EXPECT_LE(distance, 0.5f + 1e-3f);
    EXPECT_GT(distance, 0.3f);  // it stopped on reaching the stopping distance, not at the goal
    EXPECT_LE(yard.agent->remainingDistance(), 0.5f + 1e-3f);
    EXPECT_EQ(yard.agent->velocity(), Vector3::zero);
    EXPECT_NEAR(yard.position().y, 0, 0.25f);
    // One more second of stepping must not let the agent creep closer to the goal.
    Vector3 stopped = yard.position();
    yard.world.StepFrames(30, kFrame);
    EXPECT_EQ(yard.position(), stopped);
}

TEST(NavMeshAgentTest, WithoutStoppingDistanceItArrivesOnTheGoal) {
    Yard yard;
    ASSERT_TRUE(yard.agent->SetDestination(Vector3(8, 0, -8)));
    yard.world.StepFrames(30 * 8, kFrame);
    EXPECT_LT(Flat(yard.position(), Vector3(8, 0, -8)), 0.05f);
    EXPECT_NEAR(yard.agent->remainingDistance(), 0, 0.05f);
}

TEST(NavMeshAgentTest, AcceleratesFromRestAndTurnsTowardWhereItGoes) {
    Yard yard;
    yard.agent->SetDestination(Vector3(-8, 0, -5));  // straight along -x
    yard.world.Step(kFrame);
    // One frame at an acceleration of 8 gives a speed of 8 / 30, about 0.27.
    EXPECT_NEAR(yard.agent->velocity().magnitude(), 8.0f * kFrame, 1e-3f);
    // Full speed of 3.5 takes about 14 frames. After 61 frames the agent has covered over 6 of the
    // 8 units, so it is still under way when measured.
    yard.world.StepFrames(60, kFrame);
    EXPECT_NEAR(yard.agent->velocity().magnitude(), 3.5f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(yard.walker->transform().rotation(), Quaternion::LookRotation(Vector3::left)), 0,
                1.0f);
}

TEST(NavMeshAgentTest, DestinationSetEveryFrameStillArrives) {
    Yard yard;
    auto& driver = yard.walker->AddComponent<EachFrame>();
    int frames = 0;
    // If each new destination reset the speed, the agent would never exceed 0.27 and would cover
    // only about 4 units in 15 seconds, far short of the way round the wall.
    driver.fn = [&] {
        ++frames;
        // A target that wanders a little inside the same spot, as a follower's would.
        Vector3 jitter(0.05f * std::sin(static_cast<float>(frames)), 0, 0.05f * std::cos(static_cast<float>(frames)));
        yard.agent->SetDestination(Vector3(0, 0, 5) + jitter);
    };
    yard.world.StepFrames(30 * 15, kFrame);
    EXPECT_LT(Flat(yard.position(), Vector3(0, 0, 5)), 0.2f);
}

TEST(NavMeshAgentTest, StoppedAgentKeepsItsPathAndShowingItAgainClearsTheStop) {
    Yard yard;
    yard.agent->SetDestination(Vector3(8, 0, -8));
    yard.world.StepFrames(10, kFrame);
    yard.agent->isStopped = true;
    Vector3 held = yard.position();
    yard.world.StepFrames(10, kFrame);
    EXPECT_EQ(yard.position(), held);
    EXPECT_TRUE(yard.agent->hasPath());

    // Hiding and showing the agent clears isStopped. The destination is set again afterwards, so
    // the test does not depend on the path surviving.
    yard.walker->SetActive(false);
    yard.walker->SetActive(true);
    EXPECT_FALSE(yard.agent->isStopped);
    yard.agent->SetDestination(Vector3(8, 0, -8));
    yard.world.StepFrames(10, kFrame);
    EXPECT_NE(yard.position(), held);
}

TEST(NavMeshAgentTest, UnreachableDestinationGivesAPartialPathToTheNearestPoint) {
    Yard yard;
    SceneObject& island = yard.world.CreateObject("Island");
    island.transform().SetPosition(Vector3(30, -0.5f, 0));
    island.AddComponent<BoxCollider>().size = Vector3(4, 1, 4);
    // The mesh was made for the yard alone, so it is built again to take in the island. The island
    // starts at x = 28 and the floor ends at x = 10, so no path joins them.
    yard.world.Find("Navigation")->GetComponent<NavMeshSurface>()->BuildNavMesh();
    // Off every mesh: refused.
    EXPECT_FALSE(yard.agent->SetDestination(Vector3(50, 0, 0)));
    ASSERT_TRUE(yard.agent->SetDestination(Vector3(30, 0, 0)));
    EXPECT_EQ(yard.agent->pathStatus(), NavMeshPathStatus::PathPartial);
    yard.world.StepFrames(30 * 10, kFrame);
    // The agent goes as far as it can towards the island and stops about half a unit inside the
    // floor's edge at x = 10.
    EXPECT_NEAR(yard.position().x, 9.5f, 0.3f);
}

TEST(NavMeshAgentTest, WarpAndTransformMovesPutItOnTheMesh) {
    Yard yard;
    // The target is half a unit above the floor, and the agent must be set down on the mesh.
    EXPECT_TRUE(yard.agent->Warp(Vector3(5, 0.5f, 5)));
    EXPECT_NEAR((yard.position() - Vector3(5, 0, 5)).magnitude(), 0, 0.25f);
    EXPECT_FALSE(yard.agent->hasPath());
    // A failed warp also leaves the agent off the mesh, and the next successful one puts it back.
    EXPECT_FALSE(yard.agent->Warp(Vector3(50, 0, 50)));
    EXPECT_FALSE(yard.agent->isOnNavMesh());

    EXPECT_TRUE(yard.agent->Warp(Vector3(-8, 0, -8)));
    yard.agent->SetDestination(Vector3(-8, 0, 8));
    yard.world.Step(kFrame);
    yard.walker->transform().SetPosition(Vector3(8, 0, 8));  // carried elsewhere by game code
    // The old path started on the far side of the yard. From its new place the agent has 16 units
    // to go, under 5 seconds at full speed, so 10 are enough if it continues from there.
    yard.world.StepFrames(30 * 10, kFrame);
    EXPECT_LT(Flat(yard.position(), Vector3(-8, 0, 8)), 0.05f);
}

TEST(NavMeshAgentTest, AgentWithoutAMeshWaitsForOne) {
    World world;
    SceneObject& walker = world.CreateObject("Walker");
    auto& agent = walker.AddComponent<NavMeshAgent>();
    // Without a mesh the destination is refused, and stepping the world must do no harm.
    EXPECT_FALSE(agent.SetDestination(Vector3(3, 0, 0)));
    world.StepFrames(3, kFrame);
    EXPECT_FALSE(agent.isOnNavMesh());
    SceneObject& floor = world.CreateObject("Floor");
    floor.transform().SetPosition(Vector3(0, -0.5f, 0));
    floor.AddComponent<BoxCollider>().size = Vector3(10, 1, 10);
    world.CreateObject("Navigation").AddComponent<NavMeshSurface>();
    // A single step is enough for the waiting agent to find the new mesh, without being created
    // again.
    world.Step(kFrame);
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_TRUE(agent.SetDestination(Vector3(3, 0, 0)));
}

}  // namespace
