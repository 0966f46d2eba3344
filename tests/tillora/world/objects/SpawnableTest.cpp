/*
 * Checks that objects made from a definition are recorded in the save, and that creation by kind
 * reaches the right maker. The spawn tests follow one path: Create puts an object in the scene and
 * a record in PlayerData under the same uid, Save and Load rebuild the object from that record,
 * and a kill removes both. The dispatch test puts its own functions into the static CraftedKinds
 * hooks and reads back what reached them. Those hooks and the DataFolder provider outlive a single
 * test, so BoulderWorld sets them before a game starts and clears them at its end.
 */
#include <gtest/gtest.h>

#include "tests/tillora/fixtures/GameWorld.h"
#include "tests/tillora/world/fixtures/WorldFakes.h"
#include "tillora/core/data/CharacterData.h"
#include "tillora/core/data/LootData.h"
#include "tillora/core/data/SpawnData.h"
#include "tillora/core/ids/UniqueID.h"
#include "tillora/core/save/PlayerData.h"
#include "tillora/world/destruct/Destructible.h"
#include "tillora/world/objects/Craftable.h"
#include "tillora/world/objects/Spawnable.h"

namespace Tillora {
namespace {

using platform::Vector3;

// The core's game world whose resource folder holds one spawn definition, "boulder", whose
// template carries a uid, a selectable, a destructible and the spawnable itself.
struct BoulderWorld {
    fixtures::GameWorld g;
    std::shared_ptr<SpawnData> boulder = std::make_shared<SpawnData>();
    std::shared_ptr<SpawnData> bare = std::make_shared<SpawnData>();   // without a template

    BoulderWorld() {
        CraftedKinds::Reset();
        RegisterWorldContent();
        boulder->id = "boulder";
        bare->id = "bare";
        auto tpl = std::make_shared<platform::Template>();
        tpl->root.name = "Boulder";
        // The definition owns the template through prefab, and the template owns this setup
        // function. Capturing a shared_ptr here would close that ring and neither would be freed,
        // so the function holds a weak one and locks it whenever an object is built.
        std::weak_ptr<const SpawnData> weak = boulder;
        tpl->root.With<UniqueID>()
            .With<Selectable>()
            .With<Destructible>()
            .With<Spawnable>([weak](Spawnable& s, platform::BuildContext&) { s.data = weak.lock(); });
        boulder->prefab = tpl;
        DataFolder::Assets assets{boulder, bare};
        // The lambda keeps its own copy of the list, and with it a share in both definitions,
        // until the provider is replaced. It ignores the folder name, so a lookup in whichever
        // folder gets the same two assets.
        DataFolder::SetProvider([assets](std::string_view) { return assets; });
    }
    ~BoulderWorld() {
        // The provider is static, so leaving it set would hand these definitions to the next test.
        DataFolder::SetProvider(nullptr);
        CraftedKinds::Reset();
    }
    BoulderWorld(const BoulderWorld&) = delete;
    BoulderWorld& operator=(const BoulderWorld&) = delete;
};

TEST(SpawnableSave, ASpawnedObjectIsSavedAndReCreatedAtTheNextLoadWithItsUid) {
    BoulderWorld w;
    PlayerData::NewGame("player");
    w.g.Start("Meadow");

    // The position is picked for its distance from the origin: the square root of 9 + 16 is
    // exactly 5, which lets the range checks below test the boundary itself.
    platform::SceneObject* made = Spawnable::Create(*w.boulder, {3, 0, 4}, platform::Quaternion::identity, 2);
    ASSERT_NE(made, nullptr);
    // Copied as a string because the object does not survive the load further down, while the uid
    // is what finds its successor.
    const std::string uid = made->GetComponent<UniqueID>()->unique_id;
    ASSERT_FALSE(uid.empty());
    auto record = w.g.Data().GetSpawnedObject(uid);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->id, "boulder");
    EXPECT_EQ(record->scene, "Meadow");
    EXPECT_EQ(made->transform().localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(Spawnable::CountInRange(*w.boulder, Vector3::zero, 5.01f), 1);
    EXPECT_EQ(Spawnable::CountInRange(*w.boulder, Vector3::zero, 5), 0) << "strictly within range";
    EXPECT_EQ(SObject::CountSceneObjects(w.boulder.get()), 1);

    ASSERT_TRUE(w.g.Game().Save());
    ASSERT_TRUE(TheGame::Load("player"));
    // The load needs some frames before the saved objects stand in the scene, so nothing is looked
    // up until they have run.
    w.g.Run(0.06f);
    ASSERT_EQ(Spawnable::GetAll().size(), 1u);
    Spawnable* again = Spawnable::GetByUID(uid);
    ASSERT_NE(again, nullptr) << "re-created with the saved uid";
    EXPECT_EQ(again->transform().position(), Vector3(3, 0, 4));
    EXPECT_EQ(again->transform().parent()->gameObject().name, "SaveFileSpawns");
    EXPECT_EQ(w.g.Data().spawned_objects.Count(), 1u) << "re-creation makes no new record";

    // Killed, its record goes and the next load leaves it out.
    again->GetComponent<Destructible>()->Kill();
    EXPECT_EQ(w.g.Data().GetSpawnedObject(uid), nullptr);
    ASSERT_TRUE(w.g.Game().Save());
    ASSERT_TRUE(TheGame::Load("player"));
    w.g.Run(0.06f);
    // Checked after a second load, since an empty list right after the kill would not show that
    // the save had forgotten the object too.
    EXPECT_TRUE(Spawnable::GetAll().empty());
}

TEST(SpawnableCreate, ADefinitionWithoutATemplateMakesNoRecord) {
    BoulderWorld w;
    PlayerData::NewGame("player");
    w.g.Start("Meadow");
    EXPECT_EQ(Spawnable::Create(*w.bare, Vector3::zero), nullptr);
    EXPECT_EQ(w.g.Data().spawned_objects.Count(), 0u);

    platform::SceneObject* first = Spawnable::Create(*w.boulder, Vector3::zero);
    platform::SceneObject* second = Spawnable::Create(*w.boulder, Vector3::zero);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->GetComponent<UniqueID>()->unique_id, second->GetComponent<UniqueID>()->unique_id);
    // Without a rotation argument, Create turns the object half round about the y axis. The angle
    // between the two is compared because a quaternion and its negative are the same rotation,
    // which a comparison by component would miss.
    EXPECT_LT(platform::Quaternion::Angle(first->transform().rotation(), platform::Quaternion::Euler(0, 180, 0)), 0.01f);
    EXPECT_EQ(Spawnable::GetAllOf(*w.boulder).size(), 2u);
}

TEST(SpawnableCreate, ARecordOfAnotherSceneIsNotSpawnedAndStays) {
    BoulderWorld w;
    PlayerData& data = *PlayerData::NewGame("player");
    w.g.Start("Meadow");
    // The record is written straight into the data, so no object stands behind it. Its scene is
    // Village while Meadow is running, which makes Spawn return null and leave the record for its
    // own scene.
    auto record = data.AddSpawnedObject("boulder", "Village", Vector3Data(1, 0, 0), QuaternionData(), 1);
    EXPECT_EQ(Spawnable::Spawn(record->uid, nullptr), nullptr);
    EXPECT_NE(data.GetSpawnedObject(record->uid), nullptr);
    EXPECT_EQ(Spawnable::Spawn("nobody", nullptr), nullptr);
}

TEST(SObjectCreate, DispatchesByKindAndDrawsLoot) {
    fixtures::WorldScope w;
    std::vector<std::string> made;
    CraftedKinds::create_item = [&made](const ItemData& item, const Vector3&, int quantity, float, const std::string&) {
        made.push_back(item.id + " x" + std::to_string(quantity));
        return &platform::World::Current().CreateObject("Item");
    };
    CraftedKinds::create_character = [&made](const CharacterData&, const Vector3&, const platform::Quaternion& rot) {
        // Adding 0.5 before the cast rounds to the nearest degree: 179.99 becomes 180.49 and is
        // cut to 180, where a bare cast would give 179.
        made.push_back("character " + std::to_string(static_cast<int>(rot.eulerAngles().y + 0.5f)));
        return &platform::World::Current().CreateObject("Character");
    };
    auto berry = std::make_shared<ItemData>();
    berry->id = "berry";
    auto cow = std::make_shared<CharacterData>();
    auto always = std::make_shared<LootData>();
    always->item = berry;
    always->quantity = 4;
    auto never = std::make_shared<LootData>();
    never->item = berry;
    // A probability below zero cannot be met by a draw of zero or more, so the outcome does not
    // hang on chance.
    never->probability = -1;

    EXPECT_NE(SObject::Create(berry.get(), Vector3::zero), nullptr);
    EXPECT_NE(SObject::Create(cow.get(), Vector3::zero), nullptr);
    EXPECT_NE(SObject::Create(always.get(), Vector3::zero), nullptr);
    EXPECT_EQ(SObject::Create(never.get(), Vector3::zero), nullptr);
    EXPECT_EQ(SObject::Create(nullptr, Vector3::zero), nullptr);
    // Five calls leave three entries. A plain item is made once, a character faces 180 degrees by
    // default, and loot passes on its own quantity of 4; the loot that fails its draw and the null
    // definition reach no maker.
    EXPECT_EQ(made, (std::vector<std::string>{"berry x1", "character 180", "berry x4"}));
    EXPECT_EQ(Craftable::CountSceneObjects(berry.get()), 0) << "no kind counts yet";

    // The answer depends on the range so that the two queries can be told apart: a count over the
    // whole scene has to ask with a range above 100 and gets 7, while a radius of 5 gets 2.
    CraftedKinds::items.count_in_range = [](const CraftData&, const Vector3&, float range) { return range > 100 ? 7 : 2; };
    EXPECT_EQ(CraftData::CountSceneObjects(berry.get()), 7) << "the whole scene";
    EXPECT_EQ(CraftData::CountObjectInRadius(berry.get(), Vector3::zero, 5), 2);
    EXPECT_EQ(CraftData::CountSceneObjects(cow.get()), 0) << "no character stands in the scene";
    EXPECT_NE(CraftData::Create(berry.get(), Vector3::zero), nullptr);
    EXPECT_EQ(made.back(), "berry x1");
}

}  // namespace
}  // namespace Tillora
