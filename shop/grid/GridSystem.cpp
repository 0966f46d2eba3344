/*
 * Builds a block of cells and hands them out in list order through a single cursor, index.
 * CreateGrid appends cells and puts the cursor back to 0; GetTransform moves it forward or,
 * through StepBack, backward. The cells themselves are not marked as taken, so the caller has to
 * pair each removal with one step back.
 */
#include "shop/grid/GridSystem.h"

#include "platform/content/Declaration.h"
#include "platform/core/World.h"

void GridSystem::CreateGrid() {
    for (int y = 0; static_cast<float>(y) < cellSize.y; ++y) {
        for (int x = 0; static_cast<float>(x) < cellSize.x; ++x) {
            for (int z = 0; static_cast<float>(z) < cellSize.z; ++z) {
                platform::SceneObject& cell = cellPrefab ? world().Instantiate(*cellPrefab, &gameObject())
                                                         : world().CreateObject("Cell", &gameObject());
                cell.transform().SetLocalEulerAngles(startRot);
                cell.transform().SetLocalPosition(startPos + platform::Vector3(static_cast<float>(x) * xSpacing,
                                                                               static_cast<float>(y) * ySpacing,
                                                                               static_cast<float>(z) * zSpacing));
                // The order of the loops is the hand-out order: cellSize (2, 1, 3) gives x 0 with
                // z 0, 1, 2, then x 1 with z 0, 1, 2.
                transformList.emplace_back(&cell);
            }
        }
    }
    index = 0;
}

platform::SceneObject* GridSystem::GetTransform(bool isAdding) {
    if (!isAdding) {
        StepBack();
        return nullptr;
    }
    // A full grid must not hand the last cell out twice, so index stays where it is.
    if (index < 0) index = 0;
    if (index >= CellCount()) return nullptr;
    // Answers the cell at index and then advances: with 6 cells, index 5 gives the last one and
    // becomes 6, and the next call answers nothing.
    return transformList[static_cast<size_t>(index++)].get();
}

void GridSystem::StepBack() {
    if (index > 0) --index;
}

void GridSystem::Declare(platform::Declaration<GridSystem>& d) {
    d.Field("cellPrefab", &GridSystem::cellPrefab)
        .Field("cellSize", &GridSystem::cellSize)
        .Field("startPos", &GridSystem::startPos)
        .Field("startRot", &GridSystem::startRot)
        .Field("transformList", &GridSystem::transformList)
        .Field("xSpacing", &GridSystem::xSpacing)
        .Field("ySpacing", &GridSystem::ySpacing)
        .Field("zSpacing", &GridSystem::zSpacing);
    d.Operation("CreateGrid", &GridSystem::CreateGrid).Operation("Activate", &GridSystem::Activate);
}
