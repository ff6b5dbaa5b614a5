#pragma once

#include "UIHelper/LoadingViewDelegate.h"
#include "UIHelper/PullTableViewDelegate.h"
#include "foundation/Protocol/RequestDelegate.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "shell/BaseUIViewController.h"

#include <memory>
#include <vector>

class ActivityListModel;
class ActivityListRequest;
class LoadingView;
class PullTableView;

// The current activities ("活动"): a paged pull list of activity rows,
// ended activities at the end of the list left off unless the last one is
// meant for the history; a tap opens the activity's web page. When past
// activities exist, a footer opens their list (ActivityHistoryListViewController,
// the same list over the ended activities).
class ActivityListViewController : public BaseUIViewController, public UITableViewDataSource, public UITableViewDelegate,
                                   public LoadingViewDelegate, public PullTableViewDelegate, public RequestDelegate {
public:
    static constexpr const char* kPageName = "活动列表页-当前活动";

    // What tells the current and the past list apart.
    struct ListSettings {
        const char* title;
        const char* pageName;
        const char* refreshId;
        const char* cacheListKey;
        const char* tabName;
        const char* pageSize;
        bool onlyEnded;
        bool scaledRows;
    };

    ActivityListViewController();
    virtual const ListSettings& settings() const;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void navigationBackItemPressed() override;
    void footBtnSelect();

    void requestData();
    void refreshButtonClicked(LoadingView& view) override;
    void pullTableViewDidTriggerRefresh(PullTableView& table) override;
    void pullTableViewDidTriggerLoadMore(PullTableView& table) override;
    bool tapPageToRefreshWhenTableIsEmpty() override { return true; }
    std::string tipMessage(PullTableView&) override { return "加载失败，点击这里重新试试"; }
    std::shared_ptr<UIImage> tipIcon(PullTableView&) override;
    bool respondsToSelector(std::string_view selector) const override;

    long tableView_numberOfRowsInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableView_heightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableView_heightForFooterInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UIView> tableView_viewForFooterInSection(UITableView& tableView, long section) override;
    void tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

    void requestSuccessed_result(RequestHelper& request, const RequestResult& result) override;
    void requestFailed_errorCode(RequestHelper& request, int32_t errorCode) override;

    // The rows shown of a list: all when its last activity is meant for the
    // history, else all but as many as have ended.
    static long shownRowCount(const std::vector<std::shared_ptr<ActivityListModel>>& activities);
    static Dictionary listParameters(long pageNo, bool onlyEnded, const char* pageSize);

    long pageNo() const { return m_pageNo; }
    long totalCount() const { return m_totalCount; }
    const std::vector<std::shared_ptr<ActivityListModel>>& dataArray() const { return m_dataArray; }
    const std::shared_ptr<PullTableView>& tableView() const { return m_tableView; }
    const std::vector<std::shared_ptr<ActivityListModel>>& dataHistoryArray() const { return m_dataHistoryArray; }

private:
    void showLoading();
    void removeLoading();

    long m_pageNo = 1;
    long m_totalCount = 0;
    std::vector<std::shared_ptr<ActivityListModel>> m_dataArray;
    std::vector<std::shared_ptr<ActivityListModel>> m_dataHistoryArray;
    std::shared_ptr<PullTableView> m_tableView;
    std::shared_ptr<LoadingView> m_loadingView;
    std::shared_ptr<ActivityListRequest> m_activityListRequest;
    // Whether past activities exist; the current list only.
    std::shared_ptr<ActivityListRequest> m_activityHistoryListRequest;
};
