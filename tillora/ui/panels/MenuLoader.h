#pragma once
#include <string>

#include "platform/core/Routine.h"

namespace platform {
class Component;
}

namespace Tillora {

// The load and new-game routines of the pause and game-over menus: show the black fade, wait
// 1 s, then load or start the game. One runs at a time, on the interface hub (which lives as long
// as the scene) rather than on the menu that fades out; a refused load or new game takes the black
// screen away again and leaves the menu as it was.
class MenuLoader {
public:
    static constexpr float kFadeSeconds = 1;

    // False, starting nothing, while one is pending.
    static bool StartLoad(platform::Component& fallback_owner, const std::string& filename);
    static bool StartNewGame(platform::Component& fallback_owner, const std::string& filename);
    static bool IsPending() { return pending; }

private:
    enum class Kind { Load, NewGame };
    static bool Start(platform::Component& fallback_owner, Kind kind, const std::string& filename);
    static platform::Routine Run(Kind kind, std::string filename);

    static bool pending;
};

}  // namespace Tillora
