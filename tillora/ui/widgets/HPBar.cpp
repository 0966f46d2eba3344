#include "tillora/ui/widgets/HPBar.h"

#include "platform/core/World.h"
#include "tillora/ui/widgets/CameraFacing.h"
#include "tillora/world/destruct/Destructible.h"

namespace Tillora {

void HPBar::Start() {
    // A destructible instantiates its bar template as its own child without naming itself.
    if (!target) target = GetComponentInParent<Destructible>(true);
    canvas_group = GetComponentInChildren<platform::CanvasGroup>(true);
    if (platform::Image* f = fill.get()) f->fillAmount = 1;
    if (platform::CanvasGroup* group = canvas_group.get()) group->alpha = 0;
}

void HPBar::Update() {
    CameraFacing::Turn(transform());
    const Destructible* t = target.get();
    if (!t || t->dead) {
        world().Destroy(gameObject());
        return;
    }
    // A maximum of 0 would divide by zero: such a bar stays empty and hidden.
    const int max_hp = t->GetMaxHP();
    const float value = max_hp > 0 ? static_cast<float>(t->hp) / static_cast<float>(max_hp) : 0.f;
    if (platform::Image* f = fill.get()) f->fillAmount = value;
    const bool damaged = max_hp > 0 && t->hp > 0 && value < 0.999f;
    if (platform::CanvasGroup* group = canvas_group.get()) group->alpha = damaged ? 1.f : 0.f;
}

}  // namespace Tillora
