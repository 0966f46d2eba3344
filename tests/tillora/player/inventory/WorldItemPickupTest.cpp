/*
 * Runs short simulations in which a player gains items by walking near them or by using a
 * provider, then compares the inventory, the scene's list of items and the saved data. Path
 * prepares the shared state in order: a new game, the item prefabs, the loaded definitions, then
 * the player. Tests place items at chosen distances from the player's start at the origin, advance
 * time with Run, and read the result through Main().
 */
#include <gtest/gtest.h>

#include <memory>

#include "tests/tillora/fixtures/SaveFolder.h"
#include "tests/tillora/player/fixtures/BodyWorld.h"
#include "tests/tillora/player/fixtures/InventoryWorld.h"
#include "tillora/core/ids/UniqueID.h"
#include "tillora/core/save/InventoryData.h"
#include "tillora/core/save/PlayerCharacterData.h"
#include "tillora/player/inventory/PlayerCharacterInventory.h"
#include "tillora/world/items/GoldCoin.h"
#include "tillora/world/items/Item.h"
#include "tillora/world/items/ItemProvider.h"
#include "tillora/player/seams/PlayerAnimPart.h"
#include "tillora/world/selectable/Selectable.h"

namespace Tillora {
namespace {

using platform::Vector3;

// The animation names of a player's animation part.
class NamedAnims : public platform::Behaviour, public PlayerAnimPart {
public:
    // The four names differ, so the provider test can tell from the recorded string that the take
    // animation was the one asked for.
    std::string TakeAnim() const override { return "Pick"; }
    std::string DigAnim() const override { return "Dig"; }
    std::string WaterAnim() const override { return "Water"; }
    std::string HoeAnim() const override { return "Hoe"; }
};

// A player with an inventory walking on the body world's floor, and items that lie in its way
// and are collected within 1 of it.
struct Path {
    fixtures::SaveFolder folder;
    fixtures::ItemRegistry defs;
    std::shared_ptr<ItemData> berry = defs.Item("berry");
    std::shared_ptr<ItemData> coin = defs.Item("coin", 999);
    fixtures::BodyWorld w;
    PlayerCharacter* player = nullptr;
    PlayerCharacterInventory* inventory = nullptr;

    Path() {
        PlayerData::NewGame("walk");
        // Both definitions get their prefab before Load and before the player exists, so no test
        // starts with an item that has nothing to spawn.
        berry->item_prefab = Template(false);
        coin->item_prefab = Template(true);
        defs.Load();
        // The callback stores the inventory pointer that Main() dereferences without a check, so
        // Main() is usable only after this call.
        player = &w.Player({0, 0, 0}, [this](PlayerCharacter& p) {
            inventory = &p.gameObject().AddComponent<PlayerCharacterInventory>();
            p.gameObject().AddComponent<NamedAnims>();
        });
        w.Run(0.04f);
    }
    static platform::TemplateRef Template(bool gold) {
        auto tpl = std::make_shared<platform::Template>();
        tpl->root.name = gold ? "Coin" : "Berry";
        tpl->root.With<UniqueID>().With<Selectable>().With<Item>([](Item& item, platform::BuildContext&) {
            item.auto_collect_range = 1;
        });
        if (gold) tpl->root.With<GoldCoin>();
        return tpl;
    }
    // Returns a reference to the live data, so a test can seed stacks through it as well as read
    // them.
    InventoryData& Main() const { return *inventory->GetInventoryData(); }
};

TEST(WorldItemPickup, APlayerWalkingOverADroppedItemTakesItWithItsRecord) {
    Path p;
    Item* item = Item::Create(*p.berry, {0, 0, 3}, 3, 5, "");
    ASSERT_NE(item, nullptr);
    // The uid is copied now because the item leaves the scene when taken, and the pointer must not
    // be used after that.
    const std::string uid = item->GetUID();
    p.w.Run(0.5f);
    EXPECT_EQ(p.Main().CountItem("berry"), 0) << "still out of reach";

    // The goal at z 6 lies well beyond the item at z 3, so the item comes within its range of 1 at
    // about z 2, in mid-walk.
    p.player->MoveTo({0, 0, 6});
    p.w.Run(4);
    EXPECT_GT(p.player->transform().position().z, 4) << "the walk went on past the item";
    EXPECT_EQ(p.Main().CountItem("berry"), 3);
    EXPECT_EQ(p.Main().GetItem(0)->uid, uid) << "the stack keeps the record's uid";
    EXPECT_FLOAT_EQ(p.Main().GetItem(0)->durability, 5);
    EXPECT_TRUE(Item::GetAll().empty());
    EXPECT_EQ(PlayerData::Get()->GetDroppedItem(uid), nullptr);
}

// A drop larger than one stack (loot, a dropped bag's content) is still taken: over as many stacks
// as it needs, never one above the item's maximum.
TEST(WorldItemPickup, ADropLargerThanOneStackIsTakenOverSeveralStacks) {
    Path p;
    // Slot 0 starts with 15, so the drop of 30 first adds 5 to reach 20, then fills slot 1 with 20
    // and leaves 5 in slot 2.
    p.Main().AddItemAt("berry", 0, 15, 0, "some");
    Item::Create(*p.berry, {0, 0, 0.5f}, 30);
    p.w.Run(0.1f);
    EXPECT_TRUE(Item::GetAll().empty());
    ASSERT_EQ(p.Main().CountItem("berry"), 45);
    EXPECT_EQ(p.Main().GetItem(0)->quantity, 20);
    EXPECT_EQ(p.Main().GetItem(1)->quantity, 20);
    EXPECT_EQ(p.Main().GetItem(2)->quantity, 5);
}

TEST(WorldItemPickup, GoldCoinsTakenBecomeTheNearestPlayersGoldAndLeaveTheInventory) {
    Path p;
    int flights = 0;
    // The listener holds a reference to a local counter while the event is static, so it has to be
    // removed before the test returns. The checks inside run only when the event fires, which is
    // why the calls are counted too.
    GoldCoin::CoinTaken().AddListener([&flights](const Vector3&, const ItemData& data, int player_id) {
        EXPECT_EQ(data.id, "coin");
        EXPECT_EQ(player_id, 0);
        ++flights;
    });
    Item::Create(*p.coin, {0, 0, 0.5f}, 10);
    p.w.Run(0.1f);
    GoldCoin::CoinTaken().RemoveAllListeners();
    EXPECT_EQ(PlayerData::Get()->GetPlayerCharacter(0)->gold, 10);
    EXPECT_EQ(p.Main().CountItem("coin"), 0);
    EXPECT_TRUE(Item::GetAll().empty());
    EXPECT_EQ(flights, 1);
}

TEST(WorldItemPickup, APlayerUsingAProviderPlaysItsTakeAnimationAndGetsOneItemHalfASecondLater) {
    Path p;
    platform::SceneObject& o = p.w.world.CreateObject("Bush");
    o.transform().SetPosition({0, 0, 1});
    o.AddComponent<UniqueID>().unique_id = "bush";
    Selectable& select = o.AddComponent<Selectable>();
    ItemProvider& bush = o.AddComponent<ItemProvider>();
    bush.items = {p.berry};
    // The long spawn time keeps a new item from appearing during the test, so the final count of 0
    // shows the one that was taken.
    bush.item_spawn_time = 1000;
    std::vector<std::string> anims;
    p.player->onTriggerAnim += [&anims](const std::string& anim, float) { anims.push_back(anim); };
    p.w.Run(0.04f);

    select.Use(*p.player, o.transform().position());
    EXPECT_EQ(anims, (std::vector<std::string>{"Pick"}));
    // The two runs bracket the delay: nothing has arrived after 0.4 s, and the item is there by
    // 0.6 s.
    p.w.Run(0.4f);
    EXPECT_EQ(p.Main().CountItem("berry"), 0);
    p.w.Run(0.2f);
    EXPECT_EQ(p.Main().CountItem("berry"), 1);
    EXPECT_EQ(bush.GetNbItem(), 0);
}

}  // namespace
}  // namespace Tillora
