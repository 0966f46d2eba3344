/*
 * Forwards scene queries and loads to the current platform world, so that callers need not test
 * for one: without a world the name is empty and the other answers are false.
 */
#include "tillora/core/game/SceneNav.h"

#include "platform/core/World.h"

namespace Tillora {

std::string SceneNav::GetCurrentScene() {
    platform::World* world = platform::World::CurrentOrNull();
    return world ? world->activeSceneName() : std::string();
}

bool SceneNav::DoSceneExist(const std::string& scene) {
    platform::World* world = platform::World::CurrentOrNull();
    return world && !scene.empty() && world->SceneExists(scene);
}

bool SceneNav::GoTo(const std::string& scene) {
    platform::World* world = platform::World::CurrentOrNull();
    return world && world->LoadScene(scene);
}

// Without a world the name is empty and GoTo answers false.
bool SceneNav::RestartLevel() { return GoTo(GetCurrentScene()); }

}  // namespace Tillora
