/*
 * Checks how aura bonuses add up for a player at a given position. GetTotalBonus goes by the type
 * asked for and the position alone, so the tests move the registered player and ask again. The
 * auras keep a shared list that follows their creation and destruction.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "tests/tillora/fixtures/FakePlayerCharacter.h"
#include "tillora/world/props/BonusAura.h"

namespace Tillora {
namespace {

BonusAura& MakeAura(platform::World& world, const platform::Vector3& pos, std::shared_ptr<BonusEffectData> effect) {
    platform::SceneObject& obj = world.CreateObject("Aura");
    obj.transform().SetPosition(pos);
    auto& aura = obj.AddComponent<BonusAura>();
    aura.effect = std::move(effect);
    return aura;
}

std::shared_ptr<BonusEffectData> Effect(BonusType type, float value) {
    auto e = std::make_shared<BonusEffectData>();
    e->type = type;
    e->value = value;
    return e;
}

// The player's attribute part totals an aura bonus from where the registered player stands.
float AuraBonusOf(int player_id, BonusType type) {
    return BonusAura::GetTotalBonus(type, PlayerCharacters().Get(player_id)->Position());
}

TEST(BonusAuraReach, APlayerStrictlyInsideTheRangeGetsTheSumOfTheAurasOfThatType) {
    platform::World world;
    fixtures::FakePlayerCharacter player(0, {4.99f, 0, 0});
    // With the player at x = 4.99, this aura is 4.99 away and the next one 3.99, both under the
    // range of 5, so the speed bonus is 2 + 0.5 = 2.5.
    MakeAura(world, {0, 0, 0}, Effect(BonusType::SpeedBoost, 2));
    BonusAura& second = MakeAura(world, {1, 0, 0}, Effect(BonusType::SpeedBoost, 0.5f));
    MakeAura(world, {0, 0, 0}, Effect(BonusType::ArmorBoost, 7));
    // An aura without an effect is still listed but adds nothing, so the sum has to cope with a
    // null effect.
    MakeAura(world, {0, 0, 0}, nullptr);
    EXPECT_EQ(BonusAura::GetAll().size(), 4u);

    EXPECT_FLOAT_EQ(AuraBonusOf(0, BonusType::SpeedBoost), 2.5f);
    EXPECT_FLOAT_EQ(AuraBonusOf(0, BonusType::ArmorBoost), 7);
    EXPECT_FLOAT_EQ(AuraBonusOf(0, BonusType::HealthUp), 0);

    // The first aura is now exactly 5 away and drops out, while the second is 4 away and still
    // counts.
    player.position = {5, 0, 0};
    EXPECT_FLOAT_EQ(AuraBonusOf(0, BonusType::SpeedBoost), 0.5f) << "at exactly 5 the first aura no longer reaches";

    world.DestroyImmediate(second.gameObject());
    EXPECT_EQ(BonusAura::GetAll().size(), 3u);
    EXPECT_FLOAT_EQ(AuraBonusOf(0, BonusType::SpeedBoost), 0);
}

}  // namespace
}  // namespace Tillora
