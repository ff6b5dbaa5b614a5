/*
 * Runs the video section's screen: it picks the chosen segment's columns from cached answers, puts
 * them on the bar, and has the shown column's list fetch its own videos or live rooms. Cached data
 * is laid out first; refreshCategory then asks for newer columns and live sections, and each
 * usable answer comes back through loadCachedCategory and reloadCategory. Choosing a column goes
 * through selectColumn, which moves the pager, records m_currentChannel and calls refreshVideos.
 * The bar and the pager both index into m_subscribedColumnArray, so the two must be refilled
 * together. The requests are created in viewDidLoad, and several methods use them without a null
 * check, so they must not run before it.
 */
#include "Controller/Video/LiveAndHotViewController.h"

#include "Controller/Game/GameSearchScreen.h"
#include "Model/Video/Column.h"
#include "Model/Video/ColumnList.h"
#include "Model/Video/LiveSection.h"
#include "Model/Video/LiveSectionList.h"
#include "Protocol/Video/LiveSectionRequest.h"
#include "Protocol/Video/VideoColumnRequest.h"
#include "UIHelper/AHColumnView.h"
#include "UIHelper/AHColumnViewCell.h"
#include "UIHelper/ColumnControl.h"
#include "UIHelper/CustomSegmentedControl.h"
#include "UIHelper/PullTableView.h"
#include "foundation/Protocol/ProtocolHelper.h"
#include "foundation/Utility.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIScreen.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/AppDelegate.h"
#include "shell/Config.h"
#include "shell/TabBarViewController.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* pageIdentifier = "cellidentifier";
// These two names are both the labels on the segmented control and the keys that reloadCategory
// compares with the top-level column names. Changing one to alter the label would also stop its
// columns from being found.
constexpr const char* mobileGames = "手游";
constexpr const char* pcGames = "端游";

// Fills the column id into the first "%@" of a key pattern: "livesTableView+%@224234ddsa" with id
// 12 gives "livesTableView+12224234ddsa". The pattern is taken by value because it is edited in
// place, and one without "%@" comes back unchanged.
std::string withColumnId(std::string pattern, int64_t columnId)
{
    if (auto at = pattern.find("%@"); at != std::string::npos)
        pattern.replace(at, 2, std::to_string(columnId));
    return pattern;
}

} // namespace

LiveAndHotViewController::LiveAndHotViewController() = default;

// Detaches the screen from both requests so that a late answer finds no receiver here. The null
// checks cover a screen destroyed before viewDidLoad created them.
LiveAndHotViewController::~LiveAndHotViewController()
{
    if (m_videoRequest)
        m_videoRequest->delegate.reset();
    if (m_liveRequest)
        m_liveRequest->delegate.reset();
}

// Needs the screen to be owned by a shared_ptr already, so it cannot be used in the constructor;
// that is why the delegates are wired up in viewDidLoad.
std::shared_ptr<LiveAndHotViewController> LiveAndHotViewController::self()
{
    return std::static_pointer_cast<LiveAndHotViewController>(shared_from_this());
}

void LiveAndHotViewController::loadView()
{
    auto root = std::make_shared<UIView>(UIScreen::mainScreen().applicationFrame());
    root->setBackgroundColor(UIColor::whiteColor());
    setView(root);
}

void LiveAndHotViewController::viewDidLoad()
{
    ColumnPagerViewController::viewDidLoad();
    m_isFirstLoad = true;
    m_videoRequest = std::make_shared<VideoColumnRequest>();
    m_videoRequest->delegate = std::static_pointer_cast<RequestDelegate>(self());
    m_liveRequest = std::make_shared<LiveSectionRequest>();
    m_liveRequest->delegate = std::static_pointer_cast<RequestDelegate>(self());

    m_segmentedControl = std::make_shared<CustomSegmentedControl>(CGRectMake(0, 0, 140, 28));
    m_segmentedControl->setBackgroundColor(UIColor::whiteColor());
    // Dividing by 255.0 keeps the fractions: 104 / 255.0 is about 0.41, while the integer division
    // 104 / 255 would give 0.
    m_segmentedControl->setTintColor(UIColor(104 / 255.0, 109 / 255.0, 119 / 255.0, 1));
    m_segmentedControl->setTitleNormalColor(UIColor::grayColor());
    m_segmentedControl->setTitleSelectedColor(UIColor::whiteColor());
    // Has to come before the stored index is set: m_currentSegIndex is written only in the
    // delegate callback, so a restored segment reaches it only when the control reports the
    // selection to this screen.
    m_segmentedControl->setDelegate(self());
    m_segmentedControl->setSegmentedItemTitles(Array { mobileGames, pcGames });
    m_segmentedControl->setSelectedSegmentIndex(NSUserDefaults::standardUserDefaults()->integerForKey(segmentIndexKey));
    navigationItem()->setTitleView(m_segmentedControl);
    // The button closures hold a bare this, so the bar items must not be triggered after the
    // screen is gone.
    navigationItem()->setLeftBarButtonItem(Utility::navigationBackItemWithTarget_Selector([this] { back(); }));
    navigationItem()->setRightBarButtonItem(Utility::navigationButtonItemWithImageName_hlImageName_frame_target_Selector("game_bar_button_search_n",
        "game_bar_button_search_s", CGRectMake(0, 0, 22, 22), [this] { searchButtonTapped(); }));

    // On this first call m_isFirstLoad is still true, so only the column requests go out. No list
    // is needed yet, since the bar and the pager are added below.
    refreshAfterEnterForeground();
    m_subscribedColumnArray = m_videoRequest->loadSubscribedColumns();
    addColumnBarAndPager();
    m_horizontalTableView->reloadData();
    // Runs after the bar has been added, because reloadCategory stops before filling or selecting
    // anything while m_columnControl is null.
    loadCachedCategory();
}

// Asks for the columns at each appearance, not for the videos; those follow from the columns'
// answer, which ends in refreshVideos.
void LiveAndHotViewController::viewWillAppear(bool animated)
{
    ColumnPagerViewController::viewWillAppear(animated);
    refreshCategory();
}

std::string LiveAndHotViewController::segmentTitle() const
{
    return m_currentSegIndex == 0 ? mobileGames : pcGames;
}

// The columns ----------------------------------------------------------------------

void LiveAndHotViewController::loadCachedCategory()
{
    m_liveSectionArray = m_liveRequest->getCacheData();
    reloadCategory(m_videoRequest->getCacheData());
}

// Builds the live column from the known sections, with id 0 and one sub-column per section
// carrying its gameId and gameName. Two sections give column 0 with two sub-columns; a null
// section list gives a column with none.
std::shared_ptr<Column> LiveAndHotViewController::liveColumn() const
{
    auto live = std::make_shared<Column>();
    live->name = LiveAndHotTableView::liveColumnName;
    live->columnId = 0;
    live->column = std::make_shared<ColumnList>();
    for (size_t index = 0; m_liveSectionArray && index < m_liveSectionArray->count(); ++index) {
        auto section = m_liveSectionArray->objectAtIndex<LiveSection>(index);
        auto sub = std::make_shared<Column>();
        sub->columnId = section->gameId;
        sub->name = section->gameName;
        live->column->array.push_back(sub);
    }
    return live;
}

// Finds the top-level column named after the chosen segment and shows its sub-columns. When the
// input is empty nothing changes; when no name matches or the match has no sub-columns, the
// previous m_subscribedColumnArray stays and is laid out again.
void LiveAndHotViewController::reloadCategory(const std::vector<std::shared_ptr<Column>>& columns)
{
    if (columns.empty())
        return;
    std::shared_ptr<Column> top;
    for (const auto& column : columns) {
        if (column && column->name == segmentTitle()) {
            top = column;
            break;
        }
    }
    if (top && top->column && top->column->count() > 0) {
        m_subscribedColumnArray.clear();
        for (const auto& sub : top->column->array)
            m_subscribedColumnArray.push_back(std::static_pointer_cast<Column>(sub));
        // Inserting at begin() + 1 is valid because the count check above guarantees at least one
        // column. Columns A, B, C become A, live, B, C.
        if (m_currentSegIndex == 1 && m_liveSectionArray && m_liveSectionArray->count() > 0)
            m_subscribedColumnArray.insert(m_subscribedColumnArray.begin() + 1, liveColumn());
    }
    if (!m_columnControl)
        return;
    if (m_subscribedColumnArray.empty()) {
        m_columnControl->setHidden(true);
        return;
    }
    // Each answer lays the columns out again: a bar already showing them
    // keeps its selection, so that one opening reports its column once.
    if (m_columnControl->selectIndex() >= 0 && isShownOnTheBar(m_subscribedColumnArray)) {
        m_columnControl->setHidden(false);
        return;
    }
    ColumnItems bar(m_subscribedColumnArray.begin(), m_subscribedColumnArray.end());
    m_columnControl->setSubscibedColumns_andAvailableColumns(bar, ColumnItems());
    m_columnControl->setHidden(false);
    m_columnControl->selectItemAtIndex(0);
}

bool LiveAndHotViewController::isAskingForColumns() const
{
    return (m_videoRequest && m_videoRequest->isRequesting()) || (m_liveRequest && m_liveRequest->isRequesting());
}

// Compares length, order, id and name; the four-iterator std::equal returns false for lists of
// different length instead of reading past the shorter one. Sub-columns are not compared, so new
// live sections alone do not make the bar start over.
bool LiveAndHotViewController::isShownOnTheBar(const std::vector<std::shared_ptr<Column>>& columns) const
{
    const ColumnItems& shown = m_columnControl->subscribedColumnArray();
    return std::equal(columns.begin(), columns.end(), shown.begin(), shown.end(), [](const auto& column, const auto& item) {
        auto onBar = std::dynamic_pointer_cast<Column>(item);
        return onBar && onBar->columnId == column->columnId && onBar->name == column->name;
    });
}

void LiveAndHotViewController::segmentedControl_didSelectedItemAtIndex(CustomSegmentedControl&, long index)
{
    m_currentSegIndex = index;
    NSUserDefaults::standardUserDefaults()->setInteger_forKey(index, segmentIndexKey);
    // Emptied before the cache is read, so that a segment without cached columns hides the bar
    // instead of keeping the other segment's columns.
    m_subscribedColumnArray.clear();
    if (!m_videoRequest)
        return;
    loadCachedCategory();
    // The bar and the pager may not exist yet when the stored segment is restored in viewDidLoad,
    // hence the checks here and below.
    if (m_columnControl)
        m_columnControl->selectItemAtIndex(0);
    if (m_horizontalTableView)
        m_horizontalTableView->reloadData();
    refreshCategory();
}

// Tells whether the date stored under the key is more than refreshInterval away. Past dates give
// negative intervals, -600 for ten minutes ago, so the absolute value is compared; a date far in
// the future, as after a clock change, is due as well. A missing date counts as Date(0) and is
// therefore due.
bool LiveAndHotViewController::isDateDue(const std::string& key) const
{
    auto date = Config::lastRefreshDateForKey(key).value_or(Date(0));
    return std::fabs(date.timeIntervalSinceNow()) > refreshInterval;
}

void LiveAndHotViewController::refreshCategory()
{
    auto stored = Config::lastRefreshDateForKey(liveSectionDateKey);
    // A missing date alone does not make the sections old; in that case the empty-list test below
    // decides whether to ask.
    bool sectionsOld = stored && std::fabs(stored->timeIntervalSinceNow()) >= refreshInterval;
    // The appearing screen, its list and the answers all ask for the
    // columns: one request at a time answers them all.
    bool sectionsWanted = !m_liveSectionArray || m_liveSectionArray->count() == 0 || sectionsOld;
    if (sectionsWanted && !m_liveRequest->isRequesting())
        m_liveRequest->getSectionList();
    // The live column needs only the sections, so the video columns are not asked for while it is
    // shown.
    if (m_isLive || m_isRequestCategory)
        return;
    // Blocks further column requests until the answer, the failure or clearMemory resets it. A new
    // way of ending the request must reset it too, or the columns would not be asked for again.
    m_isRequestCategory = true;
    if (m_currentChannel) {
        if (auto list = currentTableView()) {
            list->mTableView()->setHoldTableState(true);
            list->mTableView()->showLoading();
        }
    }
    m_videoRequest->getColumn();
}

// Starts the shown list's refresh only when its content is out of date or empty. It does nothing
// without a current column or a list on screen.
void LiveAndHotViewController::refreshVideos()
{
    auto list = currentTableView();
    // The column bar, the columns' answer and the sections' answer each ask
    // for the shown column: the request on its way answers them all.
    if (!m_currentChannel || !list || list->isAskingForFirstPage())
        return;
    if (m_isLive) {
        // The click column is set when the live page is built or when an answer arrives; until
        // then the list has no column to ask for.
        if (!list->clickColumn())
            return;
        if (isDateDue(withColumnId(LiveAndHotTableView::liveRefreshDateKey, m_currentChannel->columnId)) || list->livesList().empty())
            list->mTableView()->startRefreshing();
        return;
    }
    // A recent date is not enough by itself: a list with neither big pictures nor grid videos is
    // fetched again even if it was refreshed a moment ago.
    bool fresh = !isDateDue(withColumnId(LiveAndHotTableView::videoRefreshDateKey, m_currentChannel->columnId));
    if (fresh && (!list->bigPicVideoArray().empty() || !list->currentChannelVideoArray().empty()))
        return;
    // Cancels requests still running under the shared video list key, such as one begun for the
    // column shown before, ahead of starting this one.
    ProtocolHelper::cancelSameKeyRequestsWithKey(videoListRequestKey);
    list->mTableView()->startRefreshing();
}

// The first call, made from viewDidLoad, only asks for the columns and clears the flag; later
// calls also refresh the shown list.
void LiveAndHotViewController::refreshAfterEnterForeground()
{
    refreshCategory();
    if (m_isFirstLoad) {
        m_isFirstLoad = false;
        return;
    }
    refreshVideos();
}

void LiveAndHotViewController::clearMemory()
{
    m_videoRequest->cancel();
    // Reset along with the cancel, since refreshCategory would otherwise keep returning early
    // while waiting for the cancelled request.
    m_isRequestCategory = false;
    m_currentChannel = nullptr;
    m_subscribedColumnArray.clear();
    if (auto list = currentTableView())
        list->clearMemory();
}

// The pager ------------------------------------------------------------------------

std::shared_ptr<LiveAndHotTableView> LiveAndHotViewController::makeColumnList()
{
    auto list = std::make_shared<LiveAndHotTableView>();
    list->delegate = std::static_pointer_cast<LiveAndHotTableViewDelegate>(self());
    return list;
}

// Prepares the page for one column; columnPage supplies the page and its list. An index outside
// the array returns the page unfilled, which covers a pager that asks after the columns were
// cleared or shortened.
std::shared_ptr<AHColumnViewCell> LiveAndHotViewController::columnView_cellForColumnAtIndex(AHColumnView& pager, long index)
{
    std::shared_ptr<LiveAndHotTableView> list;
    auto page = columnPage(pager, pageIdentifier, list);
    if (index < 0 || index >= static_cast<long>(m_subscribedColumnArray.size()))
        return page;
    const auto& column = m_subscribedColumnArray[static_cast<size_t>(index)];
    showColumnInList(*list, column);
    list->mTableView()->showLoading();
    if (column->name == LiveAndHotTableView::liveColumnName) {
        // A list that last served another column starts again at page 1 with its own refresh id,
        // so paging does not continue from the other column's position. The same column keeps its
        // page index.
        if (!list->clickColumn() || list->clickColumn()->columnId != column->columnId) {
            list->mTableView()->setTableRefreshID(withColumnId("livesTableView+%@224234ddsa", column->columnId));
            list->setPageIndex(1);
            list->setClickColumn(column);
        }
        list->loadCacheVideosWithColumn(column);
        list->mTableView()->showLoading();
        list->mTableView()->setContentOffset_animated(CGPointZero, true);
    }
    return page;
}

std::shared_ptr<LiveAndHotTableView> LiveAndHotViewController::getCurrentReusedView()
{
    return listOnScreen();
}

std::shared_ptr<LiveAndHotTableView> LiveAndHotViewController::currentTableView()
{
    return currentList();
}

// Column selection -----------------------------------------------------------------

bool LiveAndHotViewController::respondsToSelector(std::string_view selector) const
{
    return selector == "didSelectedItemAtIndex_inSubscribedColumns" || selector == "isItemDisable" || selector == "subscribedItemChanged"
        || selector == "dicConfirmBtnClicked" || selector == "didSelectFinished";
}

void LiveAndHotViewController::didSelectedItemAtIndex_inSubscribedColumns(long index, const ColumnItems&)
{
    selectColumn(index);
}

// Shows the column at this index, reports the tap and the page change, and refreshes its list. A
// column counts as already shown when its columnId equals that of m_currentChannel.
void LiveAndHotViewController::selectColumn(long index)
{
    if (index < 0 || index >= static_cast<long>(m_subscribedColumnArray.size()))
        return;
    auto column = m_subscribedColumnArray[static_cast<size_t>(index)];
    // Set before refreshVideos runs, because that method chooses between the live and the video
    // rules by this flag.
    m_isLive = column->name == LiveAndHotTableView::liveColumnName;
    // The third name joins segment and column, for example "_端游_直播".
    DataReporter::trackEventSecondTabTapWithFirstName_withSecondeName_withThirdName("头条", "视频", "_" + segmentTitle() + "_" + column->name);
    bool moved = showColumnPage(index);
    auto list = currentTableView();
    // Choosing the shown column again while one of its sub-columns is selected loads the column's
    // own cached content back into the list.
    if (m_currentChannel && m_currentChannel->columnId == column->columnId && list && list->selectedSubColumn())
        list->loadCacheVideosWithColumn(column);
    if (!m_currentChannel || m_currentChannel->columnId != column->columnId) {
        // The old page's end is reported while m_currentChannel still names it, and the new page's
        // start after the switch. The first selection has no page to end.
        if (m_currentChannel)
            DataReporter::trackEventPageEndWithPageName("视频-" + m_currentChannel->name);
        if (!moved)
            m_currentTableView = getCurrentReusedView();
        m_currentChannel = column;
        if (auto current = currentTableView())
            current->setCurrentChannel(column);
        DataReporter::trackEventPageStartWithPageName("视频-" + column->name);
    }
    refreshVideos();
    // The lists can hide the tab bar while scrolling, so a change of column brings it back.
    if (auto tabs = appTabBar())
        tabs->setTabbarHidden(false);
}

std::shared_ptr<TabBarViewController> LiveAndHotViewController::appTabBar()
{
    auto app = AppDelegate::getAppDelegate();
    return app ? app->tabBarViewController() : nullptr;
}

// The edited bar: the shown column keeps its place when it is still there.
void LiveAndHotViewController::subscribedItemChanged(const ColumnItems& columns)
{
    m_subscribedColumnArray.clear();
    for (const auto& item : columns) {
        if (auto column = std::dynamic_pointer_cast<Column>(item))
            m_subscribedColumnArray.push_back(column);
    }
    m_horizontalTableView->reloadData();
    long selected = 0;
    for (size_t index = 0; m_currentChannel && index < m_subscribedColumnArray.size(); ++index) {
        if (m_subscribedColumnArray[index]->columnId == m_currentChannel->columnId)
            selected = static_cast<long>(index);
    }
    m_columnControl->selectItemAtIndex(selected);
}

void LiveAndHotViewController::dicConfirmBtnClicked()
{
    auto tabs = appTabBar();
    if (!tabs)
        return;
    tabs->navigationItem()->setTitleView(Utility::navigationTitleViewWithTitleString("自定义栏目"));
    tabs->navigationItem()->setRightBarButtonItem(nullptr);
}

void LiveAndHotViewController::didSelectFinished()
{
    if (auto tabs = appTabBar())
        tabs->navigationItem()->setTitleView(nullptr);
}

bool LiveAndHotViewController::isItemDisable(const ModelBase&)
{
    return true;
}

void LiveAndHotViewController::searchButtonTapped()
{
    GameSearchScreen::open(*this, "视频栏目列表", 4);
}

void LiveAndHotViewController::columnRefresh()
{
    refreshCategory();
}

void LiveAndHotViewController::liveControllerTitleCallBackWith(const std::string& title)
{
    setTitle(title);
}

// Replies --------------------------------------------------------------------------

void LiveAndHotViewController::requestSuccessed_result(RequestHelper& request, const RequestResult& result)
{
    // Both requests answer here and are told apart by address.
    auto list = currentTableView();
    if (&request == m_videoRequest.get()) {
        auto columns = result.modelAs<ColumnList>();
        bool hasColumns = columns && columns->count() > 0;
        // An answer without columns is still handled when a column is already on screen, so its
        // list is released from the hold and refreshed; with nothing on screen the list state is
        // shown instead.
        if (hasColumns || m_currentChannel) {
            if (list)
                list->mTableView()->setHoldTableState(false);
            // Selecting the first column asks the list for its videos, and a
            // list that does not know its column yet asks for the columns:
            // until the list knows it, this answer is the one they wait for.
            loadCachedCategory();
            // The list gets the current column, or the bar's first one when nothing has been
            // selected, or null when the bar is empty.
            if (list)
                list->setClickColumn(m_currentChannel ? m_currentChannel : (m_subscribedColumnArray.empty() ? nullptr : m_subscribedColumnArray.front()));
            m_isRequestCategory = false;
            m_horizontalTableView->reloadData();
            // The list can load its column now that it knows it.
            refreshVideos();
        } else {
            m_isRequestCategory = false;
            showListState(false);
        }
        return;
    }
    if (&request != m_liveRequest.get())
        return;
    m_liveSectionArray = std::dynamic_pointer_cast<LiveSectionList>(result.model);
    loadCachedCategory();
    if (!m_liveSectionArray || m_liveSectionArray->count() == 0) {
        // With no sections the list is emptied and held, and no refresh date is stored.
        if (list) {
            list->clearMemory();
            list->mTableView()->stopRefreshingUnRefreshDate();
            list->mTableView()->setHoldTableState(true);
            list->mTableView()->stopLoadingMore();
            list->mTableView()->refreshTable();
        }
        return;
    }
    if (list)
        list->mTableView()->setHoldTableState(false);
    // Stored only for an answer with sections, and read by refreshCategory to decide when they are
    // old.
    Config::setLastRefreshDate_forKey(Date::now(), liveSectionDateKey);
    if (m_currentChannel) {
        // When the current column is itself one of the sections, matched by gameId, the method
        // ends here without another refresh.
        for (const auto& item : m_liveSectionArray->array) {
            if (std::static_pointer_cast<LiveSection>(item)->gameId == m_currentChannel->columnId)
                return;
        }
        if (list)
            list->setClickColumn(m_currentChannel);
        refreshVideos();
        return;
    }
    // A first section stands in for the current column only on the live
    // column's page: a video column of the bar is chosen by the bar.
    if (!m_subscribedColumnArray.empty() && m_subscribedColumnArray.front()->name != LiveAndHotTableView::liveColumnName)
        return;
    auto first = m_liveSectionArray->objectAtIndex<LiveSection>(0);
    m_currentChannel = std::make_shared<Column>();
    m_currentChannel->columnId = first->gameId;
    m_currentChannel->name = first->gameName;
    if (list) {
        list->setClickColumn(m_currentChannel);
        list->mTableView()->setTableRefreshID(withColumnId("livesTableView+%@224234ddsa", m_currentChannel->columnId));
    }
    refreshVideos();
}

// A failure of either request puts the shown list into its failed state, but only the columns'
// failure resets m_isRequestCategory, as the flag does not cover the sections' request.
void LiveAndHotViewController::requestFailed_errorCode(RequestHelper& request, int32_t)
{
    if (&request == m_videoRequest.get())
        m_isRequestCategory = false;
    auto list = currentTableView();
    if (!list)
        return;
    auto table = list->mTableView();
    table->stopRefreshing();
    table->stopLoadingMore();
    table->stopRefreshingUnRefreshDate();
    table->setRequestFailed(true);
    // Without a current column the table is put on hold; a later answer with columns or sections
    // releases it.
    if (!m_currentChannel)
        table->setHoldTableState(true);
    table->refreshTable();
}
