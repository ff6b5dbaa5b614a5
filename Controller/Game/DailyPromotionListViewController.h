#pragma once

#include "UIHelper/PullTableViewDelegate.h"
#include "foundation/Protocol/RequestDelegate.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "shell/BaseUIViewController.h"

#include <memory>
#include <vector>

class DailyPromotionListRequest;
class DailyPromotionModel;
class PullTableView;

// "每日精品": the games the portal features day by day, 20 a page, each row
// with its day, icon, name, introduction, size and a download or subscribe
// button. Every appearance asks for page 1 again; offline it shows the
// stored first page. A row opens the game's detail screen. Main thread.
class DailyPromotionListViewController : public BaseUIViewController, public UITableViewDataSource, public UITableViewDelegate,
                                         public PullTableViewDelegate, public RequestDelegate {
public:
    static constexpr const char* kPageName = "每日精品专题页";

    DailyPromotionListViewController();
    ~DailyPromotionListViewController() override;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // Rebuilds the rows from a stored first page.
    void convertCachedResponseToModelListWithData(const Value& data);
    void searchAction();

    long tableView_numberOfRowsInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

    void pullTableViewDidTriggerRefresh(PullTableView& table) override;
    void pullTableViewDidTriggerLoadMore(PullTableView& table) override;
    bool tapPageToRefreshWhenTableIsEmpty() override { return true; }
    bool respondsToSelector(std::string_view selector) const override;

    void requestSuccessed_result(RequestHelper& request, const RequestResult& result) override;
    void requestFailed_errorCode(RequestHelper& request, int32_t errorCode) override;

    const std::shared_ptr<PullTableView>& tableView() const { return m_tableView; }
    const std::vector<std::shared_ptr<DailyPromotionModel>>& dataArray() const { return m_dataArray; }
    long pageIndex() const { return m_pageIndex; }

private:
    void appendRows(const Value& list);
    void finishLoading();

    bool m_nibsRegistered = false;
    std::shared_ptr<DailyPromotionListRequest> m_request;
    std::shared_ptr<PullTableView> m_tableView;
    long m_pageIndex = 1;
    std::vector<std::shared_ptr<DailyPromotionModel>> m_dataArray;
};
