/*
 * Each frame, offers the hovered selectable to the tooltip service, either with the data of the
 * craftable beside it or with the title, text and icon entered on this component.
 */
#include "tillora/world/selectable/TooltipTarget.h"

#include "tillora/core/seams/PointerServices.h"
#include "tillora/core/seams/TooltipServices.h"
#include "tillora/world/objects/Craftable.h"
#include "tillora/world/selectable/Selectable.h"

namespace Tillora {

void TooltipTarget::Awake() {
    select = GetComponent<Selectable>();
    craftable = GetComponent<Craftable>();
}

void TooltipTarget::Update() {
    TooltipServices* tooltip = Tooltip();
    Selectable* s = select.get();
    PointerServices* pointer = Pointer();
    if (!tooltip || !s || !s->IsHovered() || !pointer || pointer->IsMovingMouse(still_time)) return;
    // Content is set once per target: while the tooltip still holds this selectable, later frames
    // leave it alone, so a changed title or text does not show.
    if (tooltip->Target() == s) return;
    // A sibling that has no definition counts as absent: the custom content is shown instead.
    const Craftable* c = craftable.get();
    const CraftData* data = c ? c->GetCraftData() : nullptr;
    if (type == TooltipTargetType::Automatic && data) {
        tooltip->Set(*s, *data);
    } else {
        tooltip->Set(*s, title, text, icon);
    }
}

}  // namespace Tillora
