/*
 * Gives the shared pull-list base a table's behaviour: it measures the content, reloads it and
 * passes the base's questions to a weakly held delegate. Whether the table is empty is judged by
 * content height, not by counting rows, so the header and footer views can be left out of the sum.
 * The two static helpers take any table, and PullRefreshTableView calls them too.
 */
#include "UIHelper/PullTableView.h"

#include "foundation/Category/UIColor+Extension.h"

#include <algorithm>

PullTableView::PullTableView(const CGRect& frame, UITableViewStyle style)
    : PullListView(frame, style)
{
    setBackgroundColor(colorWithHexString("#f5f5f5"));
}

bool PullTableView::answers(std::string_view selector) const
{
    auto delegate = m_pullDelegate.lock();
    return delegate && delegate->respondsToSelector(selector);
}

void PullTableView::reloadData()
{
    // The old state page goes first and the new one is chosen last, once the rows have been
    // reloaded, because emptiness is read from the content height.
    removeAllTipView();
    // Only the row reload is held back; the index strip and the state page are still brought up to
    // date.
    if (!m_holdTableState)
        UITableView::reloadData();
    loadSectionIndexView();
    refreshTable();
}

CGFloat PullTableView::contentHeightIgnoring(const UITableView& table, bool ignoreHeaderView, bool ignoreFooterView)
{
    // With a content height of 500, a header of 120 and a footer of 44, ignoring both leaves 336;
    // a missing view takes nothing off.
    CGFloat height = table.contentSize().height;
    if (ignoreHeaderView && table.tableHeaderView())
        height -= table.tableHeaderView()->frame().size.height;
    if (ignoreFooterView && table.tableFooterView())
        height -= table.tableFooterView()->frame().size.height;
    return height;
}

bool PullTableView::isTableEmpty()
{
    return isEmptyForContentHeight(contentHeightIgnoring(*this, m_ignoreHeaderView, m_ignoreFooterView));
}

std::vector<std::shared_ptr<UIImage>> PullTableView::getTipIcons()
{
    // The locked pointer may be null, so the helper is also handed the case of no delegate.
    return tipIconsOf(m_pullDelegate.lock(), *this);
}

std::string PullTableView::getTipMessage()
{
    return tipMessageOf(m_pullDelegate.lock(), *this);
}

bool PullTableView::answersRefresh()
{
    return answers("pullTableViewDidTriggerRefresh");
}

void PullTableView::tellRefresh()
{
    if (auto delegate = m_pullDelegate.lock())
        delegate->pullTableViewDidTriggerRefresh(*this);
}

bool PullTableView::answersLoadMore()
{
    return answers("pullTableViewDidTriggerLoadMore");
}

void PullTableView::tellLoadMore()
{
    if (auto delegate = m_pullDelegate.lock())
        delegate->pullTableViewDidTriggerLoadMore(*this);
}

std::optional<std::vector<std::string>> PullTableView::sectionIndexTitles()
{
    if (!answers("sectionIndexTitlesForPullTableView"))
        return std::nullopt;
    return m_pullDelegate.lock()->sectionIndexTitlesForPullTableView(*this);
}

std::optional<bool> PullTableView::tapPageToRefreshAnswer()
{
    if (!answers("tapPageToRefreshWhenTableIsEmpty"))
        return std::nullopt;
    return m_pullDelegate.lock()->tapPageToRefreshWhenTableIsEmpty();
}

void PullTableView::scrollTableToSectionTop(UITableView& table, long section)
{
    // Past this check the section index is below the section count. The floor of 1 also means a
    // table with a single section never scrolls: for section 0, one section stops here and two go
    // on.
    if (table.numberOfSections() <= std::max(section, 1L))
        return;
    table.scrollToRowAtIndexPath_atScrollPosition_animated(NSIndexPath::indexPathForRow_inSection(0, section), UITableViewScrollPosition::Top,
        false);
}

void PullTableView::scrollToSectionTop(long section)
{
    scrollTableToSectionTop(*this, section);
}
