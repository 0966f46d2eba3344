/*
 * Checks the ids of scene objects: how they are generated, the registry that finds a live object
 * by its id, the sub ids derived from it, and the values and hidden states stored under them in
 * the save record. An object with an id is in the registry as soon as it is created; a new id
 * moves the entry and destruction removes it. Destruction is checked after a further world step.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/log/LogCapture.h"
#include "platform/random/Random.h"
#include "tests/tillora/fixtures/SaveFolder.h"
#include "tillora/core/save/PlayerData.h"
#include "tillora/core/ids/UniqueID.h"

namespace Tillora {
namespace {

using platform::SceneObject;
using platform::Template;

// An object with an id set before its creation hook, as a scene sets it.
UniqueID& Spawn(platform::World& world, const std::string& name, const std::string& id) {
    Template tpl;
    tpl.root.name = name;
    // The id is written straight to the field and not through SetUID, which leaves the
    // registration to the creation hook.
    tpl.root.With<UniqueID>([id](UniqueID& u, platform::BuildContext&) { u.unique_id = id; });
    return *world.Instantiate(tpl).GetComponent<UniqueID>();
}

TEST(UniqueIDGeneratorTest, IdsHaveElevenToSixteenCharactersOfLettersAndDigits) {
    UniqueID::SeedGenerator(7);
    std::set<size_t> lengths;
    std::set<char> characters;
    for (int i = 0; i < 2000; ++i) {
        // The upper bound is excluded: 11 and 17 give lengths from 11 to 16. If both bounds are
        // equal, as with 5 and 5 below, that is the length.
        const std::string id = UniqueID::GenerateUniqueID(11, 17);
        lengths.insert(id.size());
        characters.insert(id.begin(), id.end());
    }
    EXPECT_EQ(lengths, (std::set<size_t>{11, 12, 13, 14, 15, 16}));
    // 26 small letters, 26 capitals and 10 digits. 2000 ids of at least 11 characters make 22,000
    // draws or more, enough for each to turn up, and the fixed seed makes the result repeatable.
    EXPECT_EQ(characters.size(), 62u);
    for (char c : characters) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << c;
    EXPECT_EQ(UniqueID::GenerateUniqueID(5, 5).size(), 5u);
}

TEST(UniqueIDGeneratorTest, SeededGeneratorRepeatsAndIgnoresTheEngineRandomSource) {
    UniqueID::SeedGenerator(99);
    const std::string a = UniqueID::GenerateUniqueID(11, 17);
    UniqueID::SeedGenerator(99);
    EXPECT_EQ(UniqueID::GenerateUniqueID(11, 17), a);

    // Record uids must differ from run to run, so they never come from the engine's seeded source.
    platform::Random::InitState(0);
    const std::string first = UniqueID::GenerateUniqueID(11, 17);
    platform::Random::InitState(0);
    // Had the ids come from the engine's source, setting it to the same state would have produced
    // the same id twice.
    EXPECT_NE(UniqueID::GenerateUniqueID(11, 17), first);
}

class UniqueIDTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the world and its objects go while the folder
    // still exists.
    fixtures::SaveFolder folder;
    platform::World world;
};

TEST_F(UniqueIDTest, RegistryFindsLiveObjectsById) {
    platform::LogCapture log;
    UniqueID& gate = Spawn(world, "Gate", "gate_01");
    Spawn(world, "NoId", "");
    EXPECT_TRUE(UniqueID::HasID("gate_01"));
    EXPECT_EQ(UniqueID::GetByID("gate_01"), &gate.gameObject());
    EXPECT_FALSE(UniqueID::HasID(""));
    EXPECT_EQ(UniqueID::GetByID("nothing"), nullptr);

    gate.SetUID("gate_02");
    EXPECT_FALSE(UniqueID::HasID("gate_01"));
    EXPECT_EQ(UniqueID::GetByID("gate_02"), &gate.gameObject());
    world.Destroy(gate.gameObject());
    world.Step(0.02f);
    EXPECT_FALSE(UniqueID::HasID("gate_02"));
}

// With two objects under one id, the entry names the later one; destroying the other leaves it.
TEST_F(UniqueIDTest, DestroyingADuplicateKeepsTheEntryOfTheOtherObject) {
    UniqueID& first = Spawn(world, "First", "twin");
    UniqueID& second = Spawn(world, "Second", "twin");
    EXPECT_EQ(UniqueID::GetByID("twin"), &second.gameObject());
    // An object that goes takes the entry out only if the entry names that object.
    world.Destroy(first.gameObject());
    world.Step(0.02f);
    EXPECT_EQ(UniqueID::GetByID("twin"), &second.gameObject());
    world.Destroy(second.gameObject());
    world.Step(0.02f);
    EXPECT_FALSE(UniqueID::HasID("twin"));

    UniqueID& third = Spawn(world, "Third", "twin2");
    UniqueID& fourth = Spawn(world, "Fourth", "other");
    fourth.SetUID("twin2");
    // By now the entry for twin2 names the fourth object, which took it over through SetUID.
    third.SetUID("moved");
    EXPECT_EQ(UniqueID::GetByID("twin2"), &fourth.gameObject()) << "changing the id leaves the other's entry";
}

TEST_F(UniqueIDTest, SubIdsAreDerivedFromTheIdAndCached) {
    UniqueID& plant = Spawn(world, "Plant", "abc");
    EXPECT_EQ(plant.GetSubUID("water"), "abc_water");
    UniqueID& bare = Spawn(world, "Bare", "");
    EXPECT_EQ(bare.GetSubUID("water"), "");
    EXPECT_TRUE(bare.sub_dict.Empty()) << "nothing is cached without an id";
    bare.SetUID("xyz");
    EXPECT_EQ(bare.GetSubUID("water"), "xyz_water");
    // If the cache survived the change, GetSubUID would go on returning "xyz_water".
    bare.SetUID("new");
    EXPECT_EQ(bare.GetSubUID("water"), "new_water") << "a new id empties the cache";

    PlayerData* data = PlayerData::NewGame("player");
    data->SetCustomFloat(plant.GetSubUID("water"), 3);
    data->SetCustomInt(plant.GetSubUID("stage"), 2);
    data->SetCustomString(plant.GetSubUID("name"), "x");
    data->SetCustomInt("abc", 1);
    // Deletes the float, the int and the string stored under the plant's sub ids and then empties
    // the cache. The int under "abc" itself is not a sub id's value.
    plant.RemoveAllSubUIDs();
    EXPECT_TRUE(data->unique_floats.Empty());
    EXPECT_TRUE(data->unique_strings.Empty());
    EXPECT_EQ(data->unique_ids.Count(), 1u) << "the id's own value stays";
    EXPECT_TRUE(plant.sub_dict.Empty());
}

TEST_F(UniqueIDTest, HideAndShowAreRememberedInTheSaveData) {
    PlayerData* data = PlayerData::NewGame("player");
    UniqueID& gate = Spawn(world, "Gate", "gate_01");
    gate.Hide();
    EXPECT_FALSE(gate.gameObject().activeSelf());
    EXPECT_TRUE(data->IsObjectHidden("gate_01"));
    gate.Show();
    EXPECT_TRUE(gate.gameObject().activeSelf());
    // Show keeps the entry and marks it as not hidden, so an object that was shown again differs
    // from one without any record.
    EXPECT_TRUE(data->HasHiddenState("gate_01"));
    EXPECT_FALSE(data->IsObjectHidden("gate_01"));

    UniqueID& bare = Spawn(world, "Bare", "");
    bare.Hide();
    EXPECT_FALSE(bare.gameObject().activeSelf());
    // Still the gate's entry alone: without an id there is no key to store a state under.
    EXPECT_TRUE(data->hidden_objects.Count() == 1);
}

TEST_F(UniqueIDTest, ObjectMarkedHiddenHidesItselfAtItsFirstFrame) {
    PlayerData::NewGame("player")->HideObject("door_03");
    UniqueID& door = Spawn(world, "Door", "door_03");
    UniqueID& other = Spawn(world, "Other", "door_04");
    // Creation does not act on the hidden state; the object's first frame does.
    EXPECT_TRUE(door.gameObject().activeSelf());
    world.Step(0.02f);
    EXPECT_FALSE(door.gameObject().activeSelf());
    EXPECT_TRUE(other.gameObject().activeSelf());
}

TEST_F(UniqueIDTest, EmptyIdIsReportedOnlyInTheFirstMomentsOfTheRun) {
    platform::LogCapture log;
    Spawn(world, "Early", "");
    world.Step(0.02f);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning,
                             "UID is empty on Early. Make sure to generate UIDs with Tillora->Generate UID"));
    // Together with the step above, 11 frames or 0.22 s have passed, and an empty id is no longer
    // reported after that.
    world.StepFrames(10, 0.02f);
    log.Clear();
    Spawn(world, "Late", "");
    world.Step(0.02f);
    EXPECT_EQ(log.Count(), 0);
}

TEST_F(UniqueIDTest, EditorToolsGiveEveryObjectItsOwnId) {
    std::vector<UniqueID*> objs = {&Spawn(world, "A", "same"), &Spawn(world, "B", "same"), &Spawn(world, "C", ""),
                                   &Spawn(world, "D", "kept")};
    objs[2]->uid_prefix = "tree_";
    UniqueID::GenerateAll(objs);
    // The first holder of a repeated id keeps it and the second gets a new one. An empty id is
    // filled, with the prefix in front, and a unique one is left alone.
    EXPECT_EQ(objs[0]->unique_id, "same");
    EXPECT_NE(objs[1]->unique_id, "same");
    EXPECT_EQ(objs[2]->unique_id.rfind("tree_", 0), 0u);
    EXPECT_EQ(objs[3]->unique_id, "kept");
    std::set<std::string> ids;
    for (UniqueID* u : objs) ids.insert(u->unique_id);
    EXPECT_EQ(ids.size(), 4u);
    UniqueID::ClearAll(objs);
    for (UniqueID* u : objs) EXPECT_EQ(u->unique_id, "");

    objs[0]->uid_prefix = "p_";
    objs[0]->GenerateUIDEditor();
    EXPECT_FALSE(UniqueID::HasID(objs[0]->unique_id)) << "the editor form leaves the registry alone";
    objs[0]->GenerateUID();
    EXPECT_TRUE(UniqueID::HasID(objs[0]->unique_id));
}

}  // namespace
}  // namespace Tillora
