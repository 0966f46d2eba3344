/*
 * Checks the stations from two sides: first the items and the actions they carry, then the placed
 * templates those actions are meant for. The two meet in the group assets, since an action's merge
 * target has to be the group that the station belongs to. The last part runs a little of the real
 * flow, putting a batch in the furnace and reading the chest's stored contents.
 */
#include <gtest/gtest.h>

#include "platform/content/Resources.h"
#include "tests/tillora/player/fixtures/ContentWorld.h"
#include "tillora/core/data/ConstructionData.h"
#include "tillora/core/data/ItemData.h"
#include "tillora/core/ids/UniqueID.h"
#include "tillora/core/save/InventoryData.h"
#include "tillora/core/save/PlayerData.h"
#include "tillora/player/actions/ActionAddFuel.h"
#include "tillora/player/actions/ActionCook.h"
#include "tillora/player/actions/ActionFurnace.h"
#include "tillora/world/selectable/Selectable.h"
#include "tillora/world/stations/Firepit.h"
#include "tillora/world/stations/Furnace.h"
#include "tillora/world/stations/Storage.h"

namespace Tillora {
namespace {

using platform::Quaternion;
using platform::Vector3;

// The game's own fire pit, furnace and chest, as a farm scene places them, and the items they use.
TEST(StationsContent, TheFirePitFurnaceAndChestTemplatesComeWiredToTheirItemsAndActions) {
    fixtures::ContentWorld content;
    PlayerData::NewGame("content");
    auto ore = platform::Resources::Load<ItemData>("tillora/items/Ore");
    auto firewood = platform::Resources::Load<ItemData>("tillora/items/Firewood");
    auto mushroom = platform::Resources::Load<ItemData>("tillora/items/Mushroom");
    auto pit_data = platform::Resources::Load<ConstructionData>("tillora/constructions/Firepit");
    ASSERT_TRUE(ore && firewood && mushroom && pit_data);
    ASSERT_EQ(ore->actions.size(), 1u);
    // The cast gives null for any other kind of action, so the assertion below checks the action's
    // type as well as its result.
    const auto* smelt = dynamic_cast<const ActionFurnace*>(ore->actions[0].get());
    ASSERT_TRUE(smelt && smelt->melt_item);
    EXPECT_EQ(smelt->melt_item->id, "ingot");
    EXPECT_TRUE(smelt->melt_item->item_prefab);
    ASSERT_EQ(firewood->actions.size(), 1u);
    const auto* fuel = dynamic_cast<const ActionAddFuel*>(firewood->actions[0].get());
    ASSERT_NE(fuel, nullptr);
    ASSERT_EQ(mushroom->actions.size(), 1u);
    const auto* cook = dynamic_cast<const ActionCook*>(mushroom->actions[0].get());
    ASSERT_TRUE(cook && cook->cooked_item);
    // Pointers are compared, not names: cooking and fuelling must aim at the same group asset, or
    // a fire that takes firewood would not cook mushrooms.
    EXPECT_EQ(cook->merge_target.get(), fuel->merge_target.get());

    platform::World& world = content.world;
    auto place = [&](const char* path, Vector3 pos) -> platform::SceneObject& {
        return world.Instantiate(*content.catalogue.Template(path), pos, Quaternion::identity);
    };
    platform::SceneObject& pit = place("templates/tillora/constructions/Firepit.json", {0, 0, 0});
    platform::SceneObject& furnace = place("templates/tillora/world/Furnace.json", {4, 0, 0});
    platform::SceneObject& chest = place("templates/tillora/world/Chest.json", {-4, 0, 0});
    // The ids are set before the first step, so that the stations start up under known ids; the
    // chest's inventory is looked up by its id at the end.
    pit.GetComponent<UniqueID>()->SetUID("pit-1");
    furnace.GetComponent<UniqueID>()->SetUID("furnace-1");
    chest.GetComponent<UniqueID>()->SetUID("chest-1");
    world.Step(0.02f);

    const Firepit* fire = pit.GetComponent<Firepit>();
    ASSERT_NE(fire, nullptr);
    EXPECT_TRUE(fire->fire_fx && fire->fuel_model);
    // This closes the chain: mushroom, firewood and fire pit all refer to one group.
    EXPECT_EQ(fire->fire_group.get(), fuel->merge_target.get());
    Furnace* oven = furnace.GetComponent<Furnace>();
    ASSERT_NE(oven, nullptr);
    EXPECT_TRUE(oven->spawn_point && oven->active_fx && oven->progress_prefab);
    EXPECT_TRUE(furnace.GetComponent<Selectable>()->HasGroup(smelt->merge_target.get()));
    // One ore is offered and the return value of 1 says that one was accepted.
    EXPECT_EQ(oven->PutItem(*ore, *smelt->melt_item, smelt->duration, 1), 1);
    // The progress bar is looked for only after a further frame with the batch in the furnace.
    world.Step(0.02f);
    EXPECT_NE(oven->GetProgress(), nullptr) << "the interface's bar shows the batch";
    ASSERT_NE(chest.GetComponent<Storage>(), nullptr);
    ASSERT_TRUE(InventoryData::Exists("chest-1"));
    // Nothing in the test puts ore in the chest; it comes with the template, and the furnace's
    // batch was handed over directly.
    EXPECT_EQ(InventoryData::Get(InventoryType::Storage, "chest-1")->CountItem("ore"), 1);
}

}  // namespace
}  // namespace Tillora
