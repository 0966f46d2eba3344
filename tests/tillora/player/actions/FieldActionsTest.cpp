/*
 * Exercises digging, fishing and trap setting in small live worlds. DigField uses a fake player
 * whose timed actions finish at once, while FishField spawns a full player and has to run the
 * world through the wait. A typical test asks CanDoAction with a condition missing, meets it,
 * calls DoAction and runs the world so that removals and triggers take effect before it compares
 * the results. Energy and tool durability start at 10, and a dig takes 1 from each.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/tillora/fixtures/FakePlayerCharacter.h"
#include "tests/tillora/player/fixtures/FieldWorld.h"
#include "tillora/player/actions/ActionDig.h"
#include "tillora/player/actions/ActionDigAuto.h"
#include "tillora/player/actions/ActionFish.h"
#include "tillora/player/actions/ActionSetTrap.h"
#include "tillora/player/inventory/PlayerCharacterInventory.h"
#include "tillora/player/swim/PlayerCharacterSwim.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "tillora/core/data/CharacterData.h"
#include "tillora/world/characters/Character.h"
#include "tillora/world/destruct/Destructible.h"
#include "tillora/world/items/ItemProvider.h"
#include "tillora/world/plants/Plant.h"
#include "tillora/world/traps/DigSpot.h"
#include "tillora/world/traps/Trap.h"

namespace Tillora {
namespace {

using platform::Vector3;

// A field with player 0 standing at the origin (its timed actions end at once), a dig spot whose
// loot is one fish at (1, 0, 0), and the loot it drops counted.
struct DigField {
    fixtures::FieldWorld w;
    fixtures::FakePlayerCharacter player{0};
    DigSpot* spot = nullptr;
    int loot = 0;

    DigField() {
        w.Start();
        // Replaces the function that would put loot into the world: it adds up the quantity of
        // fish, counts 0 for other items and returns null because nothing is made.
        CraftedKinds::create_item = [this](const ItemData& item, const Vector3&, int quantity, float, const std::string&) {
            loot += item.id == "fish" ? quantity : 0;
            return nullptr;
        };
        platform::SceneObject& o = w.g.world.CreateObject("Spot");
        o.transform().SetPosition({1, 0, 0});
        o.AddComponent<Selectable>();
        o.AddComponent<Destructible>().loots = {w.fish};
        spot = &o.AddComponent<DigSpot>();
        w.Run(0.1f);
    }
    Selectable& SpotSelect() const { return *spot->GetComponent<Selectable>(); }
    Plant& PlantAt(const Vector3& pos) {
        platform::SceneObject& bush = w.g.world.CreateObject("Bush");
        bush.transform().SetPosition(pos);
        bush.AddComponent<Selectable>();
        bush.AddComponent<Destructible>();
        return bush.AddComponent<Plant>();
    }
};

TEST(ActionDigAuto, DigsTheSpotWithAnEquippedToolOfItsGroupThenPaysAndWearsTheTool) {
    DigField f;
    ActionDigAuto dig;
    dig.required_item = f.w.hoes;
    EXPECT_FALSE(dig.CanDoAction(f.player, f.SpotSelect())) << "no tool equipped";
    f.w.Equip(EquipSlot::Hand, *f.w.hoe);
    // Half a point does not cover the cost of 1 seen below, where energy goes from 3 to 2.
    f.w.energy.value = 0.5f;
    EXPECT_FALSE(dig.CanDoAction(f.player, f.SpotSelect())) << "too tired";
    f.w.energy.value = 3;
    ASSERT_TRUE(dig.CanDoAction(f.player, f.SpotSelect()));
    dig.DoAction(f.player, f.SpotSelect());
    f.w.Run(0.1f);
    EXPECT_EQ(f.loot, 1);
    EXPECT_TRUE(DigSpot::GetAll().empty()) << "a dug spot is gone";
    EXPECT_FLOAT_EQ(f.w.energy.value, 2);
    EXPECT_FLOAT_EQ(f.w.Durability(EquipSlot::Hand), 9);
}

TEST(ActionDig, FromTheEquipmentDigsTheSpotInRangeBeforeAPlantAndWithoutASpotKillsThePlant) {
    DigField f;
    f.w.Equip(EquipSlot::Hand, *f.w.hoe);
    // The plant stands as far from the player as the spot, 1 unit on the other side, so distance
    // cannot explain why the spot is dug first.
    Plant& bush = f.PlantAt({-1, 0, 0});
    // A Ref turns false once its object is destroyed, which lets the later checks ask about a
    // plant that may be gone.
    platform::Ref<Plant> alive = &bush;
    f.w.Run(0.1f);
    ActionDig dig;
    ActionSlot bag{.inventory = nullptr, .index = 0, .quantity = 1, .item = f.w.hoe.get()};
    EXPECT_FALSE(dig.CanDoAction(f.player, bag)) << "not offered outside the equipment";
    ActionSlot hand{.inventory = f.w.Equipment().get(), .index = static_cast<int>(EquipSlot::Hand), .quantity = 1,
                    .item = f.w.hoe.get(), .equipment = true};
    ASSERT_TRUE(dig.CanDoAction(f.player, hand));
    dig.DoAction(f.player, hand);
    f.w.Run(0.1f);
    EXPECT_EQ(f.loot, 1);
    EXPECT_TRUE(alive) << "the spot is dug, the plant left";
    EXPECT_FLOAT_EQ(f.w.Durability(EquipSlot::Hand), 9);

    // The same slot works again, since the hoe is still in the hand with durability 9. Two digs at
    // 1 energy each take 10 down to 8.
    dig.DoAction(f.player, hand);
    f.w.Run(0.1f);
    EXPECT_TRUE(!alive || alive->IsDead()) << "no spot left: the plant dies";
    EXPECT_FLOAT_EQ(f.w.energy.value, 8);
}

TEST(ActionDig, ATargetGoneDuringTheWaitCostsNothing) {
    DigField f;
    f.w.Equip(EquipSlot::Hand, *f.w.hoe);
    // Makes the fake player keep the end of a timed action in held instead of running it, so the
    // test can change the world in between.
    f.player.hold_progress = true;
    ActionDig dig;
    ActionSlot hand{.inventory = f.w.Equipment().get(), .index = static_cast<int>(EquipSlot::Hand), .quantity = 1,
                    .item = f.w.hoe.get(), .equipment = true};
    dig.DoAction(f.player, hand);
    // Order matters: the spot goes while the dig is waiting, the run completes its removal, and
    // only then does held() finish the dig. The action has to look at its target again at that
    // point, before it charges energy or wear.
    f.w.g.world.Destroy(f.spot->gameObject());
    f.w.Run(0.1f);
    f.player.held();
    EXPECT_EQ(f.loot, 0);
    EXPECT_FLOAT_EQ(f.w.energy.value, 10);
    EXPECT_FLOAT_EQ(f.w.Durability(EquipSlot::Hand), 10);
}

// A field with a pond spot holding fish at (0, 0, 2) and player 0 at the origin with an
// inventory and a swimming part.
struct FishField {
    fixtures::FieldWorld w;
    PlayerCharacter* player = nullptr;
    ItemProvider* spot = nullptr;

    FishField() {
        w.Start();
        // The inventory receives the catch, and the swimming part lets a test put the player into
        // the swimming state.
        player = &w.Player({0, 0, 0}, [](PlayerCharacter& p) {
            p.gameObject().AddComponent<PlayerCharacterInventory>();
            p.gameObject().AddComponent<PlayerCharacterSwim>();
        });
        platform::SceneObject& o = w.g.world.CreateObject("Pond");
        o.transform().SetPosition({0, 0, 2});
        o.AddComponent<Selectable>();
        spot = &o.AddComponent<ItemProvider>();
        spot->items = {w.fish};
        spot->nb_item = 2;
        w.Equip(EquipSlot::Hand, *w.rod);
        w.Run(0.1f);
    }
    Selectable& Pond() const { return *spot->GetComponent<Selectable>(); }
    int Fish() const { return player->GetInventoryData()->CountItem("fish"); }
};

TEST(ActionFish, CatchesAFishFromTheSpotAfterTheWait) {
    FishField f;
    ActionFish fish;
    fish.fishing_rod = f.w.rods;
    ASSERT_TRUE(fish.CanDoAction(*f.player, f.Pond()));
    fish.DoAction(*f.player, f.Pond());
    EXPECT_TRUE(f.player->IsFishing());
    // Four seconds outlast the fishing wait. The catch moves one fish from the spot, 2 down to 1,
    // into the inventory and ends the fishing state.
    f.w.Run(4);
    EXPECT_EQ(f.Fish(), 1);
    EXPECT_EQ(f.spot->GetNbItem(), 1);
    EXPECT_FALSE(f.player->IsFishing());
}

// What keeps a player from fishing.
struct FishRefusal {
    const char* name;
    bool rod;
    int fish_left;
    bool swimming;
};
// Lets the test framework print a failing case by name instead of as raw bytes.
std::ostream& operator<<(std::ostream& os, const FishRefusal& r) { return os << r.name; }

class ActionFishRefusal : public testing::TestWithParam<FishRefusal> {};

TEST_P(ActionFishRefusal, IsNotOffered) {
    FishField f;
    // The stick takes the rod's place in the hand, so the refusal concerns the tool's group and
    // not an empty hand.
    if (!GetParam().rod) f.w.Equip(EquipSlot::Hand, *f.w.stick);
    f.spot->nb_item = GetParam().fish_left;
    if (GetParam().swimming) f.player->GetComponent<PlayerCharacterSwim>()->StartSwim();
    ActionFish fish;
    fish.fishing_rod = f.w.rods;
    EXPECT_FALSE(fish.CanDoAction(*f.player, f.Pond()));
}

// Each case departs from FishField in one condition, so a refusal points to that condition. The
// names become part of the test names and must therefore be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(ActionFish, ActionFishRefusal,
                         testing::Values(FishRefusal{"NoRod", false, 2, false}, FishRefusal{"SpotEmpty", true, 0, false},
                                         FishRefusal{"Swimming", true, 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A wild animal of 30 hit points standing at `pos`: a body, a uid, a selectable, a destructible
// and the character.
Character& Animal(platform::World& world, const std::shared_ptr<CharacterData>& data, const Vector3& pos) {
    platform::SceneObject& o = world.CreateObject("Hare");
    // Kept inactive while the parts are added and data is set, so that the character does not come
    // alive without its data.
    o.SetActive(false);
    o.transform().SetPosition(pos);
    platform::Rigidbody& body = o.AddComponent<platform::Rigidbody>();
    body.useGravity = false;
    body.constraints = platform::RigidbodyConstraints::FreezeRotation;
    platform::CapsuleCollider& capsule = o.AddComponent<platform::CapsuleCollider>();
    // The capsule spans heights 0 to 1 (centre 0.5, height 1), the same as the trap's box, so an
    // animal placed at the trap's position overlaps it.
    capsule.center = {0, 0.5f, 0};
    capsule.radius = 0.35f;
    capsule.height = 1;
    o.AddComponent<UniqueID>();
    o.AddComponent<Selectable>();
    o.AddComponent<Destructible>().hp = 30;
    Character& animal = o.AddComponent<Character>();
    animal.data = data;
    o.SetActive(true);
    return animal;
}

TEST(ActionSetTrap, IsOfferedForASprungTrapWhichThenCatchesTheNextWildAnimal) {
    fixtures::FieldWorld w;
    w.Start();
    auto hare = std::make_shared<CharacterData>();
    hare->id = "hare";
    fixtures::FakePlayerCharacter player(0);
    platform::SceneObject& o = w.g.world.CreateObject("Trap");
    o.transform().SetPosition({5, 0, 5});
    auto& box = o.AddComponent<platform::BoxCollider>();
    box.isTrigger = true;
    box.center = {0, 0.5f, 0};
    box.size = {1, 1, 1};
    Selectable& select = o.AddComponent<Selectable>();
    Trap& trap = o.AddComponent<Trap>();
    trap.damage = 12;
    // Gives the new trap time to become ready before the first animal arrives.
    w.Run(2.2f);

    ActionSetTrap set;
    EXPECT_FALSE(set.CanDoAction(player, select)) << "armed already";
    Character& first = Animal(w.g.world, hare, {5, 0, 5});
    w.Run(0.1f);
    ASSERT_FALSE(trap.IsActive()) << "sprung by the first animal";
    // Clears the box, since the first animal would otherwise still be inside when the trap is set
    // again.
    first.transform().SetPosition({-8, 0, -8});
    w.Run(0.1f);

    ASSERT_TRUE(set.CanDoAction(player, select));
    set.DoAction(player, select);
    EXPECT_TRUE(trap.IsActive());
    // IsActive is true right after setting, yet the test waits as long as it did after creation
    // before it brings the second animal.
    w.Run(2.2f);
    Character& caught = Animal(w.g.world, hare, {5, 0, 5});
    w.Run(0.1f);
    EXPECT_FALSE(trap.IsActive());
    EXPECT_EQ(caught.GetDestructible()->hp, 30 - 12);
}

}  // namespace
}  // namespace Tillora
