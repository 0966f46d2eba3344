#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/math/Vector3.h"

namespace platform {
template <class T>
class Declaration;
}  // namespace platform

// Placement points (cells) handed out one after another. A station builds its cells with
// CreateGrid; the carried stack's cells are given by the scene.
class GridSystem : public platform::Behaviour {
public:
    platform::TemplateRef cellPrefab;                    // what every cell is made from; a plain object when missing
    platform::Vector3 cellSize = platform::Vector3::one; // cells along x, y and z (each a count)
    platform::Vector3 startPos = platform::Vector3::zero;
    platform::Vector3 startRot = platform::Vector3::zero;  // local Euler angles of every cell
    std::vector<platform::Ref<platform::SceneObject>> transformList;  // cells in hand-out order
    float xSpacing = 1;
    float ySpacing = 1;
    float zSpacing = 1;
    int index = 0;  // the next cell to hand out

    static void Declare(platform::Declaration<GridSystem>& d);

    // Appends cells layer by layer (y), row by row (x), z fastest; a fractional count rounds
    // up, a count of 0 or less makes none. Cells of an earlier call stay.
    void CreateGrid();
    void Activate() { CreateGrid(); }
    // With isAdding and a cell left: that cell, and index moves on. With isAdding false: index
    // steps back by one and nothing is answered. With no cell left: nothing, index unchanged.
    platform::SceneObject* GetTransform(bool isAdding);
    // Index back by one, not below 0 (for callers that take an item away).
    void StepBack();
    bool CheckCapactiy() const { return index < static_cast<int>(transformList.size()); }
    int CellCount() const { return static_cast<int>(transformList.size()); }
};
