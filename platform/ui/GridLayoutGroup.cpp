/*
 * Arranges the active children of an element in equal cells. SetLayout collects the children, asks
 * columns() and rows() for the grid's size, aligns that block in the padded area, then turns each
 * child's index into a cell. Nothing is cached: the counts are worked out again from the hierarchy
 * and the fields on each call.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace platform {

namespace {

std::vector<RectTransform*> ActiveChildren(const Transform& t) {
    std::vector<RectTransform*> out;
    for (Transform* child : t.children()) {
        // Inactive children and those without a RectTransform take no cell, so the later ones
        // close the gap.
        if (!child->gameObject().activeSelf()) continue;
        if (auto* r = child->gameObject().GetComponent<RectTransform>()) out.push_back(r);
    }
    return out;
}

// Division rounded up, for a positive b: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
int CeilDiv(int a, int b) { return (a + b - 1) / b; }

// Fractions of the free space left of / above the block, by alignment.
float AlignmentFactor(TextAnchor a, int axis) {
    // The value is read as row * 3 + column, so 5 gives 1 across and 0.5 down.
    int i = static_cast<int>(a);
    return axis == 0 ? (i % 3) * 0.5f : (i / 3) * 0.5f;
}

}  // namespace

int GridLayoutGroup::ActiveChildCount() const { return static_cast<int>(ActiveChildren(transform()).size()); }

GridLayoutGroup::Counts GridLayoutGroup::CellCounts(int n) const {
    Counts c;
    // A count of zero or less is taken as 1, since it is divided by below.
    const int fixed = std::max(1, constraintCount);
    if (constraint == Constraint::FixedColumnCount) {
        c.x = fixed;
        c.y = n > 0 ? CeilDiv(n, fixed) : 1;
    } else if (constraint == Constraint::FixedRowCount) {
        c.y = fixed;
        c.x = n > 0 ? CeilDiv(n, fixed) : 1;
    } else {
        Vector2 size = RectTransform::Of(gameObject()).rect().size();
        // One gap is added to the space because n cells have only n - 1 gaps: 320 wide with cells
        // of 100 and gaps of 10 gives 330 / 110 = 3. The 0.001 keeps rounding from losing a cell
        // that fits exactly.
        auto fit = [](float space, float cell, float gap) {
            float step = cell + gap;
            return step <= 0 ? 1 : std::max(1, static_cast<int>(std::floor((space + gap + 0.001f) / step)));
        };
        c.x = fit(size.x - padding.horizontal(), cellSize.x, spacing.x);
        c.y = fit(size.y - padding.vertical(), cellSize.y, spacing.y);
    }
    return c;
}

int GridLayoutGroup::columns() const {
    int n = ActiveChildCount();
    Counts c = CellCounts(n);
    // Along the start axis there are no more columns than children, so 2 children with room for 5
    // are aligned as a block of 2. No children still gives 1.
    if (startAxis == Axis::Horizontal) return std::clamp(n, 1, c.x);
    return std::clamp(c.x, 1, std::max(1, CeilDiv(n, c.y)));
}

int GridLayoutGroup::rows() const {
    int n = ActiveChildCount();
    Counts c = CellCounts(n);
    if (startAxis == Axis::Vertical) return std::clamp(n, 1, c.y);
    return std::clamp(c.y, 1, std::max(1, CeilDiv(n, c.x)));
}

void GridLayoutGroup::SetLayout() {
    std::vector<RectTransform*> children = ActiveChildren(transform());
    const int n = static_cast<int>(children.size());
    if (n == 0) return;
    const int cols = columns();
    const int rowCount = rows();
    const int perLine = startAxis == Axis::Horizontal ? cols : rowCount;

    RectTransform& self = RectTransform::Of(gameObject());
    Rect area = self.rect();
    Vector2 required{cols * cellSize.x + (cols - 1) * spacing.x, rowCount * cellSize.y + (rowCount - 1) * spacing.y};
    Vector2 free{area.width - padding.horizontal() - required.x, area.height - padding.vertical() - required.y};
    // Free space is negative when the block is larger than the area; centred, it then sticks out
    // equally on both sides.
    Vector2 start{padding.left + free.x * AlignmentFactor(childAlignment, 0),
                  padding.top + free.y * AlignmentFactor(childAlignment, 1)};
    const int corner = static_cast<int>(startCorner);

    for (int i = 0; i < n; ++i) {
        int x = startAxis == Axis::Horizontal ? i % perLine : i / perLine;
        int y = startAxis == Axis::Horizontal ? i / perLine : i % perLine;
        // Odd corners are the right ones and values from 2 the lower ones; the index is mirrored,
        // so with 3 columns 0 becomes 2.
        if (corner % 2 == 1) x = cols - 1 - x;
        if (corner / 2 == 1) y = rowCount - 1 - y;
        RectTransform& child = *children[static_cast<size_t>(i)];
        // With both anchors on one point, sizeDelta is the child's whole size.
        child.anchorMin = child.anchorMax = {0, 1};
        child.sizeDelta = cellSize;
        // Offsets from the parent's upper-left corner to the cell's, down being negative.
        float left = start.x + (cellSize.x + spacing.x) * x;
        float top = start.y + (cellSize.y + spacing.y) * y;
        // The position is that of the pivot, whose y counts from the bottom: a 100 by 100 cell at
        // left 110, top 0 with a centred pivot goes to (160, -50).
        child.SetAnchoredPosition({left + cellSize.x * child.pivot.x, -(top + cellSize.y * (1 - child.pivot.y))});
    }
}

}  // namespace platform
