/*
 * Drives the shop panel through buying and selling, and checks gold, goods and widgets after each
 * step. The fixture defines the items and adds the panel; Open then shows it through TheUI, as a
 * merchant would. A trade takes two calls: OnClickSlot selects an offer, and OnClickBuy carries it
 * out, whether the offer is a purchase or a sale. Gold and inventories live in the global save, so
 * the tests fill them before opening the panel.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/tillora/ui/shop/fixtures/PanelWorld.h"
#include "tillora/core/save/PlayerCharacterData.h"
#include "tillora/core/save/PlayerData.h"
#include "tillora/ui/hub/TheUI.h"
#include "tillora/ui/shop/ShopPanel.h"

namespace Tillora {
namespace {

// The game's shop template beside the HUD, open for player 0 on a merchant selling apples (buy
// 5) that buys only fruit; the player holds pears (fruit, sell 3) and a stone (sell 2, not fruit).
class ShopPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        apple = w.g->definitions.Item("apple");
        apple->buy_cost = 5;
        apple->sell_cost = 2;
        pear = w.g->definitions.Item("pear");
        pear->sell_cost = 3;
        stone = w.g->definitions.Item("stone", 1);
        stone->sell_cost = 2;
        // Apple and pear share this group, which Open passes to the shop as the merchant's filter.
        // The stone stays outside it, and that makes it the refused offer.
        fruit = std::make_shared<GroupData>();
        apple->groups.push_back(fruit);
        pear->groups.push_back(fruit);
        w.g->definitions.Load();
        shop = w.Add("ShopPanel.json").GetComponent<ShopPanel>();
        w.Frames();
    }

    void Open() {
        ASSERT_TRUE(TheUI::Get()->ShowShop(w.Player(), "Grocer", {apple.get()}, fruit.get()));
        w.Frames();
    }
    // Looked up on each call instead of being kept, so it follows the save that NewGame puts in
    // place; being a reference, it can also be assigned to.
    int& Gold() const { return PlayerCharacterData::Get(0)->gold; }
    // Everything the player owns of an item: held, and dropped at their feet.
    int Owned(const std::string& id) const {
        // Goods on the ground count as owned, so a purchase that finds no room in the inventory
        // still balances. Empty entries in the map are skipped.
        int dropped = 0;
        for (const auto& [uid, item] : PlayerData::Get()->dropped_items) {
            if (item && item->item_id == id) dropped += item->quantity;
        }
        return w.Main()->CountItem(id) + dropped;
    }
    // There is no range check: j has to be an existing sell cell.
    ShopSlot& SellCell(int j) const { return *shop->sell_slots[static_cast<size_t>(j)]; }

    fixtures::PanelWorld w;
    std::shared_ptr<ItemData> apple, pear, stone;
    std::shared_ptr<GroupData> fruit;
    // Owned by the world, and therefore not to be used once its object is destroyed.
    ShopPanel* shop = nullptr;
};

TEST_F(ShopPanelTest, TradesMoveGoldAgainstItemsOneUnitAtATime) {
    struct Case {
        const char* name;
        int gold;
        bool full_inventory;
        bool droppable;     // the apple has a world object to lie at the player's feet
        bool sell;          // sell the first stack, else buy an apple
        int pears_held;
        int gold_after;
        int apples_after, pears_after;
        // The state of the trade button after selecting and before pressing it.
        bool button_enabled;
    };
    // An apple costs 5 and a pear brings 3. In the third row 9 gold becomes 4 and the apple lies
    // on the ground; in the fifth 0 gold becomes 3 and three pears become two. Rows with a
    // disabled button must leave everything as it was, even though the trade is still called.
    const std::vector<Case> cases = {
        {"too little gold to buy", 4, false, false, false, 0, 4, 0, 0, false},
        {"exactly enough gold", 5, false, false, false, 0, 0, 1, 0, true},
        {"a full inventory drops the apple at the player's feet", 9, true, true, false, 0, 4, 1, 0, true},
        {"a full inventory and an apple that cannot lie in the world", 9, true, false, false, 0, 9, 0, 0, false},
        {"selling one of a stack", 0, false, false, true, 3, 3, 0, 2, true},
        {"selling the last unit of a stack", 1, false, false, true, 1, 4, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts on a new save, or goods and gold from the previous one would be
        // counted again. It has to come before the gold and the stacks are set.
        PlayerData::NewGame("player");
        apple->item_prefab = c.droppable ? w.g->catalogue.Template("templates/tillora/items/Berry.json") : nullptr;
        Gold() = c.gold;
        if (c.pears_held > 0) w.Main()->AddItemAt("pear", 0, c.pears_held, 0, "p");
        if (c.full_inventory) {
            // Only free cells are filled, each stone under its own uid: s0, s1 and so on.
            for (int i = 0; i < w.Main()->size; ++i) {
                if (!w.Main()->HasItemIn(i)) w.Main()->AddItemAt("stone", i, 1, 0, "s" + std::to_string(i));
            }
        }
        Open();
        // Gold plus goods at the price they trade for. Buying in the third row gives 9 before and
        // 4 + 5 = 9 after; selling in the fifth gives 3 x 3 = 9 before and 3 + 2 x 3 = 9 after.
        // The stones are left out because no trade touches them.
        const int value_before = Gold() + Owned("apple") * apple->buy_cost + Owned("pear") * pear->sell_cost;
        shop->OnClickSlot(c.sell ? &SellCell(0) : shop->buy_slots[0].get());
        ASSERT_TRUE(shop->selected) << "an offer with an item is selected";
        EXPECT_EQ(shop->button->interactable, c.button_enabled);
        EXPECT_EQ(shop->button_text->text, c.sell ? "SELL" : "BUY");
        shop->OnClickBuy();

        EXPECT_EQ(Gold(), c.gold_after);
        EXPECT_EQ(Owned("apple"), c.apples_after);
        EXPECT_EQ(Owned("pear"), c.pears_after);
        const int value_after = Gold() + Owned("apple") * apple->buy_cost + Owned("pear") * pear->sell_cost;
        EXPECT_EQ(value_after, value_before) << "a trade creates and loses nothing";
        shop->Hide(true);
    }
}

TEST_F(ShopPanelTest, SellingTheLastUnitNeverSellsTheStackThatTakesItsCell) {
    Gold() = 0;
    // Sell cells follow the stacks without gaps, so once the single pear is gone the four apples
    // move up from the second sell cell to the first, right under the old selection.
    w.Main()->AddItemAt("pear", 0, 1, 0, "p");
    w.Main()->AddItemAt("apple", 1, 4, 0, "a");
    Open();
    shop->OnClickSlot(&SellCell(0));
    ASSERT_EQ(SellCell(0).GetItem(), pear.get());
    shop->OnClickBuy();
    EXPECT_EQ(Gold(), 3);
    EXPECT_EQ(SellCell(0).GetItem(), apple.get()) << "the apples now fall on the sold pear's cell";
    EXPECT_FALSE(shop->selected) << "the selection went with the pear";
    EXPECT_FALSE(shop->desc_group->activeSelf());

    // If the panel still acted on the first cell, an apple would go for 2, leaving 5 gold and
    // three apples.
    shop->OnClickBuy();   // a second press of the button that read SELL
    EXPECT_EQ(Gold(), 3);
    EXPECT_EQ(w.Main()->CountItem("apple"), 4) << "no apple is sold for the pear";
}

TEST_F(ShopPanelTest, ItemsOutsideTheMerchantsGroupShowFadedAndCannotBeSold) {
    Gold() = 0;
    w.Main()->AddItemAt("stone", 0, 1, 0, "s");
    Open();
    EXPECT_FLOAT_EQ(SellCell(0).icon->color.a, ShopSlot::kInactiveAlpha);
    EXPECT_FALSE(SellCell(0).cost->gameObject().activeSelf()) << "no price for a refused offer";
    shop->OnClickSlot(&SellCell(0));
    EXPECT_FALSE(shop->button->interactable);
    // Called directly, past the disabled button, so the panel itself has to refuse the sale.
    shop->OnClickBuy();
    EXPECT_EQ(Gold(), 0);
    EXPECT_EQ(w.Main()->CountItem("stone"), 1);
}

TEST_F(ShopPanelTest, TheShopBlocksTheWorldOnlyWhileShownAndIsGoneWithItsObject) {
    TheUI* hub = TheUI::Get();
    EXPECT_FALSE(hub->IsBlockingPanelOpened());
    Open();
    EXPECT_TRUE(hub->IsBlockingPanelOpened());
    EXPECT_TRUE(hub->IsFullPanelOpened()) << "the player stands still while trading";
    shop->OnCancel(nullptr);
    EXPECT_FALSE(hub->IsFullPanelOpened()) << "already false while it fades out";

    // From here on shop points to a destroyed object; the remaining checks use only the static
    // functions and the hub.
    w.g->world.Destroy(shop->gameObject());
    w.Frames();
    EXPECT_EQ(ShopPanel::Get(), nullptr);
    EXPECT_FALSE(ShopPanel::IsAnyVisible());
    EXPECT_FALSE(hub->ShowShop(w.Player(), "Grocer", {apple.get()}, nullptr)) << "a scene without a shop opens none";
}

TEST_F(ShopPanelTest, WithoutAPlayerThePanelShowsNoGoldAndNoOffers) {
    Open();
    shop->Hide(true);
    // Refreshed by hand while closed: the apple offer that Open filled in must be taken away
    // again.
    shop->RefreshPanel();
    EXPECT_EQ(shop->gold_value->text, "0");
    EXPECT_FALSE(shop->buy_slots[0]->gameObject().activeSelf());
}

}  // namespace
}  // namespace Tillora
