#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/content/Declaration.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "tillora/core/data/AssetTypes.h"
#include "tillora/core/data/GroupData.h"

namespace Tillora {

class Buildable;
class Construction;
class Selectable;
class UniqueID;

// A fire that burns its fuel over game time; players feed it wood. While it burns, its
// selectable belongs to `fire_group`, which recipes and actions look for. The fuel is saved under
// the uid, in memory only without one.
class Firepit : public platform::Behaviour {
public:
    AssetRef<GroupData> fire_group;
    platform::Ref<platform::SceneObject> fire_fx;      // shown while burning
    platform::Ref<platform::SceneObject> fuel_model;   // shown while fuel is above 0
    float start_fuel = 10;
    float fuel_per_hour = 1;
    float wood_add_fuel = 2;   // per item of the add-fuel action

    platform::Ref<Selectable> select;
    platform::Ref<Construction> construction;
    platform::Ref<Buildable> buildable;
    platform::Ref<UniqueID> unique_id;

    bool is_on = false;
    float fuel = 0;   // unbounded above; may end slightly below 0

    void AddFuel(float value);
    void OnBuild();
    bool IsOn() const { return is_on; }
    std::string GetFireUID() const;   // empty without a uid

    static Firepit* GetNearest(const platform::Vector3& pos, float range);
    static const std::vector<Firepit*>& GetAll() { return firepit_list; }

    static void Declare(platform::Declaration<Firepit>& d) {
        d.Field("fire_group", &Firepit::fire_group)
            .Field("fire_fx", &Firepit::fire_fx)
            .Field("fuel_model", &Firepit::fuel_model)
            .Field("start_fuel", &Firepit::start_fuel)
            .Field("fuel_per_hour", &Firepit::fuel_per_hour)
            .Field("wood_add_fuel", &Firepit::wood_add_fuel)
            .Field("fuel", &Firepit::fuel);
    }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SaveFuel();

    bool listed = false;
    std::shared_ptr<bool> hooked = std::make_shared<bool>(true);   // the listeners' tie to this component
    static std::vector<Firepit*> firepit_list;
};

}  // namespace Tillora
