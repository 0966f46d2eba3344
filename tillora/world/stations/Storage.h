#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/content/Declaration.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "tillora/core/data/AssetTypes.h"
#include "tillora/core/data/SData.h"

namespace Tillora {

class InventoryData;
class LootData;
class PlayerCharacterServices;
class UniqueID;

// A chest: its content is the storage inventory owned by its uid, filled once with the starting
// items at the chest's first creation, and shown by the player's storage panel.
class Storage : public platform::Behaviour {
public:
    int storage_size = 10;                          // slots the panel shows
    std::vector<AssetRef<SData>> starting_items;   // items (one each) and loot draws
    platform::Ref<UniqueID> unique_id;

    void OpenStorage(PlayerCharacterServices& player);
    std::string GetUID() const;   // the inventory's owner; empty without a uid

    // A loot entry is added when its draw r (in [0, 1]) is at or below its probability, and never
    // for a probability of 0 or less.
    static bool LootPasses(const LootData& loot, float r);
    // The draw of the starting loot; an empty source restores the engine's random source.
    static void SetRandomSource(std::function<float()> source);

    static Storage* GetNearest(const platform::Vector3& pos, float range);
    static const std::vector<Storage*>& GetAll() { return storage_list; }

    static void Declare(platform::Declaration<Storage>& d) {
        d.Field("storage_size", &Storage::storage_size).Field("starting_items", &Storage::starting_items);
    }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void FillStartingItems(InventoryData& inventory) const;

    bool listed = false;
    static std::vector<Storage*> storage_list;
};

}  // namespace Tillora
