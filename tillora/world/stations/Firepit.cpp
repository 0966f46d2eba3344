/*
 * Burns fuel down over game time and derives the fire's look and group membership from what is
 * left. Start settles the first fuel value; after that Update and AddFuel change it and write it
 * back through SaveFuel. Awake has to run before Start, since it finds the siblings that Start and
 * the save key depend on.
 */
#include "tillora/world/stations/Firepit.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "tillora/core/game/TheGame.h"
#include "tillora/core/ids/UniqueID.h"
#include "tillora/core/save/PlayerData.h"
#include "tillora/world/build/Buildable.h"
#include "tillora/world/objects/Construction.h"
#include "tillora/world/selectable/Selectable.h"
#include "tillora/world/stations/StationRules.h"

namespace Tillora {

std::vector<Firepit*> Firepit::firepit_list;

void Firepit::Awake() {
    if (!listed) firepit_list.push_back(this);
    listed = true;
    select = GetComponent<Selectable>();
    construction = GetComponent<Construction>();
    buildable = GetComponent<Buildable>();
    unique_id = GetComponent<UniqueID>();
    StationRules::Show(fire_fx.get(), false);
    StationRules::Show(fuel_model.get(), false);
}

void Firepit::Start() {
    if (Selectable* s = select.get()) s->RemoveGroup(fire_group.get());
    // Subscribed only now: a pit built in the same step as its creation misses its start fuel.
    std::weak_ptr<bool> alive = hooked;
    if (Buildable* b = buildable.get()) {
        // The listener holds only a weak tie, so a build event that comes after OnDestroy has
        // reset `hooked` no longer reaches this component.
        b->onBuild.AddListener([this, alive] {
            if (!alive.expired()) OnBuild();
        });
    }
    const Construction* c = construction.get();
    const bool building = buildable.get() && buildable->IsBuilding();
    if (c && !c->was_spawned && !building) fuel = start_fuel;
    const std::string key = GetFireUID();
    if (key.empty() && !building) StationRules::LogMissingUID("fire pit");
    // Comes last so that a saved amount, even 0 or less, wins over the start fuel: a burnt-out pit
    // stays out after a load.
    if (const PlayerData* save = PlayerData::Get(); save && !key.empty() && save->HasCustomFloat(key)) {
        fuel = save->GetCustomFloat(key);
    }
}

void Firepit::OnDestroy() {
    hooked.reset();
    if (listed) std::erase(firepit_list, this);
    listed = false;
}

void Firepit::OnBuild() { fuel = start_fuel; }

void Firepit::Update() {
    const TheGame* game = TheGame::Get();
    if (!game || game->IsPaused()) return;
    if (is_on) {
        fuel -= game->GetGameTimeSpeedPerSec() * fuel_per_hour * platform::Time::deltaTime();
        SaveFuel();
    }
    // Decided after the burn, so the frame that uses up the fuel also puts the fire out. Fuel of
    // 0.01 less 0.03 stays at -0.02, because burning then stops.
    is_on = fuel > 0;
    StationRules::Show(fire_fx.get(), is_on);
    StationRules::Show(fuel_model.get(), fuel > 0);
    if (Selectable* s = select.get()) {
        if (is_on && fire_group) s->AddGroup(fire_group);
        else if (!is_on) s->RemoveGroup(fire_group.get());
    }
}

void Firepit::AddFuel(float value) {
    fuel += value;
    // Set here so that IsOn answers correctly at once; the effect, model and group follow in the
    // next Update.
    is_on = fuel > 0;
    SaveFuel();
}

void Firepit::SaveFuel() {
    const std::string key = GetFireUID();
    if (PlayerData* save = PlayerData::Get(); save && !key.empty()) save->SetCustomFloat(key, fuel);
}

std::string Firepit::GetFireUID() const {
    const UniqueID* id = unique_id.get();
    return id && id->HasUID() ? id->unique_id + "_fire" : std::string();
}

Firepit* Firepit::GetNearest(const platform::Vector3& pos, float range) {
    return StationRules::Nearest(firepit_list, pos, range);
}

}  // namespace Tillora
