/*
 * Manages constructions from placement to removal and keeps their save records in step.
 * CreateBuildMode makes an object without a record; the record comes in OnBuild, when the build
 * ends. Spawn rebuilds an object from a record and never goes through OnBuild. An end comes in two
 * ways: Kill leads through the selectable's onDestroy to OnDeath, which counts the kill, while
 * Remove clears the save itself and counts nothing. RegisterKind connects creation, queries,
 * restoring and wear to the rest of the game.
 */
#include "tillora/world/objects/Construction.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "tillora/core/seams/GameEvents.h"
#include "tillora/core/game/SceneNav.h"
#include "tillora/core/game/WorldRestore.h"
#include "tillora/core/ids/UniqueID.h"
#include "tillora/core/save/PlayerCharacterData.h"
#include "tillora/core/save/PlayerData.h"
#include "tillora/core/seams/PlayerCharacterServices.h"
#include "tillora/world/build/Buildable.h"
#include "tillora/world/destruct/Destructible.h"
#include "tillora/world/objects/CraftedKinds.h"
#include "tillora/world/objects/KindQueries.h"
#include "tillora/world/selectable/Selectable.h"

namespace Tillora {

// Entries stay until OnDestroy, so a construction that is dead or being removed can still turn up
// in the queries; IsDead and IsBuilt tell them apart.
std::vector<Construction*> Construction::construct_list;

namespace {

const ConstructionData* AsConstruction(const CraftData& data) { return data.GetConstruction(); }

}  // namespace

// ---- lifecycle

void Construction::Awake() {
    Craftable::Awake();
    if (!listed) construct_list.push_back(this);
    listed = true;
    selectable = GetComponent<Selectable>();
    buildable = GetComponent<Buildable>();
    destruct = GetComponent<Destructible>();
    unique_id = GetComponent<UniqueID>();
    // The listeners hold the component itself, until its removal, rather than a handle.
    std::weak_ptr<bool> alive = hooked;
    // Hooked up in Awake so that a FinishBuild called right after Instantiate already finds its
    // listener.
    if (Buildable* b = buildable.get()) {
        b->onBuild.AddListener([this, alive] {
            if (!alive.expired()) OnBuild();
        });
    }
    if (Selectable* s = selectable.get()) {
        s->onDestroy.AddListener([this, alive] {
            if (!alive.expired()) OnDeath();
        });
    }
}

void Construction::Start() {
    const PlayerData* save = PlayerData::Get();
    const std::string uid = GetUID();
    // The scene would bring back a construction of its own that the player has lost, so the saved
    // removal is applied again at each load.
    if (!was_spawned && save && !uid.empty() && save->IsObjectRemoved(uid)) world().Destroy(gameObject());
}

void Construction::OnDestroy() {
    Craftable::OnDestroy();
    // Cuts the listeners' tie: a build or destroy event raised after this no longer reaches the
    // raw `this`.
    hooked.reset();
    if (listed) std::erase(construct_list, this);
    listed = false;
}

// ---- creation

Construction* Construction::CreateBuildMode(const ConstructionData& data, const platform::Vector3& pos) {
    platform::World* world = platform::World::CurrentOrNull();
    if (!data.construction_prefab || !world) return nullptr;
    const platform::Template& tpl = *data.construction_prefab;
    platform::SceneObject& object = world->Instantiate(tpl, pos, tpl.root.localRotation);
    Construction* construction = object.GetComponent<Construction>();
    if (!construction) {
        world->Destroy(object);
        return nullptr;
    }
    construction->data = KindQueries::RefOf(data);
    // Must be set before Start, which would otherwise look the object up among the removed scene
    // objects. No record is made yet, so a build that is given up leaves nothing in the save.
    construction->was_spawned = true;
    return construction;
}

Construction* Construction::Create(const ConstructionData& data, const platform::Vector3& pos) {
    return FinishCreate(CreateBuildMode(data, pos));
}

Construction* Construction::Create(const ConstructionData& data, const platform::Vector3& pos,
                                   const platform::Quaternion& rot) {
    Construction* construction = CreateBuildMode(data, pos);
    // Turned before the build is finished, because OnBuild copies the transform into the record; a
    // later turn would be lost at the next load.
    if (construction) construction->transform().SetRotation(rot);
    return FinishCreate(construction);
}

// Without a buildable there is no build to end, and the record is made here.
Construction* Construction::FinishCreate(Construction* construction) {
    if (!construction) return nullptr;
    if (Buildable* b = construction->buildable.get()) {
        // Here the record is left to the onBuild listener set up in Awake, so OnBuild is not
        // called directly as well, which would add a second record.
        b->FinishBuild();
    } else {
        construction->OnBuild();
    }
    return construction;
}

Construction* Construction::Spawn(const std::string& uid, platform::SceneObject* parent) {
    PlayerData* save = PlayerData::Get();
    platform::World* world = platform::World::CurrentOrNull();
    if (!save || !world) return nullptr;
    auto record = save->GetConstructed(uid);
    if (!record || record->scene != SceneNav::GetCurrentScene()) return nullptr;
    const ConstructionData* data = ConstructionData::Get(record->construction_id);
    if (!data || !data->construction_prefab) return nullptr;
    // Place and rotation come from the record rather than the template, so a turned construction
    // returns as it stood.
    platform::SceneObject& object =
        world->Instantiate(*data->construction_prefab, record->pos, record->rot.ToQuaternion(), parent);
    Construction* construction = object.GetComponent<Construction>();
    if (!construction) {
        world->Destroy(object);
        return nullptr;
    }
    construction->data = KindQueries::RefOf(*data);
    construction->was_spawned = true;
    // The object takes over the saved uid. OnBuild must not run for it, as it would add another
    // record for the same construction.
    if (UniqueID* id = construction->unique_id.get()) id->SetUID(uid);
    return construction;
}

// ---- the build's end and death

void Construction::OnBuild() {
    PlayerData* save = PlayerData::Get();
    // The definition has to be set by now, since its id and durability go into the record; without
    // it or a save nothing is stored.
    if (!data || !save) return;
    auto record = save->AddConstruction(data->id, SceneNav::GetCurrentScene(), transform().position(),
                                        transform().rotation(), data->durability);
    // From here on GetUID, SaveData and the removal paths all lead to this record.
    if (UniqueID* id = unique_id.get()) id->SetUID(record->uid);
}

void Construction::OnDeath() {
    PlayerData* save = PlayerData::Get();
    // Remove sets the flag before it destroys the selectable, so a deliberate removal that arrives
    // here is not counted as a kill.
    if (!save || removed) return;
    if (data) {
        // Each player's character data gets the kill, whoever caused it. This comes before the uid
        // test, so a construction without a uid counts too.
        PlayerCharacters().ForEach([&](int player_id, PlayerCharacterServices&) {
            if (auto player = save->GetPlayerCharacter(player_id)) player->AddKillCount(data->id, 1);
        });
    }
    const std::string uid = GetUID();
    if (uid.empty()) return;
    save->RemoveConstruction(uid);
    // Deleting the record is enough for a spawned one. A scene construction must also be marked as
    // removed, or Start would let it stand at the next load.
    if (!was_spawned) save->RemoveObject(uid);
}

void Construction::Kill() {
    // The destructible goes first so that its own death runs; the selectable is next, and the bare
    // object is the last resort.
    if (Destructible* d = destruct.get()) {
        d->Kill();
    } else if (Selectable* s = selectable.get()) {
        s->Destroy(0);
    } else {
        world().Destroy(gameObject());
    }
}

void Construction::Remove() {
    if (removed) return;
    // Set before the selectable is destroyed, as OnDeath checks it. It also makes a second call
    // return at once.
    removed = true;
    const std::string uid = GetUID();
    if (PlayerData* save = PlayerData::Get(); save && !uid.empty()) {
        // The save is cleared here because OnDeath, which would otherwise do it, returns early
        // once `removed` is set.
        save->RemoveConstruction(uid);
        if (!was_spawned) save->RemoveObject(uid);
    }
    if (Selectable* s = selectable.get()) {
        s->Destroy(0);
    } else {
        world().Destroy(gameObject());
    }
}

void Construction::OnWornOut(const std::string& uid) {
    Construction* construction = GetByUID(uid);
    if (!construction || construction->worn_out) return;
    // Only the first event gets past the flag; the repeats that arrive while the record still
    // exists would call Kill again.
    construction->worn_out = true;
    construction->Kill();
}

// ---- state

bool Construction::IsDead() const {
    const Destructible* d = destruct.get();
    return d && d->IsDead();
}

bool Construction::IsBuilt() const {
    const Buildable* b = buildable.get();
    // Without a buildable it counts as built from the start, and without a destructible it is
    // never dead.
    return !IsDead() && !(b && b->IsBuilding());
}

std::string Construction::GetUID() const {
    const UniqueID* id = unique_id.get();
    return id ? id->unique_id : std::string();
}

bool Construction::HasGroup(const GroupData* group) const {
    if (data && data->HasGroup(group)) return true;
    const Selectable* s = selectable.get();
    return s && s->HasGroup(group);
}

std::shared_ptr<BuiltConstructionData> Construction::SaveData() const {
    const PlayerData* save = PlayerData::Get();
    const std::string uid = GetUID();
    return save && !uid.empty() ? save->GetConstructed(uid) : nullptr;
}

// ---- queries

Construction* Construction::GetNearest(const platform::Vector3& pos, float range) { return KindQueries::Nearest(construct_list, pos, range); }

int Construction::CountInRange(const platform::Vector3& pos, float range) {
    // The null stands for no particular kind; the cast gives it the data type that a bare nullptr
    // lacks.
    return KindQueries::CountInRange(construct_list, static_cast<const ConstructionData*>(nullptr), pos, range);
}

int Construction::CountInRange(const ConstructionData& data, const platform::Vector3& pos, float range) {
    return KindQueries::CountInRange(construct_list, &data, pos, range);
}

Construction* Construction::GetByUID(const std::string& uid) { return KindQueries::ByUID(construct_list, uid); }

std::vector<Construction*> Construction::GetAllOf(const ConstructionData& data) { return KindQueries::AllOf(construct_list, data); }

// ---- the constructions' place in the world

void Construction::RegisterKind() {
    CraftedKinds::create_construction = [](const ConstructionData& data, const platform::Vector3& pos) {
        // This form takes no rotation, so the construction keeps that of its template.
        Construction* c = Create(data, pos);
        return c ? &c->gameObject() : nullptr;
    };
    CraftedKinds::constructions.count_in_range = [](const CraftData& data, const platform::Vector3& pos, float range) {
        const ConstructionData* construction = AsConstruction(data);
        // Craft data of another kind has no construction behind it and counts as 0.
        return construction ? CountInRange(*construction, pos, range) : 0;
    };
    CraftedKinds::constructions.get_all_of = [](const CraftData& data) {
        std::vector<platform::SceneObject*> out;
        if (const ConstructionData* construction = AsConstruction(data)) {
            for (Construction* c : GetAllOf(*construction)) out.push_back(&c->gameObject());
        }
        return out;
    };
    WorldRestore::Add("Constructions", RestoreOrder::Constructions, [](const WorldRestore::Context& context) {
        // Uids are copied out first, so that whatever the new objects do to the save as they wake
        // cannot disturb the walk over the map.
        std::vector<std::string> uids;
        for (const auto& [uid, record] : context.data.built_constructions) {
            if (record && record->scene == context.scene) uids.push_back(uid);
        }
        for (const std::string& uid : uids) Spawn(uid, &context.parent);
    });
    // The clock raises the event every frame until the record goes, and the record goes only when
    // the selectable is destroyed: one kill per construction.
    static bool listening = false;
    // Registering again overwrites the slots above, but a listener would be added twice; the flag
    // prevents that.
    if (!listening) GameEvents::ConstructionWornOut().AddListener(OnWornOut);
    listening = true;
}

}  // namespace Tillora
