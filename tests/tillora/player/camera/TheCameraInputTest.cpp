/*
 * Checks how keys, scrolling, touches and pointer motion drive the camera through the player's
 * controls. A test builds a CameraRig, usually with smoothing off, adds controls, runs a first
 * frame and then feeds input, so that the camera's place can be compared with an offset worked out
 * by hand. That offset starts at (0, 4, -6) from the followed object; turning rotates it about the
 * vertical and zooming scales it. Further tests cover when the cursor is locked, and whose
 * character and controls the camera uses.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "platform/math/Vector2.h"
#include "platform/render/Cursor.h"
#include "tests/tillora/player/camera/fixtures/CameraRig.h"

namespace Tillora {
namespace {

using fixtures::CameraRig;
using platform::Vector2;
using platform::Vector3;

// Compares axis by axis, so a failure shows which coordinate is off, and the text tells which of a
// test's comparisons it was.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// With smoothing off the camera reaches its target within the frame, so places can be checked
// without waiting for a glide.
void SharpRig(TheCamera& c) { c.smooth_camera = false; }

// Degrees of the offset above the ground plane.
float Elevation(const Vector3& offset) {
    // 57.29578 turns radians into degrees. The starting offset (0, 4, -6) gives atan(4 / 6), about
    // 33.7 degrees.
    return std::atan2(offset.y, std::hypot(offset.x, offset.z)) * 57.29578f;
}

struct TurnCase {
    const char* name;
    int key;
    // Reverses the direction, so that E turns the way Q otherwise does.
    bool inverted;
    // Relative to the followed object. A quarter turn moves the distance of 6 from the z axis to
    // the x axis and leaves the height of 4 alone.
    Vector3 offset_after_a_second;
    friend void PrintTo(const TurnCase& c, std::ostream* out) { *out << c.name; }
};

class CameraTurn : public ::testing::TestWithParam<TurnCase> {};

TEST_P(CameraTurn, HoldingATurnKeyForASecondTurnsTheViewNinetyDegreesAboutThePlayer) {
    const TurnCase c = GetParam();
    CameraRig g([&c](TheCamera& cam) {
        SharpRig(cam);
        cam.inverted_rotate = c.inverted;
    });
    g.AddControls();
    // The player stands away from the origin, so an orbit about the origin instead of the player
    // would be noticed.
    g.followed->transform().SetPosition({2, 0, 2});
    g.world.Step(0.02f);   // first frame: nothing held yet
    g.Input().HoldKey(c.key);
    g.Run(1);
    g.Input().ReleaseKey(c.key);
    // The key is up during these frames; a turn that went on would carry the offset past 90
    // degrees.
    g.Run(0.1f);

    ExpectNear(g.rig->rotated_offset, c.offset_after_a_second, 1e-3f, "the turned offset");
    ExpectNear(g.Position(), Vector3(2, 0, 2) + c.offset_after_a_second, 1e-3f, "the camera orbits the player");
    // From the camera the player lies opposite the offset. Dropping the height gives the flat
    // direction, which is (1, 0, 0) for E.
    const Vector3 toward_player = Vector3(-c.offset_after_a_second.x, 0, -c.offset_after_a_second.z).normalized();
    ExpectNear(g.rig->GetFacingFront(), toward_player, 1e-3f, "and still looks at it");
}

INSTANTIATE_TEST_SUITE_P(Keys, CameraTurn,
                         ::testing::Values(TurnCase{"E", 101, false, {-6, 4, 0}},
                                           TurnCase{"Q", 113, false, {6, 4, 0}},
                                           TurnCase{"E_inverted", 101, true, {6, 4, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ZoomCase {
    const char* name;
    float scroll_per_frame;
    // Positive is nearer. The offset is multiplied by 1 - zoom: 0.5 gives (0, 2, -3) and -1 gives
    // (0, 8, -12).
    float zoom;
    friend void PrintTo(const ZoomCase& c, std::ostream* out) { *out << c.name; }
};

class CameraZoom : public ::testing::TestWithParam<ZoomCase> {};

TEST_P(CameraZoom, ScrollingFarStopsAtTheZoomLimit) {
    const ZoomCase c = GetParam();
    CameraRig g(SharpRig);
    g.AddControls();
    g.world.Step(0.02f);
    // Scrolling is repeated for twenty frames so that the limit, not the amount scrolled, decides
    // the result.
    for (int frame = 0; frame < 20; ++frame) {
        g.Input().Scroll({0, c.scroll_per_frame});
        g.world.Step(0.02f);
    }
    EXPECT_FLOAT_EQ(g.rig->current_zoom, c.zoom);
    ExpectNear(g.rig->current_offset, Vector3(0, 4, -6) * (1 - c.zoom), 1e-4f, "the offset scaled by the zoom");
    ExpectNear(g.Position(), Vector3(0, 4, -6) * (1 - c.zoom), 1e-4f, "the camera at the zoomed offset");
}

INSTANTIATE_TEST_SUITE_P(Limits, CameraZoom,
                         ::testing::Values(ZoomCase{"In_halves_the_offset", 1, 0.5f},
                                           ZoomCase{"Out_doubles_the_offset", -1, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CameraZoomTouch, APinchThatOpensByATenthOfTheScreenHeightAddsATenth) {
    CameraRig g(SharpRig);
    g.AddControls();
    g.Input().BeginTouch(0, {600, 360});
    g.Input().BeginTouch(1, {680, 360});
    // Both fingers rest for these frames at a width of 80 px, which must not zoom by itself and is
    // what the later width is measured against.
    g.Run(0.06f);
    ASSERT_FLOAT_EQ(g.rig->current_zoom, 0);
    // The width grows from 80 to 152 px, and 72 / 720 = 0.1.
    g.Input().MoveTouch(1, {752, 360});   // 72 px wider, of 720
    g.world.Step(0.02f);
    EXPECT_NEAR(g.rig->current_zoom, 0.1f, 1e-4f);
}

TEST(CameraFreelook, PointerMotionTurnsTheViewAndTheOrbitAtTheirOwnRates) {
    CameraRig g([](TheCamera& c) {
        SharpRig(c);
        c.freelook_mode = FreelookMode::Always;
        c.freelook_speed_x = 100;
        c.freelook_speed_y = 100;
    });
    g.AddControls();
    g.world.Step(0.02f);
    ASSERT_TRUE(g.rig->IsLocked());
    ASSERT_TRUE(g.rig->IsFreeRotation());
    EXPECT_FALSE(platform::Cursor::visible());

    // Sideways: 10 px is one unit of motion, 100 degrees a second, for 0.2 s.
    for (int frame = 0; frame < 10; ++frame) {
        g.Input().SetMouseMotion({10, 0});
        g.world.Step(0.02f);
    }
    const Vector3 turned = platform::Quaternion::AngleAxis(20, Vector3::up) * Vector3(0, 4, -6);
    ExpectNear(g.rig->rotated_offset, turned, 1e-3f, "turned 20 degrees about the vertical");

    // Down by 10 degrees: the view pitches the whole 10, the orbit rises only 5.
    const float view_pitch = g.rig->transform().eulerAngles().x;
    // Both angles are read after the sideways turn, so that only the change made by the vertical
    // motion is compared.
    const float orbit = Elevation(g.rig->rotated_offset);
    // 50 px are 5 units of motion, and 5 * 100 * 0.02 = 10 degrees in this one frame.
    g.Input().SetMouseMotion({0, -50});
    g.world.Step(0.02f);
    EXPECT_NEAR(g.rig->transform().eulerAngles().x - view_pitch, 10, 1e-2f);
    EXPECT_NEAR(Elevation(g.rig->rotated_offset) - orbit, 5, 1e-2f);
}

TEST(CameraFreelook, MotionThatWouldTipTheViewPastTheLimitIsDroppedForTheFrameSidewaysToo) {
    CameraRig g([](TheCamera& c) {
        SharpRig(c);
        c.freelook_mode = FreelookMode::Always;
        c.freelook_speed_x = 100;
        c.freelook_speed_y = 100;
    });
    g.AddControls();
    g.world.Step(0.02f);
    const Vector3 offset = g.rig->rotated_offset;
    const Vector3 position = g.Position();
    const platform::Quaternion rotation = g.rig->transform().rotation();

    // For a view without roll, up.y is the cosine of the pitch, so 0.2 is reached at about 78
    // degrees. The 10 px sideways would turn the offset by 2 degrees, far beyond the tolerance
    // below, so an unchanged offset shows that the frame's motion is dropped as a whole.
    g.Input().SetMouseMotion({10, -250});   // 50 degrees further down: up.y would fall under 0.2
    g.world.Step(0.02f);
    ExpectNear(g.rig->rotated_offset, offset, 1e-5f, "the offset is kept");
    ExpectNear(g.Position(), position, 1e-5f, "and the camera's place");
    EXPECT_TRUE(g.rig->transform().rotation() == rotation) << "and its view";
}

TEST(CameraLockInput, InToggleModeARightClickLocksAndABlockingPanelUnlocks) {
    // Declared before the rig so that it still exists while the rig is torn down.
    fixtures::FakeBlockingPanel panel;
    CameraRig g([](TheCamera& c) { c.freelook_mode = FreelookMode::Toggle; });
    g.AddControls();
    g.world.Step(0.02f);
    g.Input().ClickMouseButton(1);
    // The click arrives through the pointer controller's right-click event, so it is given a few
    // frames to be noticed.
    g.Run(0.06f);
    EXPECT_TRUE(g.rig->IsLocked());
    EXPECT_TRUE(g.rig->IsFreeRotation());
    EXPECT_EQ(platform::Cursor::lockState(), platform::CursorLockMode::Locked);

    panel.shown = true;
    g.world.Step(0.02f);
    EXPECT_FALSE(g.rig->IsLocked());
    EXPECT_TRUE(platform::Cursor::visible());
}

TEST(CameraLockInput, InHoldModeTheCursorIsLockedWhileTheRightButtonIsHeld) {
    // No mode is set here: the test counts on the rig's camera starting in Hold mode.
    CameraRig g;
    g.AddControls();
    g.world.Step(0.02f);
    g.Input().HoldMouseButton(1);
    g.Run(0.1f);
    EXPECT_TRUE(g.rig->IsLocked());
    g.Input().ReleaseMouseButton(1);
    g.Run(0.04f);
    EXPECT_FALSE(g.rig->IsLocked());
}

TEST(CameraLockInput, ADestroyedCameraLeavesNoHandlerOnThePointerController) {
    CameraRig g([](TheCamera& c) { c.freelook_mode = FreelookMode::Toggle; });
    g.AddControls();
    // The camera adds its handler in its first frame, so the count is taken before that step and
    // must grow by exactly one.
    const size_t before = g.mouse->onRightClick.Count();
    g.world.Step(0.02f);
    ASSERT_EQ(g.mouse->onRightClick.Count(), before + 1);

    g.world.Destroy(g.rig->gameObject());
    // The destruction is carried out in this step. A handler left behind would let the click below
    // call into a camera that is gone.
    g.world.Step(0.02f);
    EXPECT_EQ(g.mouse->onRightClick.Count(), before);
    g.Input().ClickMouseButton(1);
    g.Run(0.06f);   // a right click reaches no destroyed camera
}

TEST(CameraPlayer, WithoutAFollowedObjectTheCameraTakesTheFirstPlayerAndFollowsFromTheNextFrame) {
    CameraRig g(SharpRig, false);
    g.world.Step(0.02f);
    EXPECT_FALSE(g.rig->follow_target);
    platform::SceneObject& second = g.world.CreateObject("Player2");
    // The id is 2 on purpose: the camera takes the first character it finds, whatever its id.
    second.AddComponent<PlayerCharacter>().player_id = 2;
    second.transform().SetPosition({5, 0, 0});
    g.world.Step(0.02f);
    ASSERT_EQ(g.rig->follow_target.get(), &second);
    ExpectNear(g.Position(), {0, 4, -6}, 1e-5f, "not moved in the frame it was taken");
    g.world.Step(0.02f);
    ExpectNear(g.Position(), {5, 4, -6}, 1e-4f, "followed from the next");
}

// The camera turns with the controls of the player it is for, not with whichever controls
// registered first.
TEST(CameraPlayer, TheKeysThatTurnTheCameraAreTheFirstPlayersOwn) {
    CameraRig g(SharpRig, false);
    g.AddControls();                      // controls of player 0, the first registered
    // Player 0 turns with 106 while player 1's controls keep 101, so the key that works tells
    // whose controls are read.
    g.controls->cam_rotate_right = 106;   // J
    g.player->player_id = 0;
    platform::SceneObject& other = g.world.CreateObject("Player1");
    PlayerControls& other_controls = g.world.CreateObject("Controls1").AddComponent<PlayerControls>();
    other_controls.player_id = 1;
    // Only the character of player 0 goes; its controls stay registered. From here on the first
    // controls and the first character belong to different players.
    g.world.DestroyImmediate(*g.player);   // player 1 becomes the first player character
    other.AddComponent<PlayerCharacter>().player_id = 1;
    g.rig->follow_target = other;
    // If player 1's controls were the first registered, taking the wrong ones would go unnoticed.
    ASSERT_EQ(PlayerControls::GetFirst(), g.controls);
    g.world.Step(0.02f);

    g.Input().HoldKey(106);
    // At 90 degrees a second, this would turn the view by 45 degrees if the key counted.
    g.Run(0.5f);
    ExpectNear(g.rig->rotated_offset, {0, 4, -6}, 1e-4f, "another player's key turns nothing");
    g.Input().ReleaseKey(106);
    g.Input().HoldKey(101);
    g.Run(1);
    ExpectNear(g.rig->rotated_offset, {-6, 4, 0}, 1e-3f, "the first player's own key turns it");
}

}  // namespace
}  // namespace Tillora
