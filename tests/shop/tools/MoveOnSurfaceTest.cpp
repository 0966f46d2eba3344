/*
 * Checks how a finger's touch moves the shearing reticle, the clipper and the fleece. Two tests
 * call the controller's calculations directly with tables of inputs and expected results; the
 * other two bring the player next to the sheep, let shearing start, and then touch or lift the
 * finger while the clock runs. The fixture sets the current sheep by hand, so the direct calls
 * work with the player far away. Expected rotations are compared by angle and positions by
 * distance, each within a small tolerance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/math/Quaternion.h"
#include "shop/tools/MoveOnSurface.h"
#include "shop/sheep/Sheep.h"
#include "shop/sheep/SheepWanderAi.h"
#include "shop/tools/Tool.h"
#include "shop/tools/ToolParent.h"
#include "tests/shop/fixtures/ShearingScene.h"
#include "tests/shop/fixtures/ShopTest.h"

using namespace shop_fixtures;
using platform::Quaternion;
using platform::Vector2;
using platform::Vector3;
using Rotate = MoveOnSurface::RotateType;

namespace {

class MoveOnSurfaceTest : public ShopTest {
protected:
    MoveOnSurfaceTest() : scene(*world) {
        scene.PlacePlayer(Vector3(20, 0, 20));
        s = scene.AddSheep("Sheep", Vector3::zero, true);
        // A sheep standing still keeps the fleece in place, so the positions measured later change
        // through the controller alone.
        s.wander->moveSpeed = 0;
        world->Step(0.02f);
        scene.controller->currentSheep = s.sheep;
    }
    // The small margin stops rounding in the clock's sum from adding one step too many.
    void RunUntil(double time) {
        while (world->clock().time < time - 1e-6) world->Step(0.02f);
    }

    ShearingScene scene;
    SheepParts s;
};

TEST_F(MoveOnSurfaceTest, TheClipperIsLiftedOffTheReticleTowardsTheHolder) {
    // The lift points from the target to the tool and is 0.025 × offsetValue long. For (3, 0, 4)
    // the length is 5 and the direction (0.6, 0, 0.8), which times 0.05 gives (0.03, 0, 0.04).
    // Points that coincide or lie only 1e-6 apart have no usable direction and give no lift.
    const struct {
        Vector3 self;
        Vector3 target;
        int offsetValue;
        Vector3 lift;
    } cases[] = {
        {{0, 1, 0}, {0, 0, 0}, 1, {0, 0.025f, 0}},
        {{3, 0, 4}, {0, 0, 0}, 2, {0.03f, 0, 0.04f}},
        {{1, 1, 1}, {1, 1, 1}, 1, {0, 0, 0}},
        {{1e-6f, 0, 0}, {0, 0, 0}, 1, {0, 0, 0}},
        {{0, 0, -2}, {0, 0, 0}, 4, {0, 0, -0.1f}},
    };
    for (const auto& c : cases) {
        scene.tool->offsetValue = c.offsetValue;
        const Vector3 lift = scene.controller->CalculateToolOffset(c.self, c.target);
        EXPECT_LT(Vector3::Distance(lift, c.lift), 1e-6f) << c.self << " " << c.offsetValue;
    }
}

// The marker's local position is the finger's deflection; it turns the fleece about world axes.
TEST_F(MoveOnSurfaceTest, TheDeflectionTurnsTheFleeceAboutTheChosenAxes) {
    const Quaternion none = Quaternion::identity;
    auto fwd = [](float deg) { return Quaternion::AngleAxis(deg, Vector3::forward); };
    auto right = [](float deg) { return Quaternion::AngleAxis(deg, Vector3::right); };
    // The marker's position is first scaled to length 1, so each part of (1, 0, 1) becomes 0.707.
    // The x part is multiplied by 1.7 and turns about forward, about 1.2 degrees here; the z part
    // turns about right with the opposite sign, -0.707 degrees.
    const float d = std::sqrt(0.5f);
    // A mostly vertical marker gives a small deflection: |(0.03 * 1.7, 0, 0)| * 10 = 0.51.
    const float smallX = 0.03f / std::sqrt(1 + 0.03f * 0.03f) * 1.7f;
    // Below 1 the gain also scales the turn: about 0.051 × 0.51 gives 0.026 degrees. A gain under
    // 0.4 gives no turn at all, which is why the marker (0.01, 1, 0) leaves the fleece still.
    const float smallGain = std::min(smallX * 10, 1.0f);
    const struct {
        Vector3 marker;
        Rotate type;
        float speed;
        Quaternion turn;
    } cases[] = {
        {{1, 0, 0}, Rotate::RotateForwardAndRightAxis, 1, fwd(1.7f)},
        {{0, 0, 1}, Rotate::RotateForwardAndRightAxis, 1, right(-1)},
        {{1, 0, 1}, Rotate::RotateForwardAndRightAxis, 1, right(-d) * fwd(1.7f * d)},
        {{1, 0, 1}, Rotate::RotateForwardAxis, 1, fwd(1.7f * d)},
        {{1, 0, 1}, Rotate::RotateRightAxis, 1, right(-d)},
        {{1, 0, 1}, Rotate::RotateUpAxis, 1, Quaternion::AngleAxis(1.7f * d, Vector3::up)},
        {{1, 0, 1}, Rotate::NoRotate, 1, none},
        {{-2, 0, 0}, Rotate::RotateForwardAndRightAxis, 3, fwd(-5.1f)},
        {{0, 0, 0}, Rotate::RotateForwardAndRightAxis, 1, none},
        {{1e-6f, 0, 0}, Rotate::RotateForwardAndRightAxis, 1, none},
        {{0.01f, 1, 0}, Rotate::RotateForwardAndRightAxis, 1, none},  // 0.17, below 0.4
        {{0.03f, 1, 0}, Rotate::RotateForwardAndRightAxis, 1, fwd(smallX * smallGain)},
    };
    for (const auto& c : cases) {
        // Starting from no rotation makes the fleece's resulting rotation equal to the turn
        // itself.
        s.fleece->transform().SetRotation(Quaternion::identity);
        scene.marker->transform().SetLocalPosition(c.marker);
        scene.controller->rotateType = c.type;
        scene.controller->rotationSpeed = c.speed;
        scene.controller->CalculateTargetRotation();
        EXPECT_LT(Quaternion::Angle(s.fleece->transform().rotation(), c.turn), 1e-3f)
            << c.marker << " type " << static_cast<int>(c.type);
    }
}

TEST_F(MoveOnSurfaceTest, WithoutAFingerEverythingGlidesBackToItsRestPose) {
    scene.PlacePlayer(Vector3(1, 0, 0));
    world->Step(0.02f);
    scene.controller->rotateDefault = true;
    // Shearing starts only some time after the player arrives, and the touch has to come after
    // that.
    RunUntil(world->clock().time + 0.7);
    ASSERT_TRUE(scene.controller->isStart);
    // To the side of (640, 360), the point at which the reticle rests on the middle of the fleece,
    // so the deflection turns it.
    scene.Touch(Vector2(900, 500));
    RunUntil(world->clock().time + 1.0);
    EXPECT_TRUE(scene.particle->activeSelf());
    EXPECT_TRUE(scene.controller->touched);
    const Quaternion turned = s.fleece->transform().rotation();
    ASSERT_GT(Quaternion::Angle(turned, scene.controller->targetDefaultRotation), 5) << "the finger turned it";

    scene.Lift();
    const platform::Transform& tool = scene.tool->transform();
    const platform::Transform& holder = scene.holder->transform();
    // These are copies, because tool and holder are references whose positions change in the next
    // step.
    const Vector3 toolBefore = tool.position();
    const Vector3 holderBefore = holder.position();
    const float fleeceBefore = Quaternion::Angle(turned, scene.controller->targetDefaultRotation);
    world->Step(0.02f);
    EXPECT_FALSE(scene.particle->activeSelf());
    EXPECT_FALSE(scene.controller->touched);
    EXPECT_EQ(scene.controller->reticleLocalPos, Vector3::zero);
    const Vector3 toolRest = scene.toolRest->transform().position();
    EXPECT_NEAR(Vector3::Distance(tool.position(), toolRest), 0.8f * Vector3::Distance(toolBefore, toolRest), 1e-4f)
        << "a fifth of the way per step";
    const Vector3 holderRest = scene.holderRest->transform().position();
    // The holder travels at a constant speed, 2 × 0.02 = 0.04 per step, unlike the tool, whose
    // steps shrink with the distance left.
    EXPECT_NEAR(Vector3::Distance(holder.position(), holderRest),
                Vector3::Distance(holderBefore, holderRest) - 0.04f, 1e-4f) << "2 units per second";
    const float fleeceAfter = Quaternion::Angle(s.fleece->transform().rotation(), scene.controller->targetDefaultRotation);
    // The fleece must turn back gradually: closer after one step, but by less than a tenth of the
    // angle.
    EXPECT_LT(fleeceAfter, fleeceBefore);
    EXPECT_GT(fleeceAfter, 0.9f * fleeceBefore);

    RunUntil(world->clock().time + 5);
    EXPECT_LT(Vector3::Distance(tool.position(), toolRest), 1e-3f);
    EXPECT_LT(Vector3::Distance(holder.position(), holderRest), 1e-5f);
    EXPECT_LT(Quaternion::Angle(s.fleece->transform().rotation(), scene.controller->targetDefaultRotation), 0.1f);
}

TEST_F(MoveOnSurfaceTest, TheReticleLiesOnTheFleeceAndTheClipperJustAboveIt) {
    scene.PlacePlayer(Vector3(1, 0, 0));
    world->Step(0.02f);
    RunUntil(world->clock().time + 0.7);
    scene.Touch(Vector2(640, 360));
    RunUntil(world->clock().time + 1.0);
    const platform::Transform& reticle = scene.controller->transform();
    const Vector3 front = s.fleece->transform().TransformPoint(Vector3(0, 0, -0.005f));  // the collider's face
    EXPECT_LT(Vector3::Distance(reticle.position(), front), 1e-3f);
    // The touched face lies on the negative z side of the fleece, so its outward normal is the
    // reverse of forward.
    const Vector3 normal = -s.fleece->transform().forward();
    EXPECT_LT(Vector3::Angle(reticle.up(), normal), 0.5f) << "standing along the surface normal";
    const Vector3 lift = scene.tool->transform().position() - reticle.position();
    // The same length that CalculateToolOffset gives for an offsetValue of 1 in the first test.
    EXPECT_NEAR(lift.magnitude(), 0.025f, 1e-4f);
    EXPECT_LT(Vector3::Angle(scene.tool->transform().up(), normal), 0.5f);
}

}  // namespace
