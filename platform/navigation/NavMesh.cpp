/*
 * Answers the static navigation queries by forwarding them to the current World's NavMeshWorld, so
 * the class keeps no state of its own. Path and ray queries use the one mesh found for the source
 * point, while sampling compares the results of all meshes.
 */
#include "platform/navigation/NavMesh.h"

#include "platform/core/World.h"

namespace platform {

namespace {
NavMeshWorld& Current() { return World::Current().GetSystem<NavMeshWorld>(); }
}  // namespace

bool NavMesh::CalculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath& path) {
    path = NavMeshPath{};
    NavMeshWorld& nav = Current();
    // Only the source selects the mesh. Without one, the path stays in the default state set
    // above.
    std::shared_ptr<NavMeshData> data = nav.Find(source, areaMask);
    if (!data) return false;
    return data->CalculatePath(source, target, areaMask, nav.areaCosts(), path);
}

bool NavMesh::SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask) {
    hit = NavMeshHit{};
    for (const auto& data : Current().data()) {
        NavMeshHit candidate;
        if (data->SamplePosition(source, maxDistance, areaMask, candidate) &&
            (!hit.hit || candidate.distance < hit.distance)) {
            hit = candidate;
        }
    }
    return hit.hit;
}

bool NavMesh::Raycast(const Vector3& source, const Vector3& target, NavMeshHit& hit, int areaMask) {
    hit = NavMeshHit{};
    std::shared_ptr<NavMeshData> data = Current().Find(source, areaMask);
    if (!data) {
        // A source that is on no mesh counts as blocked at once, at its own position.
        hit.position = source;
        hit.hit = true;
        return true;
    }
    return data->Raycast(source, target, areaMask, hit);
}

// Matches exactly, including case, and returns an area index, not a mask: "Jump" gives 2, whose
// mask is 1 << 2 = 4.
int NavMesh::GetAreaFromName(std::string_view name) {
    if (name == "Walkable") return 0;
    if (name == "Not Walkable") return 1;
    if (name == "Jump") return 2;
    return -1;
}

float NavMesh::GetAreaCost(int area) { return Current().GetAreaCost(area); }
void NavMesh::SetAreaCost(int area, float cost) { Current().SetAreaCost(area, cost); }
void NavMesh::RemoveAllNavMeshData() { Current().RemoveAllData(); }

}  // namespace platform
