#pragma once

#include "platform/foundation/NSObjectProtocol.h"

class CollectionViewCell;

class CollectionViewCellDelegate : public virtual NSObjectProtocol {
public:
    // Optional: the cell has just been parked for reuse.
    virtual void prepareForReuse(CollectionViewCell&) { }
};
