#pragma once

#include "UIHelper/PullCollectionViewDelegate.h"
#include "UIHelper/PullListView.h"
#include "platform/ui/UICollectionView.h"

#include <memory>

// A collection view (grid) with the pull-down refresh, pull-up load-more,
// state page, index strip and last-refresh date of PullTableView. It keeps
// its own background colour. It counts as empty when its data source has
// no items in section 0, unless the data source answers
// numberOfSectionsInCollectionView with 1 or more. Its header and footer do
// not exclude each other: a pull-down can start while a load-more runs.
class PullCollectionView : public PullListView<UICollectionView> {
public:
    PullCollectionView(const CGRect& frame, std::shared_ptr<UICollectionViewLayout> layout);

    std::shared_ptr<PullCollectionViewDelegate> pullDelegate() const { return m_pullDelegate.lock(); }
    void setPullDelegate(std::weak_ptr<PullCollectionViewDelegate> delegate) { m_pullDelegate = std::move(delegate); }
    bool holdTableState() const { return m_holdTableState; }
    void setHoldTableState(bool hold) { m_holdTableState = hold; }

    using PullListView::intervalFromlastRefreshDateToNow;
    using PullListView::lastRefreshDate;
    using PullListView::startRefreshingWithInterval;

    void reloadData() override;
    bool isTableEmpty() override;
    std::vector<std::shared_ptr<UIImage>> getTipIcons() override;
    std::string getTipMessage() override;

protected:
    bool answersRefresh() override;
    void tellRefresh() override;
    bool answersLoadMore() override;
    void tellLoadMore() override;
    std::optional<std::vector<std::string>> sectionIndexTitles() override;
    std::optional<bool> tapPageToRefreshAnswer() override;
    void scrollToSectionTop(long section) override;
    bool tapSetsRefreshingMark() const override { return !m_holdTableState; }

private:
    bool answers(std::string_view selector) const;

    std::weak_ptr<PullCollectionViewDelegate> m_pullDelegate;
};
