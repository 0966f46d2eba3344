/*
 * Keeps a category cell's group, icon and highlight in step, the highlight following selection or
 * key hover each frame.
 */
#include "tillora/ui/craft/CategorySlot.h"

#include "platform/core/SceneObject.h"

namespace Tillora {

void CategorySlot::SetSlot(const GroupData* g) {
    group = g;
    if (icon && g) icon->sprite = g->icon;
    gameObject().SetActive(true);
}

void CategorySlot::Start() {
    UISlot::Start();
    // A group given through SetSlot before Start wins over the scene's preset.
    if (!group) group = preset_group.get();
    if (icon && group && group->icon) icon->sprite = group->icon;
    if (highlight) highlight->gameObject().SetActive(false);
}

void CategorySlot::Update() {
    UISlot::Update();
    if (highlight) highlight->gameObject().SetActive(selected || key_hover);
}

}  // namespace Tillora
