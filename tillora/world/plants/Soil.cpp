/*
 * Keeps the wet or dry state of soil tiles in the save and mirrors it in their material. Each
 * frame a tile reads its saved flag and swaps the material when that changed; every half second a
 * dry tile looks for rain or a sprinkler. Plants find their tile through the shared list and set
 * or clear the same flag.
 */
#include "tillora/world/plants/Soil.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "tillora/core/game/TheGame.h"
#include "tillora/core/ids/UniqueID.h"
#include "tillora/core/save/PlayerData.h"
#include "tillora/world/plants/Sprinkler.h"

namespace Tillora {

std::vector<Soil*> Soil::soil_list;

namespace {
constexpr float kSlowUpdatePeriod = 0.5f;   // real seconds between ticks
}  // namespace

void Soil::Awake() {
    if (!listed) soil_list.push_back(this);
    listed = true;
    unique_id = GetComponent<UniqueID>();
    // Remembered so that a tile can get its dry look back.
    if (platform::MeshRenderer* m = mesh.get()) original_mat = m->sharedMaterial();
}

void Soil::OnDestroy() {
    if (listed) std::erase(soil_list, this);
    listed = false;
}

void Soil::Update() {
    // Polled because plants change the flag from outside. The shown state starts as dry, so a tile
    // saved wet gets its material on its first update.
    const bool w = IsWatered();
    if (w != watered) {
        platform::MeshRenderer* m = mesh.get();
        if (m && watered_mat) m->SetSharedMaterial(w ? watered_mat : original_mat);
    }
    watered = w;
    update_timer += platform::Time::deltaTime();
    if (update_timer > kSlowUpdatePeriod) {
        update_timer = 0;
        SlowUpdate();
    }
}

void Soil::SlowUpdate() {
    // Uses the state read earlier in this frame; water added below shows from the next one.
    if (watered) return;
    const TheGame* game = TheGame::Get();
    if (game && game->IsWeather(WeatherEffect::Rain)) Water();
    if (Sprinkler::GetNearestInRange(transform().position())) Water();
}

void Soil::Water() {
    if (PlayerData* save = PlayerData::Get()) save->SetCustomInt(GetSubUID("water"), 1);
}

void Soil::RemoveWater() {
    if (PlayerData* save = PlayerData::Get()) save->SetCustomInt(GetSubUID("water"), 0);
}

bool Soil::IsWatered() const {
    const PlayerData* save = PlayerData::Get();
    return save && save->GetCustomInt(GetSubUID("water")) > 0;
}

std::string Soil::GetSubUID(const std::string& tag) const {
    UniqueID* id = unique_id.get();
    return id ? id->GetSubUID(tag) : std::string();
}

Soil* Soil::GetNearest(const platform::Vector3& pos, float range) {
    Soil* best = nullptr;
    float bound = range;
    for (Soil* s : soil_list) {
        const float d = platform::Vector3::Distance(s->transform().position(), pos);
        // Strictly nearer, so a tile exactly at `range` is not found and the first listed wins a
        // tie. With range 1 and tiles at 0.7 and 0.4, the bound shrinks to 0.7 and then 0.4.
        if (d < bound) {
            bound = d;
            best = s;
        }
    }
    return best;
}

}  // namespace Tillora
