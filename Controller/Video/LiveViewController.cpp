/*
 * Shows the live sections as a bar of columns above a sideways pager with one room list per page.
 * Cached sections fill the bar at once, and the section request then confirms or replaces them.
 * m_sectionColumns gives bar and pager the same order, m_clickedColumn is the selection, and
 * m_curTableView caches the list on the visible page. A tap on the bar or the end of a swipe leads
 * to a selected index, for which that page's list is looked up and refreshed. The bar must exist
 * before loadControl runs.
 */
#include "Controller/Video/LiveViewController.h"

#include "Controller/Video/GameLiveHistoryViewController.h"
#include "Controller/Video/LiveTableView.h"
#include "Model/Video/LiveSection.h"
#include "Model/Video/LiveSectionList.h"
#include "Protocol/Video/LiveSectionRequest.h"
#include "UIHelper/AHColumnView.h"
#include "UIHelper/AHColumnViewCell.h"
#include "UIHelper/ColumnControl.h"
#include "UIHelper/PullTableView.h"
#include "foundation/Utility.h"
#include "platform/foundation/Date.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/AppDelegate.h"
#include "shell/Config.h"
#include "shell/TabBarViewController.h"

#include <cmath>

namespace {

std::shared_ptr<Column> sectionColumn(const LiveSection& section)
{
    return LiveTableView::makeColumn(section.gameId, section.gameName);
}

int64_t idOf(const std::shared_ptr<Column>& column)
{
    // Columns are compared by id, not by pointer, because rebuildColumns makes new Column objects
    // for the same sections. The pointer must not be null.
    return LiveTableView::columnIdOf(*column);
}

std::string pageName(const Column& column)
{
    return "直播-" + LiveTableView::columnNameOf(column);
}

} // namespace

LiveViewController::LiveViewController()
{
    // The next look at the sections asks for them.
    Config::setLastRefreshDate_forKey(Date(0), kSectionRefreshDateKey);
}

LiveViewController::~LiveViewController()
{
    // The request is created on first use and may still be null here.
    if (m_liveRequest)
        m_liveRequest->cancel();
}

std::shared_ptr<LiveViewController> LiveViewController::self()
{
    // shared_from_this needs an owning shared_ptr, so this cannot be used in the constructor or
    // the destructor. The delegate is therefore set later, in liveRequest().
    return std::static_pointer_cast<LiveViewController>(shared_from_this());
}

const std::shared_ptr<LiveSectionRequest>& LiveViewController::liveRequest()
{
    if (!m_liveRequest) {
        m_liveRequest = std::make_shared<LiveSectionRequest>();
        m_liveRequest->delegate = self();
    }
    return m_liveRequest;
}

// Gives each column its own refresh id, so that the tables of different sections do not share one.
std::string LiveViewController::refreshIdOf(int64_t columnId)
{
    return "livesTableView+" + std::to_string(columnId) + "224234ddsa";
}

void LiveViewController::viewDidLoad()
{
    BaseUIViewController::viewDidLoad();
    auto me = self();
    CGRect bounds = view()->bounds();
    m_columnBar = std::make_shared<ColumnControl>();
    m_columnBar->setFrame(CGRectMake(0, 0, kBarWidth, kBarHeight));
    // The bar stays hidden until loadControl finds sections to show.
    m_columnBar->setConfirmButtonHidden(true);
    m_columnBar->setDelegate(me);
    m_columnBar->setHidden(true);
    view()->addSubview(m_columnBar);
    // Cached sections give the user a bar before the network answers. They do not fill
    // m_sectionList, so the next autoRefresh still asks the server.
    if (auto archived = liveRequest()->getCacheData())
        rebuildColumns(*archived);
    if (!m_sectionColumns.empty()) {
        m_clickedColumn = m_sectionColumns.front();
        // Runs before the pager exists, which is why refreshColumn and the page lookups check
        // m_horizontalTableView for null.
        loadControl();
    }
    m_horizontalTableView = std::make_shared<AHColumnView>(CGRectMake(0, kBarHeight, bounds.size.width, bounds.size.height - kBarHeight));
    m_horizontalTableView->setDelegate(me);
    m_horizontalTableView->setColumnViewDataSource(me);
    m_horizontalTableView->setColumnViewDelegate(me);
    m_horizontalTableView->setScrollEnabled(true);
    m_horizontalTableView->setPagingEnabled(true);
    m_horizontalTableView->setBounces(false);
    m_horizontalTableView->setShowsHorizontalScrollIndicator(false);
    m_horizontalTableView->setShowsVerticalScrollIndicator(false);
    m_horizontalTableView->setBackgroundColor(UIColor::whiteColor());
    m_horizontalTableView->setAutoresizingMask(UIViewAutoresizingFlexibleHeight | UIViewAutoresizingFlexibleWidth);
    view()->addSubview(m_horizontalTableView);
    // Needed because the columns were filled in before the pager was there to load them.
    m_horizontalTableView->reloadData();
}

void LiveViewController::viewWillAppearForDataReporter()
{
    if (auto app = AppDelegate::getAppDelegate(); app && app->tabBarViewController())
        app->tabBarViewController()->setTabbarHidden(false);
}

void LiveViewController::viewWillAppear(bool animated)
{
    BaseUIViewController::viewWillAppear(animated);
    auto app = AppDelegate::getAppDelegate();
    if (app && app->tabBarViewController()) {
        // Empties the bar items on the tab controller's own navigation item; the ones for this
        // screen go on its own item below.
        auto& item = *app->tabBarViewController()->navigationItem();
        item.setLeftBarButtonItems({});
        item.setRightBarButtonItems({});
    }
    navigationItem()->setLeftBarButtonItem(Utility::navigationBackItemWithTarget_Selector([this] { back(); }));
    navigationItem()->setTitleView(Utility::navigationTitleViewWithTitleString("直播"));
    navigationItem()->setRightBarButtonItem(Utility::navigationButtonItemWithImageName_hlImageName_frame_target_Selector(
        "liveSubscribe_Enter", "liveSubscribe_Enter_press", CGRectMake(0, 0, 24, 24), [this] { gotoMySubscribe(); }));
    refreshAfterEnterForeground();
    // Opens the page report that viewWillDisappear closes. With no section selected yet there is
    // no page name to report, so both skip it.
    if (m_clickedColumn)
        DataReporter::trackEventPageStartWithPageName(pageName(*m_clickedColumn));
}

void LiveViewController::viewWillDisappear(bool animated)
{
    BaseUIViewController::viewWillDisappear(animated);
    if (m_clickedColumn)
        DataReporter::trackEventPageEndWithPageName(pageName(*m_clickedColumn));
}

void LiveViewController::gotoMySubscribe()
{
    if (navigationController())
        navigationController()->pushViewController_animated(std::make_shared<GameLiveHistoryViewController>(), true);
}

void LiveViewController::clearMemory()
{
    // Only the list on the visible page is emptied; prepareForReuse does the same for a page that
    // is handed back.
    if (auto list = curTableView())
        list->clearMemory();
}

void LiveViewController::loadControl()
{
    if (m_sectionColumns.empty())
        return;
    refreshColumn();
    m_columnBar->setHidden(false);
}

// Gives the bar the present sections, reloads the pager if it exists and selects the clicked
// column again. With no sections it just hides the bar.
void LiveViewController::refreshColumn()
{
    if (m_sectionColumns.empty()) {
        m_columnBar->setHidden(true);
        return;
    }
    m_columnBar->setSubscibedColumns_andAvailableColumns(LiveTableView::modelsOf(m_sectionColumns), {});
    if (m_horizontalTableView)
        m_horizontalTableView->reloadData();
    // Finds the clicked column's new place by id. With sections 7, 9 and 12 and 9 clicked, the
    // result is 1; if 9 is gone or nothing was clicked, it stays 0 and the first section is
    // selected.
    long selected = 0;
    for (size_t index = 0; m_clickedColumn && index < m_sectionColumns.size(); ++index) {
        if (idOf(m_sectionColumns[index]) == idOf(m_clickedColumn))
            selected = static_cast<long>(index);
    }
    m_columnBar->selectItemAtIndex(selected);
}

long LiveViewController::numberOfColumns(AHColumnView&)
{
    // At least one page even without sections, so there is a list to show loading, failure or
    // emptiness. That list has no column, and a pull-down on it goes to columnRefresh.
    return std::max<long>(1, static_cast<long>(m_sectionColumns.size()));
}

double LiveViewController::widthForColumn(AHColumnView&)
{
    return view()->bounds().size.width;
}

// Reuses a page or builds one with a list inside, then binds the list to the section at this
// index. It fetches nothing itself: the list shows as loading until autoRefresh is called on it.
std::shared_ptr<AHColumnViewCell> LiveViewController::columnView_cellForColumnAtIndex(AHColumnView& pager, long index)
{
    auto cell = pager.dequeueReusableCellWithIdentifier(kPageIdentifier);
    std::shared_ptr<LiveTableView> list;
    if (cell && !cell->subviews().empty()) {
        // Relies on the list being the cell's first subview, as prepareForReuse and
        // getCurrentReusedView do too. Nothing may be added to the cell ahead of it.
        list = std::dynamic_pointer_cast<LiveTableView>(cell->subviews().front());
    } else {
        cell = std::make_shared<AHColumnViewCell>(kPageIdentifier);
        cell->setDelegate(self());
        cell->setFrame(CGRectMake(0, 0, pager.bounds().size.width, pager.bounds().size.height));
        list = LiveTableView::create();
        list->setBackgroundColor(UIColor::clearColor());
        list->loadSubviewWithFrame(cell->bounds());
        list->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
        cell->addSubview(list);
    }
    // Fails for the placeholder page shown while there are no sections; the list then gets no new
    // column.
    if (index >= 0 && index < static_cast<long>(m_sectionColumns.size())) {
        const auto& column = m_sectionColumns[static_cast<size_t>(index)];
        // A list that already belongs to this section keeps its rows. For another section the
        // refresh id, the page index and the column all change together, and the old rows are
        // cleared last.
        if (!list->clickColumn() || idOf(list->clickColumn()) != idOf(column)) {
            list->livesTableView()->setTableRefreshID(refreshIdOf(idOf(column)));
            list->setPageIndex(1);
            list->setClickColumn(column);
            list->ReloadTableViewWithCache();
        }
    }
    list->livesTableView()->showLoading();
    // A reused list may still be scrolled to where its former section was left.
    list->livesTableView()->setContentOffset_animated(CGPointMake(0, 0), false);
    return cell;
}

// Frees the rows of a page going back to the pool. Its list keeps the column, so if it returns for
// the same section, the empty rows make autoRefresh fetch again.
void LiveViewController::prepareForReuse(AHColumnViewCell& cell)
{
    if (cell.subviews().empty())
        return;
    if (auto list = std::dynamic_pointer_cast<LiveTableView>(cell.subviews().front()))
        list->clearMemory();
}

long LiveViewController::currentPage()
{
    CGFloat width = view()->bounds().size.width;
    // The cast cuts off the fraction: at width 375 an offset of 750 is page 2, and 749 is still
    // page 1. Without a width or a pager the result is 0, which also avoids dividing by zero.
    return width > 0 && m_horizontalTableView ? static_cast<long>(m_horizontalTableView->contentOffset().x / width) : 0;
}

// Finds the list on the page at the pager's present offset. Null if the pager does not exist yet,
// the page is not loaded or it holds no list.
std::shared_ptr<LiveTableView> LiveViewController::getCurrentReusedView()
{
    if (!m_horizontalTableView)
        return nullptr;
    auto page = m_horizontalTableView->viewForItemAtIndex(static_cast<unsigned long>(currentPage()));
    if (!page || page->subviews().empty())
        return nullptr;
    return std::dynamic_pointer_cast<LiveTableView>(page->subviews().front());
}

std::shared_ptr<LiveTableView> LiveViewController::curTableView()
{
    // The lookup runs only while nothing is cached, so a null result is tried again on the next
    // call. Once found, the list is kept until didSelectedItemAtIndex_inSubscribedColumns replaces
    // it.
    if (!m_curTableView)
        m_curTableView = getCurrentReusedView();
    // Set on each call, so whichever list is current reports its pull-downs and titles here.
    if (m_curTableView)
        m_curTableView->setDelegate(self());
    return m_curTableView;
}

// Switches to the section at this index: the pager first, then the current list, the reports and
// the selection. The order matters, since the closing report needs the old m_clickedColumn and the
// opening one the new.
void LiveViewController::didSelectedItemAtIndex_inSubscribedColumns(long index, const ColumnItems&)
{
    if (index < 0 || index >= static_cast<long>(m_sectionColumns.size()))
        return;
    auto column = m_sectionColumns[static_cast<size_t>(index)];
    DataReporter::trackEventSecondTabTapWithFirstName_withSecondeName_withThirdName("头条", "直播", "_" + LiveTableView::columnNameOf(*column));
    if (m_horizontalTableView) {
        CGFloat width = view()->bounds().size.width;
        // Skipped when the pager already stands on the page, as after a swipe. At width 375, index
        // 2 is compared with an offset of 750.
        if (m_horizontalTableView->contentOffset().x != index * width)
            m_horizontalTableView->reloadColumnAtIndex(index);
    }
    // Replaces the cached list; without this, curTableView would go on returning the one of the
    // section just left, and that one would be refreshed.
    m_curTableView = getCurrentReusedView();
    if (m_clickedColumn)
        DataReporter::trackEventPageEndWithPageName(pageName(*m_clickedColumn));
    if (auto list = curTableView())
        list->autoRefresh();
    m_clickedColumn = column;
    DataReporter::trackEventPageStartWithPageName(pageName(*column));
    auto app = AppDelegate::getAppDelegate();
    if (app && app->tabBarViewController())
        app->tabBarViewController()->setTabbarHidden(false);
}

void LiveViewController::scrollViewDidEndDecelerating(UIScrollView& scrollView)
{
    // Only the pager's own scrolling counts. Once a swipe has come to rest, the bar is moved to
    // the page it stopped on.
    if (&scrollView == m_horizontalTableView.get())
        m_columnBar->selectItemAtIndex(currentPage());
}

bool LiveViewController::respondsToSelector(std::string_view selector) const
{
    // Names the callbacks this class answers to; one that a caller looks up by name before calling
    // has to be added here too.
    return selector == "didSelectedItemAtIndex_inSubscribedColumns" || selector == "subscribedItemChanged" || selector == "columnRefresh";
}

void LiveViewController::autoRefresh()
{
    // No sections from the server yet, so they are asked for first and the rooms wait for the
    // answer. An empty list counts as none, so it is asked for again each time.
    if (!m_sectionList || m_sectionList->count() == 0) {
        getSectionList();
        return;
    }
    auto last = Config::lastRefreshDateForKey(kSectionRefreshDateKey);
    // The interval to a past date is negative, so fabs turns it into an age. The constructor
    // stores Date(0), which counts as long out of date.
    if (!last || std::fabs(last->timeIntervalSinceNow()) >= kSectionsMaxAge)
        getSectionList();
    if (auto list = curTableView())
        list->autoRefresh();
}

void LiveViewController::getSectionList()
{
    // With nothing selected there are no rooms to show meanwhile, so the list is held in its
    // loading state. A list that has its section is left as it is.
    if (!m_clickedColumn) {
        if (auto list = curTableView()) {
            list->livesTableView()->setHoldTableState(true);
            list->livesTableView()->showLoading();
        }
    }
    liveRequest()->getSectionList();
}

// Replaces the columns with new objects in the server's order and skips elements that are not
// sections. The selection is not touched, so callers have to check that it is still there.
void LiveViewController::rebuildColumns(const LiveSectionList& sections)
{
    m_sectionColumns.clear();
    for (const auto& element : sections) {
        if (auto section = std::dynamic_pointer_cast<LiveSection>(element))
            m_sectionColumns.push_back(sectionColumn(*section));
    }
}

void LiveViewController::selectFirstSection(bool withRefreshId)
{
    // The columns must not be empty, because front() on an empty vector is undefined.
    m_clickedColumn = m_sectionColumns.front();
    if (auto list = curTableView()) {
        // Must come before autoRefresh, which returns at once for a list without a column.
        list->setClickColumn(m_clickedColumn);
        if (withRefreshId)
            list->livesTableView()->setTableRefreshID(refreshIdOf(idOf(m_clickedColumn)));
        list->autoRefresh();
    }
    loadControl();
}

// Takes in the section list. With sections, the columns are rebuilt and the selection is kept if
// its id is still present; otherwise the first section is chosen. Without any, columns and
// selection are dropped and the list is emptied.
void LiveViewController::requestSuccessed_result(RequestHelper&, const RequestResult& result)
{
    m_sectionList = result.modelAs<LiveSectionList>();
    auto list = curTableView();
    if (m_sectionList && m_sectionList->count() > 0) {
        if (list)
            list->livesTableView()->setHoldTableState(false);
        // Compared before rebuildColumns overwrites the old columns. If 4 columns become 5, the
        // pager is reloaded for its new page count.
        bool sameCount = m_sectionList->count() == m_sectionColumns.size();
        Config::setLastRefreshDate_forKey(Date::now(), kSectionRefreshDateKey);
        rebuildColumns(*m_sectionList);
        if (!sameCount)
            m_horizontalTableView->reloadData();
        // Nothing was selected, for instance because there was no cache, so the list on show also
        // needs its refresh id.
        if (!m_clickedColumn) {
            selectFirstSection(true);
            return;
        }
        // Has to go by id, since the rebuilt columns are new objects and the clicked pointer is
        // not among them.
        bool stillThere = std::any_of(m_sectionColumns.begin(), m_sectionColumns.end(),
            [this](const auto& column) { return idOf(column) == idOf(m_clickedColumn); });
        if (stillThere)
            loadControl();
        else
            selectFirstSection(false);
        return;
    }
    m_sectionColumns.clear();
    // With the selection gone, the next answer that brings sections goes through
    // selectFirstSection again.
    m_clickedColumn.reset();
    m_columnBar->setHidden(true);
    if (!list)
        return;
    list->clearMemory();
    // The current list may have been left loading by getSectionList, so its loading state is ended
    // here before the empty table is redrawn.
    list->livesTableView()->stopRefreshingUnRefreshDate();
    list->livesTableView()->setHoldTableState(true);
    list->livesTableView()->stopLoadingMore();
    list->livesTableView()->refreshTable();
}

void LiveViewController::requestFailed_errorCode(RequestHelper&, int32_t)
{
    auto list = curTableView();
    if (!list)
        return;
    // Without a section there is nothing to fall back on, so the failure itself is shown in the
    // list.
    if (!m_clickedColumn) {
        list->livesTableView()->setHoldTableState(true);
        list->livesTableView()->setRequestFailed(true);
        list->livesTableView()->refreshTable();
        return;
    }
    list->livesTableView()->setHoldTableState(false);
    // A section known from the cache or an earlier answer is enough to load rooms, even though the
    // section list could not be fetched.
    list->autoRefresh();
}
