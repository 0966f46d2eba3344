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

void SceneNav::GoTo(const std::string& scene) {
    if (platform::World* world = platform::World::CurrentOrNull()) world->LoadScene(scene);
}

void SceneNav::RestartLevel() { GoTo(GetCurrentScene()); }

}  // namespace Tillora
