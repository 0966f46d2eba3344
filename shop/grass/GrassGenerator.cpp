/*
 * Lays copies of a template out on a regular grid as children of this object. GenerateGrid derives
 * the spacing from the ranges and step counts, refuses a missing template or an oversized field
 * with a logged error, and then places the tiles row by row.
 */
#include "shop/grass/GrassGenerator.h"

#include <cmath>
#include <string>

#include "platform/content/Declaration.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

using platform::Log;

namespace {

// Steps taken along one axis: indices 0 … count, both ends, and none for a negative count.
double StepsOf(float count) { return count >= 0 ? std::floor(static_cast<double>(count)) + 1 : 0; }

// A count of 0 gives step 0 instead of a division by zero; the axis then has one position, at its
// start.
float StepOf(float extent, float count) { return count > 0 ? extent / count : 0; }

}  // namespace

void GrassGenerator::GenerateGrid() {
    // For gridRangeX (-10, 10) and gridSize.x 4 the width is 20 and the step 5: x runs -10, -5, 0,
    // 5, 10.
    xStep = StepOf(std::fabs(gridRangeX.x) + std::fabs(gridRangeX.y), gridSize.x);
    zStep = StepOf(std::fabs(gridRangeZ.x) + std::fabs(gridRangeZ.y), gridSize.y);
    if (!grassPrefab) {
        Log::Error("GrassGenerator: \"" + gameObject().name + "\" has no tile template");
        return;
    }
    // Counted in double before any tile is made: 315 x 315 steps give 99856 tiles and pass, 316 x
    // 316 give 100489 and are refused.
    const double tiles = StepsOf(gridSize.x) * StepsOf(gridSize.y);
    if (!(tiles <= kMostTiles)) {  // also catches a size that is not a number
        Log::Error("GrassGenerator: a field of " + std::to_string(gridSize.x) + " x " + std::to_string(gridSize.y) +
                   " steps is more than " + std::to_string(kMostTiles) + " tiles; none are made");
        return;
    }
    for (int iz = 0; static_cast<float>(iz) <= gridSize.y; ++iz) {
        for (int ix = 0; static_cast<float>(ix) <= gridSize.x; ++ix) {
            platform::SceneObject& tile = world().Instantiate(*grassPrefab, &gameObject());
            tile.transform().SetLocalPosition(platform::Vector3(gridRangeX.x + static_cast<float>(ix) * xStep, 0,
                                                                gridRangeZ.x - static_cast<float>(iz) * zStep));
        }
    }
}

void GrassGenerator::Declare(platform::Declaration<GrassGenerator>& d) {
    d.Field("gridRangeX", &GrassGenerator::gridRangeX)
        .Field("gridRangeZ", &GrassGenerator::gridRangeZ)
        .Field("gridSize", &GrassGenerator::gridSize)
        .Field("grassPrefab", &GrassGenerator::grassPrefab);
    d.Operation("GenerateGrid", &GrassGenerator::GenerateGrid);
}
