/*
 * Runs three ranking lists in one pager, keeping the table, request and rows of each in a slot of
 * m_pages and its fixed texts in the kPages row of the same index. Showing a page leads through
 * loadPage to that page's request; the answer comes back with the request object, whose address
 * tells which slot to fill. Table callbacks find their slot the same way, by the table's address,
 * so lookups succeed only once viewDidLoad has stored the tables.
 */
#include "Controller/Game/GameTopViewController.h"

#include "Controller/Game/GameListLoading.h"
#include "Controller/Game/GameNavigationItems.h"
#include "Controller/Game/GameRankRows.h"
#include "Controller/Game/GameSearchScreen.h"
#include "Controller/Game/GameTableViewCell.h"
#include "Controller/Game/QGGameDetailViewController.h"
#include "Controller/Game/SegmentedPageView.h"
#include "Model/Game/Game.h"
#include "Protocol/QGGame/QGGameListRequest.h"
#include "UIHelper/CustomSegmentedControl.h"
#include "UIHelper/PullTableView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "shell/Analytics/DataReporter.h"

namespace {

struct PageInfo {
    const char* path;
    const char* cacheKey;
    const char* refreshId;
    const char* listName;
    const char* tabName;
    const char* pageName;
    // Sent when the screen disappears; a switch between pages reports both start and end with
    // pageName instead.
    const char* endName;
};

// Row order is page order: requests, tables and reports use one index for this table and m_pages,
// and the cell code picks the weekly-rise line by index 2. Reordering the rows means changing that
// test too.
constexpr PageInfo kPages[] = {
    { "rank/ninenine", "qg_game_nine_nine_list_cache", "qg_nine_table_refresh_id_ooxx", "99排行排行榜", "游戏排行榜_99精品", "游戏/首页/排行/99精品",
        "排行/99精品" },
    { "rank/await", "qg_game_await_list_cache", "qg_main_table_refresh_id_ooxx", "总排行排行榜", "游戏排行榜_总排行", "游戏/首页/排行/期待榜",
        "排行/总排行" },
    { "rank/rise", "qg_game_rise_list_cache", "qg_rise_table_refresh_id_ooxx", "上升最快排行排行榜", "游戏排行榜_上升最快",
        "游戏/首页/排行/本周上升最快", "排行/本周上升最快" },
};

// The bound must match the rows of kPages and the size of m_pages. kNoPage (32767) falls outside
// it, which is how "no page yet" skips the reports.
bool isPage(long index)
{
    return index >= 0 && index < 3;
}

} // namespace

GameTopViewController::GameTopViewController() = default;

// The bounds are tested in rising order, so each test relies on the ones before it: row 9 gives
// "10位", row 10 gives "11/20位" and row 100 gives "100位之后".
std::string GameTopViewController::list14duan(long index)
{
    if (index < 10)
        return std::to_string(index + 1) + "位";
    if (index < 20)
        return "11/20位";
    if (index < 50)
        return "21/50位";
    if (index < 100)
        return "50/100位";
    return "100位之后";
}

void GameTopViewController::viewDidLoad()
{
    BaseUIViewController::viewDidLoad();
    setTitle("排行榜");
    // Holds the index of the shown page, not an array.
    m_userSelectArray = 0;
    GameNavigationItems::setBackItem(*this, whileAlive(&GameTopViewController::goBack));
    GameNavigationItems::setSearchItem(*this, whileAlive(&GameTopViewController::searchAction));

    auto self = std::dynamic_pointer_cast<GameTopViewController>(sharedController());
    // The pager takes its size from the initial view, then replaces it as the screen's root view.
    m_segmentedPageView = SegmentedPageView::create(view()->bounds());
    m_segmentedPageView->setDelegate(self);
    setView(m_segmentedPageView);

    std::vector<std::shared_ptr<UIView>> tables;
    for (size_t index = 0; index < m_pages.size(); ++index) {
        auto table = std::make_shared<PullTableView>(m_segmentedPageView->bounds());
        table->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
        table->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
        table->setDelegate(self);
        table->setDataSource(self);
        table->setPullDelegate(self);
        table->setRowHeight(90);
        table->setBackgroundColor(UIColor::whiteColor());
        table->setTableRefreshID(kPages[index].refreshId);
        // Data source calls find their rows by comparing table addresses; a table not stored here
        // would count as unknown and show no rows.
        m_pages[index].table = table;
        tables.push_back(table);
    }
    m_segmentedPageView->importContentViews(tables);
    // With no earlier page, the first call of segmentedPageChangeIndex reports a page start but no
    // page end.
    m_beforeIndex = kNoPage;
    m_segmentedPageView->segmentedControl()->setSelectedSegmentIndex(0);
    for (auto& page : m_pages)
        page.table->reloadData();
}

void GameTopViewController::viewWillAppear(bool animated)
{
    BaseUIViewController::viewWillAppear(animated);
    // Runs at each appearance, so coming back from a game's detail screen goes through loadPage
    // again for the page last shown.
    loadPage(m_userSelectArray);
}

void GameTopViewController::viewWillDisappear(bool animated)
{
    BaseUIViewController::viewWillDisappear(animated);
    if (isPage(m_userSelectArray))
        DataReporter::trackEventPageEndWithPageName(kPages[m_userSelectArray].endName);
}

// Loads the new page, then reports its start and the end of the one left. Going from page 0 to 2
// starts "游戏/首页/排行/本周上升最快" and ends "游戏/首页/排行/99精品".
void GameTopViewController::segmentedPageChangeIndex(long index)
{
    m_userSelectArray = index;
    loadPage(index);
    if (isPage(index)) {
        DataReporter::trackEventSecondTabTapWithFirstName_withSecondeName_withThirdName("游戏", "排行榜", kPages[index].tabName);
        DataReporter::trackEventPageStartWithPageName(kPages[index].pageName);
    }
    if (isPage(m_beforeIndex))
        DataReporter::trackEventPageEndWithPageName(kPages[m_beforeIndex].pageName);
    // Must come after the end report, which would otherwise name the new page.
    m_beforeIndex = index;
}

void GameTopViewController::loadPage(long index)
{
    // Doubles as the range check: a table comes back only for a valid index, so m_pages[index]
    // below is in range and the request is never null.
    PullTableView* table = takeTableViewIndex(index);
    if (!table)
        return;
    auto request = gameRequestTableView(*table);
    GameListLoading::show(*request, *table, !m_pages[index].items.empty());
}

PullTableView* GameTopViewController::takeTableViewIndex(long index) const
{
    return isPage(index) ? m_pages[index].table.get() : nullptr;
}

// Compares addresses, so the very table object made in viewDidLoad must be passed.
std::optional<long> GameTopViewController::pageOfTable(const UITableView& table) const
{
    for (size_t index = 0; index < m_pages.size(); ++index) {
        if (m_pages[index].table.get() == &table)
            return static_cast<long>(index);
    }
    return std::nullopt;
}

std::optional<long> GameTopViewController::pageOfRequest(const RequestHelper& request) const
{
    for (size_t index = 0; index < m_pages.size(); ++index) {
        if (m_pages[index].request.get() == &request)
            return static_cast<long>(index);
    }
    return std::nullopt;
}

// Creates the page's request on first use and keeps it, so refreshing and loading more work on the
// same object, and pageOfRequest can recognise its answers.
std::shared_ptr<QGGameListRequest> GameTopViewController::gameRequestTableView(const UITableView& table)
{
    auto page = pageOfTable(table);
    if (!page)
        return nullptr;
    // A reference, so that the new request is stored in the page's slot and not in a local copy.
    auto& request = m_pages[*page].request;
    if (!request) {
        request = std::make_shared<QGGameListRequest>(std::dynamic_pointer_cast<RequestDelegate>(sharedController()));
        request->url = QGGameListRequest::addressForPath(kPages[*page].path);
        request->cacheKey = kPages[*page].cacheKey;
    }
    return request;
}

const Array& GameTopViewController::takeDataItemTableView(const UITableView& table) const
{
    // Static because the method returns a reference: an unknown table needs an empty list that
    // outlives the call.
    static const Array none;
    auto page = pageOfTable(table);
    return page ? m_pages[*page].items : none;
}

// Builds a Game from the stored row at each call; nothing is kept per row. A row outside the list
// is built from a null value.
std::shared_ptr<Game> GameTopViewController::takeValueIndexPath_tableView(const NSIndexPath& indexPath, const UITableView& table) const
{
    const Array& items = takeDataItemTableView(table);
    const Value& item = indexPath.row() >= 0 && static_cast<size_t>(indexPath.row()) < items.size() ? items[indexPath.row()] : Value::null();
    return ModelBase::createWithDictionary<Game>(item);
}

std::string GameTopViewController::nameTableView(const UITableView& table) const
{
    auto page = pageOfTable(table);
    return page ? kPages[*page].listName : "99排行";
}

long GameTopViewController::tableView_numberOfRowsInSection(UITableView& tableView, long)
{
    return static_cast<long>(takeDataItemTableView(tableView).size());
}

std::shared_ptr<UITableViewCell> GameTopViewController::tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<GameTableViewCell>(tableView.dequeueReusableCellWithIdentifier("Cell"));
    if (!cell) {
        cell = std::make_shared<GameTableViewCell>("Cell");
        // Attached only when a cell is created; a recycled cell already carries its handler.
        cell->downloadButton()->addTarget_action_forControlEvents(this, whileAlive(&GameTopViewController::btnClicked_event),
            UIControlEventTouchUpInside);
    }
    GameRankRows::Style style;
    // Page 2 is the "rank/rise" list. An unknown table gives an empty optional, which is unequal
    // to 2 and so gets the counts line.
    style.bottomLine = pageOfTable(tableView) == 2 ? GameRankRows::BottomLine::WeeklyRise : GameRankRows::BottomLine::Counts;
    GameRankRows::fill(*cell, *takeValueIndexPath_tableView(indexPath, tableView), indexPath.row(), style);
    return cell;
}

// The sender doesn't say which row it sits in, so the row is found from the position of the
// button's centre in each table.
void GameTopViewController::btnClicked_event(UIControl& sender)
{
    for (const auto& page : m_pages) {
        CGPoint point = sender.convertPoint_toView(CGPointMake(sender.bounds().size.width / 2, sender.bounds().size.height / 2), page.table.get());
        // The tables lie side by side, so only the button's own table contains the point. With
        // pages 320 wide, a centre at x 280 on page 1 is x 600 seen from page 0, outside its
        // bounds.
        if (!CGRectContainsPoint(page.table->bounds(), point))
            continue;
        if (auto indexPath = page.table->indexPathForRowAtPoint(point)) {
            tableView_accessoryButtonTappedForRowWithIndexPath(*page.table, *indexPath);
            return;
        }
    }
}

void GameTopViewController::tableView_accessoryButtonTappedForRowWithIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    // Gives no cell for a row that is not on screen, and the tap is then dropped.
    auto cell = std::dynamic_pointer_cast<GameTableViewCell>(tableView.cellForRowAtIndexPath(indexPath));
    if (!cell)
        return;
    auto game = takeValueIndexPath_tableView(indexPath, tableView);
    // For row 12 of the first page this reads "游戏/排行榜/99排行排行榜/11/20位".
    std::string position = "游戏/排行榜/" + nameTableView(tableView) + "/" + list14duan(indexPath.row());
    GameRankRows::downloadOrSubscribe(*cell, *game, position);
}

void GameTopViewController::tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    auto game = takeValueIndexPath_tableView(indexPath, tableView);
    if (auto* navigation = navigationController())
        navigation->pushViewController_animated(QGGameDetailViewController::make(game->gameId), true);
}

void GameTopViewController::pullTableViewDidTriggerRefresh(PullTableView& table)
{
    if (auto request = gameRequestTableView(table))
        request->enLoad();
}

void GameTopViewController::pullTableViewDidTriggerLoadMore(PullTableView& table)
{
    if (auto request = gameRequestTableView(table))
        request->loadMore(true);
}

// True only while the shown page's table is marked as failed; a list that is merely empty does not
// reload on a tap.
bool GameTopViewController::tapPageToRefreshWhenTableIsEmpty()
{
    PullTableView* table = takeTableViewIndex(m_userSelectArray);
    return table && table->requestFailed();
}

// Names the pull callbacks this class implements. Another optional callback has to be added here
// as well, or it is reported as unsupported.
bool GameTopViewController::respondsToSelector(std::string_view selector) const
{
    return selector == "pullTableViewDidTriggerRefresh" || selector == "pullTableViewDidTriggerLoadMore"
        || selector == "tapPageToRefreshWhenTableIsEmpty";
}

void GameTopViewController::requestSuccessed_result(RequestHelper& request, const RequestResult& result)
{
    auto page = pageOfRequest(request);
    if (!page)
        return;
    // Passes the page's own request, which has the list request's type, so the general
    // RequestHelper needs no downcast.
    GameListLoading::applyAnswer(*m_pages[*page].request, *m_pages[*page].table, m_pages[*page].items, result.value);
}

// The rows are not handed over, so a failed load leaves the items already held in place.
void GameTopViewController::requestFailed_errorCode(RequestHelper& request, int32_t)
{
    if (auto page = pageOfRequest(request))
        GameListLoading::applyFailure(*m_pages[*page].table, true);
}

void GameTopViewController::goBack()
{
    back();
}

void GameTopViewController::searchAction()
{
    GameSearchScreen::open(*this, "排行榜");
}
