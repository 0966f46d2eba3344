/*
 * Checks where UI rectangles end up on the screen and how points are converted between screen,
 * canvas and world. It covers anchors, pivots and offsets, the overlay, camera and world-space
 * kinds of canvas, and the grid layout. Most expectations are worked out by hand for the fixture's
 * 800 x 600 overlay canvas, where one canvas unit is one pixel unless a scale factor is set.
 * Element places things relative to their parent's centre, while Anchored gives a bare rectangle
 * whose anchors the test chooses.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransformUtility.h"
#include "fixtures/UiScene.h"

using namespace platform;
using platform::testing::UiScene;

namespace {

// Compares each component on its own, since the layout arithmetic is in floats. A failure is
// reported at these lines and not at the caller's, so go by the printed values to find the check
// that failed.
void ExpectNear(const Vector2& actual, const Vector2& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

class LayoutTest : public ::testing::Test, public UiScene {
protected:
    // A bare element of the canvas with the given anchors and pivot.
    RectTransform& Anchored(const Vector2& anchorMin, const Vector2& anchorMax, const Vector2& pivot) {
        SceneObject& o = world.CreateObject("element", &canvasObject);
        RectTransform& rt = RectTransform::Of(o);
        rt.anchorMin = anchorMin;
        rt.anchorMax = anchorMax;
        rt.pivot = pivot;
        return rt;
    }
};

struct AnchorCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Vector2 expectLowerLeft, expectUpperRight;  // screen pixels on the 800 x 600 overlay

    friend void PrintTo(const AnchorCase& c, std::ostream* out) { *out << c.name; }
};

class AnchorTest : public LayoutTest, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(AnchorTest, RectangleSitsWhereAnchorsPivotAndOffsetsPutIt) {
    const AnchorCase& c = GetParam();
    RectTransform& rt = Anchored(c.anchorMin, c.anchorMax, c.pivot);
    rt.sizeDelta = c.sizeDelta;
    rt.SetAnchoredPosition(c.anchoredPosition);
    // Corners run round from the lower left, so 0 and 2 are opposite ones and fix the whole
    // rectangle. On an overlay canvas world coordinates are screen pixels.
    auto corners = rt.GetWorldCorners();
    ExpectNear(corners[0], c.expectLowerLeft);
    ExpectNear(corners[2], c.expectUpperRight);
    ExpectNear(rt.anchoredPosition(), c.anchoredPosition);
}

// For Centre, the anchor at (400, 300) plus (10, 20) puts the pivot at (410, 320), and half of 100
// x 50 to each side gives 360..460 and 295..345. With stretched anchors sizeDelta is added to the
// distance between them: 800 - 20 = 780 wide and 600 - 40 = 560 high, centred, which leaves
// margins of 10 and 20.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnchorTest,
    ::testing::Values(
        AnchorCase{"Centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {10, 20}, {360, 295}, {460, 345}},
        AnchorCase{"UpperRightCorner", {1, 1}, {1, 1}, {1, 1}, {40, 40}, {-10, -10}, {750, 550}, {790, 590}},
        AnchorCase{"LowerLeftPivot", {0, 0}, {0, 0}, {0, 0}, {30, 20}, {5, 5}, {5, 5}, {35, 25}},
        AnchorCase{"StretchWithMargins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0}, {10, 20}, {790, 580}},
        AnchorCase{"StretchAcrossTheTop", {0, 1}, {1, 1}, {0.5f, 1}, {0, 60}, {0, 0}, {0, 540}, {800, 600}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayoutTest, AnchoredPositionIsKeptWhenTheParentResizesAndFollowsDirectMoves) {
    RectTransform& rt = Anchored({1, 1}, {1, 1}, {0.5f, 0.5f});
    rt.sizeDelta = {40, 40};
    rt.SetAnchoredPosition({-20, -20});
    EXPECT_EQ(ui.ScreenCenterOf(rt), Vector2(780, 580));

    // The canvas takes the new size, its upper right corner moves to (1000, 500), and the
    // rectangle keeps its distance from that corner.
    Screen::SetResolution(1000, 500);
    EXPECT_EQ(ui.ScreenCenterOf(rt), Vector2(980, 480));  // still 20 from the corner
    ExpectNear(rt.anchoredPosition(), {-20, -20});

    // Moving the transform directly has to show in the anchored position: seen from the corner
    // anchor, the centre of a 1000 x 500 canvas is at (-500, -250).
    rt.transform().SetLocalPosition({0, 0, 0});  // the canvas's centre
    ExpectNear(rt.anchoredPosition(), {-500, -250});
    // The same (-500, -250) now counts from the centre (500, 250), so the rectangle lands on the
    // screen's lower left corner.
    rt.anchorMin = rt.anchorMax = {0.5f, 0.5f};  // new anchors keep the anchored position
    world.Step(1.0f / 60);
    EXPECT_EQ(ui.ScreenCenterOf(rt), Vector2(0, 0));
}

TEST_F(LayoutTest, OffsetsAndSizeFollowTheAnchors) {
    RectTransform& rt = Anchored({0, 0}, {1, 1}, {0.5f, 0.5f});
    rt.sizeDelta = Vector2::zero;
    // Offsets are distances of the lower left and upper right corners from their anchors. With the
    // whole canvas between the anchors that leaves 800 - 10 - 30 = 760 by 600 - 20 - 40 = 540.
    rt.SetOffsetMin({10, 20});
    rt.SetOffsetMax({-30, -40});
    EXPECT_EQ(rt.rect().size(), Vector2(760, 540));
    ExpectNear(rt.GetWorldCorners()[0], {10, 20});
    ExpectNear(rt.GetWorldCorners()[2], {770, 560});
    ExpectNear(rt.offsetMin(), {10, 20});
    // Asks for a final width of 100, whatever the anchors; it is not a sizeDelta, which would come
    // on top of the 800 between them.
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_FLOAT_EQ(rt.rect().width, 100);
}

TEST_F(LayoutTest, OverlayScaleFactorShrinksTheCanvas) {
    // Each canvas unit now covers two pixels, so the canvas is 400 x 300 units. The centre sits at
    // (380, 280) in units, which is pixel (760, 560).
    canvas.scaleFactor = 2;
    RectTransform& rt = Anchored({1, 1}, {1, 1}, {0.5f, 0.5f});
    rt.sizeDelta = {40, 40};
    rt.SetAnchoredPosition({-20, -20});
    EXPECT_EQ(ui.ScreenCenterOf(rt), Vector2(760, 560));
    EXPECT_EQ(canvas.rectTransform().rect().size(), Vector2(400, 300));
}

TEST_F(LayoutTest, CameraCanvasFillsTheViewAndTakesClicks) {
    SceneObject& camObject = world.CreateObject("Camera");
    camObject.transform().SetPosition({0, 0, -10});
    auto& cam = camObject.AddComponent<Camera>();
    canvas.renderMode = RenderMode::ScreenSpaceCamera;
    canvas.worldCamera = &cam;
    // The camera stands at z = -10 and looks along +z, so this distance puts the canvas at z = 0.
    canvas.planeDistance = 10;
    SceneObject& o = Element("button", nullptr, {100, 50}, {40, 40});
    auto& button = o.AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });

    ExpectNear(ui.ScreenCenterOf(o), {500, 350});
    EXPECT_NEAR(canvasObject.transform().position().z, 0, 1e-4);
    ui.Click(o);
    EXPECT_EQ(clicks, 1);
    auto hits = EventSystem::current().RaycastAll({500, 350});
    ASSERT_FALSE(hits.empty());
    // The distance is measured in a straight line from the camera to the point hit, not as depth.
    // The button is off the middle of the view, so it comes out above the plane distance of 10.
    EXPECT_NEAR(hits[0].distance, Vector3::Distance({0, 0, -10}, hits[0].worldPosition), 1e-4);
    EXPECT_GT(hits[0].distance, 10);
}

TEST_F(LayoutTest, WorldSpaceCanvasIsSeenThroughTheMainCamera) {
    SceneObject& camObject = world.CreateObject("Camera");
    // The world-space canvas is given no camera of its own, so it has to be seen through the one
    // with this tag.
    camObject.tag = "MainCamera";
    camObject.AddComponent<Camera>();
    SceneObject& board = world.CreateObject("Board");
    board.transform().SetPosition({0, 0, 5});
    // Shrinks canvas units to hundredths of a world unit: the sign at x = 50 on the board stands
    // at x = 0.5 in the world, hence the point (0.5, 0, 5) below.
    board.transform().SetLocalScale({0.01f, 0.01f, 0.01f});
    auto& worldCanvas = board.AddComponent<Canvas>();
    worldCanvas.renderMode = RenderMode::WorldSpace;
    worldCanvas.rectTransform().sizeDelta = {200, 200};
    SceneObject& o = Element("sign", &board, {50, 0}, {20, 20});
    Record(o, "sign");

    Vector2 expected = RectTransformUtility::WorldToScreenPoint(Camera::main(), {0.5f, 0, 5});
    ExpectNear(ui.ScreenCenterOf(o), expected);
    ui.Click(o);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"sign:enter", "sign:down", "sign:up", "sign:click"}));
}

TEST_F(LayoutTest, OverlayIsAboveCameraCanvasWhateverTheSortingOrder) {
    SceneObject& camObject = world.CreateObject("Camera");
    camObject.transform().SetPosition({0, 0, -10});
    auto& cam = camObject.AddComponent<Camera>();
    SceneObject& other = world.CreateObject("CameraCanvas");
    auto& camCanvas = other.AddComponent<Canvas>();
    camCanvas.renderMode = RenderMode::ScreenSpaceCamera;
    camCanvas.worldCamera = &cam;
    // Far above the overlay canvas's order, and still no help: the kind of canvas is compared
    // before the sorting order. Both elements cover the middle of the screen, so both are hit
    // there.
    camCanvas.sortingOrder = 50;
    Element("inWorld", &other, {0, 0}, {100, 100});
    Element("overlay", nullptr, {0, 0}, {100, 100});
    auto hits = EventSystem::current().RaycastAll({400, 300});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject->name, "overlay");
    EXPECT_EQ(hits[1].index, 1);
}

struct GridCase {
    const char* name;
    GridLayoutGroup::Constraint constraint;
    GridLayoutGroup::Corner corner;
    GridLayoutGroup::Axis axis;
    int count;
    std::vector<Vector2> centres;  // children's centres relative to the panel's upper-left

    friend void PrintTo(const GridCase& c, std::ostream* out) { *out << c.name; }
};

class GridTest : public LayoutTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(GridTest, ChildrenFillCellsFromTheStartCorner) {
    const GridCase& c = GetParam();
    SceneObject& panel = Element("panel", nullptr, {0, 0}, {300, 200}, false);
    auto& grid = panel.AddComponent<GridLayoutGroup>();
    grid.cellSize = {50, 40};
    grid.spacing = {10, 5};
    grid.padding.left = 5;
    grid.padding.top = 7;
    grid.constraint = c.constraint;
    // Set for all the cases, but a flexible grid takes no notice of it and fits as many columns as
    // the width allows.
    grid.constraintCount = 3;
    grid.startCorner = c.corner;
    grid.startAxis = c.axis;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < c.count; ++i) {
        // Created at 1 x 1 on purpose: the 50 x 40 checked later can then come only from the grid.
        SceneObject& cell = Element("cell" + std::to_string(i), &panel, {0, 0}, {1, 1});
        cells.push_back(&RectTransform::Of(cell));
    }
    Element("hidden", &panel, {0, 0}, {1, 1}).SetActive(false);
    world.Step(1.0f / 60);  // laid out in the frame's canvas pass

    // The panel is 300 x 200 around the canvas's centre. Screen y grows upwards, so centres
    // measured from this corner have a negative y.
    Vector2 upperLeft = ToScreen({-150, 100});
    for (size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(cells[i]->rect().size(), Vector2(50, 40));
        Vector2 centre = ui.ScreenCenterOf(*cells[i]) - upperLeft;
        ExpectNear(centre, c.centres[i]);
    }
}

using C = GridLayoutGroup::Constraint;
using K = GridLayoutGroup::Corner;
using A = GridLayoutGroup::Axis;
// The first cell's centre is padding plus half a cell, 5 + 25 = 30 across and 7 + 20 = 27 down;
// the next ones follow at steps of 50 + 10 = 60 and 40 + 5 = 45. Starting from the upper right
// reverses the order within the block of three columns; the block itself stays at the panel's
// left, so the first centre is at 150 and not near 300.
INSTANTIATE_TEST_SUITE_P(
    Cases, GridTest,
    ::testing::Values(
        GridCase{"ThreeColumns", C::FixedColumnCount, K::UpperLeft, A::Horizontal, 4,
                 {{30, -27}, {90, -27}, {150, -27}, {30, -72}}},
        GridCase{"FromUpperRight", C::FixedColumnCount, K::UpperRight, A::Horizontal, 4,
                 {{150, -27}, {90, -27}, {30, -27}, {150, -72}}},
        GridCase{"ThreeRowsDownFirst", C::FixedRowCount, K::UpperLeft, A::Vertical, 4,
                 {{30, -27}, {30, -72}, {30, -117}, {90, -27}}},
        // 300 wide holds five 50-wide cells with 10 between after 5 of padding.
        GridCase{"FlexibleWraps", C::Flexible, K::UpperLeft, A::Horizontal, 6,
                 {{30, -27}, {90, -27}, {150, -27}, {210, -27}, {270, -27}, {30, -72}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayoutTest, ScreenPointsConvertIntoRectanglesAndBack) {
    RectTransform& rt = RectTransform::Of(Element("panel", nullptr, {100, 0}, {200, 100}));
    Vector2 local;
    // The panel's centre is at screen point (500, 300), so (520, 310) is 20 right and 10 up from
    // it. An overlay canvas has no camera, hence the null.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, {520, 310}, nullptr, local));
    ExpectNear(local, {20, 10});
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rt, {520, 310}));
    // The panel covers x from 400 to 600, so 300 is beside it.
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rt, {300, 310}));
    ExpectNear(RectTransformUtility::LocalPointToScreenPoint(rt, {20, 10}, nullptr), {520, 310});

    SceneObject& camObject = world.CreateObject("Camera");
    camObject.transform().SetPosition({0, 0, -10});
    auto& cam = camObject.AddComponent<Camera>();
    Vector2 canvasPoint;
    // The world origin sits at the middle of the camera's view, so at the canvas's centre.
    ASSERT_TRUE(RectTransformUtility::WorldToLocalPointInRectangle(&cam, Vector3::zero, canvas.rectTransform(),
                                                                   nullptr, canvasPoint));
    ExpectNear(canvasPoint, {0, 0});
    // This point lies behind the camera at z = -10, has no place on the screen, and must be
    // refused.
    EXPECT_FALSE(RectTransformUtility::WorldToLocalPointInRectangle(&cam, {0, 0, -20}, canvas.rectTransform(),
                                                                    nullptr, canvasPoint));
}

}  // namespace
