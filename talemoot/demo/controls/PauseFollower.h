#pragma once
#include "platform/core/Ref.h"
#include "talemoot/display/panels/Subscriptions.h"
#include "talemoot/narrative/manager/NarrativeManager.h"

namespace Talemoot::Demo {

// Sets and clears a controller's `paused` as the narrative manager pauses and resumes
// gameplay. Without a manager the controller never pauses.
template <class Controller>
void FollowNarrativePause(Controller& controller, Subscriptions& subscriptions) {
    NarrativeManager* manager = NarrativeManager::Get();
    if (!manager) return;
    platform::Ref<Controller> self(controller);
    subscriptions.Add(*manager, &NarrativeManager::onPauseGameplay, [self] {
        if (Controller* live = self.get()) live->paused = true;
    });
    subscriptions.Add(*manager, &NarrativeManager::onUnpauseGameplay, [self] {
        if (Controller* live = self.get()) live->paused = false;
    });
}

}  // namespace Talemoot::Demo
