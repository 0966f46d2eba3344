#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/talemoot/demo/fixtures/DemoRig.h"

namespace Talemoot::Demo {
namespace {

using platform::Vector2;
using platform::Vector3;

// A click at the screen centre raises onClick, then onClickFloor, with one floor point: on the
// floor collider when there is one, else on the plane of height 0.
TEST(PlayerControlsMouseDemo, AClickRaisesOnClickThenOnClickFloorAtThePointUnderThePointer) {
    for (const bool with_floor : {false, true}) {
        fixtures::DemoRig rig;
        rig.Camera().Controls();
        if (with_floor) rig.Floor(1);
        std::vector<std::string> calls;
        Vector3 clicked, clicked_floor;
        rig.mouse->onClick.Add([&](Vector3 p) { calls.push_back("click"); clicked = p; });
        rig.mouse->onClickFloor.Add([&](Vector3 p) { calls.push_back("floor"); clicked_floor = p; });
        rig.input().SetMousePosition({640, 360});
        rig.input().ClickMouseButton(0);
        rig.Frames();
        ASSERT_EQ(calls, (std::vector<std::string>{"click", "floor"})) << with_floor;
        EXPECT_EQ(clicked, clicked_floor);
        EXPECT_NEAR(clicked.y, with_floor ? 1 : 0, 1e-3f) << with_floor;
        EXPECT_EQ(rig.mouse->GetPointingPos(), clicked);
    }
}

// Over an interface element neither button raises anything, nor counts as held.
TEST(PlayerControlsMouseDemo, AClickOverTheInterfaceRaisesNothing) {
    fixtures::DemoRig rig;
    rig.Camera().Controls();
    platform::SceneObject& canvas = rig.world.CreateObject("Canvas");
    canvas.AddComponent<platform::Canvas>();
    platform::SceneObject& panel = rig.world.CreateObject("Panel", &canvas);
    auto& rect = panel.AddComponent<platform::RectTransform>();
    rect.sizeDelta = {400, 300};
    panel.AddComponent<platform::Image>();
    int raised = 0;
    rig.mouse->onClick.Add([&](Vector3) { ++raised; });
    rig.mouse->onRightClick.Add([&](Vector3) { ++raised; });
    rig.input().SetMousePosition({640, 360});
    rig.input().HoldMouseButton(0);
    rig.input().HoldMouseButton(1);
    rig.Frames();
    EXPECT_TRUE(rig.mouse->IsMouseOverUI());
    EXPECT_EQ(raised, 0);
    EXPECT_FALSE(rig.mouse->IsMouseHold());
    EXPECT_FALSE(rig.mouse->IsMouseHoldRight());

    rig.input().ReleaseMouseButton(0);
    rig.input().ReleaseMouseButton(1);
    rig.input().SetMousePosition({20, 20});
    rig.Frames();
    rig.input().ClickMouseButton(1);
    rig.Frames();
    EXPECT_EQ(raised, 1) << "the right click beside the panel";
}

// The mouse counts as used for one second after it last moved; the pointer position and the
// screen fraction are clamped and scaled by the screen.
TEST(PlayerControlsMouseDemo, TheMouseCountsAsUsedForOneSecondAfterItMoved) {
    fixtures::DemoRig rig;
    rig.Camera().Controls();
    rig.input().SetMousePosition({100, 100});
    rig.Frames();
    EXPECT_TRUE(rig.mouse->IsUsingMouse());
    rig.Frames(45);   // 0.9 s
    EXPECT_TRUE(rig.mouse->IsUsingMouse());
    rig.Frames(10);
    EXPECT_FALSE(rig.mouse->IsUsingMouse());

    rig.input().SetMousePosition({1600, -20});
    rig.Frames();
    EXPECT_EQ(rig.mouse->GetClampMousePos(), Vector2(1280, 0));
    EXPECT_NEAR(rig.mouse->GetScreenPos().x, 1.25f, 1e-5f);
    EXPECT_EQ(rig.mouse->GetTouchZoom(), 0);
}

}  // namespace
}  // namespace Talemoot::Demo
