/*
 * Hoeing is tested on a small field through the player's hoeing part, the walk that triggers it
 * and the equipment action. A hoeing runs as a timed progress; when it ends, the point either gets
 * a soil tile or loses the one already there, and only such a change costs 1 energy and wears the
 * tool. The HoeField fixture equips a hoe and starts with energy and durability at 10, which the
 * expected numbers count down from.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/tillora/player/fixtures/FieldWorld.h"
#include "tillora/core/save/PlayerCharacterData.h"
#include "tillora/player/actions/ActionHoe.h"
#include "tillora/player/hoe/PlayerCharacterHoe.h"
#include "tillora/world/plants/Plant.h"

namespace Tillora {
namespace {

using platform::Vector3;

// A field whose player 0 at the origin has a hoeing part for the hoe group and the soil, and a
// hoe in hand; every animation the player triggers is kept.
struct HoeField {
    fixtures::FieldWorld w;
    PlayerCharacter* player = nullptr;
    PlayerCharacterHoe* hoe = nullptr;
    std::vector<std::string> anims;

    explicit HoeField(bool soil_loot = false) : w(soil_loot) {
        w.Start();
        // The hoeing part is added and given its item group and soil inside this callback, so it
        // has to be looked up again afterwards.
        player = &w.Player({0, 0, 0}, [this](PlayerCharacter& p) {
            PlayerCharacterHoe& part = p.gameObject().AddComponent<PlayerCharacterHoe>();
            part.hoe_item = w.hoes;
            part.hoe_soil = w.soil;
        });
        hoe = player->GetComponent<PlayerCharacterHoe>();
        // The listener captures this, so the fixture must stay at the address where it was built.
        player->onTriggerAnim += [this](const std::string& anim, float) { anims.push_back(anim); };
        w.Equip(EquipSlot::Hand, *w.hoe);
        w.Run(0.1f);
    }

    // Hoes the point and waits for the progress to end.
    void HoeAt(const Vector3& pos) {
        hoe->HoeGround(pos);
        // One second outlasts the progress, so the result can be read as soon as this returns.
        w.Run(1);
    }
    // Read from the save data, where kills are counted by id.
    int Kills() const { return PlayerData::Get()->GetPlayerCharacter(0)->GetKillCount("soil"); }
};

TEST(PlayerCharacterHoe, HoesALineOfSoilThenTakesEmptySoilAwayAsNoKill) {
    HoeField f;
    // Tiles 1 apart fit side by side. Three of them at 1 energy each bring 10 down to 7.
    for (float x : {2.0f, 3.0f, 4.0f}) f.HoeAt({x, 0, 3});
    ASSERT_EQ(f.w.Soils().size(), 3u);
    EXPECT_EQ(f.w.SoilRecords(), 3u) << "each tile is saved as a construction";
    EXPECT_FLOAT_EQ(f.w.energy.value, 7);
    EXPECT_EQ(f.anims, std::vector<std::string>(3, "")) << "no animation driver: the empty name";

    // 0.2 from the tile at 3 and 0.8 from the one at 4, so only the first is within reach.
    // Removing costs 1 as well.
    f.HoeAt({3.2f, 0, 3});
    EXPECT_EQ(f.w.Soils().size(), 2u) << "soil within 0.5 is taken away";
    EXPECT_EQ(f.w.SoilRecords(), 2u);
    EXPECT_EQ(f.Kills(), 0) << "taking soil away counts no kill";
    EXPECT_FLOAT_EQ(f.w.energy.value, 6);
}

TEST(PlayerCharacterHoe, SoilThatCouldDropLootDropsNothingWhenHoedAway) {
    HoeField f(true);
    int loot = 0;
    // Replaces the shared hook that would create the item with a counter, so any drop shows up as
    // a quantity.
    CraftedKinds::create_item = [&loot](const ItemData&, const Vector3&, int quantity, float, const std::string&) {
        loot += quantity;
        return nullptr;
    };
    f.HoeAt({2, 0, 3});
    ASSERT_EQ(f.w.Soils().size(), 1u);
    // The same point again: the tile just made lies at distance 0 and is removed.
    f.HoeAt({2, 0, 3});
    EXPECT_TRUE(f.w.Soils().empty());
    EXPECT_EQ(f.w.SoilRecords(), 0u);
    EXPECT_EQ(loot, 0);
    EXPECT_EQ(f.Kills(), 0);
}

TEST(PlayerCharacterHoe, SoilUnderAPlantStaysAndNewSoilIsMadeBesideIt) {
    HoeField f;
    f.HoeAt({2, 0, 3});
    platform::SceneObject& bush = f.w.g.world.CreateObject("Bush");
    // 0.3 from the tile's centre, close enough for the soil to count as taken by the plant.
    bush.transform().SetPosition({2.3f, 0, 3});
    bush.AddComponent<Selectable>();
    bush.AddComponent<Plant>();
    f.w.Run(0.1f);

    f.HoeAt({2, 0, 3});
    EXPECT_EQ(f.w.Soils().size(), 1u) << "the plant's soil is never removed; no new tile fits on it";
    // 1 from the tile and 0.7 from the bush, which is far enough for a new tile.
    f.HoeAt({3, 0, 3});
    EXPECT_EQ(f.w.Soils().size(), 2u);
}

// What keeps hoeing from happening: it costs nothing and plays nothing.
struct Refusal {
    const char* name;
    bool hand_hoe;
    // A hoeing needs 1, so 0.5 is too little even with the right tool.
    float energy;
};
std::ostream& operator<<(std::ostream& os, const Refusal& r) { return os << r.name; }

class HoeRefusal : public testing::TestWithParam<Refusal> {};

TEST_P(HoeRefusal, LeavesTheGroundEnergyAndAnimationAlone) {
    HoeField f;
    if (!GetParam().hand_hoe) f.w.Equip(EquipSlot::Hand, *f.w.stick);
    f.w.energy.value = GetParam().energy;
    EXPECT_FALSE(f.hoe->CanHoe());
    // Tried although CanHoe said no, because HoeGround must refuse by itself.
    f.HoeAt({2, 0, 3});
    EXPECT_TRUE(f.w.Soils().empty());
    EXPECT_TRUE(f.anims.empty());
    EXPECT_FLOAT_EQ(f.w.energy.value, GetParam().energy);
}

INSTANTIATE_TEST_SUITE_P(PlayerCharacterHoe, HoeRefusal,
                         testing::Values(Refusal{"StickInHand", false, 10}, Refusal{"TooTired", true, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerCharacterHoe, NothingIsSpentUnlessTheGroundChanged) {
    HoeField f;
    f.hoe->HoeGroundAuto({2, 0, 3});
    // Stops in the middle of the progress. The full second after the cancel would have been enough
    // to finish it.
    f.w.Run(0.3f);
    f.player->CancelAction();
    f.w.Run(1);
    EXPECT_TRUE(f.w.Soils().empty());
    EXPECT_FLOAT_EQ(f.w.energy.value, 10) << "a cancelled hoeing costs no Energy";
    EXPECT_FLOAT_EQ(f.w.Durability(EquipSlot::Hand), 10) << "nor wears the hoe";

    // Keeps the player busy for 2 s. HoeAt uses up the first and the Run further down the second,
    // so the next attempt meets a free player and fails only because of the ground.
    f.player->TriggerAction(2, {});
    f.HoeAt({2, 0, 3});
    EXPECT_TRUE(f.w.Soils().empty());
    EXPECT_FLOAT_EQ(f.w.energy.value, 10) << "a hoeing that finds the player busy is free";

    f.w.Run(1);
    f.HoeAt({30, 0, 3});
    EXPECT_TRUE(f.w.Soils().empty()) << "off the floor no soil fits";
    EXPECT_FLOAT_EQ(f.w.energy.value, 10);
}

TEST(PlayerCharacterHoe, AWalkToTheFloorHoesOnArrivalAndWearsTheHandTool) {
    HoeField f;
    f.player->MoveTo({0, 0, 3});
    f.w.Run(2.5f);
    ASSERT_EQ(f.w.Soils().size(), 1u);
    // The tile lies exactly at the goal of the walk, compared without a tolerance.
    EXPECT_EQ(f.w.Soils()[0]->transform().position(), Vector3(0, 0, 3));
    EXPECT_FLOAT_EQ(f.w.Durability(EquipSlot::Hand), 9);
    EXPECT_FLOAT_EQ(f.w.energy.value, 9);
    EXPECT_FALSE(f.player->IsAutoMove()) << "hoeing stops the walk";
}

TEST(PlayerCharacterHoe, AWalkToASelectableNeverHoes) {
    HoeField f;
    platform::SceneObject& sign = f.w.g.world.CreateObject("Sign");
    sign.transform().SetPosition({0, 0, 3});
    Selectable& select = sign.AddComponent<Selectable>();
    f.w.Run(0.1f);
    // The same goal as in the walk above. Only the selectable as its target differs, and that is
    // what prevents the hoeing.
    f.player->InteractMove(select, {0, 0, 3});
    f.w.Run(2.5f);
    EXPECT_TRUE(f.w.Soils().empty());
    EXPECT_FLOAT_EQ(f.w.energy.value, 10);
}

TEST(ActionHoe, HoesInFrontFromAnEquipmentSlotAndWearsThatTool) {
    HoeField f;
    ActionHoe action;
    // The item is the right hoe, but equipment is left false, and this alone makes the action
    // refuse.
    ActionSlot bag_slot{.inventory = f.player->GetInventoryData().get(), .index = 0, .quantity = 1, .item = f.w.hoe.get()};
    EXPECT_FALSE(action.CanDoAction(*f.player, bag_slot)) << "not offered outside the equipment";

    // In the equipment the index is the number of the equip slot, not a place in the bag.
    ActionSlot hand{.inventory = f.w.Equipment().get(), .index = static_cast<int>(EquipSlot::Hand), .quantity = 1,
                    .item = f.w.hoe.get(), .equipment = true};
    ASSERT_TRUE(action.CanDoAction(*f.player, hand));
    action.DoAction(*f.player, hand);
    f.w.Run(1);
    ASSERT_EQ(f.w.Soils().size(), 1u);
    // The player stands at the origin facing along z, so the point in front is its position plus 1
    // on that axis.
    EXPECT_EQ(f.w.Soils()[0]->transform().position(), Vector3(0, 0, 1)) << "hoe_range in front of the player";
    EXPECT_FLOAT_EQ(f.w.Durability(EquipSlot::Hand), 9);
}

}  // namespace
}  // namespace Tillora
