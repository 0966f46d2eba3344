#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/content/Declaration.h"
#include "platform/core/Callback.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "tillora/core/data/DataEnums.h"
#include "tillora/ui/panels/UISlotPanel.h"
#include "tillora/ui/slots/PlayerSlotSelection.h"

namespace Tillora {

class InventoryData;
struct InventoryItemData;
class ItemData;
class ItemSlot;
class MAction;
class PlayerCharacterServices;
class PlayerCharacterInventory;
class PlayerControlsMouse;

// A slot panel bound to one inventory (by type and uid). Each refresh fills its cells from that
// inventory; clicks, right clicks, long presses and drags become the player's inventory
// operations and the item definitions' auto and merge actions. All item-slot panels share one
// selection: at most one selected cell over all of them, and per panel at most one cell whose
// item action list is open.
class ItemSlotPanel : public UISlotPanel {
public:
    bool limit_one_item = false;   // a stack from another inventory arrives one unit per click; equal items never combine

    platform::Callback<ItemSlot&> onSelectSlot;             // after a cell became the selection
    platform::Callback<ItemSlot&, ItemSlot&> onMergeSlot;   // after a click or drop between two cells

    // The player whose inventory operations and actions run, by id: -1 until bound. Looked up in
    // the player registry at each use, so a character that is gone reads as no player.
    int current_player = -1;
    InventoryType inventory_type = InventoryType::None;   // None: unbound
    std::string inventory_uid;
    int inventory_size = 99;        // cells below this position show even when empty
    int selected_slot = -1;         // index of the selected cell
    int selected_right_slot = -1;   // index of the cell whose item action list is open

    void SetInventory(InventoryType type, const std::string& uid, int size);
    void SetPlayer(PlayerCharacterServices* player);   // null unbinds
    PlayerCharacterServices* GetPlayer() const;
    bool IsPlayerSet() const;
    int GetPlayerID() const;
    std::shared_ptr<InventoryData> GetInventory() const;
    const std::string& GetInventoryUID() const { return inventory_uid; }
    bool IsInventorySet() const { return inventory_type != InventoryType::None; }

    virtual void InitPanel();
    void RefreshPanel() override;

    void OnClick(UISlot* slot);
    void OnClickRight(UISlot* slot);
    void OnDragStart(UISlot* slot);
    void OnDragEnd(UISlot* slot);
    void OnDragTo(UISlot* slot, UISlot* target);
    void OnCancel(UISlot* slot);

    void MergeSlots(ItemSlot* selected_slot, ItemSlot* clicked_slot);
    void DoMergeAction(const MAction* action, ItemSlot* slot_action, ItemSlot* slot_other);
    void SwapItems(ItemSlot* slot1, ItemSlot* slot2);
    void SetOneItem(ItemSlot* slot_select, ItemSlot* slot_target);
    void CombineItems(ItemSlot* slot1, ItemSlot* slot2);
    void UseItem(ItemSlot* slot, int quantity);

    void CancelSelection();
    void CancelPlayerSelection();
    bool HasSlotSelected() const { return selected_slot >= 0; }
    int GetSelectedSlotIndex() const { return selected_slot; }
    ItemSlot* GetSelectedSlot() const;
    ItemSlot* GetSlotByIndex(int index) const;
    platform::Vector3 GetSlotWorldPosition(int index) const;

    static bool ShouldShowDurability(const ItemData* item, float durability);
    static int GetFilterLevel(const ItemData* item, float durability);

    // ---- the registry of live panels, in creation order; first match wins
    static void CancelSelectionAll();
    static ItemSlot* GetSelectedSlotInAllPanels();
    static ItemSlot* GetDragSlotInAllPanels();
    static ItemSlotPanel* Get(InventoryType type);
    static ItemSlotPanel* Get(const std::string& inventory_uid);
    static const std::vector<ItemSlotPanel*>& GetAll() { return slot_panels; }

    static void Declare(platform::Declaration<ItemSlotPanel>& d);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

protected:
    // The first panel of the list whose player exists and has that id.
    template <class P>
    static P* FirstOfPlayer(const std::vector<P*>& panels, int player_id) {
        for (P* panel : panels) {
            if (panel->IsPlayerSet() && panel->current_player == player_id) return panel;
        }
        return nullptr;
    }
    // The bound player once its save record holds its main inventory; null before that.
    PlayerCharacterServices* PlayerWithSavedInventory() const;
    // Binds the inventory for good, to the bound player, and shows the panel at once.
    void BindOwnInventory(InventoryType type, const std::shared_ptr<InventoryData>& inventory);
    // A cell showing a record with its definition, durability and spoilage tint.
    void ShowRecord(ItemSlot& cell, const InventoryItemData& record, const ItemData& data) const;

private:
    void SubscribeMouse();   // world right clicks clear the selection while the panel lives
    PlayerCharacterInventory* PlayerInventory() const;

    platform::Ref<PlayerControlsMouse> mouse;
    int right_click_token = 0;
    std::unique_ptr<PlayerSlotSelection> own_selection;   // while no interface answers for the player
    static std::vector<ItemSlotPanel*> slot_panels;
};

}  // namespace Tillora
