/*
 * Lets a delegate vary a flow layout's measurements by item or section. The layout finds this type
 * by a dynamic cast of the collection view's delegate and then asks it for sizes, insets and
 * spacings during prepareLayout. A new answer therefore takes effect only after the layout is
 * invalidated.
 */
#pragma once

#include "platform/ui/UICollectionViewDelegate.h"
#include "platform/ui/UICollectionViewFlowLayout.h"

// A delegate that sizes a flow layout's items and sections one by one. The
// default bodies answer the layout's own properties.
class UICollectionViewDelegateFlowLayout : public UICollectionViewDelegate {
public:
    virtual CGSize collectionView_layout_sizeForItemAtIndexPath(UICollectionView&, UICollectionViewFlowLayout& layout, const NSIndexPath&)
    {
        return layout.itemSize();
    }
    virtual UIEdgeInsets collectionView_layout_insetForSectionAtIndex(UICollectionView&, UICollectionViewFlowLayout& layout, long)
    {
        return layout.sectionInset();
    }
    virtual CGFloat collectionView_layout_minimumLineSpacingForSectionAtIndex(UICollectionView&, UICollectionViewFlowLayout& layout, long)
    {
        return layout.minimumLineSpacing();
    }
    // A lower bound: the layout decides with it how many items fit a line, then may widen the
    // gaps.
    virtual CGFloat collectionView_layout_minimumInteritemSpacingForSectionAtIndex(UICollectionView&, UICollectionViewFlowLayout& layout,
        long)
    {
        return layout.minimumInteritemSpacing();
    }
    // Only the height counts when scrolling vertically, only the width horizontally; zero there
    // means no header.
    virtual CGSize collectionView_layout_referenceSizeForHeaderInSection(UICollectionView&, UICollectionViewFlowLayout& layout, long)
    {
        return layout.headerReferenceSize();
    }
    virtual CGSize collectionView_layout_referenceSizeForFooterInSection(UICollectionView&, UICollectionViewFlowLayout& layout, long)
    {
        return layout.footerReferenceSize();
    }
};
