#pragma once
#include <memory>
#include <string>

#include "platform/serialization/SaveClass.h"
#include "platform/serialization/SaveDateTime.h"
#include "tillora/core/save/BuiltConstructionData.h"
#include "tillora/core/save/DroppedItemData.h"
#include "tillora/core/save/InventoryData.h"
#include "tillora/core/save/KeyedTable.h"
#include "tillora/core/save/PlayerCharacterData.h"
#include "tillora/core/save/QuaternionData.h"
#include "tillora/core/save/RegrowthData.h"
#include "tillora/core/save/SceneObjectData.h"
#include "tillora/core/save/SowedPlantData.h"
#include "tillora/core/save/SpawnedData.h"
#include "tillora/core/save/TrainedCharacterData.h"
#include "tillora/core/save/Vector3Data.h"

namespace Tillora {

// The whole saved state of a game. One instance is current at a time, shared by every subsystem
// and replaced whole by a load or a new game; nothing reaches the disk except through Save.
class PlayerData : public std::enable_shared_from_this<PlayerData> {
public:
    std::string filename;            // save name, without folder or extension
    std::string version;             // the app's version, stamped at creation and each save
    platform::SaveDateTime last_save;
    int world_seed = 0;              // 0: no generated world
    std::string current_scene;
    int current_entry_index = 0;
    int day = 1;
    float day_time = 6;              // hour of the day, 0 to below 24
    float play_time = 0;             // real seconds played
    bool new_day = true;             // a day begins at the next first frame
    float master_volume = 1;
    float music_volume = 1;
    float sfx_volume = 1;
    RecordTable<int, PlayerCharacterData> player_characters;
    RecordTable<std::string, InventoryData> inventories;
    KeyedTable<std::string, int> unique_ids;          // custom whole numbers
    KeyedTable<std::string, float> unique_floats;
    KeyedTable<std::string, std::string> unique_strings;
    KeyedTable<std::string, int> removed_objects;     // removed for good: 1
    KeyedTable<std::string, int> hidden_objects;      // hidden 1, shown 0
    RecordTable<std::string, DroppedItemData> dropped_items;
    RecordTable<std::string, BuiltConstructionData> built_constructions;
    RecordTable<std::string, SowedPlantData> sowed_plants;
    RecordTable<std::string, TrainedCharacterData> trained_characters;
    RecordTable<std::string, SpawnedData> spawned_objects;
    RecordTable<std::string, SceneObjectData> scene_objects;
    RecordTable<std::string, RegrowthData> world_regrowth;

    // What reading a file starts from; a new game also stamps the version and the time.
    PlayerData() = default;
    explicit PlayerData(std::string name);
    PlayerData(const PlayerData&) = default;
    PlayerData& operator=(const PlayerData&) = default;
    PlayerData(PlayerData&&) = default;
    PlayerData& operator=(PlayerData&&) = default;

    // ---- the current data
    static PlayerData* Get();
    static std::shared_ptr<PlayerData> GetShared();
    static const std::string& FileLoaded();
    static bool IsLoaded();
    static PlayerData* NewGame(const std::string& name);
    static PlayerData* NewGame();
    static std::string GetLastSave();   // "player" when none is stored
    static PlayerData* Load(const std::string& name);
    static PlayerData* AutoLoad(const std::string& name);
    // Reads the named file and makes it current in place of any data in memory; null, with the
    // current data kept, when there is no readable save under the name.
    static PlayerData* Reload(const std::string& name);
    static PlayerData* LoadLast();
    static bool HasSave(const std::string& name);
    static bool HasLastSave();
    // Writes the data under the name and makes it current; false when nothing was written
    // (refused name, no data, or a write that failed), in which case the current data, its name
    // and the last save are as they were.
    bool Save();
    static bool Save(const std::string& name, std::shared_ptr<PlayerData> data);
    static void Unload();
    static void Delete(const std::string& name);
    void FixData();

    // ---- queries
    bool IsNewGame() const;
    bool IsWorldGenerated() const;
    float GetTotalTime() const;   // game hours since the start
    bool IsVersionValid() const;

    // ---- world records
    std::shared_ptr<DroppedItemData> AddDroppedItem(const std::string& item_id, const std::string& scene,
                                                    const Vector3Data& pos, int quantity, float durability);
    std::shared_ptr<DroppedItemData> AddDroppedItem(const std::string& item_id, const std::string& scene,
                                                    const Vector3Data& pos, int quantity, float durability,
                                                    const std::string& uid);
    void RemoveDroppedItem(const std::string& uid);
    std::shared_ptr<DroppedItemData> GetDroppedItem(const std::string& uid) const;

    std::shared_ptr<BuiltConstructionData> AddConstruction(const std::string& construct_id, const std::string& scene,
                                                           const Vector3Data& pos, const QuaternionData& rot,
                                                           float durability);
    void RemoveConstruction(const std::string& uid);
    std::shared_ptr<BuiltConstructionData> GetConstructed(const std::string& uid) const;

    std::shared_ptr<SowedPlantData> AddPlant(const std::string& plant_id, const std::string& scene,
                                             const Vector3Data& pos, const QuaternionData& rot, int stage);
    void GrowPlant(const std::string& plant_uid, int stage);
    void RemovePlant(const std::string& uid);
    std::shared_ptr<SowedPlantData> GetSowedPlant(const std::string& uid) const;

    std::shared_ptr<TrainedCharacterData> AddCharacter(const std::string& character_id, const std::string& scene,
                                                       const Vector3Data& pos, const QuaternionData& rot);
    void RemoveCharacter(const std::string& uid);
    std::shared_ptr<TrainedCharacterData> GetCharacter(const std::string& uid) const;
    void SetCharacterPosition(const std::string& uid, const std::string& scene, const Vector3Data& pos,
                              const QuaternionData& rot);

    std::shared_ptr<SceneObjectData> GetOrCreateSceneObject(const std::string& uid, const std::string& scene);
    std::shared_ptr<SceneObjectData> GetSceneObject(const std::string& uid) const;

    std::shared_ptr<SpawnedData> AddSpawnedObject(const std::string& id, const std::string& scene,
                                                  const Vector3Data& pos, const QuaternionData& rot, float scale);
    void RemoveSpawnedObject(const std::string& uid);
    std::shared_ptr<SpawnedData> GetSpawnedObject(const std::string& uid) const;

    void AddWorldRegrowth(const std::string& uid, std::shared_ptr<RegrowthData> data);
    void RemoveWorldRegrowth(const std::string& uid);
    std::shared_ptr<RegrowthData> GetWorldRegrowth(const std::string& uid) const;
    bool HasWorldRegrowth(const std::string& uid) const;

    // ---- removed and hidden scene objects
    void RemoveObject(const std::string& uid);
    void ClearRemovedObject(const std::string& uid);
    bool IsObjectRemoved(const std::string& uid) const;
    void HideObject(const std::string& uid);
    void ShowObject(const std::string& uid);
    bool IsObjectHidden(const std::string& uid) const;
    bool HasHiddenState(const std::string& uid) const;

    // ---- custom values under a uid or sub-uid; Set with an empty key does nothing
    void SetCustomInt(const std::string& unique_id, int val);
    void SetCustomFloat(const std::string& unique_id, float val);
    void SetCustomString(const std::string& unique_id, const std::string& val);
    int GetCustomInt(const std::string& unique_id) const;
    float GetCustomFloat(const std::string& unique_id) const;
    std::string GetCustomString(const std::string& unique_id) const;
    bool HasCustomInt(const std::string& unique_id) const;
    bool HasCustomFloat(const std::string& unique_id) const;
    bool HasCustomString(const std::string& unique_id) const;
    void RemoveCustomInt(const std::string& unique_id);
    void RemoveCustomFloat(const std::string& unique_id);
    void RemoveCustomString(const std::string& unique_id);
    void RemoveAllCustom(const std::string& unique_id);

    // ---- inventories and players
    std::shared_ptr<InventoryData> GetInventory(InventoryType type, const std::string& inventory_uid);
    std::shared_ptr<InventoryData> GetInventory(InventoryType type, int player_id);
    std::shared_ptr<InventoryData> GetEquipInventory(InventoryType type, int player_id);
    bool HasInventory(const std::string& inventory_uid) const;
    bool HasInventory(int player_id) const;
    bool HasEquipInventory(int player_id) const;
    static std::string GetPlayerUID(int player_id);
    static std::string GetPlayerEquipUID(int player_id);
    std::shared_ptr<PlayerCharacterData> GetPlayerCharacter(int player_id);
    // Moves records between slots of two inventories; a bag never goes into a bag.
    void SwapInventoryItems(InventoryData& inventory1, int slot1, InventoryData& inventory2, int slot2);
    // Adds the first slot's whole stack onto the second's when both hold the same item.
    void CombineInventoryItems(InventoryData& inventory1, int slot1, InventoryData& inventory2, int slot2);

    static void Describe(platform::SaveClass<PlayerData>& c);

private:
    static std::shared_ptr<PlayerData> player_data;
    static std::string file_loaded;
};

}  // namespace Tillora
