/*
 * Fetches the logged-in user's followed anchors page by page and shows them as rows that can
 * unfollow. Refresh and load-more set m_dataPageIndex and then call getLiveSubscribeData, whose
 * answer goes to takeRecords or pageFailed. An unfollow travels from the cell's handler to
 * cancelSubscribe and, once the server accepts it, back to getLiveSubscribeData. Callbacks that
 * need the view hold it weakly, so an answer that arrives after its end does nothing.
 */
#include "Controller/Video/LiveSubscribeView.h"

#include "Controller/Personal/PassportCheck/PassprotUserInfoManager.h"
#include "Controller/Video/LiveSubscribeCell.h"
#include "Protocol/Video/LiveSubscribeRequest.h"
#include "UIHelper/PullTableView.h"
#include "foundation/Model/LiveDetail.h"
#include "foundation/ToastPresenter.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/PushTagService.h"

namespace {

bool isLogin()
{
    return PassprotUserInfoManager::sharedPassprotUserInfoManager().checkUserIsLogin();
}

} // namespace

LiveSubscribeView::LiveSubscribeView() = default;

LiveSubscribeView::~LiveSubscribeView()
{
    // Inside a destructor the virtual call resolves to this class's own cancelRequest, which is
    // the one that knows both requests.
    cancelRequest();
}

const std::shared_ptr<LiveSubscribeRequest>& LiveSubscribeView::liveSubscribeRequest()
{
    // Created on first use, so cancelRequest has to allow for a null pointer.
    if (!m_liveSubscribeRequest)
        m_liveSubscribeRequest = std::make_shared<LiveSubscribeRequest>();
    return m_liveSubscribeRequest;
}

void LiveSubscribeView::cancelRequest()
{
    // The braced list copies the two pointers, so each request stays alive until its cancel() has
    // returned.
    for (const auto& request : { m_liveSubscribeRequest, m_unfollowRequest }) {
        if (request)
            request->cancel();
    }
}

// Does nothing without a login, and starts no fetch when rows are already present.
void LiveSubscribeView::autoRefreshList()
{
    if (!isLogin())
        return;
    m_dataTableView->setTableRefreshID("subscribeLiveList_RefreshDate");
    if (!m_dataArray.empty())
        return;
    m_dataTableView->reloadData();
    m_dataTableView->startRefreshing();
}

void LiveSubscribeView::pullTableViewDidTriggerRefresh(PullTableView&)
{
    DataReporter::trackEventPageStartWithPageName(kPageName);
    if (!isLogin())
        return;
    // Set before the fetch; load-more counts on from here, so its first call after a refresh asks
    // for page 2.
    m_dataPageIndex = 1;
    getLiveSubscribeData();
}

void LiveSubscribeView::pullTableViewDidTriggerLoadMore(PullTableView&)
{
    DataReporter::trackEventPageStartWithPageName(kPageName);
    ++m_dataPageIndex;
    getLiveSubscribeData();
}

void LiveSubscribeView::getLiveSubscribeData()
{
    std::weak_ptr<LiveSubscribeView> weakSelf = std::static_pointer_cast<LiveSubscribeView>(sharedView());
    liveSubscribeRequest()->querySubscribedList_Fail(
        [weakSelf](RequestHelper&, const RequestResult& result) {
            // The rows sit in the first element of "obj", under "dataList".
            if (auto list = weakSelf.lock())
                list->takeRecords(result.value["obj"][size_t { 0 }]["dataList"]);
        },
        [weakSelf](RequestHelper&, const std::string&) {
            if (auto list = weakSelf.lock())
                list->pageFailed();
        });
}

void LiveSubscribeView::cancelSubscribe(const std::shared_ptr<LiveDetail>& anchor)
{
    m_liveMaster = anchor;
    std::weak_ptr<LiveSubscribeView> weakSelf = std::static_pointer_cast<LiveSubscribeView>(sharedView());
    // Copied by value so that the callback still has the id when the answer arrives.
    std::string masterId = anchor->masterId;
    if (!m_unfollowRequest)
        m_unfollowRequest = std::make_shared<LiveSubscribeRequest>();
    m_unfollowRequest->subScrbieLiveReporterWithId_IsSubscribe_Susess_Fail(
        masterId, false,
        [weakSelf, masterId](RequestHelper&, const RequestResult& result) {
            auto list = weakSelf.lock();
            if (!list)
                return;
            // An answer that arrives can still be a refusal: with any code but successCode the
            // server's message is shown, and the list, the push tag and the notification are left
            // alone.
            if (result.value["code"].stringValue() != LiveSiteRequest::successCode) {
                ToastPresenter::showMessage(result.value["msg"].stringValue());
                return;
            }
            list->getLiveSubscribeData();
            // The tag is the anchor's id plus a fixed suffix, for example "123_9" for id 123.
            PushTagService::shared().delTag(masterId + "_9");
            NSNotificationCenter::defaultCenter().postNotification(kCancelNotification);
            ToastPresenter::showMessage("取消订阅成功");
        },
        [](RequestHelper&, const std::string&) { });
}

std::string LiveSubscribeView::tipMessage()
{
    // Tells an empty list caused by a failed request from one where the user follows nobody.
    return m_dataTableView->requestFailed() ? "加载失败，点击这里重新试试" : "您还没有关注任何主播";
}

CGFloat LiveSubscribeView::tableView_heightForRowAtIndexPath(UITableView&, const NSIndexPath&)
{
    return LiveSubscribeCell::kRowHeight;
}

std::shared_ptr<UITableViewCell> LiveSubscribeView::tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<LiveSubscribeCell>(tableView.dequeueReusableCellWithIdentifier(LiveSubscribeCell::kReuseIdentifier));
    // The reuse pool may have no row yet, or one of another type, for which the cast gives null.
    if (!cell)
        cell = std::make_shared<LiveSubscribeCell>(UITableViewCellStyle::Default, LiveSubscribeCell::kReuseIdentifier);
    const auto& anchor = m_dataArray[static_cast<size_t>(indexPath.row())];
    // The button shows as soon as either edit flag is set, the view's own or the table's.
    cell->cancelBtn()->setHidden(!m_isEditing && !tableView.isEditing());
    std::weak_ptr<LiveSubscribeView> weakSelf = std::static_pointer_cast<LiveSubscribeView>(sharedView());
    // Set again for each row handed out, since a reused row still carries its earlier handler. The
    // weak pointer keeps the row, which the view's table holds, from keeping the view alive in
    // turn.
    cell->setCancleHandler([weakSelf](const std::shared_ptr<LiveDetail>& unfollowed) {
        if (auto list = weakSelf.lock())
            list->cancelSubscribe(unfollowed);
    });
    cell->loadLiveDetail(anchor);
    return cell;
}

void LiveSubscribeView::tableView_didSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath)
{
    openRoomIfLive(indexPath.row());
}
