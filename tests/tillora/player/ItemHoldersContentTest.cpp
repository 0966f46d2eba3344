/*
 * Loads three item assets, places three world templates and checks that the two sides fit
 * together. The fill and stack actions are read from the items first and kept, because the group
 * each one merges into is later looked up on the Selectable of the placed well and pile. The
 * templates are placed and stepped once before their components are read. A last item is then
 * created in the same world to check its quantity.
 */
#include <gtest/gtest.h>

#include "platform/content/Resources.h"
#include "tests/tillora/player/fixtures/ContentWorld.h"
#include "tillora/core/data/ItemData.h"
#include "tillora/core/save/PlayerData.h"
#include "tillora/player/actions/ActionFillProvider.h"
#include "tillora/player/actions/ActionItemStack.h"
#include "tillora/world/items/Item.h"
#include "tillora/world/items/ItemProvider.h"
#include "tillora/world/items/ItemStack.h"
#include "tillora/world/selectable/Selectable.h"

namespace Tillora {
namespace {

using platform::Quaternion;
using platform::Vector3;

// The game's own berry bush, well and log pile, as a scene places them, and the items they hold.
TEST(ItemHoldersContent, TheBushWellAndLogPileTemplatesComeWiredToTheirItemsAndActions) {
    fixtures::ContentWorld content;
    PlayerData::NewGame("content");
    auto berry = platform::Resources::Load<ItemData>("tillora/items/Berry");
    auto log = platform::Resources::Load<ItemData>("tillora/items/Log");
    auto bucket = platform::Resources::Load<ItemData>("tillora/items/Bucket");
    ASSERT_TRUE(berry && log && bucket);
    ASSERT_TRUE(berry->item_prefab && log->item_prefab && bucket->item_prefab);
    ASSERT_EQ(bucket->actions.size(), 1u);
    // The cast gives null for an action of another kind, so the null check also proves the type.
    // The raw pointer looks into the bucket's own action list, so the bucket has to stay loaded
    // while it is used.
    const auto* fill = dynamic_cast<const ActionFillProvider*>(bucket->actions[0].get());
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->filled_item->id, "water_bucket");
    // No container back to the bucket: the bucket names the filled one through its action, and
    // assets that name each other are never freed.
    EXPECT_EQ(fill->filled_item->container_data, nullptr);
    ASSERT_EQ(log->actions.size(), 1u);
    const auto* stack = dynamic_cast<const ActionItemStack*>(log->actions[0].get());
    ASSERT_NE(stack, nullptr);

    platform::World& world = content.world;
    auto place = [&](const char* path, Vector3 pos) -> platform::SceneObject& {
        return world.Instantiate(*content.catalogue.Template(path), pos, Quaternion::identity);
    };
    platform::SceneObject& bush = place("templates/tillora/world/BerryBush.json", {0, 0, 0});
    platform::SceneObject& well = place("templates/tillora/world/Well.json", {3, 0, 0});
    platform::SceneObject& pile = place("templates/tillora/world/LogPile.json", {-3, 0, 0});
    world.Step(0.02f);

    const ItemProvider* berries = bush.GetComponent<ItemProvider>();
    ASSERT_NE(berries, nullptr);
    ASSERT_EQ(berries->items.size(), 1u);
    EXPECT_EQ(berries->items[0]->id, "berry");
    ASSERT_EQ(berries->item_models.size(), 5u);
    // A count of five would also pass with empty references, so each model is tested on its own.
    for (const auto& model : berries->item_models) ASSERT_TRUE(model);
    const ItemProvider* water = well.GetComponent<ItemProvider>();
    ASSERT_NE(water, nullptr);
    EXPECT_FALSE(water->auto_take) << "a well is filled from with a bucket, not taken from by hand";
    // Compares the group object the bucket's action holds, not a name, so the item asset and the
    // well template must refer to the same group.
    EXPECT_TRUE(well.GetComponent<Selectable>()->HasGroup(fill->merge_target.get()));
    const ItemStack* logs = pile.GetComponent<ItemStack>();
    ASSERT_NE(logs, nullptr);
    EXPECT_EQ(logs->item->id, "log");
    ASSERT_TRUE(logs->item_mesh);
    EXPECT_TRUE(pile.GetComponent<Selectable>()->HasGroup(stack->merge_target.get()));

    Item* dropped = Item::Create(*log, {0, 2, 2}, 2);
    ASSERT_NE(dropped, nullptr);
    world.Step(0.02f);
    // Read after a step, so the two logs must still be one item of quantity 2 once the world has
    // run.
    EXPECT_EQ(dropped->quantity, 2);
}

}  // namespace
}  // namespace Tillora
