#pragma once
#include "platform/core/Component.h"

namespace platform {

// Changes how the colliders of its object and its children (down to the next modifier) are
// baked: into another area, or not at all.
class NavMeshModifier : public Component {
public:
    bool overrideArea = false;
    int area = 0;
    bool ignoreFromBuild = false;
};

}  // namespace platform
