/*
 * Checks that the camera's conversions between world, viewport and screen pixels agree with each
 * other, with its matrices and with positions worked out by hand, in perspective and orthographic
 * views. Each test moves the fixture's camera object or sets camera fields, then compares points
 * and rays within small tolerances. The later tests cover static state: the screen size, which
 * outlives a test, and the main camera, whose choice depends on tag, enabled state and current
 * world.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

using namespace platform;

namespace {

struct CameraTest : ::testing::Test {
    // The world must stay the first member: the references below point into it, and members are
    // built in this order.
    World world;
    SceneObject& object = world.CreateObject("Camera");
    Camera& camera = object.AddComponent<Camera>();

    CameraTest() { Screen::SetResolution(1280, 720); }
    // The resolution is static, so the 800 by 600 set in one test would otherwise leak into later
    // ones.
    ~CameraTest() override { Screen::SetResolution(1280, 720); }
};

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct Pose {
    const char* label;
    bool orthographic;
    Vector3 position;
    Vector3 euler;
};

const Pose kPoses[] = {
    {"perspective at origin", false, {0, 0, 0}, {0, 0, 0}},
    {"perspective looking down at an angle", false, {3, 10, -8}, {50, 30, 0}},
    {"perspective rolled", false, {-2, 1, 4}, {10, 200, 25}},
    {"orthographic", true, {0, 5, -5}, {45, 0, 0}},
    {"orthographic turned", true, {7, 2, 1}, {20, 95, 0}},
};

TEST_F(CameraTest, WorldToScreenAndScreenToWorldAndScreenRayAgree) {
    const Vector3 points[] = {{0, 0, 0}, {1, 2, 3}, {-4, 0.5f, 6}, {2, -3, 12}};
    for (const Pose& pose : kPoses) {
        SCOPED_TRACE(pose.label);
        camera.orthographic = pose.orthographic;
        object.transform().SetPosition(pose.position);
        object.transform().SetRotation(Quaternion::Euler(pose.euler));
        for (const Vector3& p : points) {
            Vector3 screen = camera.WorldToScreenPoint(p);
            // The limit is the near plane, not zero, because the ray starts there and a closer
            // point would lie behind its origin.
            if (screen.z <= camera.nearClipPlane) continue;  // behind the camera: no ray reaches it
            ExpectNear(camera.ScreenToWorldPoint(screen), p, 1e-3f);

            Ray ray = camera.ScreenPointToRay(screen);
            Vector3 toPoint = p - ray.origin();
            // Projecting p onto the ray gives its distance along it; the ray passes through p if
            // the point at that distance is p again.
            float along = Vector3::Dot(toPoint, ray.direction());
            EXPECT_GT(along, 0.0f);
            ExpectNear(ray.GetPoint(along), p, 1e-3f);
        }
    }
}

TEST_F(CameraTest, ScreenPixelsCountFromTheBottomLeft) {
    object.transform().SetPosition({0, 0, -10});
    Vector3 centre = camera.WorldToScreenPoint({0, 0, 0});
    // The z of a screen point is its distance in front of the camera, here 0 - (-10) = 10.
    ExpectNear(centre, {640, 360, 10}, 1e-3f);

    Vector3 upRight = camera.WorldToScreenPoint({1, 1, 0});
    EXPECT_GT(upRight.x, 640);
    EXPECT_GT(upRight.y, 360);

    // The top edge of a 60° view at distance 10 is 10 * tan 30° above the axis.
    float top = 10 * std::tan(30 * Mathf::Deg2Rad);
    EXPECT_NEAR(camera.WorldToScreenPoint({0, top, 0}).y, 720, 1e-2f);
    EXPECT_NEAR(camera.WorldToScreenPoint({0, -top, 0}).y, 0, 1e-2f);
    // Half the view's width is half its height times the aspect ratio: about 5.77 * 1.78 = 10.26.
    EXPECT_NEAR(camera.WorldToScreenPoint({top * 1280.0f / 720.0f, 0, 0}).x, 1280, 1e-2f);
}

TEST_F(CameraTest, OrthographicSizeIsHalfTheViewHeight) {
    camera.orthographic = true;
    camera.orthographicSize = 4;
    object.transform().SetPosition({0, 0, -10});
    EXPECT_NEAR(camera.WorldToScreenPoint({0, 4, 0}).y, 720, 1e-3f);
    // Distance does not change the image.
    EXPECT_NEAR(camera.WorldToScreenPoint({2, 1, 50}).x, camera.WorldToScreenPoint({2, 1, 1}).x, 1e-3f);

    Ray ray = camera.ScreenPointToRay({0, 0, 0});
    ExpectNear(ray.direction(), Vector3::forward, 1e-5f);
    // Pixel 0, 0 is the bottom left corner of the view, at x = -4 * 1280 / 720, about -7.11, and y
    // = -4.
    ExpectNear(ray.origin(), {-4 * 1280.0f / 720.0f, -4, -10 + camera.nearClipPlane}, 1e-3f);
}

TEST_F(CameraTest, RayStartsOnTheNearPlaneThroughTheCentre) {
    object.transform().SetPosition({1, 2, 3});
    object.transform().SetRotation(Quaternion::Euler(0, 90, 0));
    Ray ray = camera.ScreenPointToRay({640, 360, 0});
    ExpectNear(ray.direction(), Vector3::right, 1e-5f);
    ExpectNear(ray.origin(), {1 + camera.nearClipPlane, 2, 3}, 1e-4f);
}

TEST_F(CameraTest, MatricesProjectLikeTheConversions) {
    object.transform().SetPosition({3, 4, -6});
    object.transform().SetRotation(Quaternion::Euler(20, -35, 5));
    Vector3 p{1, 1, 2};
    // MultiplyPoint returns x and y already divided by w, running from -1 to 1 across the view, so
    // a shift and a scale turn them into pixels.
    Vector3 clip = (camera.projectionMatrix() * camera.worldToCameraMatrix()).MultiplyPoint(p);
    Vector3 screen = camera.WorldToScreenPoint(p);
    EXPECT_NEAR((clip.x + 1) * 0.5f * 1280, screen.x, 1e-2f);
    EXPECT_NEAR((clip.y + 1) * 0.5f * 720, screen.y, 1e-2f);
}

TEST_F(CameraTest, ViewportRectAndScreenSizeShapeThePixels) {
    Screen::SetResolution(800, 600);
    camera.rect = {0.5f, 0, 0.5f, 1};
    EXPECT_EQ(camera.pixelWidth(), 400);
    EXPECT_EQ(camera.pixelHeight(), 600);
    EXPECT_FLOAT_EQ(camera.aspect(), 400.0f / 600.0f);
    object.transform().SetPosition({0, 0, -5});
    // The camera's centre is the centre of the right half of the screen.
    ExpectNear(camera.WorldToScreenPoint({0, 0, 0}), {600, 300, 5}, 1e-3f);
    // Viewport coordinates are relative to the camera's own rect, so the point at pixel 600, 300
    // is 0.5, 0.5 here.
    ExpectNear(camera.ViewportToWorldPoint({0.5f, 0.5f, 5}), {0, 0, 0}, 1e-4f);
}

TEST_F(CameraTest, ScreenHasADefaultSizeAndRefusesEmptyOnes) {
    Screen::SetResolution(0, -3);
    EXPECT_EQ(Screen::width(), 1);
    EXPECT_EQ(Screen::height(), 1);
    Screen::SetResolution(1280, 720);
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(Screen::height(), 720);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);  // the fixture's camera is untagged

    SceneObject& first = world.CreateObject("First");
    first.tag = "MainCamera";
    auto* a = &first.AddComponent<Camera>();
    SceneObject& second = world.CreateObject("Second");
    second.tag = "MainCamera";
    auto* b = &second.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), a);

    a->SetEnabled(false);
    EXPECT_EQ(Camera::main(), b);
    a->SetEnabled(true);  // enabled again it comes after b
    EXPECT_EQ(Camera::main(), b);

    second.SetActive(false);
    EXPECT_EQ(Camera::main(), a);
    world.Destroy(first);
    // The destroyed camera drops out at once, before the world steps; the step must not bring it
    // back.
    EXPECT_EQ(Camera::main(), nullptr);
    world.Step(0.02f);
    EXPECT_EQ(Camera::main(), nullptr);
    // The fixture's untagged camera is left: one of the others is destroyed and one sits on an
    // inactive object.
    EXPECT_EQ(Camera::allCameras().size(), 1u);
}

TEST_F(CameraTest, MainOnlyAnswersCamerasOfTheCurrentWorld) {
    object.tag = "MainCamera";
    EXPECT_EQ(Camera::main(), &camera);
    {
        // The newest world is the current one; once it is gone, the earlier world is current
        // again.
        World other;
        EXPECT_EQ(Camera::main(), nullptr);
    }
    EXPECT_EQ(Camera::main(), &camera);
}

}  // namespace
