#pragma once

#include "platform/ui/NSIndexPath.h"
#include "platform/ui/UIScrollViewDelegate.h"

#include <string>

class UICollectionView;
class UICollectionReusableView;
class UICollectionViewCell;

// A collection view's delegate: its scroll view's delegate plus the item
// calls, all optional. A tap: shouldHighlight, didHighlight, didUnhighlight,
// then shouldSelect and didSelect (after didDeselect of the item selected
// before, in single selection); a tap on a selected item of a multiple
// selection asks shouldDeselect and calls didDeselect. Selecting from code
// calls none of these.
class UICollectionViewDelegate : public UIScrollViewDelegate {
public:
    virtual bool collectionView_shouldHighlightItemAtIndexPath(UICollectionView&, const NSIndexPath&) { return true; }
    virtual void collectionView_didHighlightItemAtIndexPath(UICollectionView&, const NSIndexPath&) { }
    virtual void collectionView_didUnhighlightItemAtIndexPath(UICollectionView&, const NSIndexPath&) { }
    virtual bool collectionView_shouldSelectItemAtIndexPath(UICollectionView&, const NSIndexPath&) { return true; }
    virtual bool collectionView_shouldDeselectItemAtIndexPath(UICollectionView&, const NSIndexPath&) { return true; }
    virtual void collectionView_didSelectItemAtIndexPath(UICollectionView&, const NSIndexPath&) { }
    virtual void collectionView_didDeselectItemAtIndexPath(UICollectionView&, const NSIndexPath&) { }
    virtual void collectionView_willDisplayCell_forItemAtIndexPath(UICollectionView&, UICollectionViewCell&, const NSIndexPath&) { }
    virtual void collectionView_didEndDisplayingCell_forItemAtIndexPath(UICollectionView&, UICollectionViewCell&, const NSIndexPath&) { }
};
