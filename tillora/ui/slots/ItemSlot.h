#pragma once
#include <memory>
#include <string>

#include "platform/animation/Animator.h"
#include "platform/content/Declaration.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tillora/core/actions/ActionSlot.h"
#include "tillora/core/data/AssetTypes.h"
#include "tillora/core/data/CraftData.h"
#include "tillora/ui/panels/UISlot.h"

namespace Tillora {

class InventoryData;
class ItemData;
class ItemSlotPanel;
struct InventoryItemData;

// A canvas cell showing one inventory stack: icon, quantity, title while selected, durability
// percentage, spoilage tint, selection highlight and a "Gain" animation. It also answers which
// definition and which inventory record it shows.
class ItemSlot : public UISlot {
public:
    // Every widget but `icon` and `value` may be missing.
    platform::Ref<platform::Image> icon;
    platform::Ref<platform::Text> value;          // the quantity, shown above 1
    platform::Ref<platform::Text> title;          // shown only while selected
    platform::Ref<platform::Text> dura;           // durability: the number followed by "%"
    platform::Ref<platform::Image> default_icon;  // shown only while empty
    platform::Ref<platform::Image> highlight;
    platform::Ref<platform::Image> filter;        // spoilage tint
    platform::Ref<platform::Animator> animator;   // the cell object's own, taken at the first frame

    const CraftData* item = nullptr;   // null: an empty cell
    int quantity = 0;
    float durability = 0;              // whole percentage last shown
    float highlight_opacity = 1;       // replaced at the first frame by the highlight's own alpha

    void SetSlot(const CraftData* item, int quantity, bool selected);
    void SetSlotCustom(const Picture& icon, const std::string& title, int quantity, bool selected);
    void SetDurability(int durability, bool show_value);
    void SetFilter(int filter_level);   // 0 none, 1 yellow, 2 and above red
    void AnimateGain();
    void ShowTitle();
    void Select();
    void Unselect();

    const ItemData* GetItem() const;   // null when empty or not an item
    const CraftData* GetCraftable() const { return item; }
    int GetQuantity() const { return quantity; }
    float GetDurability() const { return durability; }

    ItemSlotPanel* GetItemPanel() const;   // the parent panel when it is an item-slot panel
    std::string GetInventoryUID() const;   // empty without an item-slot panel
    std::shared_ptr<InventoryData> GetInventory() const;
    std::shared_ptr<InventoryItemData> GetInventoryItem() const;
    // The cell as the item actions see it.
    ActionSlot AsActionSlot() const;
    // An equipment cell (EquipSlotUI).
    virtual bool IsEquipSlot() const { return false; }

    static void Declare(platform::Declaration<ItemSlot>& d);

    void Start() override;
    void Update() override;
};

}  // namespace Tillora
