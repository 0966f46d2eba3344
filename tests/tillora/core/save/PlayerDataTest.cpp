/*
 * Checks the save data as a whole: its tables of world records, item moves between its
 * inventories, and the life of the one current data object through new game, save, load, unload
 * and delete. Tests of tables and item moves build a local object that never becomes current. The
 * others go through the static functions, which share the current data, the loaded file name and
 * the stored name of the last save, so there the order of calls matters. The fixture gives each
 * test a save folder of its own to work with.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Application.h"
#include "platform/storage/StoredSettings.h"
#include "tests/tillora/core/fixtures/Definitions.h"
#include "tests/tillora/fixtures/SaveFolder.h"
#include "tillora/core/save/PlayerData.h"
#include "tillora/core/save/SaveSystem.h"

namespace Tillora {
namespace {

using fixtures::SaveFolder;

class PlayerDataTest : public ::testing::Test {
protected:
    // Constructed anew for each test, as the framework makes a fresh fixture object every time;
    // the tests of last save and file lists count on starting without saves.
    SaveFolder folder;
};

TEST_F(PlayerDataTest, NewGameHoldsTheDefaults) {
    PlayerData* data = PlayerData::NewGame("farm");
    ASSERT_NE(data, nullptr);
    // NewGame makes its result the current data; the returned raw pointer is the same object that
    // Get hands out, so the caller does not own it.
    EXPECT_EQ(PlayerData::Get(), data);
    EXPECT_TRUE(PlayerData::IsLoaded());
    EXPECT_EQ(PlayerData::FileLoaded(), "farm");
    EXPECT_EQ(data->filename, "farm");
    EXPECT_EQ(data->version, platform::Application::version());
    EXPECT_TRUE(data->IsVersionValid());
    EXPECT_NE(data->last_save.ticks, 0);
    EXPECT_EQ(data->day, 1);
    EXPECT_FLOAT_EQ(data->day_time, 6);
    EXPECT_TRUE(data->new_day);
    EXPECT_FLOAT_EQ(data->master_volume, 1);
    EXPECT_FLOAT_EQ(data->music_volume, 1);
    EXPECT_FLOAT_EQ(data->sfx_volume, 1);
    EXPECT_EQ(data->current_scene, "");
    EXPECT_TRUE(data->IsNewGame());
    EXPECT_FALSE(data->IsWorldGenerated());
    EXPECT_TRUE(data->inventories.Empty());
    EXPECT_TRUE(data->world_regrowth.Empty());
    // Until a save is asked for, the new game exists in memory alone.
    EXPECT_FALSE(SaveSystem::DoesFileExist("farm")) << "a new game writes nothing";
}

TEST_F(PlayerDataTest, TotalTimeCountsGameHoursSinceTheStart) {
    PlayerData data("x");
    data.day = 3;
    data.day_time = 5.5f;
    // Day 1 counts as zero days gone, so day 3 at 5.5 gives 2 x 24 + 5.5 = 53.5.
    EXPECT_FLOAT_EQ(data.GetTotalTime(), 53.5f);
    data.play_time = 0.5f;
    EXPECT_FALSE(data.IsNewGame());
}

TEST_F(PlayerDataTest, WorldRecordsAreStoredUnderTheirUid) {
    PlayerData data("x");
    data.AddDroppedItem("apple", "Farm", {1, 2, 3}, 2, 5, "d1");
    // Reusing a uid replaces the record under it, so the count stays at 1. Leaving the uid out, as
    // further down, makes the function generate one.
    auto replaced = data.AddDroppedItem("pear", "Farm", {0, 0, 0}, 1, 0, "d1");
    EXPECT_EQ(data.dropped_items.Count(), 1u);
    EXPECT_EQ(data.GetDroppedItem("d1"), replaced);
    EXPECT_EQ(replaced->item_id, "pear");
    auto generated = data.AddDroppedItem("apple", "Farm", {}, 1, 0);
    EXPECT_GE(generated->uid.size(), 11u);
    EXPECT_EQ(data.GetDroppedItem(generated->uid), generated);
    data.RemoveDroppedItem("d1");
    EXPECT_EQ(data.GetDroppedItem("d1"), nullptr);

    auto built = data.AddConstruction("campfire", "Farm", {4, 0, 4}, QuaternionData(0, 0, 0, 1), 50);
    EXPECT_EQ(data.GetConstructed(built->uid)->construction_id, "campfire");
    // The getter hands out the stored record itself and not a copy, so this change shows through
    // the pointer received from AddConstruction.
    data.GetConstructed(built->uid)->durability = 20;
    EXPECT_FLOAT_EQ(built->durability, 20) << "callers change the record in place";
    data.RemoveConstruction(built->uid);
    EXPECT_EQ(data.GetConstructed(built->uid), nullptr);

    auto plant = data.AddPlant("carrot", "Farm", {}, {}, 0);
    data.GrowPlant(plant->uid, 2);
    // An unknown uid is ignored; the count below proves that it does not create a plant.
    data.GrowPlant("missing", 2);
    EXPECT_EQ(data.GetSowedPlant(plant->uid)->growth_stage, 2);
    EXPECT_EQ(data.sowed_plants.Count(), 1u);

    auto spawned = data.AddSpawnedObject("bush", "Forest", {}, {}, 1.5f);
    EXPECT_EQ(data.GetSpawnedObject(spawned->uid)->id, "bush");
    auto regrowth = std::make_shared<RegrowthData>();
    regrowth->data_id = "tree";
    // The key is passed separately because it differs from the record's data_id, which names what
    // grows back.
    data.AddWorldRegrowth("r1", regrowth);
    EXPECT_TRUE(data.HasWorldRegrowth("r1"));
    data.RemoveWorldRegrowth("r1");
    EXPECT_FALSE(data.HasWorldRegrowth("r1"));
}

TEST_F(PlayerDataTest, SceneObjectRecordBelongsToOneScene) {
    PlayerData data("x");
    auto placed = data.GetOrCreateSceneObject("npc", "Village");
    placed->pos = {5, 0, 5};
    EXPECT_EQ(data.GetOrCreateSceneObject("npc", "Village"), placed);
    // Records are keyed by uid alone. Asking from another scene therefore replaces the Village
    // record with a fresh one, and the position 5, 0, 5 is not carried over. The old pointer stays
    // alive but no longer belongs to the data.
    auto moved = data.GetOrCreateSceneObject("npc", "Forest");
    EXPECT_NE(moved, placed);
    EXPECT_EQ(moved->scene, "Forest");
    EXPECT_EQ(moved->pos, Vector3Data()) << "a new record at the zero position";
    EXPECT_EQ(data.scene_objects.Count(), 1u);
    EXPECT_EQ(data.GetOrCreateSceneObject("", "Forest"), nullptr);
}

TEST_F(PlayerDataTest, CharacterPositionGoesToTheCreatedCharacterFirst) {
    PlayerData data("x");
    auto trained = data.AddCharacter("chicken", "Farm", {}, {});
    // The uid is looked up among the created characters first. Only when it is not found there, as
    // with the npc below, is the position kept in a scene-object record, which is created when
    // needed.
    data.SetCharacterPosition(trained->uid, "Barn", {1, 0, 1}, QuaternionData(0, 1, 0, 0));
    EXPECT_EQ(trained->scene, "Barn");
    EXPECT_EQ(trained->pos, Vector3Data(1, 0, 1));
    EXPECT_TRUE(data.scene_objects.Empty()) << "never a scene-object record for a created character";
    data.SetCharacterPosition("npc", "Village", {2, 0, 2}, {});
    EXPECT_EQ(data.GetSceneObject("npc")->pos, Vector3Data(2, 0, 2));
    data.RemoveCharacter(trained->uid);
    EXPECT_EQ(data.GetCharacter(trained->uid), nullptr);
}

TEST_F(PlayerDataTest, RemovedAndHiddenObjects) {
    PlayerData data("x");
    data.RemoveObject("");
    data.HideObject("");
    data.ShowObject("");
    EXPECT_TRUE(data.removed_objects.Empty());
    EXPECT_TRUE(data.hidden_objects.Empty());
    data.RemoveObject("rock");
    EXPECT_TRUE(data.IsObjectRemoved("rock"));
    data.ClearRemovedObject("rock");
    EXPECT_FALSE(data.IsObjectRemoved("rock"));
    data.HideObject("gate");
    EXPECT_TRUE(data.IsObjectHidden("gate"));
    data.ShowObject("gate");
    EXPECT_FALSE(data.IsObjectHidden("gate"));
    // Showing an object keeps its entry with the state set to visible, so an object shown on
    // purpose can be told from one never touched, like the door.
    EXPECT_TRUE(data.HasHiddenState("gate"));
    EXPECT_FALSE(data.HasHiddenState("door"));
}

TEST_F(PlayerDataTest, CustomValuesLiveInThreeIndependentTables) {
    PlayerData data("x");
    EXPECT_EQ(data.GetCustomString("missing"), "");
    EXPECT_EQ(data.GetCustomInt("missing"), 0);
    EXPECT_FLOAT_EQ(data.GetCustomFloat("missing"), 0);
    data.SetCustomInt("", 1);
    data.SetCustomFloat("", 1);
    data.SetCustomString("", "x");
    EXPECT_TRUE(data.unique_ids.Empty() && data.unique_floats.Empty() && data.unique_strings.Empty());
    // One key may be used in all three tables at once; setting or removing it in one leaves the
    // others alone until RemoveAllCustom clears it from each.
    data.SetCustomInt("k", 4);
    data.SetCustomFloat("k", 2.5f);
    data.SetCustomString("k", "text");
    data.SetCustomInt("k", 5);
    EXPECT_EQ(data.GetCustomInt("k"), 5);
    EXPECT_FLOAT_EQ(data.GetCustomFloat("k"), 2.5f);
    data.RemoveCustomFloat("k");
    EXPECT_FALSE(data.HasCustomFloat("k"));
    EXPECT_TRUE(data.HasCustomInt("k"));
    data.RemoveAllCustom("k");
    EXPECT_FALSE(data.HasCustomInt("k") || data.HasCustomString("k"));
}

TEST_F(PlayerDataTest, SwapRefusesToPutABagIntoABag) {
    fixtures::Definitions defs;
    auto bag = defs.Item("bag", 1);
    bag->type = ItemType::Equipment;
    // A bag size above zero is what sets this item apart from the other equipment as a bag.
    bag->bag_size = 6;
    defs.Item("rope");
    defs.Load();
    PlayerData data("x");
    auto main = data.GetInventory(InventoryType::Inventory, 0);
    auto inside = data.GetInventory(InventoryType::Bag, "bagUid");
    // The stack's uid equals the uid of the inventory opened for the bag, which ties the item to
    // its contents.
    main->AddItemAt("bag", 0, 1, 0, "bagUid");
    inside->AddItemAt("rope", 0, 1, 0, "");

    // The swap would put the bag into its own contents. It is refused whole, so the rope does not
    // move either.
    data.SwapInventoryItems(*main, 0, *inside, 0);
    EXPECT_EQ(main->GetItem(0)->item_id, "bag");
    data.SwapInventoryItems(*inside, 0, *main, 0);
    EXPECT_EQ(main->GetItem(0)->item_id, "bag") << "refused in either direction";

    // The bag stays in slot 0 and takes no part, so the rope may leave it for the free slot 5.
    data.SwapInventoryItems(*inside, 0, *main, 5);
    EXPECT_EQ(main->GetItem(5)->item_id, "rope");
    EXPECT_EQ(inside->GetItem(0), nullptr) << "a slot whose partner was empty loses its record";
}

TEST_F(PlayerDataTest, CombineAddsTheWholeFirstStackOntoTheSecond) {
    PlayerData data("x");
    auto a = data.GetInventory(InventoryType::Inventory, 0);
    auto b = data.GetInventory(InventoryType::Storage, "chest");
    a->AddItemAt("jar", 1, 2, 10, "ua");
    b->AddItemAt("jar", 3, 2, 4, "ub");
    b->AddItemAt("rope", 4, 1, 0, "");
    // Slot 4 holds rope, so nothing may change on either side, and the jars are still there for
    // the real combination that follows.
    data.CombineInventoryItems(*a, 1, *b, 4);
    EXPECT_EQ(a->CountItem("jar"), 2) << "different items do nothing";
    data.CombineInventoryItems(*a, 1, *b, 3);
    EXPECT_EQ(a->GetItem(1), nullptr);
    // The quantities add up to 4, the durability is the weighted mean (2 x 10 + 2 x 4) / 4 = 7,
    // and the uid comes from the stack that was moved.
    EXPECT_EQ(*b->GetItem(3), InventoryItemData("jar", 4, 7, "ua"));
    data.CombineInventoryItems(*a, 1, *b, 3);
    EXPECT_EQ(b->GetItem(3)->quantity, 4) << "an empty slot does nothing";
}

TEST_F(PlayerDataTest, LoadReadsOnlyWhenAnotherFileIsAsked) {
    auto saved = std::make_shared<PlayerData>("farm");
    saved->day = 9;
    ASSERT_TRUE(PlayerData::Save("farm", saved));
    // Save has made this object current, so the change reaches memory but not the file, which
    // still says 9. The two numbers tell below which source Load used.
    PlayerData::Get()->day = 10;
    EXPECT_EQ(PlayerData::Load("farm")->day, 10) << "the same file is already current";
    // Dropping the current data is what forces the next Load to read the file again.
    PlayerData::Unload();
    EXPECT_FALSE(PlayerData::IsLoaded());
    EXPECT_EQ(PlayerData::Load("farm")->day, 9);
    EXPECT_EQ(PlayerData::FileLoaded(), "farm");
    // Even a failed load gives up the current data, so unsaved changes in it are lost to the
    // caller.
    EXPECT_EQ(PlayerData::Load("other"), nullptr) << "a missing file clears the current data";
    EXPECT_EQ(PlayerData::Get(), nullptr);
    EXPECT_EQ(PlayerData::AutoLoad("other")->filename, "other");
    // AutoLoad returns whatever is current without looking at the name, even though a saved farm
    // exists. It loads or starts a game only when there is no current data.
    EXPECT_EQ(PlayerData::AutoLoad("farm")->filename, "other") << "current data stays";
}

TEST_F(PlayerDataTest, LastSaveNameDecidesWhatLoadLastOpens) {
    // With no name stored, a default name is returned; HasLastSave tells whether a save really
    // stands behind it.
    EXPECT_EQ(PlayerData::GetLastSave(), "player");
    EXPECT_FALSE(PlayerData::HasLastSave());
    EXPECT_EQ(PlayerData::LoadLast()->filename, "player");
    PlayerData::Unload();

    auto data = std::make_shared<PlayerData>("farm");
    data->day = 5;
    ASSERT_TRUE(PlayerData::Save("farm", data));
    EXPECT_EQ(SaveSystem::GetLastSave(), "farm");
    EXPECT_TRUE(PlayerData::HasLastSave());
    PlayerData::Unload();
    // Reads the settings back from storage, so the name of the last save must have been written
    // out and not just held in memory.
    platform::StoredSettings::Reload();
    EXPECT_EQ(PlayerData::LoadLast()->day, 5);
    // Without a name NewGame takes that of the last save, here farm rather than the default.
    EXPECT_EQ(PlayerData::NewGame()->filename, "farm");
}

TEST_F(PlayerDataTest, SaveStampsTheDataAndMakesItCurrent) {
    // Has neither a name nor a proper version at first, so both values checked below must come
    // from Save.
    auto data = std::make_shared<PlayerData>();
    data->version = "old";
    ASSERT_TRUE(PlayerData::Save("slot", data));
    EXPECT_EQ(PlayerData::Get(), data.get());
    EXPECT_EQ(PlayerData::FileLoaded(), "slot");
    EXPECT_EQ(data->filename, "slot");
    EXPECT_EQ(data->version, platform::Application::version());
    EXPECT_NE(data->last_save.ticks, 0);
    data->day = 7;
    // Saves under the name stamped by the first save, which is why that call has to come first.
    ASSERT_TRUE(data->Save());
    PlayerData::Unload();
    EXPECT_EQ(PlayerData::Load("slot")->day, 7);
}

TEST_F(PlayerDataTest, SaveWithoutNameOrDataWritesAndChangesNothing) {
    PlayerData* current = PlayerData::NewGame("farm");
    // The valid data object shows that the name alone causes this refusal; in the next call it is
    // the other way round. Both are turned down before the current data or the last save name is
    // touched.
    EXPECT_FALSE(PlayerData::Save("", std::make_shared<PlayerData>("x")));
    EXPECT_FALSE(PlayerData::Save("farm", nullptr));
    EXPECT_EQ(PlayerData::Get(), current);
    EXPECT_TRUE(SaveSystem::GetAllSave().empty());
    EXPECT_EQ(SaveSystem::GetLastSave(), "");
}

TEST_F(PlayerDataTest, DeleteOfTheCurrentNameStartsItAnew) {
    auto data = std::make_shared<PlayerData>("farm");
    data->day = 4;
    ASSERT_TRUE(PlayerData::Save("farm", data));
    // The second save makes other the current data, so deleting farm next concerns a name that is
    // not in use.
    ASSERT_TRUE(PlayerData::Save("other", std::make_shared<PlayerData>("other")));
    PlayerData* current = PlayerData::Get();
    PlayerData::Delete("farm");
    EXPECT_EQ(PlayerData::Get(), current) << "deleting another name leaves the data alone";
    EXPECT_FALSE(PlayerData::HasSave("farm"));

    // Deleting the name in use removes the file and puts fresh data of the same name in its place,
    // so callers must fetch the pointer again. The fresh data is not written, hence HasSave stays
    // false.
    PlayerData::Delete("other");
    ASSERT_NE(PlayerData::Get(), nullptr);
    EXPECT_NE(PlayerData::Get(), current);
    EXPECT_EQ(PlayerData::Get()->filename, "other");
    EXPECT_TRUE(PlayerData::Get()->IsNewGame());
    EXPECT_FALSE(PlayerData::HasSave("other"));

    PlayerData::Unload();
    PlayerData::Delete("");
    EXPECT_EQ(PlayerData::Get(), nullptr) << "a refused name deletes nothing and starts nothing";
}

}  // namespace
}  // namespace Tillora
