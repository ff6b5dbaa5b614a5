/*
 * Lists the daily picks page by page in a pull table. Every appearance asks for page 1 again;
 * pulling down does the same, and loading more asks for the next page. The answers arrive in
 * requestSuccessed_result or requestFailed_errorCode, which update m_dataArray and end the loading
 * state. Without a network the last cached response fills the list instead. m_pageIndex tells the
 * success handler whether to replace the rows or add to them, so it is set before each request.
 */
#include "Controller/Game/DailyPromotionListViewController.h"

#include "Controller/Game/DailyPromotionCell.h"
#include "Controller/Game/GameNavigationItems.h"
#include "Controller/Game/GameSearchScreen.h"
#include "Controller/Game/QGGameDetailViewController.h"
#include "Model/Game/DailyPromotionModel.h"
#include "Protocol/QGGame/DailyPromotionListRequest.h"
#include "UIHelper/PullTableView.h"
#include "foundation/NSLocalizedString.h"
#include "foundation/ToastPresenter.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "shell/Analytics/DataReporter.h"

DailyPromotionListViewController::DailyPromotionListViewController()
    : BaseUIViewController("DailyPromotionListViewController")
{
}

DailyPromotionListViewController::~DailyPromotionListViewController()
{
    // Detaches the screen, so a request that is still held elsewhere has no delegate left to call.
    if (m_request)
        m_request->delegate.reset();
}

void DailyPromotionListViewController::loadView()
{
    // The table lies in a plain view, where its state page goes.
    auto container = std::make_shared<UIView>(UIScreen::mainScreen().bounds());
    container->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    m_tableView = std::make_shared<PullTableView>(container->bounds());
    m_tableView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    m_tableView->setSeparatorStyle(UITableViewCellSeparatorStyle::SingleLine);
    // The cell lays out its parts at fixed positions, so one fixed height fits every row.
    m_tableView->setRowHeight(DailyPromotionCell::kHeight);
    container->addSubview(m_tableView);
    setView(container);
}

void DailyPromotionListViewController::viewDidLoad()
{
    BaseUIViewController::viewDidLoad();
    // loadView has just built a new table, which does not know the cell class yet, so registration
    // has to happen again.
    m_nibsRegistered = false;
    auto self = sharedController();
    m_tableView->setDataSource(std::dynamic_pointer_cast<UITableViewDataSource>(self));
    m_tableView->setDelegate(std::dynamic_pointer_cast<UIScrollViewDelegate>(self));
    m_tableView->setPullDelegate(std::dynamic_pointer_cast<PullTableViewDelegate>(self));
    setTitle("每日精品");
    GameNavigationItems::setBackItem(*this, whileAlive(&DailyPromotionListViewController::navigationBackItemPressed));
    GameNavigationItems::setSearchItem(*this, whileAlive(&DailyPromotionListViewController::searchAction));
    // Only reserves room; the list can grow past it as pages are added.
    m_dataArray.reserve(7);
    m_tableView->setRefreshViewHidden(false);
    m_tableView->setLoadMoreViewHidden(false);
}

void DailyPromotionListViewController::viewWillAppear(bool animated)
{
    BaseUIViewController::viewWillAppear(animated);
    // Coming back from a game's detail page also starts over at page 1. The rows already loaded
    // stay on screen until the answer replaces them.
    m_pageIndex = 1;
    m_tableView->reloadData();
    m_tableView->showLoading();
    // The request is made once and reused at later appearances; leaving the screen cancels it but
    // keeps the object.
    if (!m_request) {
        m_request = std::make_shared<DailyPromotionListRequest>();
        m_request->delegate = std::dynamic_pointer_cast<RequestDelegate>(sharedController());
        // The screen toasts failures itself, by their code.
        m_request->isSilenceRequest = true;
    }
    // Online, the rows arrive later through the delegate methods. Offline, everything is settled
    // here at once, from the cache.
    if (m_request->reachablityToInternet()) {
        m_request->requestListWithPageIndex(m_pageIndex);
    } else {
        ToastPresenter::showMessage(NSLocalizedString("Network unreachable string"));
        // The cached rows replace those in memory, so after this call the list holds either the
        // cached page or nothing.
        convertCachedResponseToModelListWithData(m_request->getProtocolCacheDataWithKey(DailyPromotionListRequest::kCacheKey).value_or(Value()));
        if (!m_dataArray.empty()) {
            m_tableView->reloadData();
        } else {
            // With nothing cached there are no rows to show, so the table is put into its failed
            // state instead.
            m_tableView->setRequestFailed(true);
            m_tableView->refreshTable();
        }
    }
    DataReporter::trackEventPageStartWithPageName(kPageName);
}

void DailyPromotionListViewController::viewWillDisappear(bool animated)
{
    // Stops a request that is still running when the screen goes away; the next appearance sends a
    // new one.
    if (m_request)
        m_request->cancel();
    DataReporter::trackEventPageEndWithPageName(kPageName);
    BaseUIViewController::viewWillDisappear(animated);
}

// Adds to the end without looking for duplicates, so a game listed on two pages appears twice.
// Callers that want a fresh list clear it first.
void DailyPromotionListViewController::appendRows(const Value& list)
{
    for (const Value& element : list.asArray()) {
        auto model = std::make_shared<DailyPromotionModel>();
        model->setAttributesWithDictionary(element);
        m_dataArray.push_back(model);
    }
}

void DailyPromotionListViewController::convertCachedResponseToModelListWithData(const Value& data)
{
    // Cleared before the check, so a cache that is no dictionary leaves an empty list and the
    // caller can tell by that.
    m_dataArray.clear();
    if (!data.isDictionary())
        return;
    QGServerResponse response;
    // The cached dictionary goes through the same response type as a live answer, so appendRows
    // gets its list in the same form.
    response.setAttributesWithDictionary(data);
    appendRows(response.list);
}

// Ends both pulling down and loading more, because the request callbacks do not say which of them
// started the request.
void DailyPromotionListViewController::finishLoading()
{
    m_tableView->reloadData();
    m_tableView->stopRefreshing();
    m_tableView->stopLoadingMore();
}

void DailyPromotionListViewController::requestSuccessed_result(RequestHelper& request, const RequestResult&)
{
    // Answers from any other request are ignored, since the rows and page number belong to this
    // one.
    if (&request != m_request.get())
        return;
    const auto& response = m_request->response;
    if (response && response->success) {
        // The old rows are dropped only when page 1 has really arrived, so a refresh that fails
        // leaves them in place. Later pages are added below.
        if (m_pageIndex == 1)
            m_dataArray.clear();
        appendRows(response->list);
        long pageCount = response->pageInfo["pageCount"].longValue();
        // With a page count of 3, pages 1 and 2 keep the load-more view and page 3 hides it.
        m_tableView->setLoadMoreViewHidden(m_pageIndex >= pageCount);
    } else if (response) {
        // The server answered but refused: its message is shown, and the rows stay as they were.
        ToastPresenter::showMessage(response->message.value_or(""));
    }
    finishLoading();
}

void DailyPromotionListViewController::requestFailed_errorCode(RequestHelper& request, int32_t errorCode)
{
    if (&request != m_request.get())
        return;
    // In HTTP, 408, 502 and 504 stand for request timeout, bad gateway and gateway timeout, so
    // they get the slow-network text. Other codes, such as 500, get the general one.
    if (errorCode == 0)
        ToastPresenter::showMessage(NSLocalizedString("Network unreachable string"));
    else if (errorCode == 408 || errorCode == 502 || errorCode == 504)
        ToastPresenter::showMessage("网络不太给力哦，一会再试试~");
    else
        ToastPresenter::showMessage("数据加载异常，请稍后重试");
    // Set before finishLoading, so the table already knows of the failure when it reloads.
    m_tableView->setRequestFailed(true);
    finishLoading();
}

void DailyPromotionListViewController::pullTableViewDidTriggerRefresh(PullTableView&)
{
    // Back to 1 before the request, so that the success handler replaces the rows. m_request
    // exists by now, because viewWillAppear makes it before the user can pull.
    m_pageIndex = 1;
    m_request->requestListWithPageIndex(m_pageIndex);
}

void DailyPromotionListViewController::pullTableViewDidTriggerLoadMore(PullTableView&)
{
    m_request->requestListWithPageIndex(++m_pageIndex);
}

bool DailyPromotionListViewController::respondsToSelector(std::string_view selector) const
{
    // Answers by name which optional callbacks this screen offers. Another one must be added here
    // as well, or it is reported as not supported.
    return selector == "pullTableViewDidTriggerRefresh" || selector == "pullTableViewDidTriggerLoadMore"
        || selector == "tapPageToRefreshWhenTableIsEmpty";
}

long DailyPromotionListViewController::tableView_numberOfRowsInSection(UITableView&, long)
{
    return static_cast<long>(m_dataArray.size());
}

std::shared_ptr<UITableViewCell> DailyPromotionListViewController::tableView_cellForRowAtIndexPath(UITableView& tableView,
    const NSIndexPath& indexPath)
{
    // Registration waits for the first cell and must come before the dequeue, which finds the
    // class by its identifier.
    if (!m_nibsRegistered) {
        tableView.registerClass_forCellReuseIdentifier<DailyPromotionCell>(DailyPromotionCell::kReuseIdentifier);
        m_nibsRegistered = true;
    }
    auto cell = std::dynamic_pointer_cast<DailyPromotionCell>(tableView.dequeueReusableCellWithIdentifier(DailyPromotionCell::kReuseIdentifier));
    auto row = static_cast<size_t>(indexPath.row());
    // A row beyond the list still gets a cell, but its content is not updated.
    if (cell && row < m_dataArray.size())
        cell->updateCellWithModel_atIndex(m_dataArray[row], indexPath.row());
    return cell;
}

void DailyPromotionListViewController::tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath_animated(indexPath, false);
    // The cast turns a negative row into a huge number, so the one comparison below rejects both
    // ends.
    auto row = static_cast<size_t>(indexPath.row());
    if (row >= m_dataArray.size())
        return;
    auto* navigation = navigationController();
    if (!navigation)
        return;
    // The id is stored as text in the record, and the detail screen takes it as a number.
    auto detail = QGGameDetailViewController::make(Value(m_dataArray[row]->gameId).longValue(), QGGameDetailViewController::kInformation);
    navigation->pushViewController_animated(detail, true);
}

void DailyPromotionListViewController::searchAction()
{
    GameSearchScreen::open(*this, "每日推荐");
}
