#pragma once

#include "platform/foundation/NSObjectProtocol.h"
#include "platform/ui/NSIndexPath.h"

#include <memory>
#include <string>

class UICollectionView;
class UICollectionReusableView;
class UICollectionViewCell;

// Where a collection view gets its items. The first two are required;
// one section when numberOfSectionsInCollectionView is not implemented.
// Pull views that must know whether it is implemented ask
// respondsToSelector("numberOfSectionsInCollectionView").
class UICollectionViewDataSource : public virtual NSObjectProtocol {
public:
    virtual long collectionView_numberOfItemsInSection(UICollectionView& collectionView, long section) = 0;
    // Usually a cell from dequeueReusableCellWithReuseIdentifier_forIndexPath.
    virtual std::shared_ptr<UICollectionViewCell> collectionView_cellForItemAtIndexPath(UICollectionView& collectionView,
        const NSIndexPath& indexPath)
        = 0;

    virtual long numberOfSectionsInCollectionView(UICollectionView&) { return 1; }
    // Asked for every supplementary view the layout places (flow layouts:
    // section headers and footers with a reference size).
    virtual std::shared_ptr<UICollectionReusableView> collectionView_viewForSupplementaryElementOfKind_atIndexPath(UICollectionView&,
        const std::string&, const NSIndexPath&)
    {
        return nullptr;
    }
};
