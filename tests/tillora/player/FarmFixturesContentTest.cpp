/*
 * Instantiates five farm templates from the content catalogue into one world and checks that each
 * carries the components and references it needs to work. After a single frame the door is used
 * and the others are inspected, and the trap's and clay's data assets are loaded by resource path.
 * A failure here points at the content files as much as at the code.
 */
#include <gtest/gtest.h>

#include "platform/content/Resources.h"
#include "tests/tillora/fixtures/FakePlayerCharacter.h"
#include "tests/tillora/player/fixtures/ContentWorld.h"
#include "tillora/core/data/ConstructionData.h"
#include "tillora/core/data/ItemData.h"
#include "tillora/core/save/PlayerData.h"
#include "tillora/world/destruct/Destructible.h"
#include "tillora/world/props/Door.h"
#include "tillora/world/props/Ladder.h"
#include "tillora/world/props/ReadObject.h"
#include "tillora/world/selectable/Selectable.h"
#include "tillora/world/traps/DigSpot.h"
#include "tillora/world/traps/Trap.h"

namespace Tillora {
namespace {

using platform::Quaternion;
using platform::Vector3;

// The farm's door, ladder, sign, dig spot and trap, as a scene places them.
TEST(FarmFixturesContent, TheDoorLadderSignDigSpotAndTrapTemplatesComeWired) {
    fixtures::ContentWorld content;
    PlayerData::NewGame("content");
    fixtures::FakePlayerCharacter player(0);
    platform::World& world = content.world;
    // Returns a reference to the new instance, which lives in `world`, so the objects below can be
    // used for the rest of the test.
    auto place = [&](const char* path, Vector3 pos) -> platform::SceneObject& {
        return world.Instantiate(*content.catalogue.Template(path), pos, Quaternion::identity);
    };
    // Every object but the door stands 6 units from the origin, which keeps them clear of each
    // other and of the short-range search for the dig spot.
    platform::SceneObject& door = place("templates/tillora/world/Door.json", {0, 0, 0});
    platform::SceneObject& ladder = place("templates/tillora/world/Ladder.json", {6, 0, 0});
    platform::SceneObject& sign = place("templates/tillora/world/Sign.json", {-6, 0, 0});
    platform::SceneObject& spot = place("templates/tillora/world/DigSpot.json", {0, 0, 6});
    platform::SceneObject& trap = place("templates/tillora/constructions/Trap.json", {0, 0, -6});
    world.Step(0.02f);

    Door* d = door.GetComponent<Door>();
    ASSERT_NE(d, nullptr);
    // Goes through the Selectable and not the Door, so it also proves that the two are connected
    // in the template.
    door.GetComponent<Selectable>()->Use(player, {0, 0, 0});
    EXPECT_TRUE(d->opened);

    Ladder* l = ladder.GetComponent<Ladder>();
    ASSERT_NE(l, nullptr);
    EXPECT_NEAR(l->GetBounds().size().y, 3, 0.01f);

    const ReadObject* text = sign.GetComponent<ReadObject>();
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(text->text.empty());
    const Selectable* sign_select = sign.GetComponent<Selectable>();
    // Must stop the test on a wrong size, because the next line indexes the first action.
    ASSERT_EQ(sign_select->actions.size(), 1u);
    EXPECT_EQ(sign_select->actions[0]->title, "Read");

    ASSERT_NE(spot.GetComponent<DigSpot>(), nullptr);
    // A radius of 1 leaves only this spot in reach, and comparing pointers shows that it
    // registered itself.
    EXPECT_EQ(DigSpot::GetNearest({0, 0, 6}, 1), spot.GetComponent<DigSpot>());
    const Destructible* ground = spot.GetComponent<Destructible>();
    ASSERT_FALSE(ground->loots.empty());
    // Loot entries are held by a more general type; the cast gives null if the entry is not an
    // item.
    const auto* loot = dynamic_cast<const ItemData*>(ground->loots[0].get());
    ASSERT_NE(loot, nullptr);
    EXPECT_EQ(loot->id, "clay");

    const Trap* t = trap.GetComponent<Trap>();
    ASSERT_NE(t, nullptr);
    // Both models are dereferenced next, so a missing reference has to end the test here.
    ASSERT_TRUE(t->active_model && t->triggered_model);
    // A trap starts armed: the active model shows and the triggered one is hidden.
    EXPECT_TRUE(t->active_model->activeSelf());
    EXPECT_FALSE(t->triggered_model->activeSelf());
    auto data = platform::Resources::Load<ConstructionData>("tillora/constructions/Trap");
    // Checks the link in the other direction, from the data asset to the prefab it builds.
    ASSERT_TRUE(data && data->construction_prefab);
    EXPECT_EQ(data->durability_type, DurabilityType::UsageCount);
    auto clay = platform::Resources::Load<ItemData>("tillora/items/Clay");
    // Clay is what the dig spot yields, so its data needs a prefab as well.
    ASSERT_TRUE(clay && clay->item_prefab);
}

}  // namespace
}  // namespace Tillora
