#pragma once

#include "platform/foundation/NSObjectProtocol.h"
#include "platform/ui/CGGeometry.h"

class CollectionView;

class CollectionViewDelegate : public virtual NSObjectProtocol {
public:
    // The size of every item; 61 x 31 unless the delegate says otherwise.
    virtual CGSize sizeForItemInCollectionView(CollectionView&) { return { 61, 31 }; }
    virtual void collectionView_didTapItemAtIndex(CollectionView&, long) { }
};
