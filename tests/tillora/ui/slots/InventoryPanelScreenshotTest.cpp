/*
 * Renders the item-slot panel template and probes the picture to see that icons, quantities and
 * the spoilage percentage land in the right cells. SetUp prepares the window, a camera with a
 * plain background and a canvas as large as the window. The test then loads definitions, places
 * the panel under that canvas, binds it to a filled inventory, steps the world and renders. Probe
 * positions come from CellX and kCellY, which turn the panel's layout into pixels counted from the
 * top-left.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/runner/ContentRegistration.h"
#include "platform/content/ContentCatalogue.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Canvas.h"
#include "tests/support/GlTestContext.h"
#include "tests/tillora/ui/fixtures/PixelCounts.h"
#include "tests/tillora/ui/slots/fixtures/SlotWorld.h"
#include "tillora/ui/hub/TheUI.h"

namespace Tillora {
namespace {

using platform::Rgba8;
using platform::RgbaImage;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// A single flat colour, so one pixel anywhere inside the icon is enough to tell which item is
// drawn.
Picture Swatch(const platform::Color& color) {
    return platform::Sprite::Create(std::make_shared<platform::Texture2D>(8, 8, color));
}

// The game's item-slot panel template in the window at 1280x720, bound to the player's inventory.
class InventoryPanelScreenshot : public platform::testing::DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        // A skip inside the base SetUp only returns from that function, so it has to be asked for
        // here before the scene is built.
        if (IsSkipped()) return;
        platform::Screen::SetResolution(kWidth, kHeight);
        RegisterContent();
        platform::SceneObject& eye = g.world.CreateObject("Camera");
        eye.tag = "MainCamera";
        auto& camera = eye.AddComponent<platform::Camera>();
        camera.clearFlags = platform::CameraClearFlags::SolidColor;
        // Shows up in the picture as about 89, 140, 76 (0.35, 0.55 and 0.3 of 255), the colour the
        // last check expects above the row.
        camera.backgroundColor = platform::Color(0.35f, 0.55f, 0.3f, 1);
        canvas_object = &g.world.CreateObject("Canvas");
        auto& rect = canvas_object->AddComponent<platform::RectTransform>();
        // As large as the window, so one canvas unit covers one pixel and the layout numbers can
        // serve as pixel positions.
        rect.sizeDelta = platform::Vector2(kWidth, kHeight);
        canvas_object->AddComponent<platform::Canvas>();
        canvas_object->AddComponent<TheUI>();
    }
    ~InventoryPanelScreenshot() override { platform::Screen::SetResolution(kWidth, kHeight); }

    // Where cell i's centre shows, from the top-left: a row of 64-unit cells, 72 apart, centred
    // 12 units above the bottom edge.
    static int CellX(int i) { return (kWidth - 1088) / 2 + 8 + 72 * i + 32; }
    // Rows count downwards from 0, so a centre 52 units above the bottom edge is row 720 - 1 - 52
    // = 667. Across, the whole row is 15 x 72 + 8 = 1088 wide, which puts cell 0 at 136 and cell 1
    // at 208.
    static constexpr int kCellY = kHeight - 1 - (12 + 40);

    platform::ContentCatalogue catalogue{FARM_SOURCE_DIR "/assets"};
    fixtures::SlotWorld g;
    platform::SceneObject* canvas_object = nullptr;
};

bool Near(const Rgba8& c, int r, int gr, int b) { return std::abs(c.r - r) < 40 && std::abs(c.g - gr) < 40 && std::abs(c.b - b) < 40; }
// Needs a clear lead over both other channels, so white and grey never count as red. The apple's
// swatch is about 230, 26, 26 and passes easily.
bool Red(const Rgba8& c) { return c.r > c.g + 80 && c.r > c.b + 80; }
bool Blue(const Rgba8& c) { return c.b > c.r + 80 && c.b > c.g + 60; }
using fixtures::WhiteIn;

TEST_F(InventoryPanelScreenshot, ShowsTheStacksIconsAndQuantitiesAlongTheBottomOfTheScreen) {
    auto apple = g.definitions.Item("apple");
    apple->icon = Swatch(platform::Color(0.9f, 0.1f, 0.1f, 1));
    auto stone = g.definitions.Item("stone", 50);
    stone->icon = Swatch(platform::Color(0.1f, 0.2f, 0.9f, 1));
    auto milk = g.definitions.Item("milk");
    milk->icon = Swatch(platform::Color(0.9f, 0.9f, 0.2f, 1));
    milk->durability_type = DurabilityType::Spoilage;
    milk->durability = 10;
    g.definitions.Load();

    auto tpl = catalogue.Template("templates/tillora/ui/ItemSlotPanel.json");
    ASSERT_TRUE(tpl);
    platform::SceneObject& root = g.world.Instantiate(*tpl, canvas_object);
    auto* panel = root.GetComponent<ItemSlotPanel>();
    ASSERT_NE(panel, nullptr);
    // CellX assumes a row of exactly 15 cells; with another count each probe below would miss its
    // cell.
    ASSERT_EQ(panel->slots.size(), 15u);
    auto inventory = InventoryData::Get(InventoryType::Inventory, 0);
    inventory->AddItemAt("apple", 0, 1, 0, "a");
    inventory->AddItemAt("stone", 1, 12, 0, "s");
    // Cell 2 is skipped on purpose, as the empty cell between filled ones that is checked below.
    inventory->AddItemAt("milk", 3, 2, 3, "m");   // 30 %: yellow, and its percentage
    panel->SetInventory(InventoryType::Inventory, inventory->uid, 15);
    panel->Show(true);
    g.world.Step(0.02f);
    g.world.Step(0.2f);
    const RgbaImage shot = Render(g.world, kWidth, kHeight);

    EXPECT_TRUE(Red(shot.At(CellX(0), kCellY))) << "the apple's icon fills the first cell";
    EXPECT_TRUE(Blue(shot.At(CellX(1), kCellY))) << "the stone's icon the second";
    EXPECT_FALSE(Red(shot.At(CellX(2), kCellY)) || Blue(shot.At(CellX(2), kCellY))) << "the third cell is empty";

    // The quantity sits in the lower right corner of its cell: 12 stones are written, 1 apple is not.
    const int corner_y = kCellY + 4;
    // The area starts at the cell's centre and reaches 30 to the right, just inside the 32 units
    // of half a cell. Counting white pixels proves that writing is there, not which digits it
    // shows.
    EXPECT_GT(WhiteIn(shot, CellX(1), corner_y, 30, 24), 25) << "the number 12";
    EXPECT_EQ(WhiteIn(shot, CellX(0), corner_y, 30, 24), 0) << "no number for one unit";
    EXPECT_GT(WhiteIn(shot, CellX(3), corner_y, 30, 24), 10) << "the number 2";
    // The spoiling milk shows its percentage in the upper left corner.
    EXPECT_GT(WhiteIn(shot, CellX(3) - 30, kCellY - 30, 30, 16), 10) << "30%";
    EXPECT_EQ(WhiteIn(shot, CellX(1) - 30, kCellY - 30, 30, 16), 0) << "no percentage without durability";
    EXPECT_TRUE(Near(shot.At(CellX(0), kCellY - 200), 89, 140, 76)) << "nothing is drawn above the row";
}

}  // namespace
}  // namespace Tillora
