/*
 * Checks digging and the search for the nearest spot. A spot sits on the same object as a
 * Destructible; digging makes that object drop its loot, and after a further run the spot is gone
 * from the shared list that GetNearest searches.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "tests/tillora/world/fixtures/QuarryWorld.h"
#include "tillora/core/data/ItemData.h"
#include "tillora/core/save/PlayerData.h"
#include "tillora/world/traps/DigSpot.h"

namespace Tillora {
namespace {

using fixtures::QuarryWorld;
using platform::Vector3;

// Creates the object in the current world, so the scene must be started first. The Destructible is
// added before the spot that relies on it.
DigSpot& MakeSpot(const Vector3& pos) {
    platform::SceneObject& obj = platform::World::Current().CreateObject("Spot");
    obj.transform().SetPosition(pos);
    obj.AddComponent<Destructible>();
    return obj.AddComponent<DigSpot>();
}

TEST(DigSpotDig, GivesTheLootOfItsDestructibleAndLeavesTheList) {
    auto bone = std::make_shared<ItemData>();
    bone->id = "bone";
    QuarryWorld q([&bone](Destructible& d) { d.loots = {bone}; });
    PlayerData::NewGame("player");
    q.g.Start("Quarry");
    Destructible* rock = QuarryWorld::Rock();
    DigSpot& spot = rock->gameObject().AddComponent<DigSpot>();
    ASSERT_EQ(DigSpot::GetNearest({4, 0, 0.5f}, 2), &spot);

    spot.Dig();
    ASSERT_EQ(q.drops.size(), 1u);
    EXPECT_EQ(q.drops[0].item, bone.get());
    // Loot is scattered up to one unit around the rock at (4, 0, 0); the extra 0.0001 absorbs
    // rounding.
    EXPECT_LE(Vector3::Distance(q.drops[0].pos, {4, 0, 0}), 1.0001f);
    q.g.Run(0.1f);
    EXPECT_TRUE(DigSpot::GetAll().empty());
    EXPECT_EQ(DigSpot::GetNearest({4, 0, 0}, 2), nullptr);
}

TEST(DigSpotNearest, StrictlyWithinRangeAndTheFirstCreatedWinsATie) {
    QuarryWorld q([](Destructible&) {});
    PlayerData::NewGame("player");
    q.g.Start("Quarry");
    DigSpot& first = MakeSpot({-1, 0, 0});
    DigSpot& second = MakeSpot({1, 0, 0});
    EXPECT_EQ(DigSpot::GetNearest({0, 0, 0}, 2), &first);
    // From x = 0.5 the second spot is 0.5 away and the first 1.5, so distance comes before order
    // of creation.
    EXPECT_EQ(DigSpot::GetNearest({0.5f, 0, 0}, 2), &second);
    EXPECT_EQ(DigSpot::GetNearest({0, 0, 0}, 1), nullptr) << "nothing at exactly the range";
    EXPECT_EQ(DigSpot::GetAll().size(), 2u);
}

}  // namespace
}  // namespace Tillora
