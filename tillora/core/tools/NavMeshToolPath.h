#pragma once
#include <vector>

#include "platform/math/Vector3.h"

namespace Tillora {

// One path request of NavMeshTool and, once computed, its answer.
struct NavMeshToolPath {
    platform::Vector3 from;
    platform::Vector3 to;
    int layerMask = 0;        // navigation areas the path may cross
    bool completed = false;   // the query has run
    bool success = false;     // a complete path was found
    std::vector<platform::Vector3> path;   // the query's corners, also of a partial or failed path
};

}  // namespace Tillora
