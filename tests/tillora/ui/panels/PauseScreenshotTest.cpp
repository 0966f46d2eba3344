#include <gtest/gtest.h>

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

}  // namespace
}  // namespace Tillora
