#pragma once
#include <string>

namespace Tillora {

// Scenes by name, on the current world. A load replaces the present scene at the end of the frame.
class SceneNav {
public:
    static std::string GetCurrentScene();
    static bool DoSceneExist(const std::string& scene);
    // Whether the load is under way (false for a scene that does not exist, or without a world).
    static bool GoTo(const std::string& scene);
    static bool RestartLevel();
};

}  // namespace Tillora
