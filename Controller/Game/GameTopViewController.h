#pragma once

#include "Controller/Game/SegmentedPageViewDelegate.h"
#include "UIHelper/PullTableViewDelegate.h"
#include "foundation/Protocol/RequestDelegate.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "shell/BaseUIViewController.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

class Game;
class PullTableView;
class QGGameListRequest;
class SegmentedPageView;
class UIControl;

// The mobile-game rank screen "排行榜": the 99 picks, the expected games and
// the fastest risers side by side in a segmented pager, each a pull list of
// game rows with a download or subscribe button. Lists load when shown.
class GameTopViewController : public BaseUIViewController, public SegmentedPageViewDelegate, public PullTableViewDelegate,
                              public UITableViewDataSource, public UITableViewDelegate, public RequestDelegate {
public:
    static constexpr long kNoPage = 32767;

    GameTopViewController();

    // The rank-position text of a 0-based row for the download and
    // subscribe reports of every game list: "1位" to "10位", then
    // "11/20位", "21/50位", "50/100位" and "100位之后".
    static std::string list14duan(long index);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void segmentedPageChangeIndex(long index) override;

    // Lookups between pages, tables, requests and items; nothing for
    // another table or index.
    PullTableView* takeTableViewIndex(long index) const;
    std::shared_ptr<QGGameListRequest> gameRequestTableView(const UITableView& table);
    std::optional<long> pageOfTable(const UITableView& table) const;
    std::shared_ptr<Game> takeValueIndexPath_tableView(const NSIndexPath& indexPath, const UITableView& table) const;
    std::string nameTableView(const UITableView& table) const;
    const Array& takeDataItemTableView(const UITableView& table) const;

    void btnClicked_event(UIControl& sender);
    void goBack();
    void searchAction();

    long tableView_numberOfRowsInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableView_accessoryButtonTappedForRowWithIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

    void pullTableViewDidTriggerRefresh(PullTableView& table) override;
    void pullTableViewDidTriggerLoadMore(PullTableView& table) override;
    bool tapPageToRefreshWhenTableIsEmpty() override;
    bool respondsToSelector(std::string_view selector) const override;

    void requestSuccessed_result(RequestHelper& request, const RequestResult& result) override;
    void requestFailed_errorCode(RequestHelper& request, int32_t errorCode) override;

    const std::shared_ptr<SegmentedPageView>& segmentedPageView() const { return m_segmentedPageView; }
    long userSelectArray() const { return m_userSelectArray; }

private:
    struct Page {
        std::shared_ptr<PullTableView> table;
        std::shared_ptr<QGGameListRequest> request;
        Array items;
    };

    void loadPage(long index);
    std::optional<long> pageOfRequest(const RequestHelper& request) const;

    std::shared_ptr<SegmentedPageView> m_segmentedPageView;
    std::array<Page, 3> m_pages;
    long m_userSelectArray = 0;
    long m_beforeIndex = kNoPage;
};
