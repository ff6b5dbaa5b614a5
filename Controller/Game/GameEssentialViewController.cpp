/*
 * Loads one unpaged list of games and shows it as table rows of two tiles. The refresh started in
 * viewDidLoad leads through the pull delegate to the request, whose answer replaces the game list
 * and reloads the table. The data source methods turn a row number into two list indexes and store
 * each index in its tile's tag, which the tap handler reads to find the game again. One flag tells
 * the request whether the stored list may be used; it is true from viewDidLoad until the first
 * answer, good or bad.
 */
#include "Controller/Game/GameEssentialViewController.h"

#include "Controller/Game/GameEssentialView.h"
#include "Controller/Game/GameEssentialViewCell.h"
#include "Controller/Game/GameNavigationItems.h"
#include "Controller/Game/GameSearchScreen.h"
#include "Controller/Game/QGGameDetailViewController.h"
#include "Model/Game/QGGameDetail.h"
#include "Model/Game/QGGameDetailList.h"
#include "Protocol/QGGame/QGGameListRequest.h"
#include "UIHelper/PullTableView.h"
#include "foundation/ToastPresenter.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "shell/Analytics/DataReporter.h"

namespace {

constexpr const char* kFailedTip = "加载失败，点击这里重新试试";
constexpr const char* kEmptyTip = "内容暂时为空，敬请期待～";

} // namespace

GameEssentialViewController::GameEssentialViewController()
    : BaseUIViewController("GameEssentialViewController")
    , m_gameArray(std::make_shared<QGGameDetailList>())
{
}

// Takes the screen off its request, so a request that outlives the screen has no delegate left to
// answer. Without a load there is no request to clear.
GameEssentialViewController::~GameEssentialViewController()
{
    if (m_gameListRequest)
        m_gameListRequest->delegate.reset();
}

// Creates the request on the first call and returns the same object afterwards. The result
// callbacks rely on this, as they recognise their answer by the request's address.
const std::shared_ptr<QGGameListRequest>& GameEssentialViewController::gameListRequest()
{
    if (!m_gameListRequest)
        m_gameListRequest = std::make_shared<QGGameListRequest>(std::dynamic_pointer_cast<RequestDelegate>(sharedController()));
    return m_gameListRequest;
}

void GameEssentialViewController::loadView()
{
    m_gameTable = std::make_shared<PullTableView>(UIScreen::mainScreen().bounds());
    m_gameTable->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    setView(m_gameTable);
}

void GameEssentialViewController::viewDidLoad()
{
    BaseUIViewController::viewDidLoad();
    auto self = sharedController();
    // The table reaches the screen through three roles, and all are set before the reload and the
    // first refresh below, which depend on them.
    m_gameTable->setDataSource(std::dynamic_pointer_cast<UITableViewDataSource>(self));
    m_gameTable->setDelegate(std::dynamic_pointer_cast<UIScrollViewDelegate>(self));
    m_gameTable->setPullDelegate(std::dynamic_pointer_cast<PullTableViewDelegate>(self));
    GameNavigationItems::setBackItem(*this, whileAlive(&GameEssentialViewController::navigationBackItemPressed));
    GameNavigationItems::setSearchItem(*this, whileAlive(&GameEssentialViewController::searchAction));
    m_gameTable->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    m_gameTable->setRowHeight(kRowHeight);
    m_gameTable->setRefreshViewHidden(false);
    m_gameTable->setLoadMoreViewHidden(true);
    auto footer = std::make_shared<UIView>(CGRectMake(0, 0, 320, 11));
    footer->setBackgroundColor(UIColor::whiteColor());
    m_gameTable->setTableFooterView(footer);
    // The footer is decoration: a table without games is empty.
    m_gameTable->setIgnoreFooterView(true);
    m_gameTable->reloadData();
    // Must be set before startRefreshing, because the refresh callback passes this flag on to the
    // query.
    m_useCache = true;
    m_gameTable->startRefreshing();
}

void GameEssentialViewController::viewWillAppear(bool animated)
{
    BaseUIViewController::viewWillAppear(animated);
    setTitle(m_navTitle);
    DataReporter::trackEventPageStartWithPageName(description());
}

void GameEssentialViewController::viewWillDisappear(bool animated)
{
    BaseUIViewController::viewWillDisappear(animated);
    DataReporter::trackEventPageEndWithPageName(description());
}

void GameEssentialViewController::pullTableViewDidTriggerRefresh(PullTableView&)
{
    gameListRequest()->queryGameEssential(m_useCache);
}

bool GameEssentialViewController::tapPageToRefreshWhenTableIsEmpty()
{
    // A tap on the empty page loads again after a failure only; a list that arrived empty does not
    // react to the tap.
    return m_gameTable->requestFailed();
}

std::string GameEssentialViewController::tipMessage()
{
    return m_gameTable->requestFailed() ? kFailedTip : kEmptyTip;
}

bool GameEssentialViewController::respondsToSelector(std::string_view selector) const
{
    // Names the optional delegate methods this class implements. A further optional method must be
    // added here too, or a caller that asks first will not call it.
    return selector == "pullTableViewDidTriggerRefresh" || selector == "tapPageToRefreshWhenTableIsEmpty" || selector == "tipMessage";
}

void GameEssentialViewController::requestSuccessed_result(RequestHelper& request, const RequestResult& result)
{
    // Answers of any other request are ignored, so they can't overwrite this list.
    if (&request != m_gameListRequest.get())
        return;
    m_gameTable->setTableRefreshID(m_gameListRequest->refreshCacheKey());
    // The answer replaces the list instead of extending it, as there is no paging.
    m_gameArray->array.clear();
    for (const Value& element : result.value.asArray()) {
        auto game = std::make_shared<QGGameDetail>();
        game->setAttributesWithDictionary(element);
        m_gameArray->addObject(game);
    }
    // The failure mark is cleared before the reload, so that a table left empty by this answer
    // shows the "empty" tip and not the "failed" one.
    m_gameTable->setRequestFailed(false);
    m_gameTable->reloadData();
    m_gameTable->stopRefreshing();
    if (!m_gameListRequest->enforceRefresh())
        ToastPresenter::showMessage("更新成功");
    // From here on, refreshes ask for the list without the stored copy; the failure path does the
    // same.
    m_useCache = false;
}

void GameEssentialViewController::requestFailed_errorCode(RequestHelper& request, int32_t)
{
    if (&request != m_gameListRequest.get())
        return;
    // A failed refresh also drops the games shown before, so the table becomes empty and the
    // failure tip can take their place.
    m_gameArray->array.clear();
    m_gameTable->reloadData();
    m_gameTable->setRequestFailed(true);
    m_gameTable->stopRefreshingUnRefreshDate();
    // Comes after the failure mark is set, since tipMessage and the tap rule both read that mark.
    m_gameTable->refreshTable();
    m_useCache = false;
}

long GameEssentialViewController::tableView_numberOfRowsInSection(UITableView&, long)
{
    // Rounds up, so an odd last game gets a row of its own: 5 games give (5 + 1) / 2 = 3 rows, 4
    // give 2 and none gives 0.
    return static_cast<long>((m_gameArray->count() + 1) / 2);
}

std::shared_ptr<UITableViewCell> GameEssentialViewController::tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    // The class has to be registered before the first dequeue; the flag keeps this to one time per
    // screen.
    if (!m_nibsRegistered) {
        tableView.registerClass_forCellReuseIdentifier<GameEssentialViewCell>(GameEssentialViewCell::kReuseIdentifier);
        m_nibsRegistered = true;
    }
    auto cell = std::dynamic_pointer_cast<GameEssentialViewCell>(tableView.dequeueReusableCellWithIdentifier(GameEssentialViewCell::kReuseIdentifier));
    if (!cell)
        return cell;
    // Row 2 shows the games at indexes 4 and 5. With 5 games in the list index 5 has no game, and
    // the right tile stays hidden.
    auto first = static_cast<size_t>(indexPath.row() * 2);
    auto left = m_gameArray->objectAtIndex<QGGameDetail>(first);
    auto right = m_gameArray->objectAtIndex<QGGameDetail>(first + 1);
    for (const auto& [tile, index] : { std::pair { cell->left(), first }, std::pair { cell->right(), first + 1 } }) {
        // The tag is the index in the whole list, not in the row; goGameDetail depends on that.
        tile->setTag(static_cast<long>(index));
        // A reused cell still carries the handler from its last use. Removing it first leaves one
        // handler per tile, so one tap opens one detail screen.
        tile->removeTarget_action_forControlEvents(this, UIControlEventTouchUpInside);
        tile->addTarget_action_forControlEvents(this, whileAlive(&GameEssentialViewController::goGameDetail), UIControlEventTouchUpInside);
    }
    // Set for both cases, because a reused cell may come from an odd last row. Hiding is needed as
    // well, since updating a tile with no game would leave the former game visible.
    cell->right()->setHidden(!right);
    cell->updateCell_and(left, right);
    return cell;
}

void GameEssentialViewController::tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath_animated(indexPath, false);
}

void GameEssentialViewController::goGameDetail(UIControl& sender)
{
    // The list may have been replaced or emptied since the tile was filled, hence the check for a
    // game before it is used.
    auto game = m_gameArray->objectAtIndex<QGGameDetail>(static_cast<size_t>(sender.tag()));
    if (!game)
        return;
    // Reported positions count from 1, so the tile with tag 0 reports "1".
    DataReporter::trackEvenTOP10WithPageName_wihtPositon(description(), std::to_string(sender.tag() + 1));
    if (auto* navigation = navigationController())
        navigation->pushViewController_animated(QGGameDetailViewController::make(game->gameID), true);
}

void GameEssentialViewController::searchAction()
{
    GameSearchScreen::open(*this, m_navTitle);
}
