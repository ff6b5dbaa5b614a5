/*
 * Lets the user sort columns between two grids in a panel that slides down over a dimmed screen.
 * The editor is data source and delegate of both grids and tells them apart by address, each grid
 * being backed by its own list. A tap sends a column to the other grid and a drag reorders the
 * subscribed one; both change the editor's copies of the lists and set a changed flag. The lists
 * must be set before the panel is shown, since that also connects the grids. The finish button
 * reports to the delegate, hands over the lists if the flag is set, and closes the panel.
 */
#include "UIHelper/ColumnEditView.h"

#include "UIHelper/ColumnModelFields.h"
#include "foundation/Model/ModelBase.h"
#include "platform/ui/UIScreen.h"

namespace {

constexpr CGFloat kTitleBarHeight = 44;
constexpr CGFloat kHeadingHeight = 30;
// Below the panel the dimmed screen stays in view.
constexpr CGFloat kPanelGap = 120;

std::shared_ptr<UILabel> makeTitle(const CGRect& frame, const std::string& text, CGFloat size)
{
    auto label = std::make_shared<UILabel>(frame);
    label->setText(text);
    label->setFont(UIFont::systemFontOfSize(size));
    label->setTextColor(UIColor::darkGrayColor());
    label->setBackgroundColor(UIColor::clearColor());
    return label;
}

}

ColumnEditView::ColumnEditView()
    : UIView(UIScreen::mainScreen().bounds())
    , m_subscribedView(std::make_shared<CollectionView>())
    , m_unSubscribedView(std::make_shared<CollectionView>())
    , m_headerView(std::make_shared<UIView>())
    , m_editView(std::make_shared<UIView>())
    , m_maskView(std::make_shared<UIView>(bounds()))
    , m_scrollView(std::make_shared<UIScrollView>())
    , m_finishButton(UIButton::buttonWithType(UIButtonType::Custom))
{
    CGFloat width = bounds().size.width;
    // On a screen 568 points high the panel is 448 high, and the scroll area under its title bar
    // 404.
    CGFloat panelHeight = bounds().size.height - kPanelGap;
    setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);

    // The mask is solid black; its alpha alone sets the dimming, from 0 to 0.5. Added before the
    // panel, it lies behind it.
    m_maskView->setBackgroundColor(UIColor::blackColor());
    m_maskView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    addSubview(m_maskView);

    m_editView->setFrame(CGRectMake(0, 0, width, panelHeight));
    m_editView->setBackgroundColor(UIColor::whiteColor());
    m_editView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    addSubview(m_editView);
    m_editView->addSubview(makeTitle(CGRectMake(13, 0, 200, kTitleBarHeight), "我的频道", 15));
    m_finishButton->setFrame(CGRectMake(width - 64, 7, 54, 30));
    m_finishButton->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
    m_finishButton->setTitle_forState("完成", UIControlStateNormal);
    m_finishButton->setTitleColor_forState(UIColor(1, 0.576, 0.031, 1), UIControlStateNormal);
    m_finishButton->addTarget_action_forControlEvents(this, [this](UIControl&) { endEditBtnTap(); }, UIControlEventTouchUpInside);
    m_editView->addSubview(m_finishButton);

    // The scroll area starts below the title bar, so the title and the finish button stay put
    // while the grids scroll.
    m_scrollView->setFrame(CGRectMake(0, kTitleBarHeight, width, panelHeight - kTitleBarHeight));
    m_scrollView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    m_editView->addSubview(m_scrollView);
    // This height and the positions below are provisional; placeBelowSubscribedGrid() stacks the
    // views anew once lists arrive.
    m_subscribedView->setFrame(CGRectMake(0, 0, width, 100));
    m_scrollView->addSubview(m_subscribedView);
    m_headerView->setFrame(CGRectMake(0, 100, width, kHeadingHeight));
    m_headerView->setBackgroundColor(UIColor(0.96, 0.96, 0.96, 1));
    m_headerView->addSubview(makeTitle(CGRectMake(13, 0, width - 26, kHeadingHeight), "点击添加更多频道", 12));
    m_scrollView->addSubview(m_headerView);
    m_unSubscribedView->setFrame(CGRectMake(0, 100 + kHeadingHeight, width, 100));
    m_scrollView->addSubview(m_unSubscribedView);

    // Comes last because it changes the grids, the mask and the panel set up above.
    awakeFromNib();
}

void ColumnEditView::awakeFromNib()
{
    commoninit();
    m_scrollView->setContentSize(CGSizeMake(bounds().size.width, 1000));
}

void ColumnEditView::commoninit()
{
    for (const auto& grid : { m_subscribedView, m_unSubscribedView })
        grid->setItemEdgeInsets(UIEdgeInsetsMake(13, 13, 4, 4));
    // Goes with collectionView_canMoveItemAtIndex(), which refuses index 0.
    m_subscribedView->setFixedFirstItem(true);
    m_maskView->setAlpha(0);
    CGRect panel = m_editView->frame();
    // Parks the panel just above the top edge, where showWithAnimation() starts from.
    panel.origin.y = -panel.size.height;
    m_editView->setFrame(panel);
    m_selectedData.clear();
    m_unSelectedData.clear();
}

// The grids ask the editor for their items; it hands itself to them once a
// shared pointer owns it, at the first lists it is given.
void ColumnEditView::wireGrids()
{
    auto self = std::dynamic_pointer_cast<ColumnEditView>(sharedView());
    // During construction no shared pointer owns the editor yet, so the grids cannot be given a
    // weak reference to it there.
    if (!self)
        return;
    for (const auto& grid : { m_subscribedView, m_unSubscribedView }) {
        grid->setCollectionDataSource(self);
        grid->setCollectionDelegate(self);
    }
}

void ColumnEditView::setSubscibedColumns_andAvailableColumns(const ColumnItems& subscribed, const ColumnItems& available)
{
    // The grids must know their data source before they reload, or they would have nobody to ask
    // for items.
    wireGrids();
    // Freshly set lists count as unchanged; only a later drag or tap sets the flag.
    m_subscribedColumnChanged = false;
    m_selectedData = subscribed;
    m_unSelectedData = available;
    m_subscribedView->reloadData();
    m_unSubscribedView->reloadData();
    // Needs the subscribed grid's new height, so it follows the reloads.
    placeBelowSubscribedGrid();
}

void ColumnEditView::placeBelowSubscribedGrid()
{
    CGRect heading = m_headerView->frame();
    // The subscribed grid starts at y 0, so its height is also its bottom edge. If it is 150 high,
    // the heading covers 150 to 180 and the available grid starts at 180; with that grid 90 high
    // the content is 270 high.
    heading.origin.y = m_subscribedView->frame().size.height;
    m_headerView->setFrame(heading);
    CGRect available = m_unSubscribedView->frame();
    available.origin.y = CGRectGetMaxY(heading);
    m_unSubscribedView->setFrame(available);
    m_scrollView->setContentSize(CGSizeMake(m_scrollView->bounds().size.width, CGRectGetMaxY(available)));
}

void ColumnEditView::adjustSubViewOrigin()
{
    // Both heights are settled first, because the animated block derives its positions and the
    // content size from them.
    m_subscribedView->adjustHeight();
    m_unSubscribedView->adjustHeight();
    UIView::animateWithDuration_delay_options_animations_completion(0.24, 0, UIViewAnimationOptionCurveEaseOut,
        [this] { placeBelowSubscribedGrid(); }, {});
}

void ColumnEditView::showWithAnimation()
{
    UIView::animateWithDuration_delay_options_animations_completion(0.3, 0, UIViewAnimationOptionCurveEaseOut,
        [this] {
            m_maskView->setAlpha(0.5);
            CGRect panel = m_editView->frame();
            panel.origin.y = 0;
            m_editView->setFrame(panel);
        },
        {});
}

void ColumnEditView::closeWithAnimation()
{
    // The completion runs after the animation and holds the editor weakly, so it does nothing if
    // the editor is already gone.
    std::weak_ptr<UIView> weakSelf = sharedView();
    UIView::animateWithDuration_delay_options_animations_completion(0.3, 0, UIViewAnimationOptionCurveEaseOut,
        [this] {
            m_maskView->setAlpha(0);
            CGRect panel = m_editView->frame();
            panel.origin.y = -panel.size.height;
            m_editView->setFrame(panel);
        },
        [weakSelf](bool) {
            if (auto self = weakSelf.lock())
                self->removeFromSuperview();
        });
}

void ColumnEditView::endEditBtnTap()
{
    // Keeps the editor alive through the delegate calls, which may drop other references to it.
    auto keep = sharedView();
    // The panel stays visible for the 0.3 s of the closing animation; hiding the button stops a
    // second tap from reporting the end twice.
    m_finishButton->setHidden(true);
    auto delegate = m_delegate.lock();
    if (delegate)
        delegate->editFinished();
    // Sent after editFinished(), and only if a tap or a drag changed something; otherwise the
    // delegate keeps the lists it has.
    if (delegate && m_subscribedColumnChanged)
        delegate->subscribedItemChanged_withAvailableColumns(m_selectedData, m_unSelectedData);
    closeWithAnimation();
}

// The grids ----------------------------------------------------------------

long ColumnEditView::numberOfColumnInCollectionView(CollectionView&)
{
    return kColumns;
}

long ColumnEditView::numberOfItemInCollectionView(CollectionView& grid)
{
    return static_cast<long>(&grid == m_subscribedView.get() ? m_selectedData.size() : m_unSelectedData.size());
}

std::shared_ptr<CollectionViewCell> ColumnEditView::collectionView_cellForItemAtIndex(CollectionView& grid, long index)
{
    // Any grid other than the subscribed one is taken for the available grid. The index must lie
    // within the chosen list.
    const ColumnItems& list = &grid == m_subscribedView.get() ? m_selectedData : m_unSelectedData;
    auto cell = std::make_shared<CollectionViewCell>();
    auto normal = UIImage::imageNamed("item_bg");
    auto highlighted = UIImage::imageNamed("item_bg_hl");
    cell->setBackgroundImage_forState(normal, UIControlStateNormal);
    cell->setBackgroundImage_forState(highlighted, UIControlStateHighlighted);
    cell->setBackgroundImage_forState(highlighted, UIControlStateSelected);
    cell->setBackgroundImage_forState(normal, UIControlStateDisabled);
    cell->setTitleColor_forState(UIColor::darkGrayColor(), UIControlStateNormal);
    cell->titleLabel()->setFont(UIFont::systemFontOfSize(12));
    cell->setTitle_forState(ColumnModelFields::name(*list[static_cast<size_t>(index)]), UIControlStateNormal);
    return cell;
}

bool ColumnEditView::collectionView_canMoveItemAtIndex(CollectionView& grid, long index)
{
    // Only subscribed columns can be dragged, and none can take the first place, because the grid
    // also asks this for the places a drag passes over.
    return &grid == m_subscribedView.get() && index > 0;
}

void ColumnEditView::collectionView_moveItemFromIndex_toIndex(CollectionView&, long from, long to)
{
    // The grid needs no check, since only the subscribed one allows moves. The target is the final
    // position, counted after the removal: moving B from 1 to 3 in A B C D gives A C D, then A C D
    // B.
    auto column = m_selectedData[static_cast<size_t>(from)];
    m_selectedData.erase(m_selectedData.begin() + from);
    m_selectedData.insert(m_selectedData.begin() + to, column);
    m_subscribedColumnChanged = true;
}

// The item view itself flies from one grid to the other: it leaves its
// grid, keeps its place on screen in the other grid's coordinates, and is
// inserted there. Each grid changes before its list, as the grid requires.
void ColumnEditView::moveItem(CollectionView& from, ColumnItems& fromList, long index, CollectionView& to, ColumnItems& toList, long toIndex)
{
    CollectionViewCell* cellView = from.cellAtIndex(index);
    // Copied out because the erase below removes the list's own entry.
    auto column = fromList[static_cast<size_t>(index)];
    // The shared pointer keeps the item view alive between leaving one grid and joining the other.
    // If the grid has no view for the index, the column still changes lists, just without a
    // flight.
    std::shared_ptr<CollectionViewCell> cell = cellView ? std::static_pointer_cast<CollectionViewCell>(cellView->sharedView()) : nullptr;
    // Converted while the item still stands in its old place. With the target grid 180 points
    // lower, an origin of (13, 13) becomes (13, -167) there, the same spot on screen.
    CGPoint origin = cell ? from.convertPoint_toView(cell->frame().origin, &to) : CGPointZero;
    from.deleteCellAtIndex(index);
    fromList.erase(fromList.begin() + index);
    if (cell) {
        CGRect frame = cell->frame();
        frame.origin = origin;
        cell->setFrame(frame);
        to.insertCell_AtIndex(cell, toIndex);
    }
    toList.insert(toList.begin() + toIndex, column);
}

void ColumnEditView::collectionView_didTapItemAtIndex(CollectionView& grid, long index)
{
    // Set for every tap, so moving a column away and back again still counts as a change.
    m_subscribedColumnChanged = true;
    if (&grid == m_subscribedView.get()) {
        auto delegate = m_delegate.lock();
        // A column the delegate calls disabled is dropped from the subscribed list without joining
        // the available one; other columns go to the front of the available list.
        if (delegate && delegate->isItemDisable(*m_selectedData[static_cast<size_t>(index)])) {
            m_subscribedView->deleteCellAtIndex(index);
            m_selectedData.erase(m_selectedData.begin() + index);
        } else {
            moveItem(*m_subscribedView, m_selectedData, index, *m_unSubscribedView, m_unSelectedData, 0);
        }
    } else {
        // The size is read before anything changes and serves as the index just past the end: with
        // three subscribed columns the new one goes to index 3.
        moveItem(*m_unSubscribedView, m_unSelectedData, index, *m_subscribedView, m_selectedData, static_cast<long>(m_selectedData.size()));
    }
    // Waits until both lists are up to date, because the grids take their item counts from them.
    adjustSubViewOrigin();
}
