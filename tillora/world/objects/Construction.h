#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/content/Declaration.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "tillora/core/data/AssetTypes.h"
#include "tillora/core/data/ConstructionData.h"
#include "tillora/core/save/BuiltConstructionData.h"
#include "tillora/world/objects/Craftable.h"

namespace Tillora {

class Buildable;
class Destructible;
class UniqueID;

// A built structure (a bed, a fire pit) made from a ConstructionData. One that a player builds is
// saved as a BuiltConstructionData until its selectable is destroyed, and is re-created from that
// record whenever its scene loads; one placed in the scene keeps no record and, once destroyed,
// stays removed.
class Construction : public Craftable {
public:
    AssetRef<ConstructionData> data;
    bool was_spawned = false;   // made at run time rather than placed in the scene

    platform::Ref<Selectable> selectable;
    platform::Ref<Destructible> destruct;   // may be missing
    platform::Ref<Buildable> buildable;
    platform::Ref<UniqueID> unique_id;

    const CraftData* GetCraftData() const override { return data.get(); }

    // The object at `pos` with the template's rotation, not yet in build mode and without record.
    static Construction* CreateBuildMode(const ConstructionData& data, const platform::Vector3& pos);
    // Built at once: the record is made by the build's end.
    static Construction* Create(const ConstructionData& data, const platform::Vector3& pos);
    static Construction* Create(const ConstructionData& data, const platform::Vector3& pos, const platform::Quaternion& rot);
    // Re-creation of a saved record of the current scene under `parent`; makes no record.
    static Construction* Spawn(const std::string& uid, platform::SceneObject* parent);

    static Construction* GetNearest(const platform::Vector3& pos, float range);   // built ones only
    static int CountInRange(const platform::Vector3& pos, float range);
    static int CountInRange(const ConstructionData& data, const platform::Vector3& pos, float range);
    static Construction* GetByUID(const std::string& uid);
    static std::vector<Construction*> GetAllOf(const ConstructionData& data);   // built or not
    static const std::vector<Construction*>& GetAll() { return construct_list; }

    // Fills the constructions' crafted-kind slots, joins the first frame's re-creation and kills
    // the constructions whose wear the game clock runs out.
    static void RegisterKind();

    void OnBuild();
    void OnDeath();
    void Kill();
    // Takes the construction away with its record, as no death: no kill is counted, nothing drops.
    void Remove();

    bool IsBuilt() const;
    bool IsDead() const;
    std::string GetUID() const;
    bool HasUID() const { return !GetUID().empty(); }
    bool HasGroup(const GroupData* group) const;
    Selectable* GetSelectable() const { return selectable.get(); }
    Destructible* GetDestructible() const { return destruct.get(); }
    Buildable* GetBuildable() const { return buildable.get(); }
    std::shared_ptr<BuiltConstructionData> SaveData() const;   // null without a record

    static void Declare(platform::Declaration<Construction>& d) {
        d.Field("data", &Construction::data).Operation("Kill", &Construction::Kill);
    }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static Construction* FinishCreate(Construction* construction);
    static void OnWornOut(const std::string& uid);

    bool listed = false;
    std::shared_ptr<bool> hooked = std::make_shared<bool>(true);   // the listeners' tie to this component
    bool removed = false;    // taken away by Remove: its destruction is no death
    bool worn_out = false;   // killed by wear already: the clock asks again until the record goes
    static std::vector<Construction*> construct_list;
};

}  // namespace Tillora
