/*
 * Turns a triangle soup into a tiled Detour mesh. Build derives one Recast configuration from the
 * settings, sizes the tile grid from the geometry's bounds, and has each tile built separately
 * from the triangles that touch it. A tile passes through voxels, filtered and eroded floor,
 * regions, contours and polygons before it becomes Detour data, and each stage needs the one
 * before. Tiles that come out empty or fail are skipped, and the query object is created after the
 * tiles are in. The result is a NavMeshData even when nothing could be baked.
 */
#include "platform/navigation/NavMeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/navigation/detail/NavMeshDetour.h"

namespace platform {

namespace {

// One deleter for the Recast types used here; overloading picks the matching free function, so the
// early returns in BuildTile release what was allocated.
struct RecastFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T> using RecastPtr = std::unique_ptr<T, RecastFree>;

// Smallest power of two not below v: 5 gives 8, 8 gives 8, and 1 or less gives 1.
int NextPow2(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}

// Rounds down: 8 gives 3, 9 also gives 3, and values below 2 give 0.
int Log2(int v) {
    int r = 0;
    while ((1 << (r + 1)) <= v) ++r;
    return r;
}

// The geometry as Recast takes it, with each triangle's xz box and Recast area.
struct Soup {
    // Three floats per vertex and three indices per triangle; areas has one entry per triangle and
    // boxes four, all in the same triangle order.
    std::vector<float> vertices;
    std::vector<int> triangles;
    std::vector<unsigned char> areas;
    std::vector<float> boxes;  // min x, min z, max x, max z per triangle
};

Soup Prepare(const NavMeshGeometry& g, float slopeDegrees) {
    Soup s;
    s.vertices.reserve(g.vertices.size() * 3);
    for (const Vector3& v : g.vertices) s.vertices.insert(s.vertices.end(), {v.x, v.y, v.z});
    s.triangles = g.triangles;
    // Slope is tested through the normal's height: at 45 degrees the limit is about 0.707, so a 30
    // degree ramp (0.866) is walkable and a 60 degree one (0.5) is not. Faces that look down have
    // a negative y and fail too.
    float cosSlope = std::cos(slopeDegrees * Mathf::Deg2Rad);
    size_t n = g.triangleCount();
    s.areas.resize(n);
    s.boxes.resize(n * 4);
    for (size_t t = 0; t < n; ++t) {
        const Vector3& a = g.vertices[static_cast<size_t>(g.triangles[t * 3])];
        const Vector3& b = g.vertices[static_cast<size_t>(g.triangles[t * 3 + 1])];
        const Vector3& c = g.vertices[static_cast<size_t>(g.triangles[t * 3 + 2])];
        // The engine's fronts are clockwise seen from the front, so cross(b - a, c - a) is the
        // front normal, which is also the normal Recast computes from these three points in this
        // order: a floor's triangles reach Recast facing up, unchanged.
        Vector3 normal = Vector3::Cross(b - a, c - a).normalized();
        int area = g.areas[t];
        bool walkable = normal.y > cosSlope && area != 1;
        // Unwalkable triangles are kept with the null area instead of being dropped, so they still
        // fill voxels and block the space they occupy.
        s.areas[t] = walkable ? detail::RecastArea(area) : RC_NULL_AREA;
        s.boxes[t * 4] = std::min({a.x, b.x, c.x});
        s.boxes[t * 4 + 1] = std::min({a.z, b.z, c.z});
        s.boxes[t * 4 + 2] = std::max({a.x, b.x, c.x});
        s.boxes[t * 4 + 3] = std::max({a.z, b.z, c.z});
    }
    return s;
}

// Builds one tile; answers the Detour tile data (owned by the caller) or null when it has no polygon.
unsigned char* BuildTile(rcContext& ctx, const rcConfig& base, const Soup& soup, const NavMeshBuildSettings& settings,
                         int tx, int ty, const float* origin, int& dataSize, int& polygons) {
    // A copy, because the bounds differ per tile. The tile is widened by the border on each side
    // so that erosion and regions near its edge see the neighbouring geometry. With 32 unit tiles,
    // a 1.25 border and origin 0, tile 1 spans 30.75 to 65.25.
    rcConfig cfg = base;
    float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
    float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    cfg.bmin[0] = origin[0] + static_cast<float>(tx) * tileWorld - border;
    cfg.bmin[2] = origin[2] + static_cast<float>(ty) * tileWorld - border;
    cfg.bmax[0] = origin[0] + static_cast<float>(tx + 1) * tileWorld + border;
    cfg.bmax[2] = origin[2] + static_cast<float>(ty + 1) * tileWorld + border;

    std::vector<int> tris;
    std::vector<unsigned char> areas;
    size_t n = soup.areas.size();
    for (size_t t = 0; t < n; ++t) {
        const float* box = &soup.boxes[t * 4];
        // A triangle that crosses a tile boundary is taken by each tile it touches. The copied
        // indices still refer to the full vertex array, which is why all vertices are passed to
        // the rasterizer.
        if (box[2] < cfg.bmin[0] || box[0] > cfg.bmax[0] || box[3] < cfg.bmin[2] || box[1] > cfg.bmax[2]) continue;
        tris.insert(tris.end(), {soup.triangles[t * 3], soup.triangles[t * 3 + 1], soup.triangles[t * 3 + 2]});
        areas.push_back(soup.areas[t]);
    }
    if (areas.empty()) return nullptr;

    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) return nullptr;
    int nverts = static_cast<int>(soup.vertices.size() / 3);
    if (!rcRasterizeTriangles(&ctx, soup.vertices.data(), nverts, tris.data(), areas.data(),
                              static_cast<int>(areas.size()), *solid, cfg.walkableClimb)) {
        return nullptr;
    }
    // The order matters. The first filter makes blocked spans walkable when they lie within
    // walkableClimb above a walkable one; the next two can still remove them at a ledge or where
    // headroom is missing.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) return nullptr;
    // The compact heightfield holds what the later stages need, so the voxels are freed early.
    solid.reset();
    // Pulls the floor back from walls and edges by the agent's radius, so that the agent's centre
    // may go anywhere on the mesh.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return nullptr;
    // The region step below floods outward using these distances, so they must be computed first.
    if (!rcBuildDistanceField(&ctx, *chf)) return nullptr;
    if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return nullptr;

    RecastPtr<rcContourSet> cset(rcAllocContourSet());
    if (!rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) return nullptr;
    if (cset->nconts == 0) return nullptr;
    RecastPtr<rcPolyMesh> pmesh(rcAllocPolyMesh());
    if (!rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return nullptr;
    RecastPtr<rcPolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
    if (!rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
        return nullptr;
    }
    if (pmesh->npolys == 0) return nullptr;
    for (int i = 0; i < pmesh->npolys; ++i) {
        int area = pmesh->areas[i];
        // Stored areas are one above the area number, which keeps 0 free for the null area; hence
        // the minus one. Detour filters test these flags, and a polygon with flag 0 passes none of
        // them.
        pmesh->flags[i] = area == RC_NULL_AREA ? 0 : detail::FlagOfArea(area - 1);
    }

    // The pointers are only borrowed: dtCreateNavMeshData copies everything into one block, so the
    // Recast meshes may be freed on return.
    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // Detour takes the agent's sizes in world units here, while cfg holds them in voxels.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentClimb;
    params.tileX = tx;
    params.tileY = ty;
    params.tileLayer = 0;
    // The poly mesh's bounds no longer include the border, so they line up with the tile grid;
    // cfg's bounds would not.
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) return nullptr;
    polygons = pmesh->npolys;
    return data;
}

}  // namespace

std::shared_ptr<NavMeshData> NavMeshBuilder::Build(const NavMeshGeometry& geometry,
                                                   const NavMeshBuildSettings& settings) {
    auto detour = std::make_unique<detail::NavMeshDetour>();
    detour->settings = settings;
    // Without triangles the mesh and query stay null and the polygon count 0; the queries check
    // for a null query.
    if (geometry.triangleCount() == 0) return std::make_shared<NavMeshData>(std::move(detour));

    // The lower limit keeps the cell size above zero when the agent's radius is 0, as it divides
    // many values below.
    float cs = settings.voxelSize > 0 ? settings.voxelSize : std::max(settings.agentRadius / 3.0f, 0.01f);
    float ch = cs * 0.5f;
    Bounds bounds = geometry.bounds();
    float origin[3] = {bounds.min().x, bounds.min().y, bounds.min().z};
    float top[3] = {bounds.max().x, bounds.max().y, bounds.max().z};

    rcConfig cfg{};
    cfg.cs = cs;
    cfg.ch = ch;
    cfg.walkableSlopeAngle = settings.agentSlope;
    // Rounded to the strict side: height and radius up, climb down. With a voxel size of 0.25, ch
    // is 0.125 and the default agent becomes 16 cells high, climbs 6 and has a radius of 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / ch));
    cfg.walkableClimb = static_cast<int>(std::floor(settings.agentClimb / ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cs);
    cfg.maxSimplificationError = 1.3f;
    // Converts square units to cells: 2 square units at a cell size of 0.25 are 32 cells.
    cfg.minRegionArea = static_cast<int>(settings.minRegionArea / (cs * cs));
    cfg.mergeRegionArea = 400;
    // Detour stores at most six vertices per polygon and refuses tile data with more.
    cfg.maxVertsPerPoly = 6;
    cfg.tileSize = std::max(settings.tileSize, 16);
    // Wider than the agent's radius, so erosion that starts at the heightfield's outer edge stays
    // within the border and does not eat into the tile itself.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    cfg.detailSampleDist = 6.0f * cs;
    cfg.detailSampleMaxError = ch;
    // The vertical range is the same for all tiles, with room above the highest point for an agent
    // to stand there.
    cfg.bmin[1] = origin[1] - 1.0f;
    cfg.bmax[1] = top[1] + settings.agentHeight + 1.0f;

    float tileWorld = static_cast<float>(cfg.tileSize) * cs;
    // Rounded up so the last tile covers the remainder: 70 units with 32 unit tiles give 3. At
    // least one tile is made even when the geometry has no width.
    int tilesX = std::max(1, static_cast<int>(std::ceil((top[0] - origin[0]) / tileWorld)));
    int tilesZ = std::max(1, static_cast<int>(std::ceil((top[2] - origin[2]) / tileWorld)));
    // A 32-bit polygon reference holds tile, polygon and salt bits, and Detour's init fails with
    // fewer than 10 for the salt, so tile and polygon share 22. For 20 tiles, 5 bits give 32 slots
    // and 17 remain for polygons.
    int tileBits = std::min(Log2(NextPow2(tilesX * tilesZ)), 14);
    int polyBits = 22 - tileBits;

    dtNavMeshParams params{};
    rcVcopy(params.orig, origin);
    params.tileWidth = tileWorld;
    params.tileHeight = tileWorld;
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << polyBits;
    detour->mesh = dtAllocNavMesh();
    if (!detour->mesh || dtStatusFailed(detour->mesh->init(&params))) {
        Log::Error("Navigation mesh could not be set up");
        return std::make_shared<NavMeshData>(std::move(detour));
    }

    Soup soup = Prepare(geometry, settings.agentSlope);
    rcContext ctx(false);
    for (int ty = 0; ty < tilesZ; ++ty) {
        for (int tx = 0; tx < tilesX; ++tx) {
            int size = 0;
            int polygons = 0;
            unsigned char* data = BuildTile(ctx, cfg, soup, settings, tx, ty, origin, size, polygons);
            if (!data) continue;
            // With DT_TILE_FREE_DATA the mesh owns the data once addTile succeeds. On failure it
            // stays with the caller and has to be freed here.
            if (dtStatusFailed(detour->mesh->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) {
                dtFree(data);
                continue;
            }
            detour->polygons += polygons;
        }
    }
    detour->query = dtAllocNavMeshQuery();
    // 4096 is the search's node limit; a path search that runs out of nodes ends as a partial
    // path.
    if (detour->query) detour->query->init(detour->mesh, 4096);
    return std::make_shared<NavMeshData>(std::move(detour));
}

}  // namespace platform
