#pragma once
#include <array>
#include <memory>

#include "platform/math/Vector3.h"
#include "platform/navigation/NavMeshBuildSettings.h"
#include "platform/navigation/NavMeshHit.h"
#include "platform/navigation/NavMeshPath.h"

namespace platform {

namespace detail {
struct NavMeshDetour;
}

using NavAreaCosts = std::array<float, 32>;

// One baked navigation mesh (Detour tiles) and the queries on it. Made by NavMeshBuilder.
// Points are snapped onto the mesh within NavMeshData::kSnapHorizontal across and
// kSnapVertical up or down.
class NavMeshData {
public:
    static constexpr float kSnapHorizontal = 1.0f;
    static constexpr float kSnapVertical = 2.0f;

    explicit NavMeshData(std::unique_ptr<detail::NavMeshDetour> detour);
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    bool empty() const;
    int polygonCount() const;
    const NavMeshBuildSettings& settings() const;

    // Complete, partial (to the reachable point nearest the target) or invalid; true unless invalid.
    bool CalculatePath(const Vector3& from, const Vector3& to, int areaMask, const NavAreaCosts& costs,
                       NavMeshPath& path) const;
    // The nearest point of the mesh within maxDistance.
    bool SamplePosition(const Vector3& point, float maxDistance, int areaMask, NavMeshHit& hit) const;
    // Walks the mesh surface from `from` toward `to`; hit when an edge stops it first.
    bool Raycast(const Vector3& from, const Vector3& to, int areaMask, NavMeshHit& hit) const;
    // Distance to the point the snap finds (infinity when there is none).
    float SnapDistance(const Vector3& point, int areaMask) const;

    detail::NavMeshDetour& detour() const { return *detour_; }

private:
    std::unique_ptr<detail::NavMeshDetour> detour_;
};

}  // namespace platform
