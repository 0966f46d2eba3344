#include <gtest/gtest.h>

#include "platform/render/Texture2D.h"
#include "talemoot/display/dialogue/DialoguePanel.h"
#include "talemoot/narrative/manager/NarrativeManager.h"
#include "tests/support/GlTestContext.h"
#include "tests/talemoot/demo/fixtures/DemoWorld.h"
#include "tests/talemoot/fixtures/NarrativeFolder.h"

namespace Talemoot::Demo {
namespace {

using platform::Rgba8;
using platform::RgbaImage;

bool Light(const Rgba8& c) { return c.r > 200 && c.g > 200 && c.b > 200; }
bool Dark(const Rgba8& c) { return c.r < 60 && c.g < 60 && c.b < 80; }
bool Gold(const Rgba8& c) { return c.r > 200 && c.g > 160 && c.b < 120; }
bool Pink(const Rgba8& c) { return c.r > 150 && c.g < 80 && c.b > 60 && c.b < 140; }     // Wren's coat
bool Blue(const Rgba8& c) { return c.b > 120 && c.r < 100 && c.g < 110 && c.b > c.r + 60; }   // the player
bool Grass(const Rgba8& c) { return c.g > 140 && c.r > 90 && c.r < 150 && c.b < 90; }

int Count(const RgbaImage& image, int x0, int y0, int x1, int y1, bool (*test)(const Rgba8&)) {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) n += test(image.At(x, y));
    }
    return n;
}

class DemoScreenshot : public platform::testing::DrawingTest {};

// The village at 1280x720 as talk.input leaves it after Space beside Wren: her question in the
// dialogue box along the bottom with her name tab and both answers, while the player and Wren stand
// in the open grass above it, clear of the box and of the buttons in the top-right corner.
TEST_F(DemoScreenshot, TheDialogueBoxOpensBelowThePlayerAndWren) {
    Talemoot::fixtures::NarrativeFolder folder;
    fixtures::DemoWorld demo("NarrativeDemo");
    demo.PlayFrames("talk.input", 320);
    NarrativeManager* manager = NarrativeManager::Get();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(manager->GetCurrentMessage(), nullptr) << "Wren's question shows";
    const RgbaImage shot = Render(demo.world, 1280, 720);

    EXPECT_TRUE(Dark(shot.At(700, 690))) << "the box along the bottom";
    EXPECT_GT(Count(shot, 330, 390, 610, 430, Gold), 5000) << "the name tab";
    EXPECT_GT(Count(shot, 330, 450, 1160, 520, Light), 1500) << "the question's text";
    EXPECT_GT(Count(shot, 350, 580, 720, 612, Light), 300) << "the first answer";
    EXPECT_GT(Count(shot, 770, 580, 1140, 612, Light), 250) << "the second answer";

    // The play area: both characters above the box, on grass, apart from the corner buttons.
    EXPECT_GT(Count(shot, 420, 60, 860, 390, Pink), 1000) << "Wren, in full view";
    EXPECT_GT(Count(shot, 420, 60, 860, 390, Blue), 2000) << "the player";
    EXPECT_EQ(Count(shot, 0, 420, 1280, 720, Pink), 0) << "nothing of Wren under the box";
    EXPECT_GT(Count(shot, 0, 0, 1040, 380, Grass), 200000) << "the ground around them";
    EXPECT_GT(Count(shot, 644, 16, 1264, 56, Light), 600) << "the button captions along the top, sharp and white";
}

}  // namespace
}  // namespace Talemoot::Demo
