/*
 * Runs a game-hour timer that, once past its interval, tries to create one randomly picked
 * definition on the ground nearby. The timer is kept in the save under a key built from the
 * object's uid, so Awake has to fetch that component before Start reads the value back. Update
 * then advances and stores the timer on every unpaused frame and counts the neighbours before it
 * spawns.
 */
#include "tillora/world/regrowth/Spawner.h"

#include <cmath>
#include <numbers>

#include "platform/core/Time.h"
#include "platform/random/Random.h"
#include "tillora/core/game/TheGame.h"
#include "tillora/core/ids/UniqueID.h"
#include "tillora/core/save/PlayerData.h"
#include "tillora/core/tools/PhysicsTool.h"

namespace Tillora {

void Spawner::Awake() { unique_id = GetComponent<UniqueID>(); }

void Spawner::Start() {
    const std::string key = GetTimerUID();
    if (const PlayerData* save = PlayerData::Get(); save && !key.empty() && save->HasCustomFloat(key)) {
        spawn_timer = save->GetCustomFloat(key);
    }
}

void Spawner::Update() {
    const TheGame* game = TheGame::Get();
    if (!game || game->IsPaused()) return;
    spawn_timer += game->GetGameTimeSpeedPerSec() * platform::Time::deltaTime();
    SaveTimer();
    // Hours beyond the interval are dropped, and the timer restarts even when the area is full, so
    // the next attempt is a whole interval away.
    if (spawn_timer > spawn_interval) {
        spawn_timer = 0;   // saved with the next frame
        SpawnIfNotMax();
    }
}

void Spawner::SaveTimer() {
    const std::string key = GetTimerUID();
    if (PlayerData* save = PlayerData::Get(); save && !key.empty()) save->SetCustomFloat(key, spawn_timer);
}

void Spawner::SpawnIfNotMax() {
    if (CountObjectsInRange() < spawn_max) Spawn();
}

void Spawner::Spawn() {
    if (spawn_data.empty()) return;
    const CraftData* entry = spawn_data[platform::Random::Index(spawn_data.size())].get();
    if (!entry) return;
    const float r = platform::Random::Range(0.f, spawn_radius);
    const float angle = platform::Random::Range(0.f, 360.f) * std::numbers::pi_v<float> / 180.f;
    // A drawn radius of 5 at 90 degrees gives a point 5 units along z, at the spawner's own height
    // until the ground is found.
    const platform::Vector3 point = transform().position() + platform::Vector3(std::cos(angle) * r, 0, std::sin(angle) * r);
    platform::Vector3 ground;
    if (PhysicsTool::FindGroundPosition(point, 100, valid_floor_layer, ground)) CraftData::Create(entry, ground);
}

int Spawner::CountObjectsInRange() const {
    int count = 0;
    for (const AssetRef<CraftData>& entry : spawn_data) {
        count += CraftData::CountObjectInRadius(entry.get(), transform().position(), spawn_max_radius);
    }
    return count;
}

std::string Spawner::GetTimerUID() const {
    const UniqueID* id = unique_id.get();
    return id && id->HasUID() ? id->unique_id + "_timer" : std::string();
}

}  // namespace Tillora
