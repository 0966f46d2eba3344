/*
 * Plays the manual shearing of one sheep in simulated time, from the player walking up to the
 * fleece growing back. Build sets the scene and must run before Enter, which reads the sheep parts
 * that Build stored and starts the close-up. From there the tests step the world in 0.02 s frames
 * and check the sheep's status, the player's control and the close-up against the clock. Shearing
 * ends only when three things meet: the controller has started, a finger is down and the green
 * count lies in the window.
 */
#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/paint/ChannelCounter.h"
#include "platform/paint/PaintBrush.h"
#include "platform/paint/PaintableTexture.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/render/Camera.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/storage/StoredSettings.h"
#include "platform/touch/DualStickAnimator.h"
#include "shop/camera/CameraFollow.h"
#include "shop/tools/MoveOnSurface.h"
#include "shop/player/PlayerController.h"
#include "shop/sheep/Sheep.h"
#include "shop/sheep/SheepWanderAi.h"
#include "shop/stack/StackSystem.h"
#include "shop/tools/ToolParent.h"
#include "tests/shop/fixtures/ShearingScene.h"
#include "tests/shop/fixtures/ShopTest.h"

using namespace shop_fixtures;
using platform::Vector2;
using platform::Vector3;
using Status = Sheep::SheepStatus;

namespace {

// Added to the sheep's position in Build, so the first frame runs with the player about 28 units
// off and no close-up starts before Enter.
const Vector3 kAway(20, 0, 20);
// The clipper test writes the same point out as (640, 360, 0) for its ray, so the two must change
// together.
const Vector2 kScreenCentre(640, 360);
// The green count of an untouched fleece, 262144. It lies above the upper limit of 180000, so a
// whole fleece is outside the end window.
constexpr int kWhole = 512 * 512;

class ManualShearingTest : public ShopTest {
protected:
    void Build(const Vector3& sheepAt = Vector3::zero) {
        scene = std::make_unique<ShearingScene>(*world);
        scene->PlacePlayer(sheepAt + kAway);
        s = scene->AddSheep("Sheep", sheepAt, true);
        // A sheep that cannot walk stays at sheepAt, so positions and times do not depend on its
        // wandering.
        s.wander->moveSpeed = 0;
        world->Step(0.02f);
    }
    // The player walks up to the sheep; the close-up starts in that physics step.
    void Enter() {
        scene->PlacePlayer(s.root->transform().position() + Vector3(1, 0, 0));
        world->Step(0.02f);
        // In a helper, a failed ASSERT returns from the helper only; the test that called it goes
        // on with its next line.
        ASSERT_EQ(s.sheep->sheepStatus, Status::Shave);
    }
    // Takes an absolute world time, not a span, and does nothing if that time has passed. The
    // margin of 1e-6 absorbs the rounding of many summed steps, which could otherwise cost one
    // frame too many.
    void RunUntil(double time) {
        while (world->clock().time < time - 1e-6) world->Step(0.02f);
    }
    // Steps until the end routine has started; answers its time.
    double StepUntilShorn(double limit = 5) {
        // The limit stops the loop when shearing does not end, and the time comes back either way.
        // Callers must therefore check the status themselves.
        const double end = world->clock().time + limit;
        while (s.sheep->sheepStatus == Status::Shave && world->clock().time < end) world->Step(0.02f);
        return world->clock().time;
    }
    // Each of these two checks wants all five parts to agree. A half-switched player fails both,
    // so ControlOff is not the same as !ControlOn.
    bool ControlOn() const {
        return scene->motor->enabled() && scene->stickLink->activate && scene->skin->enabled() &&
               scene->hat->activeSelf() && scene->stack->transform().localScale() == Vector3::one;
    }
    bool ControlOff() const {
        return !scene->motor->enabled() && !scene->stickLink->activate && !scene->skin->enabled() &&
               !scene->hat->activeSelf() && scene->stack->transform().localScale() == Vector3::zero;
    }

    std::unique_ptr<ShearingScene> scene;
    SheepParts s;
};

TEST_F(ManualShearingTest, EnteringStartsTheCloseUpAndTheControllerRunsAfterPointSixSeconds) {
    Build();
    // Starts the fleece turned by 30 degrees, so the zero angle checked below shows that entering
    // resets it.
    s.fleece->transform().SetLocalEulerAngles(Vector3(0, 30, 0));
    Enter();
    const double start = world->clock().time;
    EXPECT_TRUE(ControlOff());
    // Angles read back in the range from 0 to 360, so -90 appears as 270.
    EXPECT_EQ(s.root->transform().localEulerAngles().y, 270) << "turned to -90";
    EXPECT_FALSE(s.wander->active);
    EXPECT_FALSE(s.wander->canMove);
    EXPECT_FALSE(s.animator->GetBool("isMoving"));
    EXPECT_EQ(scene->controller->currentSheep.get(), s.sheep);
    EXPECT_TRUE(scene->closeUp->activeSelf());
    EXPECT_EQ(scene->closeUp->transform().parent(), &s.anchor->transform());
    EXPECT_EQ(scene->closeUp->transform().localPosition(), Vector3::zero);
    EXPECT_TRUE(scene->follow->lerpActive);
    EXPECT_EQ(s.fleece->transform().localEulerAngles(), Vector3::zero);
    EXPECT_FALSE(scene->controller->isStart);

    // 0.58 and 0.62 lie one frame before and one frame after the start at 0.6 s, which pins the
    // delay without depending on the exact frame.
    RunUntil(start + 0.58);
    EXPECT_FALSE(scene->controller->isStart);
    RunUntil(start + 0.62);
    EXPECT_TRUE(scene->controller->isStart);
    RunUntil(start + 2.02);
    const platform::Transform& cam = scene->closeUpCamera->transform();
    EXPECT_LT(Vector3::Distance(scene->cameraObject->transform().position(), cam.position()), 1e-4f)
        << "the camera reached the close-up in 2 s";

    RunUntil(start + 10);
    EXPECT_EQ(s.sheep->sheepStatus, Status::Shave) << "a whole fleece never ends the shearing";
    EXPECT_EQ(s.counter->greenCount(), kWhole);
}

TEST_F(ManualShearingTest, TheWholeTimelineAfterTheEnd) {
    Build();
    int shaved = 0;
    s.sheep->sheepShaved.AddListener([&] { ++shaved; });
    Enter();
    // 0.7 s takes the test past the controller's start at 0.6 s; an earlier touch would not count
    // yet.
    RunUntil(world->clock().time + 0.7);
    s.SetGreenCount(100000);
    scene->Touch(kScreenCentre);
    // Every later time in this test counts from here, the frame in which the status left Shave.
    const double end = StepUntilShorn();
    ASSERT_EQ(s.sheep->sheepStatus, Status::Busy);
    EXPECT_FALSE(scene->controller->isStart);
    EXPECT_EQ(shaved, 1);
    EXPECT_TRUE(scene->playerController->firstSheepShaved);
    EXPECT_EQ(platform::StoredSettings::GetInt("FirstSheepShaved", 0), 1);
    EXPECT_TRUE(s.animator->GetBool("isReaction"));
    scene->Lift();

    // The first pack comes one frame after the end, the others at 0.5, 1.0 and 1.5 s, each sampled
    // a frame before and after. The last row shows that no fifth pack follows. Rows must stay in
    // rising order, because RunUntil cannot go back.
    const struct {
        double at;
        int packs;
    } packs[] = {{0.0, 0}, {0.02, 1}, {0.48, 1}, {0.52, 2}, {0.98, 2}, {1.02, 3}, {1.48, 3}, {1.52, 4}, {1.98, 4}};
    for (const auto& p : packs) {
        RunUntil(end + p.at);
        EXPECT_EQ(scene->LooseWoolPacks(), p.packs) << "at " << p.at << " s";
    }
    EXPECT_TRUE(scene->closeUp->activeSelf());
    EXPECT_FALSE(s.wander->active);

    // The sheep is released a second before the player: it may walk at 2 s, while control stays
    // off until the camera is back at 3 s.
    RunUntil(end + 2.02);
    EXPECT_FALSE(scene->closeUp->activeSelf()) << "the close-up is put away at 2 s";
    EXPECT_EQ(scene->closeUp->transform().parent(), nullptr);
    EXPECT_TRUE(s.wander->active);
    EXPECT_TRUE(s.wander->canMove);
    EXPECT_TRUE(scene->follow->lerpActive) << "the camera is flying back";
    EXPECT_TRUE(ControlOff());

    RunUntil(end + 2.98);
    EXPECT_TRUE(ControlOff());
    RunUntil(end + 3.02);
    EXPECT_TRUE(ControlOn()) << "control is back at 3 s";
    EXPECT_FALSE(scene->follow->lerpActive);
    EXPECT_LT(Vector3::Distance(scene->cameraObject->transform().position(),
                                scene->player->transform().position() + scene->follow->offset),
              1e-4f)
        << "following again";

    RunUntil(end + 12.98);
    EXPECT_EQ(s.sheep->sheepStatus, Status::Busy);
    EXPECT_EQ(s.counter->greenCount(), 100000);
    RunUntil(end + 13.02);
    EXPECT_EQ(s.sheep->sheepStatus, Status::Available) << "available again 13 s after the end";
    // Asks for a new count first, so the check sees the regrown fleece and not the 100000 read a
    // moment ago.
    s.counter->Refresh();
    EXPECT_EQ(s.counter->greenCount(), kWhole) << "the fleece has grown back";
    EXPECT_EQ(scene->LooseWoolPacks(), 4);
    EXPECT_EQ(shaved, 1);
}

// The green count ends the shearing inside [6, 180000) only.
TEST_F(ManualShearingTest, TheEndWindowOfTheGreenCount) {
    const struct {
        int green;
        // Both sides of each limit: 5 and 6 around the lower one, which is included, 179999 and
        // 180000 around the upper one, which is not.
        bool ends;
    } cases[] = {{5, false}, {6, true}, {179999, true}, {180000, false}};
    for (const auto& c : cases) {
        // The scene was built on the current world, so it is released before Restart. Build then
        // makes a new one, and no case inherits the status or count of the last.
        scene.reset();
        Restart();
        Build();
        Enter();
        RunUntil(world->clock().time + 0.7);
        s.SetGreenCount(c.green);
        scene->Touch(kScreenCentre);
        // Two of the cases never leave Shave, so half a second bounds their wait instead of the
        // default 5 s.
        StepUntilShorn(0.5);
        EXPECT_EQ(s.sheep->sheepStatus, c.ends ? Status::Busy : Status::Shave) << c.green;
        scene->Lift();
    }
}

TEST_F(ManualShearingTest, TheEndTestWaitsForAFingerDown) {
    Build();
    Enter();
    RunUntil(world->clock().time + 0.7);
    // 1000 is inside the window and the controller has started, so the finger is the only
    // condition still open.
    s.SetGreenCount(1000);
    RunUntil(world->clock().time + 1);
    EXPECT_EQ(s.sheep->sheepStatus, Status::Shave) << "no finger, no end";
    EXPECT_FALSE(scene->particle->activeSelf());
    scene->Touch(kScreenCentre);
    world->Step(0.02f);
    EXPECT_EQ(s.sheep->sheepStatus, Status::Busy);
    EXPECT_TRUE(scene->particle->activeSelf());
}

TEST_F(ManualShearingTest, BeforeTheControllerStartsATouchDoesNothing) {
    Build();
    Enter();
    s.SetGreenCount(1000);
    scene->Touch(kScreenCentre);
    RunUntil(world->clock().time + 0.5);
    EXPECT_EQ(s.sheep->sheepStatus, Status::Shave);
    EXPECT_FALSE(scene->particle->activeSelf());
    // The finger has been down since before the start. After 0.5 + 0.2 s the controller runs and
    // the same touch ends the shearing, with no new press needed.
    RunUntil(world->clock().time + 0.2);
    EXPECT_EQ(s.sheep->sheepStatus, Status::Busy);
}

// Shearing with the clipper's own brush: the finger at the screen centre lays the clipper onto
// the fleece, the brush clears it, the count falls into the window and the shearing ends. The
// sheep stands far on the -x side, where a plane through a point fixed near the world origin
// would lie behind the close-up camera and the clipper would never follow the finger.
TEST_F(ManualShearingTest, TheClipperFollowsTheFingerWhereverTheCloseUpIs) {
    const Vector3 placements[] = {Vector3::zero, Vector3(-20, 0, 0), Vector3(0, 0, 40)};
    for (const Vector3& at : placements) {
        scene.reset();
        Restart();
        Build(at);
        platform::PaintBrush& brush = scene->AddBrush(s, 0.8f);
        Enter();
        RunUntil(world->clock().time + 0.7);
        scene->Touch(kScreenCentre);
        world->Step(0.02f);
        // The clipper belongs 1.5 units along the close-up camera's ray through the finger.
        // Working this out from the camera makes the check hold at each placement.
        const Vector3 expected = scene->closeUpCamera->ScreenPointToRay(Vector3(640, 360, 0)).GetPoint(1.5f);
        EXPECT_LT(Vector3::Distance(scene->holder->transform().position(), expected), 1e-3f) << at;
        // No count is set by hand here: it has to fall from 262144 to below 180000 through the
        // brush alone, within 3 s.
        const double end = StepUntilShorn(3);
        ASSERT_EQ(s.sheep->sheepStatus, Status::Busy) << at;
        brush.painting = false;  // the clipper stays on the fleece; repainting it only costs time
        EXPECT_GE(s.counter->greenCount(), 6);
        EXPECT_LT(s.counter->greenCount(), 180000);
        scene->Lift();
        RunUntil(end + 3.02);
        EXPECT_TRUE(ControlOn()) << at;
    }
}

}  // namespace
