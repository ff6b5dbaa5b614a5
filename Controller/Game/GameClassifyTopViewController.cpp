/*
 * Shows one category's games under a bar of four sort columns, loading them page by page. Both a
 * column change and the first load start a refresh on the table, whose pull callbacks set
 * m_pageIndex and call queryData. The answer replaces or extends m_dataItems, depending on whether
 * the table is loading more, so that state has to be read before it is cleared. Rows stay as raw
 * values and are parsed into a model whenever a cell, a button tap or a row tap needs one.
 */
#include "Controller/Game/GameClassifyTopViewController.h"

#include "Controller/Game/ClassTableViewCell.h"
#include "Controller/Game/CusClassifySelectView.h"
#include "Controller/Game/GameNavigationItems.h"
#include "Controller/Game/GameSearchScreen.h"
#include "Controller/Game/GameTopViewController.h"
#include "Controller/Game/QGGameDetailViewController.h"
#include "Controller/Game/SKStoreProductManger.h"
#include "Controller/Personal/SubscribePrompt.h"
#include "Model/Game/Game.h"
#include "Model/Game/QGGameDetail.h"
#include "Protocol/QGGame/QGDownloadHitRequest.h"
#include "Protocol/QGGame/ServerTestListRequest.h"
#include "UIHelper/PullTableView.h"
#include "foundation/Category/UIColor+Extension.h"
#include "foundation/Model/DatabaseManager.h"
#include "foundation/NSLocalizedString.h"
#include "foundation/ToastPresenter.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/Model/OperationLog.h"

namespace {

// The name serves both as the column's title and as its name in the usage reports.
struct SortColumn {
    const char* name;
    const char* image;
    const char* selectedImage;
};

// The order matters: queryData sends a column's position plus one as the list type, so moving an
// entry changes what its button asks for. shangbaoTypeIndex also relies on there being four.
constexpr SortColumn kColumns[] = {
    { "新游推荐", "newgame_recommend_normal", "newgame_recommend_pressed" },
    { "下载最多", "game_height_download_normal", "game_height_download_pressed" },
    { "最新上架", "new_upstup_normal", "new_upstup_pressed" },
    { "分数最高", "game_height_score_normal", "game_height_score_pressed" },
};

constexpr double kBarHeight = 92;

} // namespace

// Only the category id is kept; the other two arguments are ignored.
GameClassifyTopViewController::GameClassifyTopViewController(int64_t classifyId, Array, long)
    : m_classifyId(classifyId)
{
}

std::string GameClassifyTopViewController::shangbaoTypeIndex(long index)
{
    // An index outside 0 to 3 gives the first column's name.
    return index >= 0 && index < 4 ? kColumns[index].name : kColumns[0].name;
}

long GameClassifyTopViewController::selectedColumn() const
{
    // Gives column 0 until the bar exists, so the report names can be built before viewDidLoad has
    // run.
    return m_conlumnControl ? m_conlumnControl->selectIndex() : 0;
}

std::string GameClassifyTopViewController::shangbaoKey() const
{
    return "游戏/分类/" + shangbaoTypeIndex(selectedColumn());
}

std::string GameClassifyTopViewController::xiazaishangbao(long row) const
{
    return "游戏/分类/" + shangbaoTypeIndex(selectedColumn()) + "/" + GameTopViewController::list14duan(row);
}

void GameClassifyTopViewController::viewDidLoad()
{
    BaseUIViewController::viewDidLoad();
    setTitle("游戏分类");
    GameNavigationItems::setBackItem(*this, whileAlive(&GameClassifyTopViewController::goBack));
    GameNavigationItems::setSearchItem(*this, whileAlive(&GameClassifyTopViewController::searchAction));
    auto self = std::dynamic_pointer_cast<GameClassifyTopViewController>(sharedController());
    CGFloat width = UIScreen::mainScreen().bounds().size.width;

    m_conlumnControl = CusClassifySelectView::loadFromXib();
    m_conlumnControl->setFrame(CGRectMake(0, 0, width, kBarHeight));
    m_conlumnControl->setBackgroundColor(colorWithHexString("F4F4F4"));
    m_conlumnControl->setDelegate(self);
    Array columns;
    for (const auto& column : kColumns)
        columns.push_back(Value::dictionary({ { "name", column.name }, { "image", column.image }, { "image_s", column.selectedImage } }));
    m_conlumnControl->setColumns(columns);
    // The delegate is already set but the table is not yet made, which
    // didSelectedItemAtIndex_inSubscribedColumns allows for with its null test.
    m_conlumnControl->selectItemAtIndex(0);
    view()->addSubview(m_conlumnControl);

    CGRect bounds = view()->bounds();
    // Starts below the bar and takes the remaining height: a view 568 high leaves 476.
    m_classifyTableView = std::make_shared<PullTableView>(CGRectMake(0, kBarHeight, width, bounds.size.height - kBarHeight));
    m_classifyTableView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    m_classifyTableView->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    m_classifyTableView->setRowHeight(88);
    m_classifyTableView->setBackgroundColor(UIColor::whiteColor());
    m_classifyTableView->setTableRefreshID("qg_classify_table_refresh_id_ooxx");
    m_classifyTableView->registerClass_forCellReuseIdentifier<ClassTableViewCell>(ClassTableViewCell::kReuseIdentifier);
    m_classifyTableView->setDelegate(self);
    m_classifyTableView->setDataSource(self);
    m_classifyTableView->setPullDelegate(self);
    view()->addSubview(m_classifyTableView);
    m_classifyTableView->reloadData();
    // Starts the first load. queryData is called only from the two pull callbacks, so the pull
    // delegate must be set before this.
    m_classifyTableView->startRefreshing();
}

void GameClassifyTopViewController::viewWillAppear(bool animated)
{
    BaseUIViewController::viewWillAppear(animated);
    DataReporter::trackEventPageStartWithPageName(shangbaoKey());
}

void GameClassifyTopViewController::viewWillDisappear(bool animated)
{
    BaseUIViewController::viewWillDisappear(animated);
    DataReporter::trackEventPageEndWithPageName(shangbaoKey());
}

// Needs no column of its own for the query, because queryData reads the bar's selection when it
// runs.
void GameClassifyTopViewController::didSelectedItemAtIndex_inSubscribedColumns(long index, const Array&)
{
    if (m_classifyTableView)
        m_classifyTableView->startRefreshing();
    DataReporter::trackEventSecondTabTapWithFirstName_withSecondeName_withThirdName("3级Tab", "游戏分类列表", shangbaoTypeIndex(index));
}

void GameClassifyTopViewController::pullTableViewDidTriggerRefresh(PullTableView&)
{
    m_pageIndex = 1;
    queryData();
}

void GameClassifyTopViewController::pullTableViewDidTriggerLoadMore(PullTableView&)
{
    // The page moves on before the answer is known; stepBackFailedPage takes it back if the load
    // fails.
    ++m_pageIndex;
    queryData();
}

void GameClassifyTopViewController::queryData()
{
    // Made on first use and kept for later pages, so the callbacks can recognise their own request
    // by its address.
    if (!m_listRequest)
        m_listRequest = std::make_shared<ServerTestListRequest>(std::dynamic_pointer_cast<RequestDelegate>(sharedController()));
    if (!m_listRequest->reachablityToInternet()) {
        ToastPresenter::showMessage(NSLocalizedString("Network unreachable string"));
        // Has to come before stopLoadingMore, because it steps back only while the table still
        // counts as loading more.
        stepBackFailedPage();
        m_classifyTableView->setRequestFailed(true);
        m_classifyTableView->stopRefreshingUnRefreshDate();
        m_classifyTableView->stopLoadingMore();
        m_classifyTableView->reloadData();
        return;
    }
    // Columns count from 0 and types from 1: the first column asks for type 1, the last for type
    // 4.
    m_listRequest->queryGameClassifyList_andPage_andCid_andType(false, m_pageIndex, static_cast<long>(m_classifyId), selectedColumn() + 1);
}

// If loading page 3 fails, m_pageIndex returns to 2 and the next load-more makes it 3 again. A
// failed refresh leaves it at 1.
void GameClassifyTopViewController::stepBackFailedPage()
{
    // The next load-more asks again for the page that did not come.
    if (m_classifyTableView->isLoadingMore() && m_pageIndex > 1)
        --m_pageIndex;
}

bool GameClassifyTopViewController::tapPageToRefreshWhenTableIsEmpty()
{
    // A tap on the empty page retries only after a failure, not when the category simply has no
    // games.
    return m_classifyTableView && m_classifyTableView->requestFailed();
}

bool GameClassifyTopViewController::respondsToSelector(std::string_view selector) const
{
    // Names the optional pull callbacks this screen implements.
    return selector == "pullTableViewDidTriggerRefresh" || selector == "pullTableViewDidTriggerLoadMore"
        || selector == "tapPageToRefreshWhenTableIsEmpty";
}

void GameClassifyTopViewController::requestSuccessed_result(RequestHelper& request, const RequestResult& result)
{
    if (&request != m_listRequest.get())
        return;
    // Hides the load-more view once the last page is in, for example at page 3 of 3, and shows it
    // again while pages remain.
    m_classifyTableView->setLoadMoreViewHidden(m_listRequest->currentPage() >= m_listRequest->pageCount());
    // A refresh replaces the rows and a load-more adds to them. The old rows are cleared only now
    // that an answer has come, so they stay visible during a refresh.
    if (!m_classifyTableView->isLoadingMore())
        m_dataItems.clear();
    // A result that is not an array adds nothing; after a refresh that leaves the list empty.
    if (result.value.isArray()) {
        for (const auto& item : result.value.asArray())
            m_dataItems.push_back(item);
    }
    m_classifyTableView->reloadData();
    // Undoes the scroll lock that requestFailed_errorCode sets on an empty list.
    m_classifyTableView->setScrollEnabled(true);
    m_classifyTableView->stopRefreshing();
    m_classifyTableView->stopLoadingMore();
}

void GameClassifyTopViewController::requestFailed_errorCode(RequestHelper& request, int32_t)
{
    if (&request != m_listRequest.get())
        return;
    // With no rows to show, a failed refresh locks scrolling until a later request succeeds.
    if (!m_classifyTableView->isLoadingMore() && m_dataItems.empty())
        m_classifyTableView->setScrollEnabled(false);
    stepBackFailedPage();
    // An empty list trades its loading page for the failed page, which
    // retries on a tap; the rows already shown stay.
    m_classifyTableView->setRequestFailed(true);
    m_classifyTableView->stopRefreshingUnRefreshDate();
    m_classifyTableView->stopLoadingMore();
    m_classifyTableView->reloadData();
}

long GameClassifyTopViewController::tableView_numberOfRowsInSection(UITableView&, long)
{
    return static_cast<long>(m_dataItems.size());
}

std::shared_ptr<UITableViewCell> GameClassifyTopViewController::tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    auto dequeued = tableView.dequeueReusableCellWithIdentifier_forIndexPath(ClassTableViewCell::kReuseIdentifier, indexPath);
    auto cell = std::dynamic_pointer_cast<ClassTableViewCell>(dequeued);
    // A row beyond the data, or a cell of another class, is returned unfilled so that m_dataItems
    // is not read out of range.
    if (!cell || static_cast<size_t>(indexPath.row()) >= m_dataItems.size())
        return dequeued;
    cell->updateCellContain(ModelBase::createWithDictionary<QGGameDetail>(m_dataItems[indexPath.row()]));
    auto& button = *cell->downloadButton();
    // Cells are reused, so the earlier action is removed first; otherwise one tap could run
    // dowloadBtnClick several times.
    button.removeTarget_action_forControlEvents(this, UIControlEventTouchUpInside);
    button.addTarget_action_forControlEvents(this, whileAlive(&GameClassifyTopViewController::dowloadBtnClick), UIControlEventTouchUpInside);
    // Carries the row to dowloadBtnClick, which takes kButtonTagBase off again.
    button.setTag(indexPath.row() + kButtonTagBase);
    return cell;
}

void GameClassifyTopViewController::dowloadBtnClick(UIControl& sender)
{
    long row = sender.tag() - kButtonTagBase;
    // The list may have become shorter since the tag was set, so the row is checked again.
    if (row < 0 || static_cast<size_t>(row) >= m_dataItems.size())
        return;
    auto game = ModelBase::createWithDictionary<QGGameDetail>(m_dataItems[row]);
    std::string code = std::to_string(game->gameID);
    // A game with a package opens its store page inside the app, is counted and logged, and ends
    // here. Only a game without one goes on to be subscribed.
    if (!game->packageURL.empty()) {
        SKStoreProductManger::sharedSKStoreProductManger()->showAppInApp(game->packageURL);
        DataReporter::trackEventGameDownloadWithGameCode_withGameName_withIsGame_withPositon(code, game->gameName, true, xiazaishangbao(row));
        QGDownloadHitRequest::downloadCountGameCode(game->gameID);
        OperationLog::reportGameDownloadWithGamename_withGamecode(game->gameName, code);
        return;
    }
    bool subscribed = DatabaseManager::sharedDatabaseManager()->setGameWithGameName_withIcon_withGameCode_withGameType_subscribe(
        game->gameName, game->logo, game->gameID, 1, true);
    if (subscribed) {
        // Disables the button at once, so a second tap cannot subscribe again.
        sender.setEnabled(false);
        DataReporter::trackEventGameSubscribeWithGameCode_withGameName_withIsSubscribe_withPositon(code, game->gameName, true, xiazaishangbao(row));
        SubscribePrompt::showSubscribePrompt();
    } else {
        ToastPresenter::showMessage("订阅失败!");
    }
    // Runs after success and failure alike, so that the visible cells are filled again.
    m_classifyTableView->reloadData();
}

void GameClassifyTopViewController::tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath_animated(indexPath, false);
    if (static_cast<size_t>(indexPath.row()) >= m_dataItems.size())
        return;
    // Only the first ten rows are reported, counted from 1: row 0 is "第1位" and row 9 is "第10位".
    if (indexPath.row() <= 9)
        DataReporter::trackEvenTOP10WithPageName_wihtPositon(shangbaoKey(), "第" + std::to_string(indexPath.row() + 1) + "位");
    // The same raw item is read here as a Game, just for the id that the detail screen needs.
    auto game = ModelBase::createWithDictionary<Game>(m_dataItems[indexPath.row()]);
    if (navigationController())
        navigationController()->pushViewController_animated(QGGameDetailViewController::make(game->gameId), true);
}

void GameClassifyTopViewController::goBack()
{
    back();
}

void GameClassifyTopViewController::searchAction()
{
    GameSearchScreen::open(*this, "游戏分类");
}
