/*
 * Loads the sandbox scene, equips one item by its inventory index and inspects the visual that
 * appears, then unequips it and checks that the visual has gone. Frames are stepped after each
 * inventory call, so the checks see the world once it has caught up with the inventory.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "tests/tillora/player/fixtures/ContentWorld.h"
#include "tillora/core/data/ItemData.h"
#include "tillora/player/character/PlayerCharacter.h"
#include "tillora/player/inventory/PlayerCharacterInventory.h"
#include "tillora/world/equip/EquipAttach.h"
#include "tillora/world/equip/EquipItem.h"

namespace Tillora {
namespace {

// The sandbox's player starts with the watering can; worn, it shows in the right hand.
TEST(PlayerSandboxEquip, TheWateringCanShowsInTheRightHandWhileEquipped) {
    fixtures::ContentWorld sandbox;
    platform::World& world = sandbox.world;
    ASSERT_TRUE(world.LoadSceneNow("PlayerSandbox"));
    world.StepFrames(2, 1.0f / 60.0f);
    PlayerCharacter* player = PlayerCharacter::GetFirst();
    ASSERT_NE(player, nullptr);
    auto* inventory = player->GetComponent<PlayerCharacterInventory>();
    ASSERT_NE(inventory, nullptr);
    EXPECT_EQ(inventory->equip_attachments.size(), 4u);
    const ItemData* can = ItemData::Get("watering_can");
    ASSERT_NE(can, nullptr);
    ASSERT_NE(can->equipped_prefab, nullptr);
    // With exactly one can in the inventory, the equip below has one to take and no second one to
    // confuse the result.
    ASSERT_EQ(inventory->CountItem(can), 1) << "a starting item";

    inventory->EquipItem(3);  // the fourth of the starting items
    world.StepFrames(2, 1.0f / 60.0f);
    EquipItem* visual = inventory->GetEquippedItemMesh(EquipSlot::Hand);
    ASSERT_NE(visual, nullptr);
    platform::Transform* hand = player->transform().Find("HandRight");
    ASSERT_NE(hand, nullptr);
    // The target must be the attach point on this very hand, not just some attach point on the
    // player.
    EXPECT_EQ(visual->target.get(), hand->gameObject().GetComponent<EquipAttach>());
    EXPECT_LT(platform::Vector3::Distance(visual->transform().position(), hand->position()), 1e-4f);

    inventory->UnequipItem(EquipSlot::Hand);
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(inventory->GetEquippedItemMesh(EquipSlot::Hand), nullptr);
    // The search by name covers the object itself, which could stay in the world after the
    // inventory has let go of it.
    EXPECT_EQ(world.Find("WateringCanEquipped"), nullptr);
}

}  // namespace
}  // namespace Tillora
