#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "platform/core/SceneObject.h"
#include "platform/render/Renderer.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/GlTestContext.h"
#include "tests/tillora/ui/fixtures/SandboxUi.h"
#include "tillora/core/game/TheGame.h"

namespace Tillora {
namespace {

using platform::Rgba8;
using platform::RgbaImage;

class PauseScreenshot : public platform::testing::DrawingTest, protected fixtures::SandboxUi {};

bool Light(const Rgba8& c) { return c.r > 225 && c.g > 225 && c.b > 225; }
bool Dark(const Rgba8& c) { return c.r < 80 && c.g < 80 && c.b < 80; }

int Count(const RgbaImage& image, int x0, int y0, int x1, int y1, bool (*test)(const Rgba8&)) {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) n += test(image.At(x, y));
    }
    return n;
}

// The pause menu at 1280x720 after saving under a typed name: a dark box in the middle with its
// white title, the name in dark letters on the light field, green buttons with white captions, and
// the saved name in the list below them.
TEST_F(PauseScreenshot, ThePauseMenuShowsTheTypedNameItsButtonsAndTheSaveList) {
    ASSERT_TRUE(Open());
    Pause().name_field->SetValue("");
    Type({{'m', true}, {'e', false}, {'a', false}, {'d', false}, {'o', false}, {'w', false}});
    Click("Save");
    ASSERT_EQ(Pause().save_names, std::vector<std::string>{"Meadow"});
    RunFor(0.1f);
    const RgbaImage shot = Render(world, 1280, 720);

    EXPECT_TRUE(Dark(shot.At(360, 600))) << "the box fills the middle";
    EXPECT_GT(Count(shot, 540, 120, 740, 160, Light), 200) << "the title is written in white";
    EXPECT_TRUE(Light(shot.At(890, 226))) << "the name field";
    EXPECT_GT(Count(shot, 548, 192, 700, 228, Dark), 100) << "the typed name on the field";
    const Rgba8 save = shot.At(372, 286);
    EXPECT_TRUE(save.g > save.r + 30 && save.g > save.b + 30) << "a green button";
    EXPECT_GT(Count(shot, 380, 290, 480, 320, Light), 60) << "its caption";
    EXPECT_GT(Count(shot, 560, 396, 720, 426, Light), 60) << "the saved name in the list";
}

// Pixels of the box [x0, x1) x [y0, y1) (from the top-left) that differ between two pictures.
int Differing(const RgbaImage& a, const RgbaImage& b, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) n += !(a.At(x, y) == b.At(x, y));
    }
    return n;
}

// An element's rectangle on the 1280x720 picture: left, top, right, bottom from the top-left.
std::array<int, 4> PixelBox(platform::SceneObject& element) {
    const auto corners = platform::RectTransform::Of(element).GetWorldCorners();
    return {static_cast<int>(corners[0].x), 720 - static_cast<int>(corners[1].y), static_cast<int>(corners[2].x),
            720 - static_cast<int>(corners[0].y)};
}

// The menu's box hides the scene: with the whole scene gone from behind it, not one pixel inside
// the box changes. Every button's caption lies inside its button, clear of its left and right
// edges: no caption pixel on the button's outer columns or on the box just beside it.
TEST_F(PauseScreenshot, ThePauseBoxHidesTheSceneAndEveryCaptionFitsItsButton) {
    ASSERT_TRUE(Open());
    RunFor(0.1f);
    const RgbaImage shot = Render(world, 1280, 720);
    for (platform::Renderer* r : world.FindObjectsOfType<platform::Renderer>()) r->SetEnabled(false);
    const RgbaImage bare = Render(world, 1280, 720);

    const platform::Transform* boxTransform = Pause().transform().Find("Box");
    ASSERT_TRUE(boxTransform);
    platform::SceneObject& box = boxTransform->gameObject();
    const auto [left, top, right, bottom] = PixelBox(box);
    EXPECT_GT(Differing(shot, bare, 0, 0, 1280, 720), 10000) << "the scene behind the menu is gone";
    EXPECT_EQ(Differing(shot, bare, left, top, right, bottom), 0) << "the box lets the scene through";

    int buttons = 0;
    for (const std::string name : {"Save", "Load", "New", "Music"}) {
        const platform::Transform* button = box.transform().Find(name);
        ASSERT_TRUE(button) << name;
        ++buttons;
        const auto [x0, y0, x1, y1] = PixelBox(button->gameObject());
        EXPECT_GT(Count(shot, x0, y0, x1, y1, Light), 60) << name << ": its caption is drawn";
        EXPECT_EQ(Count(shot, x0 - 10, y0, x0 + 4, y1, Light), 0) << name << ": the caption passes its left edge";
        EXPECT_EQ(Count(shot, x1 - 4, y0, x1 + 10, y1, Light), 0) << name << ": the caption passes its right edge";
    }
    EXPECT_EQ(buttons, 4);
}

}  // namespace
}  // namespace Tillora
