/*
 * Checks how Joystick turns touches into a direction of length 0 to 1, and how the knob and
 * background follow. Offsets are measured from the stick's centre and divided by its radius of
 * 100, then shaped by the axis option and the dead zone. Lifting the finger or disabling the stick
 * resets the direction to zero.
 */
#include <gtest/gtest.h>

#include "fixtures/StickScene.h"

using namespace platform;

namespace {

void ExpectNear(const Vector2& actual, const Vector2& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

class JoystickTest : public ::testing::Test, public platform::testing::StickScene {};

TEST_F(JoystickTest, DragDeflectsTheStickUpToFullTilt) {
    ui.Touch(0, centre);
    EXPECT_TRUE(stick->isPressed());
    ExpectNear(stick->Direction(), Vector2::zero);
    ui.Touch(0, centre + Vector2(50, 0));  // half a radius, below the drag threshold
    ExpectNear(stick->Direction(), {0.5f, 0});
    ui.Touch(0, centre + Vector2(0, -100));
    ExpectNear(stick->Direction(), {0, -1});
    EXPECT_FLOAT_EQ(stick->Vertical(), -1);
    ExpectNear(RectTransform::Of(knob).anchoredPosition(), {0, -100});
    ui.Touch(0, centre + Vector2(300, 400));  // far past the rim: direction kept, length 1
    // The offset has length 500, so dividing by it gives (0.6, 0.8).
    ExpectNear(stick->Direction(), {0.6f, 0.8f});
    EXPECT_NEAR(stick->Direction().magnitude(), 1, 1e-5);

    ui.Lift(0);
    EXPECT_FALSE(stick->isPressed());
    EXPECT_EQ(stick->Direction(), Vector2::zero);
    ExpectNear(RectTransform::Of(knob).anchoredPosition(), Vector2::zero);
}

TEST_F(JoystickTest, DeadZoneAndAxisOptionsShapeTheDirection) {
    struct Case {
        float deadZone;
        Joystick::AxisOptions axes;
        Vector2 drag;
        Vector2 expected;
    };
    // {10, 10} has length 0.14, below the dead zone of 0.2. Past the zone the value is not
    // rescaled: 0.3 stays 0.3. In the last case the whole drag is 0.89 long but its x is only 0.4,
    // so the axis is picked before the dead zone of 0.5 is applied.
    const Case cases[] = {
        {0.2f, Joystick::AxisOptions::Both, {10, 10}, {0, 0}},
        {0.2f, Joystick::AxisOptions::Both, {30, 0}, {0.3f, 0}},
        {0.0f, Joystick::AxisOptions::Horizontal, {40, 80}, {0.4f, 0}},
        {0.0f, Joystick::AxisOptions::Vertical, {40, 80}, {0, 0.8f}},
        {0.5f, Joystick::AxisOptions::Horizontal, {40, 80}, {0, 0}},
    };
    for (const Case& c : cases) {
        stick->deadZone = c.deadZone;
        stick->axisOptions = c.axes;
        ui.MoveTo(centre).Press().MoveTo(centre + c.drag);
        ExpectNear(stick->Direction(), c.expected);
        // Ends the press so that the next case starts a new one with its own options.
        ui.Release();
    }
}

TEST_F(JoystickTest, FloatingStickCentresWhereThePressLands) {
    stick->floating = true;
    const Vector2 press{300, 400};
    ui.Touch(0, press);
    EXPECT_EQ(ui.ScreenCenterOf(back), press);
    ExpectNear(stick->Direction(), Vector2::zero);
    // Measured from where the press landed; from the resting centre the result would differ.
    ui.Touch(0, press + Vector2(-100, 0));
    ExpectNear(stick->Direction(), {-1, 0});
    ui.Lift(0);
    EXPECT_EQ(ui.ScreenCenterOf(back), centre);
}

TEST_F(JoystickTest, SecondFingerDoesNotTakeOverAndDisablingReleases) {
    ui.Touch(0, centre + Vector2(100, 0));
    // Pulls the opposite way, so x would turn to -1 if this finger took over.
    ui.Touch(1, centre + Vector2(-100, 0));
    ExpectNear(stick->Direction(), {1, 0});
    ui.Lift(1);
    ExpectNear(stick->Direction(), {1, 0});
    // Finger 0 is still down, so the zero comes from disabling and not from a lift.
    stick->SetEnabled(false);
    EXPECT_EQ(stick->Direction(), Vector2::zero);
}

}  // namespace
