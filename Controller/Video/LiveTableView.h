/*
 * Declares a view that is its own table's data source and delegate as well as the delegate of its
 * two requests. An owner creates it, calls loadSubviewWithFrame, sets a column and then calls
 * autoRefresh. Page answers change the row list and are announced through a weakly held delegate.
 * Column is only forward declared, so static helpers let other screens build and read columns
 * without its header.
 */
#pragma once

#include "Controller/Video/LiveTableViewDelegate.h"
#include "UIHelper/PullTableViewDelegate.h"
#include "foundation/Protocol/RequestDelegate.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "platform/ui/UIView.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Column;
class HYRequester;
class LiveListRequest;
class ModelBase;
class PullTableView;

// The live rooms of one column (request source 1) or one game (sources 2
// and 3) as a pull-to-refresh list of pages of 20, one picture row per
// room and at most one list ad. A tap on a room opens its live room.
class LiveTableView : public UIView, public UITableViewDataSource, public UITableViewDelegate, public PullTableViewDelegate,
                      public RequestDelegate {
public:
    static constexpr int32_t kAdGroup = 9;
    // The key under which placeAd looks for the ad in the answer to the kAdGroup request.
    static constexpr const char* kAdPosition = "live_banner_AD_0022";
    // In seconds; autoRefresh leaves a column alone while its last loaded page is younger than
    // this and rows are present.
    static constexpr double kRefreshInterval = 20;

    static std::shared_ptr<LiveTableView> create();
    LiveTableView();
    ~LiveTableView() override;

    void loadSubviewWithFrame(const CGRect& frame);
    void autoRefresh();
    void clearMemory();
    // Reads no cache despite its name: it empties the list and redraws the table.
    void ReloadTableViewWithCache() { clearMemory(); }

    // Null once the owner is gone or when none was set, so check the result before use.
    std::shared_ptr<LiveTableViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<LiveTableViewDelegate> delegate) { m_delegate = std::move(delegate); }
    const std::shared_ptr<Column>& clickColumn() const { return m_clickColumn; }
    // Only stores the column. When it changes, the caller must also reset the rows, or those of
    // the old column stay on screen until the next first page.
    void setClickColumn(std::shared_ptr<Column> column) { m_clickColumn = std::move(column); }
    int32_t pageIndex() const { return m_pageIndex; }
    void setPageIndex(int32_t page) { m_pageIndex = page; }
    int32_t requestSource() const { return m_requestSource; }
    // Goes out with the page request and also decides how rooms are opened and which place name
    // the reports use. Set it before the first fetch.
    void setRequestSource(int32_t source) { m_requestSource = source; }
    bool isControlTabbar() const { return m_isControlTabbar; }
    void setIsControlTabbar(bool control) { m_isControlTabbar = control; }
    long totalLives() const { return m_totalLives; }
    // Rooms (LiveDetail) and the list ad (HyAd), in row order.
    const std::vector<std::shared_ptr<ModelBase>>& livesList() const { return m_livesList; }
    // Lets the owner set the refresh id and the loading state on the table directly.
    const std::shared_ptr<PullTableView>& livesTableView() const { return m_livesTableView; }

    void pullTableViewDidTriggerRefresh(PullTableView& table) override;
    void pullTableViewDidTriggerLoadMore(PullTableView& table) override;
    bool tapPageToRefreshWhenTableIsEmpty() override;
    std::string tipMessage() override;
    std::shared_ptr<UIImage> tipIcon() override;
    bool respondsToSelector(std::string_view selector) const override;

    void scrollViewWillBeginDragging(UIScrollView& scrollView) override;
    void scrollViewDidScroll(UIScrollView& scrollView) override;

    long tableView_numberOfRowsInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableView_heightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

    // Answers of both the page request and the ad request arrive here; the request's address tells
    // them apart.
    void requestSuccessed_result(RequestHelper& request, const RequestResult& result) override;
    void requestFailed_errorCode(RequestHelper& request, int32_t errorCode) override;

    static std::string refreshDateKey(int64_t columnId);
    // A list's column of one game, and what a list reads of it, for screens
    // that cannot see the column model beside the column bar's kit.
    static std::shared_ptr<Column> makeColumn(int64_t columnId, const std::string& name);
    static int64_t columnIdOf(const Column& column);
    static std::string columnNameOf(const Column& column);
    // The same columns in the same order, typed as the general model the column bar takes.
    static std::vector<std::shared_ptr<ModelBase>> modelsOf(const std::vector<std::shared_ptr<Column>>& columns);

private:
    const std::shared_ptr<LiveListRequest>& liveRequest();
    void getLiveList();
    void takePage(const RequestResult& result);
    void placeAd(const RequestResult& result);
    std::string adReportPosition() const;
    void openRow(long row);

    // Weak, so that an owner which holds this list is not kept alive by it.
    std::weak_ptr<LiveTableViewDelegate> m_delegate;
    std::shared_ptr<Column> m_clickColumn;
    std::shared_ptr<PullTableView> m_livesTableView;
    // Mixes room and ad models, so an element has to be cast and checked before use.
    std::vector<std::shared_ptr<ModelBase>> m_livesList;
    std::shared_ptr<LiveListRequest> m_liveRequest;
    std::shared_ptr<HYRequester> m_hyRequest;
    // 0 until a refresh, a clear or the owner sets it; takePage treats 0 and 1 alike as the first
    // page.
    int32_t m_pageIndex = 0;
    int32_t m_requestSource = 1;
    // The server's count over all pages, not the number of rows loaded; a placed ad is not part of
    // it.
    long m_totalLives = 0;
    bool m_isControlTabbar = true;
};
