#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/content/Declaration.h"
#include "platform/core/EventList.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "tillora/core/data/AssetTypes.h"
#include "tillora/core/data/ItemData.h"
#include "tillora/core/save/DroppedItemData.h"
#include "tillora/world/objects/Craftable.h"

namespace Tillora {

class PlayerCharacterServices;
class UniqueID;
class WorldItem;

// A quantity of one item lying in the world: a drop, loot, a product, or an item placed in the
// scene. One made at run time keeps a dropped-item record (which also holds its durability) until
// it leaves the world; one placed in the scene keeps none and, once taken, stays removed.
class Item : public Craftable {
public:
    AssetRef<ItemData> data;
    int quantity = 1;
    float auto_collect_range = 0;   // above 0.1: the nearest player this close takes it unasked
    bool snap_to_ground = true;     // at the first frame it is moved onto the ground below or above
    Sound take_audio;               // may be missing
    ObjectTemplate take_fx;         // may be missing
    bool was_spawned = false;       // made at run time rather than placed in the scene
    platform::EventList<> onTake;      // taken, before it goes
    platform::EventList<> onDestroy;   // removed through DestroyItem

    platform::Ref<Selectable> selectable;
    platform::Ref<UniqueID> unique_id;

    const CraftData* GetCraftData() const override { return data.get(); }

    // A new record and its object; the first form with the item's own durability and a new uid.
    static Item* Create(const ItemData& data, const platform::Vector3& pos, int quantity);
    static Item* Create(const ItemData& data, const platform::Vector3& pos, int quantity, float durability,
                        const std::string& uid);
    // Re-creation of a saved record of the current scene under `parent`.
    static Item* Spawn(const std::string& uid, platform::SceneObject* parent);

    static Item* GetNearest(const platform::Vector3& pos, float range);
    static int CountInRange(const platform::Vector3& pos, float range);
    static int CountInRange(const ItemData& data, const platform::Vector3& pos, float range);
    static Item* GetByUID(const std::string& uid);
    static std::vector<Item*> GetAllOf(const ItemData& data);
    static const std::vector<Item*>& GetAll() { return item_list; }

    // Fills the items' crafted-kind slots, joins the first frame's re-creation and spoils the
    // items whose saved durability the game clock runs out.
    static void RegisterKind();

    void OnUse(PlayerCharacterServices& character);
    void TakeItem();    // after a player's inventory has stored it
    void SpoilItem();   // leaves its container behind, when it has one
    void EatItem();     // one unit less
    void DestroyItem();

    // Whether the ground lies just below; `dist` is how far down (negative: up) the ground is.
    // The item's own colliders are never the ground.
    bool DetectGrounded(float& dist) const;

    bool HasUID() const { return !GetUID().empty(); }
    std::string GetUID() const;
    Selectable* GetSelectable() const { return selectable.get(); }
    std::shared_ptr<DroppedItemData> SaveData() const;   // null without a record
    bool HasGroup(const GroupData* group) const;
    // The item as a player's inventory sees it while picking it up.
    std::shared_ptr<WorldItem> AsWorldItem();
    bool IsGone() const { return gone; }   // taken, eaten up, spoilt or destroyed

    static void Declare(platform::Declaration<Item>& d) {
        d.Field("data", &Item::data)
            .Field("quantity", &Item::quantity)
            .Field("auto_collect_range", &Item::auto_collect_range)
            .Field("snap_to_ground", &Item::snap_to_ground)
            .Field("take_audio", &Item::take_audio)
            .Field("take_fx", &Item::take_fx)
            .Field("onTake", &Item::onTake)
            .Field("onDestroy", &Item::onDestroy)
            .Operation("DestroyItem", &Item::DestroyItem);
    }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

protected:
    bool DestroyAsKind() override;

private:
    static Item* Place(const ItemData& data, const platform::Vector3& pos, const std::string& uid, int quantity,
                       platform::SceneObject* parent);
    static void OnSpoiled(const std::string& uid);
    void Unlist();

    bool listed = false;
    bool gone = false;   // taken, eaten up, spoilt or destroyed: it acts no more
    std::shared_ptr<bool> hooked = std::make_shared<bool>(true);   // the listeners' tie to this component
    static std::vector<Item*> item_list;
};

}  // namespace Tillora
