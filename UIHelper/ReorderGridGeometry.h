#pragma once

#include "platform/ui/CGGeometry.h"
#include "platform/ui/UIGeometry.h"

// Where the items of a reorderable grid sit: rows of a fixed number of
// columns, each item in a slot of its size plus the insets around it.
struct ReorderGridGeometry {
    CGSize itemSize;
    UIEdgeInsets insets;
    long columns { 1 };
    long count { 0 };
    // The grid's width, to which touch points are clamped.
    CGFloat width { 0 };

    CGSize slotSize() const;
    long rows() const;
    // Slot height x rows + 10.
    CGFloat gridHeight() const;
    CGRect frameForItemAtIndex(long index) const;
    // The slot under a point (not limited to the items that exist).
    long touchIndexAtPoint(CGPoint point) const;
    // The slot under a point limited to 0 ... lastIndex.
    long validIndexAtPoint(CGPoint point, long lastIndex) const;
};
