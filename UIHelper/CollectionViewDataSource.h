#pragma once

#include "platform/foundation/NSObjectProtocol.h"

#include <memory>

class CollectionView;
class CollectionViewCell;

class CollectionViewDataSource : public virtual NSObjectProtocol {
public:
    virtual long numberOfColumnInCollectionView(CollectionView& grid) = 0;
    virtual long numberOfItemInCollectionView(CollectionView& grid) = 0;
    virtual std::shared_ptr<CollectionViewCell> collectionView_cellForItemAtIndex(CollectionView& grid, long index) = 0;
    // Whether the item may be dragged, and whether a drag may pass over its
    // place.
    virtual bool collectionView_canMoveItemAtIndex(CollectionView&, long) { return false; }
    // Called once at the drop when the position changed.
    virtual void collectionView_moveItemFromIndex_toIndex(CollectionView&, long, long) { }
    // Declared for item classes; the grid does not ask it.
    virtual bool collectionView_canEditItemAtIndex(CollectionView&, long) { return false; }
};
