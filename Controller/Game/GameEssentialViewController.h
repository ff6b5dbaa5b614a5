#pragma once

#include "UIHelper/PullTableViewDelegate.h"
#include "foundation/Protocol/RequestDelegate.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "shell/BaseUIViewController.h"

#include <memory>
#include <string>

class PullTableView;
class QGGameDetailList;
class QGGameListRequest;
class UIControl;

// "游戏必备": the games the portal recommends as essentials, two to a row,
// with pull-to-refresh and no paging. The first load may come from the
// stored list; every later one goes to the network and ends with
// "更新成功". A game opens its detail screen. Main thread.
class GameEssentialViewController : public BaseUIViewController, public UITableViewDataSource, public UITableViewDelegate,
                                    public PullTableViewDelegate, public RequestDelegate {
public:
    static constexpr CGFloat kRowHeight = 120;

    GameEssentialViewController();
    ~GameEssentialViewController() override;

    // The page name of the reports.
    std::string description() const { return m_navTitle; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void goGameDetail(UIControl& sender);
    void searchAction();

    long tableView_numberOfRowsInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

    void pullTableViewDidTriggerRefresh(PullTableView& table) override;
    bool tapPageToRefreshWhenTableIsEmpty() override;
    std::string tipMessage() override;
    bool respondsToSelector(std::string_view selector) const override;

    void requestSuccessed_result(RequestHelper& request, const RequestResult& result) override;
    void requestFailed_errorCode(RequestHelper& request, int32_t errorCode) override;

    const std::shared_ptr<PullTableView>& gameTable() const { return m_gameTable; }
    const std::shared_ptr<QGGameDetailList>& gameArray() const { return m_gameArray; }
    const std::shared_ptr<QGGameListRequest>& gameListRequest();

private:
    std::shared_ptr<QGGameDetailList> m_gameArray;
    bool m_nibsRegistered = false;
    bool m_useCache = false;
    std::string m_navTitle = "游戏必备";
    std::shared_ptr<QGGameListRequest> m_gameListRequest;
    std::shared_ptr<PullTableView> m_gameTable;
};
