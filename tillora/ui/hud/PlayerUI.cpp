/*
 * Ties one player's HUD to that player by id alone: parts of the player are looked up in the
 * registries when needed, so a player who is missing or arrives late is simply skipped until
 * found. Awake enters the HUD in its own list and in the interface seam, Start subscribes to
 * damage and right clicks, and OnDestroy undoes the registrations and the right-click
 * subscription. Update refreshes the texts, panels and bag, and shares the damage flash and its
 * timer with the damage listener.
 */
#include "tillora/ui/hud/PlayerUI.h"

#include <algorithm>
#include <string>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "tillora/core/data/ItemData.h"
#include "tillora/core/save/InventoryItemData.h"
#include "tillora/core/save/PlayerCharacterData.h"
#include "tillora/core/seams/CameraServices.h"
#include "tillora/core/seams/CraftPanelServices.h"
#include "tillora/core/seams/PlayerAttributeServices.h"
#include "tillora/core/seams/PlayerCharacterServices.h"
#include "tillora/core/seams/PlayerCraftServices.h"
#include "tillora/core/seams/PlayerInventoryServices.h"
#include "tillora/player/character/PlayerCharacter.h"
#include "tillora/player/controls/PlayerControls.h"
#include "tillora/player/controls/PlayerControlsMouse.h"
#include "tillora/player/inventory/PlayerCharacterInventory.h"
#include "tillora/player/seams/PlayerCombatPart.h"
#include "tillora/ui/selectors/ActionSelector.h"
#include "tillora/ui/slots/BagPanel.h"
#include "tillora/ui/slots/ItemActionList.h"
#include "tillora/ui/slots/ItemSlot.h"
#include "tillora/ui/slots/ItemSlotPanel.h"
#include "tillora/ui/slots/StoragePanel.h"

namespace Tillora {

// Plain pointers that own nothing: Awake adds the HUD and OnDestroy must take it out again. The
// order is that of waking.
std::vector<PlayerUI*> PlayerUI::ui_list;

// ---- the registry

PlayerUI* PlayerUI::Get(int id) {
    // Should two HUDs carry the same id, the one that woke first answers.
    auto it = std::find_if(ui_list.begin(), ui_list.end(), [id](const PlayerUI* ui) { return ui->player_id == id; });
    return it == ui_list.end() ? nullptr : *it;
}

// The HUD of the first player character, which need not be the first in the list; null without
// such a character or without a HUD for it.
PlayerUI* PlayerUI::GetFirst() {
    PlayerCharacter* first = PlayerCharacter::GetFirst();
    return first ? Get(first->player_id) : nullptr;
}

void PlayerUI::ShowUI() {
    // Loops over a copy, so a change to the list while a HUD is being shown does not upset the
    // iteration.
    for (PlayerUI* ui : std::vector<PlayerUI*>(ui_list)) ui->Show(false);
}

void PlayerUI::HideUI() {
    for (PlayerUI* ui : std::vector<PlayerUI*>(ui_list)) ui->Hide(false);
}

// The first HUD speaks for all, as ShowUI and HideUI treat them alike.
bool PlayerUI::IsUIVisible() { return !ui_list.empty() && ui_list.front()->visible; }

// ---- queries

PlayerCharacter* PlayerUI::GetPlayer() const { return PlayerCharacter::Get(player_id); }

// The player's parts are reached through the core's registries, by this HUD's player id.
bool PlayerUI::IsBuildMode() const {
    // The crafting part is asked for only while the character itself is registered; otherwise the
    // answer is no build mode.
    PlayerCraftServices* craft = PlayerCharacters().Get(player_id) ? PlayerCrafts().Get(player_id) : nullptr;
    return craft && craft->IsBuildMode();
}

ItemSlot* PlayerUI::GetSelectedSlot() const {
    for (ItemSlotPanel* panel : ItemSlotPanel::GetAll()) {
        if (panel->GetPlayerID() != player_id) continue;
        // A panel where the index finds no slot is passed over, and the search goes on to this
        // player's next panel.
        if (ItemSlot* slot = panel->GetSlotByIndex(panel->selected_slot)) return slot;
    }
    return nullptr;
}

ItemSlot* PlayerUI::GetDragSlot() const {
    for (ItemSlotPanel* panel : ItemSlotPanel::GetAll()) {
        if (panel->GetPlayerID() != player_id) continue;
        // A dragged slot that is not an item slot fails the cast and is skipped.
        if (auto* slot = dynamic_cast<ItemSlot*>(panel->GetDragSlot())) return slot;
    }
    return nullptr;
}

// Static and not tied to a player: it looks through the panels of all players, unlike
// GetSelectedSlot. -1 means no slot is selected.
int PlayerUI::GetSelectedSlotIndex() {
    ItemSlot* slot = ItemSlotPanel::GetSelectedSlotInAllPanels();
    return slot ? slot->index : -1;
}

InventoryData* PlayerUI::GetSelectedSlotInventory() {
    ItemSlot* slot = ItemSlotPanel::GetSelectedSlotInAllPanels();
    // The returned pointer carries no ownership and may be null even with a slot selected.
    return slot ? slot->GetInventory().get() : nullptr;
}

std::optional<PlayerInterfaceServices::Slot> PlayerUI::SelectedSlot() const {
    ItemSlot* slot = GetSelectedSlot();
    if (!slot) return std::nullopt;
    return slot->AsActionSlot();
}

std::optional<platform::Vector3> PlayerUI::GoldCounterWorldPosition() const {
    if (!gold_value) return std::nullopt;
    return gold_value->transform().position();
}

// ---- operations

void PlayerUI::HideActionMenus() {
    if (ItemActionList* list = ItemActionLists().Get(player_id)) list->HideActions(false);
    if (ActionSelector* wheel = ActionSelector::Find(player_id)) wheel->Hide(false);
}

// The panel call takes no player id, while the craft panel and action menus are those of this
// HUD's player. Listeners run last, when all of these have been told.
void PlayerUI::CancelSelection() {
    ItemSlotPanel::CancelSelectionAll();
    if (CraftPanelServices* craft = CraftPanels().Get(player_id)) craft->CancelSelection();
    HideActionMenus();
    onCancelSelection.Invoke();
}

bool PlayerUI::ShowStorage(PlayerCharacterServices& player, const std::string& uid, int size) {
    StoragePanel* panel = StoragePanel::Get(player_id);
    if (!panel) return false;
    panel->ShowStorage(player, uid, size);
    return true;
}

void PlayerUI::ToggleCraft() {
    if (CraftPanelServices* craft = CraftPanels().Get(player_id)) craft->Toggle(false);
}

void PlayerUI::OnClickCraft() {
    // Clears the selection before toggling; the craft key in Update toggles first and then only
    // hides the action menus.
    CancelSelection();
    ToggleCraft();
}

// Flashes at once whatever the timer says, so every hit shows.
void PlayerUI::DoDamageFX() {
    if (damage_fx) StartRoutine(DamageFXRun());
}

// Flashes only when the timer has run above 0 again, so repeated calls do not flash each time.
void PlayerUI::DoDamageFXInterval() {
    if (damage_fx && damage_fx_timer > 0) StartRoutine(DamageFXRun());
}

// Flashes started close together run side by side; each hides the flash a second after its start.
platform::Routine PlayerUI::DamageFXRun() {
    // Set by every flash, hits included, so a hit also holds back the drain flash. Update adds the
    // frame time, which brings -3 above 0 after a little over three seconds.
    damage_fx_timer = -kDrainFlashRearm;
    if (damage_fx) damage_fx->Show(false);
    co_await platform::WaitForSeconds(kFlashSeconds);
    // Checked again because the flash panel may have gone during the wait.
    if (damage_fx) damage_fx->Hide(false);
}

void PlayerUI::BindBag(PlayerCharacterServices& player) {
    BagPanel* panel = BagPanel::Get(player_id);
    if (!panel) return;
    auto* inventory = dynamic_cast<PlayerCharacterInventory*>(PlayerInventories().Get(player_id));
    // Each missing link, from the inventory to the bag to its item data, leaves data null and so
    // hides the bag panel.
    std::shared_ptr<InventoryItemData> bag = inventory ? inventory->GetBestEquippedBag() : nullptr;
    const ItemData* data = bag ? ItemData::Get(bag->item_id) : nullptr;
    if (data) panel->ShowBag(&player, bag->uid, data->bag_size);
    else panel->HideBag();
}

// ---- lifecycle

void PlayerUI::Awake() {
    UIPanel::Awake();
    ui_list.push_back(this);
    // The HUD answers for its player in place of the panels' stand-in.
    PlayerInterfaces().Add(player_id, *this);
    // Tells OnDestroy that there is an entry to remove from the interface seam.
    registered = true;
    for (ItemSlotPanel* panel : GetComponentsInChildren<ItemSlotPanel>(false)) item_slot_panels.emplace_back(panel);
    if (build_mode_text) build_mode_text->gameObject().SetActive(false);
    Show(true);
}

void PlayerUI::Start() {
    UIPanel::Start();
    // Both listeners capture this handle instead of the bare pointer, so they can tell when the
    // HUD is gone.
    platform::Ref<PlayerUI> self(this);
    if (PlayerCharacter* player = GetPlayer()) {
        PlayerCombatPart* combat = player->Combat();
        // The listener outlives a destroyed HUD harmlessly: it checks the HUD first.
        if (platform::EventList<>* damaged = combat ? combat->DamagedCallback() : nullptr) {
            damaged->AddListener([self] {
                if (self) self->DoDamageFX();
            });
        }
    }
    mouse = PlayerControlsMouse::Get();
    if (mouse) {
        // The token is kept because OnDestroy needs it to remove exactly this listener.
        right_click_token = mouse->onRightClick.Add([self](platform::Vector3) {
            if (self) self->CancelSelection();
        });
    }
}

void PlayerUI::Update() {
    UIPanel::Update();
    PlayerCharacterServices* player = PlayerCharacters().Get(player_id);
    if (gold_value) {
        std::shared_ptr<PlayerCharacterData> data = player ? PlayerCharacterData::Get(player_id) : nullptr;
        // Shows 0 while the player or the saved data is missing.
        gold_value->text = std::to_string(data ? data->gold : 0);
    }
    for (const auto& panel : item_slot_panels) {
        // Handles of destroyed panels are empty and are skipped.
        if (panel) panel->InitPanel();
    }
    damage_fx_timer += platform::Time::deltaTime();
    if (build_mode_text) build_mode_text->gameObject().SetActive(IsBuildMode());
    if (tps_cursor) {
        const CameraServices* camera = GameCamera();
        tps_cursor->gameObject().SetActive(camera && camera->IsFreeRotation());
    }
    // The timer starts at 0 and has just grown, so draining health can flash from the first frame
    // with a nonzero time step. A dead player gets no drain flash.
    if (player && !player->IsDead() && damage_fx && damage_fx_timer > 0) {
        PlayerAttributeServices* attributes = PlayerAttributes().Get(player_id);
        if (attributes && attributes->IsDepletingHP()) StartRoutine(DamageFXRun());
    }
    if (PlayerControls* controls = PlayerControls::Get(player_id); controls && controls->IsPressCraft()) {
        ToggleCraft();
        HideActionMenus();
    }
    // Repeated each frame, so equipping or removing a bag shows without any event.
    if (player) BindBag(*player);
}

void PlayerUI::OnDestroy() {
    std::erase(ui_list, this);
    if (registered) PlayerInterfaces().Remove(*this);
    registered = false;
    // The mouse controls may be destroyed before the HUD, in which case there is nothing to
    // unsubscribe from.
    if (mouse) mouse->onRightClick.Remove(right_click_token);
}

// Inherit brings in the declarations of UIPanel, so only the HUD's own fields and operations are
// listed here.
void PlayerUI::Declare(platform::Declaration<PlayerUI>& d) {
    d.Inherit<UIPanel>()
        .Field("player_id", &PlayerUI::player_id)
        .Field("gold_value", &PlayerUI::gold_value)
        .Field("damage_fx", &PlayerUI::damage_fx)
        .Field("build_mode_text", &PlayerUI::build_mode_text)
        .Field("tps_cursor", &PlayerUI::tps_cursor)
        .Operation("OnClickCraft", &PlayerUI::OnClickCraft)
        .Operation("CancelSelection", &PlayerUI::CancelSelection);
}

}  // namespace Tillora
