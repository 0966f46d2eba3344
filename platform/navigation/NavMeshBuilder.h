#pragma once
#include <memory>

#include "platform/navigation/NavMeshBuildSettings.h"
#include "platform/navigation/NavMeshData.h"
#include "platform/navigation/NavMeshGeometry.h"

namespace platform {

// Bakes triangles into a navigation mesh with Recast, tile by tile. Areas: 0 "Walkable" and the
// game's own walk; 1 "Not Walkable" only blocks; where surfaces of two areas meet within a
// step's height the higher area number wins.
class NavMeshBuilder {
public:
    static std::shared_ptr<NavMeshData> Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings);
};

}  // namespace platform
