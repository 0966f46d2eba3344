/*
 * Counts the zone's age in Update and tests it, with the entering collider, before sending the
 * player to the named scene.
 */
#include "talemoot/demo/world/ExitZoneDemo.h"

#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "talemoot/demo/character/PlayerCharacterDemo.h"
#include "talemoot/narrative/services/SceneNav.h"

namespace Talemoot::Demo {

void ExitZoneDemo::Declare(platform::Declaration<ExitZoneDemo>& d) { d.Field("scene", &ExitZoneDemo::scene); }

void ExitZoneDemo::Update() { timer += platform::Time::deltaTime(); }

void ExitZoneDemo::OnTriggerEnter(platform::Collider& other) {
    if (transition || timer <= 1) return;
    if (!other.GetComponentInParent<PlayerCharacterDemo>()) return;
    if (SceneNav::DoSceneExist(scene)) {
        // Set before GoTo so that further entries are ignored. A scene that does not exist leaves
        // it false, and a later entry tries again.
        transition = true;
        SceneNav::GoTo(scene);
    } else {
        platform::Log::Info("Scene don't exist: " + scene);
    }
}

}  // namespace Talemoot::Demo
