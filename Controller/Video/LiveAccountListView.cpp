/*
 * Runs a table of one account's live records for subclasses that do the requesting. A subclass
 * passes a reply to takeRecords or reports a failure with pageFailed, and both finish in
 * finishLoading, which ends the spinners and redraws. A login or logout notification is moved to
 * the main loop and ends in accountChanged, which cancels the request and empties the rows.
 * loadSubviewWithFrame connects the table and the notifications, so it has to run before the list
 * can show or react.
 */
#include "Controller/Video/LiveAccountListView.h"

#include "Controller/Video/LivePlayingViewController.h"
#include "UIHelper/PullTableView.h"
#include "foundation/Category/UIColor+Extension.h"
#include "foundation/Model/LiveDetail.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/UIImage.h"
#include "shell/AppDelegate.h"
#include "shell/NavigationController.h"

#include <cstdlib>

LiveAccountListView::LiveAccountListView()
    : m_dataTableView(std::make_shared<PullTableView>(CGRectZero))
{
    setBackgroundColor(colorWithHexString("#f6f6f6").value_or(UIColor::whiteColor()));
}

LiveAccountListView::~LiveAccountListView() = default;

void LiveAccountListView::loadSubviewWithFrame(const CGRect& frame, bool pullDown)
{
    setFrame(frame);
    // sharedView needs the view to have a shared owner already, which is why this wiring can't be
    // done in the constructor.
    auto self = std::static_pointer_cast<LiveAccountListView>(sharedView());
    m_dataTableView->setFrame(bounds());
    m_dataTableView->setBackgroundColor(colorWithHexString("#f6f6f6").value_or(UIColor::whiteColor()));
    m_dataTableView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    m_dataTableView->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    m_dataTableView->setDataSource(self);
    m_dataTableView->setDelegate(self);
    m_dataTableView->setPullDelegate(self);
    m_dataTableView->setRefreshViewHidden(!pullDown);
    m_dataTableView->setLoadMoreViewHidden(true);
    addSubview(m_dataTableView);
    // The notifications may come from the user centre's threads.
    std::weak_ptr<LiveAccountListView> weakSelf = self;
    auto onChange = [weakSelf](const NSNotification&) {
        // The weak pointer is captured a second time because the list may go away between the
        // posting and the run of this task.
        RunLoop::main().post([weakSelf] {
            if (auto list = weakSelf.lock())
                list->accountChanged();
        });
    };
    auto& center = NSNotificationCenter::defaultCenter();
    // The observer handles are kept for the life of the list. A second call of this method would
    // add another pair, and a login would then be handled twice.
    m_observers.push_back(center.addObserver(kLoginNotification, nullptr, onChange));
    m_observers.push_back(center.addObserver(kLogoutNotification, nullptr, onChange));
}

void LiveAccountListView::accountChanged()
{
    // Cancelled first, so that a late reply for the former account can't refill the rows emptied
    // below.
    cancelRequest();
    m_dataTableView->stopRefreshing();
    m_dataTableView->stopLoadingMore();
    clearMemory();
}

void LiveAccountListView::reloadData()
{
    m_dataTableView->reloadData();
}

void LiveAccountListView::clearMemory()
{
    m_dataArray.clear();
    m_dataTableView->reloadData();
}

std::shared_ptr<UIImage> LiveAccountListView::tipIcon()
{
    return UIImage::imageNamed("emptyOrFailState.png");
}

bool LiveAccountListView::respondsToSelector(std::string_view selector) const
{
    // A subclass that implements further optional methods has to extend this list and keep these
    // names.
    return selector == "pullTableViewDidTriggerRefresh" || selector == "pullTableViewDidTriggerLoadMore" || selector == "tipMessage"
        || selector == "tipIcon";
}

long LiveAccountListView::tableView_numberOfRowsInSection(UITableView&, long)
{
    return static_cast<long>(m_dataArray.size());
}

std::vector<std::shared_ptr<LiveDetail>> LiveAccountListView::recordsOf(const Value& records)
{
    std::vector<std::shared_ptr<LiveDetail>> rows;
    // Records that are not an array give no rows, and entries that are not dictionaries are
    // skipped, so there may be fewer rows than records.
    if (!records.isArray())
        return rows;
    for (const auto& record : records.asArray()) {
        if (record.isDictionary())
            rows.push_back(ModelBase::createWithDictionary<LiveDetail>(record));
    }
    return rows;
}

void LiveAccountListView::finishLoading()
{
    m_dataTableView->stopRefreshing();
    m_dataTableView->stopLoadingMore();
    m_dataTableView->reloadData();
}

void LiveAccountListView::takeRecords(const Value& records)
{
    // Cleared before finishLoading reloads the table, so that an earlier failure isn't shown along
    // with the new rows.
    m_dataTableView->setRequestFailed(false);
    m_dataArray = recordsOf(records);
    finishLoading();
}

void LiveAccountListView::pageFailed()
{
    // Has to be read before finishLoading, which ends the loading-more state. A subclass that had
    // counted up to page 3 is back at 2, so its next count gives 3 again.
    if (m_dataTableView->isLoadingMore())
        --m_dataPageIndex;
    m_dataTableView->setRequestFailed(true);
    finishLoading();
}

void LiveAccountListView::openRoomIfLive(long row)
{
    auto index = static_cast<size_t>(row);
    // The sign is tested first because a negative row would turn into a huge size_t. Rows past the
    // end and rooms that are not live are ignored.
    if (row >= 0 && index < m_dataArray.size() && m_dataArray[index]->isLive == 1)
        openRoom(*m_dataArray[index]);
}

void LiveAccountListView::openRoom(const LiveDetail& room)
{
    auto live = std::make_shared<LivePlayingViewController>();
    // strtoll gives 0 for an id that doesn't start with a number and doesn't throw.
    live->playLiveWithLiveID_andSourceType(std::strtoll(room.liveRoomId.c_str(), nullptr, 10), 1);
    if (auto app = AppDelegate::getAppDelegate(); app && app->navigationConroller())
        app->navigationConroller()->pushViewController_animated(live, true);
}
