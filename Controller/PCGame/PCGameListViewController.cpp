/*
 * Runs one table over four game lists and an optional filter panel. Choosing a list sets
 * m_gameListDataType, which indexes both kLists and m_lists; it starts at -1, so code that reaches
 * shownList() needs a choice first. Rows come from memory, from the stored first page or from the
 * network, and pass through showRows into m_gameDataArray, which the table methods read. Shown
 * rows then start a chain: the gift request, then the game-code request, whose answer fills the
 * marks and ends the pull. m_pageNum and the mark dictionaries are shared by all lists, so each
 * switch has to set them again.
 */
#include "Controller/PCGame/PCGameListViewController.h"

#include "Controller/Game/FullSelectView.h"
#include "Controller/Game/GameFilterOptions.h"
#include "Controller/Game/GameSystemView.h"
#include "Controller/PCGame/PCGameListLogic.h"
#include "Controller/PCGame/PCGameTableViewCell.h"
#include "Model/PCGame/PCGameModel.h"
#include "Protocol/Gift/GamesGiftListRequest.h"
#include "Protocol/PCGame/FullSelectDataRequest.h"
#include "Protocol/PCGame/GameCodeGetDetailRequest.h"
#include "Protocol/PCGame/PCListRequest.h"
#include "UIHelper/LoadingView.h"
#include "UIHelper/PullTableView.h"
#include "platform/net/ServiceSettings.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "shell/Config.h"

#include <algorithm>
#include <cmath>

namespace {

// The fixed traits of one list; its changing state is kept in the List of the same index in
// m_lists.
struct ListInfo {
    const char* title;
    int32_t operStatus;
    const char* cacheKey;
    // Where the table keeps the list's last refresh; none for find-games.
    const char* tableRefreshDate;
};

// The order is fixed: an entry's index is the tag of its bar button and the value of
// m_gameListDataType, and the last index must equal kFindGames. Of that last entry only cacheKey
// is read, since its parameters come from m_filterValues.
constexpr ListInfo kLists[] = {
    { "网游总榜", 0, "wangyouzongbang", "zongbang_tableRefresh_data" },
    { "新游排行", 1, "xinyoupaihang", "paihang_tableRefresh_data" },
    { "正式运营", 3, "zhengshuyunying", "yunying_tableRefresh_data" },
    { "", 0, "zhaoyouxi", "" },
};

constexpr long kPanelTag = 88888;
constexpr const char* kCellIdentifier = "pcListCellIdentifier";
constexpr int64_t kListGiftFlagsOnly = 3;

// The two parts are joined as they stand; no separator is added between them.
std::string contentAddress(const std::string& path)
{
    return ServiceSettings::shared().serviceAddress("contentApi") + path;
}

} // namespace

PCGameListViewController::PCGameListViewController() = default;

void PCGameListViewController::viewDidLoad()
{
    GameListViewController::viewDidLoad();
    auto self = std::dynamic_pointer_cast<PCGameListViewController>(sharedController());
    GameSystemView& bar = *gameSystemView();
    // The panel starts right below the bar, so its top edge is the bar's height.
    m_selectView = std::make_shared<FullSelectView>(CGRectMake(0, bar.frame().size.height, view()->bounds().size.width, kPanelHeight));
    m_selectView->setClipsToBounds(true);
    m_selectView->setBackgroundColor(UIColor::whiteColor());
    m_selectView->setDelegate(std::static_pointer_cast<ClassifySelectViewDelegate>(self));
    // The screen owns the panel and the panel owns this block, so a strong capture would form a
    // cycle and neither would be freed.
    m_selectView->loadingErrBlock = [weakSelf = std::weak_ptr<PCGameListViewController>(self)] {
        if (auto screen = weakSelf.lock())
            screen->RequestSelectData();
    };
    // Both mark requests are made once here and serve every list. fandLiBaoData and
    // fandGameCodeDetailData use them without a null test, so neither may run before viewDidLoad.
    m_gamesGiftListRequest = std::make_shared<GamesGiftListRequest>();
    m_gamesGiftListRequest->delegate = std::static_pointer_cast<RequestDelegate>(self);
    m_gameCodeGetDetailRequest = std::make_shared<GameCodeGetDetailRequest>();
    m_gameCodeGetDetailRequest->delegate = std::static_pointer_cast<RequestDelegate>(self);

    bar.setGameSystemType(1);
    bar.gameTitleArrayBlock = [](GameSystemView&) {
        return std::vector<std::string> { kLists[0].title, kLists[1].title, kLists[2].title };
    };
    // The bar's blocks also hold the screen weakly, and do nothing once it is gone.
    std::weak_ptr<PCGameListViewController> weakSelf = self;
    bar.gameSystemButtonPressedBlock = [weakSelf](UIButton& button) {
        if (auto screen = weakSelf.lock())
            screen->listButtonPressed(button);
    };
    bar.gameSystemZhaoButtonPressedBlock = [weakSelf](UIButton& toggle) {
        if (auto screen = weakSelf.lock())
            screen->zhaoButtonPressed(toggle);
    };
}

// Lists -------------------------------------------------------------------------------

std::string PCGameListViewController::listAddress() const
{
    // The find-games list takes its five parameters from m_filterValues by position. Values {1, 0,
    // 2, 0, 0} on page 1 give operStatus=1, gameFrame=0, gameStyle=2, fightMode=0, gameType=0,
    // page=1. The other lists vary only operStatus and the page.
    std::string filters = m_gameListDataType == kFindGames
        ? "operStatus=" + std::to_string(m_filterValues[0]) + "&gameFrame=" + std::to_string(m_filterValues[1]) + "&gameStyle="
            + std::to_string(m_filterValues[2]) + "&fightMode=" + std::to_string(m_filterValues[3]) + "&gameType=" + std::to_string(m_filterValues[4])
        : "operStatus=" + std::to_string(kLists[m_gameListDataType].operStatus) + "&gameFrame=0&gameStyle=0&fightMode=0&gameType=0";
    return contentAddress("rest/cont/popgame/top?" + filters + "&page=" + std::to_string(m_pageNum) + "&size=20");
}

// Gives the shown list its request once and then leaves it alone. The object stays the same for
// all pages of the list, which lets listOfRequest recognise an answer by address.
void PCGameListViewController::initRequestData()
{
    List& list = shownList();
    if (list.request)
        return;
    list.request = std::make_shared<PCListRequest>();
    list.request->cacheKey = kLists[m_gameListDataType].cacheKey;
    list.request->delegate = std::dynamic_pointer_cast<RequestDelegate>(sharedController());
}

void PCGameListViewController::requestData()
{
    // Before a list is chosen the index is -1, and shownList() would read outside m_lists.
    if (m_gameListDataType < 0)
        return;
    initRequestData();
    const auto& request = shownList().request;
    request->requestUrl = listAddress();
    // m_requestArray holds the list requests under way. A request started again while still in it
    // is not added twice.
    if (std::find(m_requestArray.begin(), m_requestArray.end(), request) == m_requestArray.end())
        m_requestArray.push_back(request);
    request->startRequest();
}

// Compares addresses, not contents; a list whose request has not been made yet holds null and
// cannot match.
int32_t PCGameListViewController::listOfRequest(const RequestHelper& request) const
{
    for (size_t list = 0; list < m_lists.size(); ++list) {
        if (m_lists[list].request.get() == &request)
            return static_cast<int32_t>(list);
    }
    return -1;
}

// Fills the shown list from its stored first page without going to the network. The request is
// made first because the stored page is read through it. Without a stored page the list stays as
// it was and the caller has to load it.
bool PCGameListViewController::getCacheData()
{
    initRequestData();
    auto stored = shownList().request->storedFirstPage();
    if (!stored)
        return false;
    List& list = shownList();
    list.rows = stored->value["dataArray"].isArray() ? stored->value["dataArray"].asArray() : Array {};
    list.pageNum = stored->value["pageNum"].longValue();
    list.rowCount = stored->value["rowCount"].longValue();
    // The next load-more counts on from here: a stored page 1 leads to a request for page 2.
    m_pageNum = static_cast<int32_t>(list.pageNum);
    showRows();
    return true;
}

// The shown list's rows become the table's, with the load-more footer only
// while the server has more of them.
void PCGameListViewController::showRows()
{
    const List& list = shownList();
    m_gameDataArray = list.rows;
    // With 40 rows of 45 the footer stays, with 45 of 45 it goes. A list not loaded yet has 0 of
    // 0, so its footer is hidden too.
    tableView()->setLoadMoreViewHidden(static_cast<long>(list.rows.size()) >= list.rowCount);
}

// A list never refreshed counts as old. The interval to a past date is negative, hence the
// absolute value: 1799 seconds ago is still fresh, 1801 is old. A date more than half an hour
// ahead, as after a clock change, is old as well.
bool PCGameListViewController::isOld(const std::string& refreshKey) const
{
    auto last = Config::lastRefreshDateForKey(refreshKey);
    return !last || std::fabs(last->timeIntervalSinceNow()) > kListLifetime;
}

void PCGameListViewController::stopLoading()
{
    PullTableView& table = *tableView();
    if (table.isLoadingMore())
        table.stopLoadingMore();
    else if (table.isRefreshing())
        table.stopRefreshingUnRefreshDate();
    // Cancelling comes before clearing, since the array is what tells which requests are running.
    // The request objects live on in m_lists and are started again later.
    for (const auto& request : m_requestArray)
        request->cancel();
    m_requestArray.clear();
}

// The bar ------------------------------------------------------------------------------

void PCGameListViewController::listButtonPressed(UIButton& button)
{
    // The tag is the list index, so only 0 to 2 pass; index 3 is reached through
    // zhaoButtonPressed.
    long tag = button.tag();
    if (tag < 0 || tag >= kFindGames)
        return;
    PullTableView& table = *tableView();
    table.setTableHeaderView(nullptr);
    table.setContentOffset_animated(CGPointZero, false);
    loadingView()->removeFromSuperview();
    // The pull of the list being left ends before the table is given the next list's refresh key.
    stopLoading();

    m_gameListDataType = static_cast<int32_t>(tag);
    const char* refreshKey = kLists[tag].tableRefreshDate;
    table.setTableRefreshID(refreshKey);
    initRequestData();
    showRows();
    // Three cases follow: rows still in memory, a stored first page, or nothing, which shows the
    // loading view and asks for page 1.
    if (!shownList().rows.empty()) {
        table.reloadData();
        // m_pageNum needs no restoring on this path, because pullTableViewDidTriggerRefresh sets
        // it to 1.
        if (isOld(refreshKey)) {
            table.startRefreshing();
            return;
        }
        // m_pageNum still belongs to the list just left. If this one had reached page 3, restoring
        // 3 makes its next load-more ask for page 4.
        m_pageNum = static_cast<int32_t>(shownList().pageNum);
        // The mark dictionaries hold the answers for the rows shown before, so they are asked for
        // again with these rows' codes.
        fandLiBaoData();
        return;
    }
    if (getCacheData()) {
        table.reloadData();
        fandLiBaoData();
        if (isOld(refreshKey))
            table.startRefreshing();
        return;
    }
    // The rows are empty here; reloading takes the previous list's rows off the table while the
    // first page loads.
    table.reloadData();
    m_pageNum = 1;
    view()->addSubview(loadingView());
    loadingView()->ShowLoading();
    requestData();
}

void PCGameListViewController::zhaoButtonPressed(UIButton& toggle)
{
    PullTableView& table = *tableView();
    m_gameListDataType = kFindGames;
    // Setting the present offset without animation halts a scroll still in motion, as in UIKit,
    // and keeps the position.
    table.setContentOffset_animated(table.contentOffset(), false);
    loadingView()->removeFromSuperview();
    stopLoading();
    // The find-games list keeps no refresh time.
    table.setTableRefreshID("");
    initRequestData();
    showRows();
    // The toggle's selected state decides whether the panel opens or folds; the list itself is
    // shown in both cases.
    if (toggle.isSelected()) {
        // The filter options are kept after their first answer, so later openings show the panel
        // without a request.
        if (!m_zhaoyouxiArr.empty()) {
            showSelectView();
        } else {
            // The section header takes its height from this frame, so the panel needs its full
            // height while the options are still loading.
            m_selectView->setFrame(CGRectMake(0, 0, view()->bounds().size.width, kPanelHeight));
            RequestSelectData();
        }
    } else {
        hideSelectView();
    }
    table.reloadData();
    // A list not loaded yet has pageNum 1, so the request below then asks for the first page.
    m_pageNum = static_cast<int32_t>(shownList().pageNum);
    if (shownList().rows.empty())
        requestData();
    else
        fandLiBaoData();
}

// The filter panel ---------------------------------------------------------------------

void PCGameListViewController::RequestSelectData()
{
    // Made on the first opening and reused when the panel's error block asks again. Until then it
    // is null, which is why the answer methods test it first.
    if (!m_selectDataRequest) {
        m_selectDataRequest = std::make_shared<FullSelectDataRequest>();
        m_selectDataRequest->delegate = std::dynamic_pointer_cast<RequestDelegate>(sharedController());
    }
    m_selectView->loadViewShow();
    m_selectDataRequest->requestUrl = contentAddress("rest/cont/popgame/cate");
    m_selectDataRequest->startRequest();
}

void PCGameListViewController::showSelectView()
{
    if (m_selectView->isShow())
        return;
    m_selectView->show();
    tableView()->setTag(kPanelTag);
    // The height is read after show(), so a frame change made there is taken into account.
    tableView()->setColumnHeight(static_cast<int32_t>(m_selectView->frame().size.height));
    tableView()->reloadData();
}

void PCGameListViewController::hideSelectView()
{
    foldFilterPanel(*m_selectView);
}

// Returns null for a section or row out of range, or a section that is not an array. The pointer
// leads into m_zhaoyouxiArr and is invalid once a new options answer replaces that array.
const Value* PCGameListViewController::filterEntry(long section, long row) const
{
    if (section < 0 || static_cast<size_t>(section) >= m_zhaoyouxiArr.size())
        return nullptr;
    const Value& entries = m_zhaoyouxiArr[static_cast<size_t>(section)];
    if (!entries.isArray() || row < 0 || static_cast<size_t>(row) >= entries.size())
        return nullptr;
    return &entries[static_cast<size_t>(row)];
}

long PCGameListViewController::numberOfSectionsInClassifySelectView()
{
    return static_cast<long>(m_zhaoyouxiArr.size());
}

long PCGameListViewController::numberOfRowsInSection(long section)
{
    if (section < 0 || static_cast<size_t>(section) >= m_zhaoyouxiArr.size())
        return 0;
    return static_cast<long>(m_zhaoyouxiArr[static_cast<size_t>(section)].size());
}

std::string PCGameListViewController::titleForRowAtIndexPath(const NSIndexPath& indexPath)
{
    const Value* entry = filterEntry(indexPath.section(), indexPath.row());
    // An option is a dictionary whose first pair counts: the key is the title and the value is the
    // number sent. An option { "A": 2 } shows "A" and filters by 2.
    return entry && entry->isDictionary() && !entry->asDictionary().empty() ? entry->asDictionary().begin()->first : std::string();
}

void PCGameListViewController::selectRowAtIndexPath_selectArray(const NSIndexPath& indexPath, const Array&)
{
    const Value* entry = filterEntry(indexPath.section(), indexPath.row());
    // The section doubles as the index into m_filterValues, so a section past the five filters has
    // no slot and is ignored.
    if (!entry || !entry->isDictionary() || entry->asDictionary().empty() || static_cast<size_t>(indexPath.section()) >= kFilters)
        return;
    // A changed filter makes the old pages meaningless. Page 1 is asked for, and takeListAnswer
    // drops the old rows once that page arrives, so they stay visible until then.
    m_pageNum = 1;
    m_filterValues[static_cast<size_t>(indexPath.section())] = static_cast<int32_t>(entry->asDictionary().begin()->second.longValue());
    requestData();
}

// Answers ------------------------------------------------------------------------------

void PCGameListViewController::requestSuccessed_result(RequestHelper& request, const RequestResult& result)
{
    // Answers are told apart by the address of the request that brings them.
    if (m_selectDataRequest && &request == m_selectDataRequest.get()) {
        m_selectView->loadViewHide();
        m_zhaoyouxiArr = GameFilterOptions::pcGroups(result.value);
        m_selectView->reloadData();
        showSelectView();
        return;
    }
    if (&request == m_gamesGiftListRequest.get()) {
        // An answer of another shape empties the gift marks instead of leaving those of earlier
        // rows, and the chain goes on to the other marks.
        m_isLibaoDic = result.value.isDictionary() ? result.value.asDictionary() : Dictionary {};
        fandGameCodeDetailData();
        return;
    }
    if (&request == m_gameCodeGetDetailRequest.get()) {
        takeMarks(result.value);
        return;
    }
    int32_t list = listOfRequest(request);
    if (list >= 0)
        takeListAnswer(list, result.value);
}

void PCGameListViewController::takeListAnswer(int32_t index, const Value& page)
{
    loadingView()->removeFromSuperview();
    // The request leaves the running set even when its list is no longer shown; takeMarks relies
    // on that set to know whether a page is still under way.
    std::erase(m_requestArray, m_lists[static_cast<size_t>(index)].request);
    // An answer for a list that is not shown is dropped whole; that list keeps its earlier rows
    // and page.
    if (index != m_gameListDataType)
        return;
    PullTableView& table = *tableView();
    List& list = shownList();
    // Only a next page adds to the rows; a first page (a refresh, a new
    // filter choice) replaces them.
    if (page["pageNum"].longValue() <= 1)
        list.rows.clear();
    if (page["dataArray"].isArray()) {
        const Array& games = page["dataArray"].asArray();
        list.rows.insert(list.rows.end(), games.begin(), games.end());
    }
    // An answer without its page keeps the one asked for.
    list.pageNum = page["pageNum"].longValue() > 0 ? page["pageNum"].longValue() : m_pageNum;
    list.rowCount = page["rowCount"].longValue();
    m_pageNum = static_cast<int32_t>(list.pageNum);
    showRows();
    table.reloadData();
    // With rows, the pull indicator runs on until takeMarks ends it. Without rows fandLiBaoData
    // would return at once and nothing would end the pull, so it is stopped below.
    if (!list.rows.empty()) {
        fandLiBaoData();
        return;
    }
    table.stopLoadingMore();
    table.stopRefreshing();
}

Array PCGameListViewController::shownGameCodes() const
{
    Array codes;
    for (const Value& game : m_gameDataArray)
        codes.push_back(std::to_string(game["gameCode"].longValue()));
    return codes;
}

void PCGameListViewController::fandLiBaoData()
{
    if (m_gameDataArray.empty())
        return;
    std::string joined;
    // Codes 12 and 7 become "12,7"; the comma goes in only once something has been joined.
    for (const Value& code : shownGameCodes())
        joined += (joined.empty() ? "" : ",") + code.stringValue();
    m_gamesGiftListRequest->gamesGiftListWithDictionary_requestDataType(
        Dictionary { { "gameType", "1" }, { "osType", "2" }, { "gameCode", joined } }, kListGiftFlagsOnly);
}

// Second step of the marks chain, run after the gift answer or its failure. The codes are read
// afresh, so they match the rows shown at this moment.
void PCGameListViewController::fandGameCodeDetailData()
{
    if (!m_gameDataArray.empty())
        m_gameCodeGetDetailRequest->setWithGameCodes_WithRequeType(Value(shownGameCodes()), 0);
}

void PCGameListViewController::takeMarks(const Value& marks)
{
    PullTableView& table = *tableView();
    // Marks of the rows shown before a page now under way leave its pull
    // running.
    if (m_requestArray.empty()) {
        if (table.isLoadingMore())
            table.stopLoadingMore();
        else
            table.stopRefreshing();
    }
    // A missing or misshapen group becomes an empty dictionary, which clears the marks left from
    // earlier rows.
    auto dictionaryOf = [](const Value& value) { return value.isDictionary() ? value.asDictionary() : Dictionary {}; };
    m_isLiveDic = dictionaryOf(marks["live"]);
    m_isTuiJianDic = dictionaryOf(marks["gameRec"]);
    m_isGonglueDic = dictionaryOf(marks["strategy"]);
    // The cells read the marks only while being built, so new marks need a reload to appear.
    table.reloadData();
}

void PCGameListViewController::requestFailed_errorCode(RequestHelper& request, int32_t)
{
    // Whichever request failed, the pull ends first. stopRefreshingUnRefreshDate is used for
    // failed and abandoned refreshes, stopRefreshing for answered ones.
    PullTableView& table = *tableView();
    if (table.isLoadingMore())
        table.stopLoadingMore();
    else
        table.stopRefreshingUnRefreshDate();
    if (m_selectDataRequest && &request == m_selectDataRequest.get()) {
        m_selectView->loadViewError();
    } else if (&request == m_gamesGiftListRequest.get()) {
        // The other marks and the zones do not depend on the gifts.
        fandGameCodeDetailData();
    } else if (int32_t list = listOfRequest(request); list >= 0) {
        std::erase(m_requestArray, m_lists[static_cast<size_t>(list)].request);
        // The page that failed is asked again by the next load-more.
        if (list == m_gameListDataType)
            m_pageNum = static_cast<int32_t>(shownList().pageNum);
        // The toggle returns to unselected when the find-games list could not be loaded.
        if (list == kFindGames) {
            gameSystemView()->zhaoGameBtn()->setSelected(false);
            gameSystemView()->setBianImgRotation();
        }
    }
    showFailure();
}

void PCGameListViewController::showFailure()
{
    // The index is tested first because shownList() is invalid at -1. Rows already loaded stay on
    // screen; the retry view appears only when there are none to show.
    if (m_gameListDataType >= 0 && !shownList().rows.empty()) {
        tableView()->reloadData();
        return;
    }
    view()->addSubview(loadingView());
    loadingView()->ShowRetry();
}

void PCGameListViewController::pullTableViewDidTriggerRefresh(PullTableView&)
{
    // Asking for page 1 makes the answer replace the rows. The current rows and list.pageNum stay
    // untouched until it comes.
    m_pageNum = 1;
    requestData();
}

void PCGameListViewController::pullTableViewDidTriggerLoadMore(PullTableView&)
{
    // Only the shared number moves ahead; list.pageNum follows with the answer. From page 2 this
    // asks for 3, and a failure puts m_pageNum back to 2.
    ++m_pageNum;
    requestData();
}

bool PCGameListViewController::respondsToSelector(std::string_view selector) const
{
    // Names the two pull callbacks as handled here and leaves every other selector to the base
    // class.
    return selector == "pullTableViewDidTriggerRefresh" || selector == "pullTableViewDidTriggerLoadMore"
        || GameListViewController::respondsToSelector(selector);
}

// Table --------------------------------------------------------------------------------

CGFloat PCGameListViewController::tableView_heightForHeaderInSection(UITableView&, long)
{
    // The panel serves as the section header of the find-games list. Its current frame height is
    // used, so the rows move when the panel changes size and the table reloads.
    return m_gameListDataType == kFindGames ? m_selectView->frame().size.height : 0;
}

std::shared_ptr<UIView> PCGameListViewController::tableView_viewForHeaderInSection(UITableView&, long)
{
    return m_gameListDataType == kFindGames ? m_selectView : nullptr;
}

CGFloat PCGameListViewController::tableView_heightForRowAtIndexPath(UITableView&, const NSIndexPath&)
{
    return kRowHeight;
}

std::shared_ptr<UITableViewCell> PCGameListViewController::tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<PCGameTableViewCell>(tableView.dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell)
        cell = PCGameTableViewCell::loadFromXib();
    size_t row = static_cast<size_t>(indexPath.row());
    // A negative row turns into a huge size_t and fails this test too. The cell is then returned
    // without new data.
    if (row >= m_gameDataArray.size())
        return cell;
    cell->setDataWithModel_withRow(ModelBase::createWithDictionary<PCGameModel>(m_gameDataArray[row]), indexPath.row());
    // A recycled cell may still carry another game's marks, so all three dictionaries are handed
    // over each time.
    cell->canShowLiBaoWithDic(m_isLibaoDic);
    cell->canshowLiveWithDic(m_isLiveDic);
    cell->canshowTuiJianWithDic(m_isTuiJianDic);
    return cell;
}

void PCGameListViewController::tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    GameListViewController::tableView_didSelectRowAtIndexPath(tableView, indexPath);
    size_t row = static_cast<size_t>(indexPath.row());
    if (row >= m_gameDataArray.size() || !navigationController())
        return;
    auto game = ModelBase::createWithDictionary<PCGameModel>(m_gameDataArray[row]);
    // Zones are keyed by the game code as decimal text: code 1024 looks up "1024". An entry that
    // is missing or not a dictionary leaves zoneId at 0.
    const Value* zone = m_isGonglueDic.find(std::to_string(game->gameCode));
    int32_t zoneId = zone && zone->isDictionary() ? static_cast<int32_t>((*zone)["id"].longValue()) : 0;
    PCGameListLogic::openGame(*navigationController(), *game, zoneId);
}

// Scrolling ----------------------------------------------------------------------------

void PCGameListViewController::scrollViewWillBeginDragging(UIScrollView& scrollView)
{
    // Kept for the whole drag, so scrollViewDidScroll compares with where the finger started and
    // not with the previous step.
    m_lastContentOffset = scrollView.contentOffset().y;
}

void PCGameListViewController::scrollViewDidScroll(UIScrollView& scrollView)
{
    // Only a drag towards later rows folds the panel: begun at 100, an offset of 101 folds it and
    // 99 does not. Scrolling set by code, such as the offset reset on a list switch, is no drag
    // and leaves it open.
    if (scrollView.isDragging() && scrollView.contentOffset().y > m_lastContentOffset)
        hideSelectView();
}
