/*
 * These tests check that characters and the save data stay in step. A character made by Create or
 * placed from build mode gets a record of its own, while one that belongs to the scene uses a
 * scene-object record and a removed mark. Walking updates the record, removal deletes it, and
 * loading builds the character again from it. Most checks therefore compare a live Character with
 * what w.g.Data() holds under its uid.
 */
#include <gtest/gtest.h>

#include "tests/tillora/fixtures/FakePlayerCharacter.h"
#include "tests/tillora/world/fixtures/PastureWorld.h"
#include "tillora/core/save/PlayerCharacterData.h"
#include "tillora/world/build/Buildable.h"
#include "tillora/world/objects/Craftable.h"

namespace Tillora {
namespace {

using fixtures::PastureWorld;
using platform::Quaternion;
using platform::Vector3;

TEST(CharacterSave, ACreatedCharacterIsSavedWhereItWalkedAndReCreatedAfterAReload) {
    PastureWorld w;
    w.Start();
    // Without a rotation argument the character is created with a yaw of 180 degrees, as checked
    // below.
    Character* goat = Character::Create(*w.goat, {2, 0, 2});
    ASSERT_NE(goat, nullptr);
    EXPECT_TRUE(goat->was_spawned);
    EXPECT_EQ(goat->data.get(), w.goat.get());
    EXPECT_LT(Quaternion::Angle(goat->transform().rotation(), Quaternion::Euler(0, 180, 0)), 0.01f);
    // Kept as a string because the reload replaces the character, and the uid is the only way to
    // find the new one.
    const std::string uid = goat->GetUID();
    ASSERT_FALSE(uid.empty());
    auto record = goat->SaveData();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->character_id, "goat");
    EXPECT_EQ(record->scene, "Pasture");

    goat->MoveTo({6, 0, 2});
    ASSERT_TRUE(w.RunUntil(5, [&] { return !goat->IsTryMoving(); }));
    // One more step after the arrival lets the record take up the final position before the two
    // are compared.
    w.g.world.Step(1.0f / 30);
    const Vector3 walked = goat->transform().position();
    EXPECT_LT(Vector3::Distance(record->pos, walked), 0.01f) << "the record follows the character";

    ASSERT_TRUE(w.g.Game().Save());
    // The scene is rebuilt while the frames below run, so from here on the old goat pointer must
    // not be used.
    ASSERT_TRUE(TheGame::Load("player"));
    w.g.Run(0.1f);
    // Exactly one character shows that the old one went away and that its record was used once.
    ASSERT_EQ(Character::GetAll().size(), 1u);
    Character* again = Character::GetByUID(uid);
    ASSERT_NE(again, nullptr) << "re-created with its uid";
    EXPECT_EQ(again->data.get(), w.goat.get());
    EXPECT_TRUE(again->was_spawned);
    EXPECT_LT(Vector3::Distance(again->transform().position(), walked), 0.05f);
    EXPECT_EQ(again->transform().parent()->gameObject().name, "SaveFileSpawns");
    EXPECT_EQ(w.g.Data().trained_characters.Count(), 1u) << "re-creation makes no new record";
}

TEST(CharacterSave, NothingIsMadeOrSavedWithoutATemplateOrForAnotherScene) {
    PastureWorld w;
    w.Start();
    // The ghost has no template to build from. Both ways of making it return null, and the count
    // of 0 shows that no record is left behind.
    EXPECT_EQ(Character::Create(*w.ghost, Vector3::zero), nullptr);
    EXPECT_EQ(Character::CreateBuildMode(*w.ghost, Vector3::zero), nullptr);
    EXPECT_EQ(w.g.Data().trained_characters.Count(), 0u);

    // The id is known here and only the scene differs. Spawn refuses but keeps the record, since
    // the character still belongs to the other scene.
    auto elsewhere = w.g.Data().AddCharacter("goat", "Village", Vector3Data(1, 0, 0), QuaternionData(Quaternion::identity));
    EXPECT_EQ(Character::Spawn(elsewhere->uid, nullptr), nullptr);
    EXPECT_NE(w.g.Data().GetCharacter(elsewhere->uid), nullptr) << "the other scene's record stays";
    // The reverse case: the scene fits, but no definition has this id. The call after it uses a
    // uid with no record at all.
    auto unknown = w.g.Data().AddCharacter("unicorn", "Pasture", Vector3Data(1, 0, 0), QuaternionData(Quaternion::identity));
    EXPECT_EQ(Character::Spawn(unknown->uid, nullptr), nullptr);
    EXPECT_EQ(Character::Spawn("nobody", nullptr), nullptr);
}

// Made for placement it has no record until it is placed; removed, its record goes and the
// removal counts one kill for every player (a death has counted its own already).
TEST(CharacterSave, PlacementAddsTheRecordAndRemovalTakesIt) {
    PastureWorld w;
    w.Start();
    fixtures::FakePlayerCharacter first(0), second(1);
    Character* goat = Character::CreateBuildMode(*w.goat, {1, 0, 1});
    ASSERT_NE(goat, nullptr);
    EXPECT_FALSE(goat->HasUID());
    EXPECT_EQ(w.g.Data().trained_characters.Count(), 0u);
    // Placement is the step that gives the character its uid and its record; before it there is
    // nothing to save.
    goat->OnBuild();
    ASSERT_TRUE(goat->HasUID());
    const std::string uid = goat->GetUID();
    EXPECT_NE(w.g.Data().GetCharacter(uid), nullptr);

    Selectable* select = goat->GetSelectable();
    select->Destroy(0);
    // A repeated call must change nothing, or the kill count below would be 2 instead of 1.
    select->Destroy(0);   // removed once
    EXPECT_EQ(w.g.Data().GetCharacter(uid), nullptr);
    EXPECT_EQ(PlayerCharacterData::Get(0)->GetKillCount("goat"), 1);
    EXPECT_EQ(PlayerCharacterData::Get(1)->GetKillCount("goat"), 1);

    Character* killed = Character::Create(*w.goat, {3, 0, 3});
    killed->Kill();
    // The step gives the removal that follows a death time to run. The total must then be 2, one
    // from the removed goat and one from this death.
    w.g.world.Step(1.0f / 30);
    EXPECT_EQ(PlayerCharacterData::Get(0)->GetKillCount("goat"), 2) << "one per death, not two";
}

TEST(CharacterSave, CraftedKindsCreateCountAndListCharacters) {
    PastureWorld w;
    w.Start();
    platform::SceneObject* made = Craftable::Create(w.goat.get(), {0, 0, 5});
    ASSERT_NE(made, nullptr);
    ASSERT_NE(made->GetComponent<Character>(), nullptr);
    EXPECT_NE(w.g.Data().GetCharacter(made->GetComponent<Character>()->GetUID()), nullptr);
    Character::Create(*w.goat, {0, 0, 9})->Kill();
    EXPECT_EQ(Craftable::CountSceneObjects(w.goat.get(), Vector3::zero, 6), 1) << "the dead one is not counted";
    // The living character is exactly 5 units away, so a radius of 5 leaves it out while 6 takes
    // it in.
    EXPECT_EQ(Craftable::CountSceneObjects(w.goat.get(), Vector3::zero, 5), 0) << "strictly within range";
    EXPECT_EQ(Craftable::GetAllObjectsOf(w.goat.get()).size(), 2u) << "dead ones are listed";
    EXPECT_EQ(Character::GetNearest({0, 0, 8}, 10), Character::GetAllOf(w.goat.get()).back());
}

// A character placed in the scene keeps its place in a scene-object record, and once removed
// it destroys itself at every later load.
TEST(CharacterSave, AScenePlacedCharacterIsRemovedForGood) {
    PastureWorld w;
    w.Start();
    // Instantiated directly from the template, not through Create, to stand for a character that
    // came with the scene.
    platform::SceneObject& placed = w.g.world.Instantiate(*w.goat->character_prefab, {-4, 0, 0}, Quaternion::identity);
    Character* goat = placed.GetComponent<Character>();
    // The uid has to be set before the first step, because the scene-object record is made under
    // it then.
    goat->unique_id->SetUID("goat_placed");
    w.g.world.Step(1.0f / 30);
    ASSERT_NE(w.g.Data().GetSceneObject("goat_placed"), nullptr);
    // SaveData returns only the record of a created character, so it is null here although the
    // position is saved.
    EXPECT_EQ(goat->SaveData(), nullptr);
    goat->GetSelectable()->Destroy(0);
    EXPECT_TRUE(w.g.Data().IsObjectRemoved("goat_placed"));

    platform::SceneObject& later = w.g.world.Instantiate(*w.goat->character_prefab, {-4, 0, 0}, Quaternion::identity);
    later.GetComponent<UniqueID>()->SetUID("goat_placed");
    // A Ref turns empty when its object is destroyed, so it can be tested after the step where a
    // plain reference could not.
    platform::Ref<platform::SceneObject> ref = &later;
    w.g.world.Step(1.0f / 30);
    EXPECT_FALSE(ref) << "it destroys itself at its first frame";
}

// A character made for placement stands still while the player's build mode holds it, and gets
// its record, and walks, once it is placed.
TEST(CharacterSave, InBuildModeItStandsStillAndOnceBuiltItIsRecordedAndWalks) {
    PastureWorld w;
    w.Start();
    auto kid = std::make_shared<CharacterData>();
    kid->id = "goat";
    kid->character_prefab = PastureWorld::GoatTemplate(kid);
    // The template is held as const, so the cast is needed to add the Buildable. It must be added
    // before CreateBuildMode, which copies the components from the template.
    std::const_pointer_cast<platform::Template>(kid->character_prefab)->root.With<Buildable>();
    Character* goat = Character::CreateBuildMode(*kid, {1, 0, 1});
    ASSERT_NE(goat, nullptr);
    Buildable* build = goat->GetBuildable();
    ASSERT_NE(build, nullptr);
    // Set by hand in place of StartBuild, so no player is needed to hold the character.
    build->building_mode = true;
    goat->MoveTo({6, 0, 1});
    w.g.Run(1.0f);
    EXPECT_LT(Vector3::Distance(goat->transform().position(), {1, 0, 1}), 0.05f) << "held by the build mode";
    EXPECT_EQ(w.g.Data().trained_characters.Count(), 0u);

    // Ends the build mode and runs the placement, so the character gets its uid here without a
    // direct call to OnBuild.
    build->FinishBuild();
    ASSERT_TRUE(goat->HasUID());
    EXPECT_NE(w.g.Data().GetCharacter(goat->GetUID()), nullptr) << "placing it made its record";
    goat->MoveTo({6, 0, 1});
    EXPECT_TRUE(w.RunUntil(5, [&] { return goat->transform().position().x > 5; })) << "placed, it walks";
}

}  // namespace
}  // namespace Tillora
