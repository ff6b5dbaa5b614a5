#pragma once

#include "UIHelper/ReorderGridGeometry.h"

class CollectionViewCell;
class UIView;

// What the two reorderable grids do alike with their items, which are the
// grid's CollectionViewCell subviews tagged 2000 + their slot.
class ReorderGridMotion {
public:
    static constexpr long kItemTagBase = 2000;
    static constexpr double kMoveDuration = 0.25;
    // Spread of the start times of a run of moving items.
    static constexpr double kMoveStagger = 0.1;
    static constexpr CGFloat kLiftScale = 1.2;

    static CollectionViewCell* cellAtIndex(const UIView& grid, long index);
    // Moves the items of the run of length + 1 slots from `location` one
    // slot towards `direction` (+1: from the highest down, each one slot
    // up; -1: from the lowest up, each one slot down), retagging them; the
    // j-th item taken starts after j x 0.1 / length seconds. Slots without
    // an item are skipped. Answers the slot freed at the other end.
    static long moveRun(UIView& grid, const ReorderGridGeometry& geometry, long location, long length, int direction);
    // The middle of an item where it is shown (its frame follows its
    // transform).
    static CGPoint shownCentre(const UIView& item);
    // The lifted look of a dragged item, over 0.25 s.
    static void lift(CollectionViewCell& item);
};
