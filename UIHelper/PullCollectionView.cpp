/*
 * Adapts the shared pull-list machinery to a grid: the hooks translate its questions and events
 * into calls on a weakly held pull delegate, each optional call asked for by selector first. An
 * absent delegate answers nothing, so the shared defaults apply. reloadData ties it together, and
 * requestFailed has to be set before it, because refreshTable consumes that flag.
 */
#include "UIHelper/PullCollectionView.h"

#include "platform/ui/UICollectionViewDataSource.h"

#include <algorithm>

PullCollectionView::PullCollectionView(const CGRect& frame, std::shared_ptr<UICollectionViewLayout> layout)
    : PullListView(frame, std::move(layout))
{
}

bool PullCollectionView::answers(std::string_view selector) const
{
    auto delegate = m_pullDelegate.lock();
    return delegate && delegate->respondsToSelector(selector);
}

void PullCollectionView::reloadData()
{
    removeAllTipView();
    // Holding the state skips only the grid's own reload; the strip and the state page are still
    // brought up to date.
    if (!m_holdTableState)
        UICollectionView::reloadData();
    // The strip comes first because it can change the list's width, which the state page's frame
    // may be taken from.
    loadSectionIndexView();
    refreshTable();
}

bool PullCollectionView::isTableEmpty()
{
    auto source = dataSource();
    if (!source)
        return true;
    long items = source->collectionView_numberOfItemsInSection(*this, 0);
    if (source->respondsToSelector("numberOfSectionsInCollectionView") && source->numberOfSectionsInCollectionView(*this) >= 1)
        return false;
    return items < 1;
}

std::vector<std::shared_ptr<UIImage>> PullCollectionView::getTipIcons()
{
    return tipIconsOf(m_pullDelegate.lock(), *this);
}

std::string PullCollectionView::getTipMessage()
{
    return tipMessageOf(m_pullDelegate.lock(), *this);
}

bool PullCollectionView::answersRefresh()
{
    return answers("pullCollectionViewDidTriggerRefresh");
}

void PullCollectionView::tellRefresh()
{
    if (auto delegate = m_pullDelegate.lock())
        delegate->pullCollectionViewDidTriggerRefresh(*this);
}

bool PullCollectionView::answersLoadMore()
{
    return answers("pullCollectionViewDidTriggerLoadMore");
}

void PullCollectionView::tellLoadMore()
{
    if (auto delegate = m_pullDelegate.lock())
        delegate->pullCollectionViewDidTriggerLoadMore(*this);
}

std::optional<std::vector<std::string>> PullCollectionView::sectionIndexTitles()
{
    if (!answers("sectionIndexTitlesForPullCollectionView"))
        return std::nullopt;
    return m_pullDelegate.lock()->sectionIndexTitlesForPullCollectionView(*this);
}

std::optional<bool> PullCollectionView::tapPageToRefreshAnswer()
{
    if (!answers("tapPageToRefreshWhenTableIsEmpty"))
        return std::nullopt;
    return m_pullDelegate.lock()->tapPageToRefreshWhenTableIsEmpty();
}

void PullCollectionView::scrollToSectionTop(long section)
{
    // With one section, strip entry 0 does nothing (1 <= 1); entry 2 needs at least three
    // sections.
    if (numberOfSections() <= std::max(section, 1L))
        return;
    scrollToItemAtIndexPath_atScrollPosition_animated(NSIndexPath::indexPathForItem_inSection(0, section), UICollectionViewScrollPositionTop,
        false);
}
