/*
 * Makes objects from spawn definitions and ties each to a save record through its uid. Create adds
 * a new record and then builds the object, while Spawn rebuilds an object from an existing record
 * and adds none; both end in Instantiate. When a scene is restored, the registered step calls
 * Spawn for the records of that scene. Live objects enter a static list in Awake and leave it in
 * OnDestroy, and the lookups by uid, definition and range read that list.
 */
#include "tillora/world/objects/Spawnable.h"

#include <algorithm>

#include "platform/core/World.h"
#include "tillora/core/game/SceneNav.h"
#include "tillora/core/game/WorldRestore.h"
#include "tillora/core/ids/UniqueID.h"
#include "tillora/core/save/PlayerData.h"

namespace Tillora {

std::vector<Spawnable*> Spawnable::spawnable_list;

namespace {

platform::SceneObject& Instantiate(const SpawnData& data, const platform::Vector3& pos, const platform::Quaternion& rot,
                                   float scale, const std::string& uid, platform::SceneObject* parent) {
    platform::SceneObject& object = platform::World::Current().Instantiate(*data.prefab, pos, rot, parent);
    // The scale multiplies the template's own: a template at 2 with a scale of 1.5 ends at 3. The
    // record keeps the factor 1.5, so re-creation gives the same size again.
    object.transform().SetLocalScale(object.transform().localScale() * scale);
    // Set directly, before the object's first frame, so that its first-frame steps see the saved uid.
    if (UniqueID* id = object.GetComponent<UniqueID>()) id->unique_id = uid;
    // A template cannot name the definition that names it (the two would never be freed): it
    // takes the one it is made from.
    if (Spawnable* spawnable = object.GetComponent<Spawnable>(); spawnable && !spawnable->data) {
        // A definition absent from the registry leaves the field empty, and GetAllOf and
        // CountInRange then miss the object because they compare this pointer.
        for (const AssetRef<SpawnData>& known : SpawnData::GetAll()) {
            if (known.get() == &data) spawnable->data = known;
        }
    }
    return object;
}

}  // namespace

void Spawnable::Awake() {
    if (!registered) spawnable_list.push_back(this);
    registered = true;
    unique_id = GetComponent<UniqueID>();
}

void Spawnable::OnDestroy() {
    if (registered) std::erase(spawnable_list, this);
    registered = false;
}

std::string Spawnable::GetUID() const {
    const UniqueID* id = unique_id.get();
    return id ? id->unique_id : std::string();
}

platform::SceneObject* Spawnable::Create(const SpawnData& data, const platform::Vector3& pos,
                                         const platform::Quaternion& rot, float scale) {
    PlayerData* save = PlayerData::Get();
    // These tests come before the record is added, so a creation refused here leaves nothing in
    // the save.
    if (!data.prefab || !save || !platform::World::CurrentOrNull()) return nullptr;
    // The record has to exist before the object, since its uid is what the object receives.
    auto record = save->AddSpawnedObject(data.id, SceneNav::GetCurrentScene(), pos, rot, scale);
    return &Instantiate(data, pos, rot, scale, record->uid, nullptr);
}

platform::SceneObject* Spawnable::Create(const SpawnData& data, const platform::Vector3& pos) {
    const platform::Quaternion rot = platform::Quaternion::Euler(0, 180, 0);
    platform::SceneObject* object = Create(data, pos, rot, 1);
    if (object) object->transform().SetRotation(rot);
    return object;
}

platform::SceneObject* Spawnable::Spawn(const std::string& uid, platform::SceneObject* parent) {
    PlayerData* save = PlayerData::Get();
    if (!save) return nullptr;
    auto record = save->GetSpawnedObject(uid);
    // A record of another scene is refused, so an object cannot appear in the wrong scene even
    // when its uid is known.
    if (!record || record->scene != SceneNav::GetCurrentScene()) return nullptr;
    const SpawnData* data = SpawnData::Get(record->id);
    // A definition that is gone or has no prefab gives null, and the record stays in the save.
    if (!data || !data->prefab) return nullptr;
    return &Instantiate(*data, record->pos, record->rot.ToQuaternion(), record->scale, record->uid, parent);
}

Spawnable* Spawnable::GetByUID(const std::string& uid) {
    // Objects without a UniqueID report an empty uid, so an empty search would otherwise match the
    // first of them.
    if (uid.empty()) return nullptr;
    auto it = std::find_if(spawnable_list.begin(), spawnable_list.end(), [&uid](const Spawnable* s) { return s->GetUID() == uid; });
    return it == spawnable_list.end() ? nullptr : *it;
}

std::vector<Spawnable*> Spawnable::GetAllOf(const SpawnData& data) {
    std::vector<Spawnable*> out;
    for (Spawnable* s : spawnable_list) {
        if (s->data.get() == &data) out.push_back(s);
    }
    return out;
}

int Spawnable::CountInRange(const SpawnData& data, const platform::Vector3& pos, float range) {
    int count = 0;
    for (const Spawnable* s : spawnable_list) {
        if (s->data.get() == &data && platform::Vector3::Distance(s->transform().position(), pos) < range) ++count;
    }
    return count;
}

void Spawnable::RegisterRestore() {
    WorldRestore::Add("SpawnedObjects", RestoreOrder::SpawnedObjects, [](const WorldRestore::Context& context) {
        // The uids are gathered first because making objects while walking the map would break the
        // iteration if one of them changed the records. Spawn looks each uid up again, so a record
        // removed in between is passed over.
        std::vector<std::string> uids;
        for (const auto& [uid, record] : context.data.spawned_objects) {
            if (record && record->scene == context.scene) uids.push_back(uid);
        }
        for (const std::string& uid : uids) Spawn(uid, &context.parent);
    });
}

}  // namespace Tillora
