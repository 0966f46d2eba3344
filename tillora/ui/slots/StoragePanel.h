#pragma once
#include <string>
#include <vector>

#include "platform/content/Declaration.h"
#include "tillora/ui/slots/ItemSlotPanel.h"

namespace Tillora {

class PlayerCharacterServices;

// The inventory of a chest or other storage object while the player stands at it; closes on the
// cancel key, and when the player walks off beyond 1.2 times the object's use range.
class StoragePanel : public ItemSlotPanel {
public:
    static constexpr float kRangeMargin = 1.2f;

    void ShowStorage(PlayerCharacterServices& player, const std::string& uid, int max);
    const std::string& GetStorageUID() const { return inventory_uid; }

    static StoragePanel* Get(int player_id);
    static bool IsAnyVisible();
    static const std::vector<StoragePanel*>& GetAll() { return panel_list; }

    void OnCancelPanel(UISlot* slot);
    void OnSelectSlot(ItemSlot&) {}
    void OnMergeSlot(ItemSlot&, ItemSlot&) {}

    void RefreshPanel() override;
    void Hide(bool instant) override;

    static void Declare(platform::Declaration<StoragePanel>& d) { d.Inherit<ItemSlotPanel>(); }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static std::vector<StoragePanel*> panel_list;
};

}  // namespace Tillora
