#pragma once

#include "UIHelper/PullTableViewDelegate.h"
#include "platform/foundation/NotificationObserver.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "platform/ui/UIView.h"

#include <memory>
#include <string>
#include <vector>

class LiveDetail;
class PullTableView;

// What the lists of the viewer's anchors share: a list of live records
// that belong to one account. A login or a logout empties it and drops
// the request on its way, so one user's records never show to the next;
// the next autoRefreshList loads for the new state.
class LiveAccountListView : public UIView, public UITableViewDataSource, public UITableViewDelegate, public PullTableViewDelegate {
public:
    static constexpr const char* kLoginNotification = "zruc_notification_user_info";
    static constexpr const char* kLogoutNotification = "zruc_notification_user_quit";
    static constexpr const char* kPageName = "个人/直播/游戏主播";

    LiveAccountListView();
    ~LiveAccountListView() override;

    // `pullDown`: whether the list shows its pull-to-refresh header.
    void loadSubviewWithFrame(const CGRect& frame, bool pullDown);
    virtual void autoRefreshList() = 0;
    virtual void cancelRequest() = 0;
    void reloadData();
    void clearMemory();

    bool isEditing() const { return m_isEditing; }
    virtual void setIsEditing(bool editing) { m_isEditing = editing; }
    std::vector<std::shared_ptr<LiveDetail>>& dataArray() { return m_dataArray; }
    const std::shared_ptr<PullTableView>& dataTableView() const { return m_dataTableView; }

    std::shared_ptr<UIImage> tipIcon() override;
    bool respondsToSelector(std::string_view selector) const override;
    long tableView_numberOfRowsInSection(UITableView& tableView, long section) override;

protected:
    // The rows of a reply's records, each read as a LiveDetail.
    static std::vector<std::shared_ptr<LiveDetail>> recordsOf(const Value& records);
    // Ends the list's refreshing and loading-more and shows the rows.
    void finishLoading();
    // A page's records become the rows.
    void takeRecords(const Value& records);
    // A page that failed: a next page is asked for again on the next pull.
    void pageFailed();
    void openRoom(const LiveDetail& room);
    // Opens the room of the row while it is live.
    void openRoomIfLive(long row);

    std::shared_ptr<PullTableView> m_dataTableView;
    std::vector<std::shared_ptr<LiveDetail>> m_dataArray;
    int32_t m_dataPageIndex = 1;
    bool m_isEditing = false;

private:
    void accountChanged();

    std::vector<NotificationObserver> m_observers;
};
