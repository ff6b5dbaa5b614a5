#pragma once

#include "platform/foundation/NSObjectProtocol.h"

class AHColumnViewCell;

class AHColumnViewCellDelegate : public virtual NSObjectProtocol {
public:
    // Optional: the page has just been parked for reuse.
    virtual void prepareForReuse(AHColumnViewCell&) { }
};
