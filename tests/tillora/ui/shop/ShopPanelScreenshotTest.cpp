#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/GlTestContext.h"
#include "tests/tillora/ui/fixtures/PanelSandbox.h"
#include "tests/tillora/ui/fixtures/PixelCounts.h"
#include "tillora/core/save/PlayerCharacterData.h"
#include "tillora/ui/shop/ShopPanel.h"
#include "tillora/ui/slots/MixingPanel.h"
#include "tillora/world/props/MixingPot.h"
#include "tillora/world/props/ShopNPC.h"

namespace Tillora {
namespace {

using platform::Rgba8;
using platform::RgbaImage;

bool Near(const Rgba8& c, int r, int g, int b) { return std::abs(c.r - r) < 30 && std::abs(c.g - g) < 30 && std::abs(c.b - b) < 30; }

class ShopPanelScreenshot : public platform::testing::DrawingTest {};

// The sandbox's shop keeper opened for the player with 40 gold, the player's berries selected.
TEST_F(ShopPanelScreenshot, OffersPricesGoldAndTheSelectedSaleReadInTheMiddle) {
    fixtures::PanelSandbox s;
    ASSERT_TRUE(s.Open());
    PlayerCharacterData::Get(0)->gold = 40;
    s.Of<ShopNPC>("ShopKeeper").OpenShop(s.Player());
    s.RunFor(0.4f);
    ShopPanel& shop = *ShopPanel::Get();
    ASSERT_TRUE(shop.IsVisible());
    shop.OnClickSlot(shop.sell_slots[0].get());
    s.RunFor(0.2f);
    const RgbaImage shot = Render(s.world, 1280, 720);
    platform::testing::KeepPicture(shot, 0);

    // The box, 860 by 540, centred 20 units above the middle; cells 76 apart from its centre.
    EXPECT_TRUE(fixtures::IsRed(shot.At(640 - 330, 340 - 96 - 6))) << "berries first among the merchant's items";
    EXPECT_TRUE(Near(shot.At(640 - 330 + 76, 340 - 96 - 6), 0xBC, 0xAA, 0xA4)) << "then mushrooms";
    EXPECT_TRUE(fixtures::IsRed(shot.At(640 + 60, 340 - 96 - 6))) << "the player's berries first to sell";
    EXPECT_GT(fixtures::CountIn(shot, 640 - 362, 340 - 96 + 10, 30, 22, [](const Rgba8& c) { return c.r > 200 && c.g > 170 && c.b < 120; }), 5)
        << "the berries' price in gold";
    EXPECT_GT(fixtures::WhiteIn(shot, 640 + 430 - 200, 70 + 14, 150, 36), 15) << "40 gold in the corner";
    EXPECT_GT(fixtures::WhiteIn(shot, 640 - 300, 70 + 8, 600, 40), 40) << "the merchant's title";
    // The details along the bottom of the box: title, price and the SELL button.
    const int desc_top = 70 + 540 - 12 - 120;
    EXPECT_GT(fixtures::WhiteIn(shot, 640 - 410 + 14, desc_top + 8, 300, 30), 30) << "Berries";
    EXPECT_TRUE(Near(shot.At(640 + 410 - 20 - 140, desc_top + 60), 0x4E, 0x7D, 0x3A)) << "the trade button";
    EXPECT_GT(fixtures::WhiteIn(shot, 640 + 410 - 20 - 120, desc_top + 46, 110, 28), 20) << "SELL";
}

// The sandbox's mixing pot with two berries in it, the player beside it, after a mix.
TEST_F(ShopPanelScreenshot, TheMixingPanelShowsItsIngredientsAndAResultCell) {
    fixtures::PanelSandbox s;
    ASSERT_TRUE(s.Open());
    InventoryData::Get(InventoryType::Storage, "panel-sandbox-pot")->AddItemAt("berry", 0, 2, 48, "b");   // fresh: spent berries rot away
    MixingPot& pot = s.Of<MixingPot>("MixingPot");
    s.Player().Teleport(pot.transform().position() + platform::Vector3(1, 0, 0), platform::Quaternion::identity);
    s.RunFor(0.1f);
    pot.OnUse(s.Player());
    s.RunFor(0.4f);
    MixingPanel& panel = *MixingPanel::Get();
    ASSERT_TRUE(panel.IsVisible());
    EXPECT_TRUE(panel.mix_button->interactable);
    panel.OnClickMix();
    s.RunFor(0.2f);
    const RgbaImage shot = Render(s.world, 1280, 720);
    platform::testing::KeepPicture(shot, 0);
    EXPECT_TRUE(Near(shot.At(640 + 200, 300 - 4 - 4), 0x88, 0x0E, 0x4F)) << "the jam in the result cell";
    EXPECT_FALSE(fixtures::IsRed(shot.At(640 - 150, 300 - 40 - 4))) << "the berries went into it";
}

}  // namespace
}  // namespace Tillora
