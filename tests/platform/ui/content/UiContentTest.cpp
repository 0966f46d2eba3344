/*
 * Loads scenes from JSON text written to scene files and checks that the UI components come out as
 * the real engine classes with the values the file gives. One test goes on to run the loaded
 * grid's layout, and another reads the error for a bad enum name. The path is the same throughout:
 * register the component types, write a file, load it, inspect the objects.
 */
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/content/UiContent.h"
#include "tests/platform/fixtures/SceneFiles.h"

namespace {

using namespace platform;

class UiContentTest : public ::testing::Test {
protected:
    // The types must be registered before a file names them. The constructor runs for every test,
    // so in a run of the whole program the registration is repeated and has to put up with that.
    UiContentTest() { RegisterUiContent(); }
    platform_fixtures::SceneFiles files;
};

TEST_F(UiContentTest, CanvasElementsAreTheEngineClassesWithWhatTheFileSets) {
    files.Write("scenes/Hud.json", R"({"roots": [{"name": "Thing", "components": [
        {"type": "Canvas", "fields": {"renderMode": "WorldSpace", "sortingOrder": 4}},
        {"type": "RectTransform", "fields": {"anchoredPosition": [10, 20], "anchorMin": [0, 0], "anchorMax": [1, 1],
                                             "sizeDelta": [-8, -6]}},
        {"type": "Image", "fields": {"type": "Filled", "fillMethod": "Horizontal", "fillAmount": 0.25,
                                     "color": "#0000FF", "raycastTarget": false}},
        {"type": "Button", "fields": {"interactable": false, "targetGraphic": "Thing"}}]},
        {"name": "Label", "components": [{"type": "Text", "fields": {"text": "Hi", "alignment": "LowerRight"}}]}]})");
    // In the file anchoredPosition stands ahead of the anchors, which is what gives the position
    // check below its point.
    SceneObject& thing = files.Load("Hud");

    Canvas* canvas = thing.GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    // GetComponent would also be satisfied by a derived class; comparing typeid insists on exactly
    // this one.
    EXPECT_EQ(typeid(*canvas), typeid(Canvas));
    EXPECT_EQ(canvas->renderMode, RenderMode::WorldSpace);
    EXPECT_EQ(canvas->sortingOrder, 4);

    // The position is set after the anchors it is relative to, whatever the file's order.
    RectTransform* rect = thing.GetComponent<RectTransform>();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(typeid(*rect), typeid(RectTransform));
    EXPECT_EQ(rect->anchorMax, Vector2(1, 1));
    EXPECT_EQ(rect->anchoredPosition(), Vector2(10, 20));

    Image* image = thing.GetComponent<Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(typeid(*image), typeid(Image));
    EXPECT_EQ(image->type, Image::Type::Filled);
    EXPECT_EQ(image->fillMethod, Image::FillMethod::Horizontal);
    EXPECT_EQ(image->fillAmount, 0.25f);
    // Six hex digits give no alpha, so the colour comes out opaque.
    EXPECT_EQ(image->color, Color(0, 0, 1, 1));
    EXPECT_FALSE(image->raycastTarget);

    Button* button = thing.GetComponent<Button>();
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->interactable);
    // The file names an object, here the button's own, and the reference resolves to the graphic
    // component on it.
    EXPECT_EQ(button->targetGraphic.get(), image);

    Text* text = files.world.Find("Label")->GetComponent<Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(typeid(*text), typeid(Text));
    EXPECT_EQ(text->text, "Hi");
    EXPECT_EQ(text->alignment, TextAnchor::LowerRight);
}

// A grid read from a file lays out its rows as the file sets it: one column from the top, and a
// hidden row leaves no gap, the rows after it moving up; showing it again puts it back.
TEST_F(UiContentTest, AGridLayoutFromAFileStacksTheShownRowsFromTheTop) {
    // Row B is listed between A and C but starts inactive, so the first layout has to skip a child
    // in the middle.
    files.Write("scenes/Rows.json", R"({"roots": [{"name": "Thing", "components": [
        {"type": "Canvas"},
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [100, 300]}},
        {"type": "GridLayoutGroup", "fields": {"cellSize": [100, 40], "spacing": [0, 10],
            "padding": {"left": 0, "right": 0, "top": 5, "bottom": 0}, "startCorner": "UpperLeft",
            "startAxis": "Horizontal", "childAlignment": "UpperLeft", "constraint": "FixedColumnCount",
            "constraintCount": 1}}],
        "children": [{"name": "A", "components": [{"type": "RectTransform"}]},
                     {"name": "B", "active": false, "components": [{"type": "RectTransform"}]},
                     {"name": "C", "components": [{"type": "RectTransform"}]}]}]})");
    SceneObject& panel = files.Load("Rows");
    GridLayoutGroup* grid = panel.GetComponent<GridLayoutGroup>();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->constraint, GridLayoutGroup::Constraint::FixedColumnCount);
    EXPECT_EQ(grid->constraintCount, 1);
    EXPECT_EQ(grid->padding.top, 5);

    Canvas& canvas = *panel.GetComponent<Canvas>();
    // Adds the rectangle's upper edge, measured from its pivot, to the pivot's position, so the
    // result doesn't depend on where the pivot is. Values get more negative further down.
    auto top = [&](const char* row) {
        RectTransform& r = RectTransform::Of(panel.transform().Find(row)->gameObject());
        return r.anchoredPosition().y + r.rect().yMax();  // the row's top edge below the panel's top
    };
    // Runs the layout directly instead of stepping a frame. The first row starts below the top
    // padding, at -5; the next one 40 of height and 10 of spacing lower, at -55; a third at -105.
    canvas.UpdateLayout();
    EXPECT_FLOAT_EQ(top("A"), -5);
    EXPECT_FLOAT_EQ(top("C"), -55) << "C takes the place the hidden B leaves";
    // The lookup by name finds B although it is inactive. Its return pushes C from the second
    // place to the third.
    panel.transform().Find("B")->gameObject().SetActive(true);
    canvas.UpdateLayout();
    EXPECT_FLOAT_EQ(top("B"), -55);
    EXPECT_FLOAT_EQ(top("C"), -105);
}

// The error has to be useful to whoever edits the file: it names the component and field, and
// lists the values that would have been accepted.
TEST_F(UiContentTest, UnknownEnumNameListsTheNames) {
    files.WriteComponent("BadMode", "Canvas", R"({"renderMode": "Floating"})");
    ContentError e = files.LoadError("BadMode");
    EXPECT_EQ(e.field(), "Canvas.renderMode");
    EXPECT_NE(e.problem().find("expected one of: ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace"), std::string::npos)
        << e.what();
}

}  // namespace
