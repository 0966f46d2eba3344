/*
 * Forwards scene requests to the current world and tolerates having none: the scene name is then
 * empty, which DoSceneExist refuses, so GoTo and RestartLevel do nothing.
 */
#include "talemoot/narrative/services/SceneNav.h"

#include "platform/core/World.h"

namespace Talemoot {

std::string SceneNav::GetCurrentScene() {
    platform::World* world = platform::World::CurrentOrNull();
    return world ? world->activeSceneName() : std::string();
}

bool SceneNav::DoSceneExist(const std::string& scene) {
    platform::World* world = platform::World::CurrentOrNull();
    return world && !scene.empty() && world->SceneExists(scene);
}

void SceneNav::GoTo(const std::string& scene) {
    if (DoSceneExist(scene)) platform::World::Current().LoadScene(scene);
}

void SceneNav::RestartLevel() { GoTo(GetCurrentScene()); }

}  // namespace Talemoot
