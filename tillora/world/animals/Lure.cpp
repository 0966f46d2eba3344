/*
 * Keeps one shared list of lures and answers which of them is nearest to a point. Awake enters a
 * lure and OnDestroy takes it out, with a flag guarding against double entries, so the searches
 * need no scan of the world.
 */
#include "tillora/world/animals/Lure.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "tillora/world/selectable/Selectable.h"

namespace Tillora {

std::vector<Lure*> Lure::lure_list;

namespace {
// Caps the search whatever a lure's range says: one 1000 away is not found.
constexpr float kFarBound = 999;
}  // namespace

void Lure::Awake() {
    if (!listed) lure_list.push_back(this);
    listed = true;
    selectable = GetComponent<Selectable>();
}

void Lure::OnDestroy() {
    if (listed) std::erase(lure_list, this);
    listed = false;
}

void Lure::Kill() {
    if (Selectable* s = selectable.get()) {
        s->Destroy(0);
        return;
    }
    // Without a selectable there is nobody to tell; the object still goes.
    world().Destroy(gameObject());
}

Lure* Lure::GetNearestInRange(const platform::Vector3& pos) {
    Lure* best = nullptr;
    float bound = kFarBound;
    for (Lure* l : lure_list) {
        const float d = platform::Vector3::Distance(l->transform().position(), pos);
        // The lure's own range decides: one at 8 with range 10 beats one at 6 with range 5.
        if (d < bound && d < l->range) {
            bound = d;
            best = l;
        }
    }
    return best;
}

Lure* Lure::GetNearest(const platform::Vector3& pos, float range) {
    Lure* best = nullptr;
    float bound = range;
    for (Lure* l : lure_list) {
        const float d = platform::Vector3::Distance(l->transform().position(), pos);
        if (d < bound) {
            bound = d;
            best = l;
        }
    }
    return best;
}

}  // namespace Tillora
