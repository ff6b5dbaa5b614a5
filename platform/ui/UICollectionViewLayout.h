#pragma once

#include "platform/ui/UICollectionViewLayoutAttributes.h"

#include <optional>
#include <string>
#include <vector>

class UICollectionView;

// Decides where a collection view's cells and supplementary views go. The
// collection view calls prepareLayout before it asks for the content size
// or attributes whenever the layout was invalidated (by a reload, an
// update, invalidateLayout, or a bounds change the layout asks to hear
// of), then asks only for the elements of the visible rectangle.
class UICollectionViewLayout {
public:
    virtual ~UICollectionViewLayout() = default;

    UICollectionView* collectionView() const { return m_collectionView; }
    // Set by the collection view that uses the layout.
    void setCollectionView(UICollectionView* collectionView) { m_collectionView = collectionView; }

    virtual void prepareLayout() { }
    virtual CGSize collectionViewContentSize() const = 0;
    virtual std::vector<UICollectionViewLayoutAttributes> layoutAttributesForElementsInRect(const CGRect& rect) const = 0;
    virtual std::optional<UICollectionViewLayoutAttributes> layoutAttributesForItemAtIndexPath(const NSIndexPath& indexPath) const = 0;
    virtual std::optional<UICollectionViewLayoutAttributes> layoutAttributesForSupplementaryViewOfKind_atIndexPath(const std::string&,
        const NSIndexPath&) const
    {
        return std::nullopt;
    }
    virtual bool shouldInvalidateLayoutForBoundsChange(const CGRect&) const { return false; }
    void invalidateLayout();

private:
    UICollectionView* m_collectionView { nullptr };
};
