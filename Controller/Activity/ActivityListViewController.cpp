/*
 * Runs a paged activity list whose differences between the current and the past version come from
 * the virtual settings(). viewDidLoad builds the table and sends the first page request; the pull
 * callbacks change m_pageNo and call requestData again. Answers arrive in requestSuccessed_result
 * or requestFailed_errorCode, which update the rows, the page number and the loading view. The
 * current list also sends a second request for ended activities, and its answer decides only
 * whether the footer is there.
 */
#include "Controller/Activity/ActivityListViewController.h"

#include "Controller/Activity/ActivityHistoryListViewController.h"
#include "Controller/Activity/ActivityListTableViewCell.h"
#include "Controller/FrontPage/ActivityViewController.h"
#include "Model/Activity/ActivityListModel.h"
#include "Protocol/Activity/ActivityListRequest.h"
#include "UIHelper/LoadingView.h"
#include "UIHelper/PullTableView.h"
#include "foundation/Category/UINavigationItem+margin.h"
#include "foundation/Utility.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIScreen.h"
#include "shell/Analytics/DataReporter.h"

#include <algorithm>

ActivityListViewController::ActivityListViewController() = default;

// The subclass overrides this, so shared code has to read settings() and not name a constant of
// one list directly.
const ActivityListViewController::ListSettings& ActivityListViewController::settings() const
{
    static const ListSettings current { "活动", kPageName, "activity_cache_time", "activity_cache_list", "当前活动", "10", false, true };
    return current;
}

// Builds the body for both lists and for the footer's probe. The current list asks for ended
// activities as well; shownRowCount later keeps them out of the rows. Pages count from 1.
Dictionary ActivityListViewController::listParameters(long pageNo, bool onlyEnded, const char* pageSize)
{
    return Dictionary {
        { "activityType", Value::array({ "ADVERTISEMENT", "GIFTS", "APPLICATION" }) },
        { "activityStatus", onlyEnded ? Value::array({ "END" }) : Value::array({ "VISIABLE", "RUNNING", "END" }) },
        { "pageNo", Value(static_cast<int64_t>(pageNo)) },
        { "pageSize", pageSize },
    };
}

void ActivityListViewController::viewDidLoad()
{
    BaseUIViewController::viewDidLoad();
    auto self = sharedController();
    setLeftBarButtonItem(*navigationItem(), Utility::navigationBackItemWithTarget_Selector(whileAlive(&ActivityListViewController::navigationBackItemPressed)));
    setTitle(settings().title);
    // The table has to exist before any request is sent, since both answer callbacks use it
    // without a check.
    m_tableView = std::make_shared<PullTableView>(view()->bounds());
    m_tableView->setTableRefreshID(settings().refreshId);
    m_tableView->setBackgroundColor(UIColor::colorWithWhite_alpha(245.0 / 255, 1));
    m_tableView->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    m_tableView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    m_tableView->setDelegate(std::dynamic_pointer_cast<UITableViewDelegate>(self));
    m_tableView->setDataSource(std::dynamic_pointer_cast<UITableViewDataSource>(self));
    m_tableView->setPullDelegate(std::dynamic_pointer_cast<PullTableViewDelegate>(self));
    view()->addSubview(m_tableView);
    m_activityListRequest = std::make_shared<ActivityListRequest>();
    m_activityListRequest->cacheListKey = settings().cacheListKey;
    m_activityListRequest->delegate = std::dynamic_pointer_cast<RequestDelegate>(self);
    showLoading();
    requestData();
    // The past list stops here. Its m_activityHistoryListRequest stays null, so no answer is taken
    // for the probe and no footer appears.
    if (settings().onlyEnded)
        return;
    m_activityHistoryListRequest = std::make_shared<ActivityListRequest>();
    m_activityHistoryListRequest->cacheListKey = "activity_history_cache_list";
    m_activityHistoryListRequest->delegate = std::dynamic_pointer_cast<RequestDelegate>(self);
    // One ended activity is enough to know that past activities exist, so the probe asks for page
    // 1 with a page size of 1.
    m_activityHistoryListRequest->requestMethodPostWithDic(listParameters(1, true, "1"));
}

void ActivityListViewController::viewWillAppear(bool animated)
{
    BaseUIViewController::viewWillAppear(animated);
    DataReporter::trackEventPageStartWithPageName(settings().pageName);
}

void ActivityListViewController::viewWillDisappear(bool animated)
{
    BaseUIViewController::viewWillDisappear(animated);
    DataReporter::trackEventPageEndWithPageName(settings().pageName);
}

void ActivityListViewController::footBtnSelect()
{
    if (navigationController())
        navigationController()->pushViewController_animated(std::make_shared<ActivityHistoryListViewController>(), true);
}

// Pops when another page lies below this one. As the root of a stack, or with no navigation
// controller, the page is dismissed instead.
void ActivityListViewController::navigationBackItemPressed()
{
    auto* navigation = navigationController();
    if (navigation && navigation->viewControllers().size() > 1)
        navigation->popViewControllerAnimated(true);
    else
        dismissViewControllerAnimated_completion(true, nullptr);
}

void ActivityListViewController::requestData()
{
    m_activityListRequest->requestMethodPostWithDic(listParameters(m_pageNo, settings().onlyEnded, settings().pageSize));
}

// The loading view is made once and kept. removeLoading only takes it off the page, so a later
// call adds it again, while a retry finds it still in place.
void ActivityListViewController::showLoading()
{
    if (!m_loadingView) {
        m_loadingView = std::make_shared<LoadingView>(view()->bounds());
        m_loadingView->setDelegate(std::dynamic_pointer_cast<LoadingViewDelegate>(sharedController()));
    }
    if (!m_loadingView->superview())
        view()->addSubview(m_loadingView);
    m_loadingView->ShowLoading();
}

void ActivityListViewController::removeLoading()
{
    if (!m_loadingView)
        return;
    m_loadingView->stopLoading();
    m_loadingView->removeFromSuperview();
}

// Retries with the page number as it stands, so a failed first load asks for page 1 again.
void ActivityListViewController::refreshButtonClicked(LoadingView&)
{
    showLoading();
    requestData();
}

// The pull table calls only what its delegate says it answers.
bool ActivityListViewController::respondsToSelector(std::string_view selector) const
{
    // Names are compared as whole strings, colons included. A further optional delegate method
    // needs its name here before the table will call it.
    return selector == "pullTableViewDidTriggerRefresh" || selector == "pullTableViewDidTriggerLoadMore"
        || selector == "tapPageToRefreshWhenTableIsEmpty" || selector == "tipMessage:" || selector == "tipIcon:"
        || selector == "refreshButtonClicked";
}

// Only the counters are reset here. The old rows stay visible until the answer comes, when
// requestSuccessed_result clears them.
void ActivityListViewController::pullTableViewDidTriggerRefresh(PullTableView&)
{
    DataReporter::trackEventPageStartWithPageName(settings().pageName);
    m_pageNo = 1;
    m_totalCount = 0;
    requestData();
}

void ActivityListViewController::pullTableViewDidTriggerLoadMore(PullTableView&)
{
    DataReporter::trackEventPageStartWithPageName(settings().pageName);
    // The number moves on before the request goes out; requestFailed_errorCode takes the step back
    // if the page does not arrive.
    ++m_pageNo;
    requestData();
}

std::shared_ptr<UIImage> ActivityListViewController::tipIcon(PullTableView&)
{
    return UIImage::imageNamed("emptyOrFailState");
}

// The table shows the first rows up to this count, so the result fits only when the ended
// activities are at the end of the list. With 10 activities, 3 of them ended, it gives 7. If the
// last one has showInHistory set to 1, it gives all 10.
long ActivityListViewController::shownRowCount(const std::vector<std::shared_ptr<ActivityListModel>>& activities)
{
    if (activities.empty())
        return 0;
    if (activities.back()->showInHistory == 1)
        return static_cast<long>(activities.size());
    long ended = std::count_if(activities.begin(), activities.end(), [](const auto& activity) { return activity->activityStatus == "END"; });
    return static_cast<long>(activities.size()) - ended;
}

long ActivityListViewController::tableView_numberOfRowsInSection(UITableView&, long)
{
    return settings().onlyEnded ? static_cast<long>(m_dataArray.size()) : shownRowCount(m_dataArray);
}

// Scaled rows keep their proportions: 220 at a width of 320, about 258 at 375. The other list
// keeps 220, and its cells shrink the picture to fit.
CGFloat ActivityListViewController::tableView_heightForRowAtIndexPath(UITableView&, const NSIndexPath&)
{
    return settings().scaledRows ? UIScreen::mainScreen().bounds().size.width / 320 * 220 : 220;
}

// Height and view depend on the same test, so a footer never leaves an empty gap. The probe's
// answer reloads the table to have both asked for again.
CGFloat ActivityListViewController::tableView_heightForFooterInSection(UITableView&, long)
{
    return m_dataHistoryArray.empty() ? 0 : 60;
}

std::shared_ptr<UIView> ActivityListViewController::tableView_viewForFooterInSection(UITableView& tableView, long)
{
    if (m_dataHistoryArray.empty())
        return nullptr;
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(CGRectMake(0, 0, tableView.bounds().size.width, 60));
    button->setTitle_forState(std::string("往期活动"), UIControlStateNormal);
    button->setTitleColor_forState(UIColor::colorWithWhite_alpha(0.4, 1), UIControlStateNormal);
    // The footer floats at the list's foot while rows pass under it.
    button->setBackgroundColor(tableView.backgroundColor().value_or(UIColor::whiteColor()));
    button->addTarget_action_forControlEvents(this, [this](UIControl&) { footBtnSelect(); }, UIControlEventTouchUpInside);
    return button;
}

std::shared_ptr<UITableViewCell> ActivityListViewController::tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<ActivityListTableViewCell>(tableView.dequeueReusableCellWithIdentifier(ActivityListTableViewCell::kReuseIdentifier));
    if (!cell)
        cell = ActivityListTableViewCell::loadFromXib();
    long row = indexPath.row();
    // m_dataArray may hold more entries than there are rows, because ended ones stay in it. Hidden
    // entries come last, so the row number is also the index.
    if (row >= 0 && row < static_cast<long>(m_dataArray.size()))
        cell->setDataWithModel_withCellRow(*m_dataArray[row], row);
    return cell;
}

void ActivityListViewController::tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath_animated(indexPath, true);
    long row = indexPath.row();
    if (row < 0 || row >= static_cast<long>(m_dataArray.size()))
        return;
    const ActivityListModel& activity = *m_dataArray[row];
    // Taps are reported for rows 0 to 10 only; the activity page opens for any valid row.
    if (row <= 10)
        DataReporter::trackEventActivityChangeTabWithTabName_withActivityName(settings().tabName, activity.name);
    auto page = std::make_shared<ActivityViewController>();
    page->setActivityURL(activity.htmlUrl);
    if (navigationController())
        navigationController()->pushViewController_animated(page, true);
}

void ActivityListViewController::requestSuccessed_result(RequestHelper& request, const RequestResult& result)
{
    // Both requests share this delegate and are told apart by address. The probe has to leave
    // before the code below, or its single ended activity would be put into the list and its
    // paging.
    if (&request == m_activityHistoryListRequest.get()) {
        auto probe = result.modelAs<ActivityListRequest::Page>();
        m_dataHistoryArray = probe ? probe->model : std::vector<std::shared_ptr<ActivityListModel>> {};
        m_tableView->reloadData();
        return;
    }
    // The table's state tells which pull this answers, so it is read before the matching stop
    // call. A refresh drops the old rows even if the answer holds no page.
    if (m_tableView->pullTableIsRefreshing()) {
        m_tableView->stopRefreshing();
        m_dataArray.clear();
    } else if (m_tableView->pullTableIsLoadingMore()) {
        m_tableView->stopLoadingMore();
    }
    auto page = result.modelAs<ActivityListRequest::Page>();
    if (!page) {
        // With 0 here, the next load-more steps to 1 and asks for the first page.
        m_pageNo = 0;
        m_totalCount = 0;
    } else {
        m_totalCount = page->totalCount;
        m_pageNo = page->pageNo;
        // Page 1 replaces the rows, so loading it again adds no duplicates; later pages are
        // appended.
        if (m_pageNo == 1)
            m_dataArray = page->model;
        else
            m_dataArray.insert(m_dataArray.end(), page->model.begin(), page->model.end());
        // Compares everything loaded, hidden ended activities included, with the server's total.
        // With a total of 23 and pages of 10, the view stays after 10 and 20 and goes at 23.
        m_tableView->setLoadMoreViewHidden(static_cast<long>(m_dataArray.size()) >= m_totalCount);
    }
    removeLoading();
    m_tableView->reloadData();
}

void ActivityListViewController::requestFailed_errorCode(RequestHelper& request, int32_t)
{
    // A failed probe only means no footer; the list itself is not touched.
    if (&request == m_activityHistoryListRequest.get())
        return;
    if (!settings().onlyEnded) {
        m_tableView->setRequestFailed(true);
        m_tableView->refreshTable();
    }
    // Undoes the step made by load-more: a failed request for page 4 goes back to 3, so the next
    // pull asks for 4 again. Page 1 stays as it is.
    if (m_pageNo > 1)
        --m_pageNo;
    m_tableView->stopRefreshingUnRefreshDate();
    m_tableView->stopLoadingMore();
    // Retry is offered only when there are no rows to keep showing.
    if (m_dataArray.empty() && m_loadingView && !settings().onlyEnded)
        m_loadingView->ShowRetry();
}
