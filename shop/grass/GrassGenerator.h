#pragma once
#include "platform/core/Component.h"
#include "platform/core/Template.h"
#include "platform/math/Vector2.h"

namespace platform {
template <class T>
class Declaration;
}  // namespace platform

// Fills a rectangle of the field with grass tiles at the first frame, both edges included:
// (gridSize.x + 1) × (gridSize.y + 1) tiles, from (gridRangeX.x, gridRangeZ.x) towards +x and -z.
class GrassGenerator : public platform::Behaviour {
public:
    // More tiles than this in one field is taken for a mistyped size.
    static constexpr int kMostTiles = 100000;

    platform::Vector2 gridRangeX;  // set in the scene file: tiles start at x; width |x| + |y|
    platform::Vector2 gridRangeZ;  // set in the scene file: tiles start at x and go towards smaller z
    platform::Vector2 gridSize;    // set in the scene file: steps along x and along z
    float xStep = 0;
    float zStep = 0;
    platform::TemplateRef grassPrefab;  // set in the scene file: the tile, carrying a Grass

    static void Declare(platform::Declaration<GrassGenerator>& d);

    void GenerateGrid();

    void Start() override { GenerateGrid(); }
};
