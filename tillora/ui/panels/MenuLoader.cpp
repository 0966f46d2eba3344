/*
 * Runs a load or a new game as a delayed routine behind the black fade. Start claims the pending
 * mark and picks an owner, Run waits and makes the game call, and the guard in Run gives the mark
 * back.
 */
#include "tillora/ui/panels/MenuLoader.h"

#include "platform/core/Component.h"
#include "platform/log/Log.h"
#include "tillora/core/game/SceneNav.h"
#include "tillora/core/game/TheGame.h"
#include "tillora/ui/hub/TheUI.h"
#include "tillora/ui/panels/BlackPanel.h"

namespace Tillora {

bool MenuLoader::pending = false;

namespace {
// Clears the pending mark however the routine ends, also when its owner goes before the wait is over.
struct PendingGuard {
    bool& flag;
    ~PendingGuard() { flag = false; }
};
}  // namespace

bool MenuLoader::StartLoad(platform::Component& fallback_owner, const std::string& filename) {
    return Start(fallback_owner, Kind::Load, filename);
}

bool MenuLoader::StartNewGame(platform::Component& fallback_owner, const std::string& filename) {
    return Start(fallback_owner, Kind::NewGame, filename);
}

bool MenuLoader::Start(platform::Component& fallback_owner, Kind kind, const std::string& filename) {
    if (pending) return false;
    // Claimed before the routine starts, so a second click during the wait is refused.
    pending = true;
    platform::Component* owner = TheUI::Get();
    if (!owner) owner = &fallback_owner;
    owner->StartRoutine(Run(kind, filename));
    return true;
}

// filename is taken by value because the coroutine can outlive the caller's string, which would
// leave a reference dangling after the wait.
platform::Routine MenuLoader::Run(Kind kind, std::string filename) {
    PendingGuard guard{pending};
    if (BlackPanel* black = BlackPanel::Get()) black->Show(false);
    co_await platform::WaitForSeconds(kFadeSeconds);
    const bool done = kind == Kind::Load ? TheGame::Load(filename)
                                         : TheGame::NewGame(filename, SceneNav::GetCurrentScene());
    if (!done) {
        platform::Log::Warning((kind == Kind::Load ? "Could not load the save " : "Could not start a new game under ") +
                               filename);
        // Looked up again, as the panel may have gone during the wait.
        if (BlackPanel* black = BlackPanel::Get()) black->Hide(false);
    }
}

}  // namespace Tillora
