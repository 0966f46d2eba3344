/*
 * Advances a progress bar each frame, by its own clock or by a value set from outside, and
 * supplies the factory through which other code creates such bars without knowing this class.
 */
#include "tillora/ui/widgets/ActionProgress.h"

#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "tillora/core/data/AssetData.h"
#include "tillora/ui/widgets/CameraFacing.h"

namespace Tillora {

void ActionProgress::Update() {
    CameraFacing::Turn(transform());
    platform::Image* f = fill.get();
    // Manual mode returns before the timer runs, so such a bar never removes itself.
    if (manual) {
        if (f) f->fillAmount = manual_value;
        return;
    }
    timer += platform::Time::deltaTime();
    // Without a positive duration the ratio is undefined (0 / 0 never exceeds 1): the bar shows
    // full and goes at once.
    const float ratio = duration > 0 ? timer / duration : 1.f;
    if (f) f->fillAmount = ratio;
    // With a duration of 2, one second shows half, and the bar goes in the first frame whose timer
    // passes 2.
    if (duration <= 0 || ratio > 1) world().Destroy(gameObject());
}

void ActionProgress::Remove() { world().Destroy(gameObject()); }

void ActionProgress::RegisterFactory() {
    SetActionProgressFactory([](platform::SceneObject& parent) -> ActionProgressDisplay* {
        const AssetData* assets = AssetData::Get();
        if (!assets || !assets->action_progress) return nullptr;
        platform::SceneObject& bar = parent.world().Instantiate(*assets->action_progress, &parent);
        auto* progress = bar.GetComponentInChildren<ActionProgress>(true);
        if (!progress) {
            platform::Log::Error("The action progress template " + assets->action_progress->path + " has no ActionProgress");
            // A copy without the component could not be driven or removed by the caller, so it is
            // destroyed and null returned.
            parent.world().Destroy(bar);
        }
        return progress;
    });
}

}  // namespace Tillora
