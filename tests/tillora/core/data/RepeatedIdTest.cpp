#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "platform/log/LogCapture.h"
#include "tests/tillora/core/fixtures/Definitions.h"
#include "tillora/core/data/CharacterData.h"
#include "tillora/core/data/ConstructionData.h"
#include "tillora/core/data/CraftData.h"
#include "tillora/core/data/ItemData.h"
#include "tillora/core/data/PlantData.h"
#include "tillora/core/data/SpawnData.h"

namespace Tillora {
namespace {

std::vector<std::string> Names(const auto& list) {
    std::vector<std::string> names;
    for (const auto& d : list) names.push_back(d->name());
    return names;
}

// Every kind but items keeps each definition it is given: two of one id both load, and the id names
// the first in the resource folder's order, in the kind's registry and in the craft list alike.
template <class T>
class RepeatedIdTest : public ::testing::Test {
protected:
    platform::LogCapture log;
    fixtures::Definitions definitions;
};

using OtherKinds = ::testing::Types<ConstructionData, PlantData, CharacterData, SpawnData, CraftData>;
TYPED_TEST_SUITE(RepeatedIdTest, OtherKinds);

TYPED_TEST(RepeatedIdTest, BothDefinitionsOfAnIdLoadAndGetAnswersTheFirst) {
    auto first = this->definitions.template Add<TypeParam>("Fence");
    first->id = "fence";
    auto second = this->definitions.template Add<TypeParam>("FenceCopy");
    second->id = "fence";
    auto unnamed = this->definitions.template Add<TypeParam>("NoId");
    this->definitions.Load();

    EXPECT_EQ(Names(TypeParam::GetAll()), (std::vector<std::string>{"Fence", "FenceCopy", "NoId"}));
    EXPECT_EQ(TypeParam::Get("fence"), first.get());
    EXPECT_EQ(TypeParam::Get(""), nullptr) << "the empty id names no definition";
    if constexpr (std::is_base_of_v<CraftData, TypeParam>) {
        EXPECT_EQ(Names(CraftData::GetAll()), (std::vector<std::string>{"Fence", "FenceCopy", "NoId"}));
        EXPECT_EQ(CraftData::Get("fence"), first.get());
    }
    EXPECT_EQ(this->log.Count(platform::LogLevel::Error), 0) << "a repeated id of these kinds is no error";
}

// Items are kept in inventories and saves by id alone: one with a repeated or missing id is logged
// and left out of the items and of the craft list, while a construction of an item's id stays.
TEST(RepeatedItemIdTest, ItemsSkipARepeatedOrMissingId) {
    platform::LogCapture log;
    fixtures::Definitions definitions;
    auto wood = definitions.Item("wood");
    definitions.Item("WoodCopy")->id = "wood";
    definitions.Item("NoId")->id = "";
    auto campfire = definitions.Add<ConstructionData>("Campfire");
    campfire->id = "wood";
    definitions.Load();

    EXPECT_EQ(Names(ItemData::GetAll()), std::vector<std::string>{"wood"});
    EXPECT_EQ(ItemData::Get("wood"), wood.get());
    EXPECT_EQ(Names(CraftData::GetAll()), (std::vector<std::string>{"wood", "Campfire"}));
    EXPECT_EQ(CraftData::Get("wood"), wood.get());
    EXPECT_EQ(ConstructionData::Get("wood"), campfire.get());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "item \"WoodCopy\" has the id \"wood\" of an earlier item"));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "item \"NoId\" has no id"));
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 2) << "each is reported once, by the item load";
}

}  // namespace
}  // namespace Tillora
