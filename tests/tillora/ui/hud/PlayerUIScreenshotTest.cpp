#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "tests/support/GlTestContext.h"
#include "tests/tillora/ui/fixtures/PixelCounts.h"
#include "tests/tillora/ui/hud/fixtures/HudWorld.h"
#include "tillora/core/save/PlayerCharacterData.h"

namespace Tillora {
namespace {

using platform::Rgba8;
using platform::RgbaImage;
using fixtures::HudWorld;
using fixtures::IsRed;
using fixtures::WhiteIn;

constexpr int kWidth = HudWorld::kWidth;
constexpr int kHeight = HudWorld::kHeight;

// The game's HUD template in the window at 1280x720 for a player with gold, attributes and items.
class PlayerUIScreenshot : public platform::testing::DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        if (IsSkipped()) return;
        g = std::make_unique<HudWorld>();
        g->AddCamera();
    }

    std::unique_ptr<HudWorld> g;
};

TEST_F(PlayerUIScreenshot, ShowsGoldBarsClockAndInventory) {
    auto apple = g->definitions.Item("apple");
    apple->icon = platform::Sprite::Create(std::make_shared<platform::Texture2D>(8, 8, platform::Color(0.9f, 0.1f, 0.1f, 1)));
    g->definitions.Load();
    fixtures::SetAttributes attributes(0);
    attributes.maxima[AttributeType::Health] = 100;
    attributes.values[AttributeType::Health] = 50;
    PlayerCharacterData::Get(0)->gold = 1250;
    PlayerData::Get()->day = 2;
    PlayerData::Get()->day_time = 14.5f;
    InventoryData::Get(InventoryType::Inventory, 0)->AddItemAt("apple", 0, 3, 0, "a");
    g->world.Step(0.02f);
    g->world.Step(0.2f);
    const RgbaImage shot = Render(g->world, kWidth, kHeight);

    // Health at half: the left of its bar (16 units in, 16 down, 240 wide) is red, the right is not.
    // Its label and value are written over the fill.
    EXPECT_GT(fixtures::CountIn(shot, 16 + 4, 16 + 4, 110, 18, IsRed), 110 * 18 / 2) << "the health bar's fill";
    EXPECT_EQ(fixtures::CountIn(shot, 16 + 126, 16 + 4, 110, 18, IsRed), 0) << "beyond half the bar is empty";
    EXPECT_GT(WhiteIn(shot, 16 + 120, 16, 112, 26), 10) << "the value 50";
    // The clock below the pause button: day and time written right of the dial.
    const int clock_x = kWidth - 16 - 200;
    EXPECT_GT(WhiteIn(shot, clock_x + 76, 72 + 4, 120, 34), 20) << "DAY 2";
    EXPECT_GT(WhiteIn(shot, clock_x + 76, 72 + 38, 120, 34), 20) << "14:30";
    // The gold count under the clock.
    EXPECT_GT(WhiteIn(shot, clock_x + 40, 156, 156, 40), 20) << "1250";
    // The inventory row along the bottom: ten cells centred, the first holding the apple.
    const int row_left = (kWidth - (8 + 72 * 10)) / 2;
    EXPECT_TRUE(IsRed(shot.At(row_left + 8 + 32, kHeight - 1 - (12 + 40)))) << "the apple in the first cell";
    // Nothing flashes: the middle of the screen shows the scene.
    const Rgba8 middle = shot.At(kWidth / 2, kHeight / 2 - 100);
    EXPECT_FALSE(IsRed(middle));
}

}  // namespace
}  // namespace Tillora
