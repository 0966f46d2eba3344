#pragma once
#include <string>
#include <vector>

#include "platform/content/Declaration.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "tillora/core/data/SpawnData.h"
#include "tillora/world/objects/SObject.h"

namespace Tillora {

class UniqueID;

// A plain world object made from a spawn definition (a rock, a tree). Its only save record is a
// SpawnedData, kept until the object is killed, and the game controller re-creates it from that
// record whenever its scene loads.
class Spawnable : public SObject {
public:
    AssetRef<SpawnData> data;                  // set on the object template
    platform::Ref<UniqueID> unique_id;         // found at creation

    const IdData* GetData() const override { return data.get(); }
    std::string GetUID() const;

    // Saves a record of the current scene and creates the object with the record's uid; null,
    // and no record, for a definition without a template.
    static platform::SceneObject* Create(const SpawnData& data, const platform::Vector3& pos,
                                         const platform::Quaternion& rot, float scale);
    static platform::SceneObject* Create(const SpawnData& data, const platform::Vector3& pos);
    // Re-creation of a saved record of the current scene under `parent`; makes no record.
    static platform::SceneObject* Spawn(const std::string& uid, platform::SceneObject* parent);
    static Spawnable* GetByUID(const std::string& uid);
    static std::vector<Spawnable*> GetAllOf(const SpawnData& data);
    static const std::vector<Spawnable*>& GetAll() { return spawnable_list; }
    static int CountInRange(const SpawnData& data, const platform::Vector3& pos, float range);
    // Joins the game controller's first-frame re-creation.
    static void RegisterRestore();

    static void Declare(platform::Declaration<Spawnable>& d) { d.Field("data", &Spawnable::data); }

    void Awake() override;
    void OnDestroy() override;

private:
    bool registered = false;
    static std::vector<Spawnable*> spawnable_list;
};

}  // namespace Tillora
