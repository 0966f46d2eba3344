#include <gtest/gtest.h>

#include <vector>

#include "platform/content/Resources.h"
#include "tests/tillora/player/fixtures/ContentWorld.h"
#include "tillora/core/data/CharacterData.h"
#include "tillora/core/data/ItemData.h"
#include "tillora/core/save/PlayerData.h"
#include "tillora/player/actions/ActionCollectProduct.h"
#include "tillora/world/animals/AnimalLivestock.h"
#include "tillora/world/characters/Character.h"
#include "tillora/world/items/Item.h"
#include "tillora/world/items/ItemStack.h"
#include "tillora/world/selectable/Selectable.h"

namespace Tillora {
namespace {

using platform::Quaternion;
using platform::Vector3;

// The game's own hen and grain feeder: half a game day after it is made the hen is hungry and
// pecks at the feeder, and a game day after that an egg waits on it for the hen's collect action.
TEST(LivestockContent, TheHenEatsFromTheFeederAndLaysAnEggToCollect) {
    fixtures::ContentWorld content;
    PlayerData::NewGame("content");
    auto hen_data = platform::Resources::Load<CharacterData>("tillora/characters/Hen");
    auto egg = platform::Resources::Load<ItemData>("tillora/items/Egg");
    ASSERT_TRUE(hen_data && egg && hen_data->character_prefab && egg->item_prefab);

    platform::World& world = content.world;
    platform::SceneObject& feeder =
        world.Instantiate(*content.catalogue.Template("templates/tillora/world/Feeder.json"), {1.2f, 0, 0}, Quaternion::identity);
    Character* body = Character::Create(*hen_data, Vector3::zero);
    ASSERT_NE(body, nullptr);
    auto* hen = body->GetComponent<AnimalLivestock>();
    ASSERT_NE(hen, nullptr);
    ASSERT_EQ(hen->item_produce.get(), egg.get());
    hen->wander = WanderBehavior::None;   // stays beside the feeder
    body->fall_speed = 0;                 // there is no ground to stand on
    world.Step(0.02f);
    const ItemStack* grain = feeder.GetComponent<ItemStack>();
    ASSERT_NE(grain, nullptr);
    EXPECT_EQ(grain->GetItemCount(), 6);

    PlayerData::Get()->day_time += 13;
    for (int i = 0; i < 400 && grain->GetItemCount() == 6; ++i) world.Step(0.02f);
    EXPECT_EQ(grain->GetItemCount(), 5) << "the hen eats the feeder's grain";
    EXPECT_EQ(hen->GetEatCount(), 1);

    PlayerData::Get()->day_time += 12;
    for (int i = 0; i < 100 && !hen->HasProduct(); ++i) world.Step(0.02f);
    ASSERT_TRUE(hen->HasProduct());
    const Selectable* select = body->GetSelectable();
    ASSERT_EQ(select->actions.size(), 1u);
    EXPECT_NE(dynamic_cast<const ActionCollectProduct*>(select->actions[0].get()), nullptr);
}

// Eggs laid on the ground stop at one per hen within the counting range; the clock and the meals
// are reset even when no egg is made, and a taken egg makes room for the next.
TEST(LivestockContent, EggsOnTheGroundStopAtOnePerHenInRange) {
    fixtures::ContentWorld content;
    PlayerData::NewGame("content");
    auto hen_data = platform::Resources::Load<CharacterData>("tillora/characters/Hen");
    auto egg = platform::Resources::Load<ItemData>("tillora/items/Egg");
    ASSERT_TRUE(hen_data && egg);
    Character* first = Character::Create(*hen_data, Vector3::zero);
    Character* second = Character::Create(*hen_data, {2, 0, 0});
    ASSERT_TRUE(first && second);
    content.world.Step(0.02f);
    auto* hen = first->GetComponent<AnimalLivestock>();
    hen->item_collect_type = LivestockProduceType::DropFloor;
    for (int i = 0; i < 3; ++i) hen->ProduceItem();
    content.world.Step(0.02f);
    std::vector<Item*> eggs = Item::GetAllOf(*egg);
    ASSERT_EQ(eggs.size(), 2u) << "two hens in range, one egg each";
    EXPECT_FALSE(hen->HasProduct()) << "dropped, not waiting";

    content.world.Destroy(eggs[0]->gameObject());
    content.world.Step(0.02f);
    hen->ProduceItem();
    content.world.Step(0.02f);
    EXPECT_EQ(Item::GetAllOf(*egg).size(), 2u) << "the taken egg is laid again";
}

}  // namespace
}  // namespace Tillora
