#pragma once

#include "UIHelper/CollectionViewCell.h"
#include "UIHelper/CollectionViewDataSource.h"
#include "UIHelper/CollectionViewDelegate.h"
#include "UIHelper/ReorderGridGeometry.h"
#include "UIHelper/ReorderGridMotion.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILongPressGestureRecognizer.h"
#include "platform/ui/UIPanGestureRecognizer.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UIView.h"

#include <memory>
#include <vector>

// A small grid of button items in rows of a fixed number of columns, all
// loaded at once, whose height follows its rows. A tap on an item tells the
// delegate; a 0.2 s press and a drag moves an item: the items between make
// room with staggered animations, a placeholder marks the place it will
// take, and the data source hears the move once, at the drop. Items can be
// inserted and removed with animation. Item i is tagged 2000 + i.
//
// The grid lives in a scroll view: while that scrolls no gesture begins,
// and while an item is pressed it does not scroll.
class CollectionView : public UIView {
public:
    static constexpr long kItemTagBase = ReorderGridMotion::kItemTagBase;
    static constexpr double kMoveDuration = ReorderGridMotion::kMoveDuration;

    CollectionView();
    explicit CollectionView(const CGRect& frame);
    ~CollectionView() override;

    std::shared_ptr<CollectionViewDataSource> collectionDataSource() const { return m_dataSource.lock(); }
    void setCollectionDataSource(std::weak_ptr<CollectionViewDataSource> dataSource) { m_dataSource = std::move(dataSource); }
    std::shared_ptr<CollectionViewDelegate> collectionDelegate() const { return m_delegate.lock(); }
    void setCollectionDelegate(std::weak_ptr<CollectionViewDelegate> delegate) { m_delegate = std::move(delegate); }
    bool fixedFirstItem() const { return m_fixedFirstItem; }
    void setFixedFirstItem(bool fixed) { m_fixedFirstItem = fixed; }
    UIEdgeInsets itemEdgeInsets() const { return m_itemEdgeInsets; }
    void setItemEdgeInsets(const UIEdgeInsets& insets) { m_itemEdgeInsets = insets; }

    const std::shared_ptr<UITapGestureRecognizer>& tapGesture() const { return m_tapGesture; }
    const std::shared_ptr<UILongPressGestureRecognizer>& longPressGesture() const { return m_longPressGesture; }
    const std::shared_ptr<UIPanGestureRecognizer>& sortingPanGesture() const { return m_sortingPanGesture; }
    const std::shared_ptr<UIImageView>& placeHolderView() const { return m_placeHolderView; }
    CollectionViewCell* sortMovingItem() const { return m_sortMovingItem; }

    void reloadData();
    void loadItemViews();
    void adjustHeight();

    ReorderGridGeometry geometry() const;
    CGRect frameForItemAtIndex(long index) const;
    CollectionViewCell* cellAtIndex(long index) const;
    // The item whose frame holds the point; none in the space between items.
    CollectionViewCell* cellAtPoint(CGPoint point) const;

    // Call both while the data source still answers the count from before
    // the change, and update the data right after.
    void insertCell_AtIndex(const std::shared_ptr<CollectionViewCell>& cell, long index);
    void deleteCellAtIndex(long index);

private:
    class GestureArbiter;

    void setUp();
    long itemCount() const;
    long validIndexAtPoint(CGPoint point) const;
    bool canMoveItemAtIndex(long index);
    bool superviewIsScrolling() const;
    void setSuperviewScrollEnabled(bool enabled);
    bool shouldBegin(UIGestureRecognizer& recognizer) const;

    void handleTap();
    void handleLongPress();
    void handlePan();

    void sortingMoveDidStartAtPoint(CGPoint point);
    void sortingMoveDidContinueToPoint(CGPoint point);
    void sortingMoveDidStopAtPoint(CGPoint point);
    void moveCellsAtIndexRange(long location, long length, int direction);
    CGPoint movingItemCentre() const;

    std::shared_ptr<GestureArbiter> m_gestureArbiter;
    std::shared_ptr<UITapGestureRecognizer> m_tapGesture;
    std::shared_ptr<UIPanGestureRecognizer> m_sortingPanGesture;
    std::shared_ptr<UILongPressGestureRecognizer> m_longPressGesture;
    CollectionViewCell* m_sortMovingItem { nullptr };
    std::shared_ptr<UIImageView> m_placeHolderView;
    bool m_fixedFirstItem { false };
    std::weak_ptr<CollectionViewDataSource> m_dataSource;
    std::weak_ptr<CollectionViewDelegate> m_delegate;
    UIEdgeInsets m_itemEdgeInsets { 10, 10, 10, 10 };
};
