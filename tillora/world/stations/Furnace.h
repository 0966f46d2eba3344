#pragma once
#include <string>
#include <vector>

#include "platform/content/Declaration.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/math/Vector3.h"
#include "tillora/core/data/AssetTypes.h"
#include "tillora/core/data/ItemData.h"

namespace platform {
class Animator;
}

namespace Tillora {

class ActionProgressDisplay;
class Selectable;
class UniqueID;

// Turns a batch of one item into its product over game hours (smelting, cooking); the product
// drops at `spawn_point` when the time is up. A batch in progress is saved under the uid and
// resumes after a load; without a uid it works in memory only.
class Furnace : public platform::Behaviour {
public:
    platform::Ref<platform::SceneObject> spawn_point;   // where the product drops
    int quantity_max = 1;
    platform::Ref<platform::SceneObject> active_fx;     // shown while a batch is in progress
    Sound put_audio;
    Sound finish_audio;
    platform::TemplateRef progress_prefab;   // the fill bar above the furnace; may be missing

    platform::Ref<Selectable> select;
    platform::Ref<UniqueID> unique_id;
    platform::Ref<platform::Animator> animator;   // gets the bool "Active"

    const ItemData* prev_item = nullptr;
    const ItemData* current_item = nullptr;   // the product; null when idle
    int current_quantity = 0;
    float timer = 0;      // game hours since the batch (re)started
    float duration = 0;   // game hours the batch needs
    platform::Ref<platform::SceneObject> progress;   // the one display of the batch; gone when finished

    // Loads up to `quantity` batches of `create` made from `item`; answers how many were taken.
    int PutItem(const ItemData& item, const ItemData& create, float duration, int quantity);
    void FinishItem();
    int CountItemSpace() const { return quantity_max - current_quantity; }
    bool HasItem() const { return current_item != nullptr; }
    bool HasUID() const;
    std::string GetUID() const;   // "" without a UniqueID
    std::string GetItemUID() const;
    std::string GetTimerUID() const;
    std::string GetDurationUID() const;
    std::string GetQuantityUID() const;
    ActionProgressDisplay* GetProgress() const;   // null when no display is shown

    static Furnace* GetNearestInRange(const platform::Vector3& pos, float range);
    static const std::vector<Furnace*>& GetAll() { return furnace_list; }

    static void Declare(platform::Declaration<Furnace>& d) {
        d.Field("spawn_point", &Furnace::spawn_point)
            .Field("quantity_max", &Furnace::quantity_max)
            .Field("active_fx", &Furnace::active_fx)
            .Field("put_audio", &Furnace::put_audio)
            .Field("finish_audio", &Furnace::finish_audio)
            .Field("progress_prefab", &Furnace::progress_prefab);
    }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::string Key(const char* suffix) const;
    void ShowProgress();
    void RemoveProgress();
    void ShowActive();
    void Play(const Sound& clip) const;

    bool listed = false;
    static std::vector<Furnace*> furnace_list;
};

}  // namespace Tillora
