#pragma once

#include "UIHelper/CollectionViewCellDelegate.h"
#include "platform/ui/CGGeometry.h"

class CustomCollectionView;

// The grid's delegate; it can be its cells' delegate too (prepareForReuse).
class CustomCollectionViewDelegate : public CollectionViewCellDelegate {
public:
    // Asked with respondsToSelector first; 86 x 112 otherwise.
    virtual CGSize sizeForItemInCollectionView(CustomCollectionView&) { return { 86, 112 }; }
    // The grid has no tap handling of its own: cells handle their taps.
    virtual void collectionView_didTapItemAtIndex(CustomCollectionView&, long) { }
};
