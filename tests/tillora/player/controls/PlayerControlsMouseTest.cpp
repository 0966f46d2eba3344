/*
 * Drives the pointer controls with scripted mouse buttons, moves and touches, and checks the
 * events they raise and the state they report. A test sets the input first and then steps frames,
 * since events and per-frame values such as zoom follow from a step. Events collect in the
 * PointerWorld's journal as text such as "click 1.0,0.0,2.0", read in order with Take or by kind
 * with Count. Value tables feed the parameterised tests for picking, holding, the joystick and
 * pinching. Pixel sums rest on a 1280 by 720 screen, and a frame length is passed where timers
 * matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/render/Cursor.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/tillora/player/controls/fixtures/PointerWorld.h"
#include "tillora/player/camera/TheCamera.h"

namespace Tillora {
namespace {

using fixtures::Journal;
using fixtures::PointerWorld;
using platform::Vector2;
using platform::Vector3;

// ---- what a left press picks

struct BoxSpec {
    const char* name;
    Vector3 pos;
    Vector3 collider_offset;   // the box's centre from the object's position
    SelectableType type = SelectableType::Interact;
};

struct PickCase {
    const char* name;
    std::vector<BoxSpec> boxes;   // in creation order
    bool blocking_panel = false;
    bool build_mode = false;
    Journal expected;   // the press at the origin; the floor point is always the origin
    // GoogleTest finds this friend by argument-dependent lookup and prints the case's name in a
    // failure, where it would otherwise dump the struct's bytes.
    friend void PrintTo(const PickCase& c, std::ostream* os) { *os << c.name; }
};

class MousePick : public testing::TestWithParam<PickCase> {};

// The two events carry different points: the click takes the chosen object's position, the object
// event the floor point. A rock at (0, 0.5, 0.2) thus gives "click 0.0,0.5,0.2" and then "object
// Rock 0.0,0.0,0.0". With no object chosen, both lines carry the floor point and the second is a
// "floor".
TEST_P(MousePick, ClickRaisesClickThenObjectOrFloor) {
    const PickCase& c = GetParam();
    PointerWorld w;
    // Nothing here passes hud on, so it has to be a named local that lives until the click has
    // been handled.
    fixtures::FakeBuildHud hud;
    hud.build_mode = c.build_mode;
    w.ui.blocking = c.blocking_panel;
    for (const BoxSpec& b : c.boxes) {
        Selectable& s = w.Box(b.name, b.pos);
        s.type = b.type;
        // Shifting the collider alone separates being hit by the ray from being near the floor
        // point. In the Far case 120 - 120 puts the box over the origin, where the ray meets it,
        // while the object's own position stays 120 away, past the limit of 99.
        s.gameObject().GetComponent<platform::BoxCollider>()->center = b.collider_offset;
    }
    w.input().SetMousePosition(PointerWorld::PixelOver(0, 0));
    w.input().ClickMouseButton(0);
    w.Frames();
    // The whole journal is compared, so an extra event or a swapped order fails too. The release
    // of a clicked button needs a further frame and is therefore not among the expected lines.
    EXPECT_EQ(w.Take(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MousePick,
    testing::Values(
        PickCase{"NothingUnderThePointerIsTheFloor", {}, false, false, {"click 0.0,0.0,0.0", "floor 0.0,0.0,0.0"}},
        PickCase{"ASelectableGivesItsOwnPosition", {{"Rock", {0, 0.5f, 0.2f}, {}}}, false, false,
                 {"click 0.0,0.5,0.2", "object Rock 0.0,0.0,0.0"}},
        // The high one is hit first along the ray, but the low one is nearer the floor point.
        PickCase{"NearerTheFloorPointBeatsNearerTheCamera", {{"High", {0, 3, 0}, {}}, {"Low", {0, 0.5f, 0}, {}}}, false, false,
                 {"click 0.0,0.5,0.0", "object Low 0.0,0.0,0.0"}},
        // Both 2 from the floor point: the one met first along the ray wins, not the one created first.
        PickCase{"TieGoesToTheNearerHit", {{"Below", {0, -2, 0}, {}}, {"Above", {0, 2, 0}, {}}}, false, false,
                 {"click 0.0,2.0,0.0", "object Above 0.0,0.0,0.0"}},
        PickCase{"NotClickableIsPassedOver", {{"Ghost", {0, 0.5f, 0}, {}, SelectableType::CantSelect}, {"High", {0, 3, 0}, {}}},
                 false, false, {"click 0.0,3.0,0.0", "object High 0.0,0.0,0.0"}},
        PickCase{"FartherThan99FromTheFloorPointIsNeverChosen", {{"Far", {0, 0.5f, 120}, {0, 0, -120}}}, false, false,
                 {"click 0.0,0.0,0.0", "floor 0.0,0.0,0.0"}},
        PickCase{"ABlockingPanelLeavesOnlyTheFloor", {{"Rock", {0, 0.5f, 0}, {}}}, true, false,
                 {"click 0.0,0.0,0.0", "floor 0.0,0.0,0.0"}},
        PickCase{"BuildModeLeavesOnlyTheFloor", {{"Rock", {0, 0.5f, 0}, {}}}, false, true,
                 {"click 0.0,0.0,0.0", "floor 0.0,0.0,0.0"}}));

TEST(MouseEvents, ReleaseAndRightClickCarryTheFloorPoint) {
    PointerWorld w;
    w.input().SetMousePosition(PointerWorld::PixelOver(1, 2));
    w.input().HoldMouseButton(0);
    w.Frames();
    EXPECT_TRUE(w.mouse.IsMouseHold());
    EXPECT_TRUE(w.mouse.IsMouseHoldUI());
    // Moved while the button is down: the release has to report the point under the pointer now,
    // (-1, 0, 0.5), not the pressed point (1, 0, 2), and the move itself raises no event.
    w.input().SetMousePosition(PointerWorld::PixelOver(-1, 0.5f));
    w.input().ReleaseMouseButton(0);
    w.Frames();
    w.input().ClickMouseButton(1);
    w.Frames();
    EXPECT_EQ(w.Take(), (Journal{"click 1.0,0.0,2.0", "floor 1.0,0.0,2.0", "release -1.0,0.0,0.5", "right -1.0,0.0,0.5"}));
    EXPECT_EQ(w.mouse.GetPointingPos(), Vector3(-1, 0, 0.5f));
}

TEST(MouseEvents, ThePointerOverTheInterfaceStartsNothingWhereverItIsReleased) {
    PointerWorld w;
    w.ui.panel_right = 200;
    w.input().SetMousePosition({100, 360});
    w.input().HoldMouseButton(0);
    w.Frames();
    EXPECT_TRUE(w.mouse.IsMouseOverUI());
    // The two hold queries part here: IsMouseHold leaves out a press begun over the interface,
    // while IsMouseHoldUI still counts the button as down.
    EXPECT_FALSE(w.mouse.IsMouseHold());
    EXPECT_TRUE(w.mouse.IsMouseHoldUI());
    for (int x = 150; x <= 700; x += 50) {   // dragged far into the game view
        w.input().SetMousePosition({static_cast<float>(x), 360});
        w.Frames();
        EXPECT_FALSE(w.mouse.IsJoystickActive());
        EXPECT_EQ(w.mouse.GetJoystickDir(), Vector2());
    }
    w.Frames(20);   // long enough for a long click and holds
    w.input().ReleaseMouseButton(0);
    w.Frames();
    // Back over the panel before the right click, because one made in the game view would rightly
    // raise "right" and the journal could not stay empty.
    w.input().SetMousePosition({100, 360});
    w.input().ClickMouseButton(1);
    w.Frames();
    EXPECT_EQ(w.Take(), Journal{}) << "no click, hold, long click, release into the world or right click";
}

TEST(MouseEvents, APressOutsideTheCamerasViewDrivesNoJoystickFromAnOldOrigin) {
    PointerWorld w;
    w.camera.rect = {0, 0, 0.5f, 1};   // the left half of the screen
    w.input().SetMousePosition({200, 360});
    w.input().ClickMouseButton(0);
    // Two frames, one for the press and one for the release that is counted at the end.
    w.Frames(2);
    EXPECT_EQ(w.Count("click"), 1);
    // The view ends at x = 640, so this press is outside it. Measured from the first press at 200,
    // the move to 1100 would be 900 pixels, 1.25 screen heights, and push the stick fully over;
    // the zero direction below shows that the old origin is not used.
    w.input().SetMousePosition({1000, 360});
    w.input().HoldMouseButton(0);
    w.Frames();
    w.input().SetMousePosition({1100, 360});
    w.Frames(10);
    EXPECT_FALSE(w.mouse.IsInGameplay());
    EXPECT_FALSE(w.mouse.IsJoystickActive());
    EXPECT_EQ(w.mouse.GetJoystickDir(), Vector2());
    w.input().ReleaseMouseButton(0);
    w.Frames();
    // Only the first press, inside the view, reached the world: its click and its release.
    EXPECT_EQ(w.Count("click"), 1);
    EXPECT_EQ(w.Count("floor"), 1);
    EXPECT_EQ(w.Count("release"), 1);
    EXPECT_EQ(w.journal.size(), 3u);
}

// ---- holds: frames of 1/16 s, so the timers add up exactly

struct HoldCase {
    const char* name;
    // The table's 4 and 6 pixels lie on either side of the movement that cancels a long click. The
    // move comes at 2/16 s, before a long click or a hold can be due.
    float drag_pixels;   // in the second frame of the press
    int long_clicks;     // after one second
    int holds;
    friend void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.name; }
};

class MouseHold : public testing::TestWithParam<HoldCase> {};

// One frame plus fifteen make 16/16 s. Three frames are 0.1875 s, still under the 0.2 s a hold
// needs, and the fourth makes 0.25 s. A dragged press therefore holds in frames 4 to 16, 13 times;
// a still one starts its count again at the long click in frame 9 and holds in frames 13 to 16, 4
// times.
TEST_P(MouseHold, LongClickOnceWhenStillThenHoldsEveryFrame) {
    const HoldCase& c = GetParam();
    PointerWorld w;
    Vector2 start = PointerWorld::PixelOver(0, 0);
    w.input().SetMousePosition(start);
    w.input().HoldMouseButton(0);
    w.Frames(1, 0.0625f);
    w.input().SetMousePosition(start + Vector2(c.drag_pixels, 0));
    w.Frames(15, 0.0625f);
    EXPECT_EQ(w.Count("long"), c.long_clicks);
    EXPECT_EQ(w.Count("hold"), c.holds);
    // The total duration runs on through a long click, unlike the timer that paces the holds.
    EXPECT_FLOAT_EQ(w.mouse.GetMouseHoldDuration(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MouseHold,
    testing::Values(
        // Long click at 9/16 s, then holds once the timer passes 0.2 s again: frames 13 to 16.
        HoldCase{"Still", 0, 1, 4}, HoldCase{"Dragged4Pixels", 4, 1, 4},
        // No long click pending: holds from the fourth frame (0.25 s) on.
        HoldCase{"Dragged6Pixels", 6, 0, 13}));

// Ten frames are 0.625 s: the long click falls in the ninth, and the tenth leaves only 0.0625 s on
// the restarted hold timer. This plain TEST can share the fixture's name because the parameterised
// suite is registered as Table/MouseHold.
TEST(MouseHold, StillForSixTenthsGivesOneLongClickAndNoHoldYet) {
    PointerWorld w;
    w.input().SetMousePosition(PointerWorld::PixelOver(0, 0));
    w.input().HoldMouseButton(0);
    w.Frames(10, 0.0625f);
    EXPECT_EQ(w.Take(), (Journal{"click 0.0,0.0,0.0", "floor 0.0,0.0,0.0", "long 0.0,0.0,0.0"}));
}

// ---- the on-screen joystick: drags in fractions of the 720-pixel screen height

struct StickCase {
    const char* name;
    Vector2 drag;   // screen heights
    bool active;
    Vector2 dir;
    friend void PrintTo(const StickCase& c, std::ostream* os) { *os << c.name; }
};

class MouseJoystick : public testing::TestWithParam<StickCase> {};

// Drags are scaled by the screen height on both axes, so 0.04 is 28.8 pixels either way. The
// length of the direction stops at 1 without bending it: (0.12, 0.16) is 0.2 long and gives (0.6,
// 0.8). The joystick's position stays where the press began, and the release clears the direction.
TEST_P(MouseJoystick, DragGivesDirection) {
    const StickCase& c = GetParam();
    PointerWorld w;
    Vector2 start{640, 360};
    w.input().SetMousePosition(start);
    w.input().HoldMouseButton(0);
    w.Frames();
    w.input().SetMousePosition(start + c.drag * 720);
    w.Frames();
    EXPECT_EQ(w.mouse.IsJoystickActive(), c.active);
    EXPECT_NEAR(w.mouse.GetJoystickDir().x, c.dir.x, 1e-4f);
    EXPECT_NEAR(w.mouse.GetJoystickDir().y, c.dir.y, 1e-4f);
    EXPECT_EQ(w.mouse.GetJoystickPos(), start);
    w.input().ReleaseMouseButton(0);
    w.Frames();
    EXPECT_FALSE(w.mouse.IsJoystickActive());
    EXPECT_EQ(w.mouse.GetJoystickDir(), Vector2());
}

INSTANTIATE_TEST_SUITE_P(
    Table, MouseJoystick,
    testing::Values(StickCase{"OnePercentIsNothing", {0.01f, 0}, false, {}},
                    StickCase{"FourPercentIsHalf", {0.04f, 0}, true, {0.5f, 0}},
                    StickCase{"DownIsNegativeY", {0, -0.04f}, true, {0, -0.5f}},
                    StickCase{"TwentyPercentIsFull", {0.2f, 0}, true, {1, 0}},
                    StickCase{"FullKeepsTheDirection", {0.12f, 0.16f}, true, {0.6f, 0.8f}}));

// The threshold matters only for starting: a fresh press dragged 1% leaves the joystick inactive,
// but after 5% has woken it, coming back to 1% only zeroes the direction.
TEST(MouseJoystickDrag, BackInsideTheThresholdStaysActiveWithNoDirection) {
    PointerWorld w;
    w.input().SetMousePosition({640, 360});
    w.input().HoldMouseButton(0);
    w.Frames();
    w.input().SetMousePosition({640 + 36, 360});   // 5%
    w.Frames();
    w.input().SetMousePosition({640 + 7.2f, 360});   // 1%
    w.Frames();
    EXPECT_TRUE(w.mouse.IsJoystickActive());
    EXPECT_EQ(w.mouse.GetJoystickDir(), Vector2());
}

// ---- two fingers

TEST(MouseTouches, ASecondFingerStopsTheJoystickAndItsFirstFrameOnlyRecords) {
    PointerWorld w;
    w.input().BeginTouch(0, {500, 360});
    w.Frames();
    w.input().MoveTouch(0, {500 + 36, 360});
    w.Frames();
    ASSERT_TRUE(w.mouse.IsJoystickActive()) << "the first finger is the left button";
    w.input().BeginTouch(1, {736, 360});
    w.Frames();
    EXPECT_FALSE(w.mouse.IsJoystickActive());
    EXPECT_TRUE(w.mouse.IsDoubleTouch());
    // This frame has no earlier finger distance or angle to compare with, so both values are
    // exactly zero although the fingers are 200 pixels apart.
    EXPECT_EQ(w.mouse.GetTouchZoom(), 0);
    EXPECT_EQ(w.mouse.GetTouchRotate(), 0);
    EXPECT_EQ(w.Count("click"), 1) << "only the first finger clicks";
}

struct PinchCase {
    const char* name;
    Vector2 second_to;   // the second finger's next position; the first stays at (500, 360)
    float zoom;
    float rotate;
    friend void PrintTo(const PinchCase& c, std::ostream* os) { *os << c.name; }
};

class MousePinch : public testing::TestWithParam<PinchCase> {};

// Zoom is the change in finger distance over the screen height: from 200 to 272 pixels gives 72 /
// 720 = 0.1. The turn is the change in the angle from the first finger to the second,
// counterclockwise positive. The turning cases keep the distance at 200, for example (173.2, 100)
// at 30 degrees, so their zoom stays 0.
TEST_P(MousePinch, TwoFingersZoomAndTurn) {
    const PinchCase& c = GetParam();
    PointerWorld w;
    w.input().BeginTouch(0, {500, 360});
    w.input().BeginTouch(1, {700, 360});
    // Both fingers are down before this step, which records the starting distance and angle for
    // the next one.
    w.Frames();
    w.input().MoveTouch(1, c.second_to);
    w.Frames();
    EXPECT_NEAR(w.mouse.GetTouchZoom(), c.zoom, 1e-4f);
    EXPECT_NEAR(w.mouse.GetTouchRotate(), c.rotate, 1e-3f);
    // Zoom and turn are changes since the previous frame, not since the touch began, so a caller
    // has to add them up itself.
    w.Frames();   // held still: nothing more
    EXPECT_EQ(w.mouse.GetTouchZoom(), 0);
    EXPECT_NEAR(w.mouse.GetTouchRotate(), 0, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MousePinch,
    testing::Values(PinchCase{"SpreadIsPositive", {772, 360}, 72.0f / 720, 0},
                    PinchCase{"CloseIsNegative", {644, 360}, -56.0f / 720, 0},
                    PinchCase{"ThirtyDegreesCounterClockwise", {500 + 200 * 0.8660254f, 360 + 100}, 0, 30},
                    PinchCase{"ThirtyDegreesClockwise", {500 + 200 * 0.8660254f, 360 - 100}, 0, -30},
                    PinchCase{"SixtyDegreesIsClampedTo45", {500 + 100, 360 + 200 * 0.8660254f}, 0, 45}));

TEST(MouseTouches, ALiftedSecondFingerEndsTheTwoFingerMode) {
    PointerWorld w;
    w.input().BeginTouch(0, {500, 360});
    w.input().BeginTouch(1, {700, 360});
    w.Frames();
    // The first finger stays down, so losing one of the two is enough to end the mode.
    w.input().EndTouch(1);
    w.Frames();
    EXPECT_FALSE(w.mouse.is_zoom_mode);
    EXPECT_FALSE(w.mouse.IsDoubleTouch());
}

// ---- use timers, pointer queries

TEST(MouseUse, UsingTurnsFalseOneSecondAfterTheLastMove) {
    PointerWorld w;
    w.input().SetMousePosition({300, 300});
    w.Frames(1, 0.0625f);
    EXPECT_TRUE(w.mouse.IsUsingMouse());
    EXPECT_TRUE(w.mouse.HasMouse());
    // Fifteen frames bring the time since the move to 0.9375 s: still in use under the one-second
    // limit, but no longer moving within 0.5 s. The next frame makes exactly 1 s, which already
    // counts as unused.
    w.Frames(15, 0.0625f);
    EXPECT_TRUE(w.mouse.IsUsingMouse());
    EXPECT_FALSE(w.mouse.IsMovingMouse(0.5f));
    w.Frames(1, 0.0625f);
    EXPECT_FALSE(w.mouse.IsUsingMouse());
    EXPECT_TRUE(w.mouse.HasMouse()) << "never cleared";
    w.input().HoldMouseButton(1);   // a held button counts as use
    w.Frames(1, 0.0625f);
    EXPECT_TRUE(w.mouse.IsMouseHoldRight());
    EXPECT_TRUE(w.mouse.IsMovingMouse(0.1f));
}

TEST(MouseUse, ScrollAndMotionLastOneFrame) {
    PointerWorld w;
    w.input().Scroll({0, 2});
    w.input().SetMouseMotion({3, -4});
    w.Frames();
    EXPECT_EQ(w.mouse.GetMouseScroll(), 2);
    // The expected delta is read from the input axes, so the test fixes no scale for the motion.
    // The sign checks after it keep two zero vectors from passing and show that y is not flipped.
    EXPECT_EQ(w.mouse.GetMouseDelta(), Vector2(platform::Input::GetAxis("Mouse X"), platform::Input::GetAxis("Mouse Y")));
    EXPECT_GT(w.mouse.GetMouseDelta().x, 0);
    EXPECT_LT(w.mouse.GetMouseDelta().y, 0);
    w.Frames();
    EXPECT_EQ(w.mouse.GetMouseScroll(), 0);
    EXPECT_EQ(w.mouse.GetMouseDelta(), Vector2());
}

TEST(MousePointer, CursorPositionIsClampedOrTheCentreWhileHidden) {
    PointerWorld w;
    w.input().SetMousePosition({1500, -20});
    w.Frames();
    EXPECT_EQ(w.mouse.GetCursorPosition(), Vector2(1280, 0));
    EXPECT_EQ(w.mouse.GetClampMousePos(), Vector3(1280, 0, 0));
    EXPECT_EQ(w.mouse.GetMousePosition(), Vector3(1500, -20, 0));
    // The screen position is a fraction of the screen and is not clamped: 1500 / 1280 is about
    // 1.17, beyond the right edge.
    EXPECT_NEAR(w.mouse.GetScreenPos().x, 1500.0f / 1280, 1e-6f);
    platform::Cursor::SetVisible(false);
    EXPECT_EQ(w.mouse.GetCursorPosition(), Vector2(640, 360));
    // Visibility is set through a static call and not on this world, so it is put back before the
    // test goes on.
    platform::Cursor::SetVisible(true);
    w.input().SetMousePosition(PointerWorld::PixelOver(2, -1));
    w.Frames();
    // The pixel over the floor point (2, 0, -1) gives (2, 10, -1): x and z are the same halfway
    // up, so the view looks straight down along parallel rays.
    Vector3 ahead = w.mouse.GetMouseWorldPosition();
    EXPECT_NEAR(ahead.x, 2, 1e-4f);
    EXPECT_NEAR(ahead.y, 10, 1e-4f) << "10 units below the camera at height 20";
    EXPECT_NEAR(ahead.z, -1, 1e-4f);
}

// The world's pointer seam casts at the moment it is asked: an object moved under the pointer
// since the last event is found, one moved away or destroyed is not.
TEST(MousePointer, TheWorldsNearestUnderThePointerIsCastWhenAsked) {
    PointerWorld w;
    w.input().SetMousePosition(PointerWorld::PixelOver(0, 0));
    w.Frames();
    Selectable& rock = w.Box("Rock", {0, 0.5f, 0});
    // The rock was made after the last step, so the list stored by the controls lacks it, while
    // the query below casts afresh and finds it. The click further down is the event that
    // refreshes the list.
    EXPECT_FALSE(w.mouse.IsInRaycast(rock)) << "the stored list waits for an event";
    EXPECT_EQ(Selectable::GetNearestRaycast(50), &rock);
    rock.transform().SetPosition({5, 0.5f, 0});
    EXPECT_EQ(Selectable::GetNearestRaycast(50), nullptr);
    rock.transform().SetPosition({0, 0.5f, 0});
    w.input().ClickMouseButton(0);
    w.Frames();
    EXPECT_TRUE(w.mouse.IsInRaycast(rock));
    // No frame runs between this and the two queries, so even the stored list, which held the rock
    // a moment ago, has to pass over a destroyed object.
    w.world.Destroy(rock.gameObject());
    EXPECT_EQ(w.mouse.GetNearestRaycastList({0, 0, 0}), nullptr);
    EXPECT_EQ(Selectable::GetNearestRaycast(50), nullptr);
}

TEST(MousePointer, GoneWithItsScene) {
    PointerWorld w;
    EXPECT_EQ(PlayerControlsMouse::Get(), &w.mouse);
    EXPECT_EQ(Pointer(), &w.mouse);
    w.world.Destroy(w.mouse.gameObject());
    // After this step only the static lookups are asked, since w.mouse itself has been destroyed.
    w.Frames();
    EXPECT_EQ(PlayerControlsMouse::Get(), nullptr);
    EXPECT_EQ(Pointer(), nullptr);
}

// The view is the camera rig's camera when there is a rig, else the main camera.
TEST(MousePointer, TheViewIsTheCameraRigsCamera) {
    PointerWorld w;
    w.input().SetMousePosition({200, 360});
    w.Frames();
    EXPECT_TRUE(w.mouse.IsMouseInsideCamera()) << "the main camera covers the screen";
    platform::SceneObject& rig = w.world.CreateObject("Rig");
    rig.AddComponent<platform::Camera>().rect = {0.5f, 0, 0.5f, 1};   // the right half
    rig.AddComponent<TheCamera>();
    // Asked without a step in between: the view is looked up at the time of the call, so the new
    // rig counts at once and x = 200 falls outside its half, which starts at 640.
    EXPECT_FALSE(w.mouse.IsMouseInsideCamera());
    w.input().SetMousePosition({1000, 360});
    w.Frames();
    EXPECT_TRUE(w.mouse.IsMouseInsideCamera());
}

// Without an interface manager the canvas itself says what lies under the pointer.
TEST(MousePointer, OverTheCanvasWithoutAnInterfaceManager) {
    // A bare world instead of a PointerWorld, whose interface would answer for the canvas.
    platform::World world;
    platform::Screen::SetResolution(1280, 720);
    platform::SceneObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<platform::Canvas>();
    platform::SceneObject& panel = world.CreateObject("Panel", &canvas);
    platform::RectTransform& rt = platform::RectTransform::Of(panel);
    rt.sizeDelta = {200, 200};
    rt.SetAnchoredPosition({0, 0});
    panel.AddComponent<platform::Image>();
    auto& mouse = world.CreateObject("Mouse").AddComponent<PlayerControlsMouse>();
    // An assertion that stops the test, because with an interface present the checks below would
    // not exercise the canvas at all.
    ASSERT_EQ(Interface(), nullptr);
    platform::InputDriver::Of(world).SetMousePosition({640, 360});
    world.StepFrames(1, 0.05f);
    EXPECT_TRUE(mouse.IsMouseOverUI());
    // The panel is 200 pixels wide and high, so it covers the screen's centre but not (100, 100).
    platform::InputDriver::Of(world).SetMousePosition({100, 100});
    world.StepFrames(1, 0.05f);
    EXPECT_FALSE(mouse.IsMouseOverUI());
    EXPECT_TRUE(mouse.IsMouseInsideCamera()) << "no camera at all: the whole screen is the view";
    std::vector<Vector3> floor;
    // The listener goes straight onto the event, as there is no journal here; floor has to outlive
    // the step that raises the click.
    mouse.onClickFloor.Add([&floor](Vector3 p) { floor.push_back(p); });
    platform::InputDriver::Of(world).ClickMouseButton(0);
    world.StepFrames(1, 0.05f);
    EXPECT_EQ(floor, std::vector<Vector3>{Vector3()}) << "nothing to cast through: the last floor point";
}

}  // namespace
}  // namespace Tillora
