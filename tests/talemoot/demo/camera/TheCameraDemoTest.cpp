#include <gtest/gtest.h>

#include "platform/input/KeyCode.h"
#include "tests/talemoot/demo/fixtures/DemoRig.h"

namespace Talemoot::Demo {
namespace {

using platform::KeyCode;
using platform::Vector3;

// Holding E (turn right) for one second turns the offset 90 degrees the other way from the
// Tillora camera: seen from above, counter-clockwise.
TEST(TheCameraDemo, TheTurnRightKeyTurnsTheOffsetBackwardsByRotateSpeed) {
    fixtures::DemoRig rig;
    rig.Controls().Player().Camera({0, 5, -5});
    rig.Frames();
    rig.input().HoldKey(KeyCode::E);
    rig.Frames(50);
    EXPECT_NEAR(rig.camera->rotated_offset.x, 5, 1e-3f);
    EXPECT_NEAR(rig.camera->rotated_offset.z, 0, 1e-3f);
    EXPECT_EQ(rig.camera->current_rotate, -1);
    rig.input().ReleaseKey(KeyCode::E);
    rig.Frames(150);   // the glide catches up
    const Vector3 camera_at = rig.camera->transform().position();
    EXPECT_NEAR(camera_at.x, 5, 0.05f);
    EXPECT_NEAR(camera_at.z, 0, 0.05f);
    // The view looks back at the player: facing -x, and its yaw alone.
    EXPECT_NEAR(rig.camera->GetFacingFront().x, -1, 1e-2f);
    const Vector3 yaw_forward = rig.camera->GetRotation() * Vector3::forward;
    EXPECT_NEAR(yaw_forward.y, 0, 1e-5f);
    EXPECT_NEAR(yaw_forward.x, -1, 1e-2f);
    EXPECT_NEAR(rig.camera->GetTargetPos().x, 0, 0.05f) << "the followed point";
}

// Scrolling zooms by zoom_speed per unit and stops at zoom_in_max inwards and -zoom_out_max outwards.
TEST(TheCameraDemo, ScrollingStopsAtTheZoomBounds) {
    fixtures::DemoRig rig;
    rig.Controls().Player().Camera({0, 4, -4});
    rig.Frames();
    rig.input().Scroll({0, 0.5f});
    rig.Frames();
    EXPECT_FLOAT_EQ(rig.camera->current_zoom, 0.25f);
    for (int i = 0; i < 5; ++i) {
        rig.input().Scroll({0, 1});
        rig.Frames();
    }
    EXPECT_FLOAT_EQ(rig.camera->current_zoom, 0.5f);
    EXPECT_FLOAT_EQ(rig.camera->current_offset.z, -2) << "half the offset";
    for (int i = 0; i < 10; ++i) {
        rig.input().Scroll({0, -1});
        rig.Frames();
    }
    EXPECT_FLOAT_EQ(rig.camera->current_zoom, -1);
    EXPECT_FLOAT_EQ(rig.camera->current_offset.z, -8) << "twice the offset";
}

// The camera takes up the demo player at its first frame and follows it; without controls or
// anything to follow it stays where it is.
TEST(TheCameraDemo, FollowsTheDemoPlayerAndStandsStillWithoutControlsOrTarget) {
    {
        fixtures::DemoRig rig;
        rig.Controls().Player().Camera({0, 5, -5});
        rig.Frames();
        ASSERT_EQ(rig.camera->follow_target.get(), &rig.player->gameObject());
        rig.player->transform().SetPosition({3, 0, 0});
        rig.Frames(100);
        EXPECT_NEAR(rig.camera->transform().position().x, 3, 0.05f);
    }
    {
        fixtures::DemoRig rig;
        rig.Camera({0, 5, -5});   // no controls, no player
        rig.Frames(10);
        EXPECT_EQ(rig.camera->transform().position(), Vector3(0, 5, -5));
    }
    {
        fixtures::DemoRig rig;
        rig.Player().Camera({0, 5, -5});   // a player, but no controls
        rig.player->transform().SetPosition({3, 0, 0});
        rig.Frames(10);
        EXPECT_EQ(rig.camera->transform().position(), Vector3(0, 5, -5));
    }
}

}  // namespace
}  // namespace Talemoot::Demo
