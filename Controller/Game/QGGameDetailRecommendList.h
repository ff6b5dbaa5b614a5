#pragma once

#include "platform/ui/UICollectionView.h"
#include "platform/ui/UICollectionViewDataSource.h"
#include "platform/ui/UICollectionViewDelegateFlowLayout.h"

#include <memory>

class GameList;

// The similar games of a detail page: a horizontal row of game cards that
// neither scrolls nor bounces; a tap opens that game's own detail page.
class QGGameDetailRecommendList : public UICollectionView, public UICollectionViewDataSource, public UICollectionViewDelegateFlowLayout {
public:
    static constexpr const char* kCellIdentifier = "GameHomeWillPayCell";

    static std::shared_ptr<QGGameDetailRecommendList> create(const CGRect& frame);
    QGGameDetailRecommendList(const CGRect& frame, std::shared_ptr<UICollectionViewLayout> layout);

    // The caller reloads.
    void setDataItems(std::shared_ptr<GameList> items) { m_dataItems = std::move(items); }
    const std::shared_ptr<GameList>& dataItems() const { return m_dataItems; }

    long collectionView_numberOfItemsInSection(UICollectionView& collectionView, long section) override;
    std::shared_ptr<UICollectionViewCell> collectionView_cellForItemAtIndexPath(UICollectionView& collectionView, const NSIndexPath& indexPath) override;
    CGSize collectionView_layout_sizeForItemAtIndexPath(UICollectionView& collectionView, UICollectionViewFlowLayout& layout,
        const NSIndexPath& indexPath) override;
    void collectionView_didSelectItemAtIndexPath(UICollectionView& collectionView, const NSIndexPath& indexPath) override;

private:
    std::shared_ptr<GameList> m_dataItems;
};
