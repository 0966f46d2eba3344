/*
 * Feeds keys, mouse clicks and gamepad hooks to the narrative controls and counts the
 * notifications that come out. Input given to the driver is read when the world steps, so each
 * case sets input, runs frames and then compares the counts. Talk and cancel have separate
 * notifications for key and mouse, and directions arrive as vectors kept in the order they were
 * raised.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/World.h"
#include "platform/input/InputDriver.h"
#include "talemoot/narrative/services/NarrativeControls.h"

namespace Talemoot {
namespace {

constexpr int kSpace = 32, kJ = 106, kBackspace = 8, kD = 100, kW = 119;
constexpr int kUp = 273, kRight = 275, kLeft = 276;

// The controls with every notification counted, and the arrows recorded.
class ControlsTest : public ::testing::Test {
protected:
    platform::World world;
    // This reference is initialised from world, so world has to stay declared above it.
    NarrativeControls& controls = world.CreateObject("Controls").AddComponent<NarrativeControls>();
    int talk = 0, journal = 0, cancel = 0, talk_mouse = 0, cancel_mouse = 0;
    std::vector<platform::Vector2> arrows;

    ControlsTest() {
        controls.onPressTalk.Add([this] { ++talk; });
        controls.onPressJournal.Add([this] { ++journal; });
        controls.onPressCancel.Add([this] { ++cancel; });
        controls.onPressTalkMouse.Add([this] { ++talk_mouse; });
        controls.onPressCancelMouse.Add([this] { ++cancel_mouse; });
        controls.onPressArrow.Add([this](platform::Vector2 d) { arrows.push_back(d); });
    }
    platform::InputDriver& input() { return platform::InputDriver::Of(world); }
    void Frames(int n = 1) { world.StepFrames(n, 0.1f); }
};

TEST_F(ControlsTest, KeysRaiseTheirNotificationOncePerPress) {
    EXPECT_EQ(NarrativeControls::Get(), &controls);
    input().HoldKey(kSpace);
    // Space stays down for five frames, yet talk must end at 1: the notification follows the press
    // and not the held state.
    Frames(5);
    input().ReleaseKey(kSpace);
    input().TapKey(kJ);
    input().TapKey(kBackspace);
    Frames(2);
    controls.cancel_key = 0;   // no key: never raised
    input().TapKey(kBackspace);
    Frames(2);
    EXPECT_EQ(talk, 1);
    EXPECT_EQ(journal, 1);
    EXPECT_EQ(cancel, 1);
    input().ClickMouseButton(0);
    Frames();
    input().ClickMouseButton(1);
    Frames();
    EXPECT_EQ(talk_mouse, 1);
    EXPECT_EQ(cancel_mouse, 1);
    // The left click raised only the mouse notification, so the count from the space key has not
    // moved.
    EXPECT_EQ(talk, 1);
}

TEST_F(ControlsTest, OnePushIsOneArrowAndOpposingKeysCancel) {
    input().HoldKey(kRight);
    Frames(3);
    input().ReleaseKey(kRight);
    Frames();
    input().HoldKey(kLeft);
    Frames();
    input().HoldKey(kD);   // D against LeftArrow: no direction
    Frames();
    input().ReleaseAllKeys();
    Frames();
    input().HoldKey(kW);
    input().HoldKey(kUp);
    Frames();
    // Right held for three frames gives one (1, 0), then left gives (-1, 0). Left with D sums to 0
    // and adds no entry. W and UpArrow are added without a limit, 1 + 1, which gives (0, 2).
    EXPECT_EQ(arrows, (std::vector<platform::Vector2>{{1, 0}, {-1, 0}, {0, 2}}));
    EXPECT_EQ(controls.GetUIMove(), platform::Vector2(0, 2));
}

TEST_F(ControlsTest, WithTheKeyboardOffOnlyTheMouseSpeaks) {
    controls.keyboard_controls = false;
    // Gives the move a known value, so that the zero read at the end shows the held arrow key was
    // ignored.
    controls.ui_move = {0, 0};
    input().TapKey(kSpace);
    input().HoldKey(kRight);
    Frames(2);
    input().ClickMouseButton(0);
    Frames();
    EXPECT_EQ(talk, 0);
    EXPECT_TRUE(arrows.empty());
    EXPECT_EQ(controls.GetUIMove(), platform::Vector2(0, 0));
    EXPECT_EQ(talk_mouse, 1);
}

// A linked gamepad need not fill every hook: the unset ones are skipped.
TEST_F(ControlsTest, AGamepadWithSomeHooksUnsetIsRead) {
    bool pressed = true;
    int updates = 0;
    controls.gamepad_linked = true;
    // The exchange answers true on the first call and false afterwards, so the hook reports one
    // press over the three frames.
    controls.gamepad_talk = [&] { return std::exchange(pressed, false); };
    controls.gamepad_menu = [] { return platform::Vector2(0, -1); };
    controls.gamepad_update = [&] { ++updates; };
    Frames(3);
    EXPECT_EQ(talk, 1);
    EXPECT_EQ(journal, 0);
    // The menu hook gives the same direction in each frame, and it still counts as one push, as a
    // held key does.
    EXPECT_EQ(arrows, std::vector<platform::Vector2>{platform::Vector2(0, -1)});
    EXPECT_EQ(updates, 3);
}

}  // namespace
}  // namespace Talemoot
