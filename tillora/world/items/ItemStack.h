#pragma once
#include <string>
#include <vector>

#include "platform/content/Declaration.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "tillora/core/data/AssetTypes.h"
#include "tillora/core/data/ItemData.h"

namespace Tillora {

class Selectable;
class UniqueID;

// A pile of one kind of item (logs, hay) that players add to and livestock eat from. Its count
// lives only in the save data, under its uid; a stack without a uid keeps it in memory instead.
class ItemStack : public platform::Behaviour {
public:
    AssetRef<ItemData> item;   // the only kind it accepts
    int item_start = 0;        // the count of its first creation in a scene
    int item_max = 20;         // stacking adds only while the count is below this
    platform::Ref<platform::SceneObject> item_mesh;   // shown while the count is above 0; may be missing

    platform::Ref<Selectable> selectable;
    platform::Ref<UniqueID> unique_id;

    int GetItemCount() const;
    void AddItem(int value);
    void RemoveItem(int value);   // never below 0

    std::string GetUID() const;
    std::string GetCountUID() const;   // empty without a uid: nothing is saved then
    static ItemStack* GetNearest(const platform::Vector3& pos, float range);
    static const std::vector<ItemStack*>& GetAll() { return stack_list; }

    static void Declare(platform::Declaration<ItemStack>& d) {
        d.Field("item", &ItemStack::item)
            .Field("item_start", &ItemStack::item_start)
            .Field("item_max", &ItemStack::item_max)
            .Field("item_mesh", &ItemStack::item_mesh);
    }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetCount(int value);

    bool listed = false;
    int unsaved_count = 0;   // the count of a stack without a uid
    static std::vector<ItemStack*> stack_list;
};

}  // namespace Tillora
