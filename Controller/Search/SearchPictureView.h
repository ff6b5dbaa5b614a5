#pragma once

#include "Controller/Search/SearchResultView.h"

#include <memory>

class SearchRequest;

// The picture pane of a strategy zone's search: matching picture groups,
// one a row.
class SearchPictureView : public SearchResultView {
public:
    static constexpr const char* kEmptyText = "暂时没找到您想要的图片";

    SearchPictureView();
    ~SearchPictureView() override;

    void autoRefreshList() override;
    void getSearchResultData() override;
    void cancelRequest() override;

    void requestSuccessed_result(RequestHelper& request, const RequestResult& result) override;
    void requestFailed_errorCode(RequestHelper& request, int32_t errorCode) override;

    long tableView_numberOfRowsInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableView_heightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

protected:
    std::string emptyText() const override { return kEmptyText; }

private:
    std::shared_ptr<SearchRequest> m_searchPictureRequst;
};
