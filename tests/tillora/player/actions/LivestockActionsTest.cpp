/*
 * Collects an egg from a hen, either directly or by spending a basket. Coop loads the hen from the
 * game's content and creates two: the first gets the group and a product, the second neither,
 * which makes it the refusal case. The fake player and inventory record what the actions do, and
 * the tests run no world step between an action and its checks.
 */
#include <gtest/gtest.h>

#include <memory>

#include "tests/tillora/fixtures/GardenWorld.h"
#include "platform/content/Resources.h"
#include "tests/tillora/player/fixtures/ContentWorld.h"
#include "tillora/core/data/CharacterData.h"
#include "tillora/core/data/GroupData.h"
#include "tillora/core/save/PlayerData.h"
#include "tillora/core/save/InventoryData.h"
#include "tillora/player/actions/ActionCollectProduct.h"
#include "tillora/player/actions/ActionCollectProductFill.h"
#include "tillora/player/actions/PlayerAnimNames.h"
#include "tillora/world/animals/AnimalLivestock.h"
#include "tillora/world/characters/Character.h"
#include "tillora/world/selectable/Selectable.h"

namespace Tillora {
namespace {

using platform::Vector3;

// The game's hen, of the group "poultry" here, with one egg waiting, a second hen without one,
// and a player holding 2 baskets in slot 0.
struct Coop {
    fixtures::ContentWorld content;
    fixtures::FakePlayerCharacter player{0};
    fixtures::FakeInventory inventory{0};
    std::shared_ptr<ItemData> basket = std::make_shared<ItemData>();
    std::shared_ptr<GroupData> poultry = std::make_shared<GroupData>();
    InventoryData hands;
    AnimalLivestock* hen = nullptr;
    Character* other = nullptr;

    Coop() {
        basket->id = "basket";
        poultry->group_id = "poultry";
        PlayerData::NewGame("content");
        auto data = platform::Resources::Load<CharacterData>("tillora/characters/Hen");
        Character* body = Character::Create(*data, Vector3::zero);
        other = Character::Create(*data, {3, 0, 0});
        content.world.Step(0.02f);
        hen = body->GetComponent<AnimalLivestock>();
        hen->GetComponent<Selectable>()->active_groups.push_back(poultry);   // groups are read at creation
        // Puts the product there directly, so no test has to wait for the hen to make one.
        hen->ProduceItem();
        hands.AddItemAt("basket", 0, 2, 0, "baskets");
    }
    ActionSlot Slot() {
        // The item comes from basket rather than from a lookup by id, and is null when the slot is
        // empty.
        auto record = hands.GetItem(0);
        return ActionSlot{&hands, 0, record ? record->quantity : 0, record ? basket.get() : nullptr, false};
    }
};

TEST(ActionCollectProduct, TakesTheWaitingProductAfterTheTakeAndIsRefusedWithoutOne) {
    Coop c;
    ActionCollectProduct collect;
    EXPECT_FALSE(collect.CanDoAction(c.player, *c.other->GetSelectable())) << "no product waits";
    ASSERT_TRUE(collect.CanDoAction(c.player, *c.hen->GetComponent<Selectable>()));
    collect.DoAction(c.player, *c.hen->GetComponent<Selectable>());
    // The take is one timed action with one animation. The fake player finishes it within the
    // call, so the egg is already in the inventory at the checks below.
    EXPECT_EQ(c.player.actions, 1);
    ASSERT_EQ(c.player.anims.size(), 1u);
    EXPECT_EQ(c.player.anims[0], PlayerAnimNames::Take(c.player));
    EXPECT_EQ(c.inventory.held["egg"], 1);
    EXPECT_FALSE(c.hen->HasProduct());
    EXPECT_FALSE(collect.CanDoAction(c.player, *c.hen->GetComponent<Selectable>())) << "nothing waits";
}

TEST(ActionCollectProductFill, SpendsOneSlotItemOnAnAnimalOfTheGroupForItsProduct) {
    Coop c;
    ActionCollectProductFill fill;
    fill.merge_target = c.poultry;
    Selectable& hen = *c.hen->GetComponent<Selectable>();
    EXPECT_FALSE(fill.CanDoAction(c.player, c.Slot(), c.other->GetSelectable())) << "not of the group, nor with a product";
    auto other = std::make_shared<GroupData>();
    // This hen has a product waiting, so with the other group set only the group can be the reason
    // for the refusal.
    fill.merge_target = other;
    EXPECT_FALSE(fill.CanDoAction(c.player, c.Slot(), &hen)) << "another group";
    fill.merge_target = c.poultry;
    ASSERT_TRUE(fill.CanDoAction(c.player, c.Slot(), &hen));
    // One of the 2 baskets is spent for one egg.
    fill.DoAction(c.player, c.Slot(), hen);
    EXPECT_EQ(c.player.actions, 1);
    EXPECT_EQ(c.hands.GetItem(0)->quantity, 1);
    EXPECT_EQ(c.inventory.held["egg"], 1);
    EXPECT_FALSE(fill.CanDoAction(c.player, c.Slot(), &hen)) << "nothing waits";

    // The hen has an egg again, and removing the last basket leaves a slot with quantity 0 and a
    // null item. DoAction has to notice this before it takes the product, or the hen would lose
    // its egg without a basket being spent.
    c.hen->ProduceItem();
    c.hands.RemoveItemAt(0, 1);
    fill.DoAction(c.player, c.Slot(), hen);
    EXPECT_EQ(c.inventory.held["egg"], 1) << "an empty slot collects nothing";
    EXPECT_TRUE(c.hen->HasProduct());
}

}  // namespace
}  // namespace Tillora
