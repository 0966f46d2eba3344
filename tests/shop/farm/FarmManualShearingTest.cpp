#include <gtest/gtest.h>

#include "platform/input/InputDriver.h"
#include "platform/render/Screen.h"
#include "shop/camera/CameraFollow.h"
#include "shop/GameManager.h"
#include "shop/tools/MoveOnSurface.h"
#include "shop/player/PlayerController.h"
#include "shop/sheep/Sheep.h"
#include "tests/shop/farm/FarmTest.h"

namespace farm_tests {
namespace {

using platform::Vector2;

class FarmManualShearing : public FarmTest {};

// The pen's close-up sheep: walking into it opens the close-up view; the finger sweeps the
// clipper over the fleece until enough fur is off; the view closes, 4 packs are thrown and the
// player walks again.
TEST_F(FarmManualShearing, TheFingerShearsTheCloseUpSheep) {
    Load();
    Sheep& sheep = Get<Sheep>("SheepManual");
    ASSERT_TRUE(WalkUntil([&] { return sheep.transform().position(); },
                          [&] { return sheep.sheepStatus == Sheep::SheepStatus::Shave; }));
    MoveOnSurface& controller = *Hub().moveOnSurface;
    ASSERT_TRUE(WaitFor([&] { return controller.isStart; }, 3));
    platform::SceneObject& view = controller.transform().parent()->gameObject();  // under the sheep now
    EXPECT_TRUE(view.activeSelf());
    EXPECT_FALSE(Get<PlayerController>("Player").hat->activeSelf()) << "the player is hidden in the close-up";

    const Vector2 centre(platform::Screen::width() * 0.5f, platform::Screen::height() * 0.5f);
    platform::InputDriver& input = platform::InputDriver::Of(*world);
    const int furs = sheep.activeFurCount;
    for (float y = -150; y <= 150 && controller.isStart; y += 25) {
        for (float x = -200; x <= 200 && controller.isStart; x += 20) {
            input.BeginTouch(0, centre + Vector2(x, y));
            world->StepFrames(2, kFrame);
        }
    }
    input.EndAllTouches();
    EXPECT_LT(sheep.activeFurCount, furs) << "the clipper took fur off";
    ASSERT_FALSE(controller.isStart) << "enough fur is off: the close-up ends";
    ASSERT_TRUE(WaitFor([&] { return LooseWoolPacks() == 4; }, 8)) << "a close-up shearing throws 4 packs";
    ASSERT_TRUE(WaitFor([&] { return !Hub().cameraFollow->lerpActive; }, 5)) << "the camera flies back";
    EXPECT_TRUE(Get<PlayerController>("Player").hat->activeSelf());
    EXPECT_FALSE(view.activeSelf());
    platform::Vector3 away = PlayerPosition() - sheep.transform().position();
    const auto from = PlayerPosition();
    Stick(platform::Vector2(away.x, away.z).normalized());
    RunFor(1.0f, kFrame);
    Stick(platform::Vector2::zero);
    // Thrown packs may be in the way; a player still frozen would not move at all.
    EXPECT_GT(platform::Vector3::Distance(PlayerPosition(), from), 0.5f) << "the player walks again";
}

}  // namespace
}  // namespace farm_tests
