/*
 * Checks how a sheep wanders: it draws targets around the point where it started, walks to each
 * one and waits before the next. The fixture places the sheep and gives it an animator before the
 * first step, because that step takes the sheep's position as the centre. Tests that need a
 * certain target overwrite targetPos after that step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/random/Random.h"
#include "shop/sheep/SheepWanderAi.h"
#include "tests/shop/fixtures/ShopTest.h"

using namespace shop_fixtures;
using platform::Vector3;

namespace {

class SheepWanderTest : public ShopTest {
protected:
    SheepWanderTest() {
        sheep.transform().SetPosition(centre);
        auto controller = std::make_shared<platform::AnimatorController>();
        controller->AddBool("isMoving").AddTrigger("isReaction");
        controller->AddState("Idle");
        auto& animator = sheep.AddComponent<platform::Animator>();
        animator.SetRuntimeAnimatorController(controller);
        wander.anim = &animator;
    }

    // Members are initialised in the order they stand: wander is added to sheep, so sheep must
    // come first.
    const Vector3 centre{3, 0.5f, -4};
    platform::SceneObject& sheep = world->CreateObject("Sheep");
    SheepWanderAi& wander = sheep.AddComponent<SheepWanderAi>();
};

TEST_F(SheepWanderTest, TargetsStayWithinTheRadiusAndChangeEveryFourToSevenSeconds) {
    // A fixed seed gives the same targets and waits on each run.
    platform::Random::InitState(99);
    world->Step(0.02f);
    EXPECT_EQ(wander.centerPos, centre);
    EXPECT_TRUE(wander.active);

    std::set<int> holds;
    Vector3 target = wander.targetPos;
    double pickedAt = world->clock().time;
    int picks = 0;
    while (world->clock().time < 120) {
        world->Step(0.02f);
        const Vector3 position = sheep.transform().position();
        // Height is left out, as the radius is horizontal. A straight walk between two points of a
        // circle stays inside it, so the limit for targets holds for the path too.
        const float fromCentre = std::hypot(position.x - centre.x, position.z - centre.z);
        ASSERT_LE(fromCentre, 2.5f + 1e-3f) << "the sheep walks only between targets";
        if (wander.targetPos == target) continue;
        target = wander.targetPos;
        ASSERT_LE(std::hypot(target.x - centre.x, target.z - centre.z), 2.5f + 1e-4f);
        EXPECT_NEAR(target.y, position.y, 1e-5f) << "at the sheep's own height";
        // The first change is not timed: the target before it was drawn before pickedAt was taken.
        if (picks++ > 0) {
            const double held = world->clock().time - pickedAt;
            const int seconds = static_cast<int>(std::lround(held));
            EXPECT_NEAR(held, seconds, 0.05) << "a new target a frame after a whole-second wait";
            holds.insert(seconds);
        }
        pickedAt = world->clock().time;
    }
    // Even with waits of 7 s, 120 s has room for about 17 targets, so 16 leaves a small margin.
    EXPECT_GE(picks, 16);
    for (int s : holds) {
        EXPECT_GE(s, 4);
        EXPECT_LE(s, 7);
    }
    EXPECT_GE(holds.size(), 3u) << "the wait is drawn each time";
}

TEST_F(SheepWanderTest, WalksAtItsSpeedTurnsToItsTargetAndStopsWithinAQuarterUnit) {
    world->Step(0.02f);
    // The whole test lasts about 3 s, less than the shortest wait of 4 s, so no newly drawn target
    // replaces this one.
    wander.targetPos = centre + Vector3(2, 0, 0);
    const Vector3 before = sheep.transform().position();
    world->Step(0.02f);
    EXPECT_NEAR(Vector3::Distance(sheep.transform().position(), before), 0.02f, 1e-5f) << "1 unit per second";
    EXPECT_TRUE(wander.anim->GetBool("isMoving"));
    for (int i = 0; i < 50; ++i) world->Step(0.02f);
    EXPECT_NEAR(sheep.transform().forward().x, 1, 1e-3f) << "faces its target";
    // The sheep has 2 units to go at 1 unit per second and stops 0.25 short, after about 1.75 s.
    // The lower bound of 0.2 shows that it does not walk on to the target.
    for (int i = 0; i < 100; ++i) world->Step(0.02f);
    EXPECT_LE(Vector3::Distance(sheep.transform().position(), wander.targetPos), 0.25f + 1e-4f);
    EXPECT_GT(Vector3::Distance(sheep.transform().position(), wander.targetPos), 0.2f);
    EXPECT_FALSE(wander.anim->GetBool("isMoving"));
}

// Each flag is tried alone, and either one is enough to hold the sheep. Positions are compared
// exactly, so even a tiny drift fails.
TEST_F(SheepWanderTest, NothingMovesWhileInactiveOrHeldBack) {
    world->Step(0.02f);
    wander.targetPos = centre + Vector3(2, 0, 0);
    wander.active = false;
    world->StepFrames(20, 0.02f);
    EXPECT_EQ(sheep.transform().position(), centre);
    wander.active = true;
    wander.canMove = false;
    world->StepFrames(20, 0.02f);
    EXPECT_EQ(sheep.transform().position(), centre);
    EXPECT_FALSE(wander.anim->GetBool("isMoving"));
}

}  // namespace
