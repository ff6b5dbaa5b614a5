/*
 * Lists the favourite news and reports which rows are marked in edit mode. autoRefreshList loads
 * the array that the row count, the cells and the taps all read by row index, so a new array needs
 * a table reload with it. The table's own selection is the record of the marks: the view asks for
 * it again after each change by the user instead of keeping a list.
 */
#include "Controller/Personal/Collect/CollectNewsView.h"

#include "Controller/News/NewsDetialViewController.h"
#include "Controller/News/NewsOnePicCell.h"
#include "Controller/News/NewsTextCell.h"
#include "UIHelper/PullTableView.h"
#include "foundation/Model/NewsDetail.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"

namespace {

// One picture source is enough to choose the picture cell. The two arrays are filled by
// autoRefreshList, not here.
bool showsPicture(const NewsDetail& news)
{
    return !news.bigPicUrl.empty() || !news.picUrl.empty() || !news.contentPicArray.empty() || !news.contentVpicArray.empty();
}

template<typename Cell>
std::shared_ptr<UITableViewCell> newsCell(UITableView& tableView, const NewsDetail& news)
{
    // The cast yields null both when no cell is waiting and when one of another class comes back;
    // either way a new cell is built.
    auto cell = std::dynamic_pointer_cast<Cell>(tableView.dequeueReusableCellWithIdentifier(Cell::kReuseIdentifier));
    if (!cell) {
        cell = Cell::loadFromXib();
        cell->setBackgroundColor(UIColor::whiteColor());
        cell->setSelectionStyle(UITableViewCellSelectionStyle::Gray);
    }
    cell->timeIconView()->setHidden(true);
    cell->timeLabel()->setHidden(true);
    cell->loadDataWithModel_isRead(news, false);
    return cell;
}

} // namespace

void CollectNewsView::configureTable(PullTableView& table)
{
    // Without this, marking a second row in edit mode would drop the first.
    table.setAllowsMultipleSelectionDuringEditing(true);
}

void CollectNewsView::autoRefreshList()
{
    m_dataArray = NewsDetail::getFavoriteArray();
    for (const auto& news : m_dataArray) {
        // Must come before reloadData, as showsPicture reads these arrays to pick the cell class.
        for (const auto& address : NewsDetail::getArrayWithString(news->contentPicList))
            news->contentPicArray.emplace_back(address);
        for (const auto& address : NewsDetail::getArrayWithString(news->contentVpicList))
            news->contentVpicArray.emplace_back(address);
    }
    dataTableView()->setTableRefreshID("HistroyList_RefreshDate");
    dataTableView()->reloadData();
}

bool CollectNewsView::storeIsEmpty() const
{
    return NewsDetail::getFavoriteCount() == 0;
}

void CollectNewsView::clearStore()
{
    NewsDetail::clearFavoriteNews();
}

void CollectNewsView::clearMarks()
{
    for (const auto& selected : dataTableView()->indexPathsForSelectedRows())
        dataTableView()->deselectRowAtIndexPath_animated(selected, false);
}

long CollectNewsView::tableView_numberOfRowsInSection(UITableView&, long)
{
    return static_cast<long>(m_dataArray.size());
}

std::shared_ptr<UITableViewCell> CollectNewsView::tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    // A negative row turns into a huge number here, so the one comparison rejects it too.
    size_t row = static_cast<size_t>(indexPath.row());
    if (row >= m_dataArray.size())
        return std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, "TextCell");
    const NewsDetail& news = *m_dataArray[row];
    return showsPicture(news) ? newsCell<NewsOnePicCell>(tableView, news) : newsCell<NewsTextCell>(tableView, news);
}

// Sends the full set every time, not the change: with rows 0 and 2 marked, clearing row 0 reports
// the article of row 2 alone.
void CollectNewsView::reportSelection(UITableView& tableView)
{
    Marks marks;
    for (const auto& selected : tableView.indexPathsForSelectedRows()) {
        size_t row = static_cast<size_t>(selected.row());
        if (row < m_dataArray.size())
            marks.push_back(m_dataArray[row]);
    }
    reportMarks(marks);
}

void CollectNewsView::tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    // In edit mode the row stays selected, because the selection is the mark; otherwise it is
    // cleared and the article opens.
    if (tableView.isEditing()) {
        reportSelection(tableView);
        return;
    }
    tableView.deselectRowAtIndexPath_animated(indexPath, true);
    size_t row = static_cast<size_t>(indexPath.row());
    if (row >= m_dataArray.size())
        return;
    auto detail = std::make_shared<NewsDetialViewController>();
    detail->setNewsId(m_dataArray[row]->newsId);
    detail->setUri(m_dataArray[row]->uri);
    if (auto* navigation = appNavigation())
        navigation->pushViewController_animated(detail, true);
}

void CollectNewsView::tableView_didDeselectRowAtIndexPath(UITableView& tableView, const NSIndexPath&)
{
    if (tableView.isEditing())
        reportSelection(tableView);
}
