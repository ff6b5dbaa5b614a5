#pragma once

#include "platform/foundation/NSObjectProtocol.h"

class CustomSegmentedControl;

class CustomSegmentedControlDelegate : public virtual NSObjectProtocol {
public:
    // After every change of the selected index, by a tap or by code (also
    // when the same index is set again).
    virtual void segmentedControl_didSelectedItemAtIndex(CustomSegmentedControl& control, long index) = 0;
};
