/*
 * Lays related items out two to a row in a table that does not scroll by itself, and passes taps
 * and scroll events on to its owner. Starting to load empties the array and shows the refreshing
 * state; handing over new items ends loading and redraws, either by a full reload or by refilling
 * the visible rows. Both ways end in showItemsInRow, which wraps models for the cells and ties
 * their taps to didTapItem. The table exists only once the view has loaded, so internal callers
 * reach it through relativeTabViewLoaded.
 */
#include "Controller/Video/VideoRelativeViewController.h"

#include "Controller/Comment/CommentErrorTableViewCell.h"
#include "Controller/Video/VideoCell.h"
#include "Controller/Video/VideoPlayerViewDelegate.h"
#include "Model/Video/Video.h"
#include "UIHelper/GridViewRow.h"
#include "platform/ui/UIScreen.h"
#include "shell/Model/HyAd.h"

#include <algorithm>
#include <any>

namespace {

// Only the item height is scaled with the screen; the gap and the margins stay fixed in points.
constexpr CGFloat kItemHeight = 128;
constexpr CGFloat kGap = 10;
constexpr CGFloat kSideMargin = 5;
constexpr CGFloat kTopMargin = 10;

CGFloat relatedGridScreenWidth()
{
    return UIScreen::mainScreen().bounds().size.width;
}

// Converts a length meant for a 320 wide screen: at width 375, 128 becomes 150.
CGFloat scaled(CGFloat length)
{
    return relatedGridScreenWidth() / 320 * length;
}

// The cell shows a video or a list ad by the type it is handed.
std::any cellItem(const std::shared_ptr<ModelBase>& item)
{
    if (auto video = std::dynamic_pointer_cast<Video>(item))
        return video;
    if (auto ad = std::dynamic_pointer_cast<HyAd>(item))
        return ad;
    // An item of another type, or a null one, becomes an empty any. It still takes its slot in the
    // row, and a tap on it ends in didTapItem with null.
    return {};
}

// The reverse of cellItem. any_cast matches the exact stored type, not a base class, so a type
// added to cellItem needs its own branch here. The pointer form gives null on a mismatch instead
// of throwing.
std::shared_ptr<ModelBase> modelOf(const std::any& item)
{
    if (const auto* video = std::any_cast<std::shared_ptr<Video>>(&item))
        return *video;
    if (const auto* ad = std::any_cast<std::shared_ptr<HyAd>>(&item))
        return *ad;
    return nullptr;
}

} // namespace

VideoRelativeViewController::VideoRelativeViewController()
{
    // The grid lies inside the comment pane, whose swipes count.
    setDisableGesturesSwiple(true);
}

VideoRelativeViewController::~VideoRelativeViewController()
{
    // The list is null if the view never loaded. It is shared through relativeTabView(), so it may
    // live longer than this controller and must not go on asking it for rows.
    if (m_relativeTabView) {
        m_relativeTabView->setDelegate({});
        m_relativeTabView->setDataSource({});
        m_relativeTabView->setPullDelegate({});
    }
}

void VideoRelativeViewController::loadView()
{
    auto root = std::make_shared<UIView>(CGRectMake(0, 0, relatedGridScreenWidth(), scaled(270)));
    root->setBackgroundColor(UIColor::clearColor());
    m_relativeTabView = std::make_shared<PullTableView>(root->bounds());
    m_relativeTabView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    m_relativeTabView->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    m_relativeTabView->setBackgroundColor(UIColor::clearColor());
    // The grid sits inside a row of the pane's list, which does the scrolling, so this table
    // neither scrolls nor shows its refresh and load-more views.
    m_relativeTabView->setScrollEnabled(false);
    m_relativeTabView->setRefreshViewHidden(true);
    m_relativeTabView->setLoadMoreViewHidden(true);
    root->addSubview(m_relativeTabView);
    setView(root);
    auto self = std::dynamic_pointer_cast<VideoRelativeViewController>(sharedController());
    m_relativeTabView->setDataSource(self);
    m_relativeTabView->setDelegate(self);
    m_relativeTabView->setPullDelegate(self);
}

void VideoRelativeViewController::setIsLoading(bool loading)
{
    // A repeated call with the same value neither clears the items again nor restarts the
    // refreshing state.
    if (loading == m_isLoading)
        return;
    m_isLoading = loading;
    auto& list = *relativeTabViewLoaded();
    if (loading) {
        // The items go before the reload, so the table has no rows when refreshing starts. Ending
        // the loading state does not reload; setRelativeVideoArray_currentVideo does that with the
        // new items.
        m_relativeVideoArray.clear();
        list.reloadData();
        list.startRefreshing();
    } else {
        list.stopRefreshing();
    }
}

void VideoRelativeViewController::setRelativeVideoArray_currentVideo(std::vector<std::shared_ptr<ModelBase>> items, const std::shared_ptr<Video>&)
{
    // Read before setIsLoading(false) resets the flag. The array is empty while loading, so an
    // empty result would compare as 0 == 0 and pass for an unchanged layout; this flag forces the
    // reload.
    bool wasLoading = m_isLoading;
    setIsLoading(false);
    // Going from 4 items to 4 refills the rows in place; going from 4 to 3 reloads, as does any
    // result that ends a loading state.
    bool sameLayout = !wasLoading && items.size() == m_relativeVideoArray.size();
    m_relativeVideoArray = std::move(items);
    if (!sameLayout) {
        reloadData();
        return;
    }
    // The same number of items fills the rows shown in place: a reload would
    // hand the rows out again in another order, away from a finger on one.
    auto& list = *relativeTabViewLoaded();
    for (const auto& path : list.indexPathsForVisibleRows()) {
        if (auto row = std::dynamic_pointer_cast<GridViewRow>(list.cellForRowAtIndexPath(path)))
            showItemsInRow(*row, path.row());
    }
}

void VideoRelativeViewController::reloadData()
{
    relativeTabViewLoaded()->reloadData();
}

const std::shared_ptr<PullTableView>& VideoRelativeViewController::relativeTabViewLoaded()
{
    // Called for its effect: loadView fills m_relativeTabView, which is null until then.
    view();
    return m_relativeTabView;
}

// Lists optional delegate methods by name. An optional method overridden here but missing from
// this list is reported as not supported.
bool VideoRelativeViewController::respondsToSelector(std::string_view selector) const
{
    return selector == "tipMessage" || selector == "tapPageToRefreshWhenTableIsEmpty" || selector == "scrollViewDidScroll"
        || selector == "scrollViewDidEndDecelerating";
}

std::string VideoRelativeViewController::tipMessage()
{
    return CommentErrorTableViewCell::noRelatedVideosText;
}

long VideoRelativeViewController::tableView_numberOfRowsInSection(UITableView&, long)
{
    // Rounds up so that an odd last item gets a row: 3 items make 2 rows, 1 makes 1, none make 0.
    // Five would make 3 but are cut to 2, so the fifth is not shown.
    return std::min(mostRows, static_cast<long>((m_relativeVideoArray.size() + 1) / 2));
}

CGFloat VideoRelativeViewController::tableView_heightForRowAtIndexPath(UITableView&, const NSIndexPath&)
{
    return scaled(kItemHeight);
}

std::shared_ptr<UITableViewCell> VideoRelativeViewController::tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    auto row = std::dynamic_pointer_cast<GridViewRow>(tableView.dequeueReusableCellWithIdentifier(rowIdentifier));
    if (!row) {
        row = std::make_shared<GridViewRow>(UITableViewCellStyle::Default, rowIdentifier);
        row->setBackgroundColor(UIColor::clearColor());
        row->setSelectionStyle(UITableViewCellSelectionStyle::None);
    }
    showItemsInRow(*row, indexPath.row());
    return row;
}

void VideoRelativeViewController::showItemsInRow(GridViewRow& row, long rowIndex)
{
    std::vector<std::any> items;
    // Row 1 starts at item 2. With 3 items it receives just that one, as the loop also stops at
    // the end of the array.
    size_t first = static_cast<size_t>(rowIndex) * 2;
    for (size_t index = first; index < first + 2 && index < m_relativeVideoArray.size(); ++index)
        items.push_back(cellItem(m_relativeVideoArray[index]));
    std::weak_ptr<VideoRelativeViewController> weakSelf = std::dynamic_pointer_cast<VideoRelativeViewController>(sharedController());
    row.setCreateCellView([]() -> std::shared_ptr<UIView> { return VideoCell::loadFromXib(); });
    // At width 320 this gives 149, so the columns start at 5 and at 149 + 10 + 5 = 164, and the
    // second ends at 313.
    CGFloat width = (relatedGridScreenWidth() - 22) / 2;
    CGFloat height = scaled(kItemHeight);
    // A reused row's cells lost their tap handler when it was reused: each
    // showing gives it again.
    row.showRowCellWithData_handleCell(items, [width, height, weakSelf](UIView& cell, long column) {
        // The item is as tall as its row but starts 10 lower. At width 320 the second row's items
        // end at 128 + 10 + 128 = 266, within the grid's 270.
        cell.setFrame(CGRectMake(static_cast<CGFloat>(column) * (width + kGap) + kSideMargin, kTopMargin, width, height));
        if (auto* videoCell = dynamic_cast<VideoCell*>(&cell)) {
            // The cell belongs to a list this controller owns, so a strong capture would keep the
            // controller alive through its own cells.
            videoCell->setDidTapCell([weakSelf](const std::any& item) {
                if (auto self = weakSelf.lock())
                    self->didTapItem(modelOf(item));
            });
        }
    });
}

void VideoRelativeViewController::didTapItem(const std::shared_ptr<ModelBase>& item)
{
    // Without a handler, or with an item modelOf could not unwrap, the tap is dropped. The channel
    // is passed as last set and may be null.
    if (m_didTapVideo && item)
        m_didTapVideo(m_channel, item);
}

void VideoRelativeViewController::scrollViewDidScroll(UIScrollView& scrollView)
{
    // The delegate is held weakly; once it is gone, scroll events are dropped.
    if (auto delegate = m_viewDelegate.lock())
        delegate->videoScrollViewDidScroll(scrollView);
}

void VideoRelativeViewController::scrollViewDidEndDecelerating(UIScrollView& scrollView)
{
    if (auto delegate = m_viewDelegate.lock())
        delegate->videoScrollViewDidEndScroll(scrollView);
}
