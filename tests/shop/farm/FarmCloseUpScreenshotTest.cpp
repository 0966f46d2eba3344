#include <gtest/gtest.h>

#include "platform/core/SceneObject.h"
#include "platform/input/InputDriver.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "shop/GameManager.h"
#include "shop/camera/CameraFollow.h"
#include "shop/sheep/Sheep.h"
#include "shop/sheep/WoolPack.h"
#include "shop/tools/MoveOnSurface.h"
#include "tests/shop/farm/FarmScreenshot.h"

namespace farm_tests {
namespace {

using platform::RgbaImage;
using platform::Vector2;

class FarmCloseUp : public FarmScreenshot {
protected:
    void ShowPacks(bool shown) {
        for (WoolPack* pack : world->FindObjectsOfType<WoolPack>()) {
            for (platform::Renderer* r : pack->gameObject().GetComponentsInChildren<platform::Renderer>()) {
                r->SetEnabled(shown);
            }
        }
    }
};

// A close-up shearing from its start to the walking view again: the joystick is hidden all the
// while and back with the walking view; the clipper's particles leave the blade, none stand at
// the screen's centre; the four packs the sheep throws at the end never show in the close-up.
TEST_F(FarmCloseUp, TheCloseUpShowsNoJoystickNoCentreDotAndNoFlyingPacks) {
    Load();
    Sheep& sheep = Get<Sheep>("SheepManual");
    ASSERT_TRUE(WalkUntil([&] { return sheep.transform().position(); },
                          [&] { return sheep.sheepStatus == Sheep::SheepStatus::Shave; }));
    platform::SceneObject& joystick = Object("Canvas/Joystick");
    EXPECT_FALSE(joystick.activeSelf()) << "hidden as the view changes";
    MoveOnSurface& controller = *Hub().moveOnSurface;
    ASSERT_TRUE(WaitFor([&] { return controller.isStart; }, 3));
    RunFor(1.5f, kFrame);  // the camera's flight ends 2 s after it started

    const RgbaImage closeUp = Shot();
    joystick.SetActive(true);
    const RgbaImage withStick = Shot();
    joystick.SetActive(false);
    EXPECT_GT(Differing(closeUp, withStick, 100, 340, 380, 620), 10000) << "the joystick would show bottom left";

    // A finger on the fleece left of the centre: the particles show at the clipper.
    const Vector2 centre(kWidth * 0.5f, kHeight * 0.5f);
    platform::InputDriver& input = platform::InputDriver::Of(*world);
    input.BeginTouch(0, centre + Vector2(-150, -60));
    world->StepFrames(20, kFrame);
    platform::SceneObject* particles = controller.particle.get();
    ASSERT_TRUE(particles && particles->activeSelf()) << "the particles show while a finger is down";
    const RgbaImage touched = Shot();
    particles->SetActive(false);
    const RgbaImage noParticles = Shot();
    particles->SetActive(true);
    EXPECT_EQ(Differing(touched, noParticles, 600, 320, 680, 400), 0) << "something of the particles at the centre";

    // Shear on until enough fleece is off.
    for (float y = -150; y <= 150 && controller.isStart; y += 25) {
        for (float x = -200; x <= 200 && controller.isStart; x += 20) {
            input.BeginTouch(0, centre + Vector2(x, y));
            world->StepFrames(2, kFrame);
        }
    }
    input.EndAllTouches();
    ASSERT_FALSE(controller.isStart) << "the close-up ends";

    platform::SceneObject& view = controller.transform().parent()->gameObject();  // under the sheep now
    int compared = 0;
    for (int frame = 0; view.activeSelf() && frame < 300; ++frame) {
        Frame();
        EXPECT_FALSE(joystick.activeSelf());
        if (frame % 3 != 0 || !view.activeSelf()) continue;
        const RgbaImage with = Shot();
        ShowPacks(false);
        const RgbaImage without = Shot();
        ShowPacks(true);
        EXPECT_EQ(Differing(with, without, 0, 0, kWidth, kHeight), 0) << "a pack shows in the close-up, frame " << frame;
        ++compared;
    }
    EXPECT_GT(compared, 30) << "the close-up stays 2 s after its end";
    EXPECT_EQ(LooseWoolPacks(), 4) << "the packs were thrown meanwhile";

    ASSERT_TRUE(WaitFor([&] { return joystick.activeSelf(); }, 3)) << "the joystick is back";
    EXPECT_FALSE(view.activeSelf());
    EXPECT_TRUE(WaitFor([&] { return !Hub().cameraFollow->lerpActive; }, 0.1f)) << "with the walking view";
}

}  // namespace
}  // namespace farm_tests
