#include <gtest/gtest.h>

#include <memory>

#include "tests/tillora/fixtures/GardenWorld.h"
#include "tests/tillora/world/fixtures/HenYard.h"
#include "tillora/core/data/GroupData.h"
#include "tillora/core/save/InventoryData.h"
#include "tillora/player/actions/ActionCollectProduct.h"
#include "tillora/player/actions/ActionCollectProductFill.h"
#include "tillora/player/actions/PlayerAnimNames.h"
#include "tillora/world/selectable/Selectable.h"

namespace Tillora {
namespace {

using platform::Vector3;

// A hen of the group "poultry" with one egg waiting, the goat of the pasture beside it, and a
// player holding 2 baskets in slot 0.
struct Coop {
    fixtures::HenYard y;
    fixtures::FakePlayerCharacter player{0};
    fixtures::FakeInventory inventory{0};
    std::shared_ptr<ItemData> basket = std::make_shared<ItemData>();
    std::shared_ptr<GroupData> poultry = std::make_shared<GroupData>();
    InventoryData hands;
    AnimalLivestock* hen = nullptr;
    Character* goat = nullptr;

    Coop() {
        basket->id = "basket";
        poultry->group_id = "poultry";
        y.w.Start();
        Character* body = Character::Create(*y.hen, Vector3::zero);
        goat = Character::Create(*y.w.goat, {3, 0, 0});
        y.w.g.Run(0.1f);
        hen = body->GetComponent<AnimalLivestock>();
        hen->GetComponent<Selectable>()->active_groups.push_back(poultry);   // groups are read at creation
        hen->ProduceItem();
        DataFolder::Assets assets{basket, y.egg};
        DataFolder::SetProvider([assets](std::string_view) { return assets; });
        hands.AddItemAt("basket", 0, 2, 0, "baskets");
    }
    ActionSlot Slot() {
        auto record = hands.GetItem(0);
        return ActionSlot{&hands, 0, record ? record->quantity : 0, record ? basket.get() : nullptr, false};
    }
};

TEST(ActionCollectProduct, TakesTheWaitingProductAfterTheTakeAndIsRefusedWithoutOne) {
    Coop c;
    ActionCollectProduct collect;
    EXPECT_FALSE(collect.CanDoAction(c.player, *c.goat->GetSelectable())) << "no livestock";
    ASSERT_TRUE(collect.CanDoAction(c.player, *c.hen->GetComponent<Selectable>()));
    collect.DoAction(c.player, *c.hen->GetComponent<Selectable>());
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
    EXPECT_FALSE(fill.CanDoAction(c.player, c.Slot(), c.goat->GetSelectable())) << "not of the group";
    auto other = std::make_shared<GroupData>();
    fill.merge_target = other;
    EXPECT_FALSE(fill.CanDoAction(c.player, c.Slot(), &hen)) << "another group";
    fill.merge_target = c.poultry;
    ASSERT_TRUE(fill.CanDoAction(c.player, c.Slot(), &hen));
    fill.DoAction(c.player, c.Slot(), hen);
    EXPECT_EQ(c.player.actions, 1);
    EXPECT_EQ(c.hands.GetItem(0)->quantity, 1);
    EXPECT_EQ(c.inventory.held["egg"], 1);
    EXPECT_FALSE(fill.CanDoAction(c.player, c.Slot(), &hen)) << "nothing waits";

    c.hen->ProduceItem();
    c.hands.RemoveItemAt(0, 1);
    fill.DoAction(c.player, c.Slot(), hen);
    EXPECT_EQ(c.inventory.held["egg"], 1) << "an empty slot collects nothing";
    EXPECT_TRUE(c.hen->HasProduct());
}

}  // namespace
}  // namespace Tillora
