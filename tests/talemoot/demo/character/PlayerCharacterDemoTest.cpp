#include <gtest/gtest.h>

#include <cmath>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/input/KeyCode.h"
#include "talemoot/demo/character/PlayerCharacterAnimDemo.h"
#include "tests/talemoot/demo/fixtures/DemoRig.h"

namespace Talemoot::Demo {
namespace {

using platform::KeyCode;
using platform::Vector3;

float Flat(const Vector3& v) { return std::sqrt(v.x * v.x + v.z * v.z); }

// A walk ends on arrival within 0.35: a point 0.3 away at the next frame, a point under the
// player at once; a far point is reached and the player faces it.
TEST(PlayerCharacterDemo, AWalkToAClickedPointEndsOnArrival) {
    fixtures::DemoRig rig;
    rig.Controls().Camera().Player();
    rig.Floor();
    rig.Frames();
    rig.player->MoveTo({0.3f, 0, 0});
    rig.Frames();
    EXPECT_FALSE(rig.player->auto_move);

    rig.player->MoveTo(rig.player->transform().position());
    rig.Frames();
    EXPECT_FALSE(rig.player->auto_move);

    rig.player->OnClickFloor({4, 0, 3});
    EXPECT_TRUE(rig.player->auto_move);
    rig.Frames(150);
    EXPECT_FALSE(rig.player->auto_move);
    EXPECT_LT(Vector3::Distance(rig.player->transform().position(), {4, 0, 3}), 0.35f);
    EXPECT_NEAR(rig.player->GetFacing().x, 0.8f, 0.05f);
    EXPECT_TRUE(rig.player->IsGrounded());
}

// Walking into a wall: the walk gives up once stuck for more than a second; a movement key during
// a walk ends it and the keys steer.
TEST(PlayerCharacterDemo, AStuckWalkOrAMovementKeyEndsTheWalk) {
    {
        fixtures::DemoRig rig;
        rig.Controls().Camera().Player();
        rig.Floor();
        rig.Wall({0, 1, 1.5f}, {6, 2, 0.4f});
        rig.Frames();
        rig.player->MoveTo({0, 0, 6});
        rig.Frames(40);
        EXPECT_TRUE(rig.player->auto_move) << "still pushing";
        rig.Frames(50);
        EXPECT_FALSE(rig.player->auto_move) << "stuck for over a second";
        EXPECT_TRUE(rig.player->IsFronted());
        EXPECT_LT(rig.player->transform().position().z, 1.2f);
    }
    {
        fixtures::DemoRig rig;
        rig.Controls().Camera().Player();
        rig.Floor();
        rig.Frames();
        rig.player->MoveTo({0, 0, 6});
        rig.Frames(10);
        rig.input().HoldKey(KeyCode::A);
        rig.Frames(30);
        EXPECT_FALSE(rig.player->auto_move);
        EXPECT_LT(rig.player->GetMove().x, -3) << "the key steers";
    }
}

// The forward key walks along the camera's heading: with the view turned to look along +x,
// W walks toward +x, no faster than move_speed whichever keys are held.
TEST(PlayerCharacterDemo, KeysWalkRelativeToTheCameraHeading) {
    fixtures::DemoRig rig;
    rig.Controls().Player().Camera({-6, 6, 0});
    rig.Floor();
    rig.Frames();
    rig.input().HoldKey(KeyCode::W);
    rig.input().HoldKey(KeyCode::UpArrow);
    rig.Frames(50);
    const Vector3 move = rig.player->GetMove();
    EXPECT_NEAR(move.x, 4, 0.05f);
    EXPECT_NEAR(move.z, 0, 0.05f);
    EXPECT_LE(Flat(move), rig.player->move_speed + 1e-3f);
    EXPECT_GT(rig.player->transform().position().x, 2.5f);
}

// A timed action stands the player still (it still falls), refuses a second action while it runs,
// and calls back after its duration; the animation driver sets the trigger and the walking bool.
TEST(PlayerCharacterDemo, ATimedActionHoldsThePlayerAndCallsBackAfterItsDuration) {
    fixtures::DemoRig rig;
    rig.Controls().Camera().Player({0, 2, 0});
    rig.Floor();
    platform::SceneObject& model = rig.world.CreateObject("Model", &rig.player->gameObject());
    auto controller = std::make_shared<platform::AnimatorController>();
    using Type = platform::AnimatorControllerParameterType;
    controller->parameters = {{"Move", Type::Bool}, {"Wave", Type::Trigger}};
    platform::Animator& animator = model.AddComponent<platform::Animator>();
    animator.SetRuntimeAnimatorController(controller);
    PlayerCharacterAnimDemo& anim = rig.player->gameObject().AddComponent<PlayerCharacterAnimDemo>();
    ASSERT_TRUE(anim.enabled());
    rig.Frames();

    int done = 0, second = 0;
    rig.input().HoldKey(KeyCode::D);
    rig.player->TriggerAction("Wave", {0, 2, 5}, 0.5f, [&] { ++done; });
    rig.player->TriggerAction("Wave", {5, 2, 0}, 0.1f, [&] { ++second; });
    EXPECT_TRUE(animator.GetBool("Wave")) << "the trigger is set";
    rig.Frames(20);   // 0.4 s
    EXPECT_TRUE(rig.player->IsAction());
    EXPECT_EQ(done, 0);
    EXPECT_LT(Flat(rig.player->GetMove()), 0.01f) << "standing still";
    EXPECT_LT(rig.player->GetMove().y, -1) << "but falling";
    EXPECT_NEAR(rig.player->GetFacing().z, 1, 1e-3f) << "facing the first action's point";
    EXPECT_FALSE(animator.GetBool("Move"));
    rig.Frames(10);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(second, 0) << "refused while the first ran";
    rig.Frames(30);
    EXPECT_TRUE(animator.GetBool("Move")) << "walking again under the held key";

    fixtures::DemoRig bare;
    bare.Player();
    EXPECT_FALSE(bare.player->gameObject().AddComponent<PlayerCharacterAnimDemo>().enabled()) << "no animator";
}

}  // namespace
}  // namespace Talemoot::Demo
