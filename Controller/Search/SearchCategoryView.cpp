/*
 * Runs the request side of a paged search pane. A load cancels the previous request, makes a new
 * one with the pane as its delegate and sends it through the virtual fetchPage. An answer passes
 * through recordsOfAnswer to handleSearchResultPage, a failure goes to handleSearchResultFailure,
 * and the row count and taps read dataArray().
 */
#include "Controller/Search/SearchCategoryView.h"

#include "Protocol/Search/SearchRequest.h"
#include "UIHelper/PullTableView.h"

SearchCategoryView::SearchCategoryView(std::string category)
    : m_category(std::move(category))
{
}

SearchCategoryView::~SearchCategoryView()
{
    if (m_searchRequest)
        m_searchRequest->cancel();
}

void SearchCategoryView::autoRefreshList()
{
    autoRefreshListForCategory(m_category);
}

void SearchCategoryView::getSearchResultData()
{
    // Must come before the pointer is replaced; afterwards the pane could no longer reach the old
    // request to cancel it.
    cancelRequest();
    m_searchRequest = std::make_shared<SearchRequest>();
    m_searchRequest->delegate = std::dynamic_pointer_cast<SearchCategoryView>(sharedView());
    fetchPage(*m_searchRequest);
}

void SearchCategoryView::fetchPage(SearchRequest& request)
{
    request.fetchSearchResultWithKeyword_pageIndex_searchType_withGamecode(searchKeyword(), dataPageIndex(), m_category, gamecode());
}

void SearchCategoryView::cancelRequest()
{
    if (m_searchRequest)
        m_searchRequest->cancel();
}

void SearchCategoryView::requestSuccessed_result(RequestHelper&, const RequestResult& result)
{
    handleSearchResultPage(recordsOfAnswer(result.value));
}

void SearchCategoryView::requestFailed_errorCode(RequestHelper&, int32_t)
{
    handleSearchResultFailure();
}

long SearchCategoryView::tableView_numberOfRowsInSection(UITableView&, long)
{
    return static_cast<long>(dataArray().size());
}

void SearchCategoryView::tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath_animated(indexPath, true);
    size_t row = static_cast<size_t>(indexPath.row());
    // A row past the last record is only deselected.
    if (row < dataArray().size())
        selectItem(dataArray()[row]);
}
