#pragma once

#include "Controller/Search/SearchResultView.h"

#include <memory>
#include <string>
#include <vector>

class SearchRequest;
class Value;

// A pane that pages through one category of the search ("game", "news",
// "picture", "video"): it owns the page request, turns an answer into the
// pane's records and hands a tapped row's item to the results screen.
// Panes give their category and how an answer becomes records.
class SearchCategoryView : public SearchResultView {
public:
    explicit SearchCategoryView(std::string category);
    ~SearchCategoryView() override;

    void autoRefreshList() override;
    void getSearchResultData() override;
    void cancelRequest() override;

    void requestSuccessed_result(RequestHelper& request, const RequestResult& result) override;
    void requestFailed_errorCode(RequestHelper& request, int32_t errorCode) override;

    long tableView_numberOfRowsInSection(UITableView& tableView, long section) override;
    void tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

protected:
    const std::string& category() const { return m_category; }
    // The records of one page of the answer.
    virtual std::vector<std::shared_ptr<ModelBase>> recordsOfAnswer(const Value& answer) = 0;
    // Sends the request for the page the pane is at.
    virtual void fetchPage(SearchRequest& request);

private:
    const std::string m_category;
    std::shared_ptr<SearchRequest> m_searchRequest;
};
