/*
 * Lays out cells in a grid, reports taps on them and lets an item be dragged to another place.
 * reloadData fills the grid from the data source and fits its height. A long press picks an item
 * up and later drops it, and the pan in between moves it while the other cells make room.
 * m_sortMovingItem is set from the pick-up until the drop animation has finished, and its tag
 * follows the place it would take. The placeholder shows that place, while its own tag keeps the
 * starting index for the report to the data source.
 */
#include "UIHelper/CollectionView.h"

#include "UIHelper/ReorderGridMotion.h"
#include "foundation/Category/UIColor+Extension.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIScrollView.h"

#include <algorithm>
#include <cmath>

// The grid's answers to its recognizers: when each may begin, and that all
// may work together.
class CollectionView::GestureArbiter : public UIGestureRecognizerDelegate {
public:
    explicit GestureArbiter(CollectionView& grid)
        : m_grid(grid)
    {
    }

    bool gestureRecognizerShouldBegin(UIGestureRecognizer& recognizer) override { return m_grid.shouldBegin(recognizer); }
    bool gestureRecognizer_shouldRecognizeSimultaneouslyWithGestureRecognizer(UIGestureRecognizer&, UIGestureRecognizer&) override
    {
        // A drag needs the long press and the pan active at the same time; if one shut out the
        // other, no item could be moved.
        return true;
    }

private:
    CollectionView& m_grid;
};

namespace {

// True while a continuous gesture is under way, from its start until it ends or is cancelled.
bool isActive(const UIGestureRecognizer& recognizer)
{
    return recognizer.state() == UIGestureRecognizerState::Began || recognizer.state() == UIGestureRecognizerState::Changed;
}

}

CollectionView::CollectionView()
    : CollectionView(CGRectMake(0, 0, UIScreen::mainScreen().bounds().size.width, 100))
{
}

CollectionView::CollectionView(const CGRect& frame)
    : UIView(frame)
{
    setUp();
}

CollectionView::~CollectionView() = default;

void CollectionView::setUp()
{
    m_gestureArbiter = std::make_shared<GestureArbiter>(*this);

    m_tapGesture = std::make_shared<UITapGestureRecognizer>([this](UIGestureRecognizer&) { handleTap(); });
    m_tapGesture->setNumberOfTapsRequired(1);
    m_tapGesture->setNumberOfTouchesRequired(1);
    // The cells under the finger still receive their touches when the tap is recognised.
    m_tapGesture->setCancelsTouchesInView(false);
    m_tapGesture->setDelegate(m_gestureArbiter);
    addGestureRecognizer(m_tapGesture);

    m_sortingPanGesture = std::make_shared<UIPanGestureRecognizer>([this](UIGestureRecognizer&) { handlePan(); });
    m_sortingPanGesture->setDelegate(m_gestureArbiter);
    addGestureRecognizer(m_sortingPanGesture);

    m_longPressGesture = std::make_shared<UILongPressGestureRecognizer>([this](UIGestureRecognizer&) { handleLongPress(); });
    m_longPressGesture->setNumberOfTouchesRequired(1);
    // The pan may begin only while this press is active, so this is also the shortest hold before
    // a drag.
    m_longPressGesture->setMinimumPressDuration(0.2);
    m_longPressGesture->setCancelsTouchesInView(false);
    m_longPressGesture->setDelegate(m_gestureArbiter);
    addGestureRecognizer(m_longPressGesture);

    m_placeHolderView = std::make_shared<UIImageView>(CGRectMake(0, 0, 60, 30));
    m_placeHolderView->setImage(UIImage::imageNamed("item_placeholder"));
    // A dragged item may be carried past the grid's edge and has to stay visible there.
    setClipsToBounds(false);
}

// Geometry --------------------------------------------------------------

long CollectionView::itemCount() const
{
    auto dataSource = m_dataSource.lock();
    // The data source's methods take a grid that is not const, hence the cast. Without a data
    // source the grid counts as empty.
    return dataSource ? dataSource->numberOfItemInCollectionView(const_cast<CollectionView&>(*this)) : 0;
}

// Built anew at each call from the delegate, the data source and the current bounds, so nothing
// has to be refreshed when one of them changes. Without a delegate the default cell size is used,
// and without a data source a single column.
ReorderGridGeometry CollectionView::geometry() const
{
    auto& self = const_cast<CollectionView&>(*this);
    auto dataSource = m_dataSource.lock();
    auto delegate = m_delegate.lock();
    ReorderGridGeometry grid;
    grid.itemSize = delegate ? delegate->sizeForItemInCollectionView(self) : CollectionViewCell::kDefaultSize;
    grid.insets = m_itemEdgeInsets;
    grid.columns = dataSource ? dataSource->numberOfColumnInCollectionView(self) : 1;
    grid.count = itemCount();
    grid.width = bounds().size.width;
    return grid;
}

CGRect CollectionView::frameForItemAtIndex(long index) const
{
    return geometry().frameForItemAtIndex(index);
}

long CollectionView::validIndexAtPoint(CGPoint point) const
{
    ReorderGridGeometry grid = geometry();
    return grid.validIndexAtPoint(point, grid.count - 1);
}

CollectionViewCell* CollectionView::cellAtIndex(long index) const
{
    return ReorderGridMotion::cellAtIndex(*this, index);
}

CollectionViewCell* CollectionView::cellAtPoint(CGPoint point) const
{
    for (const auto& subview : subviews()) {
        auto* cell = dynamic_cast<CollectionViewCell*>(subview.get());
        // The placeholder is not a cell and so never matches. Subviews run from back to front, so
        // where cells overlap the rearmost one is found.
        if (cell && cell->tag() >= kItemTagBase && CGRectContainsPoint(cell->frame(), point))
            return cell;
    }
    return nullptr;
}

bool CollectionView::canMoveItemAtIndex(long index)
{
    // Without a data source nothing can be moved.
    auto dataSource = m_dataSource.lock();
    return dataSource && dataSource->collectionView_canMoveItemAtIndex(*this, index);
}

// Loading ---------------------------------------------------------------

void CollectionView::reloadData()
{
    // The cells come first and the height after; both work from the count the data source gives at
    // that moment.
    loadItemViews();
    adjustHeight();
}

void CollectionView::loadItemViews()
{
    // Takes out every subview, the placeholder included, and does so even without a data source,
    // which leaves the grid empty. Each round reads the list afresh because the removal changes
    // it.
    while (!subviews().empty())
        subviews().back()->removeFromSuperview();
    auto dataSource = m_dataSource.lock();
    if (!dataSource)
        return;
    ReorderGridGeometry grid = geometry();
    for (long i = 0; i < grid.count; ++i) {
        auto cell = dataSource->collectionView_cellForItemAtIndex(*this, i);
        // A missing cell leaves its place free; the later ones keep their own index and frame.
        if (!cell)
            continue;
        cell->setFrame(grid.frameForItemAtIndex(i));
        // The index is stored in the tag, above a base that lets cellAtPoint tell items from
        // subviews with smaller tags.
        cell->setTag(kItemTagBase + i);
        addSubview(cell);
        // The fixed first item gets a disabled look here, and handleTap ignores it. Whether it can
        // be dragged is up to the data source.
        if (i == 0 && m_fixedFirstItem) {
            cell->setEnabled(false);
            cell->setTitleColor_forState(colorWithHexString("A0A0A0"), UIControlStateDisabled);
            cell->setBackgroundImage_forState(UIImage::imageNamed("item_disable_bg"), UIControlStateDisabled);
        }
    }
}

void CollectionView::adjustHeight()
{
    CGRect frame = this->frame();
    frame.size.height = geometry().gridHeight();
    setFrame(frame);
}

// Gestures --------------------------------------------------------------

bool CollectionView::superviewIsScrolling() const
{
    // Only the direct superview is looked at. If there is none, or it is no scroll view, the cast
    // gives null and the grid counts as resting.
    auto* scrollView = dynamic_cast<UIScrollView*>(superview());
    return scrollView && (scrollView->isDragging() || scrollView->isDecelerating());
}

void CollectionView::setSuperviewScrollEnabled(bool enabled)
{
    if (auto* scrollView = dynamic_cast<UIScrollView*>(superview()))
        scrollView->setScrollEnabled(enabled);
}

bool CollectionView::shouldBegin(UIGestureRecognizer& recognizer) const
{
    // While the surrounding scroll view moves, a touch belongs to the scrolling and none of the
    // three gestures may begin.
    if (superviewIsScrolling())
        return false;
    // Taps are refused during a press and also until a dropped item has settled, because
    // m_sortMovingItem is cleared only at the end of that animation.
    if (&recognizer == m_tapGesture.get())
        return !m_sortMovingItem && !isActive(*m_longPressGesture);
    // The pan needs an item already picked up by the press; otherwise a plain swipe would count as
    // a drag.
    if (&recognizer == m_sortingPanGesture.get())
        return m_sortMovingItem && isActive(*m_longPressGesture);
    return true;
}

void CollectionView::handleTap()
{
    CGPoint point = m_tapGesture->locationInView(this);
    // A tap in the space between cells is ignored; only then is the point turned into an index.
    if (!cellAtPoint(point))
        return;
    long index = geometry().touchIndexAtPoint(point);
    if (index == 0 && m_fixedFirstItem)
        return;
    if (auto delegate = m_delegate.lock())
        delegate->collectionView_didTapItemAtIndex(*this, index);
}

void CollectionView::handleLongPress()
{
    UIGestureRecognizerState state = m_longPressGesture->state();
    if (state == UIGestureRecognizerState::Began) {
        // Scrolling is stopped for the whole press, even when no item gets picked up, and is
        // allowed again when the press ends or is cancelled.
        setSuperviewScrollEnabled(false);
        CGPoint point = m_longPressGesture->locationInView(this);
        if (cellAtPoint(point) && canMoveItemAtIndex(validIndexAtPoint(point)))
            sortingMoveDidStartAtPoint(point);
        return;
    }
    if (state != UIGestureRecognizerState::Ended && state != UIGestureRecognizerState::Cancelled)
        return;
    setSuperviewScrollEnabled(true);
    // Switching a recognizer off cancels the gesture it is following, so the pan cannot go on once
    // the press is over; switching it back on readies it for the next drag.
    m_sortingPanGesture->setEnabled(false);
    m_sortingPanGesture->setEnabled(true);
    // Nothing is dropped if the press had not picked up a movable item. The drop place is judged
    // by the item's middle, not by the finger.
    if (m_sortMovingItem)
        sortingMoveDidStopAtPoint(movingItemCentre());
}

void CollectionView::handlePan()
{
    if (m_sortingPanGesture->state() != UIGestureRecognizerState::Changed || !m_sortMovingItem)
        return;
    m_sortMovingItem->setSelected(true);
    m_sortMovingItem->setBackgroundImage_forState(UIImage::imageNamed("item_bg_hl"), UIControlStateNormal);
    CGPoint translation = m_sortingPanGesture->translationInView(this);
    // The transform holds only a scale and a shift, so its a value is the scale the item already
    // has and is carried over.
    CGFloat scale = m_sortMovingItem->transform().a;
    // The translation counts from the start of the pan, so the transform is built anew instead of
    // added to. The scale comes first so that it does not stretch the shift: at a scale of 1.1, a
    // pan of 20 points moves the item 20 points and not 22.
    m_sortMovingItem->setTransform(
        CGAffineTransformConcat(CGAffineTransformMakeScale(scale, scale), CGAffineTransformMakeTranslation(translation.x, translation.y)));
    sortingMoveDidContinueToPoint(movingItemCentre());
}

// The middle of the dragged item where it is shown, moved by the finger.
CGPoint CollectionView::movingItemCentre() const
{
    return ReorderGridMotion::shownCentre(*m_sortMovingItem);
}

// Dragging --------------------------------------------------------------

void CollectionView::sortingMoveDidStartAtPoint(CGPoint point)
{
    CollectionViewCell* item = cellAtPoint(point);
    // Tested here as well as in handleLongPress, so the method also holds when called by itself.
    if (!item || !canMoveItemAtIndex(validIndexAtPoint(point)))
        return;
    m_sortMovingItem = item;
    // Keeps the starting index until the drop, since the item's own tag changes during the drag.
    m_placeHolderView->setTag(item->tag() - kItemTagBase);
    CGRect placeholder = m_placeHolderView->frame();
    // Only the origin is set; the size stays as it was until the first shift gives the placeholder
    // a full item frame.
    placeholder.origin = item->frame().origin;
    m_placeHolderView->setFrame(placeholder);
    insertSubview_atIndex(m_placeHolderView, 0);
    // The grid does not clip, so it goes in front of its siblings to let the item show above them;
    // the item then goes in front of the other cells.
    if (superview())
        superview()->bringSubviewToFront(this);
    bringSubviewToFront(item);
    ReorderGridMotion::lift(*item);
}

void CollectionView::sortingMoveDidContinueToPoint(CGPoint point)
{
    long target = validIndexAtPoint(point);
    long current = m_sortMovingItem->tag() - kItemTagBase;
    // An item that may not be moved cannot be displaced as a target either. An unchanged target
    // needs no work, which is the usual case between two small finger moves.
    if (!canMoveItemAtIndex(target) || target == current)
        return;
    // The length passed is the last index minus the first, not a count. Dragging from 5 to 2
    // passes 2 and 2, for the items at 2, 3 and 4 that go up by one; dragging from 2 to 5 passes 3
    // and 2, for those at 3, 4 and 5 that go down by one.
    if (target < current)
        moveCellsAtIndexRange(target, current - 1 - target, +1);
    else
        moveCellsAtIndexRange(current + 1, target - current - 1, -1);
}

void CollectionView::sortingMoveDidStopAtPoint(CGPoint point)
{
    long pointed = validIndexAtPoint(point);
    // Over a place that may not be taken, the item goes to where the placeholder stands.
    CGPoint target = canMoveItemAtIndex(pointed) ? frameForItemAtIndex(pointed).origin : m_placeHolderView->frame().origin;
    long from = m_placeHolderView->tag();
    // The chosen origin is turned back into an index, so both cases above report the place the
    // item really lands on.
    long to = validIndexAtPoint(target);
    // The data source hears of a drag once, here, with the starting and final index; a drop on the
    // starting place is not reported.
    if (from != to) {
        if (auto dataSource = m_dataSource.lock())
            dataSource->collectionView_moveItemFromIndex_toIndex(*this, from, to);
    }

    // The animation shares ownership of the item, so it can be finished even if the item leaves
    // the grid meanwhile. The grid is held only weakly, and the completion touches its members
    // after checking that it still exists.
    auto item = std::static_pointer_cast<CollectionViewCell>(m_sortMovingItem->sharedView());
    std::weak_ptr<UIView> weakGrid = sharedView();
    UIView::animateWithDuration_delay_options_animations_completion(kMoveDuration, 0, UIViewAnimationOptionCurveEaseOut,
        [item, target] {
            // The transform has to go before the frame is read, because the frame of a scaled view
            // includes the scale and would give the item a wrong size.
            item->setTransform(CGAffineTransformIdentity);
            CGRect frame = item->frame();
            frame.origin = target;
            item->setFrame(frame);
        },
        [this, item, weakGrid](bool) {
            item->setSelected(false);
            item->setBackgroundImage_forState(UIImage::imageNamed("item_bg"), UIControlStateNormal);
            if (!weakGrid.lock())
                return;
            m_placeHolderView->removeFromSuperview();
            m_sortMovingItem = nullptr;
        });
}

void CollectionView::moveCellsAtIndexRange(long location, long length, int direction)
{
    ReorderGridGeometry grid = geometry();
    long freed = ReorderGridMotion::moveRun(*this, grid, location, length, direction);
    // Insertion and removal also come through here without a drag, and then there is neither a
    // placeholder to move nor a dragged item to retag.
    if (!m_sortMovingItem)
        return;
    CGRect placeholder = grid.frameForItemAtIndex(freed);
    UIView::animateWithDuration_delay_options_animations_completion(kMoveDuration, 0, UIViewAnimationOptionCurveEaseOut,
        [this, placeholder] { m_placeHolderView->setFrame(placeholder); }, {});
    // Records the place now held for the dragged item, which the next
    // sortingMoveDidContinueToPoint compares with its target.
    m_sortMovingItem->setTag(kItemTagBase + freed);
}

// Insertion and removal -------------------------------------------------

void CollectionView::insertCell_AtIndex(const std::shared_ptr<CollectionViewCell>& cell, long index)
{
    long count = itemCount();
    if (superview())
        superview()->bringSubviewToFront(this);
    // An index at the end shifts nothing. With a count of 5, inserting at 2 passes 2 and 2, for
    // the items from 2 to 4.
    if (index < count)
        moveCellsAtIndexRange(index, count - index - 1, +1);
    // The tag is given after the shift, so the new cell does not share it with the one that held
    // this index.
    cell->setTag(kItemTagBase + index);
    addSubview(cell);
    CGPoint origin = frameForItemAtIndex(index).origin;
    UIView::animateWithDuration_delay_options_animations_completion(kMoveDuration, 0, UIViewAnimationOptionCurveEaseOut,
        [cell, origin] {
            CGRect frame = cell->frame();
            // Only the origin is animated; the cell slides in from wherever its frame was and
            // keeps the size the caller gave it.
            frame.origin = origin;
            cell->setFrame(frame);
        },
        {});
}

void CollectionView::deleteCellAtIndex(long index)
{
    long count = itemCount();
    if (CollectionViewCell* cell = cellAtIndex(index))
        cell->removeFromSuperview();
    // Behind the last item there is nothing to close up.
    if (index + 1 < count)
        moveCellsAtIndexRange(index + 1, count - index - 1, -1);
}
