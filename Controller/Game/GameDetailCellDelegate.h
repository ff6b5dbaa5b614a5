#pragma once

#include "platform/foundation/NSObjectProtocol.h"

// Told when the tag-stacked game detail cell's introduction expands or
// collapses, so that it can give the row its new height.
class GameDetailCellDelegate : public virtual NSObjectProtocol {
public:
    virtual void btnCollapseClicked(bool expanding) { (void)expanding; }
};
