/*
 * Runs a column bar above a sideways pager in which each page holds one video list. columnPage()
 * supplies reused or new pages, and showColumnInList() fills a list when its column changes. The
 * list is always a page's first subview, and the lookups here depend on that. Scrolling moves the
 * bar's selection, while showColumnPage() moves the pager and refreshes the weakly held current
 * list that showListState() acts on.
 */
#include "Controller/Video/ColumnPagerViewController.h"

#include "Controller/Video/LiveAndHotTableView.h"
#include "Model/Video/Column.h"
#include "UIHelper/AHColumnView.h"
#include "UIHelper/AHColumnViewCell.h"
#include "UIHelper/ColumnControl.h"
#include "UIHelper/PullTableView.h"
#include "platform/ui/UIScreen.h"

#include <algorithm>
#include <cmath>

std::shared_ptr<ColumnPagerViewController> ColumnPagerViewController::self()
{
    // Needs the controller to be owned by a shared_ptr already, so it cannot be used from a
    // constructor.
    return std::static_pointer_cast<ColumnPagerViewController>(shared_from_this());
}

void ColumnPagerViewController::addColumnBarAndPager()
{
    CGRect bounds = view()->bounds();
    m_columnControl = std::make_shared<ColumnControl>();
    m_columnControl->setDelegate(self());
    m_columnControl->setFrame(CGRectMake(0, 0, bounds.size.width, barHeight));
    // The bar starts hidden, yet the pager is placed below it from the start, so showing the bar
    // later moves nothing.
    m_columnControl->setHidden(true);
    view()->addSubview(m_columnControl);

    m_horizontalTableView = AHColumnView::pagerWithFrame(CGRectMake(0, barHeight, bounds.size.width, bounds.size.height - barHeight), self(), self());
    view()->addSubview(m_horizontalTableView);
}

long ColumnPagerViewController::numberOfColumns(AHColumnView&)
{
    // With no columns there is still one page, which gives showListState() a list to work on.
    return std::max<long>(1, static_cast<long>(m_subscribedColumnArray.size()));
}

// A page is as wide as the screen, so that paging stops on page edges.
double ColumnPagerViewController::widthForColumn(AHColumnView&)
{
    return UIScreen::mainScreen().bounds().size.width;
}

// Returns the page and hands its list back through `list`. A dequeued page is used only if its
// first subview is such a list; otherwise a new page is built around makeColumnList().
std::shared_ptr<AHColumnViewCell> ColumnPagerViewController::columnPage(AHColumnView& pager, const char* identifier, std::shared_ptr<LiveAndHotTableView>& list)
{
    auto page = pager.dequeueReusableCellWithIdentifier(identifier);
    list = page && !page->subviews().empty() ? std::dynamic_pointer_cast<LiveAndHotTableView>(page->subviews().front()) : nullptr;
    if (list)
        return page;
    page = std::make_shared<AHColumnViewCell>(identifier);
    page->setDelegate(std::static_pointer_cast<AHColumnViewCellDelegate>(self()));
    list = makeColumnList();
    list->setBackgroundColor(UIColor::clearColor());
    list->loadSubviewWithFrame(page->bounds());
    list->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    page->addSubview(list);
    return page;
}

void ColumnPagerViewController::showColumnInList(LiveAndHotTableView& list, const std::shared_ptr<Column>& column)
{
    // A list that already shows this column keeps its content. One with no channel yet goes on to
    // load.
    if (list.currentChannel() && list.currentChannel()->columnId == column->columnId)
        return;
    // Each column has its own refresh key, so their refresh times stay apart: columnId 7 gives
    // "HotVideoTableView7_RefreshDate".
    list.mTableView()->setTableRefreshID("HotVideoTableView" + std::to_string(column->columnId) + "_RefreshDate");
    list.loadCacheVideosWithColumn(column);
}

void ColumnPagerViewController::prepareForReuse(AHColumnViewCell& cell)
{
    if (cell.subviews().empty())
        return;
    // Clears the old column's content from the list but leaves the list in the page, where
    // columnPage() finds it again.
    if (auto list = std::dynamic_pointer_cast<LiveAndHotTableView>(cell.subviews().front()))
        list->clearMemory();
}

std::shared_ptr<LiveAndHotTableView> ColumnPagerViewController::listOnScreen()
{
    if (!m_horizontalTableView)
        return nullptr;
    double width = view()->bounds().size.width;
    // Rounds down to the page at the left edge: with a width of 320, offset 640 gives page 2 and
    // offset 500 gives page 1. A width of 0 gives page 0 instead of a division by zero, and a
    // negative offset is raised to 0 below.
    long index = width > 0 ? static_cast<long>(std::floor(m_horizontalTableView->contentOffset().x / width)) : 0;
    auto page = m_horizontalTableView->viewForItemAtIndex(static_cast<unsigned long>(std::max(0L, index)));
    if (!page || page->subviews().empty())
        return nullptr;
    return std::dynamic_pointer_cast<LiveAndHotTableView>(page->subviews().front());
}

std::shared_ptr<LiveAndHotTableView> ColumnPagerViewController::currentList()
{
    // The list belongs to its page and is only remembered weakly. Once it has been destroyed, or
    // if none was found before, the page on screen is looked up again.
    auto list = m_currentTableView.lock();
    if (!list) {
        list = listOnScreen();
        m_currentTableView = list;
    }
    return list;
}

void ColumnPagerViewController::scrollViewDidEndDecelerating(UIScrollView& scrollView)
{
    double width = view()->bounds().size.width;
    if (width > 0 && m_columnControl)
        m_columnControl->selectItemAtIndex(static_cast<long>(std::floor(scrollView.contentOffset().x / width)));
}

bool ColumnPagerViewController::showColumnPage(long index)
{
    double width = view()->bounds().size.width;
    // A page at rest sits at a whole multiple of the width, such as 640 for index 2 at 320, so an
    // equal offset means the page is already showing. False tells the caller that nothing was
    // done.
    if (!m_horizontalTableView || m_horizontalTableView->contentOffset().x == index * width)
        return false;
    m_horizontalTableView->reloadColumnAtIndex(index);
    // Replaced explicitly, because currentList() would otherwise keep returning the previous list
    // for as long as that one lives.
    m_currentTableView = listOnScreen();
    return true;
}

void ColumnPagerViewController::showListState(bool failed)
{
    auto list = currentList();
    if (!list)
        return;
    // Both states are set before refreshTable(), so that the refresh works with the new values.
    list->mTableView()->setHoldTableState(true);
    list->mTableView()->setRequestFailed(failed);
    list->mTableView()->refreshTable();
}
