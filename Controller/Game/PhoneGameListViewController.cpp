/*
 * Shows four game lists in one table, keeping a request and the stored rows of each in arrays
 * indexed by list type. The bar's buttons choose the type and start a load; the answer is matched
 * to its type by the request's address, stored, and copied to m_gameDataArray when that list is
 * the one shown. While no filter groups are held, find-games loads them first, and their answer
 * starts the list request. The filter panel serves as the table's header for that list.
 * viewDidLoad creates the panel, so it must run before anything that touches it.
 */
#include "Controller/Game/PhoneGameListViewController.h"

#include "Controller/Game/FullSelectView.h"
#include "Controller/Game/GameFilterOptions.h"
#include "Controller/Game/GameRankRows.h"
#include "Controller/Game/GameSystemView.h"
#include "Controller/Game/GameTableViewCell.h"
#include "Controller/Game/GameTopViewController.h"
#include "Controller/Game/QGGameDetailViewController.h"
#include "Model/Game/Game.h"
#include "Protocol/QGGame/QGClassifyRequest.h"
#include "Protocol/QGGame/QGGameListRequest.h"
#include "UIHelper/PullTableView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"

namespace {

// The find-games entry has no path or key because PhoneFilterChoice::aim supplies both from the
// current choice. The entries must stay in the order of the list type constants, which index them
// directly.
struct ListInfo {
    const char* path;
    const char* cacheKey;
    const char* refreshId;
    const char* name;
};

// By list type: total, 99 picks, rising, find games.
constexpr ListInfo kLists[] = {
    { "rank/main", "qg_game_main_list_cache", "qg_main_table_refresh_id_xxoo", "总排行排行榜" },
    { "rank/ninenine", "qg_game_nine_nine_list_cache", "qg_nine_table_refresh_id_xxoo", "99精品排行榜" },
    { "rank/rise", "qg_game_rise_list_cache", "qg_rise_table_refresh_id_xxoo", "上升最快排行榜" },
    { nullptr, nullptr, "qg_classify_table_refresh_id_xxoo", "找游戏排行榜" },
};

// The list type of each list button, by its tag.
constexpr int32_t kTypeOfButton[] = { PhoneGameListViewController::kNinePicks, PhoneGameListViewController::kTotal,
    PhoneGameListViewController::kRising };

} // namespace

PhoneGameListViewController::PhoneGameListViewController() = default;

// The blocks hold the controller weakly: it owns the panel, so a strong reference in the panel's
// block would keep both alive for good. A block that runs after the controller is gone does
// nothing.
void PhoneGameListViewController::viewDidLoad()
{
    GameListViewController::viewDidLoad();
    m_selectView = std::make_shared<FullSelectView>();
    CGRect frame = m_selectView->frame();
    m_selectView->setFrame(CGRectMake(frame.origin.x, frame.origin.y, frame.size.width, kPanelHeight));
    m_selectView->setDelegate(std::dynamic_pointer_cast<ClassifySelectViewDelegate>(sharedController()));
    m_selectView->setClipsToBounds(true);
    m_selectView->setBackgroundColor(UIColor::whiteColor());
    std::weak_ptr<UIResponder> weakSelf = weak_from_this();
    // The retry after a failed load of the groups, the state that requestFailed_errorCode puts the
    // panel in.
    m_selectView->loadingErrBlock = [weakSelf] {
        if (auto self = std::static_pointer_cast<PhoneGameListViewController>(weakSelf.lock()))
            self->startCategoryRequest();
    };

    GameSystemView& bar = *gameSystemView();
    bar.setGameSystemType(1);
    // The titles stand in the order of kTypeOfButton: 99 picks, total, rising. Change both
    // together, or a button opens another list than its title says.
    bar.gameTitleArrayBlock = [](GameSystemView&) { return std::vector<std::string> { "99精品", "总排行", "上升最快" }; };
    bar.gameSystemButtonPressedBlock = [weakSelf](UIButton& button) {
        if (auto self = std::static_pointer_cast<PhoneGameListViewController>(weakSelf.lock()))
            self->listButtonPressed(button);
    };
    bar.gameSystemZhaoButtonPressedBlock = [weakSelf](UIButton& toggle) {
        if (auto self = std::static_pointer_cast<PhoneGameListViewController>(weakSelf.lock()))
            self->zhaoButtonPressed(toggle);
    };
}

// Lists -------------------------------------------------------------------------------

Array& PhoneGameListViewController::itemsOf(int32_t type)
{
    return m_items[static_cast<size_t>(type)];
}

// The stored rows of the list shown. They follow m_phoneListDataType at once, while
// m_gameDataArray changes when an answer arrives or the rows are cleared.
const Array& PhoneGameListViewController::dataArray() const
{
    return m_items[static_cast<size_t>(m_phoneListDataType)];
}

std::shared_ptr<QGGameListRequest> PhoneGameListViewController::phoneListRequest()
{
    return requestForType(m_phoneListDataType);
}

// Creates the request on first use and keeps it, so a list has one request for the controller's
// life. The fixed lists get their address once; find-games is aimed again on every call, so a
// changed filter takes effect with the next load.
std::shared_ptr<QGGameListRequest> PhoneGameListViewController::requestForType(int32_t type)
{
    // A reference to the slot, so that the new request is stored where typeOfRequest looks for it.
    auto& request = m_requests[static_cast<size_t>(type)];
    if (!request) {
        request = std::make_shared<QGGameListRequest>(std::dynamic_pointer_cast<RequestDelegate>(sharedController()));
        if (type != kFindGames) {
            request->url = QGGameListRequest::addressForPath(kLists[type].path);
            request->cacheKey = kLists[type].cacheKey;
        }
    }
    if (type == kFindGames)
        m_filter.aim(*request);
    return request;
}

// Compares addresses, not contents; a slot whose request was not created yet is null and matches
// nothing.
int32_t PhoneGameListViewController::typeOfRequest(const RequestHelper& request) const
{
    for (size_t type = 0; type < m_requests.size(); ++type) {
        if (m_requests[type].get() == &request)
            return static_cast<int32_t>(type);
    }
    return -1;
}

std::string PhoneGameListViewController::urlORcacheKey(bool cacheKey) const
{
    return m_filter.urlORcacheKey(cacheKey);
}

// A row past the end builds the Game from a default Value instead of reading outside the array.
std::shared_ptr<Game> PhoneGameListViewController::takeValueIndexPath_tableView(const NSIndexPath& indexPath, const UITableView&) const
{
    const Array& items = dataArray();
    size_t row = static_cast<size_t>(indexPath.row());
    return ModelBase::createWithDictionary<Game>(row < items.size() ? items[row] : Value());
}

std::string PhoneGameListViewController::listName() const
{
    return kLists[m_phoneListDataType].name;
}

// The bar ------------------------------------------------------------------------------

void PhoneGameListViewController::listButtonPressed(UIButton& button)
{
    // A tag outside 0 to 2 keeps the current list and merely loads it again.
    long tag = button.tag();
    if (tag >= 0 && tag < static_cast<long>(std::size(kTypeOfButton))) {
        m_phoneListDataType = kTypeOfButton[tag];
        tableView()->setTableRefreshID(kLists[m_phoneListDataType].refreshId);
    }
    // Ends a load-more still running in the table before the new load; requestSuccessed_result
    // would otherwise read its flag as a sign to append.
    stopPullTableViewLoad();
    phoneListRequest()->loadMore(false);
}

// The type becomes find-games whichever way the switch goes; switching it off folds the panel but
// does not return to the former list.
void PhoneGameListViewController::zhaoButtonPressed(UIButton& toggle)
{
    m_phoneListDataType = kFindGames;
    if (toggle.isSelected()) {
        tableView()->setTableRefreshID(kLists[kFindGames].refreshId);
        if (!m_zhaoRequest)
            m_zhaoRequest = std::make_shared<QGClassifyRequest>(std::dynamic_pointer_cast<RequestDelegate>(sharedController()));
        tableView()->setContentOffset_animated(tableView()->contentOffset(), false);
        showSelectView();
        // With the groups at hand the list can be asked for directly. Without them the old rows
        // are removed and the groups requested; requestSuccessed_result then asks for the list.
        if (!m_filter.items().empty()) {
            phoneListRequest()->loadMore(false);
        } else {
            m_gameDataArray.clear();
            tableView()->reloadData();
            startCategoryRequest();
        }
    } else {
        hideSelectView();
    }
    stopPullTableViewLoad();
}

// Does nothing until the find-games switch has created the request. The loading view goes up
// before the start, so that even an immediate answer finds it there to hide or to turn into the
// error view.
void PhoneGameListViewController::startCategoryRequest()
{
    if (!m_zhaoRequest)
        return;
    m_selectView->loadViewShow();
    m_zhaoRequest->startRequest();
}

// The reload makes the table ask again for the header, whose height is read from the panel's
// frame.
void PhoneGameListViewController::showSelectView()
{
    if (!m_selectView->isShow())
        m_selectView->show();
    tableView()->reloadData();
}

void PhoneGameListViewController::hideSelectView()
{
    foldFilterPanel(*m_selectView);
}

// Answers ------------------------------------------------------------------------------

void PhoneGameListViewController::stopPullTableViewLoad()
{
    if (tableView()->isRefreshing())
        tableView()->stopRefreshing();
    if (tableView()->isLoadingMore())
        tableView()->stopLoadingMore();
}

// Serves two kinds of request: the groups, which fill the filter panel, and the lists, which fill
// the rows. An answer from a request that is neither is dropped.
void PhoneGameListViewController::requestSuccessed_result(RequestHelper& request, const RequestResult& result)
{
    // Must be read before the stop below, which ends the load-more state. The flag decides between
    // append and replace: with 20 rows held, 20 more give 40 after a load-more and 20 after a
    // refresh.
    bool loadingMore = tableView()->isLoadingMore();
    stopPullTableViewLoad();
    if (&request == m_zhaoRequest.get()) {
        // The panel reads its groups from m_filter through the delegate methods, so they must be
        // in place before reloadData.
        m_filter.setItems(GameFilterOptions::mobileGroups(result.value));
        m_selectView->loadViewHide();
        m_selectView->reloadData();
        m_selectView->show();
        // If the user has moved to another list meanwhile, the groups are kept and no find-games
        // load starts.
        if (m_phoneListDataType == kFindGames)
            requestForType(kFindGames)->loadMore(false);
        tableView()->reloadData();
        return;
    }
    int32_t type = typeOfRequest(request);
    if (type < 0)
        return;
    // The load-more flag belongs to the shown table and says nothing about a list in the
    // background, whose rows are therefore replaced.
    Array& items = itemsOf(type);
    // A first page (a refresh among them) replaces the rows only now that
    // it has come.
    if (!loadingMore || type != m_phoneListDataType)
        items.clear();
    // An answer that is not an array adds nothing; after a first page the list is then empty.
    if (result.value.isArray())
        items.insert(items.end(), result.value.asArray().begin(), result.value.asArray().end());
    // An answer for a list no longer shown is stored without touching the table.
    if (type == m_phoneListDataType) {
        m_gameDataArray = items;
        tableView()->reloadData();
    }
}

// The rows already held stay as they are. A failure of the groups concerns the panel alone, so the
// table's state is left untouched.
void PhoneGameListViewController::requestFailed_errorCode(RequestHelper& request, int32_t)
{
    if (&request == m_zhaoRequest.get()) {
        m_selectView->loadViewError();
        return;
    }
    tableView()->setRequestFailed(true);
    tableView()->stopRefreshingUnRefreshDate();
    tableView()->stopLoadingMore();
}

void PhoneGameListViewController::pullTableViewDidTriggerRefresh(PullTableView&)
{
    phoneListRequest()->enLoad();
}

void PhoneGameListViewController::pullTableViewDidTriggerLoadMore(PullTableView&)
{
    phoneListRequest()->loadMore(true);
}

// Names the pull methods this class implements; a further one must be added here too if its caller
// asks before calling. Other names are left to the base class.
bool PhoneGameListViewController::respondsToSelector(std::string_view selector) const
{
    return selector == "pullTableViewDidTriggerRefresh" || selector == "pullTableViewDidTriggerLoadMore"
        || selector == "tapPageToRefreshWhenTableIsEmpty" || GameListViewController::respondsToSelector(selector);
}

// Table --------------------------------------------------------------------------------

CGFloat PhoneGameListViewController::tableView_heightForHeaderInSection(UITableView&, long)
{
    // Height and view use the same condition, so the panel gets space exactly when it is the
    // header.
    return m_phoneListDataType == kFindGames ? m_selectView->frame().size.height : 0;
}

std::shared_ptr<UIView> PhoneGameListViewController::tableView_viewForHeaderInSection(UITableView&, long)
{
    return m_phoneListDataType == kFindGames ? m_selectView : nullptr;
}

CGFloat PhoneGameListViewController::tableView_heightForRowAtIndexPath(UITableView&, const NSIndexPath&)
{
    return m_phoneListDataType == kFindGames ? 93 : 90;
}

std::shared_ptr<UITableViewCell> PhoneGameListViewController::tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<GameTableViewCell>(tableView.dequeueReusableCellWithIdentifier("Cell"));
    if (!cell) {
        cell = std::make_shared<GameTableViewCell>("Cell");
        std::weak_ptr<UIResponder> weakSelf = weak_from_this();
        // Added once, when the cell is created; adding it on reuse as well would run the action
        // several times for one tap. The handler finds its row from the button's position, so it
        // stays right when the cell moves to another row.
        cell->downloadButton()->addTarget_action_forControlEvents(this, [weakSelf](UIControl& sender) {
            if (auto self = std::static_pointer_cast<PhoneGameListViewController>(weakSelf.lock()))
                self->btnClicked_event(sender);
        }, UIControlEventTouchUpInside);
    }
    // A row beyond the shown rows returns the cell unfilled.
    if (static_cast<size_t>(indexPath.row()) >= m_gameDataArray.size())
        return cell;
    GameRankRows::Style style;
    style.textGap = 7;
    style.nameExtra = 10;
    style.nameMaximum = 150;
    style.nameFontSize = 13;
    style.markGap = 5;
    // Find-games results follow the user's filter and are not drawn as a ranking; of the others,
    // the rising list has the weekly rise as its bottom line.
    style.ranked = m_phoneListDataType != kFindGames;
    style.rankedRows = 100;
    style.bottomLine = m_phoneListDataType == kRising ? GameRankRows::BottomLine::WeeklyRise : GameRankRows::BottomLine::Counts;
    GameRankRows::fill(*cell, *takeValueIndexPath_tableView(indexPath, tableView), indexPath.row(), style);
    return cell;
}

void PhoneGameListViewController::tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    auto game = takeValueIndexPath_tableView(indexPath, tableView);
    if (navigationController())
        navigationController()->pushViewController_animated(QGGameDetailViewController::make(game->gameId), true);
}

void PhoneGameListViewController::btnClicked_event(UIControl& sender)
{
    PullTableView& table = *tableView();
    // The button's centre, in the table's coordinates, tells the row: a 60 by 30 button is looked
    // up at its own point (30, 15). A point on no row is ignored.
    CGPoint point = sender.convertPoint_toView(CGPointMake(sender.bounds().size.width / 2, sender.bounds().size.height / 2), &table);
    if (auto indexPath = table.indexPathForRowAtPoint(point))
        tableView_accessoryButtonTappedForRowWithIndexPath(table, *indexPath);
}

// Needs the cell on screen, since the download helper works on it; UIKit gives none for a row
// scrolled out of view. The position string names the list and the row's range for the helper.
void PhoneGameListViewController::tableView_accessoryButtonTappedForRowWithIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<GameTableViewCell>(tableView.cellForRowAtIndexPath(indexPath));
    if (!cell)
        return;
    std::string position = "头条/排行榜/" + listName() + "/" + GameTopViewController::list14duan(indexPath.row());
    GameRankRows::downloadOrSubscribe(*cell, *takeValueIndexPath_tableView(indexPath, tableView), position);
}

// The filter panel ---------------------------------------------------------------------

long PhoneGameListViewController::numberOfSectionsInClassifySelectView()
{
    return m_filter.numberOfSections();
}

long PhoneGameListViewController::numberOfRowsInSection(long section)
{
    return m_filter.numberOfRowsInSection(section);
}

std::string PhoneGameListViewController::titleForRowAtIndexPath(const NSIndexPath& indexPath)
{
    return m_filter.titleForRowAtIndexPath(indexPath);
}

// A new choice makes the stored find-games rows obsolete, so they go first, and from the table too
// if that list is shown.
void PhoneGameListViewController::selectRowAtIndexPath_selectArray(const NSIndexPath&, const Array& selection)
{
    itemsOf(kFindGames).clear();
    if (m_phoneListDataType == kFindGames) {
        m_gameDataArray.clear();
        tableView()->reloadData();
    }
    // Must come before requestForType, which builds the address and the cache key from the
    // selection.
    m_filter.setSelection(selection);
    requestForType(kFindGames)->enLoad();
}

// Scrolling ----------------------------------------------------------------------------

void PhoneGameListViewController::scrollViewWillBeginDragging(UIScrollView& scrollView)
{
    m_lastContentOffset = scrollView.contentOffset().y;
}

// Compares with the offset where the drag began, not with the last event. From 120, reaching 121
// folds the panel, while 90 leaves it; movement without a finger on the list is ignored.
void PhoneGameListViewController::scrollViewDidScroll(UIScrollView& scrollView)
{
    if (scrollView.isDragging() && scrollView.contentOffset().y > m_lastContentOffset)
        hideSelectView();
}
