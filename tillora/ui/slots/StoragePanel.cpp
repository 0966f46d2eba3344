/*
 * Shows one storage object's inventory to one player and closes itself again. ShowStorage binds,
 * fills and then shows the panel; while visible, Update watches the cancel key and each refresh
 * measures the distance. Every way of closing goes through Hide, which also unbinds the storage.
 */
#include "tillora/ui/slots/StoragePanel.h"

#include <algorithm>

#include "tillora/core/seams/PlayerCharacterServices.h"
#include "tillora/player/controls/PlayerControls.h"
#include "tillora/world/selectable/Selectable.h"

namespace Tillora {

std::vector<StoragePanel*> StoragePanel::panel_list;

StoragePanel* StoragePanel::Get(int player_id) { return FirstOfPlayer(panel_list, player_id); }

bool StoragePanel::IsAnyVisible() {
    return std::any_of(panel_list.begin(), panel_list.end(), [](const StoragePanel* p) { return p->IsVisible(); });
}

void StoragePanel::Awake() {
    ItemSlotPanel::Awake();
    panel_list.push_back(this);
    // The handlers share this Ref and do nothing once the panel is gone.
    platform::Ref<StoragePanel> self(this);
    onSelectSlot.Add([self](ItemSlot& slot) {
        if (self) self->OnSelectSlot(slot);
    });
    onMergeSlot.Add([self](ItemSlot& a, ItemSlot& b) {
        if (self) self->OnMergeSlot(a, b);
    });
    unfocus_when_out = true;
    onPressCancel.Add([self](UISlot* slot) {
        if (self) self->OnCancelPanel(slot);
    });
}

void StoragePanel::OnDestroy() {
    ItemSlotPanel::OnDestroy();
    // The list holds plain pointers, so a destroyed panel left in it would be read by Get and
    // IsAnyVisible.
    std::erase(panel_list, this);
}

void StoragePanel::ShowStorage(PlayerCharacterServices& player, const std::string& uid, int max) {
    if (uid.empty()) return;
    SetInventory(InventoryType::Storage, uid, max);
    SetPlayer(&player);
    RefreshPanel();
    Show(false);
}

void StoragePanel::OnCancelPanel(UISlot*) { Hide(false); }

void StoragePanel::Update() {
    ItemSlotPanel::Update();
    if (!visible) return;
    // Whoever opened it, the first player's cancel key closes it.
    const PlayerControls* controls = PlayerControls::Get(0);
    if (controls && controls->IsPressMenuCancel()) Hide(false);
}

void StoragePanel::RefreshPanel() {
    ItemSlotPanel::RefreshPanel();
    const Selectable* object = Selectable::GetByUID(inventory_uid);
    const PlayerCharacterServices* player = GetPlayer();
    // While hidden there is nothing to close, so the refresh inside ShowStorage does not measure
    // the distance on a first opening.
    if (!visible || !player || !object) return;
    const float range = kRangeMargin * object->GetUseRange(*player);
    if (platform::Vector3::Distance(object->transform().position(), player->Position()) > range) Hide(false);
}

void StoragePanel::Hide(bool instant) {
    ItemSlotPanel::Hide(instant);
    // The empty uid ends the binding, so a later refresh no longer finds the storage object.
    SetInventory(InventoryType::Storage, "", 0);
    CancelSelection();
}

}  // namespace Tillora
