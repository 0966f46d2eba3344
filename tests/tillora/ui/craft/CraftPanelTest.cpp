#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/GlTestContext.h"
#include "tests/tillora/ui/fixtures/PanelSandbox.h"
#include "tests/tillora/ui/fixtures/PixelCounts.h"
#include "tillora/core/seams/CraftPanelServices.h"
#include "tillora/core/data/ItemData.h"
#include "tillora/core/save/InventoryData.h"
#include "tillora/player/actions/ActionLearn.h"
#include "tillora/player/craft/PlayerCharacterCraft.h"
#include "tillora/ui/craft/CategorySlot.h"
#include "tillora/ui/craft/CraftInfoPanel.h"
#include "tillora/ui/craft/CraftPanel.h"
#include "tillora/ui/craft/CraftSubPanel.h"
#include "tillora/ui/slots/ItemSlot.h"

namespace Tillora {
namespace {

using platform::Rgba8;
using platform::RgbaImage;

bool Near(const Rgba8& c, int r, int g, int b) { return std::abs(c.r - r) < 30 && std::abs(c.g - g) < 30 && std::abs(c.b - b) < 30; }

std::vector<std::string> Titles(const UISlotPanel& panel) {
    std::vector<std::string> out;
    for (const auto& slot : panel.slots) {
        const auto* cell = dynamic_cast<const ItemSlot*>(slot.get());
        if (cell && cell->gameObject().activeSelf() && cell->GetCraftable()) out.push_back(cell->GetCraftable()->title);
    }
    return out;
}

// The player's crafting opened as the HUD's craft key opens it, on the woodwork category and its
// first recipe.
class CraftPanelSandbox : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(s.Open());
        bar = CraftPanel::Get(0);
        list = CraftSubPanel::Get(0);
        info = CraftInfoPanel::Get(0);
        ASSERT_TRUE(bar && list && info) << "the HUD carries the three crafting panels";
        CraftPanels().Get(0)->Toggle(false);
        s.RunFor(0.3f);
    }
    CategorySlot& Category(int i) const { return *dynamic_cast<CategorySlot*>(bar->slots[static_cast<size_t>(i)].get()); }
    void OpenFirstRecipe() {
        bar->OnClick(&Category(0));
        s.RunFor(0.3f);
        list->OnClick(list->slots[0].get());
        s.RunFor(0.6f);
    }

    fixtures::PanelSandbox s;
    CraftPanel* bar = nullptr;
    CraftSubPanel* list = nullptr;
    CraftInfoPanel* info = nullptr;
};

TEST_F(CraftPanelSandbox, CategoriesListRecipesBySortOrderAndTheDetailCraftsThem) {
    ASSERT_TRUE(bar->IsVisible());
    ASSERT_TRUE(Category(0).gameObject().activeSelf());
    EXPECT_EQ(Category(0).GetGroup()->title, "Woodwork");
    EXPECT_EQ(Category(1).GetGroup()->title, "Fire");
    EXPECT_FALSE(Category(2).gameObject().activeSelf()) << "no more groups than the player's two";

    OpenFirstRecipe();
    EXPECT_EQ(list->GetCurrentCategory(), Category(0).GetGroup());
    EXPECT_EQ(Titles(*list), (std::vector<std::string>{"Plank", "Stake"}));
    ASSERT_TRUE(info->IsVisible());
    ASSERT_NE(info->GetData(), nullptr);
    EXPECT_EQ(info->GetData()->title, "Plank");
    EXPECT_TRUE(info->craft_btn->interactable) << "three logs pay for a plank";

    // A second click on the open category closes its list and the detail with it.
    bar->OnClick(&Category(0));
    EXPECT_FALSE(list->IsVisible());
    EXPECT_EQ(list->GetCurrentCategory(), nullptr);
    EXPECT_FALSE(info->IsVisible());

    OpenFirstRecipe();
    info->OnClickCraft();
    auto* craft = PlayerCharacterCraft::Of(s.Player());
    ASSERT_NE(craft, nullptr);
    EXPECT_TRUE(craft->IsCrafting());
    EXPECT_FALSE(info->IsVisible());
}

TEST_F(CraftPanelSandbox, AMissingIngredientTurnsItsCostCellRedAndDisablesCrafting) {
    OpenFirstRecipe();
    ItemSlot& log_cost = *info->craft_slots[0];
    ASSERT_TRUE(log_cost.gameObject().activeSelf());
    EXPECT_FALSE(log_cost.filter->gameObject().activeSelf());
    EXPECT_EQ(log_cost.GetQuantity(), 2);

    s.Player().GetInventoryData()->RemoveItem("log", 2);
    s.RunFor(0.6f);
    EXPECT_TRUE(log_cost.filter->gameObject().activeSelf()) << "one log left of the two needed";
    EXPECT_FALSE(info->craft_btn->interactable);
    info->OnClickCraft();
    EXPECT_FALSE(PlayerCharacterCraft::Of(s.Player())->IsCrafting());
}

TEST_F(CraftPanelSandbox, ALearntRecipeJoinsTheOpenListAtOnceInItsPlace) {
    OpenFirstRecipe();
    ASSERT_EQ(Titles(*list), (std::vector<std::string>{"Plank", "Stake"})) << "the stool is not known yet";
    // A book teaching the stool, in the player's inventory.
    auto inventory = s.Player().GetInventoryData();
    const int book = inventory->GetFirstEmptySlot();
    inventory->AddItemAt("log", book, 1, 0, "book");
    ActionLearn learn;
    learn.destroy_on_learn = false;
    for (const auto& craft : CraftData::GetAll()) {
        if (craft->id == "stool") learn.learn_list = {craft};
    }
    ActionSlot slot;
    slot.inventory = inventory.get();
    slot.index = book;
    slot.quantity = 1;
    slot.item = ItemData::Get("log");
    ASSERT_TRUE(learn.CanDoAction(s.Player(), slot));
    learn.DoAction(s.Player(), slot);
    EXPECT_EQ(Titles(*list), (std::vector<std::string>{"Plank", "Stool", "Stake"})) << "same sort order as the plank: by title";
}

TEST_F(CraftPanelSandbox, PanelsOutsideAPlayersHudShowNothing) {
    platform::SceneObject* canvas = s.world.Find("TilloraCanvas");
    ASSERT_NE(canvas, nullptr);
    auto& loose_bar = *s.world.Instantiate(*s.catalogue.Template("templates/tillora/ui/CraftPanel.json"), canvas).GetComponent<CraftPanel>();
    auto& loose_info = *s.world.Instantiate(*s.catalogue.Template("templates/tillora/ui/CraftInfoPanel.json"), canvas).GetComponent<CraftInfoPanel>();
    s.RunFor(0.1f);
    loose_bar.Show(true);
    s.RunFor(0.2f);
    EXPECT_EQ(loose_bar.GetPlayer(), nullptr);
    EXPECT_EQ(loose_bar.CountActiveSlots(), 0);
    EXPECT_EQ(CraftPanel::Get(0), bar) << "player 0 still finds the HUD's bar";

    loose_info.ShowData(CraftData::Get("plank"));
    loose_info.OnClickCraft();
    EXPECT_FALSE(loose_info.craft_btn->interactable);
    EXPECT_FALSE(loose_info.craft_slots[0]->gameObject().activeSelf()) << "no cost shown against nobody";
    EXPECT_FALSE(PlayerCharacterCraft::Of(s.Player())->IsCrafting());
}

class CraftPanelScreenshot : public platform::testing::DrawingTest {};

TEST_F(CraftPanelScreenshot, BarListAndDetailReadBesideEachOtherOnTheLeft) {
    fixtures::PanelSandbox s;
    ASSERT_TRUE(s.Open());
    CraftPanels().Get(0)->Toggle(false);
    s.RunFor(0.3f);
    CraftPanel& bar = *CraftPanel::Get(0);
    bar.OnClick(bar.slots[0].get());
    s.RunFor(0.3f);
    CraftSubPanel& list = *CraftSubPanel::Get(0);
    list.OnClick(list.slots[0].get());
    s.RunFor(0.6f);
    const RgbaImage shot = Render(s.world, 1280, 720);
    platform::testing::KeepPicture(shot, 0);

    EXPECT_TRUE(Near(shot.At(54, 225), 0x8D, 0x6E, 0x63)) << "the woodwork icon on the first category";
    EXPECT_TRUE(Near(shot.At(144, 276), 0xD7, 0xB9, 0x8E)) << "the plank first in the list";
    EXPECT_TRUE(Near(shot.At(428, 296), 0xD7, 0xB9, 0x8E)) << "the plank in the detail";
    EXPECT_GT(fixtures::WhiteIn(shot, 330, 194, 200, 34), 30) << "its title above";
    EXPECT_GT(fixtures::CountIn(shot, 290, 330, 276, 40, [](const Rgba8& c) { return c.r > 190 && c.g > 190; }), 30) << "its description";
    EXPECT_TRUE(Near(shot.At(320, 456), 0x8D, 0x6E, 0x63)) << "a log among its costs";
    EXPECT_TRUE(Near(shot.At(428 - 70, 542), 0x4E, 0x7D, 0x3A)) << "the craft button";
    EXPECT_GT(fixtures::WhiteIn(shot, 428 - 50, 528, 100, 28), 20) << "CRAFT written on it";
    EXPECT_TRUE(Near(shot.At(500, 275), 0x2B, 0x25, 0x20)) << "the workbench behind the detail does not show through";
}

}  // namespace
}  // namespace Tillora
