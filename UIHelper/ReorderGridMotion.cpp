/*
 * Shifts grid items by one slot during a reorder and gives the dragged item its lifted look. An
 * item's tag is the only record of its slot, so cells are found by tag, and a move changes tag and
 * frame together. There is no state here; the grid's subviews carry it all.
 */
#include "UIHelper/ReorderGridMotion.h"

#include "UIHelper/CollectionViewCell.h"
#include "platform/ui/UIView.h"

#include <vector>

CollectionViewCell* ReorderGridMotion::cellAtIndex(const UIView& grid, long index)
{
    for (const auto& subview : grid.subviews()) {
        if (subview->tag() == kItemTagBase + index) {
            // A subview of another type with the same tag is passed over and the search goes on.
            if (auto* cell = dynamic_cast<CollectionViewCell*>(subview.get()))
                return cell;
        }
    }
    return nullptr;
}

long ReorderGridMotion::moveRun(UIView& grid, const ReorderGridGeometry& geometry, long location, long length, int direction)
{
    // All cells are gathered before any is retagged, since a lookup in mid-move could find a
    // neighbour that has just taken the tag.
    std::vector<CollectionViewCell*> run;
    for (long step = 0; step <= length; ++step) {
        // With location 3 and length 2, direction +1 takes slots 5, 4, 3 to 6, 5, 4 and answers 3;
        // direction -1 takes 3, 4, 5 to 2, 3, 4 and answers 5.
        long index = direction > 0 ? location + length - step : location + step;
        if (CollectionViewCell* cell = cellAtIndex(grid, index))
            run.push_back(cell);
    }
    for (size_t j = 0; j < run.size(); ++j) {
        CollectionViewCell* cell = run[j];
        long index = cell->tag() - kItemTagBase + direction;
        cell->setTag(kItemTagBase + index);
        // For length 2 the three cells start after 0.05, 0.1 and 0.15 s; a single cell, length 0,
        // starts at once without dividing by zero.
        double delay = length > 0 ? static_cast<double>(j + 1) * kMoveStagger / static_cast<double>(length) : 0;
        CGRect frame = geometry.frameForItemAtIndex(index);
        UIView::animateWithDuration_delay_options_animations_completion(kMoveDuration, delay, UIViewAnimationOptionCurveEaseOut,
            [cell, frame] { cell->setFrame(frame); }, {});
    }
    return direction > 0 ? location : location + length;
}

CGPoint ReorderGridMotion::shownCentre(const UIView& item)
{
    CGRect shown = item.frame();
    return { CGRectGetMidX(shown), CGRectGetMidY(shown) };
}

void ReorderGridMotion::lift(CollectionViewCell& item)
{
    UIView::animateWithDuration_animations(kMoveDuration, [&item] { item.setTransform(CGAffineTransformMakeScale(kLiftScale, kLiftScale)); });
}
