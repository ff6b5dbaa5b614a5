/*
 * Answers the questions of the shared pull-list base for a table whose owner is a weakly held
 * delegate. Optional answers go through one check: the delegate must be alive and respond to the
 * selector's name before the typed call is made, otherwise a default or nullopt goes back. The
 * tell methods check only that it is alive. Measuring and section scrolling are borrowed from
 * PullTableView's static helpers.
 */
#include "UIHelper/PullRefreshTableView.h"

#include "UIHelper/PullTableView.h"
#include "foundation/Category/UIColor+Extension.h"

PullRefreshTableView::PullRefreshTableView(const CGRect& frame, UITableViewStyle style)
    : PullListView(frame, style)
{
    setBackgroundColor(colorWithHexString("#f5f5f5"));
}

bool PullRefreshTableView::answers(std::string_view selector) const
{
    // The lock keeps the delegate alive during the query, and an expired or unset one counts as
    // answering nothing.
    auto delegate = m_pullDelegate.lock();
    return delegate && delegate->respondsToSelector(selector);
}

void PullRefreshTableView::reloadData()
{
    UITableView::reloadData();
    loadSectionIndexView();
}

bool PullRefreshTableView::isTableEmpty()
{
    return isEmptyForContentHeight(PullTableView::contentHeightIgnoring(*this, m_ignoreHeaderView, m_ignoreFooterView));
}

std::vector<std::shared_ptr<UIImage>> PullRefreshTableView::getTipIcons()
{
    if (!answers("tipIcon:"))
        return defaultTipIcons();
    return m_pullDelegate.lock()->tipIcon(*this);
}

std::string PullRefreshTableView::getTipMessage()
{
    if (!answers("tipMessage:"))
        return defaultTipMessage();
    return m_pullDelegate.lock()->tipMessage(*this);
}

bool PullRefreshTableView::answersRefresh()
{
    return answers("pullTableViewDidTriggerRefresh");
}

void PullRefreshTableView::tellRefresh()
{
    // The selector is not asked again here; a delegate that does not override the method gets its
    // empty default body.
    if (auto delegate = m_pullDelegate.lock())
        delegate->pullTableViewDidTriggerRefresh(*this);
}

bool PullRefreshTableView::answersLoadMore()
{
    return answers("pullTableViewDidTriggerLoadMore");
}

void PullRefreshTableView::tellLoadMore()
{
    if (auto delegate = m_pullDelegate.lock())
        delegate->pullTableViewDidTriggerLoadMore(*this);
}

std::optional<std::vector<std::string>> PullRefreshTableView::sectionIndexTitles()
{
    // nullopt means the owner does not answer at all, which stays distinct from an answered but
    // empty list.
    if (!answers("sectionIndexTitlesForPullTableView"))
        return std::nullopt;
    return m_pullDelegate.lock()->sectionIndexTitlesForPullTableView(*this);
}

std::optional<bool> PullRefreshTableView::tapPageToRefreshAnswer()
{
    if (!answers("tapPageToRefreshWhenTableIsEmpty"))
        return std::nullopt;
    return m_pullDelegate.lock()->tapPageToRefreshWhenTableIsEmpty();
}

void PullRefreshTableView::scrollToSectionTop(long section)
{
    PullTableView::scrollTableToSectionTop(*this, section);
}
