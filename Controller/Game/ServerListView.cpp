/*
 * Shows one schedule list, of server openings or of tests, either upcoming or past, and handles
 * its loading, rows and taps. The upcoming mode fills up to two sections from two requests,
 * today's entries in m_gameList and later ones in m_gameMoreList; the past mode uses m_gameList
 * alone, split into month groups that hold positions in it. Rows, headers and tap handlers find
 * their entry through the same section lookup, so the groups have to be rebuilt whenever that list
 * changes. Make the list with create, set its type and mode, and call loadSubviewWithFrame before
 * loading.
 */
#include "Controller/Game/ServerListView.h"

#include "Controller/Game/GameTimeText.h"
#include "Controller/Game/SKStoreProductManger.h"
#include "Controller/Game/ServerTableViewCell.h"
#include "Controller/Game/ServerTestTableHeadView.h"
#include "Controller/Game/TestTableViewCell.h"
#include "Controller/Personal/SubscribePrompt.h"
#include "Model/Game/QGGameDetail.h"
#include "Model/Game/QGGameDetailList.h"
#include "Model/Game/ServerCompare.h"
#include "Protocol/QGGame/QGDownloadHitRequest.h"
#include "Protocol/QGGame/ServerTestListRequest.h"
#include "UIHelper/PullTableView.h"
#include "UIHelper/SectionButton.h"
#include "foundation/Category/UIColor+Extension.h"
#include "foundation/Model/DatabaseManager.h"
#include "foundation/NSLocalizedString.h"
#include "foundation/ToastPresenter.h"
#include "platform/foundation/Date.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UILocalNotification.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/AppDelegate.h"
#include "shell/Model/OperationLog.h"
#include "shell/TabBarViewController.h"

#include <algorithm>

namespace {

constexpr const char* kOrange = "ff9308";
constexpr const char* kGrey = "7e7e7e";

// Text that does not parse as a colour gives grey instead of an empty optional.
UIColor hex(const char* text)
{
    return colorWithHexString(text).value_or(UIColor::grayColor());
}

void append(QGGameDetailList& list, const Value& entries)
{
    list.setElementsWithArray(entries);
}

} // namespace

// The requests get their delegate here because the constructor has no shared pointer to hand out
// yet; a list made without create would not hear of their results.
std::shared_ptr<ServerListView> ServerListView::create()
{
    auto list = std::make_shared<ServerListView>();
    list->m_listRequest->delegate = list;
    list->m_moreRequest->delegate = list;
    return list;
}

ServerListView::ServerListView()
{
    m_gameListTableView = std::make_shared<PullTableView>(CGRectZero);
    m_listRequest = std::make_shared<ServerTestListRequest>();
    m_moreRequest = std::make_shared<ServerTestListRequest>();
    m_gameList = std::make_shared<QGGameDetailList>();
    m_gameMoreList = std::make_shared<QGGameDetailList>();
}

ServerListView::~ServerListView()
{
    // Stops requests still running, whose results would have no list to go to.
    m_listRequest->cancel();
    m_moreRequest->cancel();
}

void ServerListView::loadSubviewWithFrame(const CGRect& frame)
{
    // The frame comes first because the table is sized from the list's bounds. The list must
    // already be owned by a shared pointer, which the table's three delegate roles take.
    setFrame(frame);
    auto self = std::static_pointer_cast<ServerListView>(sharedView());
    m_gameListTableView->setFrame(bounds());
    m_gameListTableView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    m_gameListTableView->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    m_gameListTableView->setDelegate(self);
    m_gameListTableView->setDataSource(self);
    m_gameListTableView->setPullDelegate(self);
    m_gameListTableView->setBackgroundColor(hex("f4f4f4"));
    m_gameListTableView->setRefreshViewHidden(false);
    m_gameListTableView->setLoadMoreViewHidden(false);
    addSubview(m_gameListTableView);
}

void ServerListView::cancelLoadingList()
{
    // The groups hold positions in m_gameList, so they are emptied together with it. The table is
    // reloaded last, when nothing is left to show; the page counter is left alone, and the next
    // pull to refresh sets it to 1.
    m_monthGroups.clear();
    m_gameList->array.clear();
    m_gameMoreList->array.clear();
    m_listRequest->cancel();
    m_moreRequest->cancel();
    m_gameListTableView->stopRefreshing();
    m_gameListTableView->stopLoadingMore();
    m_gameListTableView->reloadData();
}

// Leaves the month groups in place; the past mode still shows no rows, because its row count looks
// at m_gameList first.
void ServerListView::clearMemory()
{
    m_gameList->array.clear();
    m_gameListTableView->reloadData();
}

void ServerListView::queryListWithCache()
{
    // Holds until the list request next succeeds, which clears it, so a failed load leaves the
    // cache allowed for the next try.
    m_useCache = true;
    getServerListRequest();
}

// Loading ------------------------------------------------------------------------------

void ServerListView::pullTableViewDidTriggerRefresh(PullTableView&)
{
    m_serverListPageIndex = 1;
    getServerListRequest();
}

void ServerListView::pullTableViewDidTriggerLoadMore(PullTableView&)
{
    // Raised before the request goes out; an unreachable network or a failed request takes it back
    // down, so the next pull asks for the same page again.
    ++m_serverListPageIndex;
    getServerListRequest();
}

// The flag is set before the reload, since the empty table's tip text and its tap to refresh both
// depend on it.
void ServerListView::markFailed()
{
    m_lastLoadFailed = true;
    m_gameListTableView->setRequestFailed(true);
    m_gameListTableView->stopRefreshingUnRefreshDate();
    m_gameListTableView->stopLoadingMore();
    m_gameListTableView->reloadData();
}

void ServerListView::getServerListRequest()
{
    if (!m_listRequest->reachablityToInternet()) {
        ToastPresenter::showMessage(NSLocalizedString("Network unreachable string"));
        // A failed load of page 3 returns the counter to 2, the last page that arrived; page 1 is
        // the floor.
        if (m_serverListPageIndex > 1)
            --m_serverListPageIndex;
        markFailed();
        return;
    }
    // Server openings and tests differ only in the query called; cache use, page and time word are
    // passed on alike.
    auto query = [this](ServerTestListRequest& request, bool useCache, long page, const std::string& time) {
        if (isTests())
            request.queryGameTestList_andPage_andTime(useCache, page, time);
        else
            request.queryGameServerList_andPage_andTime(useCache, page, time);
    };
    // The past mode pages through a single request.
    if (!isUpcoming()) {
        query(*m_listRequest, m_useCache, m_serverListPageIndex, "yesterday");
        return;
    }
    // Further pages of the upcoming mode extend the later entries only; today's entries are asked
    // for with page 1 alone.
    if (m_serverListPageIndex > 1) {
        query(*m_moreRequest, false, m_serverListPageIndex, "tomorrow");
        return;
    }
    // Both sections load side by side, each with its own cache flag, so the success of one request
    // does not change how the other is next sent.
    query(*m_listRequest, m_useCache, 1, "today");
    query(*m_moreRequest, m_moreUseCache, 1, "tomorrow");
}

void ServerListView::requestSuccessed_result(RequestHelper& request, const RequestResult& result)
{
    m_lastLoadFailed = false;
    // The two requests share this callback and are told apart by address.
    if (&request == m_listRequest.get()) {
        m_gameListTableView->setTableRefreshID(m_listRequest->refreshCacheKey());
        // Page 1 replaces the list, while later pages keep what is there.
        if (m_listRequest->currentPage() == 1)
            m_gameList->array.clear();
        append(*m_gameList, result.value);
        m_gameListTableView->setLoadMoreViewHidden(m_listRequest->pageCount() == m_serverListPageIndex);
        if (!m_listRequest->enforceRefresh())
            ToastPresenter::showMessage("更新成功");
        // Has to follow the change to m_gameList, as the groups store positions in it. The
        // upcoming mode builds them too but does not read them.
        rebuildMonthGroups();
        m_useCache = false;
    } else if (&request == m_moreRequest.get()) {
        if (m_moreRequest->currentPage() == 1)
            m_gameMoreList->array.clear();
        append(*m_gameMoreList, result.value);
        // With 3 pages the load-more view stays for pages 1 and 2 and goes at page 3.
        m_gameListTableView->setLoadMoreViewHidden(m_serverListPageIndex >= m_moreRequest->pageCount());
        m_moreUseCache = false;
    } else {
        return;
    }
    m_gameListTableView->reloadData();
    m_gameListTableView->stopRefreshing();
    m_gameListTableView->stopLoadingMore();
}

void ServerListView::requestFailed_errorCode(RequestHelper& request, int32_t)
{
    if (&request != m_listRequest.get() && &request != m_moreRequest.get())
        return;
    // When both requests for page 1 fail, this runs twice and the counter still stays at 1.
    if (m_serverListPageIndex > 1)
        --m_serverListPageIndex;
    markFailed();
}

std::string ServerListView::timestampToDateString()
{
    return GameTimeText::format(Date::now(), "MM月dd日");
}

// Makes the label that month groups are matched by: "1700000000" gives "23年11月", so two entries
// fall together when year and month agree.
std::string ServerListView::timestampToDateString(const std::string& seconds)
{
    return GameTimeText::format(seconds, "yy年MM月");
}

// Returns a reference into the entry, so the caller has to keep the entry alive while using it;
// the same holds for reminderId.
const std::string& ServerListView::entryTime(const QGGameDetail& entry) const
{
    return isTests() ? entry.testTime : entry.serverTime;
}

const std::string& ServerListView::reminderId(const QGGameDetail& entry) const
{
    return isTests() ? entry.testID : entry.serverID;
}

// Gathers the past entries by month label. Entries of November, October and November at positions
// 0, 1 and 2 give November with {0, 2} and a number of 2, and October with {1}. Entries of a month
// need not be neighbours in the list, and keep their list order within the group.
void ServerListView::rebuildMonthGroups()
{
    m_monthGroups.clear();
    for (size_t position = 0; position < m_gameList->array.size(); ++position) {
        auto entry = std::static_pointer_cast<QGGameDetail>(m_gameList->array[position]);
        const std::string& time = entryTime(*entry);
        std::string label = timestampToDateString(time);
        auto found = std::find_if(m_monthGroups.begin(), m_monthGroups.end(), [&](const MonthGroup& group) { return group.label == label; });
        if (found != m_monthGroups.end()) {
            // The number and the positions grow together; row counts and offsets read the number,
            // while entryAt checks against the positions.
            ++found->group->number;
            found->entries.push_back(position);
            continue;
        }
        auto group = std::make_shared<ServerCompare>();
        // The first entry met in a month lends its time as the group's sort key.
        group->key = time;
        group->number = 1;
        m_monthGroups.push_back({ label, group, { position } });
    }
    // Puts the latest month first. Labels differ between groups, so keys from different months
    // decide the order whichever entry supplied them.
    std::stable_sort(m_monthGroups.begin(), m_monthGroups.end(), [](const MonthGroup& a, const MonthGroup& b) {
        return GameTimeText::seconds(a.group->key) > GameTimeText::seconds(b.group->key);
    });
}

// Sections and rows --------------------------------------------------------------------

QGGameDetailList* ServerListView::upcomingList(long section) const
{
    if (section == 0 && m_gameList->count() > 0)
        return m_gameList.get();
    return m_gameMoreList.get();
}

// Counts the past entries in the groups before a section: with groups of 3 and 5, section 1 gives
// 3 and section 2 gives 8.
long ServerListView::groupOffset(long section) const
{
    long offset = 0;
    for (long index = 0; index < section && index < static_cast<long>(m_monthGroups.size()); ++index)
        offset += static_cast<long>(m_monthGroups[index].group->number);
    return offset;
}

std::shared_ptr<QGGameDetail> ServerListView::entryAt(long section, long row) const
{
    if (isUpcoming())
        return upcomingList(section)->objectAtIndex<QGGameDetail>(static_cast<size_t>(row));
    // A past section or row outside the groups gives null, which the tap handlers check before
    // going on. A button may carry a row from before the list changed.
    if (section < 0 || section >= static_cast<long>(m_monthGroups.size()) || row < 0)
        return nullptr;
    const auto& entries = m_monthGroups[static_cast<size_t>(section)].entries;
    if (static_cast<size_t>(row) >= entries.size())
        return nullptr;
    // A row number is not a list position in the past mode; the group translates it, so row 1 of a
    // group holding {0, 2} is entry 2.
    return m_gameList->objectAtIndex<QGGameDetail>(entries[static_cast<size_t>(row)]);
}

long ServerListView::numberOfSectionsInTableView(UITableView&)
{
    // An empty list gets no section, which is why upcomingList has to shift section 0 to the later
    // entries.
    if (isUpcoming())
        return (m_gameList->count() > 0 ? 1 : 0) + (m_gameMoreList->count() > 0 ? 1 : 0);
    // Covers clearMemory, which empties the list but keeps the groups.
    if (m_gameList->count() == 0 && m_gameMoreList->count() == 0)
        return 0;
    return static_cast<long>(m_monthGroups.size());
}

long ServerListView::tableView_numberOfRowsInSection(UITableView&, long section)
{
    if (isUpcoming())
        return static_cast<long>(upcomingList(section)->count());
    if (m_gameList->count() == 0 || section >= static_cast<long>(m_monthGroups.size()))
        return 0;
    return static_cast<long>(m_monthGroups[section].group->number);
}

CGFloat ServerListView::tableView_heightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    // The last row of a section is 3 points lower: three rows measure 75, 75 and 72.
    return indexPath.row() == tableView_numberOfRowsInSection(tableView, indexPath.section()) - 1 ? 72 : 75;
}

CGFloat ServerListView::tableView_heightForHeaderInSection(UITableView&, long)
{
    return 34;
}

std::shared_ptr<UIView> ServerListView::tableView_viewForHeaderInSection(UITableView&, long section)
{
    auto header = std::make_shared<ServerTestTableHeadView>(CGRectMake(0, 0, bounds().size.width, 34));
    if (!isUpcoming()) {
        if (section < static_cast<long>(m_monthGroups.size()))
            header->firstLabel()->setText(m_monthGroups[section].label);
        header->firstLabel()->setTextColor(hex(kOrange));
        header->secondLabel()->setText(kindWord());
        header->secondLabel()->setTextColor(hex(kGrey));
        header->fourthLabel()->setText("");
        return header;
    }
    // Decided by the list rather than the section number, since section 0 holds later entries when
    // today has none.
    bool today = upcomingList(section) == m_gameList.get();
    header->firstLabel()->setText(std::string(today ? "今日" : "即将") + kindWord());
    header->firstLabel()->setTextColor(hex(kGrey));
    header->secondLabel()->setHidden(!today);
    if (today) {
        header->secondLabel()->setTextColor(hex(kOrange));
        header->secondLabel()->setText(timestampToDateString());
    }
    header->thdLabel()->setText(std::to_string(upcomingList(section)->count()));
    header->fourthLabel()->setText(std::string("款手游") + (today ? "今日" : "即将") + kindWord());
    return header;
}

std::shared_ptr<UITableViewCell> ServerListView::tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    const char* identifier = isTests() ? TestTableViewCell::kReuseIdentifier : ServerTableViewCell::kReuseIdentifier;
    // Registers one cell class, once, for the type the list has at its first row, so the type must
    // be set before the table asks for rows.
    if (!m_nibsRegistered) {
        if (isTests())
            tableView.registerClass_forCellReuseIdentifier<TestTableViewCell>(identifier);
        else
            tableView.registerClass_forCellReuseIdentifier<ServerTableViewCell>(identifier);
        m_nibsRegistered = true;
    }
    auto dequeued = tableView.dequeueReusableCellWithIdentifier_forIndexPath(identifier, indexPath);
    auto cell = std::dynamic_pointer_cast<ScheduleTableViewCell>(dequeued);
    // A cell of another kind is handed back without entry or handlers.
    if (!cell)
        return dequeued;
    auto& download = *cell->downloadButton();
    // The row travels in the tag, shifted by a base that the tap handler subtracts, and the
    // section beside it. With both, the handler finds the entry again through entryAt.
    download.setTag(indexPath.row() + kDownloadTagBase);
    download.setSection(indexPath.section());
    // A reused cell still carries its earlier handler; without the removal one tap would run it
    // once for each reuse.
    download.removeTarget_action_forControlEvents(this, UIControlEventTouchUpInside);
    download.addTarget_action_forControlEvents(this, [this](UIControl& sender) { downloadTapped(sender); }, UIControlEventTouchUpInside);
    auto& reminder = *cell->noticeButton();
    reminder.setTag(indexPath.row() + kReminderTagBase);
    reminder.setSection(indexPath.section());
    reminder.removeTarget_action_forControlEvents(this, UIControlEventTouchUpInside);
    reminder.addTarget_action_forControlEvents(this, [this](UIControl& sender) { reminderTapped(sender); }, UIControlEventTouchUpInside);
    cell->updateCellContain(entryAt(indexPath.section(), indexPath.row()));
    // Past entries have nothing to be reminded of, so the button is hidden there and shown again
    // when the cell serves an upcoming list.
    reminder.setHidden(!isUpcoming());
    return cell;
}

// Taps ----------------------------------------------------------------------------------

std::string ServerListView::reportKey() const
{
    std::string when = isUpcoming() ? (m_todayOrOther == 1 ? "即将" : "今日") : "已经";
    return "开服开测表" + when + kindWord();
}

std::string ServerListView::downloadReportKey() const
{
    return std::string("头条/") + kindWord() + "表/" + (isUpcoming() ? "今日" : "已经") + kindWord();
}

void ServerListView::tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath_animated(indexPath, false);
    auto entry = entryAt(indexPath.section(), indexPath.row());
    if (!entry)
        return;
    if (isUpcoming()) {
        m_todayOrOther = upcomingList(indexPath.section()) == m_gameList.get() ? 0 : 1;
        if (auto listener = delegate())
            listener->gameSelected_atIndex(entry, indexPath.row());
        // Rows 0 to 9 are reported as places 1 to 10, counted within the tapped section.
        if (indexPath.row() <= 9)
            DataReporter::trackEvenTOP10WithPageName_wihtPositon(reportKey(), "第" + std::to_string(indexPath.row() + 1) + "位");
    } else {
        // Past places run on across the months: with 3 entries in the first group, row 2 of
        // section 1 has index 5 and is reported as place 6.
        long index = groupOffset(indexPath.section()) + indexPath.row();
        if (index <= 9)
            DataReporter::trackEvenTOP10WithPageName_wihtPositon(reportKey(), "第" + std::to_string(index + 1) + "位");
        if (auto listener = delegate())
            listener->gameSelected_atIndex(entry, index);
    }
    std::string position = std::string("头条/") + kindWord() + "表/" + (isUpcoming() ? "即将" : "已经") + kindWord()
        + std::to_string(indexPath.row() + 1) + "位";
    DataReporter::trackEventGameDownloadWithGameCode_withGameName_withIsGame_withPositon(std::to_string(entry->gameID), entry->gameName, true,
        position);
}

void ServerListView::downloadTapped(UIControl& sender)
{
    dowloadBtnClick(static_cast<SectionButton&>(sender));
}

void ServerListView::reminderTapped(UIControl& sender)
{
    subscribeBtnClick(static_cast<SectionButton&>(sender));
}

void ServerListView::dowloadBtnClick(SectionButton& button)
{
    long section = static_cast<long>(button.section());
    long row = button.tag() - kDownloadTagBase;
    // The reported place counts within the section for upcoming entries and across months for past
    // ones.
    long index = isUpcoming() ? row : groupOffset(section) + row;
    auto entry = entryAt(section, row);
    if (!entry)
        return;
    std::string code = std::to_string(entry->gameID);
    std::string position = downloadReportKey() + "/" + std::to_string(index + 1) + "位";
    // An entry with a package address opens in the store and is counted as a download; one without
    // can only be subscribed to, which the rest of the method does.
    if (!entry->packageURL.empty()) {
        SKStoreProductManger::sharedSKStoreProductManger()->showAppInApp(entry->packageURL);
        DataReporter::trackEventGameDownloadWithGameCode_withGameName_withIsGame_withPositon(code, entry->gameName, true, position);
        QGDownloadHitRequest::downloadCountGameCode(entry->gameID);
        OperationLog::reportGameDownloadWithGamename_withGamecode(entry->gameName, code);
        return;
    }
    bool subscribed = DatabaseManager::sharedDatabaseManager()->setGameWithGameName_withIcon_withGameCode_withGameType_subscribe(
        entry->gameName, entry->logo, entry->gameID, 1, true);
    // The button is disabled and the subscription reported only after the database has taken it; a
    // failure shows a message and leaves the button as it was until the reload.
    if (subscribed) {
        button.setEnabled(false);
        DataReporter::trackEventGameSubscribeWithGameCode_withGameName_withIsSubscribe_withPositon(code, entry->gameName, true, position);
        SubscribePrompt::showSubscribePrompt();
    } else {
        ToastPresenter::showMessage("订阅失败!");
    }
    m_gameListTableView->reloadData();
}

// Toggles an entry's reminder. The mark in the database and the scheduled notification are set and
// removed together, and the closing reload lets the row pick its button look from the new mark.
void ServerListView::subscribeBtnClick(SectionButton& button)
{
    auto entry = entryAt(static_cast<long>(button.section()), button.tag() - kReminderTagBase);
    if (!entry)
        return;
    const std::string& id = reminderId(*entry);
    auto store = DatabaseManager::sharedDatabaseManager();
    bool marked = isTests() ? store->isTestNotificationExist(id) : store->isServerNotificationExist(id);
    std::string listType = std::to_string(m_cellType);
    UIApplication& application = UIApplication::sharedApplication();
    if (marked) {
        // Walks a copy, since cancelling can change the application's own list during the loop.
        for (const auto& scheduled : std::vector<std::shared_ptr<UILocalNotification>>(application.scheduledLocalNotifications())) {
            const Value& info = scheduled->userInfo;
            // The id alone is not enough, as a server opening and a test may carry the same one;
            // the list type tells their notifications apart.
            if (info[kReminderIdKey].stringValue() == id && info[kListTypeKey].stringValue() == listType)
                application.cancelLocalNotification(*scheduled);
        }
        if (isTests())
            store->delTestNotification(id);
        else
            store->delServerNotification(id);
        m_gameListTableView->reloadData();
        return;
    }
    if (isTests())
        store->addTestNotification(id);
    else
        store->addServerNotification(id);
    DataReporter::trackEventkaifkaice_withGameName(std::string(isTests() ? "今日开测" : "今日开服"), entry->gameName);
    auto reminder = std::make_shared<UILocalNotification>();
    // Fires kReminderLead seconds ahead of the entry's time, so the alert comes while the opening
    // or test is still to begin.
    reminder->fireDate = Date(static_cast<double>(GameTimeText::seconds(entryTime(*entry))) - kReminderLead);
    // Tests are announced by the game's name, openings by the server's.
    const std::string& name = isTests() ? entry->gameName : entry->serverName;
    reminder->alertBody = "\"" + name + "\"马上就要" + kindWord() + "了，快来看看吧";
    reminder->alertAction = NSLocalizedString("查看");
    reminder->soundName = UILocalNotification::defaultSoundName;
    reminder->applicationIconBadgeNumber = 1;
    // These are the two values the cancelling loop compares, both as text; a change to either key
    // or form has to be made in both places.
    reminder->userInfo = Value::dictionary({ { kReminderIdKey, id }, { kListTypeKey, listType } });
    application.scheduleLocalNotification(reminder);
    m_gameListTableView->reloadData();
}

// Pull list hooks and scrolling ---------------------------------------------------------

bool ServerListView::tapPageToRefreshWhenTableIsEmpty()
{
    // After a failure a tap reloads even when older rows are still in the table.
    return m_lastLoadFailed || m_gameListTableView->isTableEmpty();
}

std::string ServerListView::tipMessage()
{
    // Failure is tested first, so an empty table after a failed load invites a retry instead of
    // saying there are no entries.
    if (m_lastLoadFailed)
        return "加载失败，点击这里重新试试";
    return isTests() ? "暂无开测信息～" : "暂无开服信息～";
}

std::shared_ptr<UIImage> ServerListView::tipIcon()
{
    return UIImage::imageNamed("emptyOrFailState");
}

// Names the optional pull hooks this class implements, by hand, as C++ cannot look methods up by
// name; a new hook has to be added here to be reported as present.
bool ServerListView::respondsToSelector(std::string_view selector) const
{
    return selector == "pullTableViewDidTriggerRefresh" || selector == "pullTableViewDidTriggerLoadMore"
        || selector == "tapPageToRefreshWhenTableIsEmpty" || selector == "tipMessage" || selector == "tipIcon";
}

void ServerListView::scrollViewWillBeginDragging(UIScrollView& scrollView)
{
    auto app = AppDelegate::getAppDelegate();
    // Drags reach the tab bar controller only from lists with m_isControlTabbar set, and only
    // while the app delegate and that controller exist; scrolling below follows the same rule.
    if (m_isControlTabbar && app && app->tabBarViewController())
        app->tabBarViewController()->scrollViewWillBeginDragging(scrollView);
}

void ServerListView::scrollViewDidScroll(UIScrollView& scrollView)
{
    auto app = AppDelegate::getAppDelegate();
    if (m_isControlTabbar && app && app->tabBarViewController())
        app->tabBarViewController()->scrollViewDidScroll(scrollView);
}
