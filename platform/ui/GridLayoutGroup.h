#pragma once
#include "platform/core/Component.h"
#include "platform/core/EnumNames.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Text.h"

namespace platform {

class RectTransform;

struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }

    template <class D>
    static void Declare(D& d) {
        d.Field("left", &RectOffset::left)
            .Field("right", &RectOffset::right)
            .Field("top", &RectOffset::top)
            .Field("bottom", &RectOffset::bottom);
    }
};

// Places the active child elements in a grid of equal cells inside the element's rectangle,
// filling rows (or columns) from a start corner. Children are anchored to the upper-left
// corner and sized to the cell. Runs in every layout pass of its canvas.
class GridLayoutGroup : public Component {
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    RectOffset padding;
    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing{0.0f, 0.0f};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;  // columns or rows when fixed; at least 1

    // The fields a scene file sets, by name and member; the content loader reads them.
    template <class D>
    static void Declare(D& d) {
        d.Field("padding", &GridLayoutGroup::padding)
            .Field("cellSize", &GridLayoutGroup::cellSize)
            .Field("spacing", &GridLayoutGroup::spacing)
            .Field("startCorner", &GridLayoutGroup::startCorner)
            .Field("startAxis", &GridLayoutGroup::startAxis)
            .Field("childAlignment", &GridLayoutGroup::childAlignment)
            .Field("constraint", &GridLayoutGroup::constraint)
            .Field("constraintCount", &GridLayoutGroup::constraintCount);
    }

    // Lays the children out now.
    void SetLayout();
    // Columns and rows the current children take.
    int columns() const;
    int rows() const;

private:
    struct Counts {
        int x = 1;
        int y = 1;
    };
    Counts CellCounts(int childCount) const;
    int ActiveChildCount() const;
};

inline EnumNameTable<GridLayoutGroup::Corner> EnumNames(GridLayoutGroup::Corner) {
    using C = GridLayoutGroup::Corner;
    return {{"UpperLeft", C::UpperLeft}, {"UpperRight", C::UpperRight}, {"LowerLeft", C::LowerLeft},
            {"LowerRight", C::LowerRight}};
}
inline EnumNameTable<GridLayoutGroup::Axis> EnumNames(GridLayoutGroup::Axis) {
    return {{"Horizontal", GridLayoutGroup::Axis::Horizontal}, {"Vertical", GridLayoutGroup::Axis::Vertical}};
}
inline EnumNameTable<GridLayoutGroup::Constraint> EnumNames(GridLayoutGroup::Constraint) {
    using C = GridLayoutGroup::Constraint;
    return {{"Flexible", C::Flexible}, {"FixedColumnCount", C::FixedColumnCount}, {"FixedRowCount", C::FixedRowCount}};
}

}  // namespace platform
