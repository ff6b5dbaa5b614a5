/*
 * Shows a grid of tiles inside a row of an outer scroll view, making cells just for the visible
 * slots and letting one be dragged to a new place. reloadData() measures the grid and marks it
 * stale; customLayoutSubviewsWithRect() then makes, recycles and places the cells. A cell's tag,
 * not its position in a list, ties it to its slot. A long press lifts a cell, the pan carries it,
 * and a display link scrolls the outer view near an edge. The data source keeps its old order
 * until the drop, when it is told of a single move.
 */
#include "UIHelper/CustomCollectionView.h"

#include "UIHelper/CustomCollectionViewOuterList.h"
#include "UIHelper/ReorderGridMotion.h"
#include "platform/ui/CADisplayLink.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableViewCell.h"

#include <algorithm>
#include <cmath>

// Passes the recognizers' questions on to the grid, which owns this object and is held here by
// plain reference.
class CustomCollectionView::GestureArbiter : public UIGestureRecognizerDelegate {
public:
    explicit GestureArbiter(CustomCollectionView& grid)
        : m_grid(grid)
    {
    }

    bool gestureRecognizerShouldBegin(UIGestureRecognizer& recognizer) override { return m_grid.shouldBegin(recognizer); }
    bool gestureRecognizer_shouldRecognizeSimultaneouslyWithGestureRecognizer(UIGestureRecognizer& recognizer, UIGestureRecognizer& other) override
    {
        return m_grid.mayRecognizeTogether(recognizer, other);
    }

private:
    CustomCollectionView& m_grid;
};

namespace {

constexpr CGSize kDefaultItemSize { 86, 112 };
// Where the outer table settles when the row's top comes back into view.
constexpr CGFloat kRowTopMargin = 44;

bool isActive(const UIGestureRecognizer& recognizer)
{
    return recognizer.state() == UIGestureRecognizerState::Began || recognizer.state() == UIGestureRecognizerState::Changed;
}

}

// The height of 100 lasts only until reset() replaces it with the height of the rows.
CustomCollectionView::CustomCollectionView()
    : CustomCollectionView(CGRectMake(0, 0, UIScreen::mainScreen().bounds().size.width, 100))
{
}

CustomCollectionView::CustomCollectionView(const CGRect& frame)
    : UIScrollView(frame)
{
    setUp();
}

// The run loop holds a running display link too, so dropping the pointer alone would leave it
// firing.
CustomCollectionView::~CustomCollectionView()
{
    stopAutoScroll();
}

void CustomCollectionView::setUp()
{
    m_gestureArbiter = std::make_shared<GestureArbiter>(*this);
    m_sortingPanGesture = std::make_shared<UIPanGestureRecognizer>([this](UIGestureRecognizer&) { handlePan(); });
    m_sortingPanGesture->setDelegate(m_gestureArbiter);
    addGestureRecognizer(m_sortingPanGesture);
    m_longPressGesture = std::make_shared<UILongPressGestureRecognizer>([this](UIGestureRecognizer&) { handleLongPress(); });
    m_longPressGesture->setNumberOfTouchesRequired(1);
    m_longPressGesture->setMinimumPressDuration(0.2);
    // The cell under the finger keeps receiving its touches while the press is recognized.
    m_longPressGesture->setCancelsTouchesInView(false);
    m_longPressGesture->setDelegate(m_gestureArbiter);
    addGestureRecognizer(m_longPressGesture);
    setClipsToBounds(true);
    // reset() makes the frame as high as all the rows, so the outer view does the scrolling.
    setScrollEnabled(false);
    setShowsHorizontalScrollIndicator(false);
    setShowsVerticalScrollIndicator(false);
}

// Geometry --------------------------------------------------------------

ReorderGridGeometry CustomCollectionView::geometry() const
{
    // Built anew on each call, so a change of width, insets, count or columns takes effect at
    // once. Without a data source there is one column.
    auto dataSource = m_dataSource.lock();
    ReorderGridGeometry grid;
    grid.itemSize = m_itemSize;
    grid.insets = m_itemEdgeInsets;
    grid.columns = dataSource ? dataSource->numberOfColumnInCollectionView(const_cast<CustomCollectionView&>(*this)) : 1;
    grid.count = m_itemCount;
    grid.width = bounds().size.width;
    return grid;
}

CGRect CustomCollectionView::frameForItemAtIndex(long index) const
{
    return geometry().frameForItemAtIndex(index);
}

// The second argument is the last index a tile may take: with 10 items it is 9, or 8 when the last
// item is fixed.
long CustomCollectionView::validIndexAtPoint(CGPoint point) const
{
    return geometry().validIndexAtPoint(point, m_itemCount - (m_fixedLastItem ? 2 : 1));
}

CollectionViewCell* CustomCollectionView::cellAtIndex(long index) const
{
    return ReorderGridMotion::cellAtIndex(*this, index);
}

// Goes by the frames the cells have now, and never returns the fixed last tile, so that one can't
// be lifted.
CollectionViewCell* CustomCollectionView::cellAtPoint(CGPoint point) const
{
    long fixed = m_fixedLastItem ? ReorderGridMotion::kItemTagBase + m_itemCount - 1 : -1;
    for (const auto& subview : subviews()) {
        auto* cell = dynamic_cast<CollectionViewCell*>(subview.get());
        if (cell && cell->tag() >= ReorderGridMotion::kItemTagBase && cell->tag() != fixed && CGRectContainsPoint(cell->frame(), point))
            return cell;
    }
    return nullptr;
}

bool CustomCollectionView::canMoveItemAtIndex(long index)
{
    auto dataSource = m_dataSource.lock();
    return dataSource && dataSource->collectionView_canMoveItemAtIndex(*this, index);
}

// Widens the rect to whole rows and returns their slots, with no gaps. With slots 112 high, 4
// columns and 10 items, a rect from 120 to 320 starts in row 1 and ends before row 3, which gives
// slots 4 to 11, cut to 4 to 9.
std::set<long> CustomCollectionView::indexesForItemsInRect(const CGRect& rect) const
{
    std::set<long> indexes;
    ReorderGridGeometry grid = geometry();
    CGFloat slot = grid.slotSize().height;
    if (m_itemCount <= 0 || slot <= 0)
        return indexes;
    // Rows hold as many items as the data source has columns: a fixed three
    // would leave the further items of each visible row unmade.
    long perRow = std::max(1L, grid.columns);
    CGFloat top = std::trunc(rect.origin.y);
    long first = static_cast<long>(std::trunc(top / slot)) * perRow;
    long last = std::min(static_cast<long>(std::ceil((top + rect.size.height) / slot)) * perRow, m_itemCount);
    for (long index = std::max(first, 0L); index < last; ++index)
        indexes.insert(index);
    return indexes;
}

// Loading ---------------------------------------------------------------

void CustomCollectionView::reset()
{
    auto dataSource = m_dataSource.lock();
    auto delegate = m_delegate.lock();
    m_itemCount = dataSource ? dataSource->numberOfItemInCollectionView(*this) : 0;
    // The size method is optional for a delegate, so it is looked for first; an empty grid keeps
    // the default size.
    bool delegateSizes = m_itemCount > 0 && delegate && delegate->respondsToSelector("sizeForItemInCollectionView");
    m_itemSize = delegateSizes ? delegate->sizeForItemInCollectionView(*this) : kDefaultItemSize;
    CGRect frame = this->frame();
    // Count and item size must be set by now, because geometry() reads both.
    frame.size.height = geometry().gridHeight();
    setFrame(frame);
}

// Replaces no cells itself: the flag makes the next customLayoutSubviewsWithRect() fetch them all
// again, even if the same slots are visible.
void CustomCollectionView::reloadData()
{
    reset();
    m_isReloadData = true;
    if (auto* outer = dynamic_cast<CustomCollectionViewOuterList*>(m_superScorllView.lock().get()))
        outer->setIsReload(true);
}

// Loading comes first because it sets the visible range that showVisibleItems() walks. The rect is
// kept for decideAutoScroll(), which compares the dragged item with it.
void CustomCollectionView::customLayoutSubviewsWithRect(const CGRect& visibleRect)
{
    m_visibleRect = visibleRect;
    loadVisibleItems();
    showVisibleItems();
    layoutIfNeeded();
}

// The cell leaves the pool and belongs to the caller, already prepared for reuse by removeCell().
// On null the caller has to build one.
std::shared_ptr<CollectionViewCell> CustomCollectionView::dequeueReusableCellWithIdentifier(const std::string& identifier)
{
    auto pool = m_reuseableViews.find(identifier);
    if (pool == m_reuseableViews.end() || pool->second.empty())
        return nullptr;
    auto cell = pool->second.back();
    pool->second.pop_back();
    return cell;
}

// The views of the visible slots are known by their slot's tag.
CollectionViewCell* CustomCollectionView::visibleViewForSlot(long slot) const
{
    for (const auto& view : m_visibleViews) {
        if (view->tag() == ReorderGridMotion::kItemTagBase + slot)
            return view.get();
    }
    return nullptr;
}

// While an item is dragged the data source still has the order from before
// the drag, so slots that come into view show the data next to theirs.
long CustomCollectionView::dataIndexForSlot(long slot) const
{
    if (!m_sortMovingItem)
        return slot;
    // The item was carried down past these slots and those after its start closed up. Taken from
    // slot 2 and now scrolling back up, slot 5 shows data index 6.
    if (m_scrollDirection == Up && slot >= m_beginIndex)
        return slot + 1;
    // The mirror case: the item was carried up, so the slots down to its start hold the data from
    // one place before.
    if (m_scrollDirection == Down && slot <= m_beginIndex)
        return slot - 1;
    return slot;
}

void CustomCollectionView::loadVisibleItems()
{
    std::set<long> shown;
    for (unsigned long slot = m_visibleRange.location; slot < m_visibleRange.end(); ++slot)
        shown.insert(static_cast<long>(slot));
    // Noted before the early return, so that showVisibleItems() leaves alone every cell that was
    // in view before this pass; the drag has already given those their places.
    if (m_sortMovingItem)
        m_oldVisibleSorting = shown;
    std::set<long> wanted = indexesForItemsInRect(m_visibleRect);
    if (shown == wanted && !m_isReloadData)
        return;

    // Cells that scrolled out are pooled before new ones are asked for, so the data source can
    // reuse them in the same pass.
    for (auto slot = shown.rbegin(); slot != shown.rend(); ++slot) {
        if (!wanted.contains(*slot))
            removeCell(visibleViewForSlot(*slot));
    }
    // The wanted slots have no gaps, so first and length describe them fully: slots 4 to 9 become
    // location 4, length 6.
    m_visibleRange = wanted.empty() ? NSMakeRange(0, 0)
                                    : NSMakeRange(static_cast<unsigned long>(*wanted.begin()), static_cast<unsigned long>(*wanted.rbegin() - *wanted.begin() + 1));
    if (m_isReloadData) {
        m_isReloadData = false;
        // Going from the highest slot down leaves the lowest on top of the pool. Slots 4 to 6 are
        // pooled as 6, 5, 4 and dequeued as 4, 5, 6, so with one reuse identifier each slot can
        // get its old cell back.
        for (auto slot = shown.rbegin(); slot != shown.rend(); ++slot) {
            if (wanted.contains(*slot))
                removeCell(visibleViewForSlot(*slot));
        }
        for (long slot : wanted)
            loadItemAtIndex(slot);
        return;
    }
    for (long slot : wanted) {
        if (!shown.contains(slot))
            loadItemAtIndex(slot);
    }
}

// The tag holds the slot, even when a drag makes the data come from a neighbouring index. The cell
// gets its frame and superview later, in showVisibleItems().
void CustomCollectionView::loadItemAtIndex(long index)
{
    auto dataSource = m_dataSource.lock();
    if (!dataSource)
        return;
    auto cell = dataSource->collectionView_cellForItemAtIndex(*this, dataIndexForSlot(index));
    if (!cell)
        return;
    cell->setTag(ReorderGridMotion::kItemTagBase + index);
    m_visibleViews.push_back(cell);
}

void CustomCollectionView::showVisibleItems()
{
    for (unsigned long slot = m_visibleRange.location; slot < m_visibleRange.end(); ++slot) {
        auto index = static_cast<long>(slot);
        if (m_sortMovingItem && m_oldVisibleSorting.contains(index))
            continue;
        // A slot has no cell if the data source returned none, and the dragged cell follows the
        // finger instead of its slot.
        CollectionViewCell* cell = visibleViewForSlot(index);
        if (!cell || cell == m_sortMovingItem)
            continue;
        cell->setFrame(frameForItemAtIndex(index));
        if (!cell->superview())
            addSubview(cell->sharedView());
    }
}

// The dragged item stays, wherever its slot scrolls.
void CustomCollectionView::removeCell(CollectionViewCell* cell)
{
    if (!cell || cell == m_sortMovingItem)
        return;
    // This reference keeps the cell alive while its superview and m_visibleViews let go of it.
    auto keep = std::static_pointer_cast<CollectionViewCell>(cell->sharedView());
    keep->removeFromSuperview();
    std::erase(m_visibleViews, keep);
    keep->prepareForReuse();
    m_reuseableViews[keep->reuseIdentifier()].push_back(keep);
}

// Insertion and removal -------------------------------------------------

void CustomCollectionView::insertCell_AtIndex(const std::shared_ptr<CollectionViewCell>& cell, long index)
{
    // m_itemCount is taken as the count before the insertion. Neither this method nor
    // deleteCellAtIndex() changes it; reset() does.
    long count = m_itemCount;
    if (superview())
        superview()->bringSubviewToFront(this);
    // The later cells make room before the new one gets its tag, or two cells would share a slot.
    // With 10 items and index 3, slots 3 to 9 move on by one; inserting at index 10 moves nothing.
    if (index < count)
        ReorderGridMotion::moveRun(*this, geometry(), index, count - index - 1, +1);
    cell->setTag(ReorderGridMotion::kItemTagBase + index);
    addSubview(cell);
    m_visibleViews.push_back(cell);
    CGPoint origin = frameForItemAtIndex(index).origin;
    // The cell glides from whatever frame it arrives with, and only its origin changes.
    UIView::animateWithDuration_delay_options_animations_completion(ReorderGridMotion::kMoveDuration, 0, UIViewAnimationOptionCurveEaseOut,
        [cell, origin] {
            CGRect frame = cell->frame();
            frame.origin = origin;
            cell->setFrame(frame);
        },
        {});
}

void CustomCollectionView::deleteCellAtIndex(long index)
{
    long count = m_itemCount;
    // The cell goes before its followers close up, since the next one takes over its tag. Unlike
    // removeCell(), this doesn't pool it.
    if (CollectionViewCell* cell = cellAtIndex(index)) {
        auto keep = cell->sharedView();
        cell->removeFromSuperview();
        std::erase_if(m_visibleViews, [cell](const auto& view) { return view.get() == cell; });
    }
    if (index + 1 < count)
        ReorderGridMotion::moveRun(*this, geometry(), index + 1, count - index - 1, -1);
}

// Gestures --------------------------------------------------------------

bool CustomCollectionView::shouldBegin(UIGestureRecognizer& recognizer) const
{
    // The pan may start only after the long press has been recognized, so a quick swipe doesn't
    // drag a tile.
    if (&recognizer != m_sortingPanGesture.get())
        return true;
    UIGestureRecognizerState press = m_longPressGesture->state();
    return press != UIGestureRecognizerState::Possible && press != UIGestureRecognizerState::Failed;
}

bool CustomCollectionView::mayRecognizeTogether(UIGestureRecognizer& recognizer, UIGestureRecognizer& other) const
{
    // The sorting pan agrees to run beside this grid's own long press only, and just while that
    // press is held.
    if (&recognizer == m_sortingPanGesture.get())
        return &other == m_longPressGesture.get() && isActive(*m_longPressGesture);
    return true;
}

void CustomCollectionView::handleLongPress()
{
    UIGestureRecognizerState state = m_longPressGesture->state();
    if (state == UIGestureRecognizerState::Began) {
        CGPoint point = m_longPressGesture->locationInView(this);
        // The hit test rules out gaps and the fixed last tile; the data source can still refuse
        // the item.
        if (cellAtPoint(point) && canMoveItemAtIndex(validIndexAtPoint(point)))
            sortingMoveDidStartAtPoint(point);
        return;
    }
    if (state != UIGestureRecognizerState::Ended && state != UIGestureRecognizerState::Cancelled)
        return;
    // Switching a recognizer off cancels its current gesture, so the next drag starts with a fresh
    // translation.
    m_sortingPanGesture->setEnabled(false);
    m_sortingPanGesture->setEnabled(true);
    if (m_sortMovingItem)
        sortingMoveDidStopAtPoint(m_sortMovingItem->center());
}

void CustomCollectionView::handlePan()
{
    if (m_sortingPanGesture->state() != UIGestureRecognizerState::Changed || !m_sortMovingItem)
        return;
    // Kept because autoScroll() has to place the item again between touches, when no new
    // translation arrives.
    m_panTranslation = m_sortingPanGesture->translationInView(this);
    // The translation counts from the start of the pan, so it is added to the stored centre, not
    // to the current one.
    m_sortMovingItem->setCenter({ m_sortItemCenter.x + m_panTranslation.x, m_sortItemCenter.y + m_panTranslation.y });
    sortingMoveDidContinueToPoint(m_sortMovingItem->center());
    decideAutoScroll();
}

void CustomCollectionView::sortingMoveDidStartAtPoint(CGPoint point)
{
    CollectionViewCell* item = cellAtPoint(point);
    if (!item)
        return;
    m_sortMovingItem = item;
    m_sortItemCenter = item->center();
    // Stays the item's data index for the whole drag, while its tag follows the slot it hovers
    // over.
    m_beginIndex = item->tag() - ReorderGridMotion::kItemTagBase;
    if (superview())
        superview()->bringSubviewToFront(this);
    bringSubviewToFront(item);
    ReorderGridMotion::lift(*item);
}

void CustomCollectionView::sortingMoveDidContinueToPoint(CGPoint point)
{
    long target = validIndexAtPoint(point);
    long current = m_sortMovingItem->tag() - ReorderGridMotion::kItemTagBase;
    if (!canMoveItemAtIndex(target) || target == current)
        return;
    // The cells between the two slots shift by one towards the gap. From slot 7 to 4, slots 4 to 6
    // become 5 to 7; from 4 to 7, slots 5 to 7 become 4 to 6.
    if (target < current)
        ReorderGridMotion::moveRun(*this, geometry(), target, current - 1 - target, +1);
    else
        ReorderGridMotion::moveRun(*this, geometry(), current + 1, target - current - 1, -1);
    // Set after the shift, because the run includes the target slot and would otherwise take the
    // dragged cell along.
    m_sortMovingItem->setTag(ReorderGridMotion::kItemTagBase + target);
}

void CustomCollectionView::sortingMoveDidStopAtPoint(CGPoint point)
{
    // A further tick would move the item while it settles.
    stopAutoScroll();
    CGPoint target = frameForItemAtIndex(validIndexAtPoint(point)).origin;
    long to = validIndexAtPoint(target);
    // The data source hears only of the whole move: an item lifted at 7 and dropped at 4 gives one
    // call with 7 and 4, and one dropped where it began gives none.
    if (m_beginIndex != to) {
        if (auto dataSource = m_dataSource.lock())
            dataSource->collectionView_moveItemFromIndex_toIndex(*this, m_beginIndex, to);
    }
    auto item = std::static_pointer_cast<CollectionViewCell>(m_sortMovingItem->sharedView());
    std::weak_ptr<UIView> weakGrid = sharedView();
    UIView::animateWithDuration_delay_options_animations_completion(ReorderGridMotion::kMoveDuration, 0, UIViewAnimationOptionCurveEaseOut,
        [item, target] {
            // The transform goes back first, since a view's frame is not reliable while it has
            // one.
            item->setTransform(CGAffineTransformIdentity);
            CGRect frame = item->frame();
            frame.origin = target;
            item->setFrame(frame);
        },
        [this, item, weakGrid](bool) {
            item->setSelected(false);
            // The animation may outlive the grid, so no member is touched until the weak pointer
            // shows it still exists.
            if (!weakGrid.lock())
                return;
            // Another item may have been lifted during the animation, and its drag state must
            // stay. Until this runs, layout passes still treat the dropped item as dragged.
            if (m_sortMovingItem == item.get()) {
                m_sortMovingItem = nullptr;
                m_sortItemCenter = CGPointZero;
                m_beginIndex = 0;
            }
        });
}

// Auto-scrolling ----------------------------------------------------------

// The outer table's row that holds the grid (the grid may sit in its
// content view).
UIView* CustomCollectionView::rowCell() const
{
    // Null when the grid has no superview, or when its parent is no table cell and has no
    // superview itself; callers then stop scrolling.
    UIView* parent = superview();
    if (!parent || dynamic_cast<UITableViewCell*>(parent))
        return parent;
    return parent->superview();
}

void CustomCollectionView::decideAutoScroll()
{
    auto outer = m_superScorllView.lock();
    UIView* row = rowCell();
    if (!outer || !row) {
        stopAutoScroll();
        return;
    }
    CGRect item = m_sortMovingItem->frame();
    CGRect rowInOuter = row->convertRect_toView(row->bounds(), outer.get());
    CGFloat offset = outer->contentOffset().y;
    // Scrolls down only while part of the row lies below the outer view. At offset 300 with height
    // 600, a row ending at 1200 still has 300 to show. The row's rect is in the outer view's
    // content coordinates, so it compares directly with the offset.
    if (CGRectGetMaxY(item) >= CGRectGetMaxY(m_visibleRect) && offset + outer->bounds().size.height < CGRectGetMaxY(rowInOuter)) {
        m_scrollDirection = Down;
        startAutoScroll();
    } else if (item.origin.y <= m_visibleRect.origin.y && offset > rowInOuter.origin.y) {
        m_scrollDirection = Up;
        startAutoScroll();
    } else {
        m_scrollDirection = None;
        stopAutoScroll();
    }
}

void CustomCollectionView::startAutoScroll()
{
    // Called on every pan change near an edge, so the previous link must end first or several
    // would scroll at once.
    stopAutoScroll();
    // The weak pointer keeps the run loop's link from holding the grid alive.
    std::weak_ptr<UIView> weakSelf = sharedView();
    m_displayLink = CADisplayLink::displayLinkWithTarget([weakSelf](CADisplayLink&) {
        if (auto self = std::static_pointer_cast<CustomCollectionView>(weakSelf.lock()))
            self->autoScroll();
    });
    m_displayLink->setFrameInterval(2);
    m_displayLink->addToRunLoop();
}

void CustomCollectionView::stopAutoScroll()
{
    if (m_displayLink)
        m_displayLink->invalidate();
    m_displayLink = nullptr;
}

// Each tick moves the outer view and the item by the same step, so the item stays under a finger
// that is holding still.
void CustomCollectionView::autoScroll()
{
    auto outer = m_superScorllView.lock();
    UIView* row = rowCell();
    if (!outer || !row || !m_sortMovingItem) {
        stopAutoScroll();
        return;
    }
    CGRect rowInOuter = row->convertRect_toView(row->bounds(), outer.get());
    CGFloat offset = outer->contentOffset().y;
    CGFloat height = outer->bounds().size.height;
    CGFloat step = 0;
    bool reachedEdge = false;
    if (m_scrollDirection == Down) {
        step = kAutoScrollStep;
        // The step is still taken in full on the last tick; scrolling ends after it.
        reachedEdge = offset + kAutoScrollStep + height >= CGRectGetMaxY(rowInOuter);
    } else if (m_scrollDirection == Up) {
        step = -kAutoScrollStep;
        if (offset - kAutoScrollStep <= rowInOuter.origin.y) {
            // The item keeps its place under the finger through the jump.
            step = rowInOuter.origin.y - kRowTopMargin - offset;
            reachedEdge = true;
        }
    }
    // The stored centre moves too, so later pan changes, still counted from the first touch,
    // continue from the scrolled position.
    m_sortItemCenter.y += step;
    m_sortMovingItem->setCenter({ m_sortItemCenter.x + m_panTranslation.x, m_sortItemCenter.y + m_panTranslation.y });
    CGPoint outerOffset = outer->contentOffset();
    outerOffset.y += step;
    outer->setContentOffset(outerOffset);
    // The slots under the item change without a touch event, so the reordering has to be driven
    // from here as well.
    sortingMoveDidContinueToPoint(m_sortMovingItem->center());
    if (reachedEdge)
        stopAutoScroll();
}
