/*
 * Loads the hare's definition from the real content, creates a character from it on a plain floor
 * and lets the world run. It first checks that the body and its AnimalWild came out as the
 * definition says, then that the animal moves without any input and stays within its range.
 */
#include <gtest/gtest.h>

#include "platform/content/Resources.h"
#include "platform/physics/BoxCollider.h"
#include "tests/tillora/player/fixtures/ContentWorld.h"
#include "tillora/core/data/CharacterData.h"
#include "tillora/core/save/PlayerData.h"
#include "tillora/world/animals/AnimalWild.h"
#include "tillora/world/characters/Character.h"

namespace Tillora {
namespace {

using platform::Vector3;

// The game's own hare, as a farm scene places it: a shy body that wanders round its spot.
TEST(AnimalContent, TheHareIsAShyWanderingCharacterOfItsDefinition) {
    fixtures::ContentWorld content;
    PlayerData::NewGame("content");
    auto hare = platform::Resources::Load<CharacterData>("tillora/animals/Hare");
    ASSERT_TRUE(hare && hare->character_prefab);
    EXPECT_EQ(hare->id, "hare");

    platform::SceneObject& ground = content.world.CreateObject("Ground");
    // Half the 0.2 thickness below zero puts the ground's top at y 0, where the hare is created.
    ground.transform().SetPosition({0, -0.1f, 0});
    ground.AddComponent<platform::BoxCollider>().size = {30, 0.2f, 30};
    Character* c = Character::Create(*hare, {0, 0, 0}, platform::Quaternion::identity);
    ASSERT_NE(c, nullptr);
    const AnimalWild* mind = c->GetComponent<AnimalWild>();
    ASSERT_NE(mind, nullptr);
    EXPECT_EQ(c->data.get(), hare.get());
    EXPECT_TRUE(mind->HasEscapeBehavior());
    EXPECT_EQ(mind->behavior, AnimalBehavior::Escape) << "it notices walkers by itself";
    EXPECT_FALSE(c->attack_enabled);
    ASSERT_NE(c->GetDestructible(), nullptr);

    // 60 frames of 1/30 s are two seconds of play, enough for the hare to leave its spot.
    content.world.StepFrames(60, 1.0f / 30);
    const float moved = Vector3::Distance(c->transform().position(), {0, 0, 0});
    EXPECT_GT(moved, 0.3f) << "it set off toward its first wander target";
    // The extra 0.5 allows for a slight overshoot of the range.
    EXPECT_LE(moved, mind->wander_range + 0.5f);
}

}  // namespace
}  // namespace Tillora
