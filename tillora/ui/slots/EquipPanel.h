#pragma once
#include <vector>

#include "platform/content/Declaration.h"
#include "platform/core/Ref.h"
#include "tillora/ui/slots/ItemSlotPanel.h"

namespace Tillora {

class PlayerUI;

// The equipment of the HUD's player: one EquipSlotUI cell per equip slot, each showing the record
// stored under its slot's value. Binds itself as the inventory panel does.
class EquipPanel : public ItemSlotPanel {
public:
    platform::Ref<PlayerUI> parent_ui;   // the HUD above, taken at creation

    static EquipPanel* Get(int player_id);
    static const std::vector<EquipPanel*>& GetAll() { return panel_list; }

    void InitPanel() override;
    // Every cell shows, filled or empty; a selection whose cell empties is kept.
    void RefreshPanel() override;

    static void Declare(platform::Declaration<EquipPanel>& d) { d.Inherit<ItemSlotPanel>(); }

    void Awake() override;
    void OnDestroy() override;

private:
    static std::vector<EquipPanel*> panel_list;
};

}  // namespace Tillora
