/*
 * Checks how an action tests and pays its energy and wears its tool. Each FakeAttributes enters
 * itself in the shared attribute registry under a player id, and ActionRules finds a character's
 * energy there by that id, so two characters with different amounts show that neither pays for the
 * other.
 */
#include <gtest/gtest.h>

#include "tests/tillora/fixtures/FakePlayerCharacter.h"
#include "tillora/core/actions/ActionRules.h"
#include "tillora/core/save/InventoryData.h"
#include "tillora/core/seams/PlayerAttributeServices.h"

namespace Tillora {
namespace {

// One player's Energy, as the attribute part would keep it.
class FakeAttributes : public PlayerAttributeServices {
public:
    // The registry refers to this very object, so the destructor takes the entry out again and
    // copying is forbidden: a copy would be destroyed without ever having been entered.
    explicit FakeAttributes(int player_id) { PlayerAttributes().Add(player_id, *this); }
    ~FakeAttributes() override { PlayerAttributes().Remove(*this); }
    FakeAttributes(const FakeAttributes&) = delete;
    FakeAttributes& operator=(const FakeAttributes&) = delete;

    float energy = 0;
    float AttributeValue(AttributeType type) const override { return type == AttributeType::Energy ? energy : 0; }
    void AddAttribute(AttributeType type, float value) override {
        if (type == AttributeType::Energy) energy += value;
    }
    float BonusEffectTotal(BonusType) const override { return 0; }
};

TEST(ActionRules, EnergyIsTestedAgainstTheCharactersOwnValueAndPaidSeparately) {
    fixtures::FakePlayerCharacter first(0);
    fixtures::FakePlayerCharacter second(4);
    FakeAttributes first_attributes(0);
    FakeAttributes second_attributes(4);
    first_attributes.energy = 1;
    second_attributes.energy = 2;
    EXPECT_EQ(ActionRules::PlayerIdOf(second), 4);
    EXPECT_TRUE(ActionRules::HasEnergy(first, 1)) << "at least the cost";
    EXPECT_FALSE(ActionRules::HasEnergy(first, 2));
    EXPECT_TRUE(ActionRules::HasEnergy(second, 2));
    ActionRules::PayEnergy(second, 2);
    EXPECT_FLOAT_EQ(second_attributes.energy, 0);
    EXPECT_FLOAT_EQ(first_attributes.energy, 1);

    // Nobody registered attributes for id 9, so the energy counts as 0: short of 0.5, yet enough
    // for a cost of 0.
    fixtures::FakePlayerCharacter stranger(9);
    EXPECT_FALSE(ActionRules::HasEnergy(stranger, 0.5f)) << "without attributes a character has no energy";
    EXPECT_TRUE(ActionRules::HasEnergy(stranger, 0));
}

TEST(ActionRules, UsingAToolTakesOneDurabilityWithoutALowerBound) {
    InventoryData equipment(InventoryType::Equipment, "player_equip_0");
    equipment.AddItemAt("hoe", 1, 1, 0.5f, "");
    const ActionSlot slot{&equipment, 1, 1, nullptr, true};
    ActionRules::UseTool(slot);
    // 0.5 less 1 is -0.5, and the hoe stays in its slot.
    EXPECT_FLOAT_EQ(equipment.GetItem(1)->durability, -0.5f);
    ActionRules::UseTool(ActionSlot{&equipment, 2, 0, nullptr, true});   // an empty slot: nothing
    EXPECT_FALSE(equipment.HasItemIn(2));
}

}  // namespace
}  // namespace Tillora
