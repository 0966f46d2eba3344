/*
 * Keeps one game state current in a static shared pointer, beside the name it goes under, and
 * moves it between memory and disk through SaveSystem. NewGame, Load and Reload replace that state
 * whole and run FixData on it before returning it. Save stamps the state, makes it current and
 * writes it, and undoes all three in memory if the write fails. The other instance methods work on
 * the tables inside one state, and their changes stay in memory until the next Save. Inventories,
 * player characters and scene objects are created on first request.
 */
#include "tillora/core/save/PlayerData.h"

#include <utility>

#include "platform/core/Application.h"
#include "tillora/core/data/ItemData.h"
#include "tillora/core/save/SaveSystem.h"
#include "tillora/core/ids/UniqueID.h"

namespace Tillora {

// Set and cleared together with file_loaded, except when Load fails: the pointer is then null and
// the name stays as it was. Test the pointer, not the name, to learn whether there is data.
std::shared_ptr<PlayerData> PlayerData::player_data;
std::string PlayerData::file_loaded;

namespace {

// Used by GetLastSave when SaveSystem has no name stored, so a first run still has a name to load
// or start under.
constexpr const char* kDefaultSaveName = "player";

// Makes the key for records added without one: dropped items, constructions, plants, characters
// and spawned objects.
std::string NewUid() { return UniqueID::GenerateUniqueID(11, 17); }

// Tests for the key alone, not the value: a stored 0 or empty text still counts as present.
template <class T>
bool Has(const KeyedTable<std::string, T>& table, const std::string& key) {
    return table.Contains(key);
}

}  // namespace

// Leaves the other fields at their defaults from the class, so a new game starts on day 1 at hour
// 6 with empty tables.
PlayerData::PlayerData(std::string name)
    : filename(std::move(name)), version(platform::Application::version()), last_save(platform::SaveDateTime::Now()) {}

// ---- the current data

PlayerData* PlayerData::Get() { return player_data.get(); }
// Holding this pointer keeps the instance alive after a load or new game replaces it. The plain
// pointer from Get gives no such hold, so fetch it again after any call that can change the
// current data.
std::shared_ptr<PlayerData> PlayerData::GetShared() { return player_data; }
const std::string& PlayerData::FileLoaded() { return file_loaded; }
// Needs both data and a name. It is also true for a named new game that has never been written, so
// it does not prove that a file exists; HasSave answers that.
bool PlayerData::IsLoaded() { return player_data && !file_loaded.empty(); }

// Works in memory only: any current data is let go without being saved, and no file appears until
// Save.
PlayerData* PlayerData::NewGame(const std::string& name) {
    file_loaded = name;
    player_data = std::make_shared<PlayerData>(name);
    player_data->FixData();
    return player_data.get();
}

PlayerData* PlayerData::NewGame() { return NewGame(GetLastSave()); }

std::string PlayerData::GetLastSave() {
    std::string name = SaveSystem::GetLastSave();
    return name.empty() ? kDefaultSaveName : name;
}

// Reads the file only when the name differs from the current one or there is no data; otherwise
// the data in memory is returned with its unsaved changes. Use Reload to force a read.
PlayerData* PlayerData::Load(const std::string& name) {
    if (!player_data || file_loaded != name) {
        // The result is assigned straight to the current pointer, so a failed read drops the old
        // data and the method returns null.
        player_data = SaveSystem::LoadFile<PlayerData>(name);
        if (player_data) {
            file_loaded = name;
            player_data->FixData();
        }
    }
    return player_data.get();
}

// Data already in memory wins whatever its name: with "a" current, asking for "b" returns "a".
// Only without data is the file tried, and a new game started under the name if that gives
// nothing.
PlayerData* PlayerData::AutoLoad(const std::string& name) {
    if (!player_data) Load(name);
    if (!player_data) NewGame(name);
    return player_data.get();
}

PlayerData* PlayerData::Reload(const std::string& name) {
    // Held in a local until the read is known to have worked, so a failure leaves the current data
    // in place. It reads even when the name is already current, which discards unsaved changes.
    std::shared_ptr<PlayerData> loaded = SaveSystem::LoadFile<PlayerData>(name);
    if (!loaded) return nullptr;
    player_data = std::move(loaded);
    file_loaded = name;
    player_data->FixData();
    return player_data.get();
}

// Returns the data in memory, not the last save, when there is any, because AutoLoad stops there.
PlayerData* PlayerData::LoadLast() { return AutoLoad(GetLastSave()); }

bool PlayerData::HasSave(const std::string& name) { return SaveSystem::DoesFileExist(name); }
bool PlayerData::HasLastSave() { return HasSave(GetLastSave()); }

bool PlayerData::Save() {
    // Data that no shared owner holds is saved (and made current) as a copy.
    std::shared_ptr<PlayerData> self = weak_from_this().lock();
    // The copy becomes the current data if the write succeeds, while the object this was called on
    // keeps its old name and stamps. Later changes to that object do not reach the current data.
    if (!self) self = std::make_shared<PlayerData>(*this);
    // Uses the current name, not this object's filename. With no name set, as after Unload, the
    // static Save refuses and returns false.
    return Save(file_loaded, std::move(self));
}

bool PlayerData::Save(const std::string& name, std::shared_ptr<PlayerData> data) {
    if (!data || name.empty()) return false;
    PlayerData& saved = *data;
    // Everything the attempt is about to change is kept here, both the stamps in the data and the
    // two statics, so that a failed write can be undone.
    std::string old_filename = saved.filename;
    std::string old_version = saved.version;
    const platform::SaveDateTime old_last_save = saved.last_save;
    std::shared_ptr<PlayerData> old_current = player_data;
    std::string old_file_loaded = file_loaded;
    // Stamped before the write so that the file itself carries the new name, time and version.
    saved.filename = name;
    saved.last_save = platform::SaveDateTime::Now();
    saved.version = platform::Application::version();
    // The reference saved stays valid after this move, because player_data now owns the object.
    player_data = std::move(data);
    file_loaded = name;
    if (!SaveSystem::SaveFile(name, saved)) {
        // Nothing reached the disk: the game goes on as before the attempt.
        saved.filename = std::move(old_filename);
        // The fields are put back before player_data is, since that assignment may release the
        // last owner of the object saved refers to.
        saved.version = std::move(old_version);
        saved.last_save = old_last_save;
        player_data = std::move(old_current);
        file_loaded = std::move(old_file_loaded);
        return false;
    }
    // Reached only after a successful write, so a failed attempt never becomes the save that
    // LoadLast looks for.
    SaveSystem::SetLastSave(name);
    return true;
}

void PlayerData::Unload() {
    player_data.reset();
    file_loaded.clear();
}

// Deleting the save in use also resets the game in memory to a new one under the same name, which
// has no file until it is saved. Deleting another save leaves the current data alone.
void PlayerData::Delete(const std::string& name) {
    if (!SaveSystem::IsValidFilename(name)) return;
    if (name == file_loaded) NewGame(name);
    SaveSystem::DeleteFile(name);
}

// Runs after each load and new game, before the data is returned. An entry may hold a null record,
// so each pointer is tested first.
void PlayerData::FixData() {
    // Tables read as empty when a file lacks them; only the records inside need repair.
    for (auto& [id, player] : player_characters) {
        if (player) player->FixData();
    }
    for (auto& [uid, inventory] : inventories) {
        if (inventory) inventory->FixData();
    }
}

// ---- queries

bool PlayerData::IsNewGame() const { return play_time < 0.0001f; }
bool PlayerData::IsWorldGenerated() const { return world_seed != 0; }
// Day 1 counts from its hour 0: day 3 at hour 6 gives 6 + 2 * 24 = 54, and a fresh game starts at
// 6, not 0.
float PlayerData::GetTotalTime() const { return day_time + static_cast<float>(day - 1) * 24.0f; }
// Exact text comparison, so data from any other app version gives false until a Save stamps it
// again.
bool PlayerData::IsVersionValid() const { return version == platform::Application::version(); }

// ---- world records

std::shared_ptr<DroppedItemData> PlayerData::AddDroppedItem(const std::string& item_id, const std::string& scene,
                                                            const Vector3Data& pos, int quantity, float durability) {
    return AddDroppedItem(item_id, scene, pos, quantity, durability, NewUid());
}

std::shared_ptr<DroppedItemData> PlayerData::AddDroppedItem(const std::string& item_id, const std::string& scene,
                                                            const Vector3Data& pos, int quantity, float durability,
                                                            const std::string& uid) {
    // An earlier record under the same uid is dropped, not merged: nothing of its item, quantity
    // or place carries over.
    dropped_items.Remove(uid);
    auto record = std::make_shared<DroppedItemData>();
    record->uid = uid;
    record->item_id = item_id;
    record->scene = scene;
    record->pos = pos;
    record->quantity = quantity;
    record->durability = durability;
    dropped_items.Set(uid, record);
    return record;
}

void PlayerData::RemoveDroppedItem(const std::string& uid) { dropped_items.Remove(uid); }
std::shared_ptr<DroppedItemData> PlayerData::GetDroppedItem(const std::string& uid) const {
    return FindRecord(dropped_items, uid);
}

std::shared_ptr<BuiltConstructionData> PlayerData::AddConstruction(const std::string& construct_id,
                                                                   const std::string& scene, const Vector3Data& pos,
                                                                   const QuaternionData& rot, float durability) {
    auto record = std::make_shared<BuiltConstructionData>();
    record->uid = NewUid();
    record->construction_id = construct_id;
    record->scene = scene;
    record->pos = pos;
    record->rot = rot;
    record->durability = durability;
    // The uid is both the table key and a field of the record, so the two must stay equal; code
    // holding only the record can then still remove it by uid.
    built_constructions.Set(record->uid, record);
    return record;
}

void PlayerData::RemoveConstruction(const std::string& uid) { built_constructions.Remove(uid); }
std::shared_ptr<BuiltConstructionData> PlayerData::GetConstructed(const std::string& uid) const {
    return FindRecord(built_constructions, uid);
}

std::shared_ptr<SowedPlantData> PlayerData::AddPlant(const std::string& plant_id, const std::string& scene,
                                                     const Vector3Data& pos, const QuaternionData& rot, int stage) {
    auto record = std::make_shared<SowedPlantData>();
    record->uid = NewUid();
    record->plant_id = plant_id;
    record->scene = scene;
    record->pos = pos;
    record->rot = rot;
    record->growth_stage = stage;
    sowed_plants.Set(record->uid, record);
    return record;
}

// Sets the stage outright instead of adding to it, and does nothing for an unknown uid.
void PlayerData::GrowPlant(const std::string& plant_uid, int stage) {
    if (auto record = FindRecord(sowed_plants, plant_uid)) record->growth_stage = stage;
}

void PlayerData::RemovePlant(const std::string& uid) { sowed_plants.Remove(uid); }
std::shared_ptr<SowedPlantData> PlayerData::GetSowedPlant(const std::string& uid) const {
    return FindRecord(sowed_plants, uid);
}

std::shared_ptr<TrainedCharacterData> PlayerData::AddCharacter(const std::string& character_id,
                                                               const std::string& scene, const Vector3Data& pos,
                                                               const QuaternionData& rot) {
    auto record = std::make_shared<TrainedCharacterData>();
    record->uid = NewUid();
    record->character_id = character_id;
    record->scene = scene;
    record->pos = pos;
    record->rot = rot;
    trained_characters.Set(record->uid, record);
    return record;
}

void PlayerData::RemoveCharacter(const std::string& uid) { trained_characters.Remove(uid); }
std::shared_ptr<TrainedCharacterData> PlayerData::GetCharacter(const std::string& uid) const {
    return FindRecord(trained_characters, uid);
}

// A trained character is looked for first and takes the new scene as well. Any other uid is
// treated as an object placed in the scene, whose record is created if needed; an empty uid with
// no record changes nothing.
void PlayerData::SetCharacterPosition(const std::string& uid, const std::string& scene, const Vector3Data& pos,
                                      const QuaternionData& rot) {
    if (auto trained = FindRecord(trained_characters, uid)) {
        trained->scene = scene;
        trained->pos = pos;
        trained->rot = rot;
        return;
    }
    if (auto placed = GetOrCreateSceneObject(uid, scene)) {
        placed->pos = pos;
        placed->rot = rot;
    }
}

// A record counts only for the scene it was made in. If "a" is stored for "farm" and asked for in
// "cave", a fresh record replaces the farm one, and its old position and rotation are lost.
std::shared_ptr<SceneObjectData> PlayerData::GetOrCreateSceneObject(const std::string& uid, const std::string& scene) {
    auto present = FindRecord(scene_objects, uid);
    if (present && present->scene == scene) return present;
    if (uid.empty()) return nullptr;
    auto record = std::make_shared<SceneObjectData>();
    record->uid = uid;
    record->scene = scene;
    scene_objects.Set(uid, record);
    return record;
}

std::shared_ptr<SceneObjectData> PlayerData::GetSceneObject(const std::string& uid) const {
    return FindRecord(scene_objects, uid);
}

std::shared_ptr<SpawnedData> PlayerData::AddSpawnedObject(const std::string& id, const std::string& scene,
                                                          const Vector3Data& pos, const QuaternionData& rot,
                                                          float scale) {
    auto record = std::make_shared<SpawnedData>();
    record->id = id;
    // Several spawned objects may share one id; the new uid tells them apart and is the key to
    // remove them by.
    record->uid = NewUid();
    record->scene = scene;
    record->pos = pos;
    record->rot = rot;
    record->scale = scale;
    spawned_objects.Set(record->uid, record);
    return record;
}

void PlayerData::RemoveSpawnedObject(const std::string& uid) { spawned_objects.Remove(uid); }
std::shared_ptr<SpawnedData> PlayerData::GetSpawnedObject(const std::string& uid) const {
    return FindRecord(spawned_objects, uid);
}

void PlayerData::AddWorldRegrowth(const std::string& uid, std::shared_ptr<RegrowthData> data) {
    world_regrowth.Set(uid, std::move(data));
}

void PlayerData::RemoveWorldRegrowth(const std::string& uid) { world_regrowth.Remove(uid); }
std::shared_ptr<RegrowthData> PlayerData::GetWorldRegrowth(const std::string& uid) const {
    return FindRecord(world_regrowth, uid);
}
bool PlayerData::HasWorldRegrowth(const std::string& uid) const { return Has(world_regrowth, uid); }

// ---- removed and hidden scene objects

void PlayerData::RemoveObject(const std::string& uid) {
    if (!uid.empty()) removed_objects.Set(uid, 1);
}

void PlayerData::ClearRemovedObject(const std::string& uid) { removed_objects.Remove(uid); }

// Needs a value above 0, so a missing entry and a stored 0 both mean not removed.
bool PlayerData::IsObjectRemoved(const std::string& uid) const {
    const int* value = removed_objects.Find(uid);
    return value && *value > 0;
}

void PlayerData::HideObject(const std::string& uid) {
    if (!uid.empty()) hidden_objects.Set(uid, 1);
}

void PlayerData::ShowObject(const std::string& uid) {
    // Stores 0 instead of erasing the entry, so HasHiddenState stays true and an object shown on
    // purpose can be told from one never hidden or shown.
    if (!uid.empty()) hidden_objects.Set(uid, 0);
}

bool PlayerData::IsObjectHidden(const std::string& uid) const {
    const int* value = hidden_objects.Find(uid);
    return value && *value > 0;
}

bool PlayerData::HasHiddenState(const std::string& uid) const { return Has(hidden_objects, uid); }

// ---- custom values

void PlayerData::SetCustomInt(const std::string& unique_id, int val) {
    if (!unique_id.empty()) unique_ids.Set(unique_id, val);
}

void PlayerData::SetCustomFloat(const std::string& unique_id, float val) {
    if (!unique_id.empty()) unique_floats.Set(unique_id, val);
}

void PlayerData::SetCustomString(const std::string& unique_id, const std::string& val) {
    if (!unique_id.empty()) unique_strings.Set(unique_id, val);
}

// A missing key reads as 0, the same as a stored 0; HasCustomInt tells them apart. The float and
// string getters work alike, with 0 and empty text.
int PlayerData::GetCustomInt(const std::string& unique_id) const {
    const int* value = unique_ids.Find(unique_id);
    return value ? *value : 0;
}

float PlayerData::GetCustomFloat(const std::string& unique_id) const {
    const float* value = unique_floats.Find(unique_id);
    return value ? *value : 0;
}

std::string PlayerData::GetCustomString(const std::string& unique_id) const {
    const std::string* value = unique_strings.Find(unique_id);
    return value ? *value : "";
}

bool PlayerData::HasCustomInt(const std::string& unique_id) const { return Has(unique_ids, unique_id); }
bool PlayerData::HasCustomFloat(const std::string& unique_id) const { return Has(unique_floats, unique_id); }
bool PlayerData::HasCustomString(const std::string& unique_id) const { return Has(unique_strings, unique_id); }
void PlayerData::RemoveCustomInt(const std::string& unique_id) { unique_ids.Remove(unique_id); }
void PlayerData::RemoveCustomFloat(const std::string& unique_id) { unique_floats.Remove(unique_id); }
void PlayerData::RemoveCustomString(const std::string& unique_id) { unique_strings.Remove(unique_id); }

// The three tables are separate, so one key can hold a number, a float and a text at once; this
// clears all of them.
void PlayerData::RemoveAllCustom(const std::string& unique_id) {
    RemoveCustomString(unique_id);
    RemoveCustomFloat(unique_id);
    RemoveCustomInt(unique_id);
}

// ---- inventories and players

std::shared_ptr<InventoryData> PlayerData::GetInventory(InventoryType type, const std::string& inventory_uid) {
    if (inventory_uid.empty()) return nullptr;
    // A stored inventory is returned with the type it already has, even if another is asked for.
    if (auto present = FindRecord(inventories, inventory_uid)) return present;
    auto created = std::make_shared<InventoryData>(type, inventory_uid);
    // Stored at once, so even a call meant only to look makes HasInventory true from then on. Ask
    // HasInventory first when nothing should be created.
    inventories.Set(inventory_uid, created);
    return created;
}

std::shared_ptr<InventoryData> PlayerData::GetInventory(InventoryType type, int player_id) {
    return GetInventory(type, GetPlayerUID(player_id));
}

std::shared_ptr<InventoryData> PlayerData::GetEquipInventory(InventoryType type, int player_id) {
    return GetInventory(type, GetPlayerEquipUID(player_id));
}

bool PlayerData::HasInventory(const std::string& inventory_uid) const {
    return !inventory_uid.empty() && FindRecord(inventories, inventory_uid) != nullptr;
}

bool PlayerData::HasInventory(int player_id) const { return HasInventory(GetPlayerUID(player_id)); }
bool PlayerData::HasEquipInventory(int player_id) const { return HasInventory(GetPlayerEquipUID(player_id)); }
// Player 2 gets "player_2" here and "player_equip_2" for equipment. Inventories are saved under
// these keys, so changing the text would leave those in existing saves unfound.
std::string PlayerData::GetPlayerUID(int player_id) { return "player_" + std::to_string(player_id); }
std::string PlayerData::GetPlayerEquipUID(int player_id) { return "player_equip_" + std::to_string(player_id); }

// Creates and stores the character on first request for any number, so it returns a record even
// for a player not seen before.
std::shared_ptr<PlayerCharacterData> PlayerData::GetPlayerCharacter(int player_id) {
    if (auto present = FindRecord(player_characters, player_id)) return present;
    auto created = std::make_shared<PlayerCharacterData>(player_id);
    player_characters.Set(player_id, created);
    return created;
}

void PlayerData::SwapInventoryItems(InventoryData& inventory1, int slot1, InventoryData& inventory2, int slot2) {
    // Both slots are read before either is written, which also lets the two slots belong to the
    // same inventory.
    auto item1 = inventory1.GetItem(slot1);
    auto item2 = inventory2.GetItem(slot2);
    const ItemData* data1 = item1 ? item1->GetItem() : nullptr;
    const ItemData* data2 = item2 ? item2->GetItem() : nullptr;
    // Both bag checks come before the first write, so a refused swap leaves both slots as they
    // were. An empty slot or an item without a definition does not count as a bag.
    if (data1 && data1->IsBag() && inventory2.type == InventoryType::Bag) return;
    if (data2 && data2->IsBag() && inventory1.type == InventoryType::Bag) return;
    if (item2) {
        inventory1.items.Set(slot1, item2);
    } else {
        // An empty slot is the absence of an entry, so swapping with one erases this slot instead
        // of storing a null item.
        inventory1.items.Remove(slot1);
    }
    if (item1) {
        inventory2.items.Set(slot2, item1);
    } else {
        inventory2.items.Remove(slot2);
    }
}

void PlayerData::CombineInventoryItems(InventoryData& inventory1, int slot1, InventoryData& inventory2, int slot2) {
    auto item1 = inventory1.GetItem(slot1);
    auto item2 = inventory2.GetItem(slot2);
    // An empty slot on either side counts as no match, and nothing moves.
    if (!item1 || !item2 || item1->item_id != item2->item_id) return;
    inventory1.RemoveItemAt(slot1, item1->quantity);
    inventory2.AddItemAt(item1->item_id, slot2, item1->quantity, item1->durability, item1->uid);
}

// Each saved name is given as text apart from the C++ field, so a field can be renamed in code
// while its text stays. A new field needs its own line here to be saved; the two statics are left
// out, being no part of one state.
void PlayerData::Describe(platform::SaveClass<PlayerData>& c) {
    c.Name("Tillora.PlayerData");
    c.Member("filename", &PlayerData::filename);
    c.Member("version", &PlayerData::version);
    c.Member("last_save", &PlayerData::last_save);
    c.Member("world_seed", &PlayerData::world_seed);
    c.Member("current_scene", &PlayerData::current_scene);
    c.Member("current_entry_index", &PlayerData::current_entry_index);
    c.Member("day", &PlayerData::day);
    c.Member("day_time", &PlayerData::day_time);
    c.Member("play_time", &PlayerData::play_time);
    c.Member("new_day", &PlayerData::new_day);
    c.Member("master_volume", &PlayerData::master_volume);
    c.Member("music_volume", &PlayerData::music_volume);
    c.Member("sfx_volume", &PlayerData::sfx_volume);
    c.Member("player_characters", &PlayerData::player_characters);
    c.Member("inventories", &PlayerData::inventories);
    c.Member("unique_ids", &PlayerData::unique_ids);
    c.Member("unique_floats", &PlayerData::unique_floats);
    c.Member("unique_strings", &PlayerData::unique_strings);
    c.Member("removed_objects", &PlayerData::removed_objects);
    c.Member("hidden_objects", &PlayerData::hidden_objects);
    c.Member("dropped_items", &PlayerData::dropped_items);
    c.Member("built_constructions", &PlayerData::built_constructions);
    c.Member("sowed_plants", &PlayerData::sowed_plants);
    c.Member("trained_characters", &PlayerData::trained_characters);
    c.Member("spawned_objects", &PlayerData::spawned_objects);
    c.Member("scene_objects", &PlayerData::scene_objects);
    c.Member("world_regrowth", &PlayerData::world_regrowth);
}

}  // namespace Tillora
