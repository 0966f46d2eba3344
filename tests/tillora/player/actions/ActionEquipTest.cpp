/*
 * Puts a hat and apples in the main inventory and calls the equip action on single cells,
 * comparing both inventories after each call. The same action works both ways, and the slot's last
 * field, which marks a cell of an equipment panel, decides between them.
 */
#include <gtest/gtest.h>

#include "tests/tillora/player/fixtures/EquipWorld.h"
#include "tillora/player/actions/ActionEquip.h"

namespace Tillora {
namespace {

using fixtures::EquipWorld;

TEST(ActionEquipTest, OfferedForEquipmentAndEquipsFromTheInventoryOrUnequipsFromTheEquipmentPanel) {
    EquipWorld w;
    auto hat = w.Equipment("hat", EquipSlot::Head);
    auto apple = w.Item("apple");
    w.Spawn();
    // The hat goes into slot 2 with quantity 1, durability 4 and its own uid; the final check
    // looks for the same three values.
    w.Main().AddItemAt("hat", 2, 1, 4, "hat-uid");
    w.Main().AddItemAt("apple", 3, 5, 0, "apples");
    ActionEquip equip;
    const ActionSlot in_main{&w.Main(), 2, 1, hat.get(), false};
    EXPECT_FALSE(equip.CanDoAction(*w.body, ActionSlot{&w.Main(), 3, 5, apple.get(), false}));
    // An empty cell has a null item, which the action must refuse without reading it.
    EXPECT_FALSE(equip.CanDoAction(*w.body, ActionSlot{&w.Main(), 4, 0, nullptr, false}));
    ASSERT_TRUE(equip.CanDoAction(*w.body, in_main));

    equip.DoAction(*w.body, in_main);
    EXPECT_EQ(EquipWorld::Contents(w.Equip()), "20 hatx1");
    EXPECT_FALSE(w.Main().GetItem(2));

    // A cell of the equipment's inventory that is not an equipment panel's cell tries to equip
    // from the equipment, which nothing does.
    const int head = static_cast<int>(EquipSlot::Head);
    equip.DoAction(*w.body, ActionSlot{&w.Equip(), head, 1, hat.get(), false});
    EXPECT_EQ(EquipWorld::Contents(w.Equip()), "20 hatx1");

    equip.DoAction(*w.body, ActionSlot{&w.Equip(), head, 1, hat.get(), true});
    EXPECT_EQ(EquipWorld::Contents(w.Equip()), "");
    // The hat returns to slot 0, the first free one, not to slot 2 where it came from.
    EXPECT_EQ(*w.Main().GetItem(0), InventoryItemData("hat", 1, 4, "hat-uid")) << "back by the room rule";
}

}  // namespace
}  // namespace Tillora
