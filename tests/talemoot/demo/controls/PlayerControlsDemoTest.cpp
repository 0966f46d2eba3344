/*
 * Feeds simulated keys, gamepad hooks and mouse clicks to the rig's two input controllers and
 * checks what their getters and events report. Input is set first and a frame is stepped before
 * the values are read; a held key stays down across frames until it is released. The last test
 * puts a narrative manager into the same world and raises its pause and resume events by hand, so
 * no story event has to run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/input/KeyCode.h"
#include "talemoot/narrative/manager/NarrativeManager.h"
#include "tests/talemoot/demo/fixtures/DemoRig.h"
#include "tests/talemoot/fixtures/NarrativeFolder.h"

namespace Talemoot::Demo {
namespace {

using platform::KeyCode;
using platform::Vector3;

struct KeysCase {
    const char* name;
    std::vector<KeyCode> keys;
    Vector3 move;
};

// Held keys and the move vector they give: summed, then no longer than 1.
TEST(PlayerControlsDemo, HeldKeysGiveAMoveVectorOfLengthAtMostOne) {
    // W and D sum to (1, 0, 1), of length sqrt(2); scaled back to length 1, x and z are 1 /
    // sqrt(2) = sqrt(0.5), about 0.707.
    const float d = std::sqrt(0.5f);
    const std::vector<KeysCase> cases = {
        {"none", {}, {0, 0, 0}},
        {"A", {KeyCode::A}, {-1, 0, 0}},
        {"right arrow", {KeyCode::RightArrow}, {1, 0, 0}},
        {"S", {KeyCode::S}, {0, 0, -1}},
        {"W and D", {KeyCode::W, KeyCode::D}, {d, 0, d}},
        {"W and up arrow", {KeyCode::W, KeyCode::UpArrow}, {0, 0, 1}},
        {"W and S", {KeyCode::W, KeyCode::S}, {0, 0, 0}},
    };
    for (const KeysCase& c : cases) {
        // A new rig for each case, so that keys held in one are not still down in the next.
        fixtures::DemoRig rig;
        rig.Controls();
        for (KeyCode key : c.keys) rig.input().HoldKey(key);
        rig.Frames();
        const Vector3 move = rig.controls->GetMove();
        EXPECT_NEAR(move.x, c.move.x, 1e-5f) << c.name;
        EXPECT_NEAR(move.z, c.move.z, 1e-5f) << c.name;
        EXPECT_EQ(rig.controls->IsMoving(), c.move.magnitude() > 0.1f) << c.name;
    }
}

// Q and E turn while held and cancel out together; an action key counts only in the frame it went down.
TEST(PlayerControlsDemo, TurnKeysAddUpAndActionKeysCountOnlyWhenTheyGoDown) {
    fixtures::DemoRig rig;
    rig.Controls();
    rig.input().HoldKey(KeyCode::E);
    rig.Frames();
    EXPECT_EQ(rig.controls->GetRotateCam(), 1);
    // E is still down and gives 1, Q gives -1, so the sum is 0.
    rig.input().HoldKey(KeyCode::Q);
    rig.Frames();
    EXPECT_EQ(rig.controls->GetRotateCam(), 0);

    rig.input().HoldKey(KeyCode::Return);
    rig.Frames();
    EXPECT_TRUE(rig.controls->IsPressAction());
    rig.Frames();
    EXPECT_FALSE(rig.controls->IsPressAction()) << "still held, no longer pressed";
}

// A gamepad layer may fill only some hooks: the ones left unset are skipped.
TEST(PlayerControlsDemo, LinkedGamepadHooksAddToTheKeysAndUnsetOnesAreSkipped) {
    fixtures::DemoRig rig;
    rig.Controls();
    rig.controls->gamepad_linked = true;
    // With W held the sum is (0.5, 0, 1), whose squared length is 1.25, so x ends at 0.5 / 1.118 =
    // 0.447.
    rig.controls->gamepad_move = [] { return platform::Vector2(0.5f, 0); };
    rig.input().HoldKey(KeyCode::W);
    rig.Frames();
    EXPECT_NEAR(rig.controls->GetMove().x, 0.5f / std::sqrt(1.25f), 1e-5f) << "stick and key summed, then clamped";
    EXPECT_EQ(rig.controls->GetRotateCam(), 0);
    EXPECT_FALSE(rig.controls->IsPressAction());

    // Only x of this stick turns the view: -0.25 comes back unchanged and y = 1 has no part in it.
    rig.controls->gamepad_camera = [] { return platform::Vector2(-0.25f, 1); };
    rig.controls->gamepad_action = [] { return true; };
    rig.Frames();
    EXPECT_EQ(rig.controls->GetRotateCam(), -0.25f);
    EXPECT_TRUE(rig.controls->IsPressAction());

    rig.controls->gamepad_linked = false;
    rig.Frames();
    EXPECT_FALSE(rig.controls->IsPressAction()) << "an unlinked gamepad is not read";
}

// While the narrative pauses gameplay the keys give nothing and the mouse raises no click; both
// come back when it resumes.
TEST(PlayerControlsDemo, BothControllersGoSilentWhileTheNarrativePausesGameplay) {
    // Declared before the rig, so it is destroyed after the rig's world and the manager in it.
    Talemoot::fixtures::NarrativeFolder folder;
    fixtures::DemoRig rig;
    NarrativeManager& manager = rig.world.CreateObject("Narrative").AddComponent<NarrativeManager>();
    rig.Controls();
    int clicks = 0;
    rig.mouse->onClick.Add([&](Vector3) { ++clicks; });
    rig.Frames();

    manager.onPauseGameplay.Invoke();
    rig.input().HoldKey(KeyCode::W);
    rig.input().TapKey(KeyCode::Space);
    rig.input().ClickMouseButton(0);
    rig.Frames(2);
    EXPECT_TRUE(rig.controls->IsPaused());
    EXPECT_TRUE(rig.mouse->IsPaused());
    EXPECT_EQ(rig.controls->GetMove().magnitude(), 0);
    EXPECT_FALSE(rig.controls->IsPressAction());
    EXPECT_EQ(clicks, 0);

    // W was never released, so it steers again at once. The click made during the pause is not
    // kept: a new one is needed, and the count ends at 1, not 2.
    manager.onUnpauseGameplay.Invoke();
    rig.input().ClickMouseButton(0);
    rig.Frames();
    EXPECT_EQ(rig.controls->GetMove().z, 1);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace Talemoot::Demo
