/*
 * Checks the camera apart from input: following, smoothing, shaking, the facing and aiming
 * queries, and the cursor lock. The CameraRig fixture starts the camera at (0, 4, -6) and gives it
 * a followed object unless false is passed. The follow and shake tests step the world and compare
 * the camera's place with the followed point plus the offset. The query and lock tests set a state
 * and read it back without stepping a frame, so that following can't change it in between.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/render/Cursor.h"
#include "tests/tillora/player/camera/fixtures/CameraRig.h"
#include "tillora/core/seams/CameraServices.h"

namespace Tillora {
namespace {

using fixtures::CameraRig;
using platform::Quaternion;
using platform::Vector3;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

TEST(CameraFollow, TheCameraGlidesAfterTheFollowedObjectAndSettlesAtTheOffset) {
    CameraRig g;
    g.followed->transform().SetPosition({10, 0, 5});
    g.world.Step(0.02f);
    // The target lies about 11.2 units away, so a first step between 0 and 1 shows that the camera
    // has set off but did not jump.
    const float first_step = Vector3::Distance(g.Position(), {0, 4, -6});
    EXPECT_GT(first_step, 0.0f);
    EXPECT_LT(first_step, 1.0f) << "smoothed: no jump in one frame";

    g.Run(2);
    // (10, 0, 5) plus the offset (0, 4, -6).
    ExpectNear(g.Position(), {10, 4, -1}, 0.01f, "settled at the offset");
    ExpectNear(g.rig->GetTargetPos(), {10, 0, 5}, 0.01f, "the followed point as the camera sees it");
    // The camera still faces along z, so two units ahead of (10, 0, 5) is (10, 0, 7).
    ExpectNear(g.rig->GetTargetPosOffsetFace(2), {10, 0, 7}, 0.01f, "two units along the flat facing");
}

TEST(CameraFollow, WithoutSmoothingTheCameraTakesTheTargetAtOnceAndAddsTheCustomOffset) {
    CameraRig g([](TheCamera& c) { c.smooth_camera = false; });
    g.followed->transform().SetPosition({3, 1, 2});
    // The custom offset comes on top of the normal one: (3, 1, 2) + (0, 4, -6) + (0, 1, 0) = (3,
    // 6, -4).
    g.rig->SetOffset({0, 1, 0});
    g.world.Step(0.02f);
    ExpectNear(g.Position(), {3, 6, -4}, 1e-4f, "the followed point plus the offset and the custom offset");
    ExpectNear(g.rig->current_offset, {0, 5, -6}, 1e-4f, "the offset in use");
}

TEST(CameraFollow, MoveToTargetPlacesTheCameraWithNoGlide) {
    CameraRig g;
    g.followed->transform().SetPosition({0, 0, 0});
    g.Run(0.2f);   // moving: the spring carries a velocity
    g.followed->transform().SetPosition({40, 0, 40});
    g.Run(0.1f);
    // Without speed left in the glide, the last check of this test would prove nothing.
    ASSERT_GT(g.rig->current_vel.magnitude(), 1.0f);

    // The followed object moves as well; otherwise the next frame would start a glide back toward
    // (40, 0, 40).
    g.followed->transform().SetPosition({-20, 0, 0});
    g.rig->MoveToTarget({-20, 0, 0});
    ExpectNear(g.Position(), {-20, 4, -6}, 1e-4f, "placed at once");
    g.world.Step(0.02f);
    ExpectNear(g.Position(), {-20, 4, -6}, 1e-3f, "and it stays: nothing of the old glide is left");
}

TEST(CameraFollow, WithoutAFollowedObjectOrControlsTheCameraStaysWhereTheSceneHasIt) {
    CameraRig g({}, false);
    // Asked for to show that a shake doesn't move the camera either while nothing is followed.
    g.rig->Shake(2, 0.5f);
    g.Run(1);
    ExpectNear(g.Position(), {0, 4, -6}, 1e-5f, "untouched");
    EXPECT_FALSE(g.rig->follow_target);

    g.rig->follow_target = *g.followed;   // a followed object without any controls in the scene
    g.Run(0.1f);
    EXPECT_EQ(g.rig->current_rotate, 0.0f);
    EXPECT_EQ(g.rig->current_zoom, 0.0f);
}

TEST(CameraShake, AShakeStaysWithinItsReachAndEndsAfterItsDuration) {
    // Smoothing is off, so the distance from the resting place comes from the shake alone.
    CameraRig g([](TheCamera& c) { c.smooth_camera = false; });
    g.world.Step(0.02f);
    g.rig->Shake(1, 3);
    // Strength first, then seconds. If the 3 s shake were still running, the timer would be above
    // 0 after the 26 frames, which last 0.52 s.
    g.rig->Shake(2, 0.5f);   // the later shake replaces the earlier one
    float largest = 0;
    for (int frame = 0; frame < 26; ++frame) {   // half a second, and a frame for rounding
        g.world.Step(0.02f);
        // The shake moves x and y but not z. With both at 0.04 the distance would be about 0.057,
        // so the axes are checked separately.
        const Vector3 d = g.Position() - Vector3(0, 4, -6);
        EXPECT_LE(std::fabs(d.x), 0.04f + 1e-5f) << "frame " << frame;
        EXPECT_LE(std::fabs(d.y), 0.04f + 1e-5f) << "frame " << frame;
        EXPECT_NEAR(d.z, 0.0f, 1e-5f);
        largest = std::fmax(largest, d.magnitude());
    }
    EXPECT_GT(largest, 0.02f) << "it did shake";
    EXPECT_LE(g.rig->shake_timer, 0.0f);
    g.world.Step(0.02f);
    ExpectNear(g.Position(), {0, 4, -6}, 1e-5f, "still after half a second");
}

TEST(CameraQueries, TheFacingQueriesFlattenTheViewAndAnswerZeroStraightDown) {
    CameraRig g({}, false);
    platform::Transform& t = g.rig->transform();

    // A yaw of 90 degrees turns forward from z to x and right from x to -z. The pitch of 30 gives
    // the view a y of -sin 30 = -0.5, which the flat queries drop.
    t.SetRotation(Quaternion::Euler(30, 90, 0));
    ExpectNear(g.rig->GetFacingFront(), {1, 0, 0}, 1e-4f, "front, flat");
    ExpectNear(g.rig->GetFacingRight(), {0, 0, -1}, 1e-4f, "right, flat");
    EXPECT_LT(g.rig->GetFacingDir().y, -0.4f) << "the unflattened view looks down";
    EXPECT_NEAR(g.rig->GetRotation().eulerAngles().y, 90, 1e-3f);
    EXPECT_NEAR(g.rig->GetRotation().eulerAngles().x, 0, 1e-3f) << "the yaw alone";
    ExpectNear(g.rig->GetFacingRotation() * Vector3::forward, {1, 0, 0}, 1e-4f, "looking along the flat front");

    // The view is (0, -1, 0), so nothing is left once the height is removed. The exact comparison
    // asks for a true zero, not a tiny remainder scaled up to length 1.
    t.SetRotation(Quaternion::Euler(90, 0, 0));
    EXPECT_EQ(g.rig->GetFacingFront(), Vector3::zero) << "straight down has no forward on the ground";

    // From here the point ten units ahead is (0, 1, 10). Seen from (0, 1, 5) it lies along z; seen
    // from itself it has no direction, so the answer is zero.
    t.SetPositionAndRotation({0, 1, 0}, Quaternion::identity);
    ExpectNear(g.rig->GetAimDir(Vector3(0, 1, 5), 10), {0, 0, 1}, 1e-5f, "toward the point ten units ahead");
    EXPECT_EQ(g.rig->GetAimDir(Vector3(0, 1, 10), 10), Vector3::zero) << "from the aimed point itself";
}

TEST(CameraQueries, TheRigFillsTheCameraSeamAndKnowsItsCamera) {
    CameraRig g({}, false);
    EXPECT_EQ(GameCamera(), g.rig);
    EXPECT_EQ(TheCamera::Get(), g.rig);
    EXPECT_EQ(TheCamera::GetCamera(), g.rig->GetCam());
    EXPECT_TRUE(g.rig->IsInside({10, 10}));
    // Ten pixels left of the screen's edge.
    EXPECT_FALSE(g.rig->IsInside({-10, 10}));
    ASSERT_NE(g.world.Find("CameraTarget"), nullptr);

    // Both ways to reach the camera have to be cleared, or callers would keep a pointer to a
    // destroyed object.
    g.world.DestroyImmediate(g.rig->gameObject());
    EXPECT_EQ(GameCamera(), nullptr);
    EXPECT_EQ(TheCamera::Get(), nullptr);
}

// The text also becomes the name of a test case, so it must be a plain word that differs for each
// mode.
const char* ModeName(FreelookMode mode) {
    switch (mode) {
        case FreelookMode::Hold: return "Hold";
        case FreelookMode::Toggle: return "Toggle";
        case FreelookMode::Always: return "Always";
        case FreelookMode::Never: return "Never";
    }
    // Reached only by a value outside the enumerators.
    return "Unknown";
}

struct LockCase {
    FreelookMode mode;
    bool locked_after_set;
    bool locked_after_toggle;
    friend void PrintTo(const LockCase& c, std::ostream* out) { *out << ModeName(c.mode); }
};

class CameraLock : public ::testing::TestWithParam<LockCase> {};

// SetLockMode locks the cursor in the three modes tried, Never included, but in Never mode the
// lock doesn't bring free rotation. ToggleLock then unlocks in Toggle mode and leaves the other
// two locked.
TEST_P(CameraLock, LockingTheCursorHidesItAndOnlyToggleModeToggles) {
    const LockCase c = GetParam();
    CameraRig g([&c](TheCamera& cam) { cam.freelook_mode = c.mode; }, false);
    g.rig->SetLockMode(true);
    EXPECT_EQ(g.rig->IsLocked(), c.locked_after_set);
    EXPECT_EQ(platform::Cursor::visible(), !g.rig->IsLocked());
    g.rig->ToggleLock();
    EXPECT_EQ(g.rig->IsLocked(), c.locked_after_toggle);
    EXPECT_EQ(platform::Cursor::lockState() == platform::CursorLockMode::Locked, g.rig->IsLocked());
    EXPECT_EQ(g.rig->IsFreeRotation(), c.mode != FreelookMode::Never && g.rig->IsLocked());
}

INSTANTIATE_TEST_SUITE_P(Modes, CameraLock,
                         ::testing::Values(LockCase{FreelookMode::Hold, true, true},
                                           LockCase{FreelookMode::Toggle, true, false},
                                           LockCase{FreelookMode::Never, true, true}),
                         [](const auto& info) { return std::string(ModeName(info.param.mode)); });

}  // namespace
}  // namespace Tillora
