/*
 * Keeps the user's video columns, the column bar and the pager in step, and decides when the shown
 * list loads again. viewDidLoad shows the cached columns, later appearances ask for new ones
 * through refreshCategory, and the answer goes to reloadCategory_fromCache, which fills the bar
 * and the pager from m_subscribedColumnArray. Bar, pager and array share one index, so they have
 * to change together. Choosing a column sets m_currentChannel before refreshVideos reads it.
 * m_isRequestCategory holds back a second column request while one is running.
 */
#include "Controller/Video/HotViewController.h"

#include "Controller/Game/GameSearchScreen.h"
#include "Controller/Video/ClassificationView.h"
#include "Model/Video/Column.h"
#include "Model/Video/ColumnList.h"
#include "Protocol/Video/VideoColumnRequest.h"
#include "UIHelper/AHColumnView.h"
#include "UIHelper/AHColumnViewCell.h"
#include "UIHelper/ColumnControl.h"
#include "UIHelper/PullTableView.h"
#include "foundation/Protocol/ProtocolHelper.h"
#include "foundation/Utility.h"
#include "platform/foundation/Date.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UITabBarController.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/AppDelegate.h"
#include "shell/Config.h"
#include "shell/TabBarViewController.h"

#include <cmath>

namespace {

// refreshVideos cancels the requests filed under this key before it starts a new refresh, so it
// has to be the key those requests carry.
constexpr const char* videoListRequestKey = "VideoListRequestKey-faafbsrrq";

void showTabBar()
{
    if (auto app = AppDelegate::getAppDelegate(); app && app->tabBarViewController())
        app->tabBarViewController()->setTabbarHidden(false);
}

} // namespace

HotViewController::HotViewController() = default;

HotViewController::~HotViewController()
{
    // A reply that comes in after this point finds no delegate to call.
    if (m_request)
        m_request->delegate.reset();
}

std::shared_ptr<HotViewController> HotViewController::self()
{
    // shared_from_this needs an existing shared owner, so this can't be called from the
    // constructor.
    return std::static_pointer_cast<HotViewController>(shared_from_this());
}

VideoColumnRequest& HotViewController::request()
{
    // Made on first use because its delegate comes from self(), which has no owner yet during
    // construction.
    if (!m_request) {
        m_request = std::make_shared<VideoColumnRequest>();
        m_request->delegate = std::static_pointer_cast<RequestDelegate>(self());
    }
    return *m_request;
}

void HotViewController::viewDidLoad()
{
    ColumnPagerViewController::viewDidLoad();
    m_isFirstLoad = true;
    // The order matters: the array is filled before the pager is built, and the pager has to exist
    // before reloadCategory_fromCache, which otherwise returns after storing the columns and
    // leaves bar and pager untouched.
    m_subscribedColumnArray = request().loadSubscribedColumns();
    addColumnBarAndPager();
    reloadCategory_fromCache(request().getCacheData(), true);
}

void HotViewController::viewWillAppear(bool animated)
{
    ColumnPagerViewController::viewWillAppear(animated);
    if (auto* tabs = tabBarController()) {
        tabs->navigationItem()->setLeftBarButtonItem(nullptr);
        tabs->navigationItem()->setRightBarButtonItem(nullptr);
    }
    navigationItem()->setLeftBarButtonItem(Utility::navigationBackItemWithTarget_Selector([this] { back(); }));
    navigationItem()->setTitle("视频");
    navigationItem()->setRightBarButtonItem(Utility::navigationButtonItemWithImageName_hlImageName_frame_target_Selector("game_bar_button_search_n",
        "game_bar_button_search_s", CGRectMake(0, 0, 22, 22), [this] { searchButtonTapped(); }));
    refreshAfterEnterForeground();
}

void HotViewController::searchButtonTapped()
{
    GameSearchScreen::open(*this, "视频栏目列表", 4);
}

void HotViewController::viewWillAppearForDataReporter()
{
    showTabBar();
}

void HotViewController::viewWillDisappearForDataReporter()
{
    if (m_currentChannel)
        DataReporter::trackEventPageEndWithPageName("视频-" + m_currentChannel->name);
}

void HotViewController::refreshAfterEnterForeground()
{
    refreshCategory();
    // The first appearance just asks for the columns. From the second one on, the shown column's
    // videos are checked as well.
    if (m_isFirstLoad) {
        m_isFirstLoad = false;
        return;
    }
    refreshVideos();
}

void HotViewController::clearMemory()
{
    if (m_request)
        m_request->cancel();
    // If a cancelled request sends no reply, nothing else would clear this flag, and
    // refreshCategory would return early from then on.
    m_isRequestCategory = false;
    m_currentChannel = nullptr;
    m_subscribedColumnArray.clear();
    m_allColumnArray.clear();
    if (auto list = currentHotTableView())
        list->clearMemory();
    // Passing true keeps the empty list from being saved over the user's stored columns.
    reloadCategory_fromCache({}, true);
}

// The columns ----------------------------------------------------------------------

long HotViewController::indexOfCurrentChannel() const
{
    // Both no channel and a channel that has left the list give 0, the first column.
    if (!m_currentChannel)
        return 0;
    return static_cast<long>(Column::indexOfColumnId(m_subscribedColumnArray, m_currentChannel->columnId).value_or(0));
}

void HotViewController::reloadCategory_fromCache(const std::vector<std::shared_ptr<Column>>& columns, bool fromCache)
{
    m_subscribedColumnArray = columns;
    // Columns that came from the cache are not written back. A network answer or the user's own
    // edit is.
    if (!fromCache)
        request().saveSubscribedColumns(columns);
    if (!m_horizontalTableView)
        return;
    m_horizontalTableView->reloadData();
    // The pager has already been reloaded at this point, so an empty list leaves it without
    // columns and just the bar remains to be hidden.
    if (m_subscribedColumnArray.empty()) {
        m_columnControl->setHidden(true);
        return;
    }
    m_columnControl->setSubscibedColumns_andAvailableColumns(ColumnItems(m_subscribedColumnArray.begin(), m_subscribedColumnArray.end()), ColumnItems());
    m_columnControl->setHidden(false);
    // The index is looked up again after the change. If the current channel moved from place 1 to
    // place 3, the bar selects 3 and the user stays on the same column.
    m_columnControl->selectItemAtIndex(indexOfCurrentChannel());
}

void HotViewController::refreshCategory()
{
    // Both halves of the first test are needed: after a successful answer but without a current
    // channel, the columns are asked for again.
    if ((VideoColumnRequest::haveRequestSuccessed() && m_currentChannel) || m_isRequestCategory)
        return;
    m_isRequestCategory = true;
    // With no channel there is nothing worth keeping on the page, so it shows the loading state.
    // The reply handlers end the hold set here.
    if (!m_currentChannel) {
        if (auto list = currentHotTableView()) {
            list->contentTableView()->setHoldTableState(true);
            list->contentTableView()->showLoading();
        }
    }
    request().getColumn();
}

void HotViewController::refreshVideos()
{
    auto list = currentHotTableView();
    if (!m_currentChannel || !list)
        return;
    // A column without a stored date gets Date(0), which is so long ago that it counts as due.
    // Past dates give negative intervals, hence fabs, which also makes a date far in the future
    // due after the clock was set back.
    auto last = Config::lastRefreshDateForKey(HotTableView::refreshTimeKeyForColumnID(m_currentChannel->columnId)).value_or(Date(0));
    bool due = std::fabs(last.timeIntervalSinceNow()) > refreshInterval;
    // A recent answer is enough only if the list has something to show. When both carousel and
    // grid are empty it is asked for again whatever its age.
    if (!due && (!list->bigPicVideoArray().empty() || !list->currentChannelVideoArray().empty()))
        return;
    ProtocolHelper::cancelSameKeyRequestsWithKey(videoListRequestKey);
    list->startRefresh();
}

void HotViewController::needToRefreshCategory()
{
    refreshCategory();
}

void HotViewController::requestSuccessed_result(RequestHelper&, const RequestResult& result)
{
    m_isRequestCategory = false;
    // A result that isn't a ColumnList leaves this empty and is handled like an empty answer.
    auto columns = VideoColumnRequest::Columns();
    if (auto list = result.modelAs<ColumnList>()) {
        for (const auto& item : list->array)
            columns.push_back(std::static_pointer_cast<Column>(item));
    }
    // Returning here, before reloadCategory_fromCache, keeps an empty first answer from being
    // saved as the user's columns.
    if (columns.empty() && !m_currentChannel) {
        showListState(false);
        return;
    }
    if (auto list = currentHotTableView())
        list->contentTableView()->setHoldTableState(false);
    reloadCategory_fromCache(columns, false);
}

void HotViewController::requestFailed_errorCode(RequestHelper&, int32_t)
{
    m_isRequestCategory = false;
    // A failure replaces the page just when no column has been chosen yet. Otherwise the columns
    // and videos on screen stay and the hold is released.
    if (!m_currentChannel) {
        showListState(true);
        return;
    }
    if (auto list = currentHotTableView())
        list->contentTableView()->setHoldTableState(false);
}

// The pager ------------------------------------------------------------------------

std::shared_ptr<LiveAndHotTableView> HotViewController::makeColumnList()
{
    auto list = std::make_shared<HotTableView>();
    // The list keeps a weak pointer, so it doesn't keep this controller alive.
    list->hotDelegate = std::static_pointer_cast<HotTableViewDelegate>(self());
    list->setIsControlTabbar(true);
    return list;
}

std::shared_ptr<AHColumnViewCell> HotViewController::columnView_cellForColumnAtIndex(AHColumnView& pager, long index)
{
    std::shared_ptr<LiveAndHotTableView> list;
    // columnPage hands the page's list back through its third argument, and the lines below use it
    // without a null check.
    auto page = columnPage(pager, pageIdentifier, list);
    if (index >= 0 && index < static_cast<long>(m_subscribedColumnArray.size()))
        showColumnInList(*list, m_subscribedColumnArray[static_cast<size_t>(index)]);
    list->mTableView()->showLoading();
    return page;
}

std::shared_ptr<HotTableView> HotViewController::currentHotTableView()
{
    // Gives null when there is no current list or it is of another type, so callers test the
    // result.
    return std::dynamic_pointer_cast<HotTableView>(currentList());
}

// The column bar -------------------------------------------------------------------

bool HotViewController::respondsToSelector(std::string_view selector) const
{
    // An optional method that is overridden also has to be named here, or callers that ask first
    // will skip it.
    return selector == "didSelectedItemAtIndex_inSubscribedColumns" || selector == "isItemDisable" || selector == "subscribedItemChanged"
        || selector == "dicConfirmBtnClicked" || selector == "didSelectFinished";
}

void HotViewController::didSelectedItemAtIndex_inSubscribedColumns(long index, const ColumnItems&)
{
    if (index < 0 || index >= static_cast<long>(m_subscribedColumnArray.size()))
        return;
    // The column comes from this controller's own array, not from the columns the bar passes
    // along, so the index check above covers the access.
    auto column = m_subscribedColumnArray[static_cast<size_t>(index)];
    DataReporter::trackEventSecondTabTapWithFirstName_withSecondeName_withThirdName("头条", "视频", "_" + column->name);
    bool moved = showColumnPage(index);
    bool same = m_currentChannel && m_currentChannel->columnId == column->columnId;
    if (same) {
        // Tapping the current column again does something just when a sub-column is chosen:
        // loading the column anew clears that choice and returns to the whole column.
        if (auto list = currentHotTableView(); list && list->selectedSubColumn()) {
            list->loadCacheVideosWithColumn(column);
            refreshVideos();
        }
    } else {
        // The end of the old page is reported before m_currentChannel is overwritten, since its
        // name is read from there.
        if (m_currentChannel)
            DataReporter::trackEventPageEndWithPageName("视频-" + m_currentChannel->name);
        m_currentChannel = column;
        DataReporter::trackEventPageStartWithPageName("视频-" + column->name);
        // When showColumnPage did not move the pager, the current list is taken from what is on
        // screen. This has to happen before refreshVideos, which works on the current list.
        if (!moved)
            m_currentTableView = listOnScreen();
        refreshVideos();
    }
    showTabBar();
}

bool HotViewController::isItemDisable(const ModelBase& item)
{
    const auto* column = dynamic_cast<const Column*>(&item);
    return !column || !Column::indexOfColumnId(m_allColumnArray, column->columnId);
}

void HotViewController::subscribedItemChanged(const ColumnItems& items)
{
    std::vector<std::shared_ptr<Column>> columns;
    for (const auto& item : items) {
        // Items that are not Columns are dropped. What remains, in the user's order, is saved
        // because the reload below passes false.
        if (auto column = std::dynamic_pointer_cast<Column>(item))
            columns.push_back(column);
    }
    reloadCategory_fromCache(columns, false);
}

void HotViewController::dicConfirmBtnClicked()
{
    if (auto* tabs = tabBarController()) {
        tabs->navigationItem()->setTitleView(nullptr);
        tabs->navigationItem()->setTitle("自定义栏目");
        tabs->navigationItem()->setRightBarButtonItem(nullptr);
    }
}

void HotViewController::didSelectFinished()
{
    if (auto* tabs = tabBarController())
        tabs->navigationItem()->setTitleView(m_classificationView);
    if (auto listener = delegate.lock())
        listener->columnControlDidSelectedFinished();
}
