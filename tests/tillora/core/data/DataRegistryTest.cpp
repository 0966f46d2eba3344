/*
 * Loads the definitions of a fixture folder and checks the registries built from them: lookup by
 * id, list order, broken entries, craft costs and lists, prefabs by growth stage. Some tests call
 * LoadDefinitions directly; others attach the catalogue to a world and load a scene, whose data
 * manager loads the definitions and creates missing services. The registries are static, so the
 * fixture registers the component classes first and empties the registries at the end. The
 * DefinitionQueryTest cases build their definitions in memory and need none of this.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentCatalogue.h"
#include "platform/core/Component.h"
#include "platform/core/World.h"
#include "platform/log/LogCapture.h"
#include "tests/tillora/core/fixtures/Definitions.h"
#include "tillora/core/data/AssetData.h"
#include "tillora/core/data/BonusEffectData.h"
#include "tillora/core/data/CharacterData.h"
#include "tillora/core/data/ConstructionData.h"
#include "tillora/core/CoreContent.h"
#include "tillora/core/data/DataFolder.h"
#include "tillora/core/data/GameData.h"
#include "tillora/core/data/ItemData.h"
#include "tillora/core/data/PlantData.h"
#include "tillora/core/save/PlayerCharacterData.h"
#include "tillora/core/data/SpawnData.h"
#include "tillora/core/data/TheData.h"

namespace Tillora {
namespace {

std::string ContentRoot() { return std::string(FARM_SOURCE_DIR) + "/tests/tillora/core/fixtures/content"; }

// The interface, audio and selector classes of the upper layers, as far as the data manager sees them:
// classes registered under the names the fixture templates use.
class FakeUI : public platform::Behaviour {};
class FakeAudio : public platform::Behaviour {};
class FakeSelector : public platform::Behaviour {};

// Keeps the list's order, so comparisons with the result test the order as well as the contents.
std::vector<std::string> Ids(const auto& list) {
    std::vector<std::string> ids;
    for (const auto& d : list) ids.push_back(d->id);
    return ids;
}

class DataRegistryTest : public ::testing::Test {
protected:
    // The fixture templates name their components by these strings, so the classes must be
    // registered before a test loads anything.
    DataRegistryTest() {
        RegisterCoreContent();
        platform::ComponentRegistry::Register<FakeUI>("TheUI");
        platform::ComponentRegistry::Register<FakeAudio>("TheAudio");
        platform::ComponentRegistry::Register<FakeSelector>("ActionSelector");
    }
    // The registries outlive the fixture. Loading from a provider that gives no assets empties
    // them, so the load has to come between the two SetProvider calls, while the empty provider is
    // in force.
    ~DataRegistryTest() override {
        DataFolder::SetProvider([](std::string_view) { return DataFolder::Assets{}; });
        TheData::LoadDefinitions("");
        DataFolder::SetProvider({});
    }

    platform::LogCapture quiet;   // the broken fixtures are reported at every load
    platform::ContentCatalogue catalogue{ContentRoot()};
};

TEST_F(DataRegistryTest, DefinitionsOfTheResourceFolderAreFoundById) {
    platform::LogCapture log;
    TheData::LoadDefinitions("");

    const ItemData* apple = ItemData::Get("apple");
    ASSERT_NE(apple, nullptr);
    EXPECT_EQ(apple->title, "Apple");
    EXPECT_EQ(apple->type, ItemType::Consumable);
    EXPECT_EQ(apple->inventory_max, 10);
    EXPECT_EQ(apple->durability_type, DurabilityType::Spoilage);
    // Comparing addresses shows that a reference inside a definition leads to the very object the
    // registry holds, not to a second copy.
    EXPECT_EQ(apple->container_data.get(), ItemData::Get("jar"));
    EXPECT_TRUE(apple->CanBeDropped());
    EXPECT_FLOAT_EQ(apple->range, 1) << "fields the file leaves out keep their defaults";
    EXPECT_EQ(apple->craft_quantity, 1);
    EXPECT_EQ(ItemData::Get("jar")->inventory_max, 20);

    EXPECT_EQ(ItemData::Get("Apple"), nullptr) << "ids compare exactly";
    EXPECT_EQ(ItemData::Get(""), nullptr);
    EXPECT_EQ(ConstructionData::Get("campfire")->take_item_data.get(), ItemData::Get("wood"));
    EXPECT_EQ(PlantData::Get("carrot")->growth_stage_prefabs.size(), 2u);
    EXPECT_NE(CharacterData::Get("chicken"), nullptr);
    EXPECT_NE(SpawnData::Get("bush"), nullptr);
    // One object sits in two registries: a campfire is found as a construction and as a craft
    // definition, but not as an item.
    EXPECT_EQ(CraftData::Get("campfire"), ConstructionData::Get("campfire"));
    EXPECT_EQ(ItemData::Get("campfire"), nullptr);

    // In the catalogue's order: by path under the folder.
    EXPECT_EQ(Ids(ItemData::GetAll()), (std::vector<std::string>{"apple", "axe", "jar", "wood"}));
    // Items come first, then the construction, the plant and the character. The spawn definition
    // bush is loaded too but is no craft definition, so it is missing here.
    EXPECT_EQ(Ids(CraftData::GetAll()),
              (std::vector<std::string>{"apple", "axe", "jar", "wood", "campfire", "carrot", "chicken"}));
}

// A broken definition is logged with its asset and id and left out; the rest loads.
TEST_F(DataRegistryTest, BrokenDefinitionsAreLoggedAndSkipped) {
    platform::LogCapture log;
    TheData::LoadDefinitions("");
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "\"WoodCopy\" has the id \"wood\""));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "\"NoId\" has no id"));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "resources/Items/Broken.json"));
    // One each for WoodCopy, NoId and Broken.json. The exact count would catch an item that both
    // the item and the craft registry complain about.
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 3) << "each broken definition is reported once";
    EXPECT_EQ(ItemData::Get("wood")->title, "Wood") << "the first of a repeated id stays";
    EXPECT_EQ(ItemData::Get("broken"), nullptr);
    for (const auto& craft : CraftData::GetAll()) EXPECT_NE(craft->name(), "WoodCopy");
}

// The data manager loads the registries and creates the services the scene lacks, however many
// definitions are broken.
TEST_F(DataRegistryTest, DataManagerLoadsTheDataAndCreatesTheMissingServices) {
    platform::World world;
    catalogue.Attach(world);
    platform::LogCapture log;
    ASSERT_TRUE(world.LoadSceneNow("Farm"));

    ASSERT_NE(TheData::Get(), nullptr);
    EXPECT_FLOAT_EQ(GameData::Get()->game_time_mult, 48);
    EXPECT_FLOAT_EQ(GameData::Get()->end_day_time, 2);
    EXPECT_NE(AssetData::Get(), nullptr);
    EXPECT_NE(ItemData::Get("apple"), nullptr);
    EXPECT_GT(log.Count(platform::LogLevel::Error), 0);

    ASSERT_EQ(world.FindObjectsOfType<FakeUI>().size(), 1u);
    EXPECT_EQ(world.FindObjectOfType<FakeUI>()->gameObject().name, "Canvas") << "the mobile canvas";
    EXPECT_EQ(world.FindObjectsOfType<FakeAudio>().size(), 1u);
    EXPECT_EQ(world.FindObjectsOfType<FakeSelector>().size(), 1u);
}

TEST_F(DataRegistryTest, ServicesTheSceneHoldsAreNotCreatedAgain) {
    platform::World world;
    catalogue.Attach(world);
    ASSERT_TRUE(world.LoadSceneNow("Town"));
    EXPECT_EQ(world.FindObjectsOfType<FakeUI>().size(), 1u);
    EXPECT_EQ(world.FindObjectOfType<FakeUI>()->gameObject().name, "OwnCanvas");
    // Without the argument true the search would pass over an inactive object, and a second
    // service created beside it would go unnoticed.
    EXPECT_EQ(world.FindObjectsOfType<FakeAudio>(true).size(), 1u) << "an inactive one counts";
    EXPECT_EQ(world.FindObjectsOfType<FakeSelector>().size(), 1u);
    EXPECT_EQ(GameData::Get(), nullptr) << "this scene gives no settings";

    EXPECT_EQ(Ids(ItemData::GetAll()), std::vector<std::string>{}) << "the scene's folder holds no items";
    EXPECT_EQ(Ids(ConstructionData::GetAll()), std::vector<std::string>{"campfire"});
}

TEST_F(DataRegistryTest, CraftCostCountsEveryEntryInOrderOfFirstAppearance) {
    TheData::LoadDefinitions("");
    // An item entered more than once is summed at the place of its first entry, which gives 3 wood
    // before 1 jar; groups and required crafts are counted apart from the items.
    const CraftCostData cost = ItemData::Get("axe")->GetCraftCost();
    std::vector<std::pair<std::string, int>> items;
    for (const auto& [item, count] : cost.craft_items) items.emplace_back(item->id, count);
    EXPECT_EQ(items, (std::vector<std::pair<std::string, int>>{{"wood", 3}, {"jar", 1}}));
    ASSERT_EQ(cost.craft_fillers.Count(), 1u);
    EXPECT_EQ(cost.craft_fillers.begin()->first->group_id, "food");
    EXPECT_EQ(cost.craft_requirements.begin()->first, CraftData::Get("campfire"));
    EXPECT_EQ(cost.craft_near->group_id, "workbench");
    EXPECT_EQ(ItemData::Get("wood")->GetCraftCost().craft_near, nullptr);
}

TEST_F(DataRegistryTest, CraftListsOfferOnlyWhatThePlayerMayCraft) {
    TheData::LoadDefinitions("");
    const GroupData* workbench = ItemData::Get("axe")->craft_near.get();
    EXPECT_EQ(Ids(CraftData::GetAllInGroup(workbench)), (std::vector<std::string>{"axe", "campfire", "carrot", "chicken"}));

    PlayerCharacterData player(0);
    EXPECT_EQ(Ids(CraftData::GetAllCraftableInGroup(&player, workbench)), std::vector<std::string>{"campfire"})
        << "carrot is craftable but makes 0";
    // Unlocking adds axe to the list, but carrot stays out because it still makes 0, and the entry
    // false for chicken counts as locked.
    player.UnlockID("axe");
    player.UnlockID("carrot");
    player.unlocked_ids.Set("chicken", false);
    EXPECT_EQ(Ids(CraftData::GetAllCraftableInGroup(&player, workbench)), (std::vector<std::string>{"axe", "campfire"}));
    // Without a player there are no unlocks to consult, so the answer is the same as for a new
    // player.
    EXPECT_EQ(Ids(CraftData::GetAllCraftableInGroup(nullptr, workbench)), std::vector<std::string>{"campfire"});

    const ItemData* axe = ItemData::Get("axe");
    EXPECT_TRUE(axe->HasGroup(workbench));
    EXPECT_FALSE(axe->HasGroup(nullptr));
    EXPECT_FALSE(axe->HasGroup(std::vector<AssetRef<GroupData>>{}));
    EXPECT_TRUE(axe->HasGroup(ItemData::Get("apple")->groups) == false);
    EXPECT_TRUE(axe->IsWeapon() && axe->IsMeleeWeapon() && !axe->IsRangedWeapon() && !axe->IsBag());
    EXPECT_EQ(axe->GetItem(), axe);
    EXPECT_EQ(axe->GetPlant(), nullptr);
}

TEST_F(DataRegistryTest, StagePrefabFallsBackToThePlantPrefab) {
    TheData::LoadDefinitions("");
    const PlantData* carrot = PlantData::Get("carrot");
    EXPECT_EQ(carrot->GetStagePrefab(0)->root.name, "CarrotSeed");
    EXPECT_EQ(carrot->GetStagePrefab(1)->root.name, "Carrot");
    // Carrot has two stages, so 0 and 1 are the valid indices; -1 and 2 lie just outside and give
    // the plant's own prefab.
    EXPECT_EQ(carrot->GetStagePrefab(-1), carrot->plant_prefab);
    EXPECT_EQ(carrot->GetStagePrefab(2), carrot->plant_prefab);
}

TEST(DefinitionQueryTest, DurabilityPercentIsARoundedShareOfTheFullDurability) {
    struct Case {
        float full;
        float current;
        int percent;
    };
    // The share is held between 0 and 100: 15 of 10 gives 100 and -1 of 10 gives 0. A half goes to
    // the even neighbour: 1 of 8 is 12.5 and becomes 12, while 27 of 200 is 13.5 and becomes 14. A
    // full durability of 0.01 counts as none and gives 0, though 5 of it would otherwise be cut to
    // 100.
    const Case cases[] = {{0.01f, 5, 0}, {10, 15, 100}, {10, -1, 0}, {10, 5, 50},
                          {8, 1, 12},    {8, 1.08f, 14}, {200, 25, 12}, {200, 27, 14}};
    for (const Case& c : cases) {
        ItemData item;
        item.durability = c.full;
        EXPECT_EQ(item.GetDurabilityPercent(c.current), c.percent) << c.current << " of " << c.full;
    }
    // Having durability takes both a durability type and an amount of at least 0.1, so the item
    // fails with 0.09 and the fence fails even with 5.
    ItemData worn;
    worn.durability_type = DurabilityType::UsageCount;
    worn.durability = 0.09f;
    EXPECT_FALSE(worn.HasDurability());
    worn.durability = 0.1f;
    EXPECT_TRUE(worn.HasDurability());
    ConstructionData fence;
    fence.durability = 5;
    EXPECT_FALSE(fence.HasDurability()) << "no durability type";
}

TEST(DefinitionQueryTest, AttributeBonusTypes) {
    // Heat is the odd pair, answered by ColdResist; an attribute without a bonus of its own gives
    // None.
    const std::pair<AttributeType, BonusType> cases[] = {
        {AttributeType::Health, BonusType::HealthUp},   {AttributeType::Energy, BonusType::EnergyUp},
        {AttributeType::Happiness, BonusType::HappyUp}, {AttributeType::Hunger, BonusType::HungerUp},
        {AttributeType::Thirst, BonusType::ThirstUp},   {AttributeType::Heat, BonusType::ColdResist},
        {AttributeType::Attribute5, BonusType::None},   {AttributeType::None, BonusType::None},
    };
    for (const auto& [attribute, bonus] : cases) {
        EXPECT_EQ(BonusEffectData::GetAttributeBonusType(attribute), bonus) << static_cast<int>(attribute);
    }
}

}  // namespace
}  // namespace Tillora
