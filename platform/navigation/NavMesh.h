#pragma once
// The navigation service as game code sees it: static path queries on the current World's
// navigation meshes, and (through the includes below) the navigation components.
#include <string_view>

#include "platform/math/Vector3.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshHit.h"
#include "platform/navigation/NavMeshModifier.h"
#include "platform/navigation/NavMeshPath.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/NavMeshWorld.h"

namespace platform {

// Start and target points are snapped onto the mesh within NavMeshData::kSnapHorizontal (1 unit)
// across and kSnapVertical (2 units) up or down; a point with no mesh that near gives an
// invalid path. Area masks have bit n for area n; areas 0 "Walkable", 1 "Not Walkable", 2 "Jump".
class NavMesh {
public:
    static constexpr int AllAreas = -1;

    // True for a complete or partial path; the corners are filled in every case (empty when invalid).
    static bool CalculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath& path);
    static bool SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask);
    // Walks the surface from source toward target; true (and the stopping point) when an edge is met.
    static bool Raycast(const Vector3& source, const Vector3& target, NavMeshHit& hit, int areaMask);
    static int GetAreaFromName(std::string_view name);  // -1 when unknown
    static float GetAreaCost(int area);
    static void SetAreaCost(int area, float cost);
    static void RemoveAllNavMeshData();
};

}  // namespace platform
