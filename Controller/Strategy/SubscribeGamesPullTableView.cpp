/*
 * Tells each subscription grid inside the table which part of itself to lay out. Until the first
 * scroll, and while the table rests at or above its top, every grid gets a rectangle as large as
 * the table; afterwards each layout pass works out the visible slice of each row.
 */
#include "Controller/Strategy/SubscribeGamesPullTableView.h"

#include "UIHelper/CustomCollectionView.h"
#include "platform/ui/UITableViewCell.h"

#include <algorithm>
#include <functional>

namespace {

// The grids among the views down to the fourth level below the table; the
// search stops at a grid.
void collectGrids(UIView& view, int depth, std::vector<CustomCollectionView*>& grids)
{
    // The table's direct subviews are depth 1, so the walk ends after depth 4 and does not search
    // deep view trees on each layout.
    if (depth > 4)
        return;
    for (const auto& subview : view.subviews()) {
        if (auto* grid = dynamic_cast<CustomCollectionView*>(subview.get())) {
            grids.push_back(grid);
            continue;
        }
        collectGrids(*subview, depth + 1, grids);
    }
}

} // namespace

SubscribeGamesPullTableView::SubscribeGamesPullTableView(const CGRect& frame)
    : PullTableView(frame)
{
}

void SubscribeGamesPullTableView::layoutSubviews()
{
    PullTableView::layoutSubviews();
    // A pull-down gives a negative offset, so it still counts as being at the top.
    if (!m_isReload || contentOffset().y > 0) {
        calculateShowRect();
        return;
    }
    std::vector<CustomCollectionView*> grids;
    collectGrids(*this, 1, grids);
    CGRect whole = CGRectMake(0, 0, bounds().size.width, bounds().size.height);
    for (auto* grid : grids)
        grid->customLayoutSubviewsWithRect(whole);
}

void SubscribeGamesPullTableView::calculateShowRect()
{
    CGFloat offset = contentOffset().y;
    CGFloat height = bounds().size.height;
    for (const auto& cell : visibleCells()) {
        auto* grid = dynamic_cast<CustomCollectionView*>(cell->viewWithTag(kGridTag));
        if (!grid)
            continue;
        CGFloat top = cell->frame().origin.y;
        CGFloat cellHeight = cell->frame().size.height;
        bool belowTop = offset < top;
        CGFloat start = belowTop ? 0 : offset - top;
        // With offset 100, a row at 40 that is 300 high starts showing at 60 and has 300 + 40 -
        // 100 = 240 left. A row below the offset starts at 0 and gets the space down to the
        // table's lower edge.
        CGFloat shown = belowTop ? offset + height - top : cellHeight + top - offset;
        if (cellHeight < height) {
            // A short row cannot show more than itself: at offset 0 in a table 500 high, a row at
            // 40 has 460 of space but is cut to its own 300.
            if (belowTop)
                shown = std::min(shown, cellHeight);
        } else {
            // A row at least as tall as the table is capped at the table's height: 900 high at 40
            // with offset 100 leaves 840, cut to 500.
            shown = std::min(shown, height);
        }
        CGRect visible = CGRectMake(0, start, cell->frame().size.width, shown);
        grid->customLayoutSubviewsWithRect(visible);
    }
}

void SubscribeGamesPullTableView::scrollViewDidScroll(UIScrollView& scrollView)
{
    // Cleared before the base class handles the scroll, so a layout it causes already uses the
    // visible slices.
    m_isReload = false;
    PullTableView::scrollViewDidScroll(scrollView);
}
