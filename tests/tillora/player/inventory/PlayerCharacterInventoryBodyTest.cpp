/*
 * Puts the inventory on a real player body and checks that it is registered and saved under that
 * body's id, and that eating from it ends the player's sleep.
 */
#include <gtest/gtest.h>

#include "tests/tillora/fixtures/SaveFolder.h"
#include "tests/tillora/player/fixtures/BodyWorld.h"
#include "tests/tillora/player/fixtures/InventoryWorld.h"
#include "tillora/core/save/InventoryData.h"
#include "tillora/player/inventory/PlayerCharacterInventory.h"

namespace Tillora {
namespace {

// The inventory part on a real player body: it serves the body's own player id, and eating wakes
// the player.
TEST(PlayerInventoryOnTheBody, ServesItsPlayersIdAndEatingWakesThePlayer) {
    fixtures::SaveFolder folder;
    PlayerData::NewGame("body");
    fixtures::ItemRegistry defs;
    auto bread = defs.Item("bread");
    bread->type = ItemType::Consumable;
    defs.Load();
    fixtures::BodyWorld w;
    PlayerCharacterInventory* inventory = nullptr;
    // The callback sets the id, adds the inventory and lists the bread before Run plays the first
    // frames, so the start finds all of it in place.
    PlayerCharacter& player = w.Player({0, 0, 0}, [&](PlayerCharacter& p) {
        p.player_id = 3;
        inventory = &p.gameObject().AddComponent<PlayerCharacterInventory>();
        inventory->starting_items = {bread};
    });
    w.Run(0.04f);
    EXPECT_EQ(PlayerInventories().Get(3), inventory);
    EXPECT_EQ(player.Inventory(), inventory);
    ASSERT_EQ(inventory->GetInventoryData()->uid, "player_3");
    EXPECT_EQ(inventory->GetInventoryData()->CountItem("bread"), 1);

    player.is_sleep = true;
    // Cell 0 holds the one starting bread, so eating it takes the count from 1 to 0.
    inventory->EatItem(0);
    EXPECT_FALSE(player.IsSleeping());
    EXPECT_EQ(inventory->GetInventoryData()->CountItem("bread"), 0);
}

}  // namespace
}  // namespace Tillora
