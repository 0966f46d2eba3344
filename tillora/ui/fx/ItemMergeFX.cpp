/*
 * Holds a hint over a world object and decides afresh on each update whether it shows. Create
 * makes the hint from a template and binds it to its target; Update then looks up the selected
 * slot, finds its merge for that target and asks the players whether one can run it.
 */
#include "tillora/ui/fx/ItemMergeFX.h"

#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "tillora/core/actions/MAction.h"
#include "tillora/core/data/AssetData.h"
#include "tillora/core/data/ItemData.h"
#include "tillora/core/game/TheGame.h"
#include "tillora/core/seams/PlayerCharacterServices.h"
#include "tillora/player/controls/PlayerControls.h"
#include "tillora/ui/fx/FxView.h"
#include "tillora/ui/slots/ItemSlot.h"
#include "tillora/ui/slots/ItemSlotPanel.h"
#include "tillora/world/selectable/Selectable.h"

namespace Tillora {

platform::Ref<ItemMergeFX> ItemMergeFX::_instance;
platform::Ref<platform::SceneObject> ItemMergeFX::fx_parent;

ItemMergeFX* ItemMergeFX::Create(Selectable& select) {
    const AssetData* assets = AssetData::Get();
    if (!(TheGame::IsMobile() || PlayerControls::IsAnyGamePad()) || select.groups.empty()) return nullptr;
    if (!assets || !assets->item_merge_fx) return nullptr;
    platform::World& world = select.world();
    // Made on first use, and again once the Ref no longer holds an object.
    if (!fx_parent) fx_parent = &world.CreateObject("FX");
    const platform::Template& tpl = *assets->item_merge_fx;
    platform::SceneObject& made =
        world.Instantiate(tpl, select.transform().position(), tpl.root.localRotation, fx_parent.get());
    ItemMergeFX* fx = made.GetComponent<ItemMergeFX>();
    // Must be set before the first Update, which destroys a hint that has no target.
    if (fx) fx->target = &select;
    return fx;
}

void ItemMergeFX::Awake() { _instance = this; }

void ItemMergeFX::OnDestroy() {
    if (_instance.get() == this) _instance = platform::Ref<ItemMergeFX>();
}

void ItemMergeFX::Update() {
    Selectable* select = target.get();
    if (!select) {
        world().Destroy(gameObject());
        return;
    }
    platform::SceneObject* group = icon_group.get();
    // Hidden first, so each early return below leaves the hint hidden. An inactive target keeps
    // its hint this way, ready for when it becomes active again.
    if (group && group->activeSelf()) group->SetActive(false);
    if (!select->IsActive()) return;

    transform().SetPosition(select->transform().position());
    FxView::FaceViewer(transform());

    ItemSlot* slot = ItemSlotPanel::GetSelectedSlotInAllPanels();
    const ItemData* item = slot ? slot->GetItem() : nullptr;
    const MAction* merge = item ? item->FindMergeAction(select) : nullptr;
    // A merge exists only if both slot and item do, so neither is tested again below.
    if (!merge) return;
    const ActionSlot action_slot = slot->AsActionSlot();
    PlayerCharacters().ForEach([&](int, PlayerCharacterServices& player) {
        // This return skips one player only. Several able players write the same icon and title,
        // so their order does not matter.
        if (!merge->CanDoAction(player, action_slot, select)) return;
        if (icon) icon->sprite = item->icon;
        if (title) title->text = merge->title;
        if (group) group->SetActive(true);
    });
}

}  // namespace Tillora
