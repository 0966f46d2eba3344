#include <gtest/gtest.h>

#include "platform/core/SceneObject.h"
#include "tests/tillora/fixtures/FakePlayerCharacter.h"
#include "tests/tillora/world/fixtures/PastureWorld.h"
#include "tillora/player/actions/ActionPetFollow.h"
#include "tillora/player/actions/ActionPetStay.h"
#include "tillora/player/actions/ActionPetTame.h"
#include "tillora/world/animals/Pet.h"

namespace Tillora {
namespace {

using fixtures::PastureWorld;
using platform::Vector3;

// Which pet action each player is offered: tame while it has no master, and to its master only
// follow while it stays and stay while it follows.
TEST(PetActions, EachIsOfferedOnlyInItsCase) {
    PastureWorld w;
    w.goat->character_prefab =
        PastureWorld::GoatTemplate(w.goat, [](platform::TemplateNode& root) { root.With<Pet>(); });
    w.Start();
    fixtures::FakePlayerCharacter master(0), other(1, {1, 0, 0});
    Character* goat = Character::Create(*w.goat, {2, 0, 0});
    ASSERT_NE(goat, nullptr);
    w.g.world.Step(1.0f / 30);
    Pet& pet = *goat->GetComponent<Pet>();
    Selectable& select = *goat->GetSelectable();
    const ActionPetTame tame;
    const ActionPetFollow follow;
    const ActionPetStay stay;

    struct Offer {
        bool tame, follow, stay;
    };
    auto offered = [&](PlayerCharacterServices& p) {
        return Offer{tame.CanDoAction(p, select), follow.CanDoAction(p, select), stay.CanDoAction(p, select)};
    };
    auto expect = [](Offer got, Offer want, const char* when) {
        EXPECT_EQ(got.tame, want.tame) << when;
        EXPECT_EQ(got.follow, want.follow) << when;
        EXPECT_EQ(got.stay, want.stay) << when;
    };

    expect(offered(master), {true, false, false}, "untamed");
    tame.DoAction(master, select);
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
