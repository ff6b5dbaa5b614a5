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
    removeAllTipView();
    if (!m_holdTableState)
        UITableView::reloadData();
    loadSectionIndexView();
    refreshTable();
}

bool PullTableView::isTableEmpty()
{
    CGFloat height = contentSize().height;
    if (m_ignoreHeaderView && tableHeaderView())
        height -= tableHeaderView()->frame().size.height;
    if (m_ignoreFooterView && tableFooterView())
        height -= tableFooterView()->frame().size.height;
    return isEmptyForContentHeight(height);
}

// The delegate's picture is the page's one picture; a delegate that answers
// nothing gives a page without picture.
std::vector<std::shared_ptr<UIImage>> PullTableView::getTipIcons()
{
    auto delegate = m_pullDelegate.lock();
    std::shared_ptr<UIImage> icon;
    if (answers("tipIcon:"))
        icon = delegate->tipIcon(*this);
    else if (answers("tipIcon"))
        icon = delegate->tipIcon();
    else
        return defaultTipIcons();
    if (!icon)
        return {};
    return { icon };
}

std::string PullTableView::getTipMessage()
{
    auto delegate = m_pullDelegate.lock();
    if (answers("tipMessage:"))
        return delegate->tipMessage(*this);
    if (answers("tipMessage"))
        return delegate->tipMessage();
    return defaultTipMessage();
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

void PullTableView::scrollToSectionTop(long section)
{
    if (numberOfSections() <= std::max(section, 1L))
        return;
    scrollToRowAtIndexPath_atScrollPosition_animated(NSIndexPath::indexPathForRow_inSection(0, section), UITableViewScrollPosition::Top, false);
}
