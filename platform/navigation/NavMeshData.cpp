/*
 * Answers path, nearest point and ray queries on a baked Detour mesh. Each query builds a filter
 * from an area mask, snaps its input points to polygons with Nearest, runs the Detour call and
 * converts the result back. Filter may rewrite polygon flags in the shared mesh, so even the const
 * queries can change it. A filter therefore holds only until Filter is called on the same mesh
 * with a different set of upper areas, and must be used before that.
 */
#include "platform/navigation/NavMeshData.h"

#include <cmath>
#include <limits>

#include "platform/navigation/detail/NavMeshDetour.h"

namespace platform {

namespace detail {

namespace {
constexpr int kMaxPathPolys = 2048;
constexpr int kMaxCorners = 256;
}  // namespace

// The query points into the mesh, so it goes first. Both functions accept null, which is what an
// empty bake leaves.
NavMeshDetour::~NavMeshDetour() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
}

// Detour has 16 flag bits per polygon for 32 areas, so areas from kSharedFlagArea up share one
// flag. For a mask with area 20 but not 21, polygons of area 20 get that flag and those of area 21
// get 0. The walk over the tiles is skipped when the same upper areas were applied last, or when
// the mask has none and the shared flag is not asked for.
dtQueryFilter NavMeshDetour::Filter(int areaMask, const NavAreaCosts& costs) {
    std::uint32_t mask = static_cast<std::uint32_t>(areaMask);
    std::uint32_t upper = mask & kUpperAreas;
    if (upper != 0 && upper != upperApplied && mesh) {
        // Through a const reference the public getTile is chosen; the non-const overload is
        // private in dtNavMesh.
        const dtNavMesh& m = *mesh;
        for (int i = 0; i < m.getMaxTiles(); ++i) {
            const dtMeshTile* tile = m.getTile(i);
            // Slots without a tile have no header.
            if (!tile || !tile->header) continue;
            dtPolyRef base = m.getPolyRefBase(tile);
            for (int p = 0; p < tile->header->polyCount; ++p) {
                int area = tile->polys[p].getArea() - 1;
                if (area < kSharedFlagArea) continue;
                bool in = (mask >> area) & 1u;
                // A polygon's reference is the tile's base reference with the polygon index in its
                // low bits.
                mesh->setPolyFlags(base | static_cast<dtPolyRef>(p), in ? FlagOfArea(kSharedFlagArea) : 0);
            }
        }
        upperApplied = upper;
    }
    dtQueryFilter f;
    // Areas below kSharedFlagArea have a flag bit equal to their number, so the low part of the
    // mask serves directly as flags.
    unsigned short include = static_cast<unsigned short>(mask & ((1u << kSharedFlagArea) - 1u));
    if (upper) include |= FlagOfArea(kSharedFlagArea);
    f.setIncludeFlags(include);
    f.setExcludeFlags(0);
    for (int a = 0; a < 32; ++a) f.setAreaCost(RecastArea(a), costs[static_cast<size_t>(a)]);
    return f;
}

// Returns 0 and leaves nearest unset when no polygon that passes the filter lies in the box.
// Detour reports success in that case too, so callers must test the reference.
dtPolyRef NavMeshDetour::Nearest(const Vector3& p, const dtQueryFilter& filter, Vector3& nearest,
                                 const float* halfExtents) const {
    if (!query) return 0;
    const float snap[3] = {NavMeshData::kSnapHorizontal, NavMeshData::kSnapVertical, NavMeshData::kSnapHorizontal};
    dtPolyRef ref = 0;
    float out[3];
    if (dtStatusFailed(
            query->findNearestPoly(detail::Floats(p), halfExtents ? halfExtents : snap, &filter, &ref, out))) {
        return 0;
    }
    if (ref) nearest = ToVector(out);
    return ref;
}

}  // namespace detail

NavMeshData::NavMeshData(std::unique_ptr<detail::NavMeshDetour> detour) : detour_(std::move(detour)) {}
NavMeshData::~NavMeshData() = default;

bool NavMeshData::empty() const { return detour_->polygons == 0; }
int NavMeshData::polygonCount() const { return detour_->polygons; }
const NavMeshBuildSettings& NavMeshData::settings() const { return detour_->settings; }

bool NavMeshData::CalculatePath(const Vector3& from, const Vector3& to, int areaMask, const NavAreaCosts& costs,
                                NavMeshPath& path) const {
    // Reset first, so each early return leaves an invalid path without corners.
    path.status = NavMeshPathStatus::PathInvalid;
    path.corners.clear();
    detail::NavMeshDetour& d = *detour_;
    if (!d.query) return false;
    dtQueryFilter filter = d.Filter(areaMask, costs);
    Vector3 start, end;
    dtPolyRef startRef = d.Nearest(from, filter, start);
    dtPolyRef endRef = d.Nearest(to, filter, end);
    if (!startRef || !endRef) return false;

    dtPolyRef polys[detail::kMaxPathPolys];
    int count = 0;
    dtStatus status = d.query->findPath(startRef, endRef, detail::Floats(start), detail::Floats(end), &filter, polys,
                                        &count, detail::kMaxPathPolys);
    if (dtStatusFailed(status) || count == 0) return false;
    // A path cut at the buffer's end lacks the partial flag, so the last polygon is compared as
    // well.
    bool partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || polys[count - 1] != endRef;
    if (partial) {
        // The path ends in the polygon nearest the target; its end is the point of that polygon
        // nearest the target.
        float closest[3];
        if (dtStatusSucceed(d.query->closestPointOnPoly(polys[count - 1], detail::Floats(end), closest, nullptr))) {
            end = detail::ToVector(closest);
        }
    }
    float corners[detail::kMaxCorners * 3];
    unsigned char flags[detail::kMaxCorners];
    dtPolyRef refs[detail::kMaxCorners];
    int cornerCount = 0;
    // Pulls the polygon list into a taut line of corners, the first of them being the snapped
    // start.
    d.query->findStraightPath(detail::Floats(start), detail::Floats(end), polys, count, corners, flags, refs,
                              &cornerCount, detail::kMaxCorners, 0);
    for (int i = 0; i < cornerCount; ++i) path.corners.push_back(detail::ToVector(&corners[i * 3]));
    path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

bool NavMeshData::SamplePosition(const Vector3& point, float maxDistance, int areaMask, NavMeshHit& hit) const {
    hit = NavMeshHit{};
    detail::NavMeshDetour& d = *detour_;
    // Written as a negation so that a NaN distance is refused too.
    if (!d.query || !(maxDistance > 0)) return false;
    NavAreaCosts costs;
    // Costs play no part in finding the nearest point; the filter is needed only for its area
    // flags.
    costs.fill(1.0f);
    dtQueryFilter filter = d.Filter(areaMask, costs);
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    Vector3 nearest;
    dtPolyRef ref = d.Nearest(point, filter, nearest, extents);
    if (!ref) return false;
    float distance = Vector3::Distance(point, nearest);
    // The search box reaches further at its corners than maxDistance: with 2, a point 1.5 away
    // along both x and z is inside the box but about 2.12 away.
    if (distance > maxDistance) return false;
    unsigned char area = 0;
    d.mesh->getPolyArea(ref, &area);
    hit.position = nearest;
    hit.normal = Vector3::up;
    hit.distance = distance;
    // Undoes the shift by one in stored areas: a stored 4 is area 3 and gives mask 8.
    hit.mask = static_cast<int>(1u << (area > 0 ? area - 1 : 0));
    hit.hit = true;
    return true;
}

bool NavMeshData::Raycast(const Vector3& from, const Vector3& to, int areaMask, NavMeshHit& hit) const {
    hit = NavMeshHit{};
    detail::NavMeshDetour& d = *detour_;
    if (!d.query) return false;
    NavAreaCosts costs;
    costs.fill(1.0f);
    dtQueryFilter filter = d.Filter(areaMask, costs);
    Vector3 start;
    dtPolyRef startRef = d.Nearest(from, filter, start);
    // A start that cannot be snapped to the mesh counts as blocked on the spot.
    if (!startRef) {
        hit.position = from;
        hit.hit = true;
        return true;
    }
    float t = 0;
    float normal[3] = {0, 0, 0};
    dtPolyRef visited[detail::kMaxPathPolys];
    int count = 0;
    d.query->raycast(startRef, detail::Floats(start), detail::Floats(to), &filter, &t, normal, visited, &count,
                     detail::kMaxPathPolys);
    // Detour leaves t at a huge value when the ray arrives, and otherwise gives the fraction
    // covered: 0.4 on a 10 unit ray ends 4 units from the start.
    bool blocked = t <= 1.0f;
    Vector3 end = blocked ? start + (to - start) * t : to;
    if (count > 0) {
        float h = end.y;
        // The ray ignores height, so y is taken from the last polygon visited; if that fails the
        // interpolated y stays.
        if (dtStatusSucceed(d.query->getPolyHeight(visited[count - 1], detail::Floats(end), &h))) end.y = h;
    }
    hit.position = end;
    hit.normal = detail::ToVector(normal);
    hit.distance = Vector3::Distance(start, end);
    hit.hit = blocked;
    return blocked;
}

float NavMeshData::SnapDistance(const Vector3& point, int areaMask) const {
    detail::NavMeshDetour& d = *detour_;
    NavAreaCosts costs;
    costs.fill(1.0f);
    dtQueryFilter filter = d.Filter(areaMask, costs);
    Vector3 nearest;
    // Infinity compares greater than every real distance, so a mesh out of snapping range loses to
    // one within it.
    if (!d.Nearest(point, filter, nearest)) return std::numeric_limits<float>::infinity();
    return Vector3::Distance(point, nearest);
}

}  // namespace platform
