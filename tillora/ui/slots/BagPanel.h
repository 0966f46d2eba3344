#pragma once
#include <string>
#include <vector>

#include "platform/content/Declaration.h"
#include "tillora/ui/slots/ItemSlotPanel.h"

namespace Tillora {

class PlayerCharacterServices;

// The inventory of the best bag the player wears; the HUD binds and shows it while one is
// equipped, and unbinds and hides it once none is.
class BagPanel : public ItemSlotPanel {
public:
    static BagPanel* Get(int player_id);
    static const std::vector<BagPanel*>& GetAll() { return panel_list; }

    // A blank uid changes nothing.
    void ShowBag(PlayerCharacterServices* player, const std::string& uid, int max);
    void HideBag();
    const std::string& GetStorageUID() const { return inventory_uid; }

    void OnSelectSlot(ItemSlot&) {}
    void OnMergeSlot(ItemSlot&, ItemSlot&) {}

    static void Declare(platform::Declaration<BagPanel>& d) { d.Inherit<ItemSlotPanel>(); }

    void Awake() override;
    void OnDestroy() override;

private:
    static std::vector<BagPanel*> panel_list;
};

}  // namespace Tillora
