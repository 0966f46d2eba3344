#include "tillora/world/equip/EquipItem.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "tillora/world/equip/EquipAttach.h"

namespace Tillora {

void EquipItem::Declare(platform::Declaration<EquipItem>& d) {
    d.Field("attack_melee_anim", &EquipItem::attack_melee_anim)
        .Field("attack_ranged_anim", &EquipItem::attack_ranged_anim)
        .Field("override_timing", &EquipItem::override_timing)
        .Field("attack_windup", &EquipItem::attack_windup)
        .Field("attack_windout", &EquipItem::attack_windout)
        .Field("child_left", &EquipItem::child_left)
        .Field("child_right", &EquipItem::child_right);
}

PlayerCharacterServices* EquipItem::GetCharacter() const { return target ? target->GetCharacter() : nullptr; }

void EquipItem::Start() { start_scale = transform().localScale(); }

void EquipItem::LateUpdate() {
    // The point went with its character (or was never set): nothing is left to follow.
    if (!target) {
        world().Destroy(gameObject());
        return;
    }
    Pin(gameObject(), *target);
    if (child_right && target_right) Pin(*child_right, *target_right);
    if (child_left && target_left) Pin(*child_left, *target_left);
}

void EquipItem::Pin(platform::SceneObject& part, const EquipAttach& point) const {
    const platform::Transform& at = point.transform();
    part.transform().SetPositionAndRotation(at.position(), at.rotation());
    // Both parts scale from the root's own size, not from their own.
    part.transform().SetLocalScale(start_scale * point.scale);
}

}  // namespace Tillora
