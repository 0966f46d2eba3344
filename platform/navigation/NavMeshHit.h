#pragma once
#include "platform/math/Vector3.h"

namespace platform {

struct NavMeshHit {
    Vector3 position;
    Vector3 normal;
    float distance = 0;
    int mask = 0;      // the area bit of the polygon found
    bool hit = false;  // SamplePosition: a point was found; Raycast: the ray met an edge
};

}  // namespace platform
