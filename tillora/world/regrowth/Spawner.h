#pragma once
#include <string>
#include <vector>

#include "platform/content/Declaration.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "tillora/core/data/AssetTypes.h"
#include "tillora/core/data/CraftData.h"

namespace Tillora {

class UniqueID;

// Keeps its area supplied: every `spawn_interval` game hours it creates one of its definitions
// at a grounded point around itself while fewer than `spawn_max` of them stand near it. Its
// timer runs on frames, so a spawner switched off for distance stands still.
class Spawner : public platform::Behaviour {
public:
    float spawn_interval = 8;     // game hours
    float spawn_radius = 10;
    int spawn_max = 1;
    float spawn_max_radius = 10;
    int valid_floor_layer = 1 << 9;   // layer mask
    std::vector<AssetRef<CraftData>> spawn_data;

    float spawn_timer = 0;   // game hours since the last attempt
    platform::Ref<UniqueID> unique_id;

    void Spawn();
    void SpawnIfNotMax();
    bool IsFull() const { return CountObjectsInRange() >= spawn_max; }
    int CountObjectsInRange() const;
    std::string GetTimerUID() const;   // empty without a uid: the timer then lives for this run only

    static void Declare(platform::Declaration<Spawner>& d) {
        d.Field("spawn_interval", &Spawner::spawn_interval)
            .Field("spawn_radius", &Spawner::spawn_radius)
            .Field("spawn_max", &Spawner::spawn_max)
            .Field("spawn_max_radius", &Spawner::spawn_max_radius)
            .Field("valid_floor_layer", &Spawner::valid_floor_layer)
            .Field("spawn_data", &Spawner::spawn_data);
    }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void SaveTimer();
};

}  // namespace Tillora
