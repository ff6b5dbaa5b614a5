#pragma once

#include "Controller/Game/GameIndexHelperDelegate.h"
#include "UIHelper/PullTableViewDelegate.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "shell/BaseUIViewController.h"

#include <memory>
#include <string>

class GameIndexHeadView;
class GameIndexHelper;
class JumboStatusView;
class PullTableView;
class UIControl;

// A games index for a tab: a search box as the bar's title, a header of
// topic pictures (with the focus ad) and four entry buttons, and under it
// the recommended games two to a row, ten a page, with pull-to-refresh and
// load-more. Its data come from GameIndexHelper; what it shows while they
// load or fail is a status panel over the whole screen or under the header.
// Main thread.
class GameIndexViewController : public BaseUIViewController, public UITableViewDataSource, public UITableViewDelegate,
                                public PullTableViewDelegate, public GameIndexHelperDelegate {
public:
    static constexpr CGFloat kRowHeight = 120;
    static constexpr CGFloat kHeaderHeight = 207;
    static constexpr const char* kPageName = "游戏/首页";

    GameIndexViewController();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    std::shared_ptr<UIView> navigationTitleView();
    void buttonClick(UIControl& sender);
    void itemClick(UIControl& sender);
    void searchAction();
    void setTableState(GameIndexHelper& helper);
    void setStatusView(long state);
    void showStatView_special(long state, bool wholeScreen);
    void refreshListButtonCheck(UIControl& sender);
    void refreshButtonCheck(UIControl& sender);

    long tableView_numberOfRowsInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void scrollViewDidScroll(UIScrollView& scrollView) override;

    void pullTableViewDidTriggerRefresh(PullTableView& table) override;
    void pullTableViewDidTriggerLoadMore(PullTableView& table) override;
    bool respondsToSelector(std::string_view selector) const override;

    void listLoadFinish(GameIndexHelper& helper) override;
    void topicLoadFinish(GameIndexHelper& helper) override;
    void loadAllFinish(GameIndexHelper& helper) override;
    bool isTableRefreshing() override;
    bool isTableLoadingMore();

    const std::shared_ptr<PullTableView>& homeListTableView() const { return m_homeListTableView; }
    const std::shared_ptr<GameIndexHelper>& indexHelper() const { return m_indexHelper; }
    const std::shared_ptr<GameIndexHeadView>& headView() const { return m_headView; }
    const std::shared_ptr<JumboStatusView>& statusView() const { return m_statusView; }
    long indexDataState() const { return m_indexDataState; }

private:
    void finishTable();
    void showTopics(GameIndexHelper& helper);

    std::shared_ptr<PullTableView> m_homeListTableView;
    std::shared_ptr<GameIndexHelper> m_indexHelper;
    std::shared_ptr<GameIndexHeadView> m_headView;
    std::shared_ptr<JumboStatusView> m_statusView;
    long m_indexDataState = 0;
};
