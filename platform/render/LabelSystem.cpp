/*
 * Rebuilds the label list on each draw by running OnGUI on the drawn world's live, enabled
 * behaviours.
 */
#include "platform/render/LabelSystem.h"

#include "platform/core/World.h"

namespace platform {

void LabelSystem::Draw(World& world) {
    entries_.clear();
    std::erase_if(behaviours_, [](const Ref<GuiBehaviour>& b) { return !b; });
    // Copied because an OnGUI may create behaviours, and growing behaviours_ would invalidate the
    // loop; new ones wait for the next pass.
    auto snapshot = behaviours_;
    for (const Ref<GuiBehaviour>& b : snapshot) {
        GuiBehaviour* gui = b.get();
        if (!gui || &gui->world() != &world || !gui->isActiveAndEnabled()) continue;
        world.Guard("OnGUI", gui, [gui] { gui->OnGUI(); });
    }
}

}  // namespace platform
