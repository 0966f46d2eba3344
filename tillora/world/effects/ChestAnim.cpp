/*
 * Start stores the lid's closed rotation; each Update picks that or the opened rotation, depending
 * on whether the interface shows this chest's panel, and eases the lid and its outline towards it.
 */
#include "tillora/world/effects/ChestAnim.h"

#include <string>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "tillora/core/seams/InterfaceServices.h"
#include "tillora/world/selectable/Selectable.h"

namespace Tillora {

using platform::Quaternion;

namespace {
constexpr float kLidSpeed = 10;   // slerp factor per second
}

void ChestAnim::Start() {
    select = GetComponent<Selectable>();
    if (chest_lid) start_rot = chest_lid->transform().localRotation();
}

bool ChestAnim::IsOpen() const {
    const InterfaceServices* ui = Interface();
    if (!select || !ui) return false;
    // A chest without uid owns no inventory; panels bound to no uid are not its own.
    const std::string uid = select->GetUID();
    return !uid.empty() && ui->IsSlotPanelShown(uid);
}

void ChestAnim::Update() {
    const Quaternion open = Quaternion::AngleAxis(-90, platform::Vector3::right) * start_rot;
    const Quaternion target = IsOpen() ? open : start_rot;
    // The step is a share of the angle still left: at 0.02 s a frame t is 0.2, so 90 degrees
    // become 72, then 57.6.
    const float t = kLidSpeed * platform::Time::deltaTime();
    // Both parts share the target derived from chest_lid's rotation; a missing one is skipped.
    for (platform::SceneObject* lid : {chest_lid.get(), chest_lid_outline.get()}) {
        if (!lid) continue;
        lid->transform().SetLocalRotation(Quaternion::Slerp(lid->transform().localRotation(), target, t));
    }
}

}  // namespace Tillora
