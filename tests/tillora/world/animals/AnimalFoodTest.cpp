/*
 * Places foods at chosen distances, asks for the nearest one under different groups and ranges,
 * then eats from one and destroys it. The search runs over a list shared by all foods, so the
 * order of placing decides ties and a destroyed food has to leave it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/tillora/world/fixtures/PastureWorld.h"
#include "tillora/core/data/GroupData.h"
#include "tillora/world/animals/AnimalFood.h"
#include "tillora/world/items/ItemStack.h"

namespace Tillora {
namespace {

using platform::Vector3;

// Foods along the x axis from an animal at the origin: the nearest edible food of the asked group
// below the range wins; a food without group suits every animal, an empty stack none.
TEST(AnimalFood, TheNearestEdibleFoodOfTheGroupBelowTheRangeIsChosen) {
    fixtures::PastureWorld w;
    w.Start();
    auto feed = std::make_shared<GroupData>();
    auto other = std::make_shared<GroupData>();
    auto third = std::make_shared<GroupData>();
    // A stack of -1 gives a food without an item stack, which can still be eaten; 0 gives a stack
    // that is empty.
    auto place = [&](const std::string& name, float x, std::shared_ptr<GroupData> group, int stack = -1) {
        platform::SceneObject& o = w.g.world.CreateObject(name);
        o.transform().SetPosition({x, 0, 0});
        o.AddComponent<UniqueID>().unique_id = name;
        if (stack >= 0) o.AddComponent<ItemStack>().item_start = stack;
        o.AddComponent<AnimalFood>().food_group = group;
        return o.GetComponent<AnimalFood>();
    };
    AnimalFood* empty = place("empty", 0.5f, nullptr, 0);
    AnimalFood* other_food = place("other", 1, other);
    AnimalFood* feed_a = place("feed_a", 2, feed, 3);
    // As far away as feed_a but on the other side, and placed later, so it loses the tie.
    place("feed_b", -2, feed);
    AnimalFood* loose = place("loose", 3, nullptr);
    // The stacks need a step to take up their starting counts before the foods are asked.
    w.g.world.Step(0.02f);
    ASSERT_FALSE(empty->CanBeEaten());

    struct Case {
        const char* name;
        const GroupData* group;
        float range;
        AnimalFood* chosen;
    };
    for (const Case& c : std::vector<Case>{
             {"of the group, first of equals", feed.get(), 5, feed_a},
             {"the range itself is out", feed.get(), 2, nullptr},
             {"any group", nullptr, 5, other_food},
             {"a food without group suits all", third.get(), 5, loose},
             {"only the empty stack near", nullptr, 0.9f, nullptr},
         }) {
        EXPECT_EQ(AnimalFood::GetNearest(c.group, Vector3::zero, c.range), c.chosen) << c.name;
    }

    feed_a->EatFood();
    EXPECT_EQ(feed_a->GetComponent<ItemStack>()->GetItemCount(), 2) << "a stack loses one per meal";
    w.g.world.Destroy(feed_a->gameObject());
    w.g.world.Step(0.02f);
    EXPECT_EQ(AnimalFood::GetAll().size(), 4u);
    // The pointer is only compared, not followed. The same question now leads to feed_b, also 2
    // away.
    EXPECT_NE(AnimalFood::GetNearest(feed.get(), Vector3::zero, 5), feed_a) << "a destroyed food leaves the list";
}

}  // namespace
}  // namespace Tillora
