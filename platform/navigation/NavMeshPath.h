#pragma once
#include <vector>

#include "platform/math/Vector3.h"

namespace platform {

enum class NavMeshPathStatus {
    PathComplete = 0,  // reaches the target
    PathPartial = 1,   // ends at the reachable point nearest the target
    PathInvalid = 2,   // no path: start or target is not on the mesh
};

// The answer of a path query: its status and its corners, from the start (snapped onto the
// mesh) to the end; empty for an invalid path.
struct NavMeshPath {
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    std::vector<Vector3> corners;

    void ClearCorners() { corners.clear(); }
};

}  // namespace platform
