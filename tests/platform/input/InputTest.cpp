/*
 * Drives simulated keys, mouse and fingers through an InputDriver and checks what game code then
 * reads from the static Input queries. A test makes its changes on the driver, steps the World so
 * that they take effect, and then asserts. Edges, scroll and motion last a single frame, while
 * held buttons and the pointer position carry over, so the number of steps between a change and
 * its check matters. The first test samples from inside a component's Update; the others query
 * after the step.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputDriver.h"
#include "platform/log/LogCapture.h"

using namespace platform;

namespace {

// Mouse and key results here depend on how many frames are stepped, not on this length.
constexpr float kFrame = 1.0f / 60;

// Records what game code sees in each frame's per-frame hook.
struct KeyProbe : Component {
    // Kept as an int, so the probe goes through the queries that take a plain key number.
    int code = ToInt(KeyCode::Space);
    std::vector<std::string> seen;
    // Appends one three-character entry per frame with fixed positions for held, down and up. The
    // frame of a press gives "HD-", a later held frame "H--", and the frame of the release "--U".
    void Update() override {
        std::string s;
        s += Input::GetKey(code) ? 'H' : '-';
        s += Input::GetKeyDown(code) ? 'D' : '-';
        s += Input::GetKeyUp(code) ? 'U' : '-';
        seen.push_back(s);
    }
};

// Each test gets its own fixture, and with it a fresh World and driver.
class InputTest : public ::testing::Test {
protected:
    World world;
    // Bound from world, so it has to stay declared after it: members are initialised in
    // declaration order.
    InputDriver& input = InputDriver::Of(world);
};

TEST_F(InputTest, KeyEdgesHoldForExactlyTheFrameOfTheChange) {
    auto& probe = world.CreateObject("probe").AddComponent<KeyProbe>();
    world.Step(kFrame);                  // nothing
    input.HoldKey(KeyCode::Space);
    world.StepFrames(2, kFrame);         // went down, then held
    input.ReleaseKey(KeyCode::Space);
    world.StepFrames(2, kFrame);         // went up, then nothing
    input.TapKey(KeyCode::Space);
    world.StepFrames(2, kFrame);         // a tap: down for one frame, up in the next
    // Seven entries for 1 + 2 + 2 + 2 stepped frames. Held is already false in the frame that
    // reports up, so H and U do not appear together.
    std::vector<std::string> expected{"---", "HD-", "H--", "--U", "---", "HD-", "--U"};
    EXPECT_EQ(probe.seen, expected);
}

TEST_F(InputTest, KeyCodesAndNamesMatchThePlatformNumbers) {
    struct Case {
        const char* name;
        int code;
    };
    // Letters and digits carry their ASCII codes, with letters in lower case: "J" gives 106, the
    // code of 'j'. The last row shows that enumerator-style spellings such as "LeftShift" are
    // accepted beside "left shift".
    const Case cases[] = {
        {"backspace", 8}, {"return", 13}, {"escape", 27}, {"space", 32}, {"0", 48}, {"9", 57},
        {"a", 97},        {"w", 119},     {"up", 273},    {"down", 274}, {"right", 275},
        {"left", 276},    {"right shift", 303}, {"left shift", 304}, {"left ctrl", 306},
        {"Space", 32},    {"LeftShift", 304},   {"Alpha1", 49},      {"J", 106},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToInt(KeyCodeFromName(c.name)), c.code) << c.name;
    }
    // An unknown name yields None, while KeyName answers the lower-case spelling, which converts
    // back to the same code.
    EXPECT_EQ(KeyCodeFromName("no such key"), KeyCode::None);
    EXPECT_EQ(KeyName(KeyCode::LeftShift), "left shift");
    EXPECT_EQ(KeyName(KeyCode::Alpha0), "0");
    EXPECT_EQ(KeyCodeFromName(KeyName(KeyCode::F5)), KeyCode::F5);

    // One held key is reached by its name "1" and by its number 49. A name that matches no key
    // reads as not pressed.
    input.HoldKey(KeyCode::Alpha1);
    world.Step(kFrame);
    EXPECT_TRUE(Input::GetKeyDown("1"));
    EXPECT_TRUE(Input::GetKey(49));
    EXPECT_FALSE(Input::GetKeyDown("2"));
    EXPECT_FALSE(Input::GetKeyDown("nonsense"));
}

TEST_F(InputTest, MouseButtonsPositionScrollAndAxes) {
    // Settles the pointer at (100, 50) in a frame of its own, so the next frame's motion comes
    // from MoveMouseBy alone: 100 + 20 and 50 - 10 give (120, 40).
    input.SetMousePosition({100, 50});
    world.Step(kFrame);
    input.HoldMouseButton(1);
    input.MoveMouseBy({20, -10});
    input.Scroll({0, 2});
    world.Step(kFrame);
    EXPECT_EQ(Input::mousePosition(), Vector3(120, 40, 0));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    // Mouse buttons can also be read as key codes, with the same edge.
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Mouse1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 2));
    // The mouse axes report a tenth of the motion: 20 becomes 2.0 and -10 becomes -1.0.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 2.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -1.0f);

    world.Step(kFrame);  // scroll and motion last one frame, the button stays held
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2::zero);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButtonDown(1));

    input.SetMouseMotion({-30, 0});  // a locked cursor moves without changing position
    input.ReleaseMouseButton(1);
    world.Step(kFrame);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), -3.0f);
    EXPECT_EQ(Input::mousePosition(), Vector3(120, 40, 0));
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
}

TEST_F(InputTest, UnknownAxisAnswersZeroAndWarnsOnce) {
    LogCapture log;
    world.Step(kFrame);
    // Both queries answer zero, but the second adds no further warning. The capture has to exist
    // before the first query to count it.
    EXPECT_EQ(Input::GetAxis("Throttle"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Throttle"), 0.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(InputTest, TouchPhasesFollowTheFingers) {
    // The 7 is the finger's id, whereas GetTouch takes a position in the current list.
    input.BeginTouch(7, {10, 10});
    world.Step(kFrame);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

    input.MoveTouch(7, {15, 10});
    input.BeginTouch(8, {200, 200});
    world.Step(kFrame);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The delta is measured from the previous frame: 15 - 10 = 5 along x.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(5, 0));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 8);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);

    input.EndTouch(7);
    world.Step(kFrame);  // the lifted finger is reported once more, as ended, after the others
    ASSERT_EQ(Input::touchCount(), 2);
    // Finger 8 has moved from index 1 to index 0. Code that follows a finger across frames must
    // match fingerId, not the index.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 8);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 7);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);

    input.EndAllTouches();
    // Two frames, because a lifted finger may still be listed as ended in the first.
    world.StepFrames(2, kFrame);
    EXPECT_EQ(Input::touchCount(), 0);
    // Began is also the default phase, so the phase alone cannot tell a missing touch from a new
    // one; touchCount can.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);  // out of range: a default touch
}

TEST_F(InputTest, FirstFingerActsAsTheLeftButtonAndPointer) {
    // Parks the mouse far from where the finger will land. If the landing counted as motion, the
    // jump from x = 1 to 300 would show on the axis.
    input.SetMousePosition({1, 1});
    world.Step(kFrame);
    input.BeginTouch(0, {300, 400});
    world.Step(kFrame);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(300, 400, 0));
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f);  // a finger landing is no motion

    input.MoveTouch(0, {340, 400});
    world.Step(kFrame);
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    // A finger drag uses the same scale as the mouse: 340 - 300 = 40 gives 4.0.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 4.0f);

    input.EndTouch(0);
    world.Step(kFrame);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(340, 400, 0));
    world.Step(kFrame);  // the pointer stays where the finger left until the mouse moves
    EXPECT_EQ(Input::mousePosition(), Vector3(340, 400, 0));
    input.SetMousePosition({5, 5});
    world.Step(kFrame);
    EXPECT_EQ(Input::mousePosition(), Vector3(5, 5, 0));
}

}  // namespace
