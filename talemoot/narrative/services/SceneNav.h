#pragma once
#include <string>

namespace Talemoot {

// Scene loading by name for the narrative's own scenes (the demo's exit zone). Stateless.
class SceneNav {
public:
    SceneNav() = delete;

    static std::string GetCurrentScene();
    static bool DoSceneExist(const std::string& scene);
    // Replaces the current scene at the end of the frame; a scene that does not exist is refused.
    static void GoTo(const std::string& scene);
    static void RestartLevel();
};

}  // namespace Talemoot
