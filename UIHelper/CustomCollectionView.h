#pragma once

#include "UIHelper/CollectionViewCell.h"
#include "UIHelper/CustomCollectionViewDataSource.h"
#include "UIHelper/CustomCollectionViewDelegate.h"
#include "UIHelper/CustomCollectionViewLayoutSubviews.h"
#include "UIHelper/ReorderGridGeometry.h"
#include "platform/foundation/NSRange.h"
#include "platform/ui/UILongPressGestureRecognizer.h"
#include "platform/ui/UIPanGestureRecognizer.h"
#include "platform/ui/UIScrollView.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class CADisplayLink;

// A grid of large item cells (three a row on its screens) that sits in a
// row of an outer table and does not scroll itself: the table hands it the part of it that
// is visible (customLayoutSubviewsWithRect) and the grid makes only the
// items of the visible rows, reusing the cells of rows that went out of
// view. A 0.2 s press and a drag reorders items; dragged near the top or
// bottom of the visible part, the grid scrolls the outer table 10 points
// every second frame until the row's edge shows. Item i is tagged
// 2000 + i; the data source hears one move, at the drop.
class CustomCollectionView : public UIScrollView, public CustomCollectionViewLayoutSubviews {
public:
    static constexpr CGFloat kAutoScrollStep = 10;

    enum ScrollDirection : long {
        None = 0,
        Up = 1,
        Down = 2,
    };

    CustomCollectionView();
    explicit CustomCollectionView(const CGRect& frame);
    ~CustomCollectionView() override;

    std::shared_ptr<CustomCollectionViewDataSource> collectionDataSource() const { return m_dataSource.lock(); }
    void setCollectionDataSource(std::weak_ptr<CustomCollectionViewDataSource> dataSource) { m_dataSource = std::move(dataSource); }
    std::shared_ptr<CustomCollectionViewDelegate> collectionDelegate() const { return m_delegate.lock(); }
    void setCollectionDelegate(std::weak_ptr<CustomCollectionViewDelegate> delegate) { m_delegate = std::move(delegate); }
    // The outer table that scrolls the grid; not owned (it owns the row
    // that holds the grid).
    std::shared_ptr<UIScrollView> superScorllView() const { return m_superScorllView.lock(); }
    void setSuperScorllView(std::weak_ptr<UIScrollView> outer) { m_superScorllView = std::move(outer); }
    bool fixedLastItem() const { return m_fixedLastItem; }
    void setFixedLastItem(bool fixed) { m_fixedLastItem = fixed; }
    UIEdgeInsets itemEdgeInsets() const { return m_itemEdgeInsets; }
    void setItemEdgeInsets(const UIEdgeInsets& insets) { m_itemEdgeInsets = insets; }

    long itemCount() const { return m_itemCount; }
    CGSize itemSize() const { return m_itemSize; }
    NSRange visibleRange() const { return m_visibleRange; }
    CGRect visibleRect() const { return m_visibleRect; }
    long scrollDirection() const { return m_scrollDirection; }
    CollectionViewCell* sortMovingItem() const { return m_sortMovingItem; }
    const std::shared_ptr<UILongPressGestureRecognizer>& longPressGesture() const { return m_longPressGesture; }
    const std::shared_ptr<UIPanGestureRecognizer>& sortingPanGesture() const { return m_sortingPanGesture; }

    // Reads count and size again and reloads every visible item at the
    // outer table's next hand-over.
    void reloadData();
    void reset();
    void customLayoutSubviewsWithRect(const CGRect& visibleRect) override;
    std::shared_ptr<CollectionViewCell> dequeueReusableCellWithIdentifier(const std::string& identifier);
    // As on the item grid: call while the data source still answers the
    // count from before the change.
    void insertCell_AtIndex(const std::shared_ptr<CollectionViewCell>& cell, long index);
    void deleteCellAtIndex(long index);

    ReorderGridGeometry geometry() const;
    CGRect frameForItemAtIndex(long index) const;
    std::set<long> indexesForItemsInRect(const CGRect& rect) const;
    CollectionViewCell* cellAtIndex(long index) const;
    // Never the fixed last item.
    CollectionViewCell* cellAtPoint(CGPoint point) const;

private:
    class GestureArbiter;

    void setUp();
    long validIndexAtPoint(CGPoint point) const;
    bool canMoveItemAtIndex(long index);
    bool shouldBegin(UIGestureRecognizer& recognizer) const;
    bool mayRecognizeTogether(UIGestureRecognizer& recognizer, UIGestureRecognizer& other) const;

    void loadVisibleItems();
    void showVisibleItems();
    void loadItemAtIndex(long index);
    long dataIndexForSlot(long slot) const;
    CollectionViewCell* visibleViewForSlot(long slot) const;
    void removeCell(CollectionViewCell* cell);

    void handleLongPress();
    void handlePan();
    void sortingMoveDidStartAtPoint(CGPoint point);
    void sortingMoveDidContinueToPoint(CGPoint point);
    void sortingMoveDidStopAtPoint(CGPoint point);

    UIView* rowCell() const;
    void decideAutoScroll();
    void startAutoScroll();
    void stopAutoScroll();
    void autoScroll();

    std::shared_ptr<GestureArbiter> m_gestureArbiter;
    std::shared_ptr<UIPanGestureRecognizer> m_sortingPanGesture;
    std::shared_ptr<UILongPressGestureRecognizer> m_longPressGesture;
    CollectionViewCell* m_sortMovingItem { nullptr };
    CGPoint m_sortItemCenter;
    CGPoint m_panTranslation;
    std::shared_ptr<CADisplayLink> m_displayLink;
    long m_itemCount { 0 };
    CGSize m_itemSize;
    std::vector<std::shared_ptr<CollectionViewCell>> m_visibleViews;
    std::map<std::string, std::vector<std::shared_ptr<CollectionViewCell>>> m_reuseableViews;
    NSRange m_visibleRange { 0, 0 };
    bool m_isReloadData { true };
    std::set<long> m_oldVisibleSorting;
    long m_beginIndex { 0 };
    bool m_fixedLastItem { false };
    std::weak_ptr<CustomCollectionViewDataSource> m_dataSource;
    std::weak_ptr<CustomCollectionViewDelegate> m_delegate;
    std::weak_ptr<UIScrollView> m_superScorllView;
    long m_scrollDirection { None };
    UIEdgeInsets m_itemEdgeInsets { 10, 10, 10, 10 };
    CGRect m_visibleRect;
};
