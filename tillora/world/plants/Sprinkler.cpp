/*
 * Keeps a list of live sprinklers and answers which one waters a given point.
 */
#include "tillora/world/plants/Sprinkler.h"

#include <algorithm>

#include "platform/core/SceneObject.h"

namespace Tillora {

std::vector<Sprinkler*> Sprinkler::sprinkler_list;

namespace {
constexpr float kFarBound = 999;
}  // namespace

void Sprinkler::Awake() {
    if (!listed) sprinkler_list.push_back(this);
    listed = true;
}

void Sprinkler::OnDestroy() {
    if (listed) std::erase(sprinkler_list, this);
    listed = false;
}

Sprinkler* Sprinkler::GetNearestInRange(const platform::Vector3& pos) {
    Sprinkler* best = nullptr;
    float bound = kFarBound;
    for (Sprinkler* s : sprinkler_list) {
        const float d = platform::Vector3::Distance(s->transform().position(), pos);
        // Each sprinkler is tested against its own range: one at distance 2 with range 1 loses to
        // one at distance 3 with range 4.
        if (d < bound && d < s->range) {
            bound = d;
            best = s;
        }
    }
    return best;
}

}  // namespace Tillora
