/*
 * Lets a world object come back after it dies, or schedules another when it is created. The
 * object's side picks a spot nearby and saves a record holding all that is needed later, so the
 * object itself may be gone by then. When the game reports a record as due, the static side checks
 * it, draws against its probability and creates the object.
 */
#include "tillora/world/regrowth/Regrowth.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "platform/core/SceneObject.h"
#include "platform/random/Random.h"
#include "tillora/core/data/CraftData.h"
#include "tillora/core/data/SpawnData.h"
#include "tillora/core/game/SceneNav.h"
#include "tillora/core/ids/UniqueID.h"
#include "tillora/core/save/PlayerData.h"
#include "tillora/core/seams/GameEvents.h"
#include "tillora/core/tools/PhysicsTool.h"
#include "tillora/world/destruct/Destructible.h"
#include "tillora/world/items/Item.h"
#include "tillora/world/objects/Craftable.h"
#include "tillora/world/objects/SObject.h"
#include "tillora/world/objects/Spawnable.h"

namespace Tillora {

namespace {

constexpr int kPositionAttempts = 10;

float Radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.f; }

// A save file is outside input: a record that no regrowth of ours writes re-creates nothing.
bool IsUsableRecord(const RegrowthData& data) {
    const bool scale_ok = std::isfinite(data.scale) && data.scale > 0;
    const bool probability_ok = data.probability >= 0 && data.probability <= 1;   // false for NaN
    return scale_ok && probability_ok;
}

std::function<float()>& RandomSource() {
    // An empty source means the platform's random numbers are used, so passing an empty function
    // to SetRandomSource restores them.
    static std::function<float()> source;
    return source;
}

// The draw is inclusive at both ends: a probability of 1 always passes, one of 0 never does.
bool Draw(float probability) {
    const float r = RandomSource() ? RandomSource()() : platform::Random::Value();
    return probability > 0 && r <= probability;
}

}  // namespace

void Regrowth::Awake() {
    unique_id = GetComponent<UniqueID>();
    sobject = GetComponent<SObject>();
    destruct = GetComponent<Destructible>();
    item = GetComponent<Item>();
    if (type != RegrowthType::OnDeath) return;
    std::weak_ptr<bool> alive = hooked;
    auto handler = [this, alive] {
        if (!alive.expired()) CreateRegrowth();
    };
    if (Destructible* d = destruct.get()) d->onDeath.AddListener(handler);
    // An object with both components may raise both events; the saved record makes the second call
    // stop at HasWorldRegrowth.
    if (Item* i = item.get()) i->onDestroy.AddListener(handler);
}

void Regrowth::Start() {
    if (type == RegrowthType::OnCreate) CreateRegrowth();
}

void Regrowth::OnDestroy() { hooked.reset(); }

const IdData* Regrowth::Definition() const {
    // The explicit definition wins, so an object can regrow as something else.
    if (spawn_data) return spawn_data.get();
    const SObject* object = GetComponent<SObject>();
    return object ? object->GetData() : nullptr;
}

void Regrowth::CreateRegrowth() {
    PlayerData* save = PlayerData::Get();
    const IdData* definition = Definition();
    const UniqueID* id = GetComponent<UniqueID>();
    // The record is stored under the uid, so an object without one cannot regrow.
    if (!save || !definition || !id || !id->HasUID()) return;
    const std::string uid = id->unique_id;
    if (save->HasWorldRegrowth(uid)) return;
    if (SObject::CountSceneObjects(definition, transform().position(), range) >= max) return;

    const platform::Vector3 pos = FindPosition();
    // FindPosition returns its last try even when all attempts failed, so the result has to be
    // tested again.
    if (!IsPositionValid(pos)) return;

    platform::Quaternion rot = transform().rotation();
    if (random_rotation) {
        // Keeps the x tilt, randomises the heading and sets the roll to zero.
        const float tilt = rot.eulerAngles().x;
        rot = platform::Quaternion::Euler(tilt, platform::Random::Range(0.f, 360.f), 0);
    }
    const float scale = random_scale ? platform::Random::Range(0.75f, 1.25f) : 1.f;
    CreateRegrowthData(uid, definition->id, SceneNav::GetCurrentScene(), pos, rot, valid_floor, scale, duration,
                       probability);
}

platform::Vector3 Regrowth::FindPosition() const {
    const platform::Vector3 origin = transform().position();
    platform::Vector3 candidate = origin;
    for (int attempt = 0; attempt < kPositionAttempts; ++attempt) {
        const float angle = Radians(platform::Random::Range(0.f, 360.f));
        // The radius is drawn evenly, which makes spots near the origin more likely than an even
        // spread over the disc would.
        const float r = platform::Random::Range(0.f, range);
        candidate = origin + platform::Vector3(std::cos(angle) * r, 0, std::sin(angle) * r);
        candidate.y = FindYPosition(candidate);
        if (IsPositionValid(candidate)) return candidate;
    }
    return candidate;
}

bool Regrowth::IsPositionValid(const platform::Vector3& pos) const {
    platform::Vector3 ground;
    // Starts half a unit higher so that a point lying exactly on the floor still meets it.
    return PhysicsTool::FindGroundPosition(pos + platform::Vector3::up * 0.5f, 1, valid_floor, ground);
}

float Regrowth::FindYPosition(const platform::Vector3& pos) const {
    platform::Vector3 ground;
    if (PhysicsTool::FindGroundPosition(pos + platform::Vector3::up * 10.f, 20, valid_floor, ground)) return ground.y;
    // Without ground the height stays as it was, and IsPositionValid decides about the spot.
    return pos.y;
}

std::shared_ptr<RegrowthData> Regrowth::CreateRegrowthData(const std::string& uid, const std::string& id,
                                                           const std::string& scene, const platform::Vector3& pos,
                                                           const platform::Quaternion& rot, int layer, float scale,
                                                           float duration, float probability) {
    auto record = std::make_shared<RegrowthData>();
    record->data_id = id;
    record->uid = uid;
    record->scene = scene;
    record->pos = Vector3Data(pos);
    record->rot = QuaternionData(rot);
    record->layer = layer;
    record->scale = scale;
    record->time = duration;
    record->probability = probability;
    // The record is returned even when there is no save to hold it.
    if (PlayerData* save = PlayerData::Get()) save->AddWorldRegrowth(uid, record);
    return record;
}

platform::SceneObject* Regrowth::SpawnRegrowth(const RegrowthData& data) {
    if (!IsUsableRecord(data)) return nullptr;
    platform::Vector3 ground;
    const platform::Vector3 pos = data.pos;
    // Only tests that there is still floor; the object is placed at the saved position, not at
    // `ground`.
    if (!PhysicsTool::FindGroundPosition(pos, 10, data.layer, ground)) return nullptr;
    // With a probability of 0.3, a draw of 0.3 passes and 0.31 does not.
    if (!Draw(data.probability)) return nullptr;
    const platform::Quaternion rot = data.rot.ToQuaternion();
    const bool here = data.scene == SceneNav::GetCurrentScene();
    // Crafted definitions are looked up first, so an id known to both kinds creates the crafted
    // object.
    if (const CraftData* craft = CraftData::Get(data.data_id); craft && here) {
        platform::SceneObject* object = Craftable::Create(craft, pos);
        if (object) {
            object->transform().SetRotation(rot);
            // Multiplies the template's own scale: 2 with a saved 1.25 becomes 2.5.
            object->transform().SetLocalScale(object->transform().localScale() * data.scale);
        }
        return object;
    }
    if (const SpawnData* spawn = SpawnData::Get(data.data_id); spawn && here) {
        return Spawnable::Create(*spawn, pos, rot, data.scale);
    }
    return nullptr;
}

void Regrowth::SetRandomSource(std::function<float()> source) { RandomSource() = std::move(source); }

void Regrowth::RegisterListener() {
    static bool listening = false;
    // Guards against a second registration, which would create two objects for each due record.
    if (!listening) {
        GameEvents::RegrowthDue().AddListener(
            [](const std::string&, const RegrowthData& data) { SpawnRegrowth(data); });
    }
    listening = true;
}

}  // namespace Tillora
