/*
 * Runs growing plants from creation through growth, watering, fruit and harvest to death, with the
 * save as the lasting copy and the scene object as its replaceable view. A half-second tick
 * compares a saved stamp with game time and either grows the plant, bears fruit or looks for
 * water. Growing writes the new stage to the save first, then spawns the next object from that
 * record and destroys the old one. Creation instantiates a template and saves a record only once
 * the build ends, because the uid from that record keys the clock, water and fruit values. Death
 * removes the record again.
 */
#include "tillora/world/plants/Plant.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "tillora/core/actions/ActionRules.h"
#include "tillora/core/game/SceneNav.h"
#include "tillora/core/game/TheGame.h"
#include "tillora/core/game/WorldRestore.h"
#include "tillora/core/ids/UniqueID.h"
#include "tillora/core/save/PlayerCharacterData.h"
#include "tillora/core/save/PlayerData.h"
#include "tillora/core/seams/AudioServices.h"
#include "tillora/core/seams/PlayerCharacterServices.h"
#include "tillora/core/seams/PlayerInventoryServices.h"
#include "tillora/world/build/Buildable.h"
#include "tillora/world/destruct/Destructible.h"
#include "tillora/world/objects/CraftedKinds.h"
#include "tillora/world/objects/KindQueries.h"
#include "tillora/world/plants/Soil.h"
#include "tillora/world/plants/Sprinkler.h"
#include "tillora/world/selectable/Selectable.h"

namespace Tillora {

// Non-owning pointers: Awake adds a plant and Unlist takes it out, so an entry must not outlive
// its component.
std::vector<Plant*> Plant::plant_list;

namespace {

constexpr float kSlowUpdatePeriod = 0.5f;   // real seconds between ticks
constexpr float kGatherVolume = 0.8f;

// At least 1 even without a definition or stage templates. Spawn clamps to nb_stages - 1, and a
// count of 0 would give std::clamp an upper bound below its lower one.
int StageCount(const PlantData* data) {
    return data ? std::max(1, static_cast<int>(data->growth_stage_prefabs.size())) : 1;
}

bool IsPaused() {
    const TheGame* game = TheGame::Get();
    return game && game->IsPaused();
}

}  // namespace

void Plant::Declare(platform::Declaration<Plant>& d) {
    d.Field("data", &Plant::data)
        .Field("growth_stage", &Plant::growth_stage)
        .Field("time_type", &Plant::time_type)
        .Field("grow_time", &Plant::grow_time)
        .Field("grow_require_water", &Plant::grow_require_water)
        .Field("regrow_on_death", &Plant::regrow_on_death)
        .Field("soil_range", &Plant::soil_range)
        .Field("fruit", &Plant::fruit)
        .Field("fruit_grow_time", &Plant::fruit_grow_time)
        .Field("fruit_require_water", &Plant::fruit_require_water)
        .Field("fruit_model", &Plant::fruit_model)
        .Field("death_on_harvest", &Plant::death_on_harvest)
        .Field("gather_fx", &Plant::gather_fx)
        .Field("gather_audio", &Plant::gather_audio)
        .Operation("Kill", &Plant::Kill)
        .Operation("KillNoLoot", &Plant::KillNoLoot);
}

// ---- lifecycle

void Plant::Awake() {
    Craftable::Awake();
    if (!listed) plant_list.push_back(this);
    listed = true;
    selectable = GetComponent<Selectable>();
    buildable = GetComponent<Buildable>();
    destruct = GetComponent<Destructible>();
    unique_id = GetComponent<UniqueID>();
    // The listeners hold a weak pointer to hooked, and OnDestroy resets that. An event raised
    // after this component has gone finds the pointer expired and does not touch `this`.
    std::weak_ptr<bool> alive = hooked;
    if (Selectable* s = selectable.get()) {
        s->onDestroy.AddListener([this, alive] {
            if (!alive.expired()) OnDeath();
        });
    }
    if (Buildable* b = buildable.get()) {
        b->onBuild.AddListener([this, alive] {
            if (!alive.expired()) OnBuild();
        });
    }
    if (data) nb_stages = StageCount(data.get());
}

void Plant::Start() {
    PlayerData* save = PlayerData::Get();
    const std::string uid = GetUID();
    // A scene plant that died or was grown earlier is marked removed in the save, so its scene
    // copy deletes itself here. Run-time plants skip the test because their record alone decides
    // whether they exist.
    if (!was_spawned && save && !uid.empty() && save->IsObjectRemoved(uid)) {
        world().Destroy(gameObject());
        return;
    }
    // A definition given after creation has its stages counted by SetData; this covers one set
    // directly on the field.
    nb_stages = StageCount(data.get());
    const Buildable* b = buildable.get();
    // While a build is still in progress the lookup is left to OnBuild, which makes it from the
    // place where the build ended.
    if (!(b && b->IsBuilding())) soil = Soil::GetNearest(transform().position(), soil_range);
    if (save) {
        const std::string& fruit_key = SubKeys().fruit;
        if (save->HasCustomInt(fruit_key)) has_fruit = save->GetCustomInt(fruit_key) > 0;
        // Only a missing stamp starts the clock. Overwriting an existing one would restart growth
        // each time the plant is re-created from the save.
        if (!save->HasCustomFloat(SubKeys().grow_time)) ResetGrowTime();
    }
    RefreshFruitModel();
}

void Plant::Update() {
    const Buildable* b = buildable.get();
    if (IsPaused() || (b && b->IsBuilding())) return;
    // Reached only when the game runs and the build is over, so paused time does not count towards
    // the next tick. A long frame still gives a single tick, which is enough because growth is
    // measured by the saved stamp and not by counting ticks.
    update_timer += platform::Time::deltaTime();
    if (update_timer > kSlowUpdatePeriod) {
        update_timer = 0;
        SlowUpdate();
    }
}

void Plant::OnDestroy() {
    Craftable::OnDestroy();
    hooked.reset();
    Unlist();
}

void Plant::Unlist() {
    // Safe to call twice: GrowPlant calls it before the replacement appears and OnDestroy calls it
    // again later.
    if (listed) std::erase(plant_list, this);
    listed = false;
}

void Plant::SetData(AssetRef<PlantData> value) {
    data = std::move(value);
    nb_stages = StageCount(data.get());
}

// ---- the slow tick: the first rule that matches

void Plant::SlowUpdate() {
    // Without a uid ClockFinished is false, so neither growth nor fruit can come due and only
    // watering is left to do.
    if (!HasUID()) {
        if (!HasWater()) WaterFromWorld();
        return;
    }
    const bool water = HasWater();
    // With 3 stages, stages 0 and 1 can grow, while stage 2 fails the first test and goes on to
    // the fruit rule. A stage that is not yet due, or lacks water, also falls through, so an
    // unfinished plant whose template names a fruit can bear it.
    if (growth_stage + 1 < nb_stages && (!grow_require_water || water) && GrowTimeFinished()) {
        GrowPlant(growth_stage + 1);
        // Must return here: GrowPlant has already spawned the replacement and handed this object
        // over for destruction.
        return;
    }
    if (!has_fruit && fruit && (!fruit_require_water || water) && FruitGrowTimeFinished()) {
        GrowFruit();
        return;
    }
    if (!water) WaterFromWorld();
}

// Rain first, then a sprinkler; the second does nothing when the rain already watered.
void Plant::WaterFromWorld() {
    const TheGame* game = TheGame::Get();
    // Water gives up at once when HasWater is true, which is why both sources can be tried in turn
    // without restarting the clock.
    if (game && game->IsWeather(WeatherEffect::Rain)) Water();
    if (Sprinkler::GetNearestInRange(transform().position())) Water();
}

// ---- growth clock

void Plant::ResetGrowTime() {
    PlayerData* save = PlayerData::Get();
    if (!save) return;
    // The stamp is in the unit of time_type, a day number or total game time, and ClockFinished
    // has to read it back in that same unit.
    const float stamp = time_type == TimeType::GameDays ? static_cast<float>(save->day) : save->GetTotalTime();
    save->SetCustomFloat(SubKeys().grow_time, stamp);
}

bool Plant::ClockFinished(float duration) const {
    const PlayerData* save = PlayerData::Get();
    if (!save || !HasUID()) return false;
    const float stamp = GetGrowTime();
    // Days are whole, so the due day is rounded: stamp 3 with duration 1.4 gives 4.4 and is due on
    // day 4, while 1.6 gives 4.6 and is due on day 5. Exact halves go to the even day under the
    // default rounding mode, so 3 + 1.5 is also due on day 4. The other unit is not rounded and
    // must be strictly past the sum.
    if (time_type == TimeType::GameDays) return static_cast<float>(save->day) >= std::nearbyint(stamp + duration);
    return save->GetTotalTime() > stamp + duration;
}

bool Plant::GrowTimeFinished() const { return ClockFinished(grow_time); }
bool Plant::FruitGrowTimeFinished() const { return ClockFinished(fruit_grow_time); }

float Plant::GetGrowTime() const {
    const PlayerData* save = PlayerData::Get();
    return save ? save->GetCustomFloat(SubKeys().grow_time) : 0;
}

// ---- stages

void Plant::GrowPlant() {
    if (growth_stage + 1 < nb_stages) GrowPlant(growth_stage + 1);
}

void Plant::GrowPlant(int grow_stage) {
    PlayerData* save = PlayerData::Get();
    platform::World* world = platform::World::CurrentOrNull();
    // Any stage within range is accepted, including the current one or a lower one; only the
    // overload without a parameter insists on moving forward.
    if (!data || !save || !world || grow_stage < 0 || grow_stage >= nb_stages) return;
    const std::string uid = GetUID();
    std::string record_uid = uid;
    // The save must hold the new stage before Spawn runs, since Spawn picks the template from the
    // record. A plant that already has a record keeps its uid, and so its saved fruit and clock.
    if (!uid.empty() && save->GetSowedPlant(uid)) {
        save->GrowPlant(uid, grow_stage);
    } else {
        // A plant of the scene: its copy never comes back, the grown one is saved instead.
        if (!was_spawned && !uid.empty()) save->RemoveObject(uid);
        record_uid = save->AddPlant(data->id, SceneNav::GetCurrentScene(), transform().position(),
                                    transform().rotation(), grow_stage)->uid;
    }
    // Under the old uid: for a scene plant these values stay behind unused.
    ResetGrowTime();
    RemoveWater();
    // Leaves the list before the replacement joins it, so that a lookup by uid or a count cannot
    // meet both objects.
    Unlist();
    Spawn(record_uid, nullptr);
    world->Destroy(gameObject());
}

// ---- water and fruit

bool Plant::HasWater() const {
    const PlayerData* save = PlayerData::Get();
    // Either source is enough: the plant's own saved flag or the wet tile under it.
    if (save && save->GetCustomInt(SubKeys().water) > 0) return true;
    const Soil* s = soil.get();
    return s && s->IsWatered();
}

void Plant::Water() {
    // Watering a wet plant changes nothing, and above all does not move the stamp. For a dry plant
    // the wait begins at the watering: watered on day 3 with a grow_time of 1, it is due on day 4
    // however long it stood dry.
    if (HasWater()) return;
    if (Soil* s = soil.get()) s->Water();
    if (PlayerData* save = PlayerData::Get()) save->SetCustomInt(SubKeys().water, 1);
    ResetGrowTime();
}

void Plant::RemoveWater() {
    // Both flags have to go, because HasWater accepts either. Another plant on the same tile loses
    // the tile's water as well and keeps only its own flag.
    if (PlayerData* save = PlayerData::Get()) save->SetCustomInt(SubKeys().water, 0);
    if (Soil* s = soil.get()) s->RemoveWater();
}

void Plant::GrowFruit() {
    // Leaves the stamp alone: has_fruit blocks the fruit rule until RemoveFruit clears it and
    // restarts the clock.
    has_fruit = true;
    if (PlayerData* save = PlayerData::Get()) save->SetCustomInt(SubKeys().fruit, 1);
    RemoveWater();
    RefreshFruitModel();
}

void Plant::RemoveFruit() {
    has_fruit = false;
    // Growth and fruit share one stamp, so taking the fruit also restarts the wait for the next
    // stage.
    ResetGrowTime();
    if (PlayerData* save = PlayerData::Get()) save->SetCustomInt(SubKeys().fruit, 0);
    RefreshFruitModel();
}

void Plant::RefreshFruitModel() {
    platform::SceneObject* model = fruit_model.get();
    if (model && model->activeSelf() != has_fruit) model->SetActive(has_fruit);
}

void Plant::Harvest(PlayerCharacterServices& character) {
    PlayerInventoryServices* inventory = PlayerInventories().Get(ActionRules::PlayerIdOf(character));
    // All conditions are tested before anything changes, so a character with no room for the item
    // leaves the fruit on the plant.
    if (!fruit || !has_fruit || !inventory || !inventory->CanTakeItem(*fruit, 1)) return;
    const platform::SceneObject* model = fruit_model.get();
    const platform::Vector3 source = model ? model->transform().position() : transform().position();
    inventory->GainItem(*fruit, 1, source);
    // Has to come before the kill below: OnDeath drops a fruit while has_fruit is set, and the
    // harvested one would then be given out twice.
    RemoveFruit();
    if (death_on_harvest) {
        if (Destructible* d = destruct.get()) d->Kill();
    }
    if (AudioServices* audio = Audio(); audio && gather_audio) audio->PlaySFX("plant", gather_audio, kGatherVolume, true);
    if (gather_fx) {
        if (platform::World* world = platform::World::CurrentOrNull())
            world->Instantiate(*gather_fx, transform().position(), platform::Quaternion::identity);
    }
}

// ---- death and the build's end

void Plant::Kill() {
    if (Destructible* d = destruct.get()) d->Kill();
}

void Plant::KillNoLoot() {
    if (Destructible* d = destruct.get()) d->KillNoLoot();
}

// Turns a placed plant into a saved one. The uid from the new record must be set before
// ResetGrowTime, because the stamp is stored under a key made from it.
void Plant::OnBuild() {
    PlayerData* save = PlayerData::Get();
    if (!data || !save) return;
    auto record = save->AddPlant(data->id, SceneNav::GetCurrentScene(), transform().position(),
                                 transform().rotation(), growth_stage);
    if (UniqueID* id = unique_id.get()) id->SetUID(record->uid);
    soil = Soil::GetNearest(transform().position(), soil_range);
    ResetGrowTime();
}

void Plant::OnDeath() {
    PlayerData* save = PlayerData::Get();
    if (!save) return;
    if (data) {
        // The kill is credited to each player character that has save data, not just to the one
        // who caused it.
        PlayerCharacters().ForEach([&](int player_id, PlayerCharacterServices&) {
            if (auto player = save->GetPlayerCharacter(player_id)) player->AddKillCount(data->id, 1);
        });
    }
    const std::string uid = GetUID();
    if (!uid.empty()) {
        // The record goes so that the plant is not re-created on the next load. A scene plant also
        // needs the removal mark that Start checks, or its scene copy would return.
        save->RemovePlant(uid);
        if (!was_spawned) save->RemoveObject(uid);
    }
    const platform::Vector3 pos = transform().position();
    if (has_fruit && fruit) CraftedKinds::CreateItem(*fruit, pos, 1);
    // The successor gets a record and uid of its own through Create, so it inherits neither water
    // nor clock from the dead plant.
    if (data && regrow_on_death) Create(*data, pos, transform().rotation(), 0);
}

// ---- state

bool Plant::IsDead() const {
    const Destructible* d = destruct.get();
    return d && d->IsDead();
}

bool Plant::IsBuilt() const {
    const Buildable* b = buildable.get();
    return !IsDead() && !(b && b->IsBuilding());
}

std::string Plant::GetUID() const {
    const UniqueID* id = unique_id.get();
    return id ? id->unique_id : std::string();
}

bool Plant::HasUID() const {
    const UniqueID* id = unique_id.get();
    return id && id->HasUID();
}

const Plant::Keys& Plant::SubKeys() const {
    UniqueID* id = unique_id.get();
    // The cache is compared by uid, so the SetUID in OnBuild or Spawn makes the next call rebuild
    // the keys. The returned reference is to this member and its text changes with the uid, so
    // don't hold it across a SetUID.
    if (!id || !id->HasUID()) {
        keys = Keys{};   // no uid: every key is empty, so nothing is stored or read
    } else if (id->unique_id != keys.uid) {
        keys = Keys{id->unique_id, id->GetSubUID("water"), id->GetSubUID("fruit"), id->GetSubUID("grow_time")};
    }
    return keys;
}

std::string Plant::GetSubUID(const std::string& tag) const {
    UniqueID* id = unique_id.get();
    return id ? id->GetSubUID(tag) : std::string();
}

bool Plant::HasGroup(const GroupData* group) const {
    if (data && data->HasGroup(group)) return true;
    const Selectable* s = selectable.get();
    return s && s->HasGroup(group);
}

std::shared_ptr<SowedPlantData> Plant::SaveData() const {
    const PlayerData* save = PlayerData::Get();
    const std::string uid = GetUID();
    return save && !uid.empty() ? save->GetSowedPlant(uid) : nullptr;
}

// ---- creation

Plant* Plant::CreateBuildMode(const PlantData& data, const platform::Vector3& pos, int stage) {
    // Makes the object without a record; until OnBuild runs, nothing of it is saved.
    platform::World* world = platform::World::CurrentOrNull();
    const ObjectTemplate tpl = data.GetStagePrefab(stage);
    if (!tpl || !world) return nullptr;
    platform::SceneObject& object = world->Instantiate(*tpl, pos, tpl->root.localRotation);
    Plant* plant = object.GetComponent<Plant>();
    if (!plant) {
        world->Destroy(object);
        return nullptr;
    }
    plant->SetData(KindQueries::RefOf(data));
    plant->was_spawned = true;
    // With 3 stage templates, 0 to 2 are taken over, while -1 or 3 leaves the stage the template
    // came with.
    if (stage >= 0 && static_cast<size_t>(stage) < data.growth_stage_prefabs.size()) plant->growth_stage = stage;
    return plant;
}

Plant* Plant::Create(const PlantData& data, const platform::Vector3& pos, int stage) {
    return FinishCreate(CreateBuildMode(data, pos, stage));
}

Plant* Plant::Create(const PlantData& data, const platform::Vector3& pos, const platform::Quaternion& rot, int stage) {
    Plant* plant = CreateBuildMode(data, pos, stage);
    // Turned before FinishCreate, since OnBuild saves the rotation the transform has at that
    // moment.
    if (plant) plant->transform().SetRotation(rot);
    return FinishCreate(plant);
}

// Without a buildable there is no build to end, and the record is made here.
Plant* Plant::FinishCreate(Plant* plant) {
    if (!plant) return nullptr;
    if (Buildable* b = plant->buildable.get()) {
        b->FinishBuild();
    } else {
        plant->OnBuild();
    }
    return plant;
}

Plant* Plant::Spawn(const std::string& uid, platform::SceneObject* parent) {
    PlayerData* save = PlayerData::Get();
    platform::World* world = platform::World::CurrentOrNull();
    if (!save || !world) return nullptr;
    auto record = save->GetSowedPlant(uid);
    // A record of another scene is left untouched in the save and spawns nothing here.
    if (!record || record->scene != SceneNav::GetCurrentScene()) return nullptr;
    const PlantData* data = PlantData::Get(record->plant_id);
    if (!data) return nullptr;
    const ObjectTemplate tpl = data->GetStagePrefab(record->growth_stage);
    if (!tpl) return nullptr;
    platform::SceneObject& object = world->Instantiate(*tpl, record->pos.ToVector3(), record->rot.ToQuaternion(), parent);
    Plant* plant = object.GetComponent<Plant>();
    if (!plant) {
        world->Destroy(object);
        return nullptr;
    }
    // Comes before the clamp below, which needs the stage count that SetData works out: with 3
    // stages a saved 7 becomes 2 and a saved -1 becomes 0.
    plant->SetData(KindQueries::RefOf(*data));
    plant->was_spawned = true;
    // The save file is outside input: a stage beyond the definition's would stop the tick's rules.
    plant->growth_stage = std::clamp(record->growth_stage, 0, plant->nb_stages - 1);
    // Start reads the saved fruit and stamp under this uid, so it has to be set before Start runs.
    if (UniqueID* id = plant->unique_id.get()) id->SetUID(uid);
    return plant;
}

// ---- queries

Plant* Plant::GetNearest(const platform::Vector3& pos, float range) { return KindQueries::Nearest(plant_list, pos, range); }

int Plant::CountInRange(const platform::Vector3& pos, float range) {
    // The null definition stands for plants of any kind.
    return KindQueries::CountInRange(plant_list, static_cast<const PlantData*>(nullptr), pos, range);
}

int Plant::CountInRange(const PlantData& data, const platform::Vector3& pos, float range) {
    return KindQueries::CountInRange(plant_list, &data, pos, range);
}

Plant* Plant::GetByUID(const std::string& uid) { return KindQueries::ByUID(plant_list, uid); }

std::vector<Plant*> Plant::GetAllOf(const PlantData& data) { return KindQueries::AllOf(plant_list, data); }

// ---- the plants' place in the world

void Plant::RegisterKind() {
    CraftedKinds::create_plant = [](const PlantData& data, const platform::Vector3& pos, int stage) {
        Plant* p = Create(data, pos, stage);
        return p ? &p->gameObject() : nullptr;
    };
    CraftedKinds::plants.count_in_range = [](const CraftData& data, const platform::Vector3& pos, float range) {
        const PlantData* plant = data.GetPlant();
        return plant ? CountInRange(*plant, pos, range) : 0;
    };
    CraftedKinds::plants.get_all_of = [](const CraftData& data) {
        std::vector<platform::SceneObject*> out;
        if (const PlantData* plant = data.GetPlant()) {
            for (Plant* p : GetAllOf(*plant)) out.push_back(&p->gameObject());
        }
        return out;
    };
    WorldRestore::Add("Plants", RestoreOrder::Plants, [](const WorldRestore::Context& context) {
        // Uids are collected first so that Spawn, which works on the same save, does not run while
        // the map is being iterated.
        std::vector<std::string> uids;
        for (const auto& [uid, record] : context.data.sowed_plants) {
            if (record && record->scene == context.scene) uids.push_back(uid);
        }
        for (const std::string& uid : uids) Spawn(uid, &context.parent);
    });
}

}  // namespace Tillora
