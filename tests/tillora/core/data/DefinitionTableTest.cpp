/*
 * Checks which definitions a table keeps from a list of assets and which one an id then finds. Add
 * puts named assets in the list, Load filters them by kind, by the caller's rule and by the id
 * mode, and Get and All read the result. The list's order matters: All keeps it, and the first
 * holder of an id is the one found.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/log/LogCapture.h"
#include "tillora/core/data/DefinitionTable.h"
#include "tillora/core/data/ItemData.h"
#include "tillora/core/data/PlantData.h"

namespace Tillora {
namespace {

class DefinitionTableTest : public ::testing::Test {
protected:
    template <class T>
    std::shared_ptr<T> Add(const std::string& name, const std::string& id) {
        // The name goes into the log messages and the id into the lookup, so two assets can share
        // an id and still be told apart. The list shares ownership with the caller, which may drop
        // the returned pointer.
        auto asset = std::make_shared<T>();
        asset->SetIdentity(name, "resources/" + name + ".json");
        asset->id = id;
        assets.push_back(asset);
        return asset;
    }

    std::vector<std::string> Names(const DefinitionTable<CraftData>& table) const {
        std::vector<std::string> names;
        for (const auto& d : table.All()) names.push_back(d->name());
        return names;
    }

    platform::LogCapture log;
    DataFolder::Assets assets;
    DefinitionTable<CraftData> table{"craft definition", DefinitionIds::Unique};
};

TEST_F(DefinitionTableTest, KeepsTheFirstOfAnIdAndFindsEachByIt) {
    auto wood = Add<ItemData>("Wood", "wood");
    Add<ItemData>("WoodCopy", "wood");
    Add<ItemData>("NoId", "");
    auto carrot = Add<PlantData>("Carrot", "carrot");
    table.Load(assets);

    EXPECT_EQ(Names(table), (std::vector<std::string>{"Wood", "Carrot"}));
    EXPECT_EQ(table.Get("wood"), wood.get());
    EXPECT_EQ(table.Get("carrot"), carrot.get());
    EXPECT_EQ(table.Get(""), nullptr);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "craft definition \"WoodCopy\" has the id \"wood\""));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "craft definition \"NoId\" has no id"));
}

TEST_F(DefinitionTableTest, RepeatableIdsKeepEveryDefinitionAndFindTheFirst) {
    auto wood = Add<ItemData>("Wood", "wood");
    Add<ItemData>("WoodCopy", "wood");
    Add<ItemData>("NoId", "");
    // No id mode is given here, and the default accepts repeated and empty ids; the definition
    // with the empty id is listed but cannot be found.
    DefinitionTable<CraftData> repeatable("craft definition");
    repeatable.Load(assets);

    EXPECT_EQ(Names(repeatable), (std::vector<std::string>{"Wood", "WoodCopy", "NoId"}));
    EXPECT_EQ(repeatable.Get("wood"), wood.get());
    EXPECT_EQ(repeatable.Get(""), nullptr);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
}

TEST_F(DefinitionTableTest, KeepsOnlyDefinitionsOfItsKind) {
    Add<PlantData>("Carrot", "carrot");
    auto apple = Add<ItemData>("Apple", "apple");
    DefinitionTable<ItemData> items("item");
    items.Load(assets);
    ASSERT_EQ(items.All().size(), 1u);
    EXPECT_EQ(items.Get("apple"), apple.get());
    EXPECT_EQ(items.Get("carrot"), nullptr);
}

// A load replaces the table whole: nothing of the previous one stays findable.
TEST_F(DefinitionTableTest, ALoadReplacesThePreviousDefinitions) {
    Add<ItemData>("Wood", "wood");
    table.Load(assets);
    assets.clear();
    auto stone = Add<ItemData>("Stone", "stone");
    table.Load(assets);
    EXPECT_EQ(table.Get("wood"), nullptr);
    EXPECT_EQ(table.Get("stone"), stone.get());
    EXPECT_EQ(Names(table), std::vector<std::string>{"Stone"});
}

TEST_F(DefinitionTableTest, TheCallersRuleDecidesWhatIsKeptAndTheIndexFollowsTheList) {
    Add<ItemData>("Campfire", "campfire");
    auto plant = Add<PlantData>("CampfirePlant", "campfire");
    // The rule turns down the item before ids are compared, so the plant is no repeat although
    // this table demands unique ids. In the other order the plant would be skipped and logged.
    table.Load(assets, [](const CraftData& d) { return d.GetPlant() != nullptr; });
    EXPECT_EQ(table.Get("campfire"), plant.get());
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0) << "the caller's rule logs nothing of its own";
}

}  // namespace
}  // namespace Tillora
