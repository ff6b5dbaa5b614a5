#pragma once

#include "Controller/FrontPage/FirstDataDelegate.h"
#include "Controller/FrontPage/HeadPageCellDataSource.h"
#include "Controller/FrontPage/HeadPageDataModel.h"
#include "UIHelper/PullTableViewDelegate.h"
#include "platform/foundation/NotificationObserver.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "shell/AppLifeCycleRefreshing.h"
#include "shell/BaseUIViewController.h"

#include <memory>
#include <vector>

class FirstDataManager;
class ModelBase;
class PullTableView;
class UIBarButtonItem;
class UIButton;
class UIControl;
class UIImageView;

// The front page, the first tab: one pull-to-refresh list of rows built
// from the data manager's lists (banner, entry icons, TOP10, daily picks,
// today's news 20 at a time), opening the article, game, ad and search
// screens, with the app-recommendation button and its red dot. It refreshes
// by itself when its data is older than 1800 s.
class FirstHomeViewController : public BaseUIViewController, public PullTableViewDelegate, public UITableViewDataSource,
                                public UITableViewDelegate, public HeadPageCellDataSource, public HeadPageCellDelegate,
                                public FirstDataDelegate, public AppLifeCycleRefreshing {
public:
    static constexpr const char* kRefreshTimeKey = "HeadPageViewRefreshTimeKey+asdfsdf";
    static constexpr const char* kUserIsNotTapAppBtn = "UserIsNotTapAppBtn";
    static constexpr double kAutoRefreshAge = 1800;
    static constexpr long kNewsPageSize = 20;

    // The news paging, shared by the one front page of the process.
    struct Paging {
        long pagesShown = 1;
        long lastRowMarker = -1;
        bool allNewsShown = false;
    };
    static Paging& paging();

    FirstHomeViewController();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void requestData();
    void autoRefresh();
    void gotoSearch();
    void gotoAppRecom();
    // Nothing on the page calls the next three; they are there for the
    // page's layout to hook up.
    void gotoPushCenter();
    void personCenterClick(UIControl& sender);
    // The my-page guide over the window, until it has been seen once.
    void addMyGuide();
    void backHeadButtonClick();

    void refreshAfterEnterForeground() override { autoRefresh(); }
    void clearMemory() override;

    void updateDataSourceToReloadTableView() override;
    void updateEnterIconWithRedPoint() override { }
    void dataRequestFinished(bool failed) override;

    void pullTableViewDidTriggerRefresh(PullTableView& table) override;
    void pullTableViewDidTriggerLoadMore(PullTableView& table) override;
    bool tapPageToRefreshWhenTableIsEmpty() override { return true; }
    bool respondsToSelector(std::string_view selector) const override;

    long tableView_numberOfRowsInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableView_heightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableView_willDisplayCell_forRowAtIndexPath(UITableView& tableView, UITableViewCell& cell, const NSIndexPath& indexPath) override;
    void tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void scrollViewWillBeginDragging(UIScrollView& scrollView) override;
    void scrollViewDidScroll(UIScrollView& scrollView) override;

    long numberOfPageInScrollView(HeadPageCell& cell) override;
    std::shared_ptr<UIView> pageView_cellForItemAtIndex(HeadPageCell& cell, long index) override;
    std::string pageImageURL_cellForItemAtIndex(HeadPageCell& cell, long index) override;
    bool pageAdMark_cellForItemAtIndex(HeadPageCell& cell, long index) override;
    void pageCell_willShowItemAtIndex(HeadPageCell& cell, long index) override;
    std::optional<std::string> pageSmallImageURL_cellForItemAtIndex(HeadPageCell& cell, long index) override;
    std::optional<CGSize> sizeForPageCell(HeadPageCell& cell) override;
    void pageCell_didSelectAtIndex(HeadPageCell& cell, long index) override;

    const std::shared_ptr<FirstDataManager>& dataManager() const { return m_dataManager; }
    const std::vector<HeadPageDataModel>& dataSource() const { return m_dataSource; }
    const std::shared_ptr<PullTableView>& tableView() const { return m_tableView; }
    const std::shared_ptr<UIImageView>& bottomImage() const { return m_bottomImage; }
    const std::shared_ptr<UIButton>& backHeadButton() const { return m_backHeadButton; }
    // Whether the left item is the red-dot form of the app-recommendation
    // button; nothing while the button is off.
    std::optional<bool> appButtonShowsRedDot() const { return m_appButtonRedDot; }

private:
    bool isLoadingRow(long row) const;
    long newsPageCount() const;
    void showNextNewsPage();
    void showBottomImage(double duration);
    void setAppButton(std::optional<bool> redDot);
    void updateAppButtonOnAppear();
    void updateAppButtonAfterRebuild();
    std::shared_ptr<UITableViewCell> loadingCell(UITableView& tableView);
    std::shared_ptr<UITableViewCell> newsCell(UITableView& tableView, const HeadPageDataModel& row);
    void openNews(const HeadPageDataModel& row, const NSIndexPath& indexPath);
    void openTopGame(long position);
    void openPick(long position);

    std::shared_ptr<FirstDataManager> m_dataManager;
    std::vector<HeadPageDataModel> m_dataSource;
    std::shared_ptr<PullTableView> m_tableView;
    std::shared_ptr<UIButton> m_backHeadButton;
    std::shared_ptr<UIImageView> m_bottomImage;
    std::optional<bool> m_appButtonRedDot;
    std::shared_ptr<UIBarButtonItem> m_appButtonItem;
    // The carousel's items whose showing has been reported.
    std::vector<std::weak_ptr<ModelBase>> m_shownBannerItems;
    NotificationObserver m_configObserver;
};
