#pragma once

#include "platform/foundation/NSObjectProtocol.h"

class ZRColumnControl;

class ZRColumnControlDelegate : public virtual NSObjectProtocol {
public:
    // A column was selected, by a tap or by code.
    virtual void columnControl_didSelectedItemAtIndex(ZRColumnControl&, long) { }
};
