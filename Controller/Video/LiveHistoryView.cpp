/*
 * Lists watched rooms from one of two sources, chosen by the login state. Logged in, a refresh or
 * load-more asks the server for records and hands the reply to takeRecords; logged out,
 * autoRefreshList fills the list from the local history and a refresh asks just which of those
 * rooms are live. Replies reach the view through weak pointers, since it may be gone by then. In
 * edit mode, row taps change m_selectArray, and the edit handler gets the new selection after each
 * change.
 */
#include "Controller/Video/LiveHistoryView.h"

#include "Controller/Personal/PassportCheck/PassprotUserInfoManager.h"
#include "Controller/Video/LiveHistoryCell.h"
#include "Protocol/Video/LivePlayHistoryRequest.h"
#include "UIHelper/PullTableView.h"
#include "foundation/Model/LiveDetail.h"
#include "shell/Analytics/DataReporter.h"

#include <algorithm>

namespace {

bool isLogin()
{
    return PassprotUserInfoManager::sharedPassprotUserInfoManager().checkUserIsLogin();
}

} // namespace

LiveHistoryView::LiveHistoryView() = default;

LiveHistoryView::~LiveHistoryView()
{
    cancelRequest();
}

void LiveHistoryView::loadSubviewWithFrame(const CGRect& frame)
{
    LiveAccountListView::loadSubviewWithFrame(frame, false);
    // Lets several rows stay selected while editing; the select and deselect callbacks below both
    // rely on it.
    m_dataTableView->setAllowsMultipleSelectionDuringEditing(true);
}

const std::shared_ptr<LivePlayHistoryRequest>& LiveHistoryView::livePlayHistoryRequest()
{
    // The request is created on first use. cancelRequest reads the member directly, so cancelling
    // does not create one.
    if (!m_livePlayHistoryRequest)
        m_livePlayHistoryRequest = std::make_shared<LivePlayHistoryRequest>();
    return m_livePlayHistoryRequest;
}

void LiveHistoryView::cancelRequest()
{
    if (m_livePlayHistoryRequest)
        m_livePlayHistoryRequest->cancel();
}

void LiveHistoryView::setIsEditing(bool editing)
{
    LiveAccountListView::setIsEditing(editing);
    // The selection is dropped on entering and on leaving edit mode, without a call to the edit
    // handler.
    m_selectArray.clear();
}

void LiveHistoryView::autoRefreshList()
{
    bool loggedIn = isLogin();
    if (loggedIn)
        m_dataTableView->setTableRefreshID("HistroyList_RefreshDate");
    // A list that already has rows is left as it is; just an empty one is filled and refreshed.
    if (!m_dataArray.empty())
        return;
    m_selectArray.clear();
    if (!loggedIn)
        m_dataArray = LiveDetail::getLiveHistory();
    // Reloading before the refresh starts puts the local rows on screen without waiting for the
    // network.
    m_dataTableView->reloadData();
    m_dataTableView->startRefreshing();
}

void LiveHistoryView::pullTableViewDidTriggerRefresh(PullTableView&)
{
    DataReporter::trackEventPageStartWithPageName(kPageName);
    // Logged out, the rows are already complete and unpaged, so the page index is not touched.
    if (!isLogin()) {
        getRoomLiveState();
        return;
    }
    m_dataPageIndex = 1;
    getLiveHistoryData();
}

void LiveHistoryView::pullTableViewDidTriggerLoadMore(PullTableView&)
{
    DataReporter::trackEventPageStartWithPageName(kPageName);
    ++m_dataPageIndex;
    getLiveHistoryData();
}

void LiveHistoryView::getLiveHistoryData()
{
    std::weak_ptr<LiveHistoryView> weakSelf = std::static_pointer_cast<LiveHistoryView>(sharedView());
    livePlayHistoryRequest()->queryPlayHistroy_Fail(
        [weakSelf](RequestHelper&, const RequestResult& result) {
            if (auto list = weakSelf.lock())
                list->takeRecords(result.value["obj"]);
        },
        [weakSelf](RequestHelper&, const std::string&) {
            if (auto list = weakSelf.lock())
                list->pageFailed();
        });
}

std::string LiveHistoryView::joinedRoomIds(const std::vector<std::shared_ptr<LiveDetail>>& rooms)
{
    // Each id is added behind a comma and the first comma is cut off at the end: 12 and 34 build
    // ",12,34" and return "12,34". No rooms give an empty string.
    std::string ids;
    for (const auto& room : rooms)
        ids += "," + room->liveRoomId;
    return ids.size() > 1 ? ids.substr(1) : ids;
}

void LiveHistoryView::getRoomLiveState()
{
    std::weak_ptr<LiveHistoryView> weakSelf = std::static_pointer_cast<LiveHistoryView>(sharedView());
    livePlayHistoryRequest()->queryLiveHistoryLiveStateByRoomIds_success_Fail(
        joinedRoomIds(m_dataArray),
        [weakSelf](RequestHelper&, const RequestResult& result) {
            auto list = weakSelf.lock();
            if (!list)
                return;
            const Value& states = result.value["obj"];
            for (const auto& room : list->m_dataArray) {
                const Value& state = states[room->liveRoomId];
                // The reply is keyed by room id. Just a boolean true marks the room live; a
                // missing or different value leaves isLive as it was.
                if (state.isBool() && state.boolValue())
                    room->isLive = 1;
            }
            list->finishLoading();
        },
        [weakSelf](RequestHelper&, const std::string&) {
            if (auto list = weakSelf.lock())
                list->finishLoading();
        });
}

std::string LiveHistoryView::tipMessage()
{
    return m_dataTableView->requestFailed() ? "加载失败，点击这里重新试试" : "您还没有浏览过任何房间";
}

CGFloat LiveHistoryView::tableView_heightForRowAtIndexPath(UITableView&, const NSIndexPath&)
{
    return LiveHistoryCell::kRowHeight;
}

std::shared_ptr<UITableViewCell> LiveHistoryView::tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    // The cast gives null both when no cell is waiting and when the waiting one is of another
    // type; a new cell is made in either case.
    auto cell = std::dynamic_pointer_cast<LiveHistoryCell>(tableView.dequeueReusableCellWithIdentifier(LiveHistoryCell::kReuseIdentifier));
    if (!cell)
        cell = std::make_shared<LiveHistoryCell>(UITableViewCellStyle::Default, LiveHistoryCell::kReuseIdentifier);
    cell->loadLiveDetail(*m_dataArray[static_cast<size_t>(indexPath.row())]);
    return cell;
}

void LiveHistoryView::toggleSelection(long row)
{
    // A negative row turns into a huge unsigned value, so the one comparison below rejects it as
    // well as a row past the end.
    auto index = static_cast<size_t>(row);
    if (index >= m_dataArray.size())
        return;
    const auto& room = m_dataArray[index];
    // Rooms are matched by pointer, not by id, so a selection is tied to the very objects held in
    // m_dataArray.
    auto selected = std::find(m_selectArray.begin(), m_selectArray.end(), room);
    if (selected != m_selectArray.end())
        m_selectArray.erase(selected);
    else
        m_selectArray.push_back(room);
    if (m_editHandler)
        m_editHandler(m_selectArray);
}

void LiveHistoryView::tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    // While editing, selecting and deselecting both go to toggleSelection, which adds a room on
    // the first call and removes it on the second. Outside editing a tap tries to open the room.
    if (tableView.isEditing()) {
        toggleSelection(indexPath.row());
        return;
    }
    openRoomIfLive(indexPath.row());
}

void LiveHistoryView::tableView_didDeselectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    if (tableView.isEditing())
        toggleSelection(indexPath.row());
}
