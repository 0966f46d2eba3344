#pragma once
// The Detour objects behind a NavMeshData. Private to the navigation module.
#include <cstdint>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "platform/math/Vector3.h"
#include "platform/navigation/NavMeshBuildSettings.h"
#include "platform/navigation/NavMeshData.h"

namespace platform::detail {

// Detour keeps 16 flag bits per polygon, so areas 0 to 14 have a bit each and the areas from 15
// up share the last; a mask naming only some of those is served by re-flagging their polygons.
constexpr int kSharedFlagArea = 15;
constexpr std::uint32_t kUpperAreas = ~((1u << kSharedFlagArea) - 1u);

inline unsigned short FlagOfArea(int area) {
    return static_cast<unsigned short>(1u << (area < kSharedFlagArea ? area : kSharedFlagArea));
}
// Recast keeps 0 for "no area"; the engine's area n is Recast's n + 1.
inline unsigned char RecastArea(int area) { return static_cast<unsigned char>(area + 1); }

struct NavMeshDetour {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    NavMeshBuildSettings settings;
    int polygons = 0;
    std::uint32_t upperApplied = kUpperAreas;  // which of the shared-flag areas carry the flag now

    NavMeshDetour() = default;
    NavMeshDetour(const NavMeshDetour&) = delete;
    NavMeshDetour& operator=(const NavMeshDetour&) = delete;
    ~NavMeshDetour();

    dtQueryFilter Filter(int areaMask, const NavAreaCosts& costs);
    // Nearest polygon within the snap box (or the given half extents).
    dtPolyRef Nearest(const Vector3& p, const dtQueryFilter& filter, Vector3& nearest,
                      const float* halfExtents = nullptr) const;
};

inline const float* Floats(const Vector3& v) { return &v.x; }
inline Vector3 ToVector(const float* f) { return Vector3(f[0], f[1], f[2]); }

}  // namespace platform::detail
