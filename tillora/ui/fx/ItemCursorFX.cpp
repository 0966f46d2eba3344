/*
 * Moves an icon with the pointer and works out whether a drop there would merge. Subclasses supply
 * the position, the slot and the range rule. SlowUpdate stores the slot and the hovered object,
 * and Update reads them through Refs on the frames between, so the shown target can lag slightly
 * behind the pointer.
 */
#include "tillora/ui/fx/ItemCursorFX.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "tillora/core/actions/MAction.h"
#include "tillora/core/data/ItemData.h"
#include "tillora/core/seams/PlayerCharacterServices.h"
#include "tillora/player/controls/PlayerControls.h"
#include "tillora/ui/fx/FxView.h"
#include "tillora/ui/slots/ItemSlot.h"
#include "tillora/world/selectable/Selectable.h"

namespace Tillora {

void ItemCursorFX::SlowUpdate() {
    current_slot = SlotInHand();
    // Searches around the effect's own position, which Update has already moved to the pointer.
    current_select = Selectable::GetNearestHover(transform().position(), kHoverRange);
}

void ItemCursorFX::Update() {
    transform().SetPosition(PointerPosition());
    FxView::FaceViewer(transform());

    PlayerCharacterServices* player = PlayerCharacters().First();
    const PlayerControls* controls = PlayerControls::GetFirst();
    ItemSlot* slot = current_slot.get();
    Selectable* select = current_select.get();
    const ItemData* item = slot ? slot->GetItem() : nullptr;
    const MAction* merge = item ? item->FindMergeAction(select) : nullptr;

    // True only with both an object and a player, which the merge test below relies on when it
    // dereferences the player.
    const bool in_range = select && player && (!NeedsUseRange() || select->IsInUseRange(*player));
    const bool can_merge = merge && in_range && merge->CanDoAction(*player, slot->AsActionSlot(), select);
    if (title) {
        title->SetEnabled(can_merge);
        title->text = can_merge ? merge->title : "";
    }

    const bool show_group = slot && controls && !controls->IsGamePad();
    if (platform::SceneObject* group = icon_group.get(); group && group->activeSelf() != show_group) group->SetActive(show_group);

    if (icon) {
        icon->SetEnabled(false);
        if (item) {
            icon->sprite = item->icon;
            icon->SetEnabled(true);
        }
    }

    timer += platform::Time::deltaTime();
    // With a rate of 0.1 and frames of 0.03 seconds, the fourth frame reaches 0.12 and refreshes;
    // the extra 0.02 is dropped.
    if (timer > refresh_rate) {
        timer = 0;
        SlowUpdate();
    }
}

}  // namespace Tillora
