/*
 * Runs the message centre: it shows the undeleted messages of the local store, refreshes them
 * through six separately paged requests, and lets the user open, mark or delete them. The rows in
 * m_dataArray come from DBUtil, never straight from a reply; a reply supplies only page numbers
 * and then triggers a reload from the store. Deleting and marking as read write to the store first
 * and touch the rows only if that succeeds. Edit mode is held in m_cellDeleteType and in the right
 * button's selected state, while m_selectArray holds the chosen push ids.
 */
#include "Controller/Personal/PushCenter/PushCenterViewController.h"

#include "Controller/Personal/PushCenter/PushCenterDetailViewController.h"
#include "Model/Personal/DBUtil.h"
#include "Model/Personal/PushCenterModel.h"
#include "Protocol/Personal/PushCenterRequest.h"
#include "UIHelper/AlertView.h"
#include "UIHelper/PullTableView.h"
#include "foundation/Category/UINavigationItem+margin.h"
#include "foundation/Model/DatabaseManager.h"
#include "foundation/Utility.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIScreen.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/Model/PushModel.h"
#include "shell/PushAndSchemeManager.h"

#include <algorithm>
#include <cstdlib>

namespace {

UIColor pushCenterRgb(double red, double green, double blue)
{
    return UIColor::colorWithRed_green_blue_alpha(red / 255, green / 255, blue / 255, 1);
}

// A missing page number becomes 0, so a list whose reply has no paging counts as having no further
// page.
int32_t pageValue(const std::optional<Value>& value)
{
    return value ? static_cast<int32_t>(value->longValue()) : 0;
}

// True for the gift, strategy, mobile-game and PC-game lists, whose requests depend on the user's
// subscribed games.
bool isTagList(int32_t requestType)
{
    return requestType != PushCenterRequest::kAllMessagesList && requestType != PushCenterRequest::kActivityList;
}

} // namespace

// Each list carries its own type, page counters and request, so one can reach its last page while
// others go on loading.
PushCenterViewController::PushCenterViewController()
    : m_lists { { ListState(PushCenterRequest::kAllMessagesList), ListState(PushCenterRequest::kGiftList),
        ListState(PushCenterRequest::kStrategyList), ListState(PushCenterRequest::kMobileGameList),
        ListState(PushCenterRequest::kPCGameList), ListState(PushCenterRequest::kActivityList) } }
{
}

PushCenterViewController::~PushCenterViewController() = default;

// The order matters: the store is read first so that messages show before any reply, the view gets
// its frame because framesInView measures its bounds, and pushMessageisDelete needs both the rows
// and the finished controls.
void PushCenterViewController::viewDidLoad()
{
    BaseUIViewController::viewDidLoad();
    m_dbUtil = DBUtil::shareDBUtil();
    m_dataArray = m_dbUtil->selectUserNoDeleteMessage();
    view()->setFrame(UIScreen::mainScreen().bounds());
    framesInView();
    pushMessageisDelete();
    // Offline, a request fails at once: the list must exist by then.
    for (auto& list : m_lists)
        requestList(list);
}

void PushCenterViewController::viewWillAppear(bool animated)
{
    BaseUIViewController::viewWillAppear(animated);
    DataReporter::trackEventPageStartWithPageName(kPageName);
}

void PushCenterViewController::viewWillDisappear(bool animated)
{
    BaseUIViewController::viewWillDisappear(animated);
    DataReporter::trackEventPageEndWithPageName(kPageName);
}

// Pops when another screen lies beneath this one on the stack; as the root, or with no navigation
// controller, it was presented and has to be dismissed.
void PushCenterViewController::navigationBackItemPressed()
{
    auto* navigation = navigationController();
    if (navigation && navigation->viewControllers().size() > 1)
        navigation->popViewControllerAnimated(true);
    else
        dismissViewControllerAnimated_completion(true, nullptr);
}

void PushCenterViewController::framesInView()
{
    // The delegates are wanted as shared pointers to interfaces, so they are cast from the
    // controller's own shared pointer; the controller must therefore already be owned by one when
    // its view loads.
    auto self = sharedController();
    setLeftBarButtonItem(*navigationItem(), Utility::navigationBackItemWithTarget_Selector(whileAlive(&PushCenterViewController::navigationBackItemPressed)));
    navigationItem()->setTitleView(Utility::navigationTitleViewWithTitleString("消息中心"));
    m_rightBtn = UIButton::buttonWithType(UIButtonType::Custom);
    m_rightBtn->setFrame(CGRectMake(-5, 0, 24, 24));
    m_rightBtn->setImage_forState(UIImage::imageNamed("nav_delete.png"), UIControlStateNormal);
    m_rightBtn->setImage_forState(UIImage::imageNamed("nav_delete_hl.png"), UIControlStateHighlighted);
    m_rightBtn->setImage_forState(UIImage::imageNamed("nav_complete.png"), UIControlStateSelected);
    m_rightBtn->addTarget_action_forControlEvents(this, [this](UIControl&) { rightBtnPressed(); }, UIControlEventTouchUpInside);
    setRightBarButtonItem(*navigationItem(), std::make_shared<UIBarButtonItem>(m_rightBtn));

    CGRect bounds = view()->bounds();
    // The empty page lies inside the list, so that an empty list can still
    // be pulled.
    m_listView = std::make_shared<UIView>(bounds);
    m_listView->setTag(PullTableView::kPageInListTag);
    m_listView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    view()->addSubview(m_listView);
    m_tableView = std::make_shared<PullTableView>(m_listView->bounds());
    m_tableView->setBackgroundColor(pushCenterRgb(245, 245, 245));
    m_tableView->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    m_tableView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    m_tableView->setDelegate(std::dynamic_pointer_cast<UITableViewDelegate>(self));
    m_tableView->setDataSource(std::dynamic_pointer_cast<UITableViewDataSource>(self));
    m_tableView->setPullDelegate(std::dynamic_pointer_cast<PullTableViewDelegate>(self));
    m_listView->addSubview(m_tableView);

    CGFloat width = UIScreen::mainScreen().bounds().size.width;
    // The bar starts exactly below the visible area and is added after the list, so it lies above
    // the list when setCellStatus slides it up.
    m_caozuoView = std::make_shared<UIView>(CGRectMake(0, bounds.size.height, bounds.size.width, kOperateBarHeight));
    m_caozuoView->setBackgroundColor(UIColor::whiteColor());
    m_allSelectBtn = UIButton::buttonWithType(UIButtonType::Custom);
    // Widths scale from a 320-point layout: at 320 this button spans 20 to 150 and the delete
    // button 170 to 300. On wider screens the left margin stays 20 while the rest grows.
    m_allSelectBtn->setFrame(CGRectMake(20, 5, width * 130 / 320, 34));
    m_allSelectBtn->setBackgroundColor(pushCenterRgb(244, 96, 66));
    m_allSelectBtn->setTag(kAllSelectTag);
    m_allSelectBtn->setTitle_forState(std::string("全选"), UIControlStateNormal);
    m_allSelectBtn->addTarget_action_forControlEvents(this, [this](UIControl&) { allSelectBtnPressed(); }, UIControlEventTouchUpInside);
    auto deleteBtn = UIButton::buttonWithType(UIButtonType::Custom);
    deleteBtn->setFrame(CGRectMake(width * 170 / 320, 5, width * 130 / 320, 34));
    deleteBtn->setBackgroundColor(pushCenterRgb(254, 183, 71));
    deleteBtn->setTitle_forState(std::string("删除选中"), UIControlStateNormal);
    deleteBtn->addTarget_action_forControlEvents(this, [this](UIControl&) { deleteBtnPressed(); }, UIControlEventTouchUpInside);
    m_caozuoView->addSubview(m_allSelectBtn);
    m_caozuoView->addSubview(deleteBtn);
    view()->addSubview(m_caozuoView);
}

void PushCenterViewController::requestList(ListState& list)
{
    // The request object is made once and then reused, because requestSuccessed_result recognises
    // a list by the address of its request.
    if (!list.request) {
        list.request = std::make_shared<PushCenterRequest>();
        list.request->delegate = std::dynamic_pointer_cast<RequestDelegate>(sharedController());
    }
    list.request->requestType = list.requestType;
    // Subscriptions are read from the database for every request, so a change made since the last
    // page is taken into account; the other two lists send an empty array.
    Array subscriptions;
    if (isTagList(list.requestType))
        subscriptions = DatabaseManager::sharedDatabaseManager()->getSubscribeGameInfo();
    list.request->requestMethodPostWithDic(PushCenterRequest::listParameters(list.requestType, list.pageNum, subscriptions));
}

void PushCenterViewController::reloadFromStore()
{
    m_dataArray = m_dbUtil->selectUserNoDeleteMessage();
    m_tableView->reloadData();
}

void PushCenterViewController::setPullViewsHidden(bool hidden)
{
    m_tableView->setRefreshViewHidden(hidden);
    m_tableView->setLoadMoreViewHidden(hidden);
}

// Matches the controls to the rows, so it has to follow a change of m_dataArray. With no messages
// the right button is locked, the bar hidden and pulling enabled. With messages it restores the
// normal state, unless the user is editing: a reply that arrives then must not reset the button or
// bar under their hands.
void PushCenterViewController::pushMessageisDelete()
{
    if (m_dataArray.empty()) {
        m_rightBtn->setSelected(true);
        m_rightBtn->setEnabled(false);
        m_caozuoView->setHidden(true);
        setPullViewsHidden(false);
        return;
    }
    if (m_cellDeleteType)
        return;
    m_rightBtn->setEnabled(true);
    m_rightBtn->setSelected(false);
    m_caozuoView->setHidden(false);
    setPullViewsHidden(true);
}

// Only these three names get a yes. A further optional callback has to be added here as well as
// implemented if its caller asks first.
bool PushCenterViewController::respondsToSelector(std::string_view selector) const
{
    return selector == "pullTableViewDidTriggerRefresh" || selector == "pullTableViewDidTriggerLoadMore"
        || selector == "tableView_commitEditingStyle_forRowAtIndexPath";
}

void PushCenterViewController::pullTableViewDidTriggerRefresh(PullTableView&)
{
    DataReporter::trackEventPageStartWithPageName(kPageName);
    // Every list goes back to page 1, whatever page each had reached.
    for (auto& list : m_lists) {
        list.pageNum = 1;
        requestList(list);
    }
}

void PushCenterViewController::pullTableViewDidTriggerLoadMore(PullTableView& table)
{
    DataReporter::trackEventPageStartWithPageName(kPageName);
    bool advanced = false;
    for (auto& list : m_lists) {
        // A list at page 1 of 3 moves on and asks for page 2; one at 3 of 3 is skipped, as is one
        // whose last reply gave 0 of 0.
        if (list.pageNum >= list.pageCount)
            continue;
        ++list.pageNum;
        requestList(list);
        advanced = true;
    }
    // With nothing requested no reply will come to end the loading state, so it is ended here.
    if (!advanced)
        table.stopLoadingMore();
}

// Called once for each list's reply, so one pull can bring up to six calls. Whichever finds the
// table still refreshing or loading ends that state.
void PushCenterViewController::requestSuccessed_result(RequestHelper& request, const RequestResult& result)
{
    if (m_tableView->pullTableIsRefreshing()) {
        m_tableView->stopRefreshingUnRefreshDate();
        m_dataArray.clear();
        m_tableView->setLoadMoreViewHidden(false);
    } else if (m_tableView->pullTableIsLoadingMore()) {
        m_tableView->stopLoadingMore();
    }
    auto page = result.modelAs<PushCenterRequest::Page>();
    // Only the list that owns this request takes over the page numbers; a reply without a readable
    // page sets both to 0, which stops further loading for that list until a refresh.
    for (auto& list : m_lists) {
        if (list.request.get() != &request)
            continue;
        list.pageNum = page ? pageValue(page->curPage) : 0;
        list.pageCount = page ? pageValue(page->pageCount) : 0;
    }
    // The rows must be reloaded before the controls are matched to them, since pushMessageisDelete
    // looks at whether m_dataArray is empty.
    reloadFromStore();
    pushMessageisDelete();
}

void PushCenterViewController::requestFailed_errorCode(RequestHelper&, int32_t)
{
    for (auto& list : m_lists) {
        if (list.pageNum > 1)
            --list.pageNum;
    }
    if (m_tableView->pullTableIsRefreshing())
        m_tableView->stopRefreshingUnRefreshDate();
    else
        m_tableView->stopLoadingMore();
    // The stored messages stay; with none the list offers to try again
    // instead of loading for ever.
    m_tableView->setRequestFailed(true);
    reloadFromStore();
}

// The button flips before setCellStatus runs, because that call reloads the table and the cells
// read the button to decide whether to show their select strip. The select-all state starts afresh
// on each switch.
void PushCenterViewController::rightBtnPressed()
{
    m_allSelect = false;
    m_allSelectBtn->setTitle_forState(std::string("全选"), UIControlStateNormal);
    m_rightBtn->setSelected(!m_rightBtn->isSelected());
    setCellStatus(m_rightBtn->isSelected());
}

void PushCenterViewController::setCellStatus(bool editing)
{
    m_cellDeleteType = editing;
    CGRect bounds = view()->bounds();
    if (editing) {
        // On entry the bar slides up over the list and the list is shortened only when the
        // animation ends, so no gap opens beneath it. On leaving, both move in the same animation.
        UIView::animateWithDuration_animations_completion(0.35, [this, bounds] {
            m_caozuoView->setFrame(CGRectMake(0, bounds.size.height - kOperateBarHeight, bounds.size.width, kOperateBarHeight));
        }, [this, bounds](bool) {
            CGRect frame = m_listView->frame();
            m_listView->setFrame(CGRectMake(frame.origin.x, frame.origin.y, frame.size.width, bounds.size.height - kOperateBarHeight));
        });
    } else {
        // The selection does not outlive edit mode; otherwise rows chosen earlier would still be
        // marked on the next entry.
        m_selectArray.clear();
        UIView::animateWithDuration_animations(0.35, [this, bounds] {
            m_listView->setFrame(bounds);
            m_caozuoView->setFrame(CGRectMake(0, bounds.size.height, bounds.size.width, kOperateBarHeight));
        });
    }
    setPullViewsHidden(editing);
    m_tableView->reloadData();
}

// The selection is kept by push id and not by row number, so it still fits after the rows are
// reloaded or removed.
bool PushCenterViewController::isSelected(const std::string& pushId) const
{
    return std::find(m_selectArray.begin(), m_selectArray.end(), pushId) != m_selectArray.end();
}

void PushCenterViewController::cell_pushId_selected(PushCenterCell&, const std::string& pushId, bool selected)
{
    // Removing the id first serves both cases: a deselected row is gone, and a selected one cannot
    // be listed twice.
    std::erase(m_selectArray, pushId);
    if (selected)
        m_selectArray.push_back(pushId);
}

void PushCenterViewController::allSelectBtnPressed()
{
    m_allSelect = !m_allSelect;
    m_allSelectBtn->setTitle_forState(std::string(m_allSelect ? "取消全选" : "全选"), UIControlStateNormal);
    // The old selection is dropped either way. Selecting all then takes every loaded message,
    // including rows not on screen, and cancelling also drops those picked by hand.
    m_selectArray.clear();
    if (m_allSelect) {
        for (const auto& message : m_dataArray)
            m_selectArray.push_back(message->push_id);
    }
    m_tableView->reloadData();
}

void PushCenterViewController::deleteBtnPressed()
{
    if (m_selectArray.empty()) {
        AlertView::create("提示", "请选中要删除的消息", std::string("确定"), std::nullopt)->show();
        return;
    }
    // The ids are moved to a local list and the member is cleared explicitly, because a moved-from
    // vector has no guaranteed content. Nothing stays selected afterwards, even where a delete
    // fails.
    std::vector<std::string> selected = std::move(m_selectArray);
    m_selectArray.clear();
    for (const auto& pushId : selected) {
        // The search starts anew for each id, since the erase below invalidates iterators. An id
        // whose message has gone in the meantime is skipped.
        auto found = std::find_if(m_dataArray.begin(), m_dataArray.end(), [&](const auto& message) { return message->push_id == pushId; });
        if (found == m_dataArray.end())
            continue;
        // A row leaves the list only once the store has recorded the deletion; if that fails it
        // stays visible and can be chosen again.
        if (m_dbUtil->upDateMessageWithUserDelete(**found))
            m_dataArray.erase(found);
    }
    m_tableView->reloadData();
    pushMessageisDelete();
}

long PushCenterViewController::tableView_numberOfRowsInSection(UITableView&, long)
{
    return static_cast<long>(m_dataArray.size());
}

CGFloat PushCenterViewController::tableView_heightForRowAtIndexPath(UITableView&, const NSIndexPath&)
{
    // Fits the cell's fixed layout: the time label ends at 34 + 18 = 52, which leaves room for the
    // divider lines drawn from 61 down.
    return 64;
}

std::shared_ptr<UITableViewCell> PushCenterViewController::tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<PushCenterCell>(tableView.dequeueReusableCellWithIdentifier(PushCenterCell::kReuseIdentifier));
    if (!cell) {
        cell = std::make_shared<PushCenterCell>();
        // Set only on creation; a reused cell keeps the delegate it was given.
        cell->setDelegate(std::dynamic_pointer_cast<PushCenterCellDelegate>(sharedController()));
    }
    long row = indexPath.row();
    // A row outside the current data gets the cell unfilled instead of reading past the end of
    // m_dataArray.
    if (row < 0 || row >= static_cast<long>(m_dataArray.size()))
        return cell;
    const PushCenterModel& message = *m_dataArray[row];
    cell->setdataWithModel(message);
    cell->setEditing_selected(m_rightBtn->isSelected(), isSelected(message.push_id));
    return cell;
}

// Swipe to delete is off while the select buttons are in use, so the two ways of deleting do not
// mix.
bool PushCenterViewController::tableView_canEditRowAtIndexPath(UITableView&, const NSIndexPath&)
{
    return !m_cellDeleteType;
}

void PushCenterViewController::tableView_commitEditingStyle_forRowAtIndexPath(UITableView& tableView, UITableViewCellEditingStyle style,
    const NSIndexPath& indexPath)
{
    long row = indexPath.row();
    if (style != UITableViewCellEditingStyle::Delete || row < 0 || row >= static_cast<long>(m_dataArray.size()))
        return;
    if (!m_dbUtil->upDateMessageWithUserDelete(*m_dataArray[row]))
        return;
    // The entry must go before the table is told, because the table checks its new row count
    // against tableView_numberOfRowsInSection when it deletes a row.
    m_dataArray.erase(m_dataArray.begin() + row);
    tableView.deleteRowsAtIndexPaths_withRowAnimation({ indexPath }, UITableViewRowAnimation::Automatic);
}

void PushCenterViewController::tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath_animated(indexPath, true);
    long row = indexPath.row();
    if (m_cellDeleteType || row < 0 || row >= static_cast<long>(m_dataArray.size()))
        return;
    // A shared pointer copy keeps the message alive through the calls below, even if m_dataArray
    // is replaced meanwhile.
    auto message = m_dataArray[row];
    // Rows count from 0, so taps on the first eleven messages are reported.
    if (row <= 10)
        DataReporter::trackEventMessageCenterWithMessageName(message->title);
    openMessage(*message);
    setMessageisRead(*message);
}

// Chooses the target by the first field that is filled: a local notice opens its own text page,
// then url wins over u, and only with both empty do the remaining fields describe the target.
// Everything but the local notice goes through PushAndSchemeManager, the shared handler for
// pushes.
void PushCenterViewController::openMessage(const PushCenterModel& message)
{
    if (message.messageType == DBUtil::kLocalNoticeType) {
        auto detail = std::make_shared<PushCenterDetailViewController>();
        detail->setMessageDetail(message.content);
        if (navigationController())
            navigationController()->pushViewController_animated(detail, true);
        return;
    }
    PushModel push;
    if (!message.url.empty()) {
        push.pushType = 0;
        push.url = message.url;
    } else if (!message.u.empty()) {
        push.pushType = 40007;
        push.url = message.u;
    } else {
        // The id and type are stored as text; strtoll and strtol yield 0 for an empty or
        // non-numeric string, so no error is raised here.
        push.detailId = std::strtoll(message.i.c_str(), nullptr, 10);
        push.detailTitle = message.t;
        push.pushType = static_cast<int32_t>(std::strtol(message.p.c_str(), nullptr, 10));
        push.source = message.s;
    }
    PushAndSchemeManager::sharePushAndSchemeManager()->dealPushWithPushModel(push);
}

// The store comes first: if it refuses, the row stays unread. The message is the same object that
// m_dataArray holds, so setting isRead and reloading is enough to turn its title grey.
void PushCenterViewController::setMessageisRead(PushCenterModel& message)
{
    if (!m_dbUtil->upDateMessageWithUserRead(message))
        return;
    message.isRead = 1;
    m_tableView->reloadData();
}
