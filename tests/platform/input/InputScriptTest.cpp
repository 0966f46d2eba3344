/*
 * Feeds written input scripts through an InputDriver and checks the input each frame would see,
 * along with the messages for lines that cannot be parsed. Script parses text, and Next applies
 * one frame's commands to the driver and takes the result. The driver carries held buttons, keys
 * and fingers over from frame to frame, so frames must be taken in order.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "platform/input/InputDriver.h"
#include "platform/input/InputScript.h"
#include "platform/input/KeyCode.h"

namespace platform {
namespace {

InputScript Script(const std::string& text) {
    std::istringstream in(text);
    // The name given here is what error messages put in front of the line number.
    return InputScript::Parse(in, "test.input");
}

// The driver's state for each frame, as the frame would sample it.
class InputScriptTest : public ::testing::Test {
protected:
    InputFrame Next(InputScript& script, const InputScript::StickArea* stick = nullptr) {
        // Commands have to be applied before the frame is taken. The counter starts at 0 and moves
        // on with every call, so a test must also call Next for frames without commands.
        script.Apply(driver, frame++, stick);
        return driver.TakeFrame();
    }
    InputDriver driver;
    long frame = 0;
};

TEST_F(InputScriptTest, CommandsTakeEffectAtTheirFrameAndHeldThingsStay) {
    // The line for frame 2 stands before those for frame 1, so the result must follow the frame
    // numbers and not the order of the text. The two scrolls in frame 4 add up to (0 + 0.5, -2 +
    // 1) = (0.5, -1).
    auto script = Script(
        "# a session\n"
        "\n"
        "2 key down left shift\n"
        "1 pointer 10 20\n"
        "1 mouse 0 down\n"
        "3 touch 4 100 200\n"
        "4 mouse 0 up\n"
        "4 scroll 0 -2\n"
        "4 scroll 0.5 1\n"
        "4 touch 4 110 200\n"
        "5 lift 4\n"
        "5 key up left shift\n"
        "5 key tap space\n");
    EXPECT_EQ(script.lastFrame(), 5);
    InputFrame f0 = Next(script);
    EXPECT_FALSE(f0.mouseButtons[0]);
    InputFrame f1 = Next(script);
    EXPECT_TRUE(f1.mouseButtons[0]);
    EXPECT_EQ(f1.mousePosition, Vector2(10, 20));
    InputFrame f2 = Next(script);
    EXPECT_TRUE(f2.mouseButtons[0]) << "held until released";
    EXPECT_TRUE(f2.keys.count(ToInt(KeyCode::LeftShift)));
    InputFrame f3 = Next(script);
    ASSERT_EQ(f3.fingers.size(), 1u);
    EXPECT_EQ(f3.fingers[0].fingerId, 4);
    InputFrame f4 = Next(script);
    EXPECT_FALSE(f4.mouseButtons[0]);
    EXPECT_EQ(f4.scrollDelta, Vector2(0.5f, -1)) << "a frame's wheel turns add up";
    ASSERT_EQ(f4.fingers.size(), 1u);
    EXPECT_EQ(f4.fingers[0].position, Vector2(110, 200)) << "touching again moves the finger";
    InputFrame f5 = Next(script);
    EXPECT_TRUE(f5.fingers.empty());
    EXPECT_EQ(f5.scrollDelta, Vector2(0, 0)) << "the wheel turns for one frame";
    EXPECT_FALSE(f5.keys.count(ToInt(KeyCode::LeftShift)));
    EXPECT_TRUE(f5.keys.count(ToInt(KeyCode::Space)));
    InputFrame f6 = Next(script);
    EXPECT_FALSE(f6.keys.count(ToInt(KeyCode::Space))) << "a tap lasts one frame";
}

TEST_F(InputScriptTest, TheStickIsAFingerOnTheJoystick) {
    auto script = Script("0 stick 1 0\n2 stick 0 -0.5\n3 stick 0 0\n4 stick 0.5 0.5\n");
    // A centre and a radius: the finger is put at the centre plus the stick value times the
    // radius. For 1 0 that is (200 + 100, 150), and for 0 -0.5 it is (200, 150 - 50).
    const InputScript::StickArea area{Vector2(200, 150), 100};
    InputFrame f0 = Next(script, &area);
    ASSERT_EQ(f0.fingers.size(), 1u);
    EXPECT_EQ(f0.fingers[0].fingerId, InputScript::kStickFinger);
    EXPECT_EQ(f0.fingers[0].position, Vector2(300, 150));
    EXPECT_EQ(Next(script, &area).fingers.size(), 1u) << "held between commands";
    InputFrame f2 = Next(script, &area);
    ASSERT_EQ(f2.fingers.size(), 1u);
    EXPECT_EQ(f2.fingers[0].position, Vector2(200, 100));
    EXPECT_TRUE(Next(script, &area).fingers.empty()) << "0 0 lets go";
    InputFrame f4 = Next(script, &area);
    ASSERT_EQ(f4.fingers.size(), 1u);
    EXPECT_EQ(f4.fingers[0].position, Vector2(250, 200));
}

TEST_F(InputScriptTest, WithoutAJoystickTheStickIsIgnored) {
    auto script = Script("0 stick 1 0\n0 touch 1 5 5\n");
    // No area is passed, so the stick command adds no finger while the touch in the same frame
    // still does.
    InputFrame f0 = Next(script);
    ASSERT_EQ(f0.fingers.size(), 1u);
    EXPECT_EQ(f0.fingers[0].fingerId, 1);
}

TEST(InputScriptParse, ABadLineNamesItsPlace) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"0 stick 1\n", "test.input:1: expected two numbers"},
        {"# fine\n0 jump\n", "test.input:2: unknown command 'jump'"},
        {"x stick 0 0\n", "test.input:1: a line starts with a frame number from 0"},
        {"-3 stick 0 0\n", "test.input:1: a line starts with a frame number from 0"},
        {"0 mouse 3 down\n", "test.input:1: mouse buttons are 0, 1 and 2"},
        {"0 mouse 0 sideways\n", "test.input:1: expected down or up, got 'sideways'"},
        {"0 key down nokey\n", "test.input:1: unknown key 'nokey'"},
        {"0 lift\n", "test.input:1: expected a finger id"},
        {"0 pointer 1 2 3\n", "test.input:1: unexpected '3'"},
    };
    for (const auto& c : cases) {
        try {
            Script(c.text);
            // Reached only when the parser throws nothing; without it an accepted bad line would
            // pass unnoticed.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.text;
        }
    }
}

TEST(InputScriptParse, AMissingFileIsAnError) {
    // A file that cannot be opened throws the same exception type as a bad line, so it is not
    // taken for an empty script.
    EXPECT_THROW(InputScript::Load("/nonexistent/dir/session.input"), std::runtime_error);
}

}  // namespace
}  // namespace platform
