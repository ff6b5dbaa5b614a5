/*
 * Converts between item indexes and positions in a grid filled row by row. Everything rests on the
 * slot, the item size plus its insets, and a column count below 1 is treated as 1, so no division
 * by zero columns occurs. Nothing is stored, so results follow the current field values.
 */
#include "UIHelper/ReorderGridGeometry.h"

#include <algorithm>
#include <cmath>

CGSize ReorderGridGeometry::slotSize() const
{
    return { itemSize.width + insets.left + insets.right, itemSize.height + insets.top + insets.bottom };
}

long ReorderGridGeometry::rows() const
{
    long perRow = std::max(1L, columns);
    // Rounds up: 7 items in 3 columns give 9 / 3 = 3 rows, and no items give 0.
    return (count + perRow - 1) / perRow;
}

CGFloat ReorderGridGeometry::gridHeight() const
{
    return slotSize().height * static_cast<CGFloat>(rows()) + 10;
}

CGRect ReorderGridGeometry::frameForItemAtIndex(long index) const
{
    long perRow = std::max(1L, columns);
    long row = index / perRow;
    // Index 7 in 3 columns is row 2, column 1.
    long column = index - row * perRow;
    CGSize slot = slotSize();
    return CGRectMake(insets.left + slot.width * static_cast<CGFloat>(column), insets.top + slot.height * static_cast<CGFloat>(row),
        itemSize.width, itemSize.height);
}

long ReorderGridGeometry::touchIndexAtPoint(CGPoint point) const
{
    CGSize slot = slotSize();
    if (slot.width <= 0 || slot.height <= 0)
        return 0;
    long perRow = std::max(1L, columns);
    CGFloat x = std::clamp(point.x, CGFloat(0), std::max(CGFloat(0), width));
    // A touch on the right edge stays in the last column: x 300 with slots of 100 gives 3, cut to
    // 2 for 3 columns.
    long column = std::min(static_cast<long>(x / slot.width), perRow - 1);
    // Rows are not limited: with slots 100 high, y -30 still gives row 0, but y -130 gives row -1
    // and so a negative index.
    auto row = static_cast<long>(std::trunc(point.y / slot.height));
    return column + perRow * row;
}

long ReorderGridGeometry::validIndexAtPoint(CGPoint point, long lastIndex) const
{
    // An empty grid may pass -1 as lastIndex; raising it to 0 keeps the clamp's bounds in order.
    return std::clamp(touchIndexAtPoint(point), 0L, std::max(0L, lastIndex));
}
