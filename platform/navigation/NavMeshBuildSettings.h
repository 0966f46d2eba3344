#pragma once

namespace platform {

// How a navigation mesh is baked: the agent it is made for, and the voxel grid.
struct NavMeshBuildSettings {
    float agentRadius = 0.5f;    // the mesh keeps this far from walls
    float agentHeight = 2.0f;    // headroom needed
    float agentSlope = 45.0f;    // steepest walkable surface, degrees
    float agentClimb = 0.75f;    // highest step walked up
    float voxelSize = 0.0f;      // 0: a third of the radius
    int tileSize = 128;          // voxels along a tile's side
    float minRegionArea = 2.0f;  // smaller separate pieces are dropped (square units)
};

}  // namespace platform
