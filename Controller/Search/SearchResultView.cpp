/*
 * Runs the paged table that the search panes share. A pull sets the page number and calls
 * getSearchResultData; the outcome comes back through handleSearchResultPage or
 * handleSearchResultFailure, which update the records, end the table's loading state and redraw
 * it. The table's failure flag then chooses the tip for an empty list. loadSubviewWithFrame has to
 * run before the table can call back.
 */
#include "Controller/Search/SearchResultView.h"

#include "Controller/Search/SearchResultViewDelegate.h"
#include "UIHelper/PullTableView.h"
#include "foundation/Model/ModelBase.h"
#include "platform/ui/UIImage.h"

SearchResultView::SearchResultView()
{
    m_dataTableView = std::make_shared<PullTableView>(CGRectZero);
}

SearchResultView::~SearchResultView() = default;

void SearchResultView::loadSubviewWithFrame(const CGRect& frame)
{
    setFrame(frame);
    // The table needs a shared pointer to this view, which does not exist yet during construction.
    // That is why the wiring is done here and not in the constructor.
    auto self = std::dynamic_pointer_cast<SearchResultView>(sharedView());
    m_dataTableView->setFrame(bounds());
    m_dataTableView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    m_dataTableView->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    m_dataTableView->setDataSource(self);
    m_dataTableView->setDelegate(self);
    m_dataTableView->setPullDelegate(self);
    m_dataTableView->setBackgroundColor(UIColor::whiteColor());
    m_dataTableView->setRefreshViewHidden(false);
    m_dataTableView->setLoadMoreViewHidden(false);
    addSubview(m_dataTableView);
}

void SearchResultView::clearMemory()
{
    m_dataArray.clear();
    // The table must forget its rows along with the records, or it could ask for one that is gone.
    m_dataTableView->reloadData();
}

void SearchResultView::pullTableViewDidTriggerRefresh(PullTableView&)
{
    // An empty keyword stops the load unless m_isFromMoreVideo is set, in which case a search
    // without a keyword is allowed.
    if (m_searchKeyword.empty() && !m_isFromMoreVideo)
        return;
    m_dataPageIndex = 1;
    getSearchResultData();
}

void SearchResultView::pullTableViewDidTriggerLoadMore(PullTableView&)
{
    // The page is counted up before the request, and a failure takes the step back.
    ++m_dataPageIndex;
    getSearchResultData();
}

bool SearchResultView::tapPageToRefreshWhenTableIsEmpty()
{
    // A tap reloads only after a failure; a search that simply found nothing would give the same
    // answer again.
    return m_dataTableView->requestFailed();
}

std::string SearchResultView::tipMessage()
{
    return m_dataTableView->requestFailed() ? std::string(kFailedText) : emptyText();
}

std::shared_ptr<UIImage> SearchResultView::tipIcon()
{
    return UIImage::imageNamed("emptyOrFailState.png");
}

bool SearchResultView::respondsToSelector(std::string_view selector) const
{
    // An optional method of the table's delegates that is not named here is reported as not
    // implemented, so a new one must be added to this list.
    return selector == "pullTableViewDidTriggerRefresh" || selector == "pullTableViewDidTriggerLoadMore"
        || selector == "tapPageToRefreshWhenTableIsEmpty" || selector == "tipMessage" || selector == "tipIcon";
}

long SearchResultView::tableView_numberOfRowsInSection(UITableView&, long)
{
    // Records are followed by one extra row: three records make four rows, none make none. A
    // subclass keeping this count must handle the row whose index equals the number of records.
    return m_dataArray.empty() ? 0 : static_cast<long>(m_dataArray.size()) + 1;
}

std::shared_ptr<UITableViewCell> SearchResultView::tableView_cellForRowAtIndexPath(UITableView&, const NSIndexPath&)
{
    return std::make_shared<UITableViewCell>();
}

CGFloat SearchResultView::tableView_heightForRowAtIndexPath(UITableView&, const NSIndexPath&)
{
    return kDefaultRowHeight;
}

void SearchResultView::autoRefreshListForCategory(const std::string& category)
{
    if (m_searchKeyword.empty())
        return;
    m_dataTableView->setTableRefreshID(kRefreshIdFormat + category);
    // Records already held are kept, so coming back to a filled pane does not search again.
    if (!m_dataArray.empty())
        return;
    m_dataTableView->reloadData();
    m_dataTableView->startRefreshing();
}

void SearchResultView::handleSearchResultPage(std::vector<std::shared_ptr<ModelBase>> records)
{
    // A first page starts the list afresh; only its own length decides
    // whether more can be loaded.
    if (m_dataPageIndex == 1) {
        m_dataArray.clear();
        // A short earlier list may have hidden the load-more view. It is shown again before
        // handleSearchResultList, which may hide it for this page.
        m_dataTableView->setLoadMoreViewHidden(false);
    }
    handleSearchResultList(std::move(records));
    m_dataTableView->setRequestFailed(false);
    m_dataTableView->stopRefreshing();
    m_dataTableView->stopLoadingMore();
    m_dataTableView->reloadData();
}

void SearchResultView::handleSearchResultList(std::vector<std::shared_ptr<ModelBase>> records)
{
    // A page shorter than kFullPage is taken as the last one. The length is read before the
    // records are moved out.
    if (records.size() < kFullPage)
        m_dataTableView->setLoadMoreViewHidden(true);
    m_dataArray.insert(m_dataArray.end(), std::make_move_iterator(records.begin()), std::make_move_iterator(records.end()));
    // The total is the number of records loaded so far, so it grows with each page.
    m_totalCount = static_cast<int64_t>(m_dataArray.size());
    if (auto screen = delegate())
        screen->setSearchResultTotalCount(static_cast<int32_t>(m_totalCount));
}

void SearchResultView::handleSearchResultFailure()
{
    // If page 3 fails while loading more, the number goes back to 2 and the next pull asks for 3
    // again. This is checked before stopLoadingMore, which ends the state it reads.
    if (m_dataTableView->pullTableIsLoadingMore() && m_dataPageIndex > 1)
        --m_dataPageIndex;
    m_dataTableView->setRequestFailed(true);
    m_dataTableView->stopRefreshingUnRefreshDate();
    m_dataTableView->stopLoadingMore();
    // An empty table is reloaded so that its tip can change to the failure text; otherwise the
    // loaded rows stay.
    if (m_dataArray.empty())
        m_dataTableView->reloadData();
    else
        m_dataTableView->refreshTable();
}

void SearchResultView::selectItem(const std::shared_ptr<ModelBase>& item)
{
    if (auto screen = delegate(); screen && item)
        screen->cellSelectedWithColumn(item);
}
