/*
 * Flies an item's icon from a world position to an inventory cell or to a player's gold display,
 * shrinking it on the way. The static Do methods create the effect and set its target; after that
 * Update moves it each frame until it arrives, its entry disappears or its lifetime runs out. Each
 * of these goes through End, whose flag stops further movement.
 */
#include "tillora/ui/fx/ItemTakeFX.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/math/Quaternion.h"
#include "tillora/core/data/AssetData.h"
#include "tillora/core/data/ItemData.h"
#include "tillora/core/save/InventoryData.h"
#include "tillora/core/save/InventoryItemData.h"
#include "tillora/ui/fx/FxView.h"
#include "tillora/ui/hud/PlayerUI.h"
#include "tillora/ui/slots/ItemSlot.h"
#include "tillora/ui/slots/ItemSlotPanel.h"

namespace Tillora {

using platform::Vector3;

ItemTakeFX* ItemTakeFX::Create(const Vector3& pos, const ItemData* item) {
    const AssetData* assets = AssetData::Get();
    if (!item || !assets || !assets->item_take_fx) return nullptr;
    platform::SceneObject& made = platform::World::Current().Instantiate(*assets->item_take_fx, pos, platform::Quaternion::identity);
    return made.GetComponent<ItemTakeFX>();
}

ItemTakeFX* ItemTakeFX::DoTakeFX(const Vector3& pos, const ItemData* item, InventoryType inventory, int target_slot) {
    ItemTakeFX* fx = Create(pos, item);
    if (fx) fx->SetItem(*item, inventory, target_slot);
    return fx;
}

ItemTakeFX* ItemTakeFX::DoTakeFX(const Vector3& pos, const ItemData* item, const InventoryData& inventory, int target_slot) {
    ItemTakeFX* fx = DoTakeFX(pos, item, inventory.type, target_slot);
    // Set after the type, and takes precedence over it in TargetPanel, so the flight goes to this
    // very inventory rather than to one found by type.
    if (fx) fx->inventory_uid = inventory.uid;
    return fx;
}

ItemTakeFX* ItemTakeFX::DoCoinTakeFX(const Vector3& pos, const ItemData* item, int player_id) {
    ItemTakeFX* fx = Create(pos, item);
    if (fx) fx->SetCoin(*item, player_id);
    return fx;
}

void ItemTakeFX::SetItem(const ItemData& item, InventoryType inventory, int slot) {
    if (icon) icon->sprite = item.icon;
    inventory_target = inventory;
    slot_target = slot;
    is_coin = false;
}

void ItemTakeFX::SetCoin(const ItemData& item, int player_id) {
    if (icon) icon->sprite = item.icon;
    is_coin = true;
    target_player = player_id;
}

// ---- lifecycle

void ItemTakeFX::Awake() {
    // Read before the first move: the start gives the full distance for the shrinking and the
    // depth at which interface targets are placed.
    start_pos = transform().position();
    start_scale = transform().localScale();
}

void ItemTakeFX::Start() {
    // Create returns before SetItem or SetCoin fills these fields, so Awake would be too early for
    // the test. A negative slot means there is no cell to fly to.
    if (!is_coin && slot_target < 0) End();
}

void ItemTakeFX::Update() {
    if (ended) return;
    if (is_coin) FlyToGold();
    else FlyToSlot();
    if (ended) return;
    // The time also runs while a panel or HUD is missing, so an effect with nowhere to go waits in
    // place and then ends.
    timer += platform::Time::deltaTime();
    if (timer > kLifetime) End();
}

ItemSlotPanel* ItemTakeFX::TargetPanel() const {
    return inventory_uid.empty() ? ItemSlotPanel::Get(inventory_target) : ItemSlotPanel::Get(inventory_uid);
}

void ItemTakeFX::FlyToSlot() {
    ItemSlotPanel* panel = TargetPanel();
    if (!panel) return;
    // A cell's position is mapped through the camera again each frame, so the flight follows a
    // moving view. Without a cell, the panel's own world position is used unmapped.
    if (const ItemSlot* cell = panel->GetSlotByIndex(slot_target)) DoMoveToward(FxView::WorldPointOf(cell->transform(), start_pos));
    else DoMoveToward(panel->GetSlotWorldPosition(slot_target));
    if (ended) return;
    // The entry was used or moved meanwhile: nothing is left to fly to.
    std::shared_ptr<InventoryData> inventory = panel->GetInventory();
    std::shared_ptr<InventoryItemData> entry = inventory ? inventory->GetItem(slot_target) : nullptr;
    if (!entry || !entry->GetItem()) End();
}

void ItemTakeFX::FlyToGold() {
    const PlayerUI* hud = PlayerUI::Get(target_player);
    if (hud && hud->gold_value) DoMoveToward(FxView::WorldPointOf(hud->gold_value->transform(), start_pos));
}

void ItemTakeFX::DoMoveToward(const Vector3& target_pos) {
    if (ended) return;
    platform::Transform& t = transform();
    const Vector3 pos = t.position();
    const float dist = Vector3::Distance(pos, target_pos);
    // Limited to the distance left, so the icon cannot overshoot: at speed 10 and a frame of 0.1
    // seconds the step is 1, but with 0.4 to go it is 0.4.
    const float step = std::min(fx_speed * platform::Time::deltaTime(), dist);
    // Avoids dividing by zero when the icon is already on the target.
    const Vector3 dir = dist > 0.00001f ? (target_pos - pos) / dist : Vector3::zero;
    t.SetPosition(pos + dir * step);
    // The scale follows the share of the way still left: with a total of 10 and a dist of 4, the
    // icon has 0.4 of its starting size.
    const float total = Vector3::Distance(target_pos, start_pos);
    // Arrived where it started (no way to shrink along): the scale is left as it is.
    if (total > 0.00001f) t.SetLocalScale(start_scale * (dist / total));
    FxView::FaceViewer(t);
    // dist was measured before this step, so an icon that lands from outside kArriveRange ends on
    // the next update.
    if (dist < kArriveRange) End();
}

void ItemTakeFX::End() {
    if (ended) return;
    // Set before the destroy call, so a second End does nothing and the callers that test the flag
    // stop at once.
    ended = true;
    world().Destroy(gameObject());
}

}  // namespace Tillora
