/*
 * Takes one dog through a fixed course, untamed, following, staying and following again, and
 * checks which of the three actions is offered at each stop up to the order to stay. The same
 * const action objects serve both players, so a difference in the offers comes from the player
 * asking or from the dog's state. Each DoAction makes the state that the next check reads, so the
 * steps can't be reordered.
 */
#include <gtest/gtest.h>

#include "platform/content/Resources.h"
#include "tests/tillora/fixtures/FakePlayerCharacter.h"
#include "tests/tillora/player/fixtures/ContentWorld.h"
#include "tillora/core/data/CharacterData.h"
#include "tillora/core/save/PlayerData.h"
#include "tillora/player/actions/ActionPetFollow.h"
#include "tillora/player/actions/ActionPetStay.h"
#include "tillora/player/actions/ActionPetTame.h"
#include "tillora/world/animals/Pet.h"
#include "tillora/world/characters/Character.h"
#include "tillora/world/selectable/Selectable.h"

namespace Tillora {
namespace {

using platform::Vector3;

// Which pet action each player is offered on the game's dog: tame while it has no master, and
// to its master only follow while it stays and stay while it follows.
TEST(PetActions, EachIsOfferedOnlyInItsCase) {
    fixtures::ContentWorld content;
    PlayerData::NewGame("content");
    fixtures::FakePlayerCharacter master(0), other(1, {1, 0, 0});
    auto data = platform::Resources::Load<CharacterData>("tillora/animals/Dog");
    ASSERT_TRUE(data);
    Character* dog = Character::Create(*data, {2, 0, 0});
    ASSERT_NE(dog, nullptr);
    content.world.Step(0.02f);
    Pet& pet = *dog->GetComponent<Pet>();
    Selectable& select = *dog->GetSelectable();
    const ActionPetTame tame;
    const ActionPetFollow follow;
    const ActionPetStay stay;

    struct Offer {
        bool tame, follow, stay;
    };
    // Asks the three actions about the same moment, so that a check catches an offer too many as
    // well as a missing one.
    auto offered = [&](PlayerCharacterServices& p) {
        return Offer{tame.CanDoAction(p, select), follow.CanDoAction(p, select), stay.CanDoAction(p, select)};
    };
    // Compares field by field, so a failure names the action that was wrong and `when` tells at
    // which step.
    auto expect = [](Offer got, Offer want, const char* when) {
        EXPECT_EQ(got.tame, want.tame) << when;
        EXPECT_EQ(got.follow, want.follow) << when;
        EXPECT_EQ(got.stay, want.stay) << when;
    };

    expect(offered(master), {true, false, false}, "untamed");
    tame.DoAction(master, select);
    // Fatal on failure, because the later cases rest on `master` owning the dog.
    ASSERT_EQ(pet.GetMaster(), &master);
    expect(offered(master), {false, false, true}, "tamed: it follows");
    expect(offered(other), {false, false, false}, "another player");
    stay.DoAction(master, select);
    EXPECT_FALSE(pet.IsFollow());
    expect(offered(master), {false, true, false}, "told to stay");
    follow.DoAction(master, select);
    EXPECT_TRUE(pet.IsFollow());
    EXPECT_EQ(pet.state, PetState::Follow);
}

}  // namespace
}  // namespace Tillora
