#pragma once

#include "platform/foundation/NSObjectProtocol.h"

#include <memory>

class CollectionViewCell;
class CustomCollectionView;

class CustomCollectionViewDataSource : public virtual NSObjectProtocol {
public:
    // The grid lays out three items a row; answer 3.
    virtual long numberOfColumnInCollectionView(CustomCollectionView& grid) = 0;
    virtual long numberOfItemInCollectionView(CustomCollectionView& grid) = 0;
    // Cells come from the grid's pool (dequeueReusableCellWithIdentifier).
    virtual std::shared_ptr<CollectionViewCell> collectionView_cellForItemAtIndex(CustomCollectionView& grid, long index) = 0;
    virtual bool collectionView_canMoveItemAtIndex(CustomCollectionView&, long) { return false; }
    // Called once at the drop when the position changed.
    virtual void collectionView_moveItemFromIndex_toIndex(CustomCollectionView&, long, long) { }
    // Declared for item classes; the grid does not ask it.
    virtual bool collectionView_canEditItemAtIndex(CustomCollectionView&, long) { return false; }
};
