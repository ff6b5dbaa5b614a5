#pragma once

#include "Controller/Game/ServerListViewDelegate.h"
#include "UIHelper/PullTableViewDelegate.h"
#include "foundation/Protocol/RequestDelegate.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "platform/ui/UIView.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class PullTableView;
class QGGameDetail;
class QGGameDetailList;
class SectionButton;
class ServerCompare;
class ServerTestListRequest;
class UIControl;

// The list of one mobile-game schedule: server openings or tests, either
// upcoming (today's entries, then a paged list of later ones) or past (a
// paged list grouped by month, newest month first). Each row offers a
// download or subscription and, upcoming, a reminder: a local notification
// 300 seconds before the time, which a second tap cancels. Main thread.
class ServerListView : public UIView, public UITableViewDataSource, public UITableViewDelegate, public PullTableViewDelegate,
                       public RequestDelegate {
public:
    static constexpr long kServerOpenings = 0;
    static constexpr long kTests = 1;
    static constexpr long kPast = 0;
    static constexpr long kUpcoming = 1;
    static constexpr long kDownloadTagBase = 1000;
    static constexpr long kReminderTagBase = 2000;
    static constexpr double kReminderLead = 300;
    // The user information of a schedule reminder.
    static constexpr const char* kReminderIdKey = "kServerTestLocalNotification";
    static constexpr const char* kListTypeKey = "kServerTestGameIDLocalNotification";

    static std::shared_ptr<ServerListView> create();
    ServerListView();
    ~ServerListView() override;

    void loadSubviewWithFrame(const CGRect& frame);
    // Drops the rows and the month groups and cancels both requests.
    void cancelLoadingList();
    void clearMemory();
    void queryListWithCache();

    std::shared_ptr<ServerListViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<ServerListViewDelegate> delegate) { m_delegate = std::move(delegate); }
    long cellType() const { return m_cellType; }
    void setCellType(long type) { m_cellType = type; }
    long openType() const { return m_openType; }
    void setOpenType(long type) { m_openType = type; }
    bool isControlTabbar() const { return m_isControlTabbar; }
    void setIsControlTabbar(bool control) { m_isControlTabbar = control; }
    long todayOrOther() const { return m_todayOrOther; }
    const std::shared_ptr<PullTableView>& gameListTableView() const { return m_gameListTableView; }
    const std::shared_ptr<QGGameDetailList>& gameList() const { return m_gameList; }
    const std::shared_ptr<QGGameDetailList>& gameMoreList() const { return m_gameMoreList; }
    const std::shared_ptr<ServerTestListRequest>& listRequest() const { return m_listRequest; }
    const std::shared_ptr<ServerTestListRequest>& moreRequest() const { return m_moreRequest; }

    // The report texts.
    std::string reportKey() const;
    std::string downloadReportKey() const;
    // Today as "MM月dd日"; a time text's month as "yy年MM月".
    static std::string timestampToDateString();
    static std::string timestampToDateString(const std::string& seconds);

    void dowloadBtnClick(SectionButton& button);
    void subscribeBtnClick(SectionButton& button);

    void pullTableViewDidTriggerRefresh(PullTableView& table) override;
    void pullTableViewDidTriggerLoadMore(PullTableView& table) override;
    bool tapPageToRefreshWhenTableIsEmpty() override;
    std::string tipMessage() override;
    std::shared_ptr<UIImage> tipIcon() override;
    bool respondsToSelector(std::string_view selector) const override;

    void scrollViewWillBeginDragging(UIScrollView& scrollView) override;
    void scrollViewDidScroll(UIScrollView& scrollView) override;

    long numberOfSectionsInTableView(UITableView& tableView) override;
    long tableView_numberOfRowsInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableView_heightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableView_heightForHeaderInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UIView> tableView_viewForHeaderInSection(UITableView& tableView, long section) override;
    void tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

    void requestSuccessed_result(RequestHelper& request, const RequestResult& result) override;
    void requestFailed_errorCode(RequestHelper& request, int32_t errorCode) override;

private:
    struct MonthGroup {
        std::string label;
        std::shared_ptr<ServerCompare> group;
        // Where the month's entries stand in the list, in list order: the
        // answer's order of months is not relied on.
        std::vector<size_t> entries;
    };

    void getServerListRequest();
    void rebuildMonthGroups();
    bool isUpcoming() const { return m_openType == kUpcoming; }
    bool isTests() const { return m_cellType == kTests; }
    const char* kindWord() const { return isTests() ? "开测" : "开服"; }
    // The list a section shows in upcoming mode.
    QGGameDetailList* upcomingList(long section) const;
    // Entries before the section, in past mode.
    // The place of a month's first row among all rows shown.
    long groupOffset(long section) const;
    std::shared_ptr<QGGameDetail> entryAt(long section, long row) const;
    const std::string& entryTime(const QGGameDetail& entry) const;
    const std::string& reminderId(const QGGameDetail& entry) const;
    void markFailed();
    void downloadTapped(UIControl& sender);
    void reminderTapped(UIControl& sender);

    std::vector<MonthGroup> m_monthGroups;
    std::shared_ptr<ServerTestListRequest> m_listRequest;
    std::shared_ptr<ServerTestListRequest> m_moreRequest;
    long m_serverListPageIndex = 1;
    bool m_useCache = true;
    bool m_moreUseCache = true;
    bool m_nibsRegistered = false;
    bool m_isControlTabbar = true;
    bool m_lastLoadFailed = false;
    long m_cellType = kServerOpenings;
    long m_openType = kPast;
    long m_todayOrOther = 0;
    std::weak_ptr<ServerListViewDelegate> m_delegate;
    std::shared_ptr<PullTableView> m_gameListTableView;
    std::shared_ptr<QGGameDetailList> m_gameList;
    std::shared_ptr<QGGameDetailList> m_gameMoreList;
};
