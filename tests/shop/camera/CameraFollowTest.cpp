/*
 * Steps a camera through its two modes, following a player at a fixed offset and flying to a
 * close-up and back. The offset is taken on the first frame, so the constructor places player and
 * camera before it steps the world once. While a flight or the hold after it lasts, lerpActive is
 * true and following is suspended; LerpCameraDefault ends that. The last test starts the flight by
 * name and checks its whole timetable.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/core/Operations.h"
#include "platform/math/Quaternion.h"
#include "shop/camera/CameraFollow.h"
#include "shop/ShopComponents.h"
#include "tests/shop/fixtures/ShopTest.h"

using namespace shop_fixtures;
using platform::Quaternion;
using platform::Vector3;

namespace {

class CameraFollowTest : public ShopTest {
protected:
    // Camera (1, 10, -9) less player (1, 0, 1) gives the offset (0, 10, -10) that the tests rely
    // on.
    CameraFollowTest() {
        player.transform().SetPosition(Vector3(1, 0, 1));
        rig.transform().SetPosition(Vector3(1, 10, -9));
        rig.transform().SetRotation(startRotation);
        closeUp.transform().SetPosition(Vector3(30, 2, 5));
        closeUp.transform().SetRotation(Quaternion::Euler(0, -90, 0));
        follow.target = &player;
        world->Step(0.02f);
    }
    // The small tolerance absorbs rounding in the summed frame times, which could otherwise cost
    // one extra frame.
    void RunUntil(double time) {
        while (world->clock().time < time - 1e-6) world->Step(0.02f);
    }
    Vector3 Camera() const { return rig.transform().position(); }

    const Quaternion startRotation = Quaternion::Euler(45, 0, 0);
    platform::SceneObject& player = world->CreateObject("Player");
    platform::SceneObject& rig = world->CreateObject("Camera");
    platform::SceneObject& closeUp = world->CreateObject("CloseUp");
    // Members are initialised in the order they are declared, so this has to stay below rig.
    CameraFollow& follow = rig.AddComponent<CameraFollow>();
};

TEST_F(CameraFollowTest, KeepsTheFirstFramesOffsetAndNeverTurns) {
    EXPECT_EQ(follow.offset, Vector3(0, 10, -10));
    player.transform().SetPosition(Vector3(5, 1, 2));
    world->Step(0.02f);
    EXPECT_EQ(Camera(), Vector3(5, 11, -8));
    EXPECT_EQ(rig.transform().rotation(), startRotation);
}

TEST_F(CameraFollowTest, FliesToTheTargetFromEachFramesPoseAndHoldsThere) {
    const Vector3 start = Camera();
    follow.LerpCamera(closeUp, 2);
    EXPECT_TRUE(follow.lerpActive);
    EXPECT_EQ(follow.defaultPosition, start);
    EXPECT_EQ(follow.defaultRot, startRotation);
    EXPECT_EQ(Camera(), start) << "the first frame moves nothing";

    const Vector3 target = closeUp.transform().position();
    world->Step(0.02f);
    // Each frame covers elapsed time over duration of the way still left: 0.02 / 2 is 0.01 here,
    // and 0.04 / 2 is 0.02 on the next frame, measured from the new pose.
    const Vector3 first = start + (target - start) * 0.01f;
    EXPECT_LT(Vector3::Distance(Camera(), first), 1e-4f);
    world->Step(0.02f);
    const Vector3 second = first + (target - first) * 0.02f;
    EXPECT_LT(Vector3::Distance(Camera(), second), 1e-4f) << "from this frame's pose, not the start";

    player.transform().SetPosition(Vector3(-5, 0, -5));  // no follow during the close-up
    // Two frames have run since the call, so its time is 0.04 s back.
    const double called = world->clock().time - 0.04;
    RunUntil(called + 2.02);
    EXPECT_EQ(Camera(), target);
    EXPECT_LT(Quaternion::Angle(rig.transform().rotation(), closeUp.transform().rotation()), 1e-2f);
    RunUntil(called + 5);
    EXPECT_EQ(Camera(), target) << "stays until a flight back";
    EXPECT_TRUE(follow.lerpActive);

    follow.LerpCameraDefault(1);
    const double back = world->clock().time;
    RunUntil(back + 0.98);
    EXPECT_TRUE(follow.lerpActive);
    RunUntil(back + 1.02);
    EXPECT_FALSE(follow.lerpActive);
    EXPECT_EQ(rig.transform().rotation(), startRotation);
    // Following resumes on the frame after the flight: player (-5, 0, -5) plus (0, 10, -10).
    world->Step(0.02f);
    EXPECT_EQ(Camera(), Vector3(-5, 10, -15)) << "following again with the first frame's offset";
}

TEST_F(CameraFollowTest, NoDurationSnapsAtOnce) {
    // The smallest positive float counts as no duration too; dividing a frame time by it would
    // overflow to infinity. No frame is stepped, so the move has to happen inside the call.
    for (float duration : {0.0f, -1.0f, std::numeric_limits<float>::denorm_min()}) {
        follow.LerpCamera(closeUp, duration);
        EXPECT_EQ(Camera(), closeUp.transform().position()) << duration;
        follow.LerpCameraDefault(duration);
        EXPECT_EQ(Camera(), Vector3(1, 10, -9)) << duration;
        EXPECT_FALSE(follow.lerpActive);
    }
}

TEST_F(CameraFollowTest, TheBoundFlightArrivesInTwoSecondsAndIsBackAfterSix) {
    // Invoke finds the operation by its name, so the components must be registered first.
    RegisterShopComponents();
    platform::Operations::Invoke(rig, "LerpCamera", platform::Ref<platform::SceneObject>(&closeUp));
    const double called = world->clock().time;
    RunUntil(called + 2.02);
    EXPECT_EQ(Camera(), closeUp.transform().position());
    // The timetable is 2 s out, a hold until 4 s and 2 s back; the checks sit one frame either
    // side of its turning points.
    RunUntil(called + 3.98);
    EXPECT_EQ(Camera(), closeUp.transform().position());
    RunUntil(called + 4.5);
    EXPECT_NE(Camera(), closeUp.transform().position()) << "the way back starts 4 s after the call";
    RunUntil(called + 5.98);
    EXPECT_TRUE(follow.lerpActive);
    RunUntil(called + 6.02);
    EXPECT_FALSE(follow.lerpActive);
    EXPECT_EQ(Camera(), Vector3(1, 10, -9));
}

}  // namespace
