#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/content/Declaration.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "tillora/core/data/AssetTypes.h"
#include "tillora/core/data/DataEnums.h"
#include "tillora/core/data/ItemData.h"
#include "tillora/core/data/PlantData.h"
#include "tillora/core/save/SowedPlantData.h"
#include "tillora/world/objects/Craftable.h"

namespace Tillora {

class Buildable;
class Destructible;
class PlayerCharacterServices;
class Soil;
class UniqueID;

// A growing plant. Each stage is its own template with its own settings; growing a stage replaces
// the object by the next stage's. Its clock, water and fruit are custom values of the save under
// its uid, and its clock is a stamp of game time, so a plant that slept or stood in another scene
// catches up when it next ticks.
class Plant : public Craftable {
public:
    AssetRef<PlantData> data;           // set through SetData once the object exists
    int growth_stage = 0;
    TimeType time_type = TimeType::GameDays;   // unit of grow_time and fruit_grow_time
    float grow_time = 1;
    bool grow_require_water = true;
    bool regrow_on_death = false;       // a stage-0 plant takes its place when it dies
    float soil_range = 1;
    AssetRef<ItemData> fruit;           // may be none
    float fruit_grow_time = 0;
    bool fruit_require_water = true;
    platform::Ref<platform::SceneObject> fruit_model;   // shown exactly while bearing; may be missing
    bool death_on_harvest = false;
    ObjectTemplate gather_fx;           // may be missing
    Sound gather_audio;                 // may be missing

    // ---- run-time state
    bool was_spawned = false;           // made at run time rather than placed in the scene
    platform::Ref<Selectable> selectable;
    platform::Ref<Buildable> buildable;
    platform::Ref<Destructible> destruct;
    platform::Ref<UniqueID> unique_id;
    platform::Ref<Soil> soil;           // may be missing
    int nb_stages = 1;
    bool has_fruit = false;
    float update_timer = 0;             // real seconds since the last slow tick

    const CraftData* GetCraftData() const override { return data.get(); }
    // Sets the definition and counts its stages again.
    void SetData(AssetRef<PlantData> value);

    void GrowPlant();
    void GrowPlant(int grow_stage);
    void Water();
    void RemoveWater();
    void GrowFruit();
    void RemoveFruit();
    void Harvest(PlayerCharacterServices& character);
    void RefreshFruitModel();
    void ResetGrowTime();
    bool GrowTimeFinished() const;
    bool FruitGrowTimeFinished() const;
    void Kill();
    void KillNoLoot();

    bool HasFruit() const { return has_fruit; }
    bool HasWater() const;
    bool IsFullyGrown() const { return growth_stage + 1 >= nb_stages; }
    bool IsBuilt() const;
    bool IsDead() const;
    float GetGrowTime() const;          // the stamp, not the duration
    bool HasUID() const;
    std::string GetUID() const;
    std::string GetSubUID(const std::string& tag) const;
    bool HasGroup(const GroupData* group) const;
    Selectable* GetSelectable() const { return selectable.get(); }
    Destructible* GetDestructible() const { return destruct.get(); }
    Buildable* GetBuildable() const { return buildable.get(); }
    std::shared_ptr<SowedPlantData> SaveData() const;   // null without a record

    // `stage` outside the stage templates keeps the template's own stage.
    static Plant* CreateBuildMode(const PlantData& data, const platform::Vector3& pos, int stage);
    static Plant* Create(const PlantData& data, const platform::Vector3& pos, int stage);
    static Plant* Create(const PlantData& data, const platform::Vector3& pos, const platform::Quaternion& rot, int stage);
    // Re-creation of a saved record of the current scene; null when it cannot.
    static Plant* Spawn(const std::string& uid, platform::SceneObject* parent);

    static Plant* GetNearest(const platform::Vector3& pos, float range);   // living, built ones
    static int CountInRange(const platform::Vector3& pos, float range);
    static int CountInRange(const PlantData& data, const platform::Vector3& pos, float range);
    static Plant* GetByUID(const std::string& uid);
    static std::vector<Plant*> GetAllOf(const PlantData& data);
    static const std::vector<Plant*>& GetAll() { return plant_list; }

    // Fills the plants' crafted-kind slots and joins the first frame's re-creation.
    static void RegisterKind();

    void OnBuild();
    void OnDeath();

    static void Declare(platform::Declaration<Plant>& d);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The tick every half second of real time; public for the benchmark.
    void SlowUpdate();

private:
    // The sub-ids of the three values, taken from the uid component once per uid: the tick reads
    // them on every plant.
    struct Keys {
        std::string uid, water, fruit, grow_time;
    };
    const Keys& SubKeys() const;

    static Plant* FinishCreate(Plant* plant);
    bool ClockFinished(float duration) const;
    void WaterFromWorld();
    void Unlist();

    mutable Keys keys;
    bool listed = false;
    std::shared_ptr<bool> hooked = std::make_shared<bool>(true);   // the listeners' tie to this component
    static std::vector<Plant*> plant_list;
};

}  // namespace Tillora
