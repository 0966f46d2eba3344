#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/content/UiContent.h"
#include "tests/platform/fixtures/SceneFiles.h"

namespace {

using namespace platform;

class UiContentTest : public ::testing::Test {
protected:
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
    SceneObject& thing = files.Load("Hud");

    Canvas* canvas = thing.GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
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
    EXPECT_EQ(image->color, Color(0, 0, 1, 1));
    EXPECT_FALSE(image->raycastTarget);

    Button* button = thing.GetComponent<Button>();
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->interactable);
    EXPECT_EQ(button->targetGraphic.get(), image);

    Text* text = files.world.Find("Label")->GetComponent<Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(typeid(*text), typeid(Text));
    EXPECT_EQ(text->text, "Hi");
    EXPECT_EQ(text->alignment, TextAnchor::LowerRight);
}

TEST_F(UiContentTest, UnknownEnumNameListsTheNames) {
    files.WriteComponent("BadMode", "Canvas", R"({"renderMode": "Floating"})");
    ContentError e = files.LoadError("BadMode");
    EXPECT_EQ(e.field(), "Canvas.renderMode");
    EXPECT_NE(e.problem().find("expected one of: ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace"), std::string::npos)
        << e.what();
}

}  // namespace
