/*
 * Loads the live rooms of the selected column in pages and shows them with at most one placed ad
 * among them. Refresh and load-more set m_pageIndex, getLiveList sends it with the column's id,
 * and takePage replaces or extends m_livesList. A first page may also start the ad request, which
 * answers through the same delegate methods and ends in placeAd. Rows for drawing and tapping are
 * then read from m_livesList, where the dynamic type of an element tells a room from an ad. A
 * column must be set before anything is fetched.
 */
#include "Controller/Video/LiveTableView.h"

#include "Controller/Video/LiveCell.h"
#include "Controller/Video/LivePlayingViewController.h"
#include "Model/Video/Column.h"
#include "Model/Video/LiveDetailList.h"
#include "Protocol/Video/LiveListRequest.h"
#include "UIHelper/PullTableView.h"
#include "foundation/Model/LiveDetail.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/StringFormat.h"
#include "platform/ui/UIImage.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/AppDelegate.h"
#include "shell/Config.h"
#include "shell/Model/HyAd.h"
#include "shell/Model/HyAdCustom.h"
#include "shell/NavigationController.h"
#include "shell/Protocol/HYRequester.h"
#include "shell/TabBarViewController.h"

#include <cmath>

namespace {

// Taps on rows 0 to 9 are reported by rank.
constexpr long kReportedRows = 10;

std::shared_ptr<HyAd> adAt(const std::vector<std::shared_ptr<ModelBase>>& list, size_t index)
{
    // Null means either that the index is past the end or that the row is not an ad, so callers
    // need no range check of their own.
    return index < list.size() ? std::dynamic_pointer_cast<HyAd>(list[index]) : nullptr;
}

std::shared_ptr<LiveDetail> liveAt(const std::vector<std::shared_ptr<ModelBase>>& list, size_t index)
{
    return index < list.size() ? std::dynamic_pointer_cast<LiveDetail>(list[index]) : nullptr;
}

} // namespace

std::shared_ptr<LiveTableView> LiveTableView::create()
{
    return std::make_shared<LiveTableView>();
}

LiveTableView::LiveTableView()
{
    setBackgroundColor(UIColor::clearColor());
    m_livesTableView = std::make_shared<PullTableView>(CGRectZero);
}

LiveTableView::~LiveTableView()
{
    // Both requests are created on first use and may still be null here.
    if (m_liveRequest)
        m_liveRequest->cancel();
    if (m_hyRequest)
        m_hyRequest->cancel();
}

std::string LiveTableView::refreshDateKey(int64_t columnId)
{
    // The column id is part of the key, so refreshing one column does not make another look fresh.
    // A change to the text would orphan the dates already stored under it.
    return "Liveslist_last_refresh_date_key_" + std::to_string(columnId) + "-fdlajflkj";
}

std::shared_ptr<Column> LiveTableView::makeColumn(int64_t columnId, const std::string& name)
{
    auto column = std::make_shared<Column>();
    column->columnId = columnId;
    column->name = name;
    return column;
}

int64_t LiveTableView::columnIdOf(const Column& column)
{
    return column.columnId;
}

std::string LiveTableView::columnNameOf(const Column& column)
{
    return column.name;
}

std::vector<std::shared_ptr<ModelBase>> LiveTableView::modelsOf(const std::vector<std::shared_ptr<Column>>& columns)
{
    // The range constructor converts each Column pointer to a ModelBase pointer; the new vector
    // shares the columns and does not copy them.
    return { columns.begin(), columns.end() };
}

void LiveTableView::loadSubviewWithFrame(const CGRect& frame)
{
    setFrame(frame);
    // The table takes this view as a shared pointer, which the constructor cannot provide yet.
    // That is why the wiring is done here, and why this must run before the list can show or fetch
    // rows.
    auto self = std::static_pointer_cast<LiveTableView>(sharedView());
    m_livesTableView->setFrame(bounds());
    m_livesTableView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    m_livesTableView->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    m_livesTableView->setAlwaysBounceVertical(true);
    m_livesTableView->setAlwaysBounceHorizontal(false);
    m_livesTableView->setBackgroundColor(UIColor::whiteColor());
    m_livesTableView->setRefreshViewHidden(false);
    // There is nothing to continue from until takePage has seen a total.
    m_livesTableView->setLoadMoreViewHidden(true);
    m_livesTableView->setPullDelegate(self);
    m_livesTableView->setDelegate(self);
    m_livesTableView->setDataSource(self);
    m_livesTableView->registerClass_forCellReuseIdentifier<LiveCell>(LiveCell::kReuseIdentifier);
    addSubview(m_livesTableView);
}

// Creates the request on first use with this view as its delegate, so its answers arrive in
// requestSuccessed_result and requestFailed_errorCode.
const std::shared_ptr<LiveListRequest>& LiveTableView::liveRequest()
{
    if (!m_liveRequest) {
        m_liveRequest = std::make_shared<LiveListRequest>();
        m_liveRequest->isPersistenceCache = true;
        m_liveRequest->delegate = std::static_pointer_cast<LiveTableView>(sharedView());
    }
    return m_liveRequest;
}

// Refreshes when the column has no stored date, when that date is at least kRefreshInterval old,
// or when there are no rows. Without a column there is nothing to ask for.
void LiveTableView::autoRefresh()
{
    if (!m_clickColumn)
        return;
    auto last = Config::lastRefreshDateForKey(refreshDateKey(m_clickColumn->columnId));
    // The interval to a past date is negative, hence fabs: a refresh 25 seconds ago gives -25, and
    // 25 >= 20 is stale, while 12 seconds ago is still fresh.
    bool stale = !last || std::fabs(last->timeIntervalSinceNow()) >= kRefreshInterval;
    if (stale || m_livesList.empty())
        m_livesTableView->startRefreshing();
}

// Drops the rows but keeps the column and its stored refresh date. The next autoRefresh fetches
// all the same, because the list is empty.
void LiveTableView::clearMemory()
{
    m_pageIndex = 1;
    m_livesList.clear();
    m_totalLives = 0;
    m_livesTableView->reloadData();
}

void LiveTableView::pullTableViewDidTriggerRefresh(PullTableView&)
{
    // Without a column the list cannot fetch for itself, so it hands the pull-down to its owner.
    if (!m_clickColumn) {
        if (auto owner = delegate())
            owner->columnRefresh();
        return;
    }
    m_pageIndex = 1;
    // A refresh supersedes whatever page is still on its way.
    liveRequest()->cancel();
    getLiveList();
}

void LiveTableView::pullTableViewDidTriggerLoadMore(PullTableView&)
{
    // Raised before the request, since getLiveList reads it; requestFailed_errorCode takes the
    // step back if the page does not arrive.
    ++m_pageIndex;
    getLiveList();
}

void LiveTableView::getLiveList()
{
    if (!m_clickColumn)
        return;
    liveRequest()->LivesListWithParams_source(
        Dictionary { { "pageIndex", std::to_string(m_pageIndex) }, { "gameId", std::to_string(m_clickColumn->columnId) } }, m_requestSource);
}

void LiveTableView::requestSuccessed_result(RequestHelper& request, const RequestResult& result)
{
    // Both requests report to this delegate, so they are told apart by address. An ad answer must
    // not reach takePage, which would read it as a page of rooms.
    if (m_hyRequest && &request == m_hyRequest.get()) {
        placeAd(result);
        m_livesTableView->reloadData();
        return;
    }
    takePage(result);
}

// Page 1 (or 0, the index before anything was set) replaces the rows; later pages are appended
// without the rooms already shown. The total, the refresh date and the table's loading state are
// then brought up to date in either case.
void LiveTableView::takePage(const RequestResult& result)
{
    auto page = result.modelForKey<LiveDetailList>("list");
    if (m_pageIndex <= 1) {
        // Cleared even when the answer holds no list, so an empty first page leaves an empty
        // table. An ad placed earlier goes too, which is why one is requested again below.
        m_livesList.clear();
        if (page)
            m_livesList.assign(page->begin(), page->end());
        if (Config::enableAD()) {
            if (!m_hyRequest) {
                m_hyRequest = std::make_shared<HYRequester>();
                m_hyRequest->delegate = std::static_pointer_cast<LiveTableView>(sharedView());
            }
            m_hyRequest->getHYADWithGroup(kAdGroup);
        }
    } else if (page) {
        // Fixed before the loop so that new rooms are compared only with rows from earlier pages.
        // Rooms can move to a later page between two requests: if room 20 slips to place 21, page
        // 2 brings it again and it is skipped here.
        size_t shown = m_livesList.size();
        for (const auto& element : *page) {
            // Null for an element that is not a room; the inner loop is then skipped and the
            // element is appended unchecked.
            auto live = std::dynamic_pointer_cast<LiveDetail>(element);
            bool repeated = false;
            for (size_t index = 0; live && index < shown && !repeated; ++index) {
                auto known = liveAt(m_livesList, index);
                repeated = known && known->liveId == live->liveId;
            }
            if (!repeated)
                m_livesList.push_back(element);
        }
    }
    m_totalLives = result.value["total"].longValue();
    if (m_clickColumn)
        Config::setLastRefreshDate_forKey(Date::now(), refreshDateKey(m_clickColumn->columnId));
    m_livesTableView->setRequestFailed(false);
    m_livesTableView->reloadData();
    // With pages of 20 and a total of 45, page 2 gives 40 < 45 and load-more stays, while page 3
    // gives 60 and hides it. A missing or empty page also ends the list, whatever the total says.
    bool lastPage = static_cast<long>(m_pageIndex) * LiveListRequest::pageSize >= m_totalLives || !page || page->count() == 0;
    m_livesTableView->setLoadMoreViewHidden(lastPage);
    m_livesTableView->stopRefreshing();
    m_livesTableView->stopLoadingMore();
    auto owner = delegate();
    if (owner && !m_livesList.empty()) {
        // Null if row 0 is not a room, in which case the owner gets an empty title.
        auto first = liveAt(m_livesList, 0);
        owner->liveControllerTitleCallBackWith(first ? first->gameName : std::string());
    }
}

// Puts the ad in the second row. It needs at least one room, so it does not stand alone or come
// first.
void LiveTableView::placeAd(const RequestResult& result)
{
    auto ad = result.modelForKey<HyAd>(kAdPosition);
    if (!ad || m_livesList.empty())
        return;
    for (size_t index = 0; index < m_livesList.size(); ++index) {
        // An ad already in the list stays and the new one is dropped, which keeps the list to one
        // placed ad.
        if (adAt(m_livesList, index))
            return;
    }
    if (m_livesList.size() >= 2)
        m_livesList.insert(m_livesList.begin() + 1, ad);
    else
        m_livesList.push_back(ad);
}

void LiveTableView::requestFailed_errorCode(RequestHelper& request, int32_t)
{
    // A failed ad request leaves the rooms and the table's state as they are.
    if (m_hyRequest && &request == m_hyRequest.get())
        return;
    // Undoes the step made by load-more: if page 3 fails the index returns to 2, and the next
    // attempt asks for 3 again. A failed first page stays at 1.
    if (m_pageIndex > 1)
        --m_pageIndex;
    m_livesTableView->stopRefreshingUnRefreshDate();
    m_livesTableView->stopLoadingMore();
    m_livesTableView->setRequestFailed(true);
    m_livesTableView->refreshTable();
}

bool LiveTableView::tapPageToRefreshWhenTableIsEmpty()
{
    // A tap on the empty page retries only after a failure, not when the server simply had no
    // rooms.
    return m_livesTableView->requestFailed();
}

std::string LiveTableView::tipMessage()
{
    return m_livesTableView->requestFailed() ? "加载失败，点击这里重新试试" : "主播们去拯救地球了，马上就回来哦！";
}

std::shared_ptr<UIImage> LiveTableView::tipIcon()
{
    return UIImage::imageNamed("emptyOrFailState");
}

bool LiveTableView::respondsToSelector(std::string_view selector) const
{
    // Lists by name the pull-table callbacks this class offers. A further one has to be added here
    // as well, or a caller that asks first is told it is missing.
    return selector == "pullTableViewDidTriggerRefresh" || selector == "pullTableViewDidTriggerLoadMore"
        || selector == "tapPageToRefreshWhenTableIsEmpty" || selector == "tipMessage" || selector == "tipIcon";
}

void LiveTableView::scrollViewWillBeginDragging(UIScrollView& scrollView)
{
    auto app = AppDelegate::getAppDelegate();
    // Scrolling is passed on to the tab bar controller only while m_isControlTabbar is set; the
    // app or its controller may be absent.
    if (m_isControlTabbar && app && app->tabBarViewController())
        app->tabBarViewController()->scrollViewWillBeginDragging(scrollView);
}

void LiveTableView::scrollViewDidScroll(UIScrollView& scrollView)
{
    auto app = AppDelegate::getAppDelegate();
    if (m_isControlTabbar && app && app->tabBarViewController())
        app->tabBarViewController()->scrollViewDidScroll(scrollView);
}

long LiveTableView::tableView_numberOfRowsInSection(UITableView&, long)
{
    return static_cast<long>(m_livesList.size());
}

CGFloat LiveTableView::tableView_heightForRowAtIndexPath(UITableView&, const NSIndexPath&)
{
    return LiveCell::kRowHeight;
}

// Builds the place name for ad reports: source 1 uses the column's name, other sources the game
// type of the first room, where 2 gives "端游" and anything else "手游". An empty list gives an empty
// string for those other sources.
std::string LiveTableView::adReportPosition() const
{
    std::string name = m_clickColumn ? m_clickColumn->name : std::string();
    if (m_requestSource == 1)
        return "头条/直播/" + name + "/列表广告2位";
    if (m_livesList.empty())
        return {};
    auto first = liveAt(m_livesList, 0);
    return std::string("头条/游戏/") + (first && first->gameType == 2 ? "端游" : "手游") + "/游戏直播/列表广告2位";
}

std::shared_ptr<UITableViewCell> LiveTableView::tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<LiveCell>(tableView.dequeueReusableCellWithIdentifier_forIndexPath(LiveCell::kReuseIdentifier, indexPath));
    if (!cell)
        return cell;
    auto index = static_cast<size_t>(indexPath.row());
    if (auto live = liveAt(m_livesList, index)) {
        cell->loadWithLiveDetail(*live);
    } else if (auto ad = adAt(m_livesList, index)) {
        cell->loadWithAd(*ad);
        // Runs whenever the row's cell is requested, so an ad scrolled away and back can be shown
        // and reported again.
        ad->show();
        if (std::string position = adReportPosition(); !position.empty())
            DataReporter::trackEventAdvertisementWithIsTapped_withADID_withTitle_withPosition(false, ad->originalityId,
                ad->custom ? ad->custom->ad_title : std::string(), position);
    }
    return cell;
}

void LiveTableView::tableView_didSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath)
{
    openRow(indexPath.row());
}

void LiveTableView::openRow(long row)
{
    auto index = static_cast<size_t>(row);
    if (auto live = liveAt(m_livesList, index)) {
        auto room = std::make_shared<LivePlayingViewController>();
        // The flag is switched off for rooms opened from any source but 1, and before the push, so
        // the room has its settings when it appears.
        if (m_requestSource != 1)
            room->setIsNeedGetGameRelate(false);
        room->setLiveDetail(live);
        room->setLiveSourceType(m_requestSource);
        if (auto app = AppDelegate::getAppDelegate(); app && app->navigationConroller())
            app->navigationConroller()->pushViewController_animated(room, false);
        DataReporter::trackEventVideoListTapWithType_WithTitle("直播", live->liveTitle);
    } else if (auto ad = adAt(m_livesList, index)) {
        ad->click();
        std::string position = adReportPosition();
        DataReporter::trackEventAdvertisementWithIsTapped_withADID_withTitle_withPosition(true, ad->originalityId,
            ad->custom ? ad->custom->ad_title : std::string(), position);
        // The download report is made only for an ad that names a game; an ad of type 2 is
        // reported as not being a game.
        if (!ad->gameId.empty())
            DataReporter::trackEventGameDownloadWithGameCode_withGameName_withIsGame_withPositon(ad->gameId, ad->gameName, ad->type != 2, position);
    }
    // Counts the row as displayed, ad included. Rows start at 0 and reported places at 1, so a tap
    // on row 1 is sent as "第2位" and the last one reported is "第10位".
    if (m_requestSource == 1 && row < kReportedRows) {
        std::string name = m_clickColumn ? m_clickColumn->name : std::string();
        DataReporter::trackEvenTOP10WithPageName_wihtPositon("直播" + name + "-列表", "第" + std::to_string(row + 1) + "位");
    }
}
