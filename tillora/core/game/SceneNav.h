#pragma once
#include <string>

namespace Tillora {

// Scenes by name, on the current world. A load replaces the present scene at the end of the frame.
class SceneNav {
public:
    static std::string GetCurrentScene();
    static bool DoSceneExist(const std::string& scene);
    static void GoTo(const std::string& scene);
    static void RestartLevel();
};

}  // namespace Tillora
