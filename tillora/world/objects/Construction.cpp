#include "tillora/world/objects/Construction.h"

#include <algorithm>

namespace Tillora {

std::vector<Construction*> Construction::construct_list;

void Construction::Awake() {
    Craftable::Awake();
    if (!listed) construct_list.push_back(this);
    listed = true;
}

void Construction::OnDestroy() {
    Craftable::OnDestroy();
    if (listed) std::erase(construct_list, this);
    listed = false;
}

}  // namespace Tillora
