#pragma once

#include "platform/foundation/NSObjectProtocol.h"
#include "platform/ui/CGGeometry.h"

class CollectionViewCell;
class CustomCollectionView;

class CustomCollectionViewDelegate : public virtual NSObjectProtocol {
public:
    // Asked with respondsToSelector first; 86 x 112 otherwise.
    virtual CGSize sizeForItemInCollectionView(CustomCollectionView&) { return { 86, 112 }; }
    // The grid has no tap handling of its own: cells handle their taps.
    virtual void collectionView_didTapItemAtIndex(CustomCollectionView&, long) { }
    // The cells' delegate call: a cell was parked for reuse.
    virtual void prepareForReuse(CollectionViewCell&) { }
};
