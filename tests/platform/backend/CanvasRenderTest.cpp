#include <gtest/gtest.h>

#include "platform/input/InputDriver.h"
#include "platform/render/Labels.h"
#include "tests/support/FixtureScenes.h"
#include "tests/support/GlTestContext.h"

using namespace platform;
using namespace platform::testing;

namespace {

// A 320 x 240 picture of one overlay canvas over a black camera view.
struct OverlayView {
    World world;
    SceneObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;

    OverlayView() {
        // The pointer dispatch adds the input system on first use; a system added while a
        // frame runs is not safe in World::Step yet, so it exists before the first frame.
        InputDriver::Of(world);
        AddCamera(world, Vector3::zero, {0, 0, 1}, Color::black);
        canvasObject = &world.CreateObject("Canvas");
        canvas = &canvasObject->AddComponent<Canvas>();
    }

    // An image whose lower-left corner is at `corner` pixels from the screen's lower-left.
    Image& Box(const std::string& name, const Vector2& corner, const Vector2& size, const Color& color,
               SceneObject* parent = nullptr) {
        SceneObject& o = world.CreateObject(name, parent ? parent : canvasObject);
        RectTransform& rt = RectTransform::Of(o);
        rt.anchorMin = rt.anchorMax = Vector2::zero;
        rt.pivot = Vector2::zero;
        rt.sizeDelta = size;
        rt.SetAnchoredPosition(corner);
        Image& image = o.AddComponent<Image>();
        image.color = color;
        return image;
    }

    // An element without a picture that spans its parent, to hold others.
    SceneObject& Group(const std::string& name, SceneObject* parent = nullptr) {
        SceneObject& o = world.CreateObject(name, parent ? parent : canvasObject);
        RectTransform& rt = RectTransform::Of(o);
        rt.anchorMin = Vector2::zero;
        rt.anchorMax = Vector2::one;
        rt.sizeDelta = Vector2::zero;
        rt.SetAnchoredPosition(Vector2::zero);
        return o;
    }
};

int Near(int value, int expected, int tolerance = 3) { return std::abs(value - expected) <= tolerance; }
bool Is(const Rgba8& c, int r, int g, int b) { return Near(c.r, r) && Near(c.g, g) && Near(c.b, b); }

std::string Show(const Rgba8& c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

// Pixels brighter than the black background inside / outside a screen rectangle.
struct Ink {
    int inside = 0, outside = 0;
    Rect bounds;  // of the inked pixels, screen points
};

Ink InkOf(const RgbaImage& image, const Rect& area) {
    Ink ink;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            Rgba8 c = image.AtScreenPoint(x, y);
            if (c.r + c.g + c.b < 150) continue;
            if (area.Contains({x + 0.5f, y + 0.5f})) {
                ++ink.inside;
                x0 = std::min(x0, float(x)), y0 = std::min(y0, float(y));
                x1 = std::max(x1, float(x + 1)), y1 = std::max(y1, float(y + 1));
            } else {
                ++ink.outside;
            }
        }
    }
    ink.bounds = Rect::MinMaxRect(x0, y0, x1, y1);
    return ink;
}

class CanvasRenderTest : public DrawingTest {};

TEST_F(CanvasRenderTest, ImagesCoverTheirRectanglesInTheirColour) {
    OverlayView view;
    view.Box("Panel", {20, 30}, {100, 50}, Color(0.2f, 0.4f, 0.8f, 1));
    RgbaImage image = Render(view.world);
    EXPECT_TRUE(Is(image.AtScreenPoint(21, 31), 51, 102, 204)) << Show(image.AtScreenPoint(21, 31));
    EXPECT_TRUE(Is(image.AtScreenPoint(118, 78), 51, 102, 204));
    EXPECT_TRUE(Is(image.AtScreenPoint(19, 31), 0, 0, 0));
    EXPECT_TRUE(Is(image.AtScreenPoint(121, 31), 0, 0, 0));
    EXPECT_TRUE(Is(image.AtScreenPoint(60, 81), 0, 0, 0));
}

TEST_F(CanvasRenderTest, CanvasGroupAlphaFadesEverythingBelowIt) {
    OverlayView view;
    view.Box("Back", {0, 0}, {320, 240}, Color::white);
    SceneObject& group = view.Group("Group");
    group.AddComponent<CanvasGroup>().alpha = 0.5f;
    view.Box("Faded", {100, 100}, {50, 50}, Color(1, 0, 0, 0.5f), &group);
    RgbaImage image = Render(view.world);
    // Alpha 0.5 x 0.5 over white.
    EXPECT_TRUE(Is(image.AtScreenPoint(125, 125), 255, 191, 191)) << Show(image.AtScreenPoint(125, 125));
}

TEST_F(CanvasRenderTest, HigherSortingOrderDrawsOnTopWhateverTheOrderOfCreation) {
    OverlayView view;
    view.canvas->sortingOrder = 5;
    view.Box("Red", {50, 50}, {100, 100}, Color::red);
    SceneObject& second = view.world.CreateObject("Second Canvas");
    second.AddComponent<Canvas>().sortingOrder = 0;
    view.Box("Blue", {100, 100}, {100, 100}, Color::blue, &second);
    // A nested canvas that overrides sorting leaves its parent's place.
    SceneObject& nested = view.Group("Nested", &second);
    Canvas& nestedCanvas = nested.AddComponent<Canvas>();
    nestedCanvas.overrideSorting = true;
    nestedCanvas.sortingOrder = 9;
    view.Box("Green", {130, 60}, {20, 20}, Color::green, &nested);
    RgbaImage image = Render(view.world);
    EXPECT_TRUE(Is(image.AtScreenPoint(125, 125), 255, 0, 0)) << Show(image.AtScreenPoint(125, 125));
    EXPECT_TRUE(Is(image.AtScreenPoint(175, 175), 0, 0, 255));
    EXPECT_TRUE(Is(image.AtScreenPoint(140, 70), 0, 255, 0));
}

TEST_F(CanvasRenderTest, LaterSiblingsDrawOverEarlierOnes) {
    OverlayView view;
    view.Box("First", {50, 50}, {100, 100}, Color::red);
    view.Box("Second", {100, 100}, {100, 100}, Color::blue);
    RgbaImage image = Render(view.world);
    EXPECT_TRUE(Is(image.AtScreenPoint(125, 125), 0, 0, 255));
}

struct FillCase {
    const char* name;
    Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;

    friend void PrintTo(const FillCase& c, std::ostream* out) { *out << c.name; }
};

class ImageFillRenderTest : public DrawingTest, public ::testing::WithParamInterface<FillCase> {};

// Every point of a grid shows the image exactly where the model says the fill covers it;
// points within a hair of the fill's edge are left out.
TEST_P(ImageFillRenderTest, DrawnPixelsMatchTheModelsFill) {
    const FillCase& c = GetParam();
    OverlayView view;
    Image& image = view.Box("Fill", {60, 20}, {200, 160}, Color::white);
    image.type = Image::Type::Filled;
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    image.fillClockwise = c.clockwise;
    image.fillAmount = c.amount;
    RgbaImage frame = Render(view.world);
    int checked = 0, filled = 0;
    for (int gy = 0; gy < 16; ++gy) {
        for (int gx = 0; gx < 20; ++gx) {
            Vector2 n{(gx + 0.5f) / 20, (gy + 0.5f) / 16};
            bool expected = image.IsFilledAt(n);
            bool clear = true;
            for (Vector2 d : {Vector2(0.02f, 0), Vector2(-0.02f, 0), Vector2(0, 0.02f), Vector2(0, -0.02f)}) {
                clear = clear && image.IsFilledAt(n + d) == expected;
            }
            if (!clear) continue;
            Rgba8 pixel = frame.AtScreenPoint(60 + static_cast<int>(n.x * 200), 20 + static_cast<int>(n.y * 160));
            EXPECT_EQ(pixel.r > 128, expected) << "at " << n.x << "," << n.y;
            ++checked;
            filled += expected;
        }
    }
    EXPECT_GT(checked, 200);
    if (c.amount > 0 && c.amount < 1) {
        EXPECT_GT(filled, 0);
    }
}

using M = Image::FillMethod;
INSTANTIATE_TEST_SUITE_P(
    Fills, ImageFillRenderTest,
    ::testing::Values(FillCase{"Radial360BottomClockwise", M::Radial360, 0, true, 0.3f},
                      FillCase{"Radial360TopCounter", M::Radial360, 2, false, 0.65f},
                      FillCase{"Radial360RightClockwise", M::Radial360, 1, true, 0.8f},
                      FillCase{"Radial180LeftClockwise", M::Radial180, 1, true, 0.4f},
                      FillCase{"Radial180TopCounter", M::Radial180, 2, false, 0.7f},
                      FillCase{"Radial90TopRightClockwise", M::Radial90, 2, true, 0.5f},
                      FillCase{"Radial90BottomRightCounter", M::Radial90, 3, false, 0.2f},
                      FillCase{"HorizontalFromLeft", M::Horizontal, 0, true, 0.35f},
                      FillCase{"HorizontalFromRight", M::Horizontal, 1, true, 0.35f},
                      FillCase{"VerticalFromTop", M::Vertical, 1, true, 0.6f},
                      FillCase{"EmptyDrawsNothing", M::Radial360, 0, true, 0.0f},
                      FillCase{"FullDrawsAll", M::Radial360, 0, true, 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CanvasRenderTest, SlicedImageKeepsItsBordersWhileSimpleStretchesThem) {
    // A 3 x 3 texture: red border texels round a white centre, with one texel of border.
    auto texture = std::make_shared<Texture2D>(3, 3, Color::red);
    texture->filterMode = FilterMode::Point;
    texture->SetPixel(1, 1, Color::white);
    auto sprite = Sprite::Create(texture, Rect(0, 0, 3, 3), {0.5f, 0.5f}, 4.0f);
    sprite->border = Vector4(1, 1, 1, 1);  // 25 canvas units each at four texels per unit
    OverlayView view;
    Image& sliced = view.Box("Sliced", {10, 130}, {300, 100}, Color::white);
    sliced.sprite = sprite;
    sliced.type = Image::Type::Sliced;
    Image& narrow = view.Box("Narrow", {270, 10}, {40, 100}, Color::white);
    narrow.sprite = sprite;
    narrow.type = Image::Type::Sliced;
    Image& simple = view.Box("Simple", {10, 10}, {240, 100}, Color::white);
    simple.sprite = sprite;
    RgbaImage image = Render(view.world);
    EXPECT_TRUE(Is(image.AtScreenPoint(160, 180), 255, 255, 255)) << Show(image.AtScreenPoint(160, 180));
    EXPECT_TRUE(Is(image.AtScreenPoint(20, 180), 255, 0, 0));
    EXPECT_TRUE(Is(image.AtScreenPoint(160, 135), 255, 0, 0));
    EXPECT_TRUE(Is(image.AtScreenPoint(300, 180), 255, 0, 0));
    // Borders wider than the element shrink to meet: no centre left in 40 units.
    EXPECT_TRUE(Is(image.AtScreenPoint(290, 60), 255, 0, 0)) << Show(image.AtScreenPoint(290, 60));
    // Stretched, the centre texel covers the middle third only.
    EXPECT_TRUE(Is(image.AtScreenPoint(130, 60), 255, 255, 255));
    EXPECT_TRUE(Is(image.AtScreenPoint(130, 30), 255, 0, 0));
    EXPECT_TRUE(Is(image.AtScreenPoint(60, 60), 255, 0, 0));
}

struct TextCase {
    const char* name;
    TextAnchor alignment;
    int column, row;  // where the ink sits in the rectangle: 0 left/top, 1 centre, 2 right/bottom

    friend void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }
};

class TextRenderTest : public DrawingTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(TextRenderTest, TextInksItsRectangleAtItsAlignment) {
    const TextCase& c = GetParam();
    OverlayView view;
    SceneObject& o = view.world.CreateObject("Label", view.canvasObject);
    RectTransform& rt = RectTransform::Of(o);
    rt.anchorMin = rt.anchorMax = rt.pivot = Vector2::zero;
    rt.sizeDelta = {240, 160};
    rt.SetAnchoredPosition({40, 40});
    Text& text = o.AddComponent<Text>();
    text.text = "Wool";
    text.fontSize = 24;
    text.color = Color(1, 1, 0, 1);
    text.alignment = c.alignment;
    RgbaImage image = Render(view.world);
    Rect area(40, 40, 240, 160);
    Ink ink = InkOf(image, area);
    ASSERT_GT(ink.inside, 50) << "no text drawn";
    EXPECT_EQ(ink.outside, 0);
    const float cx = ink.bounds.center().x, cy = ink.bounds.center().y;
    const float expectedX[] = {40 + 30, 160, 280 - 30};
    const float expectedY[] = {200 - 14, 120, 40 + 14};
    EXPECT_NEAR(cx, expectedX[c.column], 22);
    EXPECT_NEAR(cy, expectedY[c.row], 10);
    // The glyphs take the text's colour.
    Rgba8 brightest{};
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            Rgba8 p = image.At(x, y);
            if (p.r + p.g > brightest.r + brightest.g) brightest = p;
        }
    }
    EXPECT_TRUE(Is(brightest, 255, 255, 0)) << Show(brightest);
}

INSTANTIATE_TEST_SUITE_P(Alignments, TextRenderTest,
                         ::testing::Values(TextCase{"UpperLeft", TextAnchor::UpperLeft, 0, 0},
                                           TextCase{"MiddleCenter", TextAnchor::MiddleCenter, 1, 1},
                                           TextCase{"LowerRight", TextAnchor::LowerRight, 2, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CanvasRenderTest, LongTextWrapsInsideItsWidth) {
    OverlayView view;
    SceneObject& o = view.world.CreateObject("Story", view.canvasObject);
    RectTransform& rt = RectTransform::Of(o);
    rt.anchorMin = rt.anchorMax = rt.pivot = Vector2::zero;
    rt.sizeDelta = {120, 200};
    rt.SetAnchoredPosition({20, 20});
    Text& text = o.AddComponent<Text>();
    text.text = "the sheep are waiting by the gate for shearing";
    text.fontSize = 16;
    text.color = Color::white;
    Ink ink = InkOf(Render(view.world), Rect(20, 20, 120, 200));
    EXPECT_EQ(ink.outside, 0);
    EXPECT_GT(ink.bounds.height, 3 * 16);  // several lines
}

TEST_F(CanvasRenderTest, LabelRectanglesCountFromTheTopLeft) {
    OverlayView view;
    auto& label = view.world.CreateObject("Day").AddComponent<FixtureLabel>();
    label.rect = Rect(10, 10, 150, 30);
    label.text = "Day 3";
    view.world.Step(1.0f / 60);
    RgbaImage image = Render(view.world);
    // Top-left rectangle (10, 10, 150, 30) is screen rows 200..230 from the bottom.
    Ink ink = InkOf(image, Rect(10, 200, 150, 30));
    EXPECT_GT(ink.inside, 20);
    EXPECT_EQ(ink.outside, 0);
}

TEST_F(CanvasRenderTest, WorldSpaceCanvasShowsWhereItStandsAndIsHiddenBehindNearerGeometryUnlessDrawnOverTheScene) {
    World world;
    RenderSettings::SetAmbientLight(Color::white);
    RenderSettings::SetAmbientMode(AmbientMode::Flat);
    Camera& camera = AddCamera(world, {0, 0, -10}, Vector3::zero, Color::black);
    SceneObject& board = world.CreateObject("Sign");
    Canvas& canvas = board.AddComponent<Canvas>();
    canvas.renderMode = RenderMode::WorldSpace;
    RectTransform& rt = RectTransform::Of(board);
    rt.sizeDelta = {200, 100};
    board.transform().SetPosition({2, 1, 0});
    board.transform().SetLocalScale({0.01f, 0.01f, 0.01f});  // 2 x 1 world units
    board.AddComponent<Image>().color = Color::green;
    // A wall in front of part of it.
    AddShape(world, "Wall", PrimitiveType::Quad, {2.75f, 1, -1}, {0.5f, 2, 1}, StandardMaterial(Color::red));
    RgbaImage image = Render(world);
    auto at = [&](const Vector3& p) {
        Vector3 s = camera.WorldToScreenPoint(p);
        return image.AtScreenPoint(static_cast<int>(s.x), static_cast<int>(s.y));
    };
    EXPECT_TRUE(Is(at({1.6f, 1, 0}), 0, 255, 0)) << Show(at({1.6f, 1, 0}));
    EXPECT_TRUE(Is(at({2.75f, 1, -1}), 255, 0, 0)) << Show(at({2.75f, 1, -1}));
    EXPECT_TRUE(Is(at({2.9f, 1, 0}), 255, 0, 0)) << "the part of the sign behind the wall";
    EXPECT_TRUE(Is(at({-1, 1, 0}), 0, 0, 0));

    // Drawn over the scene, the sign shows through the wall, and only where it stands.
    canvas.drawOverScene = true;
    image = Render(world);
    EXPECT_TRUE(Is(at({2.9f, 1, 0}), 0, 255, 0)) << Show(at({2.9f, 1, 0}));
    EXPECT_TRUE(Is(at({2.75f, 1.8f, -1}), 255, 0, 0)) << "the wall above the sign";
    EXPECT_TRUE(Is(at({-1, 1, 0}), 0, 0, 0));
}

TEST_F(CanvasRenderTest, CameraCanvasFillsItsCamerasView) {
    World world;
    Camera& camera = AddCamera(world, Vector3::zero, {0, 0, 1}, Color::black);
    SceneObject& o = world.CreateObject("Screen Canvas");
    Canvas& canvas = o.AddComponent<Canvas>();
    canvas.renderMode = RenderMode::ScreenSpaceCamera;
    canvas.worldCamera = &camera;
    canvas.planeDistance = 5;
    SceneObject& full = world.CreateObject("Tint", &o);
    RectTransform& rt = RectTransform::Of(full);
    rt.anchorMin = {0.5f, 0};
    rt.anchorMax = {1, 1};
    rt.sizeDelta = Vector2::zero;
    full.AddComponent<Image>().color = Color::blue;
    RgbaImage image = Render(world);
    EXPECT_TRUE(Is(image.AtScreenPoint(300, 120), 0, 0, 255)) << Show(image.AtScreenPoint(300, 120));
    EXPECT_TRUE(Is(image.AtScreenPoint(170, 10), 0, 0, 255));
    EXPECT_TRUE(Is(image.AtScreenPoint(150, 120), 0, 0, 0));
}

// A tutorial hint as the farm has them: a world canvas of 4 x 1 units above the ground with a
// text of font size 1, seen by the camera at 1280 x 720.
struct HintView {
    const char* name;
    Vector3 eye;         // the hint stands at (0, 3, 0) facing -z
    int minInkHeight;    // pixels of the capitals: the text is as large as it looks

    friend void PrintTo(const HintView& v, std::ostream* out) { *out << v.name; }
};

class WorldTextSharpnessTest : public DrawingTest, public ::testing::WithParamInterface<HintView> {};

// Along a row across letter stems, text colour and background meet with at most two blended
// pixels between them; a stem that never reaches the text colour (a smudge) fails.
TEST_P(WorldTextSharpnessTest, HintGlyphsHaveSharpEdges) {
    const HintView& v = GetParam();
    World world;
    const Color background(0.2f, 0.45f, 0.2f, 1);
    AddCamera(world, v.eye, {0, 3, 0}, Color::black);
    SceneObject& hint = world.CreateObject("Hint");
    hint.AddComponent<Canvas>().renderMode = RenderMode::WorldSpace;
    RectTransform::Of(hint).sizeDelta = {4, 1};
    hint.transform().SetPosition({0, 3, 0});
    SceneObject& back = world.CreateObject("Back", &hint);
    RectTransform::Of(back).sizeDelta = {4, 1};
    back.AddComponent<Image>().color = background;
    SceneObject& label = world.CreateObject("Label", &hint);
    RectTransform::Of(label).sizeDelta = {4, 1};
    Text& text = label.AddComponent<Text>();
    text.text = "HILLI";  // capitals crossed only by vertical stems at 30 % and 70 % of their height
    text.fontSize = 1;
    text.alignment = TextAnchor::MiddleCenter;
    text.color = Color::white;
    RgbaImage image = Render(world, 1280, 720);

    auto near = [](const Rgba8& p, const Rgba8& q) {
        return std::abs(p.r - q.r) <= 16 && std::abs(p.g - q.g) <= 16 && std::abs(p.b - q.b) <= 16;
    };
    const Rgba8 ink{255, 255, 255, 255};
    const Rgba8 paper{51, 115, 51, 255};
    int top = -1, bottom = -1;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (!near(image.AtScreenPoint(x, y), ink)) continue;
            if (bottom < 0) bottom = y;
            top = y;
        }
    }
    ASSERT_GE(bottom, 0) << "no pixel of the text's colour";
    EXPECT_GE(top - bottom + 1, v.minInkHeight);
    // Rows at 30 % and 70 % of the capitals' height cross only the stems.
    for (float at : {0.3f, 0.7f}) {
        const int y = bottom + static_cast<int>((top - bottom) * at);
        SCOPED_TRACE("row " + std::to_string(y));
        int edges = 0, blurred = 0, smudges = 0;
        char last = 0;  // 'i'nk or 'p'aper: the last pure pixel
        int blended = 0;
        for (int x = 0; x < image.width; ++x) {
            const Rgba8 p = image.AtScreenPoint(x, y);
            const char kind = near(p, ink) ? 'i' : near(p, paper) ? 'p' : 0;
            if (!kind) {
                ++blended;
                continue;
            }
            if (last && kind != last) {
                ++edges;
                if (blended > 2) ++blurred;
            } else if (last == 'p' && blended > 0) {
                ++smudges;  // a stroke that never reached the text's colour
            }
            last = kind;
            blended = 0;
        }
        EXPECT_EQ(edges, 12);  // two per stem, six stems
        EXPECT_EQ(blurred, 0);
        EXPECT_EQ(smudges, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Views, WorldTextSharpnessTest,
    ::testing::Values(HintView{"FacingTheCameraTenUnitsAway", {0, 3, -10}, 35},
                      // As the farm's camera sees a hint in the middle of its view: 14 units away,
                      // looking down at 52 degrees.
                      HintView{"FromTheFarmCameraAbove", {0, 14, -8.6f}, 15}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
