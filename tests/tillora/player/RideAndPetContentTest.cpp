/*
 * Loads the sandbox scene, lets two frames pass and then reads the components of the horse, the
 * dog and the player. Nobody mounts or tames anything: the test covers the set-up that those
 * actions depend on. Each object is found by name among the scene's roots, so renaming or nesting
 * one of them fails its assertion.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/content/Resources.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "tests/tillora/player/fixtures/ContentWorld.h"
#include "tillora/core/data/CharacterData.h"
#include "tillora/core/save/PlayerData.h"
#include "tillora/player/ride/AnimalRide.h"
#include "tillora/player/ride/PlayerCharacterRide.h"
#include "tillora/world/animals/Pet.h"
#include "tillora/world/characters/Character.h"
#include "tillora/world/selectable/Selectable.h"

namespace Tillora {
namespace {

// Gives the first root object with that name, or null when none matches; it does not look at
// children.
platform::SceneObject* Root(platform::World& world, const std::string& name) {
    for (platform::SceneObject* object : world.roots())
        if (object->name == name) return object;
    return nullptr;
}

// The sandbox's horse carries a rider from its seat, its dog can be tamed and digs; the player
// can ride.
TEST(RideAndPetContent, TheSandboxHorseIsRideableAndItsDogTameable) {
    fixtures::ContentWorld sandbox;
    platform::World& world = sandbox.world;
    ASSERT_TRUE(world.LoadSceneNow("PlayerSandbox"));
    world.StepFrames(2, 1.0f / 60);

    platform::SceneObject* horse = Root(world, "Horse");
    ASSERT_NE(horse, nullptr);
    const AnimalRide* ride = horse->GetComponent<AnimalRide>();
    ASSERT_NE(ride, nullptr);
    ASSERT_NE(ride->ride_root.get(), nullptr) << "the seat is found";
    // The seat must lie above the horse's own origin, or a rider would be placed at its feet or
    // lower.
    EXPECT_GT(ride->GetRideRoot().y, horse->transform().position().y);
    EXPECT_GT(ride->ride_speed, ride->regular_speed);
    ASSERT_EQ(horse->GetComponent<Selectable>()->actions.size(), 1u);
    EXPECT_EQ(horse->GetComponent<Character>()->data->id, "horse");

    platform::SceneObject* dog = Root(world, "Dog");
    ASSERT_NE(dog, nullptr);
    const Pet* pet = dog->GetComponent<Pet>();
    ASSERT_NE(pet, nullptr);
    EXPECT_TRUE(pet->can_dig);
    // The dog has to start without a master, since taming is what gives it one.
    EXPECT_FALSE(pet->HasMaster());
    EXPECT_EQ(pet->GetUID(), "sandbox_dog");
    EXPECT_EQ(dog->GetComponent<Selectable>()->actions.size(), 3u);

    platform::SceneObject* player = Root(world, "Player");
    ASSERT_NE(player, nullptr);
    EXPECT_NE(player->GetComponent<PlayerCharacterRide>(), nullptr);
}

}  // namespace
}  // namespace Tillora
