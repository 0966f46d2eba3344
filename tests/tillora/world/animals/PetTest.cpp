/*
 * Puts a pet through taming, following, digging, fighting, wandering and a save and reload on a
 * small simulated pasture. Each test builds a Kennel, which gives the goat's template a pet
 * component before the world starts, then places an animal from it and runs simulated time until
 * the pet's state should have changed. Results are read from the live pet, from the player data
 * and from the record of player 0, which taming has to keep in step. Placement takes one world
 * step, and taming comes after it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "tests/tillora/fixtures/FakePlayerCharacter.h"
#include "tests/tillora/world/fixtures/PastureWorld.h"
#include "tillora/core/save/PlayerCharacterData.h"
#include "tillora/core/data/GroupData.h"
#include "tillora/world/animals/Pet.h"
#include "tillora/world/traps/DigSpot.h"

namespace Tillora {
namespace {

using fixtures::PastureWorld;
using platform::Quaternion;
using platform::Vector3;

// A master that stands in the scene, so that its pet can follow its object.
class WalkingMaster : public platform::Behaviour, public fixtures::FakePlayerCharacter {
public:
    // The id must be 0, because the tests read the record of player 0 and expect 0 as the stored
    // master.
    WalkingMaster() : FakePlayerCharacter(0) {}
    // Read from the scene object on every call, so a test moves the master simply by setting its
    // transform.
    Vector3 Position() const override { return transform().position(); }
    void Teleport(const Vector3& p, const Quaternion&) override { transform().SetPosition(p); }
};

// The pasture's goat with a pet's mind that digs (or fights); a uid given to `Placed` makes it
// a scene-placed animal.
struct Kennel {
    PastureWorld w;
    // Digging and fighting exclude each other, so a test's pet has only one of the two to turn to.
    // The setup lambdas capture the flag by value and can therefore run after this constructor has
    // returned.
    explicit Kennel(bool fights = false) {
        w.goat->character_prefab = PastureWorld::GoatTemplate(w.goat, [fights](platform::TemplateNode& root) {
            root.With<Pet>([fights](Pet& p, platform::BuildContext&) {
                p.can_dig = !fights;
                p.can_attack = fights;
                p.wander_range = 0;
            });
        });
        w.Start();
    }

    // The uid is set before the first step, so the animal's first frame already runs under it. The
    // returned reference points into an object that the world owns.
    Pet& Placed(const Vector3& pos, const std::string& uid) {
        platform::SceneObject& o = w.g.world.Instantiate(*w.goat->character_prefab, pos, Quaternion::identity);
        o.GetComponent<UniqueID>()->SetUID(uid);
        w.g.world.Step(1.0f / 30);
        return *o.GetComponent<Pet>();
    }

    WalkingMaster& Master(const Vector3& pos) {
        platform::SceneObject& o = w.g.world.CreateObject("Master");
        o.transform().SetPosition(pos);
        return o.AddComponent<WalkingMaster>();
    }

    // The DigSpot goes on last, when the Destructible that the dig test reads through
    // spot.destruct is already on the object.
    DigSpot& Spot(const Vector3& pos) {
        platform::SceneObject& o = w.g.world.CreateObject("Spot");
        o.transform().SetPosition(pos);
        o.AddComponent<Selectable>();
        o.AddComponent<Destructible>();
        return o.AddComponent<DigSpot>();
    }

    // With 1000 hp the target can take several strikes and still be there to be moved away
    // afterwards. A new, empty group is enough to make required_item non-null, which marks the
    // target as needing a tool.
    Destructible& Enemy(const Vector3& pos, bool needs_tool) {
        platform::SceneObject& o = w.g.world.CreateObject("Wolf");
        o.transform().SetPosition(pos);
        o.AddComponent<Selectable>();
        Destructible& d = o.AddComponent<Destructible>();
        d.hp = 1000;
        d.attack_group = AttackGroup::Enemy;
        if (needs_tool) d.required_item = std::make_shared<GroupData>();
        return d;
    }

    // A tamed pet following its master, both near the origin.
    Pet& Following(WalkingMaster& master) {
        Pet& pet = Placed({1, 0, 0}, "placed_dog");
        pet.TamePet(&master);
        // Taming first puts the pet in PetState::Pet. The tame test finds it following after 2.2
        // s, so 2.5 s leaves a margin.
        Run(2.5f);
        return pet;
    }

    // The condition is never true, so the whole time passes instead of ending early.
    void Run(float seconds) { w.RunUntil(seconds, [] { return false; }); }
};

TEST(PetTame, AScenePlacedAnimalGetsARecordANewUidAndItsMaster) {
    Kennel k;
    WalkingMaster& master = k.Master({0, 0, 0});
    Pet& pet = k.Placed({2, 0, 0}, "placed_dog");
    PlayerData& data = k.w.g.Data();
    ASSERT_FALSE(pet.HasMaster());

    pet.TamePet(&master);
    // Read after taming, because taming replaces the uid. The copy is the key for all later
    // lookups, including those after the pet is untamed.
    const std::string uid = pet.GetUID();
    EXPECT_NE(uid, "placed_dog");
    EXPECT_TRUE(data.IsObjectRemoved("placed_dog")) << "the placed animal does not come back";
    ASSERT_NE(data.GetCharacter(uid), nullptr);
    EXPECT_EQ(data.GetCharacter(uid)->character_id, "goat");
    // The value is the master's player id, so 0 is a real master here, and -1 stands for none once
    // the pet is untamed.
    EXPECT_EQ(data.GetCustomInt(uid + "_master"), 0);
    const auto& pets = PlayerCharacterData::Get(0)->pets;
    ASSERT_EQ(pets.Count(), 1u);
    EXPECT_EQ(pets.Find(uid)->get()->pet_id, "goat");
    EXPECT_EQ(pet.GetMaster(), &master);
    EXPECT_EQ(pet.state, PetState::Pet);
    EXPECT_TRUE(pet.IsFollow());

    pet.TamePet(&master);
    EXPECT_EQ(pet.GetUID(), uid) << "a second taming changes nothing";
    k.Run(2.2f);
    EXPECT_EQ(pet.state, PetState::Follow);

    // Untaming has to clear both sides of the link, the stored master id and the entry in the
    // master's pets, while the character record remains.
    pet.UntamePet();
    EXPECT_FALSE(pet.HasMaster());
    EXPECT_EQ(data.GetCustomInt(uid + "_master"), -1);
    EXPECT_EQ(PlayerCharacterData::Get(0)->pets.Count(), 0u);
    EXPECT_NE(data.GetCharacter(uid), nullptr) << "its record stays";
}

TEST(PetFollow, ItWalksAfterItsMasterAndStaysWhenTold) {
    Kennel k;
    WalkingMaster& master = k.Master({0, 0, 0});
    Pet& pet = k.Placed({1, 0, 0}, "placed_dog");
    pet.TamePet(&master);
    k.Run(2.5f);
    ASSERT_EQ(pet.state, PetState::Follow);

    // From about (1, 0, 0) this is a walk of some 9.8 units. The lower bound below shows that the
    // pet stops short of its master, and the upper one allows 0.5 beyond its follow distance.
    master.transform().SetPosition({-8, 0, 4});
    k.Run(6);
    const float d = Vector3::Distance(pet.transform().position(), master.Position());
    EXPECT_GT(d, 1.0f);
    EXPECT_LE(d, pet.character->follow_distance + 0.5f) << "it followed and stopped near its master";

    pet.StopFollow();
    EXPECT_EQ(pet.state, PetState::Idle);
    const Vector3 stayed = pet.transform().position();
    // The master jumps almost 19 units, so a pet that still followed would soon be more than 0.3
    // from where it stayed.
    master.transform().SetPosition({8, 0, -6});
    k.Run(4);
    EXPECT_LT(Vector3::Distance(pet.transform().position(), stayed), 0.3f) << "it stays where it was told";
    EXPECT_EQ(pet.state, PetState::Idle);

    pet.Follow();
    k.Run(7);
    EXPECT_LE(Vector3::Distance(pet.transform().position(), master.Position()), pet.character->follow_distance + 0.5f);
}

// The dig waits on game time: a pause while it digs keeps the spot whole until play resumes.
TEST(PetDig, AFollowingPetDigsUpANearSpotAndAPauseHoldsTheDig) {
    Kennel k;
    WalkingMaster& master = k.Master({0, 0, 0});
    Pet& pet = k.Placed({1, 0, 0}, "placed_dog");
    pet.TamePet(&master);
    k.Run(2.5f);
    ASSERT_EQ(pet.state, PetState::Follow);

    DigSpot& spot = k.Spot({3, 0, 2});
    // Fetched while the spot exists, because the spot may be gone once the dig is over.
    Destructible* loot = spot.destruct.get();
    ASSERT_TRUE(k.w.RunUntil(2, [&] { return pet.state == PetState::Dig; }));
    // The Dig state begins while the pet is still walking to the spot, so the test also waits
    // until it is within one unit.
    ASSERT_TRUE(k.w.RunUntil(5, [&] { return Vector3::Distance(pet.transform().position(), {3, 0, 2}) < 1; }));
    k.w.g.world.Step(1.0f / 30);

    TheGame& game = k.w.g.Game();
    game.Pause();
    // Twice the 1.5 s allowed for the dig after play resumes, so a dig that ignored the pause
    // would have ended by now.
    k.Run(3);
    EXPECT_FALSE(loot->IsDead()) << "no digging during a pause";
    game.Unpause();
    ASSERT_TRUE(k.w.RunUntil(1.5f, [&] { return pet.state == PetState::Idle; }));
    // The list is checked first: if no spot is left in it, the loot pointer is not read at all.
    EXPECT_TRUE(DigSpot::GetAll().empty() || loot->IsDead()) << "the spot is dug up";
    k.Run(2.2f);
    EXPECT_EQ(pet.state, PetState::Follow) << "and it follows again";
}

// A following pet attacks an enemy near it unless a tool is needed to hurt it, and gives the
// attack up at once when the target rises out of reach.
TEST(PetAttack, AFollowingPetFightsEnemiesItCanHurtWhileTheyAreWithinReach) {
    for (bool needs_tool : {false, true}) {
        SCOPED_TRACE(needs_tool ? "a tool is needed" : "no tool needed");
        Kennel k(true);
        WalkingMaster& master = k.Master({0, 0, 0});
        Pet& pet = k.Following(master);
        ASSERT_EQ(pet.state, PetState::Follow);
        Destructible& wolf = k.Enemy({3, 0, -1}, needs_tool);
        k.Run(0.5f);
        if (needs_tool) {
            EXPECT_EQ(pet.state, PetState::Follow) << "never attacked";
            continue;
        }
        ASSERT_EQ(pet.state, PetState::Attack);
        EXPECT_EQ(pet.attack_target.get(), &wolf);
        k.Run(3);
        EXPECT_LT(wolf.hp, 1000) << "it strikes";

        // The target is alive and 11 units straight above the pet, so its distance alone has to
        // end the attack, and within a single frame.
        wolf.transform().SetPosition(pet.transform().position() + Vector3(0, 11, 0));
        k.w.g.world.Step(1.0f / 30);
        EXPECT_EQ(pet.state, PetState::Idle);
    }
}

// An untamed pet idles 4 to 6 s, then wanders to a point within its range; with a range of 0.1
// it never wanders.
TEST(PetWander, AnUntamedPetWandersWithinItsRangeAfterFourToSixSeconds) {
    struct Case {
        float range;
        bool wanders;
    };
    for (const Case& c : {Case{4, true}, Case{0.1f, false}}) {
        SCOPED_TRACE(c.range);
        Kennel k;
        Pet& pet = k.Placed({0, 0, 0}, "placed_dog");
        pet.wander_range = c.range;
        const Vector3 home = pet.transform().position();
        // 3.8 s stays below the shortest idle time of 4 s. The next 2.4 s bring the total to 6.2
        // s, just past the longest.
        k.Run(3.8f);
        EXPECT_LT(Vector3::Distance(pet.transform().position(), home), 0.05f) << "idle at first";
        k.Run(2.4f);
        // A wander target still at the starting point means that no new point was chosen.
        EXPECT_EQ(Vector3::Distance(pet.wander_target, home) > 0.001f, c.wanders);
        k.Run(3);
        EXPECT_LE(Vector3::Distance(pet.transform().position(), home), c.range + 0.3f);
    }
}

// The pet is saved in its master's record and re-created from its own record after a reload,
// one unit from its master, already following.
TEST(PetSave, ATamedPetIsReCreatedBesideItsMasterAndFollows) {
    Kennel k;
    // This master lives on the test's stack and not in the scene, so it outlasts the reload and
    // its position can still be compared.
    fixtures::FakePlayerCharacter master(0, {6, 0, 6});
    Pet& pet = k.Placed({2, 0, 0}, "placed_dog");
    pet.TamePet(&master);
    // Copied before loading, because the pet in the reloaded world is found by this uid and not
    // through the old reference.
    const std::string uid = pet.GetUID();
    k.Run(0.2f);

    ASSERT_TRUE(k.w.g.Game().Save());
    ASSERT_TRUE(TheGame::Load("player"));
    k.w.g.Run(0.1f);
    Character* again = Character::GetByUID(uid);
    ASSERT_NE(again, nullptr);
    Pet* reborn = again->GetComponent<Pet>();
    ASSERT_NE(reborn, nullptr);
    EXPECT_EQ(reborn->master_player, 0);
    EXPECT_TRUE(reborn->IsFollow());
    EXPECT_EQ(reborn->state, PetState::Follow);
    // The pet was tamed at (2, 0, 0), about 7.2 units from its master, so a distance of 1 shows
    // that it was placed anew and not at its old position.
    EXPECT_NEAR(Vector3::Distance(again->transform().position(), master.position), 1, 0.1f);
}

}  // namespace
}  // namespace Tillora
