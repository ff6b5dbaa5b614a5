/*
 * Shows one column as a table, either of live rooms or of videos, and asks for its pages.
 * loadCacheVideosWithColumn sets the mode, drops the chosen sub-column and shows the cached page;
 * requestVideos then asks for page m_pageIndex, and the reply handler tells the three requests
 * apart by address. Videos are split into a carousel and a grid, rooms go to m_livesList, and
 * hyData puts ads among them, so these arrays hold mixed types and readers cast the items.
 * m_pageIndex has to be set before a page is asked for or shown, since it decides between
 * replacing and appending.
 */
#include "Controller/Video/LiveAndHotTableView.h"

#include "Controller/Video/LiveCell.h"
#include "Controller/Video/LivePlayingViewController.h"
#include "Controller/Video/VideoCell.h"
#include "Controller/Video/VideoPlayerViewController.h"
#include "Model/Video/Column.h"
#include "Model/Video/ColumnList.h"
#include "Model/Video/LiveDetailList.h"
#include "Model/Video/Video.h"
#include "Model/Video/VideoList.h"
#include "Protocol/Video/ColumnVideo.h"
#include "Protocol/Video/LiveListRequest.h"
#include "UIHelper/GridViewRow.h"
#include "UIHelper/PullTableView.h"
#include "UIHelper/UICustomButton.h"
#include "foundation/Category/UIColor+Extension.h"
#include "foundation/Model/LiveDetail.h"
#include "foundation/imageloader/UIImageView+WebCache.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UITableViewCell.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/AppDelegate.h"
#include "shell/Config.h"
#include "shell/Model/HyAd.h"
#include "shell/Model/HyAdCustom.h"
#include "shell/NavigationController.h"
#include "shell/Protocol/HYRequester.h"
#include "shell/TabBarViewController.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr CGFloat stripButtonHeight = 33;
constexpr CGFloat liveRowHeight = 205;
// Matches the two limits below: 5 carousel pictures and 20 grid items make 25.
constexpr int32_t firstPageSize = 25;
constexpr int32_t pageSize = 20;
constexpr size_t carouselLimit = 5;
constexpr size_t gridLimit = 20;
// Keeps the first button's tag apart from 0, the default tag of a view. The index of a button is
// its tag minus this base.
constexpr long stripTagBase = 1000;

std::string filled(std::string pattern, const std::string& value)
{
    // Fills the first "%@" and no other, so a pattern with two of them takes two nested calls, the
    // inner one filling the left. A pattern without one comes back unchanged.
    if (auto at = pattern.find("%@"); at != std::string::npos)
        pattern.replace(at, 2, value);
    return pattern;
}

void pushScreen(const std::shared_ptr<UIViewController>& screen, bool animated)
{
    auto app = AppDelegate::getAppDelegate();
    if (screen && app && app->navigationConroller())
        app->navigationConroller()->pushViewController_animated(screen, animated);
}

std::string videoListPlaceText(long place)
{
    return filled("第%@位", std::to_string(place));
}

std::vector<std::shared_ptr<UICustomButton>> stripButtonsOf(const UIView& view)
{
    std::vector<std::shared_ptr<UICustomButton>> buttons;
    for (const auto& subview : view.subviews()) {
        // Other subviews fail the cast and are left out. The order is that of the subviews, which
        // stripCell sorts by tag before it relies on it.
        if (auto button = std::dynamic_pointer_cast<UICustomButton>(subview))
            buttons.push_back(button);
    }
    return buttons;
}

} // namespace

LiveAndHotTableView::LiveAndHotTableView()
{
    // Data source and delegates are set later, in loadSubviewWithFrame, because self() needs a
    // shared owner that doesn't exist during construction.
    m_tableView = std::make_shared<PullTableView>(CGRectZero);
    m_tableView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    m_tableView->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    m_tableView->setBackgroundColor(UIColor::clearColor());
    // Load-more stays hidden until a page has told whether there is another one.
    m_tableView->setLoadMoreViewHidden(true);
}

LiveAndHotTableView::~LiveAndHotTableView()
{
    // Requests are made on demand, so some may be null. The others lose their delegate here, and a
    // late reply then has nobody to call.
    for (const auto& request : std::initializer_list<std::shared_ptr<RequestHelper>> { m_videoRequest, m_liveRequest, m_hyRequest }) {
        if (request)
            request->delegate.reset();
    }
    // The carousel scrolls by itself and reads its pages from this list, so it is stopped before
    // the list is gone.
    if (m_pageCell)
        m_pageCell->autoScrollStop();
}

std::shared_ptr<LiveAndHotTableView> LiveAndHotTableView::self()
{
    return std::static_pointer_cast<LiveAndHotTableView>(sharedView());
}

void LiveAndHotTableView::loadSubviewWithFrame(const CGRect& frame)
{
    // The frame is set first because the table takes its size from the resulting bounds.
    setFrame(frame);
    m_tableView->setFrame(bounds());
    m_tableView->setPullDelegate(self());
    m_tableView->setDataSource(self());
    m_tableView->setDelegate(self());
    addSubview(m_tableView);
}

CGFloat LiveAndHotTableView::layoutWidth() const
{
    return UIScreen::mainScreen().bounds().size.width;
}

CGFloat LiveAndHotTableView::stripButtonWidth() const
{
    return layoutWidth() / 3;
}

bool LiveAndHotTableView::hidesAds() const
{
    return Config::HiddenVideoCloumAd(m_currentChannel ? m_currentChannel->columnId : 0);
}

std::string LiveAndHotTableView::listAdPosition(const HyAd&) const
{
    return filled("头条/视频/%@/列表广告3位", m_currentChannel ? m_currentChannel->name : "");
}

void LiveAndHotTableView::askForColumns()
{
    if (auto listener = delegate.lock())
        listener->columnRefresh();
}

CGFloat LiveAndHotTableView::scaled(CGFloat value) const
{
    // Sizes are written for a width of 320. On a screen 375 wide, scaled(160) is 187.5, while
    // HotTableView fixes the width at 320 and gets the plain values.
    return value * layoutWidth() / 320;
}

std::string LiveAndHotTableView::columnIdText(const std::shared_ptr<Column>& column) const
{
    return std::to_string(column ? column->columnId : 0);
}

long LiveAndHotTableView::subColumnCount() const
{
    // Gives 0 without a channel or without its column list. The strip code relies on this: a count
    // above 0 means that m_currentChannel->column can be read.
    return m_currentChannel && m_currentChannel->column ? static_cast<long>(m_currentChannel->column->count()) : 0;
}

// Showing a column ----------------------------------------------------------------

void LiveAndHotTableView::loadCacheVideosWithColumn(const std::shared_ptr<Column>& column)
{
    // The mode follows from the column's name and is set before the reload below, because row
    // counts, heights and cells depend on it.
    m_isLive = showsLiveColumn() && column && column->name == liveColumnName;
    m_currentChannel = column;
    // The strip's buttons are reused for the next column, so the old highlight is taken off before
    // the label is forgotten.
    if (auto last = m_lastSelectButton.lock())
        markUnselected(*last);
    m_lastSelectButton.reset();
    m_selectedSubColumn = nullptr;
    loadCacheVideosWithColumnId(column ? column->columnId : 0);
}

void LiveAndHotTableView::loadCacheVideosWithColumnId(int64_t columnId)
{
    if (!m_videoRequest) {
        m_videoRequest = std::make_shared<ColumnVideo>();
        m_videoRequest->delegate = std::static_pointer_cast<RequestDelegate>(self());
    }
    // The cached page takes the same path as an answer from the network. Source and menu are part
    // of the lookup, so both have to be set before a column is handed over.
    reloadVideo_needAddHyData(m_videoRequest->getCacheDataWithColumnID_source_menu(static_cast<int32_t>(columnId), m_source, m_menuId), Config::enableAD());
}

void LiveAndHotTableView::clearMemory()
{
    // Back to the first page, so that the next answer replaces the lists and isn't appended to
    // empty ones.
    m_pageIndex = 1;
    m_currentChannel = nullptr;
    m_livesList.clear();
    m_totalLives = 0;
    m_bigPicVideoArray.clear();
    m_currentChannelVideoArray.clear();
    m_tableView->reloadData();
}

bool LiveAndHotTableView::isAskingForFirstPage() const
{
    if (m_pageIndex != 1)
        return false;
    if (m_isLive)
        return m_liveRequest && m_liveRequest->isRequesting();
    // Sub-columns count for source 1 alone, as in requestVideos. Comparing the column id tells a
    // request for the column shown now from one still running for the column before it.
    auto column = m_source == 1 && m_selectedSubColumn ? m_selectedSubColumn : m_currentChannel;
    return column && m_videoRequest && m_videoRequest->isRequesting() && m_videoRequest->columnID == column->columnId;
}

void LiveAndHotTableView::requestVideos()
{
    if (m_isLive) {
        if (!m_liveRequest) {
            m_liveRequest = std::make_shared<LiveListRequest>();
            m_liveRequest->isPersistenceCache = true;
            m_liveRequest->delegate = std::static_pointer_cast<RequestDelegate>(self());
        }
        // Without a chosen sub-column the game id is 0, the same id stripCell highlights as the
        // default of the live strip.
        m_liveRequest->LivesListWithParams_source(
            Dictionary { { "pageIndex", m_pageIndex }, { "gameId", m_selectedSubColumn ? m_selectedSubColumn->columnId : 0 } }, m_source);
        return;
    }
    // No request can be made without a column id, so the owner is told to load its columns.
    if (!m_currentChannel) {
        askForColumns();
        return;
    }
    // Later pages continue from the time value of the last video held: videoTimeStamp for source
    // 1, orderts for the others. A first page sends 0.
    double stamp = 0;
    if (!m_currentChannelVideoArray.empty() && m_pageIndex > 1) {
        if (auto last = std::dynamic_pointer_cast<Video>(m_currentChannelVideoArray.back()))
            stamp = m_source == 1 ? last->videoTimeStamp : last->orderts;
    }
    if (!m_videoRequest) {
        m_videoRequest = std::make_shared<ColumnVideo>();
        m_videoRequest->delegate = std::static_pointer_cast<RequestDelegate>(self());
    }
    auto page = static_cast<int32_t>(m_pageIndex);
    // Just the first page for source 1 is larger, because it fills the carousel as well as the
    // grid. Later pages have 20 items.
    int32_t size = m_pageIndex == 1 && m_source == 1 ? firstPageSize : pageSize;
    if (m_source != 1) {
        // A game's videos are one column: its sub-columns are not asked for.
        m_videoRequest->columnVideoWithColumnId_VTS_Page_pageSize_source_menu(static_cast<int32_t>(m_currentChannel->columnId), stamp, page, size,
            m_source, m_menuId);
        return;
    }
    auto column = m_selectedSubColumn ? m_selectedSubColumn : m_currentChannel;
    m_videoRequest->columnVideoWithColumnId_VTS_Page_pageSize_source(static_cast<int32_t>(column->columnId), stamp, page, size, m_source);
}

void LiveAndHotTableView::reloadVideo_needAddHyData(const RequestResult& page, bool needAddHyData)
{
    // Null when the answer has no "content"; the loops test for that and then add nothing.
    auto videos = page.modelForKey<VideoList>("content");
    // A later page goes to the grid as a whole, pictures or not. The carousel is filled from the
    // first page.
    if (m_pageIndex > 1) {
        for (size_t index = 0; videos && index < videos->count(); ++index) {
            auto video = videos->objectAtIndex<Video>(index);
            if (m_source == 1)
                video->source = 1;
            m_currentChannelVideoArray.push_back(video);
        }
    } else {
        m_bigPicVideoArray.clear();
        m_currentChannelVideoArray.clear();
        for (size_t index = 0; videos && index < videos->count(); ++index) {
            auto video = videos->objectAtIndex<Video>(index);
            // Of 25 videos with 7 big pictures, the first 5 of those go to the carousel and the
            // other 2 join the 18 plain ones in the grid. With 3 big pictures, 22 are left for the
            // grid and the last 2 of them are dropped at the limit of 20.
            if (!video->bigPicUrl.empty() && m_bigPicVideoArray.size() < carouselLimit) {
                m_bigPicVideoArray.push_back(video);
            } else if (m_currentChannelVideoArray.size() < gridLimit) {
                if (m_source == 1)
                    video->source = 1;
                m_currentChannelVideoArray.push_back(video);
            }
        }
        // The archived ads are put in just when the first page brought videos, so an empty answer
        // doesn't leave a page of nothing but ads.
        if (needAddHyData && videos && videos->count() > 0) {
            if (auto archived = hyRequester().getHYADCacheWithGroup(videoAdGroup)) {
                // The archive is turned into the same shape as an ad answer, keyed by position, so
                // that hyData serves both.
                RequestResult ads;
                for (const auto& [position, ad] : *archived)
                    ads.modelsByKey[position] = ad;
                hyData(ads);
            }
        }
    }
    // Set on first and later pages alike, so load-more disappears once an answer reports no
    // further page.
    m_tableView->setLoadMoreViewHidden(page.value["more"].intValue() == 0);
    m_tableView->reloadData();
}

// Made on first use, also for its archive of the last answer: a list's
// first showing places the archived ads.
HYRequester& LiveAndHotTableView::hyRequester()
{
    if (!m_hyRequest) {
        m_hyRequest = std::make_shared<HYRequester>();
        m_hyRequest->delegate = std::static_pointer_cast<RequestDelegate>(self());
    }
    return *m_hyRequest;
}

void LiveAndHotTableView::requestAds(int64_t group)
{
    hyRequester().getHYADWithGroup(group);
}

void LiveAndHotTableView::hyData(const RequestResult& ads)
{
    if (m_isLive) {
        auto ad = ads.modelForKey<HyAd>(liveAdPosition);
        // A list that already has an ad is left alone, so a repeated ad answer adds no second one.
        // A list without rooms gets none.
        if (!ad || ListAdPlacement::holdsAd(m_livesList) || m_livesList.empty())
            return;
        // The live ad has a fixed second place. It goes behind the first of several rooms, or to
        // the end when there is one room.
        if (m_livesList.size() >= 2)
            m_livesList.insert(m_livesList.begin() + 1, ad);
        else
            m_livesList.push_back(ad);
        return;
    }
    // Tested after the live branch, so the setting that hides a column's ads applies to carousel
    // and grid and not to the rooms.
    if (hidesAds())
        return;
    // The carousel ad is for source 1 alone, so a game's list can get a grid ad but no carousel ad
    // from here.
    if (auto carouselAd = ads.modelForKey<HyAd>(carouselAdPosition); carouselAd && m_source == 1)
        ListAdPlacement::insertAd(m_bigPicVideoArray, carouselAd, ListAdPlacement::storedPlaceForPosition(carouselAdPosition));
    // The hook decides for an empty grid. HotTableView answers false, so its grid gets an ad just
    // when it has items.
    if (auto gridAd = ads.modelForKey<HyAd>(gridAdPosition); gridAd && (placesAdInEmptyGrid() || !m_currentChannelVideoArray.empty()))
        ListAdPlacement::insertAd(m_currentChannelVideoArray, gridAd, ListAdPlacement::storedPlaceForPosition(gridAdPosition));
}

// Replies -----------------------------------------------------------------------

void LiveAndHotTableView::requestSuccessed_result(RequestHelper& request, const RequestResult& result)
{
    // A page in hand replaces whatever state the table was holding.
    m_tableView->setHoldTableState(false);
    if (m_videoRequest && &request == m_videoRequest.get()) {
        // The date is stored for the column that was asked for, even if the user has moved on, so
        // that column still counts as refreshed when they come back.
        int64_t column = m_videoRequest->columnID;
        Config::setLastRefreshDate_forKey(Date::now(), filled(videoRefreshDateKey, std::to_string(column)));
        bool isCurrent = m_currentChannel && column == m_currentChannel->columnId;
        bool isSelected = m_selectedSubColumn && column == m_selectedSubColumn->columnId;
        // A reply for a column that is no longer shown must not fill the lists of the one that is.
        if (isCurrent || isSelected) {
            bool hasResult = result.modelForKey<VideoList>("content") != nullptr;
            // A first page without content empties the lists in the branch below. A later one
            // still goes through the reload, which appends nothing and updates load-more.
            if (hasResult || m_videoRequest->pageIndex != 1) {
                // The page of a sub-column takes the archived ads, while the column's own first
                // page asks for new ones right after.
                reloadVideo_needAddHyData(result, !isCurrent);
                if (Config::enableAD() && m_videoRequest->pageIndex == 1 && isCurrent)
                    requestAds(videoAdGroup);
            } else {
                m_bigPicVideoArray.clear();
                m_currentChannelVideoArray.clear();
                m_tableView->setLoadMoreViewHidden(true);
            }
        }
        // Outside the column check, so the spinners also end for a reply whose videos were not
        // used.
        m_tableView->stopRefreshing();
        m_tableView->stopLoadingMore();
    } else if (m_hyRequest && &request == m_hyRequest.get()) {
        // hyData just inserts the ads. The reload at the end of this method brings them on screen.
        hyData(result);
    } else if (m_liveRequest && &request == m_liveRequest.get()) {
        auto lives = result.modelForKey<LiveDetailList>("list");
        if (m_pageIndex == 1) {
            m_livesList.clear();
            // The old rooms are gone by now, and with them an earlier ad, so the ad answer asked
            // for below can be placed again.
            if (lives)
                m_livesList.assign(lives->array.begin(), lives->array.end());
            if (Config::enableAD())
                requestAds(liveAdGroup);
        } else if (lives) {
            // Rooms may have moved between two page requests, so those already held are skipped:
            // with 11 and 12 held, a page of 12 and 13 adds 13. The comparison is with the list as
            // it was before this page, and ads in it fail the cast and match nothing.
            Items before = m_livesList;
            for (const auto& item : lives->array) {
                auto live = std::dynamic_pointer_cast<LiveDetail>(item);
                bool known = live && std::any_of(before.begin(), before.end(), [&](const auto& held) {
                    auto heldLive = std::dynamic_pointer_cast<LiveDetail>(held);
                    return heldLive && heldLive->liveId == live->liveId;
                });
                if (!known)
                    m_livesList.push_back(item);
            }
        }
        m_totalLives = static_cast<int32_t>(result.value["total"].intValue());
        Config::setLastRefreshDate_forKey(Date::now(), filled(liveRefreshDateKey, columnIdText(m_clickColumn)));
        // With 38 rooms in total, page 1 gives 20 and load-more stays, page 2 gives 40 and hides
        // it. An answer without rooms hides it too, whatever the total says, so the list stops
        // asking.
        m_tableView->setLoadMoreViewHidden(m_pageIndex * pageSize >= m_totalLives || !lives || lives->count() == 0);
        m_tableView->stopRefreshing();
        m_tableView->stopLoadingMore();
        // hyData puts an ad behind at least one item, so a first page that brought rooms still has
        // a room in front here.
        if (auto first = m_livesList.empty() ? nullptr : std::dynamic_pointer_cast<LiveDetail>(m_livesList.front())) {
            if (auto listener = delegate.lock())
                listener->liveControllerTitleCallBackWith(first->gameName);
        }
    }
    m_tableView->reloadData();
}

// A failed page steps back, so that the next load-more asks for it again.
void LiveAndHotTableView::requestFailed_errorCode(RequestHelper& request, int32_t)
{
    // A failed live or ad request counts just when the subclass hook says so. HotTableView answers
    // false, so an ad that fails to load there changes neither the page index nor the table.
    bool handled = &request == m_videoRequest.get() || (handlesAdFailure() && (&request == m_liveRequest.get() || &request == m_hyRequest.get()));
    if (!handled)
        return;
    // If page 3 fails the index returns to 2, and the next load-more raises it to 3 again. It
    // doesn't drop below the first page.
    if (m_pageIndex > 1)
        --m_pageIndex;
    m_tableView->stopRefreshingUnRefreshDate();
    m_tableView->stopLoadingMore();
    m_tableView->setRequestFailed(true);
    m_tableView->refreshTable();
}

bool LiveAndHotTableView::respondsToSelector(std::string_view selector) const
{
    return selector == "pullTableViewDidTriggerRefresh" || selector == "pullTableViewDidTriggerLoadMore";
}

void LiveAndHotTableView::pullTableViewDidTriggerRefresh(PullTableView&)
{
    // Without a clicked column nothing is requested and the page index keeps its value.
    // HotTableView overrides this method and skips the test.
    if (!m_clickColumn) {
        askForColumns();
        return;
    }
    m_pageIndex = 1;
    requestVideos();
}

void LiveAndHotTableView::pullTableViewDidTriggerLoadMore(PullTableView&)
{
    // Raised before the request, which reads it. requestFailed_errorCode takes it back if the page
    // doesn't arrive.
    ++m_pageIndex;
    requestVideos();
}

void LiveAndHotTableView::scrollViewWillBeginDragging(UIScrollView& scrollView)
{
    // The tab bar hears about scrolling just from lists that were told to control it.
    if (auto app = AppDelegate::getAppDelegate(); m_isControlTabbar && app && app->tabBarViewController())
        app->tabBarViewController()->scrollViewWillBeginDragging(scrollView);
}

void LiveAndHotTableView::scrollViewDidScroll(UIScrollView& scrollView)
{
    if (auto app = AppDelegate::getAppDelegate(); m_isControlTabbar && app && app->tabBarViewController())
        app->tabBarViewController()->scrollViewDidScroll(scrollView);
}

// Rows ---------------------------------------------------------------------------

long LiveAndHotTableView::gridRows() const
{
    // Two items to a row, rounded up: 5 items need 3 rows, the last one half filled.
    return static_cast<long>((m_currentChannelVideoArray.size() + 1) / 2);
}

long LiveAndHotTableView::tableView_numberOfRowsInSection(UITableView&, long)
{
    long subColumns = subColumnCount();
    if (m_isLive)
        return static_cast<long>(m_livesList.size()) + (subColumns > 0 ? 1 : 0);
    // Row 0 is the carousel and row 1 the strip, and both count even when they have no height, so
    // the grid starts at row 2. Five items give 3 + 2 = 5 rows.
    if (!m_currentChannelVideoArray.empty())
        return gridRows() + 2;
    // With an empty grid the two top rows stay when there are sub-columns, so the user can still
    // choose another one.
    return subColumns > 0 ? 2 : 0;
}

CGFloat LiveAndHotTableView::rowHeight(long row) const
{
    long subColumns = subColumnCount();
    // Three buttons to a line: 7 sub-columns need 3 lines, or 99 points. The division is done in
    // double because an integer one would cut the last line before ceil sees it.
    CGFloat strip = std::ceil(static_cast<double>(subColumns) / 3) * stripButtonHeight;
    if (m_isLive)
        return row == 0 && subColumns > 0 ? strip : liveRowHeight;
    // The carousel row stays in the table with height 0 when there are no pictures, which keeps
    // the row numbers of strip and grid fixed.
    if (row == 0)
        return m_bigPicVideoArray.empty() ? 0 : scaled(160);
    if (row == 1)
        return strip;
    long grid = static_cast<long>(m_currentChannelVideoArray.size());
    return 2 * row + 1 > grid - 1 ? scaled(140) : scaled(135);
}

CGFloat LiveAndHotTableView::tableView_heightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath)
{
    CGFloat height = rowHeight(indexPath.row());
    // Kept for selectSubColumn, which passes the strip's height on to the table.
    if (!m_isLive && indexPath.row() == 1)
        m_subColumnCellHeight = static_cast<int32_t>(height);
    // A game section without rooms leaves the strip alone on the page: the
    // table counts that as empty, so that its empty page shows below the
    // strip instead of a blank page.
    if (m_isLive && indexPath.row() == 0 && subColumnCount() > 0) {
        m_subColumnCellHeight = static_cast<int32_t>(height);
        m_tableView->setColumnHeight(m_subColumnCellHeight);
        setTag(subColumnListTag);
    }
    return height;
}

std::shared_ptr<UITableViewCell> LiveAndHotTableView::tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    long row = indexPath.row();
    // The strip takes row 0 of a live list when there are sub-columns, so the rooms move down by
    // one and table row 1 is room 0.
    if (m_isLive)
        return row == 0 && subColumnCount() > 0 ? stripCell(tableView) : liveCell(tableView, row - (subColumnCount() > 0 ? 1 : 0));
    if (row == 1)
        return stripCell(tableView);
    if (row >= 2)
        return gridCell(tableView, row);
    // The carousel cell is built once and held in a member instead of the table's reuse pool. Data
    // source and delegate therefore need setting just here, while the data is read again each time
    // the row is shown.
    if (!m_pageCell) {
        m_pageCell = NewsPageCell::loadFromXib();
        m_pageCell->setBackgroundColor(UIColor::clearColor());
        m_pageCell->dataSource = std::static_pointer_cast<NewsPageCellDataSource>(self());
        m_pageCell->delegate = std::static_pointer_cast<NewsPageCellDelegate>(self());
    }
    m_pageCell->setHidden(m_bigPicVideoArray.empty());
    m_pageCell->pageCellLoadData();
    return m_pageCell;
}

std::shared_ptr<UITableViewCell> LiveAndHotTableView::stripCell(UITableView& tableView)
{
    static const std::string identifier = "subcolumncellidentifier";
    auto cell = tableView.dequeueReusableCellWithIdentifier(identifier);
    if (!cell)
        cell = makeStripCell(identifier);
    long count = subColumnCount();
    // The strip is hidden while a video page has nothing to show. Once a sub-column is chosen it
    // stays even over an empty page, or there would be no way to another one.
    bool empty = !m_isLive && m_bigPicVideoArray.empty() && m_currentChannelVideoArray.empty() && !m_selectedSubColumn;
    cell->setHidden(count == 0 || empty);
    auto buttons = stripButtonsOf(*cell->contentView());
    // Sorted by tag so that the button at place i is the one made for index i, and a tap on it
    // leads to the sub-column whose name it shows.
    std::sort(buttons.begin(), buttons.end(), [](const auto& left, const auto& right) { return left->tag() < right->tag(); });
    // With 7 sub-columns the last line is (7 - 1) / 3 = 2, so the button at index 6 gets no bottom
    // line. For a count of 0 the loop doesn't run and the value isn't used.
    long lastLine = (count - 1) / 3;
    for (long index = 0; index < count; ++index) {
        auto sub = m_currentChannel->column->objectAtIndex<Column>(static_cast<size_t>(index));
        std::shared_ptr<UICustomButton> button;
        // Buttons of a reused cell are renamed first and new ones made for the rest: a cell with 4
        // buttons and 6 sub-columns gets 2 more.
        if (index < static_cast<long>(buttons.size())) {
            button = buttons[static_cast<size_t>(index)];
            button->resetName(*sub);
            button->setHidden(false);
        } else {
            button = makeStripButton(*sub, index);
            cell->contentView()->addSubview(button);
        }
        button->rLine()->setHidden(index % 3 == 2);
        button->bLine()->setHidden(index / 3 == lastLine);
        // In a live list the sub-column with id 0 stands for no choice, so it is highlighted
        // before one is made.
        bool liveDefault = m_isLive && sub->columnId == 0 && (!m_selectedSubColumn || m_selectedSubColumn->columnId == 0);
        bool chosen = m_selectedSubColumn && m_selectedSubColumn->columnId == sub->columnId;
        if (liveDefault || chosen)
            markSelected(button->button());
    }
    // A reused cell may have more buttons than this column needs. The surplus is hidden and shown
    // again when a longer strip needs it.
    for (size_t index = static_cast<size_t>(count); index < buttons.size(); ++index)
        buttons[index]->setHidden(true);
    return cell;
}

// The strip's cell, with its grey line at its foot.
std::shared_ptr<UITableViewCell> LiveAndHotTableView::makeStripCell(const std::string& identifier) const
{
    auto cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, identifier);
    cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    CGFloat height = cell->bounds().size.height;
    auto line = std::make_shared<UIView>(CGRectMake(0, height - 0.5, UIScreen::mainScreen().bounds().size.width, 0.5));
    line->setBackgroundColor(UIColor(203.0 / 255, 203.0 / 255, 203.0 / 255, 1));
    // The cell gets its real height after this. The flexible top margin lets the line move down
    // with the lower edge.
    line->setAutoresizingMask(UIViewAutoresizingFlexibleTopMargin);
    cell->addSubview(line);
    return cell;
}

std::shared_ptr<UICustomButton> LiveAndHotTableView::makeStripButton(const Column& sub, long index)
{
    auto button = std::make_shared<UICustomButton>(sub);
    CGFloat width = stripButtonWidth();
    button->setFrame(CGRectMake(width * static_cast<CGFloat>(index % 3), static_cast<CGFloat>(index / 3) * stripButtonHeight, width, stripButtonHeight));
    // The list owns the table that holds this button, so a strong pointer in the handler would
    // keep the list alive through its own view.
    std::weak_ptr<LiveAndHotTableView> weakSelf = self();
    button->button()->addGestureRecognizer(std::make_shared<UITapGestureRecognizer>([weakSelf](UIGestureRecognizer& gesture) {
        if (auto list = weakSelf.lock())
            list->subColumnButtonClick(gesture);
    }));
    // Labels ignore touches by default, so the tap recognizer would not fire without this.
    button->button()->setUserInteractionEnabled(true);
    // Both tags are needed: stripLabel searches by the button's tag, while a tap arrives with the
    // label and reads the label's.
    button->setTag(stripTagBase + index);
    button->button()->setTag(stripTagBase + index);
    return button;
}

void LiveAndHotTableView::markSelected(const std::shared_ptr<UILabel>& label)
{
    // Skipped when the same label is marked again, as happens whenever the strip cell is shown
    // anew. The pointer is weak because the strip cell may be gone by then.
    if (auto last = m_lastSelectButton.lock(); last && last != label)
        markUnselected(*last);
    label->setTextColor(*colorWithHexString("ff9308"));
    // The chosen label takes no taps, so the same sub-column isn't requested twice in a row.
    // markUnselected turns them on again.
    label->setUserInteractionEnabled(false);
    m_lastSelectButton = label;
}

void LiveAndHotTableView::markUnselected(UILabel& label)
{
    label.setTextColor(*colorWithHexString("5d5d5d"));
    label.setUserInteractionEnabled(true);
}

void LiveAndHotTableView::subColumnButtonClick(UIGestureRecognizer& gesture)
{
    auto* label = dynamic_cast<UILabel*>(gesture.view());
    if (!label)
        return;
    selectSubColumn(label->tag() - stripTagBase);
}

// A sub-column chosen in the strip: its archived page at once (videos), the
// page reports, then its first page from the network.
void LiveAndHotTableView::selectSubColumn(long index)
{
    // The count is 0 without a channel or column list, so this check also covers the reads through
    // m_currentChannel->column below.
    if (index < 0 || index >= subColumnCount())
        return;
    m_tableView->setColumnHeight(static_cast<int32_t>(m_subColumnCellHeight));
    if (auto label = stripLabel(index))
        markSelected(label);
    // Reported before m_selectedSubColumn changes, since the name of the page being left comes
    // from it.
    if (!m_isLive && m_selectedSubColumn)
        DataReporter::trackEventPageEndWithPageName(subColumnPageName(*m_selectedSubColumn));
    m_selectedSubColumn = m_currentChannel->column->objectAtIndex<Column>(static_cast<size_t>(index));
    // Has to come before the cached page is loaded, because reloadVideo_needAddHyData would append
    // that page to the old videos at an index above 1.
    m_pageIndex = 1;
    if (!m_isLive) {
        setTag(subColumnListTag);
        DataReporter::trackEventPageStartWithPageName(subColumnPageName(*m_selectedSubColumn));
        DataReporter::trackEventSecondTabTapWithFirstName_withSecondeName_withThirdName("头条", "视频",
            "_" + channelName() + "_" + m_selectedSubColumn->name);
        loadCacheVideosWithColumnId(m_selectedSubColumn->columnId);
    }
    // Called in both modes. For videos the cached page is already on screen, and the reply then
    // replaces it.
    requestVideos();
}

std::string LiveAndHotTableView::subColumnPageName(const Column& sub) const
{
    return "视频/" + channelName() + "/" + sub.name;
}

// The label of strip button `index` in the shown strip cell, if any.
std::shared_ptr<UILabel> LiveAndHotTableView::stripLabel(long index) const
{
    // A strip that is scrolled out of sight isn't found. The label then stays unmarked until
    // stripCell highlights the chosen sub-column when the strip is shown again.
    for (const auto& cell : m_tableView->visibleCells()) {
        for (const auto& button : stripButtonsOf(*cell->contentView())) {
            if (button->tag() == stripTagBase + index)
                return button->button();
        }
    }
    return nullptr;
}

std::shared_ptr<UITableViewCell> LiveAndHotTableView::gridCell(UITableView& tableView, long row)
{
    static const std::string identifier = "gridviewrowidentifier";
    auto grid = std::dynamic_pointer_cast<GridViewRow>(tableView.dequeueReusableCellWithIdentifier(identifier));
    if (!grid) {
        grid = std::make_shared<GridViewRow>(UITableViewCellStyle::Default, identifier);
        grid->setBackgroundColor(UIColor::clearColor());
        grid->setSelectionStyle(UITableViewCellSelectionStyle::None);
        // Tells a new row how to build its item views. A reused row already has this set.
        grid->setCreateCellView([] { return VideoCell::loadFromXib(); });
    }
    // Row 2 starts at item 0 and row 3 at item 2. With 5 items, row 4 starts at 4 and the loop
    // below ends after one item.
    size_t first = static_cast<size_t>(2 * row - 4);
    std::vector<std::any> items;
    for (size_t index = first; index < first + 2 && index < m_currentChannelVideoArray.size(); ++index) {
        const auto& item = m_currentChannelVideoArray[index];
        // The items are stored with their exact pointer type, because the any_cast in didTapCell
        // matches shared_ptr<Video> or shared_ptr<HyAd> and nothing more general.
        if (auto video = std::dynamic_pointer_cast<Video>(item))
            items.emplace_back(video);
        else if (auto ad = std::dynamic_pointer_cast<HyAd>(item))
            items.emplace_back(ad);
    }
    reportGridAdDisplays(first);
    // At a width of 320 an item is 150 wide: the first starts at 7, the second at 7 + 156 = 163
    // and ends at 313, which leaves 7 on the right.
    CGFloat width = (bounds().size.width - 20) / 2;
    CGFloat height = scaled(128);
    std::weak_ptr<LiveAndHotTableView> weakSelf = self();
    grid->showRowCellWithData_handleCell(items, [width, height, weakSelf, row](UIView& view, long index) {
        view.setFrame(CGRectMake(7 + static_cast<CGFloat>(index) * (width + 6), 7, width, height));
        if (auto* cell = dynamic_cast<VideoCell*>(&view)) {
            // Row and index are captured with the tap so that gridItemTapped can work out the
            // item's place. The weak pointer keeps the cell from holding on to the list that owns
            // it.
            cell->setDidTapCell([weakSelf, row, index](const std::any& item) {
                if (auto list = weakSelf.lock())
                    list->gridItemTapped(row, index, item);
            });
        }
    });
    return grid;
}

std::shared_ptr<UITableViewCell> LiveAndHotTableView::liveCell(UITableView& tableView, long row)
{
    auto cell = std::dynamic_pointer_cast<LiveCell>(tableView.dequeueReusableCellWithIdentifier(LiveCell::kReuseIdentifier));
    if (!cell) {
        cell = std::make_shared<LiveCell>(UITableViewCellStyle::Default, LiveCell::kReuseIdentifier);
        cell->setBackgroundColor(UIColor::clearColor());
    }
    // The caller has already taken off the strip's row, so this index fits the list directly.
    const auto& item = m_livesList[static_cast<size_t>(row)];
    if (auto live = std::dynamic_pointer_cast<LiveDetail>(item)) {
        cell->loadWithLiveDetail(*live);
    } else if (auto ad = std::dynamic_pointer_cast<HyAd>(item)) {
        cell->loadWithAd(*ad);
        // Showing the ad and reporting it both happen whenever the table asks for this row. The
        // report is left out when there is no position text.
        ad->show();
        if (auto position = liveAdReportPosition())
            reportAd(false, *ad, *position);
    }
    return cell;
}

void LiveAndHotTableView::tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath_animated(indexPath, true);
    // Grid items handle taps in their own cells, so row selection matters for live rooms alone.
    if (!m_isLive)
        return;
    // With a strip, table row 0 becomes -1 and is dropped by the range check below.
    long row = indexPath.row() - (subColumnCount() > 0 ? 1 : 0);
    if (row < 0 || row >= static_cast<long>(m_livesList.size()))
        return;
    const auto& item = m_livesList[static_cast<size_t>(row)];
    if (auto live = std::dynamic_pointer_cast<LiveDetail>(item)) {
        openLive(live);
        DataReporter::trackEventVideoListTapWithType_WithTitle("直播", live->liveTitle);
    } else if (auto ad = std::dynamic_pointer_cast<HyAd>(item)) {
        ad->click();
        if (auto position = liveAdReportPosition()) {
            reportAd(true, *ad, *position);
            reportAdGame(*ad, ad->type != 2, *position);
        }
    }
    // Rows 0 to 9 are reported as places 1 to 10, and an ad among them counts as a place too.
    if (row <= 9 && m_source == 1)
        DataReporter::trackEvenTOP10WithPageName_wihtPositon(filled("直播%@-列表", m_clickColumn ? m_clickColumn->name : ""), videoListPlaceText(row + 1));
}

// Taps -----------------------------------------------------------------------------

void LiveAndHotTableView::didTapCell(const std::any& item)
{
    // The pointer form of any_cast gives null for another type and doesn't throw, so an item that
    // is neither video nor ad is ignored. The second test covers an empty shared_ptr.
    if (const auto* video = std::any_cast<std::shared_ptr<Video>>(&item); video && *video) {
        openVideo(*video);
        DataReporter::trackEventVideoListTapWithType_WithTitle("视频", (*video)->title);
        return;
    }
    if (const auto* ad = std::any_cast<std::shared_ptr<HyAd>>(&item); ad && *ad) {
        (*ad)->click();
        // The position text comes from a virtual method, so a game's list reports its own place
        // without overriding the tap handling.
        std::string position = listAdPosition(**ad);
        reportAd(true, **ad, position);
        if (reportsAdGame())
            reportAdGame(**ad, true, position);
    }
}

// The place report of a grid item comes before the tap itself.
void LiveAndHotTableView::gridItemTapped(long row, long index, const std::any& item)
{
    // Places count from 1 and grid rows start at 2: row 2, index 0 gives place 1, and row 3, index
    // 1 gives place 4.
    long place = 2 * row - 3 + index;
    if (m_source == 1 && place <= 10) {
        DataReporter::trackEvenTOP10WithPageName_wihtPositon(filled("视频%@-列表", channelName()), videoListPlaceText(place));
    } else if (row < 10 && (m_source == 2 || m_source == 3)) {
        std::shared_ptr<Video> video;
        if (const auto* tapped = std::any_cast<std::shared_ptr<Video>>(&item))
            video = *tapped;
        else if (!m_currentChannelVideoArray.empty())
            video = std::dynamic_pointer_cast<Video>(m_currentChannelVideoArray.front());
        std::string kind = video && video->gameType == 2 ? "端游" : "手游";
        std::string code = filled(m_source == 3 ? "S_%@" : "G_%@", columnIdText(m_currentChannel));
        DataReporter::trackEvenTOP10WithPageName_withGamecode_wihtPositon(filled("攻略加游戏内列表%@", kind), code, videoListPlaceText(place));
    }
    didTapCell(item);
}

void LiveAndHotTableView::openVideo(const std::shared_ptr<Video>& video)
{
    auto screen = std::make_shared<VideoPlayerViewController>();
    if (tellsPlayerTheChannel())
        screen->setCurrentChannel(m_currentChannel);
    Items related;
    // Carousel videos come first, then the grid's. Ads are left out, since the player's list is
    // meant for videos.
    for (const auto* list : { &m_bigPicVideoArray, &m_currentChannelVideoArray }) {
        for (const auto& item : *list) {
            if (std::dynamic_pointer_cast<Video>(item))
                related.push_back(item);
        }
    }
    screen->setRelativeVideos(std::move(related));
    if (m_source != 1)
        screen->setIsNeedGetGameRelate(false);
    screen->playVideo_channel_playerType_entranceType(video, m_currentChannel, 0, 0);
    screen->setSourceType(m_source == 2 ? 10 : m_source == 3 ? 11 : 0);
    pushScreen(screen, true);
}

void LiveAndHotTableView::openLive(const std::shared_ptr<LiveDetail>& live)
{
    auto screen = std::make_shared<LivePlayingViewController>();
    if (m_source != 1)
        screen->setIsNeedGetGameRelate(false);
    screen->setLiveDetail(live);
    screen->setLiveSourceType(m_source);
    pushScreen(screen, false);
}

// Ads' displays and taps -----------------------------------------------------------

void LiveAndHotTableView::reportAd(bool tapped, const HyAd& ad, const std::string& position) const
{
    // An ad without custom data is reported with an empty title.
    DataReporter::trackEventAdvertisementWithIsTapped_withADID_withTitle_withPosition(tapped, ad.originalityId, ad.custom ? ad.custom->ad_title : "",
        position);
}

void LiveAndHotTableView::reportAdGame(const HyAd& ad, bool isGame, const std::string& position) const
{
    // An ad that names no game has nothing to report here, and the call does nothing.
    if (!ad.gameId.empty())
        DataReporter::trackEventGameDownloadWithGameCode_withGameName_withIsGame_withPositon(ad.gameId, ad.gameName, isGame, position);
}

// The live list ad's position text; none for a game's list without rooms.
std::optional<std::string> LiveAndHotTableView::liveAdReportPosition() const
{
    if (m_source == 1)
        return filled("头条/直播/%@/列表广告2位", m_clickColumn ? m_clickColumn->name : "");
    if (m_livesList.empty())
        return std::nullopt;
    auto first = std::dynamic_pointer_cast<LiveDetail>(m_livesList.front());
    // The inner call fills the left gap with the game type and the outer one the right, giving for
    // example "头条/游戏/端游/游戏直播/列表广告2位". If the first item isn't a room, the type falls back to "手游".
    return filled(filled("头条/游戏/%@/%@/列表广告2位", first && first->gameType == 2 ? "端游" : "手游"), "游戏直播");
}

// The grid ad's display position text; none for a game's empty grid.
std::optional<std::string> LiveAndHotTableView::gridAdReportPosition() const
{
    if (m_source == 1)
        return filled("头条/视频/%@/列表广告3位", channelName());
    if (m_currentChannelVideoArray.empty())
        return std::nullopt;
    // The game type is read from the first grid item. If that is the ad itself, the cast fails and
    // the text uses "手游".
    auto first = std::dynamic_pointer_cast<Video>(m_currentChannelVideoArray.front());
    return filled(filled("头条/游戏/%@/%@/列表广告3位", first && first->gameType == 2 ? "端游" : "手游"), "游戏视频");
}

// The grid's ad shows itself in its item view; the list reports the display.
void LiveAndHotTableView::reportGridAdDisplays(size_t first) const
{
    // Walks the same two places that gridCell fills for this row, so an ad is reported along with
    // the row that shows it.
    for (size_t index = first; index < first + 2 && index < m_currentChannelVideoArray.size(); ++index) {
        auto ad = std::dynamic_pointer_cast<HyAd>(m_currentChannelVideoArray[index]);
        auto position = ad ? gridAdReportPosition() : std::nullopt;
        if (position)
            reportAd(false, *ad, *position);
    }
}

void LiveAndHotTableView::showCarouselAd(HyAd& ad) const
{
    // The ad is told of its display for each source, while the report below is for source 1.
    ad.show();
    if (m_source == 1)
        reportAd(false, ad, filled("头条/视频/%@/轮播图广告2位", channelName()));
}

std::string LiveAndHotTableView::carouselAdTapPosition() const
{
    return filled("头条/视频/%@/轮播图广告1位", channelName());
}

std::string LiveAndHotTableView::channelName() const
{
    return m_currentChannel ? m_currentChannel->name : "";
}

// The carousel ------------------------------------------------------------------

long LiveAndHotTableView::numberOfPageInScrollView(NewsPageCell&)
{
    return static_cast<long>(m_bigPicVideoArray.size());
}

std::shared_ptr<ModelBase> LiveAndHotTableView::carouselItem(long index) const
{
    // The carousel asks by index and its array can be emptied meanwhile, so an index out of range
    // gives null. The callers treat that as a page without content.
    if (index < 0 || index >= static_cast<long>(m_bigPicVideoArray.size()))
        return nullptr;
    return m_bigPicVideoArray[static_cast<size_t>(index)];
}

// A black page with the item's picture and, over its corner, the ad badge.
std::shared_ptr<UIView> LiveAndHotTableView::pageView_cellForItemAtIndex(NewsPageCell& cell, long index)
{
    CGSize size = sizeForPageCell(cell);
    auto page = std::make_shared<UIView>(CGRectMake(0, 0, size.width, size.height));
    page->setBackgroundColor(UIColor::blackColor());
    page->setTag(index);
    auto item = carouselItem(index);
    // Without an item the page stays plain black, so the carousel still gets a view of the right
    // size.
    if (!item)
        return page;
    auto picture = std::make_shared<UIImageView>(page->bounds());
    picture->setContentMode(UIViewContentMode::ScaleAspectFill);
    picture->setClipsToBounds(true);
    setImageWithURL_placeholderImage(*picture, pageImageURL_cellForItemAtIndex(cell, index), UIImage::imageNamed(NewsPageCell::kPlaceholderName));
    page->addSubview(picture);
    // At a width of 320 the badge starts at 288 and ends at 313, 7 points from the right edge and
    // 7 from the top.
    auto badge = std::make_shared<UILabel>(CGRectMake(size.width - 32, 7, 25, 14));
    badge->setContentMode(UIViewContentMode::ScaleAspectFill);
    badge->setClipsToBounds(true);
    auto ad = std::dynamic_pointer_cast<HyAd>(item);
    auto badgePicture = ad && showsCarouselBadge() ? UIImage::imageNamed(carouselBadgeName) : nullptr;
    // The badge label is added to the page of a video too, but with a clear background, so it
    // can't be seen there.
    badge->setBackgroundColor(badgePicture ? UIColor::colorWithPatternImage(badgePicture) : UIColor::clearColor());
    page->addSubview(badge);
    // Building the page counts as the ad's display, so this is reached each time the carousel asks
    // for the ad's page.
    if (ad)
        showCarouselAd(*ad);
    return page;
}

std::string LiveAndHotTableView::pageTitle_cellForItemAtIndex(NewsPageCell&, long index)
{
    auto item = carouselItem(index);
    if (auto video = std::dynamic_pointer_cast<Video>(item))
        return video->title;
    auto ad = std::dynamic_pointer_cast<HyAd>(item);
    // An ad without custom data, like an index without an item, gives an empty title.
    return ad && ad->custom ? ad->custom->ad_title : "";
}

std::string LiveAndHotTableView::pageImageURL_cellForItemAtIndex(NewsPageCell&, long index)
{
    auto item = carouselItem(index);
    if (auto video = std::dynamic_pointer_cast<Video>(item))
        return video->bigPicUrl;
    auto ad = std::dynamic_pointer_cast<HyAd>(item);
    return ad && ad->custom ? ad->custom->ad_url : "";
}

std::optional<std::string> LiveAndHotTableView::pageSmallImageURL_cellForItemAtIndex(NewsPageCell&, long index)
{
    // Having no value tells the carousel that there is no small picture, which is the answer for
    // videos and for lists without a badge.
    if (!showsCarouselBadge() || !std::dynamic_pointer_cast<HyAd>(carouselItem(index)))
        return std::nullopt;
    return std::string(carouselBadgeName);
}

CGSize LiveAndHotTableView::sizeForPageCell(NewsPageCell&)
{
    // Half the width equals the carousel row's height: 320 gives 160, and 375 gives 187.5, the
    // same as scaled(160) in rowHeight. The two have to change together.
    return CGSizeMake(layoutWidth(), layoutWidth() / 2);
}

void LiveAndHotTableView::pageCell_didSelectAtIndex(NewsPageCell&, long index)
{
    auto item = carouselItem(index);
    if (!item)
        return;
    if (m_source == 1)
        DataReporter::trackEvenTOP10WithPageName_wihtPositon(filled("视频%@-轮播图", channelName()), videoListPlaceText(index + 1));
    if (auto video = std::dynamic_pointer_cast<Video>(item)) {
        // Wrapped as shared_ptr<Video> and not as the base type, or the any_cast in didTapCell
        // would not match and the tap would do nothing.
        didTapCell(std::any(video));
    } else if (auto ad = std::dynamic_pointer_cast<HyAd>(item)) {
        if (m_source == 1) {
            std::string position = carouselAdTapPosition();
            // Reported with the carousel's own position text. The ad's click() is left to
            // didTapCell below, so it isn't called here.
            reportAd(true, *ad, position);
            reportAdGame(*ad, ad->type != 2, position);
        }
        didTapCell(std::any(ad));
    }
}
