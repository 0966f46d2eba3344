/*
 * Keeps a list of the live dig spots for nearest queries; digging is passed on to the destructible
 * found in Awake and does nothing without one.
 */
#include "tillora/world/traps/DigSpot.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "tillora/world/destruct/Destructible.h"

namespace Tillora {

std::vector<DigSpot*> DigSpot::dig_list;

void DigSpot::Awake() {
    destruct = GetComponent<Destructible>();
    if (!listed) dig_list.push_back(this);
    listed = true;
}

void DigSpot::OnDestroy() {
    if (listed) std::erase(dig_list, this);
    listed = false;
}

void DigSpot::Dig() {
    if (destruct) destruct->Kill();
}

DigSpot* DigSpot::GetNearest(const platform::Vector3& pos, float range) {
    DigSpot* best = nullptr;
    float bound = range;
    for (DigSpot* spot : dig_list) {
        const float d = platform::Vector3::Distance(spot->transform().position(), pos);
        // With a range of 5 and spots at 4, 2 and 2, the bound shrinks to 4, then 2, and the third
        // spot fails the test.
        if (d < bound) {
            bound = d;
            best = spot;
        }
    }
    return best;
}

}  // namespace Tillora
