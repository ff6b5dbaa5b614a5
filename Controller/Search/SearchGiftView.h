#pragma once

#include "Controller/Search/SearchResultView.h"

#include <memory>
#include <vector>

class SearchGiftRequest;
class SearchRequest;
class StatusView;
class UIControl;

// The gift pane: the gifts matching the keyword and, under a hint row, the
// matching games the user has not subscribed to, whose gifts a download
// would activate. Without gifts the empty-state picture takes the first
// row and the games still follow. The gift search has no pages, so the
// pane loads once per search.
class SearchGiftView : public SearchResultView {
public:
    static constexpr const char* kEmptyText = "暂时没找到您想要的礼包";
    static constexpr const char* kHintText = "亲，您还可以下载以下游戏第一时间激活礼包享受福利哦";
    static constexpr CGFloat kItemRowHeight = 82;
    static constexpr CGFloat kHintRowHeight = 27;
    static constexpr CGFloat kStateRowHeight = 172;
    static constexpr CGFloat kHintUnderStateHeight = 22;

    // What a row of the table shows.
    enum class RowKind {
        Gift,
        Hint,
        State,
        Game,
    };

    SearchGiftView();
    ~SearchGiftView() override;

    const std::vector<std::shared_ptr<ModelBase>>& gameArray() const { return m_gameArray; }

    void autoRefreshList() override;
    void getSearchResultData() override;
    void cancelRequest() override;
    void pullTableViewDidTriggerRefresh(PullTableView& table) override;
    void pullTableViewDidTriggerLoadMore(PullTableView& table) override;

    void requestSuccessed_result(RequestHelper& request, const RequestResult& result) override;
    void requestFailed_errorCode(RequestHelper& request, int32_t errorCode) override;

    long numberOfSectionsInTableView(UITableView& tableView) override;
    long tableView_numberOfRowsInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableView_heightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableView_accessoryButtonTappedForRowWithIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

    RowKind rowKind(long row) const;
    // The index among the suggested games of a game row.
    size_t gameIndex(long row) const;

protected:
    std::string emptyText() const override { return kEmptyText; }

private:
    void finishLoad();
    void btnClicked(UIControl& button);
    std::shared_ptr<UITableViewCell> stateCell(UITableView& tableView);
    std::shared_ptr<UITableViewCell> hintCell(UITableView& tableView);

    std::shared_ptr<SearchGiftRequest> m_searchGiftRequst;
    std::shared_ptr<SearchRequest> m_searchGameRequest;
    std::shared_ptr<StatusView> m_statusView;
    std::vector<std::shared_ptr<ModelBase>> m_gameArray;
    bool m_isSearchGiftComplete = false;
    bool m_isSearchGameComplete = false;
};
