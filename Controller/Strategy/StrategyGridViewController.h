/*
 * Declares a table page that is its own data source, delegate and pull handler, so control comes
 * back to it from the table, the request and the app's life cycle. The owner sets the zone and the
 * parent menu before the view loads; from then on the rows live in one array that cached and
 * fetched answers both replace.
 */
#pragma once

#include "Controller/Strategy/StrategyBaseViewController.h"
#include "UIHelper/PullTableViewDelegate.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "shell/AppLifeCycleRefreshing.h"

#include <memory>
#include <vector>

class PullTableView;
class SubMenuListRequest;

// The sub-menus of one menu of a zone, a row each with a bubble of its
// update count; a row opens its sub-menu through the zone's menu dispatch.
// The archived list shows at once and is fetched again after 30 minutes.
class StrategyGridViewController : public StrategyBaseViewController,
                                   public PullTableViewDelegate,
                                   public UITableViewDataSource,
                                   public UITableViewDelegate,
                                   public AppLifeCycleRefreshing {
public:
    // In seconds: 1800 is 30 minutes. A list exactly that old is not fetched again.
    static constexpr double kRefreshInterval = 1800;

    StrategyGridViewController();

    int64_t superMenuID() const { return m_superMenuID; }
    // viewDidLoad reads this for the cache lookup and the refresh key, so a later change does not
    // reload the list by itself.
    void setSuperMenuID(int64_t menuId) { m_superMenuID = menuId; }
    const std::shared_ptr<PullTableView>& tableView() const { return m_tableView; }
    const std::vector<std::shared_ptr<Menu>>& dataArray() const { return m_dataArray; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void navigationBackItemPressed() override;
    void refreshAfterEnterForeground() override;

    void pullTableViewDidTriggerRefresh(PullTableView& table) override;
    bool tapPageToRefreshWhenTableIsEmpty() override { return true; }
    bool respondsToSelector(std::string_view selector) const override;
    void requestSuccessed_result(RequestHelper& request, const RequestResult& result) override;
    void requestFailed_errorCode(RequestHelper& request, int32_t errorCode) override;

    long numberOfSectionsInTableView(UITableView& tableView) override;
    long tableView_numberOfRowsInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableView_heightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

    // Draws a sub-menu's bubble: hidden below 1, "99+" from 100.
    static void setUpdateCount_andBtn(long count, UIButton& bubble);

private:
    std::string pageName() const;
    std::string refreshKey() const;
    void loading();
    // Replaces the rows; null or another type of model empties them.
    void setMenus(const std::shared_ptr<ModelBase>& menus);
    // Gives 0 when the zone, the parent menu or the sub-menu has no entry.
    long subMenuCount(int32_t subMenuId) const;
    void changeBubble();

    int64_t m_superMenuID = 0;
    std::shared_ptr<PullTableView> m_tableView;
    // Holds no null entries, as setMenus skips what is not a Menu; row numbers index it directly.
    std::vector<std::shared_ptr<Menu>> m_dataArray;
    // Made in viewDidLoad; successful answers are matched against its address.
    std::shared_ptr<SubMenuListRequest> m_subMenuListRequest;
};
