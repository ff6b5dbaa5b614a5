#pragma once

#include "Controller/Search/SearchType.h"
#include "UIHelper/PullTableViewDelegate.h"
#include "foundation/Protocol/RequestDelegate.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "platform/ui/UIView.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ModelBase;
class PullTableView;
class SearchResultViewDelegate;

// The base of the results screen's panes: a pull table that loads one
// category's results page by page. Panes override the hooks; the shared
// steps of a page's answer and failure live here.
class SearchResultView : public UIView, public PullTableViewDelegate, public UITableViewDataSource, public UITableViewDelegate,
                         public RequestDelegate {
public:
    static constexpr CGFloat kDefaultRowHeight = 70;
    static constexpr size_t kFullPage = 20;
    static constexpr const char* kFailedText = "加载失败，点击这里重新试试";
    static constexpr const char* kRefreshIdFormat = "SearchList_RefreshDate_";

    SearchResultView();
    ~SearchResultView() override;

    std::shared_ptr<SearchResultViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<SearchResultViewDelegate> delegate) { m_delegate = std::move(delegate); }
    std::vector<std::shared_ptr<ModelBase>>& dataArray() { return m_dataArray; }
    const std::vector<std::shared_ptr<ModelBase>>& dataArray() const { return m_dataArray; }
    int64_t totalCount() const { return m_totalCount; }
    int64_t dataPageIndex() const { return m_dataPageIndex; }
    const std::string& searchKeyword() const { return m_searchKeyword; }
    void setSearchKeyword(const std::string& keyword) { m_searchKeyword = keyword; }
    const std::shared_ptr<PullTableView>& dataTableView() const { return m_dataTableView; }
    int64_t gamecode() const { return m_gamecode; }
    void setGamecode(int64_t code) { m_gamecode = code; }
    SearchType searchType() const { return m_searchType; }
    void setSearchType(SearchType type) { m_searchType = type; }
    int32_t videoID() const { return m_videoID; }
    void setVideoID(int32_t videoId) { m_videoID = videoId; }
    bool isFromMoreVideo() const { return m_isFromMoreVideo; }
    void setIsFromMoreVideo(bool fromMoreVideo) { m_isFromMoreVideo = fromMoreVideo; }

    virtual void loadSubviewWithFrame(const CGRect& frame);
    virtual void autoRefreshList() { }
    virtual void getSearchResultData() { }
    virtual void getSearchResultListCache() { }
    virtual void cancelRequest() { }
    virtual void reloadData() { }
    virtual void clearMemory();

    void requestSuccessed_result(RequestHelper&, const RequestResult&) override { }
    void requestFailed_errorCode(RequestHelper&, int32_t) override { }

    void pullTableViewDidTriggerRefresh(PullTableView& table) override;
    void pullTableViewDidTriggerLoadMore(PullTableView& table) override;
    bool tapPageToRefreshWhenTableIsEmpty() override;
    std::string tipMessage() override;
    std::shared_ptr<UIImage> tipIcon() override;
    bool respondsToSelector(std::string_view selector) const override;

    long tableView_numberOfRowsInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableView_heightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

protected:
    // The text of an empty answer.
    virtual std::string emptyText() const { return {}; }
    // Names the table's refresh date after the category and, with nothing
    // held, shows the loading state and asks for the first page.
    void autoRefreshListForCategory(const std::string& category);
    // A page arrived: a first page replaces what is held, a short page
    // hides the load-more footer for good, the count goes to the screen.
    void handleSearchResultPage(std::vector<std::shared_ptr<ModelBase>> records);
    void handleSearchResultList(std::vector<std::shared_ptr<ModelBase>> records);
    // A page failed: a failed load-more asks the same page again next time.
    void handleSearchResultFailure();
    // Hands the item to the results screen.
    void selectItem(const std::shared_ptr<ModelBase>& item);
    void setTotalCount(int64_t count) { m_totalCount = count; }
    void setDataPageIndex(int64_t index) { m_dataPageIndex = index; }

private:
    std::weak_ptr<SearchResultViewDelegate> m_delegate;
    std::vector<std::shared_ptr<ModelBase>> m_dataArray;
    int64_t m_totalCount = 0;
    int64_t m_dataPageIndex = 1;
    std::string m_searchKeyword;
    std::shared_ptr<PullTableView> m_dataTableView;
    int64_t m_gamecode = 0;
    SearchType m_searchType = SearchTypes::None;
    int32_t m_videoID = 0;
    bool m_isFromMoreVideo = false;
};
