#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/content/Declaration.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "tillora/core/data/AssetTypes.h"
#include "tillora/core/data/IdData.h"
#include "tillora/core/save/RegrowthData.h"
#include "tillora/world/regrowth/RegrowthType.h"

namespace platform {
class SceneObject;
}

namespace Tillora {

class Destructible;
class Item;
class SObject;
class UniqueID;

// Makes a world object come back some game hours after it dies or is taken (or, for OnCreate,
// after it first appears): a record in the save names what to re-create and where, and the game
// controller counts it down, so regrowth goes on across scene changes and restarts.
class Regrowth : public platform::Behaviour {
public:
    RegrowthType type = RegrowthType::OnDeath;
    AssetRef<IdData> spawn_data;   // empty: the object's own definition
    float range = 10;              // of the new position and of the count of neighbours
    int max = 5;                   // no record while this many stand within range
    float probability = 0.5f;
    float duration = 48;           // game hours
    int valid_floor = 1 << 9;      // layer mask
    bool random_rotation = false;
    bool random_scale = false;

    platform::Ref<UniqueID> unique_id;
    platform::Ref<SObject> sobject;
    platform::Ref<Destructible> destruct;
    platform::Ref<Item> item;

    void CreateRegrowth();
    platform::Vector3 FindPosition() const;
    bool IsPositionValid(const platform::Vector3& pos) const;
    float FindYPosition(const platform::Vector3& pos) const;

    static std::shared_ptr<RegrowthData> CreateRegrowthData(const std::string& uid, const std::string& id,
                                                            const std::string& scene, const platform::Vector3& pos,
                                                            const platform::Quaternion& rot, int layer, float scale,
                                                            float duration, float probability);
    // Null when the record is unusable (no ground, a scale or probability that no save of ours
    // writes), when the draw fails, or when nothing of that id belongs to the active scene.
    static platform::SceneObject* SpawnRegrowth(const RegrowthData& data);
    // Joins the game controller's due records.
    static void RegisterListener();
    // The draw against a record's probability, in [0, 1]; null restores the game's generator.
    static void SetRandomSource(std::function<float()> source);

    static void Declare(platform::Declaration<Regrowth>& d) {
        d.Field("type", &Regrowth::type)
            .Field("spawn_data", &Regrowth::spawn_data)
            .Field("range", &Regrowth::range)
            .Field("max", &Regrowth::max)
            .Field("probability", &Regrowth::probability)
            .Field("duration", &Regrowth::duration)
            .Field("valid_floor", &Regrowth::valid_floor)
            .Field("random_rotation", &Regrowth::random_rotation)
            .Field("random_scale", &Regrowth::random_scale);
    }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    const IdData* Definition() const;

    std::shared_ptr<bool> hooked = std::make_shared<bool>(true);   // the listeners' tie to this component
};

}  // namespace Tillora
